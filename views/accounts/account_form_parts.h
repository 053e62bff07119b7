#pragma once

// What the account screens share: their frame (the view's background, the back button and the
// title of the action bar, the white panel of input rows, the blue rounded buttons), the test
// whether a form is the screen on show, the return to the room a change was started from, and
// the one-shot timers some of them start per event.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace runtime {
class Timer;
class Value;
} // namespace runtime

namespace ui {
class Button;
class Component;
class Group;
class HGroup;
class Label;
class Rect;
class TextInput;
class VGroup;
class View;
} // namespace ui

namespace model {
class LANGModel;
}

namespace comps {
class HButton;
}

namespace views::account {

inline constexpr quint32 kViewBackground = 0xDED9D5;
inline constexpr quint32 kPanelFill = 0xFFFFFF;
inline constexpr quint32 kPanelBorder = 0x9E9E9E;
inline constexpr quint32 kButtonChrome = 0x3073E4;

// The background every account screen shows behind its content.
void setFormBackground(ui::View* view);

// BTN_MENU: 60 wide, the back arrow, no label; a tap runs `onClick`. Not placed anywhere yet.
ui::Button* makeBackButton(QObject* context, std::function<void()> onClick);

// The title of the action bar: white, centred, font size 18 (bold with a top padding of 3 unless
// `plain`); its width is the view's width less `margin()`, again whenever the view's width
// changes or `refreshTitleWidth` is called.
ui::Label* addTitle(ui::View* view, const QString& text, std::function<double()> margin,
                    bool plain = false);
void refreshTitleWidth(ui::View* view, ui::Label* title, double margin);

// The frame of an account form: the background, BTN_MENU in the navigation bar (a tap runs
// `onBack`) and the title with a fixed margin (see addTitle).
void addFormFrame(ui::View* view, const QString& title, double titleMargin,
                  std::function<void()> onBack, ui::Button*& backButton, ui::Label*& titleLabel,
                  bool plainTitle = false);

// The frame of a form reached from the account settings: addFormFrame with BTN_MENU leading
// back to the settings (CON_150) and a title margin of 120.
void addSettingsFormFrame(ui::View* view, const QString& title, ui::Button*& backButton,
                          ui::Label*& titleLabel);

// BTN_NEXT, the action bar's button that sends a form on: 70 wide, `label` in font size 13; a
// tap runs `onClick`. Not placed anywhere yet.
ui::Button* makeNextButton(QObject* context, const QString& label, std::function<void()> onClick);

// The column under the action bar that holds a form's panels and buttons: full width, padded 10
// at the sides and `paddingTop` at the top, with white behind its inputs.
ui::VGroup* makeFormBody(const QString& id, double paddingTop,
                         std::initializer_list<ui::Component*> children);

// A white panel with rounded corners of `radius` and a 1-unit grey border, under a column of
// rows without gaps. `rows` receives the column.
ui::Group* makePanel(double radius, ui::VGroup*& rows);
// A row of the panel: full width and height, padded 5 on every side, holding `children`.
ui::HGroup* makePanelRow(std::initializer_list<ui::Component*> children);
// The caption at the left of a row: full height, centred both ways, `percentWidth` of the row.
// A font size of 0 takes the row's.
ui::Label* makeCaption(const QString& text, double percentWidth, double fontSize = 0);
// The grey line between two rows.
ui::Rect* makeSeparator();

// A one-line input of full width with its id, prompt and the settings every account form gives
// its fields: white background, no border.
ui::TextInput* makeInput(const QString& id, const QString& prompt);

// makeInput padded `paddingTop` above and 5 below, in `fontSize` (0: the row's).
ui::TextInput* makeRowInput(const QString& id, const QString& prompt, double paddingTop,
                            double fontSize = 0);
// The account name of the sign-in and the registration: up to 24 letters, digits, '-' and '_',
// typed as they are (no capitals, no corrections), padded 5 above in font size 17.
ui::TextInput* makeAccountNameInput(const QString& id, const QString& prompt);
// A password: up to 24 letters and digits, shown as dots.
ui::TextInput* makePasswordInput(const QString& id, const QString& prompt, double paddingTop,
                                 double fontSize = 0);

// A row of an input panel: its caption and its input.
struct InputRow {
    QString caption;
    ui::TextInput* input;
};
// The white panel (radius 6) of captioned inputs, a grey line between two rows; each caption
// takes 30% of its row in `captionFontSize` (0: the row's). `rowsFontSize`, when given, is the
// font size of the whole column.
ui::Group* makeInputPanel(std::initializer_list<InputRow> rows, double captionFontSize,
                          double rowsFontSize = 0);

// The return key of each input moves the focus to the next; the last one's leaves the inputs
// (the soft keyboard goes).
void chainReturnKeys(ui::View* form, std::initializer_list<ui::TextInput*> inputs);

// The blue rounded button with white text, full width and 40 high.
comps::HButton* makeBlueButton(const QString& id, const QString& label);

// The notices of the contact-data checks, each form's own texts.
struct ContactNotices {
    const model::LANGModel& telNotDigits;
    const model::LANGModel& emailLength;
    const model::LANGModel& emailForm;
    const model::LANGModel& telLength;
};
// The checks of an e-mail address and a telephone number that the registration and the contact
// data forms run before they send: on the first failure, opens its notice over `form` (its field
// named in the notice's id) and returns false. The e-mail's length is tested before its form:
// the notice is the same, and no text longer than an address can be gets as far as the pattern.
bool checkContactData(ui::View* form, const QString& email, const QString& tel,
                      const ContactNotices& notices);

// Whether `view` is the screen on show: its navigator is on the stage. A form that is not does
// nothing the user could see (it moves no focus and changes nothing on screen).
bool isShown(const ui::View* view);

// Records `command` in Model::currentEVENT, as a form does when it is made, when the home view
// shows `state`: a form made at start-up together with the others of the first state is not on
// show, and recording it then would make the reconnect show that form instead of the screen the
// user saw.
void recordShowCommandAtCreation(const QString& state, const QString& command);

// Enters again the room of the host Model::PUT_DATA (CON_105 with its row) when a list holds
// it; nothing otherwise.
void returnToRoom();

// Writes element `index` of an array as a script does: the places skipped on the way stay
// undefined.
void setElement(const runtime::Value& array, qsizetype index, const runtime::Value& value);

// One-shot timers started per event, each kept until it has run out.
class OneShotTimers {
public:
    explicit OneShotTimers(QObject* context);
    ~OneShotTimers();

    // Calls `done` once, `delayMs` from now, unless the owner has gone by then.
    void start(double delayMs, std::function<void()> done);
    int running() const { return int(m_timers.size()); }

private:
    QObject* m_context;
    std::vector<std::unique_ptr<runtime::Timer>> m_timers;
};

} // namespace views::account
