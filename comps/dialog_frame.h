#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/popup_container.h"

#include <functional>

namespace ui {
class BitmapImage;
class Button;
class HGroup;
class Label;
class LinearGroup;
class Rect;
class Scroller;
class VGroup;
} // namespace ui

namespace comps {

// One text of a dialog in English, traditional and simplified Chinese.
model::LANGModel phrase(const QString& en, const QString& tw, const QString& cn);

// The frame that every framed dialog is drawn in: a dimmed full-screen backdrop, a centred
// light-grey panel with a drop shadow, an orange title bar with the title icon and a bold white
// title (with a close area, or compact without one), the message or a body of the dialog's own,
// a separator and a grey button area.
//
// A dialog builds its panel in createChildren() with the building blocks below, in column order;
// nothing of the tree exists before the first opening, so texts are taken in the language of
// that moment. The frame decides nothing: taps call what the dialog attaches with onTap().
//
// A touch on the backdrop ends on the dialog and does nothing. A body taller than the screen is
// the one departure from the plain frame: the panel then stops at the screen's height and the
// body scrolls inside it, so the title bar and the buttons stay reachable.
class DialogFrame : public ui::SkinnablePopUpContainer {
    Q_OBJECT
public:
    // The panel's margin on each side of a bound width: bound widths are the dialog's less 20.
    static constexpr double kSideMargin = 10;

    // Enters one of the view states the dialog declares (none for most); any other name shows
    // the base state: the rows as built, with no state's buttons. Before the content exists the
    // name is kept and entered once the opening that builds it has been handled, unless a state
    // is asked for in the meantime; so a state requested at construction and replaced at the
    // first opening never creates its buttons.
    void showState(const QString& name);

protected:
    explicit DialogFrame(QWidget* parent = nullptr);

    enum class TitleBarKind {
        // Title row (icon, title), two 1-unit dividers and the 40-wide close area.
        Full,
        // The title row alone over the gradient: no dividers, no close area.
        Compact,
    };
    enum class MessageInsets {
        Frame,  // 15, 18, 15, 22
        Narrow, // 10, 12, 10, 14
    };
    enum class ButtonColours {
        Frame, // black text on a 0xD8D8D8 chrome
        Theme, // the skin only
    };

    struct TitleBar {
        ui::Group* bar = nullptr;       // the gradient and everything on it
        ui::HGroup* barRow = nullptr;   // Full: title row, dividers, close area
        ui::HGroup* titleRow = nullptr; // icon and title
        ui::Label* title = nullptr;
        ui::Rect* dividerLight = nullptr;
        ui::Rect* dividerDim = nullptr;
        ui::Group* closeArea = nullptr; // Full only
        ui::BitmapImage* closeIcon = nullptr;
    };

    // The panel and its column with the top line. Without black text the panel leaves the text
    // colour to the theme.
    void addPanel(bool blackText = true);
    // The title bar; the title label gets `titleId` and `titleText`.
    TitleBar addTitleBar(TitleBarKind kind, const QString& titleId, const QString& titleText);
    // The message label POP_MSG in the message place, its width bound to the dialog's.
    ui::Label* addMessage(MessageInsets insets);
    // A body of the dialog's own in the message place.
    void addBody(ui::Component* body);
    // The separator and the button area; returns the button group (100 % × 100 %, insets 10, 8,
    // 10, 8) laid out as a row (HGroup) or a column (VGroup).
    ui::HGroup* addButtonRow();
    ui::VGroup* addButtonColumn();
    // Only the separator and the area, for a dialog that fills the area itself.
    ui::Group* addButtonArea();

    // A dialog button with the dialog-button skin.
    ui::Button* makeButton(const QString& id, const QString& label, double percentWidth,
                           ButtonColours colours = ButtonColours::Theme);
    // Runs `handler` on a click on `target` (or anything on it that does not take the click).
    void onTap(ui::Component* target, std::function<void()> handler);
    // Keeps `target`'s width at the dialog's width less 20 from now on.
    void bindWidth(ui::Component* target);
    // The names of the view states the dialog declares in buildContent(); showState() maps any
    // other name to the base state. Call it in the constructor.
    void declareStates(const QStringList& names);

    // Builds the panel at the first opening (after the base state, when there are states).
    virtual void buildContent() = 0;

    // The choice is made: close without committing and with no data.
    void closeDialog() { close(false, {}); }

    ui::VGroup* column() const { return m_column; }

    void createChildren() final;
    void updateDisplayList(double width, double height) override;

private:
    ui::Group* newPanelArea();
    double dialogWidth() const;
    void applyBoundWidths();

    ui::Group* m_panel = nullptr;
    ui::VGroup* m_column = nullptr;
    ui::Scroller* m_bodyScroller = nullptr;
    ui::Component* m_body = nullptr;
    QList<QPointer<ui::Component>> m_boundToWidth;
    QStringList m_stateNames;
    QString m_requestedState;
    bool m_stateRequested = false;
};

} // namespace comps
