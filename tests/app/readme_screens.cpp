// readme_screens: the README's pictures, made with the client itself. The devservice program
// starts in demo mode on free loopback ports (its room media server on a loopback address of its
// own, on the client's usual ports), and the client starts as for real on a 320 × 480 window
// (offscreen unless QT_QPA_PLATFORM says otherwise). A person's taps and typing, delivered to the
// window, then lead it through the demo, and each screen is saved once what it shows is there:
//
//   host-list.png   the online hosts, their photos loaded (signed in as the demo member)
//   profile.png     小雪's profile: the photo strip loaded and her data
//   room.png        美美's free-chat room playing her live test pattern, two chat lines sent
//   paid-show.png   a one-to-many show in that room, after two more show minutes have been
//                   charged (the bar's "消費" and "剩餘" have moved)
//
// Usage: readme_screens [--out DIR (docs/images)] [--show-minute SECONDS (3)]
// Exit code 0 when every picture was saved; 1 (with the step that failed) otherwise.
// scripts/screenshots builds and runs it and shrinks the files.
#include "app/ZOVANTEAPP_FID_5208396.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/Comp.h"
#include "comps/HButton.h"
#include "comps/HListItemRenderer.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "model/MENUModel.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "runtime/timer.h"
#include "ui/controls/button.h"
#include "ui/controls/list.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/media/video_display.h"
#include "ui/mobile/split_view_navigator.h"
#include "ui/mobile/view_navigator.h"
#include "ui/text/label.h"
#include "ui/text/rich_text.h"
#include "ui/text/text_field.h"
#include "ui/text/text_input.h"
#include "views/accounts/UID_LOGON_FORM.h"
#include "views/lists/FMS_FRAM.h"
#include "views/pages/FMS_MENU.h"
#include "views/profile/A_SHOW_FORM.h"
#include "views/room/FMS_CHAT_FRAM.h"
#include "views/room/room_connection.h"
#include "views_web/ZOVANTEAPP_HOME.h"

#include "tests/support/devservice_program.h"
#include "tests/support/wait_until.h"
#include "tests/support/window_input.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include <unistd.h>

using namespace Qt::StringLiterals;
using model::Model;

namespace {

const QString kAccount = u"demo1234"_s;
const QString kPassword = u"demo1234"_s;
const QString kSnow = u"10001"_s; // six photos: the profile
const QString kMei = u"10002"_s;  // a free-chat room with a moving test pattern
const QStringList kChatLines = {u"美美晚安！今天想聊什麼？"_s, u"Hello from the demo!"_s};

// A step that did not come about: the tool says which at once (before the client and the
// devservice are taken down) and stops.
struct StepFailed : std::exception {};

void expect(bool met, const QString& what) {
    if (met)
        return;
    std::fprintf(stderr, "readme_screens: %s\n", qPrintable(what));
    throw StepFailed();
}

void waitFor(const std::function<bool()>& done, const QString& what, int timeoutMs = 30000) {
    expect(testing_support::waitUntil(done, timeoutMs), u"waited in vain for "_s + what);
}

// A loopback address other than 127.0.0.1, drawn for this run: the demo's media server takes its
// usual ports there without meeting a demo someone else runs on this machine.
QString ownLoopbackAddress() {
    return QHostAddress(0x7F000000u | QRandomGenerator::global()->bounded(0x10000u, 0xFFFFFEu))
        .toString();
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    void watch(QWidget* widget) {
        if (widget && !m_counts.contains(widget)) {
            m_counts.insert(widget, 0);
            widget->installEventFilter(this);
        }
    }
    int paints(QWidget* widget) const { return m_counts.value(widget); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto it = m_counts.find(watched);
            if (it != m_counts.end())
                ++*it;
        }
        return false;
    }

private:
    QHash<QObject*, int> m_counts;
};

// The person: looks at the client's window, taps on it and types into it, as the platform
// delivers a finger and a keyboard (to the window, which hands them to the widget there).
class Person {
public:
    explicit Person(app::ZOVANTEAPP_FID_5208396& client)
        : m_client(client) {}

