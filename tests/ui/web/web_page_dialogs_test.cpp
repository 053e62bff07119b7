// A page opens no desktop dialogs: whatever a page asks for (alerts, a confirmation, a prompt, a
// file or a colour to choose, the screen to share, a sign-in), no dialog window of the desktop
// comes on screen and the page hears a refusal. The client's own pop-ups are the only dialogs it
// shows.
#include "ui/layout/group.h"
#include "ui/web/stage_web_view.h"

#include "devservice/http_server.h"

#include "tests/support/qt_printers.h"
#include "tests/support/wait_until.h"

#include <QApplication>
#include <QDialog>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;
using devservice::HttpReply;
using devservice::HttpRequest;

namespace {

// Records each dialog window that comes on screen and closes it at once (a modal one would
// otherwise hold the test in its own event loop).
class DialogWatch : public QObject {
public:
    DialogWatch() { qApp->installEventFilter(this); }
    ~DialogWatch() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWindowType())
            return false;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog && dialog->windowHandle() == watched) {
                shown << QString::fromLatin1(dialog->metaObject()->className());
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

// A page whose script asks for something when the test runs its ask(), and then titles itself
// "answered ...".
QByteArray askingPage(const QByteArray& ask) {
    return "<html><body><script>function ask() { " + ask + " }</script></body></html>";
}

// A page that asks for something on a user's tap anywhere on it (a page may open some dialogs
// only then), and then titles itself "answered ...". It titles itself "ready" once it is drawn
// and takes taps.
QByteArray tappedPage(const QByteArray& fields, const QByteArray& ask) {
    return "<html><body>" + fields +
           "<button id=tap style='position:fixed;left:0;top:0;width:100%;height:100%'>tap</button>"
           "<script>requestAnimationFrame(function() { requestAnimationFrame(function() {"
           " document.title = 'ready'; }); });"
           " tap.onclick = function() { " +
           ask + " };</script></body></html>";
}

const QByteArray kAnsweredLater = "setTimeout(function() { document.title = 'answered'; }, 0);";

struct PageCase {
    const char* name;
    QByteArray html;
    bool byTap;
    const char* answer;
};

const PageCase kCases[] = {
    {"alerts",
     askingPage("for (var i = 0; i < 20; ++i) alert('alert ' + i); document.title = 'answered';"),
     false, "answered"},
    {"confirm", askingPage("document.title = 'answered ' + confirm('Sure?');"), false,
     "answered false"},
    {"prompt", askingPage("document.title = 'answered ' + prompt('Password', 'x');"), false,
     "answered null"},
    {"file", tappedPage("<input type=file id=field>", "field.click(); " + kAnsweredLater), true,
     "answered"},
    {"colour", tappedPage("<input type=color id=field>", "field.click(); " + kAnsweredLater), true,
     "answered"},
    {"screen",
     tappedPage("", "navigator.mediaDevices.getDisplayMedia({video: true}).then("
                    " function() { document.title = 'answered shared'; },"
                    " function() { document.title = 'answered refused'; });"),
     true, "answered refused"},
};

// Serves /<case name> for each case.
struct PageServer {
    devservice::HttpServer server{[](const HttpRequest& r, std::shared_ptr<HttpReply> reply) {
        for (const PageCase& c : kCases) {
            if (r.path == "/" + QByteArray(c.name)) {
                reply->send({200, "text/html", c.html});
                return;
            }
        }
        reply->send({404, "text/html", "<html><body>none</body></html>"});
    }};
    PageServer() { EXPECT_TRUE(server.listen()); }
    QString url(const char* name) const {
        return u"http://127.0.0.1:%1/%2"_s.arg(server.port()).arg(QLatin1StringView(name));
    }
};

// Asks every visitor to sign in: a 401 answer with a challenge for a user name and password
// (which the devservice's server does not send).
class SignInServer {
public:
    SignInServer() {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                answer(socket);
        });
    }
    QString url() const { return u"http://127.0.0.1:%1/"_s.arg(m_server.serverPort()); }

private:
    static void answer(QTcpSocket* socket) {
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, request] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n"))
                return;
            const QByteArray body = "<html><body>signed out</body></html>";
            socket->write("HTTP/1.1 401 Unauthorized\r\n"
                          "WWW-Authenticate: Basic realm=\"members\"\r\n"
                          "Content-Type: text/html\r\nConnection: close\r\n"
                          "Content-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
};

// A web view shown on a stage, loading one page after another.
struct ShownView : QObject {
    Group stage;
    StageWebView view;
    int loads = 0; // completed or failed
    ShownView() {
        stage.setWidth(320);
        stage.setHeight(480);
        stage.show();
        view.setStage(&stage);
        const double ratio = stage.devicePixelRatioF();
        view.setViewPort(QRect(0, 0, int(320 * ratio), int(480 * ratio)));
        view.addEventListener(StageWebView::COMPLETE, this, [this](runtime::Event&) { ++loads; });
        view.addEventListener(WebErrorEvent::ERROR, this, [this](runtime::Event&) { ++loads; });
    }
    bool load(const QString& url) {
        const int before = loads;
        view.loadURL(url);
        return testing_support::waitUntil([&] { return loads > before; });
    }
    QWebEnginePage* page() const {
        auto* engineView = qobject_cast<QWebEngineView*>(view.displayWidget());
        return engineView ? engineView->page() : nullptr;
    }
    bool titled(const char* title) {
        return testing_support::waitUntil(
            [&] { return page()->title() == QLatin1StringView(title); });
    }
    // A script run in the page and its answer back.
    bool roundTrip() {
        bool answered = false;
        page()->runJavaScript(u"0"_s, [&](const QVariant&) { answered = true; });
        return testing_support::waitUntil([&] { return answered; });
    }
    // A tap in the middle of the page, as a user's.
    void tap() {
        auto* engineView = qobject_cast<QWebEngineView*>(view.displayWidget());
        QWidget* target = engineView->focusProxy() ? engineView->focusProxy() : engineView;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
};

TEST(WebPageDialogs, APageOpensNoDesktopDialog) {
    PageServer pages;
    ShownView shown;
    DialogWatch dialogs;
    for (const PageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(shown.load(pages.url(c.name)));
        if (c.byTap) {
            ASSERT_TRUE(shown.titled("ready")) << shown.page()->title().toStdString();
            shown.tap();
        } else {
            shown.page()->runJavaScript(u"ask()"_s);
        }
        EXPECT_TRUE(shown.titled(c.answer)) << shown.page()->title().toStdString();
        // What the page asked of the client left it before its title changed; one more round
        // trip to the page lets a request still on its way arrive.
        ASSERT_TRUE(shown.roundTrip());
        EXPECT_EQ(dialogs.shown, QStringList());
        dialogs.shown.clear();
    }

    // A page that asks its visitor to sign in is shown as the server sent it.
    SignInServer signIn;
    ASSERT_TRUE(shown.load(signIn.url()));
    EXPECT_EQ(dialogs.shown, QStringList());
}

} // namespace
