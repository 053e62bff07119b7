#include "views/accounts/account_form_parts.h"

#include "comps/Comp.h"
#include "comps/HButton.h"
#include "fxg/icons.h"
#include "model/FMS_SOUND.h"
#include "model/LANGModel.h"
#include "model/Model.h"
#include "runtime/timer.h"
#include "ui/controls/button.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/mobile/view.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"
#include "views/accounts/account_checks.h"
#include "views/lists/listed_host.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views::account {

void setFormBackground(ui::View* view) {
    view->setStyle(u"backgroundColor"_s, kViewBackground);
}

ui::Button* makeBackButton(QObject* context, std::function<void()> onClick) {
    auto* button = new ui::Button;
    button->setId(u"BTN_MENU"_s);
    button->setWidth(60);
    button->setIcon(ui::ImageSource::graphic<fxg::ICON_BTN_BACK>());
    button->addEventListener(ui::event::kClick, context,
                             [onClick = std::move(onClick)](runtime::Event&) { onClick(); });
    return button;
}

void refreshTitleWidth(ui::View* view, ui::Label* title, double margin) {
    title->setWidth(std::max(0.0, view->width() - margin));
}

ui::Label* addTitle(ui::View* view, const QString& text, std::function<double()> margin,
                    bool plain) {
    auto* title = new ui::Label(text);
    title->setId(u"TITLE"_s);
    if (!plain) {
        title->setStyle(u"fontWeight"_s, u"bold"_s);
        title->setStyle(u"paddingTop"_s, 3);
    }
    title->setStyle(u"fontSize"_s, 18);
    title->setStyle(u"color"_s, 0xFFFFFF);
    title->setStyle(u"textAlign"_s, u"center"_s);
    view->titleContent()->addElement(title);
    const QPointer<ui::Label> guard(title);
    view->addEventListener(ui::event::kWidthChanged, view, [view, guard, margin](runtime::Event&) {
        if (guard)
            refreshTitleWidth(view, guard, margin());
    });
    refreshTitleWidth(view, title, margin());
    return title;
}

void addFormFrame(ui::View* view, const QString& title, double titleMargin,
                  std::function<void()> onBack, ui::Button*& backButton, ui::Label*& titleLabel,
                  bool plainTitle) {
    setFormBackground(view);
    backButton = makeBackButton(view, std::move(onBack));
    view->navigationContent()->addElement(backButton);
    titleLabel = addTitle(
        view, title, [titleMargin] { return titleMargin; }, plainTitle);
}

void addSettingsFormFrame(ui::View* view, const QString& title, ui::Button*& backButton,
                          ui::Label*& titleLabel) {
    addFormFrame(
        view, title, 120,
        [] {
            model::FMS_SOUND::CLICK_START();
            Model::setValue(Model::CON_150, Value::null());
        },
        backButton, titleLabel);
}

ui::Button* makeNextButton(QObject* context, const QString& label, std::function<void()> onClick) {
    auto* button = new ui::Button(label);
    button->setId(u"BTN_NEXT"_s);
    button->setWidth(70);
    button->setStyle(u"fontSize"_s, 13);
    button->addEventListener(ui::event::kClick, context,
                             [onClick = std::move(onClick)](runtime::Event&) { onClick(); });
    return button;
}

ui::VGroup* makeFormBody(const QString& id, double paddingTop,
                         std::initializer_list<ui::Component*> children) {
    auto* body = new ui::VGroup;
    body->setId(id);
    body->setPercentWidth(100);
    body->setPadding(10, paddingTop, 10, 0);
    body->setStyle(u"contentBackgroundColor"_s, 0xFFFFFF);
    for (ui::Component* child : children)
        body->addElement(child);
    return body;
}

ui::Group* makePanel(double radius, ui::VGroup*& rows) {
    auto* panel = new ui::Group;
    panel->setPercentWidth(100);
    auto* back = new ui::Rect;
    back->setId(u"panelBack"_s);
    back->setPercentWidth(100);
    back->setPercentHeight(100);
    back->setRadiusX(radius);
    back->setSolidFill(kPanelFill);
    back->setStroke(ui::Stroke{ui::SolidColor{kPanelBorder, 1}, 1});
    panel->addElement(back);
    rows = new ui::VGroup;
    rows->setPercentWidth(100);
    rows->setGap(0);
    panel->addElement(rows);
    return panel;
}

ui::HGroup* makePanelRow(std::initializer_list<ui::Component*> children) {
    auto* row = new ui::HGroup;
    row->setPercentWidth(100);
    row->setPercentHeight(100);
    row->setPadding(5, 5, 5, 5);
    for (ui::Component* child : children)
        row->addElement(child);
    return row;
}

ui::Label* makeCaption(const QString& text, double percentWidth, double fontSize) {
    auto* caption = new ui::Label(text);
    caption->setPercentWidth(percentWidth);
    caption->setPercentHeight(100);
    if (fontSize > 0)
        caption->setStyle(u"fontSize"_s, fontSize);
    caption->setStyle(u"textAlign"_s, u"center"_s);
    caption->setStyle(u"verticalAlign"_s, u"middle"_s);
    return caption;
}

ui::Rect* makeSeparator() {
    auto* line = new ui::Rect;
    line->setPercentWidth(100);
    line->setHeight(1);
    line->setSolidFill(kPanelBorder);
    return line;
}