    views_web::ZOVANTEAPP_HOME* home() const {
        return qobject_cast<views_web::ZOVANTEAPP_HOME*>(m_client.navigator()->activeView());
    }

    // The screen of class Screen on show, or null.
    template <class Screen>
    Screen* onShow() const {
        views_web::ZOVANTEAPP_HOME* h = home();
        if (!h)
            return nullptr;
        for (int n = 1; n <= 17; ++n) {
            ui::ViewNavigator* navigator = h->navigatorAt(n);
            if (!navigator || navigator->parentWidget() != h->splitNavigator())
                continue;
            auto* screen = qobject_cast<Screen*>(navigator->activeView());
            if (screen && screen->isCreationComplete() && screen->isVisible())
                return screen;
        }
        return nullptr;
    }

    template <class Screen>
    Screen* waitForScreen(const QString& what) {
        waitFor([this] { return onShow<Screen>() != nullptr; }, what);
        m_client.validateNow();
        return onShow<Screen>();
    }

    // A tap on `target` (at `at` in its coordinates; its middle by default).
    void tap(QWidget* target, const QString& what, std::optional<QPoint> at = {}) {
        expect(target != nullptr, what + u" is missing"_s);
        m_client.validateNow();
        waitFor([target] { return target->isVisible(); }, what + u" on show"_s);
        const QPoint point = target->mapTo(&m_client, at.value_or(target->rect().center()));
        expect(m_client.rect().contains(point), what + u" lies outside the window"_s);
        window_input::mouseTap(&m_client, point);
    }

    // A tap on row `index` of `list` (in view: the lists this tool uses fit the window).
    void tapRow(ui::List* list, int index, const QString& what) {
        expect(list && index >= 0 && index < list->length(), what + u" is not on the list"_s);
        m_client.validateNow();
        const QRectF row = list->rowRect(index);
        expect(QRectF(0, 0, list->width(), list->height()).contains(row.center()),
               what + u" is out of view"_s);
        tap(list, what, row.center().toPoint());
    }

    // A tap into the field, then the text typed: plain keys for ASCII, a commit of the input
    // method (as a soft keyboard or an input method for Chinese sends it) for the rest.
    void type(ui::TextInput* input, const QString& text, const QString& what) {
        tap(input, what);
        waitFor([&] { return m_client.focusWidget() == input->textDisplay(); },
                what + u" to take the keyboard"_s);
        QWindow* window = window_input::windowOf(&m_client);
        QString pending;
        const auto commit = [&] {
            if (pending.isEmpty())
                return;
            QInputMethodEvent event;
            event.setCommitString(pending);
            QCoreApplication::sendEvent(window->focusObject(), &event);
            pending.clear();
        };
        for (QChar c : text) {
            if (c.unicode() < 0x80 && c.isPrint()) {
                commit();
                QTest::keyClick(window, char(c.unicode()));
            } else {
                pending += c;
            }
        }
        commit();
        expect(input->text() == text, what + u" holds \""_s + input->text() + u"\""_s);
    }

    // The window as it is, saved to `file`.
    void save(const QString& file) {
        m_client.validateNow();
        QCoreApplication::processEvents();
        const QImage picture = m_client.grab().toImage();
        expect(picture.size() == QSize(320, 480),
               u"the window is %1 × %2"_s.arg(picture.width()).arg(picture.height()));
        expect(picture.save(file, "PNG"), u"cannot write "_s + file);
        std::printf("readme_screens: %s\n", qPrintable(file));
        std::fflush(stdout);
    }

    app::ZOVANTEAPP_FID_5208396& client() { return m_client; }

private:
    app::ZOVANTEAPP_FID_5208396& m_client;
};

// The index of the menu row whose command is `event`, or -1.
int menuRow(ui::List* menu, const QString& event) {
    for (int i = 0; i < menu->length(); ++i)
        if (const auto row = menu->itemAt(i).host<model::MENUModel>(); row && row->EVENT == event)
            return i;
    return -1;
}

int hostRow(ui::List* list, const QString& aid) {
    for (int i = 0; i < list->length(); ++i)
        if (list->itemAt(i).host<model::RoomModel>()->AID == aid)
            return i;
    return -1;
}

// The chat list's lines as plain text.
QStringList chatLines(views::FMS_CHAT_FRAM* room) {
    QStringList lines;
    for (int i = 0; i < room->WEBVIEW->OBJ->numElements(); ++i)
        if (auto* text = qobject_cast<ui::RichText*>(room->WEBVIEW->OBJ->elementAt(i)))
            lines << text->plainText().trimmed();
    return lines;
}

// The chat list has scrolled to its newest line (it does so a moment after a line comes).
bool chatListAtItsNewestLine(views::FMS_CHAT_FRAM* room) {
    comps::WEBVIEW_RICHTEXT* chat = room->WEBVIEW;
    if (chat->TIMER->running())
        return false;
    chat->OBJ->validateNow();
    return chat->OBJ->verticalScrollPosition() + chat->OBJ->layoutHeight() >=
           chat->OBJ->contentHeight();
}

// Signs in from the menu's "登入帳號" with the demo member's account.
void signIn(Person& person) {
    auto* menu = person.waitForScreen<views::FMS_MENU>(u"the menu"_s);
    person.tapRow(menu->MAIN_MENU, menuRow(menu->MAIN_MENU, Model::CON_131), u"登入帳號"_s);
    auto* form = person.waitForScreen<views::UID_LOGON_FORM>(u"the sign-in form"_s);
    person.type(form->NICKNAME, kAccount, u"the account field"_s);
    person.type(form->PASSWORD, kPassword, u"the password field"_s);
    person.tap(form->UID_LOGON_BTN, u"the sign-in button"_s);
    waitFor([&] { return Model::USER->U_ID == u"70100" && person.onShow<views::FMS_MENU>(); },
            u"the signed-in menu"_s);
}

// From the menu's "目前在線主持人": the online hosts with every row's photo loaded.
views::FMS_FRAM* openHostList(Person& person) {
    auto* menu = person.waitForScreen<views::FMS_MENU>(u"the menu"_s);
    person.tapRow(menu->MAIN_MENU, menuRow(menu->MAIN_MENU, Model::CON_104), u"目前在線主持人"_s);
    auto* list = person.waitForScreen<views::FMS_FRAM>(u"the host list"_s);
    waitFor(
        [&] {
            person.client().validateNow();
            if (list->FMS_LIST->length() == 0 || hostRow(list->FMS_LIST, kSnow) < 0)
                return false;
            for (int i = 0; i < list->FMS_LIST->length(); ++i) {
                auto* row =
                    qobject_cast<comps::HListItemRenderer*>(list->FMS_LIST->rendererForIndex(i));
                if (row && row->IMG->showing() != ui::Image::Showing::Picture)
                    return false;
            }
            return true;
        },
        u"the online hosts with their photos"_s);
    return list;
}

// A host's row tapped: the host menu with the host's photo.
comps::ALERT4_MSG* openHostMenu(Person& person, views::FMS_FRAM* list, const QString& aid) {
    person.tapRow(list->FMS_LIST, hostRow(list->FMS_LIST, aid), u"the host's row"_s);
    comps::ALERT4_MSG* menu = comps::Comp::ALERT4();
    waitFor([&] { return menu->isOpen() && menu->A_PH->showing() == ui::Image::Showing::Picture; },
            u"the host menu"_s);
    return menu;
}