ui::TextInput* makeInput(const QString& id, const QString& prompt) {
    auto* input = new ui::TextInput;
    input->setId(id);
    input->setPercentWidth(100);
    input->setPrompt(prompt);
    input->setStyle(u"contentBackgroundColor"_s, 0xFFFFFF);
    input->setStyle(u"borderVisible"_s, false);
    return input;
}

ui::TextInput* makeRowInput(const QString& id, const QString& prompt, double paddingTop,
                            double fontSize) {
    ui::TextInput* input = makeInput(id, prompt);
    input->setStyle(u"paddingTop"_s, paddingTop);
    input->setStyle(u"paddingBottom"_s, 5);
    if (fontSize > 0)
        input->setStyle(u"fontSize"_s, fontSize);
    return input;
}

ui::TextInput* makeAccountNameInput(const QString& id, const QString& prompt) {
    ui::TextInput* input = makeRowInput(id, prompt, 5, 17);
    input->setMaxChars(24);
    input->setRestrict(u"a-z0-9A-Z\\-_"_s);
    input->setAutoCapitalize(u"none"_s);
    input->setAutoCorrect(false);
    return input;
}

ui::TextInput* makePasswordInput(const QString& id, const QString& prompt, double paddingTop,
                                 double fontSize) {
    ui::TextInput* input = makeRowInput(id, prompt, paddingTop, fontSize);
    input->setMaxChars(24);
    input->setRestrict(u"a-z0-9A-Z"_s);
    input->setDisplayAsPassword(true);
    return input;
}

ui::Group* makeInputPanel(std::initializer_list<InputRow> rows, double captionFontSize,
                          double rowsFontSize) {
    ui::VGroup* column = nullptr;
    ui::Group* panel = makePanel(6, column);
    if (rowsFontSize > 0)
        column->setStyle(u"fontSize"_s, rowsFontSize);
    bool first = true;
    for (const InputRow& row : rows) {
        if (!first)
            column->addElement(makeSeparator());
        first = false;
        column->addElement(
            makePanelRow({makeCaption(row.caption, 30, captionFontSize), row.input}));
    }
    return panel;
}

void chainReturnKeys(ui::View* form, std::initializer_list<ui::TextInput*> inputs) {
    const std::vector<ui::TextInput*> chain(inputs);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        ui::TextInput* next = i + 1 < chain.size() ? chain[i + 1] : nullptr;
        chain[i]->addEventListener(ui::TextInput::ENTER, form, [form, next](runtime::Event&) {
            if (next)
                next->setFocus();
            else
                ui::clearStageFocus(form);
        });
    }
}

comps::HButton* makeBlueButton(const QString& id, const QString& label) {
    auto* button = new comps::HButton;
    button->setId(id);
    button->setLabel(label);
    button->setPercentWidth(100);
    button->setHeight(40);
    button->setStyle(u"chromeColor"_s, kButtonChrome);
    button->setStyle(u"color"_s, 0xFFFFFF);
    return button;
}

bool checkContactData(ui::View* form, const QString& email, const QString& tel,
                      const ContactNotices& notices) {
    const QString telError = u"TEL_ERR"_s;
    const QString emailError = u"EMAIL_ERR"_s;
    if (!isDigits(tel)) {
        comps::Comp::ALERT1_MSG_OPEN(form, notices.telNotDigits.GET(), telError);
        return false;
    }
    if (email.size() < 6 || email.size() > 100) {
        comps::Comp::ALERT1_MSG_OPEN(form, notices.emailLength.GET(), emailError);
        return false;
    }
    if (!isEmailAddress(email)) {
        comps::Comp::ALERT1_MSG_OPEN(form, notices.emailForm.GET(), emailError);
        return false;
    }
    if (tel.size() < 6 || tel.size() > 15) {
        comps::Comp::ALERT1_MSG_OPEN(form, notices.telLength.GET(), telError);
        return false;
    }
    return true;
}

bool isShown(const ui::View* view) {
    return view && view->isVisible();
}

void recordShowCommandAtCreation(const QString& state, const QString& command) {
    if (Model::currentState == state)
        Model::currentEVENT = command;
}

void returnToRoom() {
    reenterListedHostRoom(Model::PUT_DATA);
}

void setElement(const Value& array, qsizetype index, const Value& value) {
    const auto data = array.arrayData();
    if (!data || index < 0)
        return;
    if (index >= data->dense.size())
        data->dense.resize(index + 1);
    data->dense[index] = value;
}

OneShotTimers::OneShotTimers(QObject* context)
    : m_context(context) {}

OneShotTimers::~OneShotTimers() = default;

// The timer is dropped once its last event has been dispatched, which the runtime's timer
// allows from inside that dispatch.
void OneShotTimers::start(double delayMs, std::function<void()> done) {
    auto timer = std::make_unique<runtime::Timer>(delayMs, 1);
    runtime::Timer* raw = timer.get();
    raw->addEventListener(runtime::TimerEvent::TIMER_COMPLETE, m_context,
                          [this, raw, done = std::move(done)](runtime::Event&) {
                              const auto run = done;
                              std::erase_if(m_timers,
                                            [raw](const auto& t) { return t.get() == raw; });
                              run();
                          });
    m_timers.push_back(std::move(timer));
    raw->start();
}

} // namespace views::account