// From the host list: 小雪's "詳細資料", saved once her photos are in, and back to the list.
void profile(Person& person, views::FMS_FRAM* list, const QString& file) {
    comps::ALERT4_MSG* menu = openHostMenu(person, list, kSnow);
    person.tap(ui::findById<ui::Button>(menu, u"_ALERT4_MSG_Button2"_s), u"詳細資料"_s);
    auto* page = person.waitForScreen<views::A_SHOW_FORM>(u"the profile"_s);
    waitFor(
        [&] {
            for (ui::Image* photo : page->photos())
                if (photo->showing() != ui::Image::Showing::Picture)
                    return false;
            return !page->A_SHOW_DATA->plainText().isEmpty();
        },
        u"the profile's photos"_s);
    person.save(file);
    person.tap(page->BTN_MENU, u"the profile's back button"_s);
    person.waitForScreen<views::FMS_FRAM>(u"the host list again"_s);
}

views::FMS_CHAT_FRAM* roomOnShow(Person& person) {
    ui::ViewNavigator* navigator = person.home()->FRAME_FMS_MENU();
    auto* room = navigator ? qobject_cast<views::FMS_CHAT_FRAM*>(navigator->activeView()) : nullptr;
    return room && room->isVisible() ? room : nullptr;
}

// The host's room by the host menu's "視訊聊天", playing and painting the host's picture.
views::FMS_CHAT_FRAM* enterRoom(Person& person, PaintCounter& paints) {
    views::FMS_FRAM* list = person.waitForScreen<views::FMS_FRAM>(u"the host list"_s);
    comps::ALERT4_MSG* menu = openHostMenu(person, list, kMei);
    person.tap(ui::findById<ui::Button>(menu, u"_ALERT4_MSG_Button1"_s), u"視訊聊天"_s);
    views::FMS_CHAT_FRAM* room = nullptr;
    waitFor([&] { return (room = roomOnShow(person)) != nullptr; }, u"the room"_s);
    waitFor([&] { return room->currentState() == u"DEFAULT"; }, u"the room connected"_s);
    int paintsWithPicture = 0;
    waitFor(
        [&] {
            ui::VideoDisplay* display = room->remoteVideo;
            if (!display || display->frame().isNull())
                return false;
            paints.watch(display);
            // Two paints after a picture came: the pattern is on screen, not only received.
            if (paintsWithPicture == 0)
                paintsWithPicture = paints.paints(display) + 2;
            return display->isVisible() && paints.paints(display) >= paintsWithPicture;
        },
        u"the host's test pattern painted"_s);
    return room;
}

void speak(Person& person, views::FMS_CHAT_FRAM* room, const QString& line) {
    person.type(room->SAY, line, u"the chat input"_s);
    person.tap(room->SAY_BTN, u"the send button"_s);
    // Shown at once, and again when the room sends it back.
    waitFor([&] { return chatLines(room).filter(line).size() >= 2; },
            u"the chat line back from the room"_s);
}

// "[一對多]" confirmed, then two more minutes charged after the first.
void payForAShow(Person& person, views::FMS_CHAT_FRAM* room, int showMinuteSeconds) {
    person.tap(room->BTN_PAY2, u"一對多"_s);
    comps::ALERT_PAY2_CONFORM_MSG* confirm = comps::Comp::ALERT_PAY2_CONFORM();
    waitFor([&] { return confirm->isOpen(); }, u"the show's confirmation"_s);
    person.tap(ui::findById<ui::Button>(confirm, u"_ALERT_PAY2_CONFORM_MSG_Button1"_s),
               u"the confirmation's button"_s);
    waitFor([&] { return room->currentState() == u"PAY2" && room->TOTAL_PAY->isVisible(); },
            u"the show to start"_s);
    QStringList seen{room->TOTAL_PAY->text()};
    const int minuteMs = showMinuteSeconds * 1000;
    for (int minute = 0; minute < 2; ++minute) {
        waitFor([&] { return room->TOTAL_PAY->text() != seen.last(); },
                u"a show minute charged (the bar stays at "_s + seen.last() + u")"_s,
                minuteMs * 3 + 10000);
        seen << room->TOTAL_PAY->text();
    }
    std::printf("readme_screens: the bar went %s; %s\n", qPrintable(seen.join(u" → "_s)),
                qPrintable(room->UP2_AC->text()));
}

// Out of the room as its host-list button leaves it, so that the client ends as it does for
// real.
void leave(Person& person, views::FMS_CHAT_FRAM* room) {
    if (room->BTN_PAY2_CLOSE && room->BTN_PAY2_CLOSE->isVisible()) {
        person.tap(room->BTN_PAY2_CLOSE, u"the show's stop button"_s);
        waitFor([&] { return room->currentState() == u"DEFAULT"; }, u"the show stopped"_s);
    }
    person.tap(room->BTN_FMS_LIST, u"the room's host-list button"_s);
    waitFor([&] { return !room->FRAM_STAT; }, u"the room closed"_s);
}

struct Options {
    QString out = u"docs/images"_s;
    int showMinuteSeconds = 3;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--out") == 0 && hasValue)
            options.out = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--show-minute") == 0 && hasValue)
            options.showMinuteSeconds = std::clamp(std::atoi(argv[++i]), 1, 60);
    }
    return options;
}

int run(const Options& options) {
    const QDir out(options.out);
    expect(QDir().mkpath(out.path()), u"cannot make "_s + out.path());

    // The demo, on ports of this run's own.
    const QString web = QString::number(testing_support::freeLoopbackPort());
    const QString photos = QString::number(testing_support::freeLoopbackPort());
    testing_support::DevserviceProgram devservice(QStringLiteral(ZOVANTE_DEVSERVICE_PROGRAM));
    const bool started = devservice.start(
        {u"--demo"_s, u"--port"_s, web, u"--photo-port"_s, photos, u"--media-host"_s,
         ownLoopbackAddress(), u"--show-minute"_s, QString::number(options.showMinuteSeconds)},
        u"live test patterns ready"_s, 60000);
    expect(started, u"the devservice to start:\n"_s + devservice.output());
    expect(!devservice.output().contains(u"no live stream"_s), devservice.output());

    const QString service = u"http://127.0.0.1:"_s + web;
    app::ZOVANTEAPP_FID_5208396::setServiceAddresses(service, u"http://127.0.0.1:"_s + photos);
    views_web::ZOVANTEAPP_HOME::setProbeAddress(QUrl(service + u"/"_s));
    app::ZOVANTEAPP_FID_5208396 client;
    client.show();
    Person person(client);
    waitFor([&] { return person.home() && !client.splashScreen(); }, u"the client to start"_s);

    signIn(person);
    views::FMS_FRAM* list = openHostList(person);
    person.save(out.filePath(u"host-list.png"_s));

    profile(person, list, out.filePath(u"profile.png"_s));

    PaintCounter paints;
    views::FMS_CHAT_FRAM* room = enterRoom(person, paints);
    for (const QString& line : kChatLines)
        speak(person, room, line);
    waitFor([&] { return chatListAtItsNewestLine(room); }, u"the chat list at its newest line"_s);
    person.save(out.filePath(u"room.png"_s));

    payForAShow(person, room, options.showMinuteSeconds);
    waitFor([&] { return chatListAtItsNewestLine(room); }, u"the chat list at its newest line"_s);
    person.save(out.filePath(u"paid-show.png"_s));

    leave(person, room);
    views::releaseRoomConnection();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The client in traditional Chinese whatever the machine's language, its account store in a
    // scratch place, no secret service (nothing is remembered) and the test devices.
    qputenv("LANGUAGE", "zh_TW");
    const QString scratch = QDir::temp().filePath(u"zovante-readme-screens-%1"_s.arg(getpid()));
    QDir().mkpath(scratch);
    qputenv("XDG_DATA_HOME", scratch.toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zovante-no-bus");
    qputenv("ZOVANTE_TEST_DEVICES", "cameras:1,microphones:1");
    QApplication application(argc, argv);
    // A steady text cursor: a blinking one would be caught on or off by chance.
    QApplication::setCursorFlashTime(0);
    int code = 1;
    try {
        code = run(parse(argc, argv));
    } catch (const StepFailed&) {
    }
    QDir(scratch).removeRecursively();
    return code;
}
