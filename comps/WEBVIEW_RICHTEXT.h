#pragma once

#include "model/LANGModel.h"
#include "ui/layout/group.h"

#include <deque>
#include <memory>

namespace model {
class FmsModel;
class SayModel;
} // namespace model

namespace runtime {
class Event;
class Timer;
} // namespace runtime

namespace ui {
class MouseEvent;
class Rect;
class RichText;
class Scroller;
class VGroup;
} // namespace ui

namespace comps {

// The chat room's chat line list. Every line is offered as a SayModel through R1: a line from a
// name in the user's filter is dropped; any other becomes one rich-text element, under a thin
// separator, below the lines before it. Its look depends on its kind (LTIME "9" a room system
// message, "0" a notice of the room screen, "-1" / "1" a viewer left / entered, "99" a spacer,
// anything else a chat line stamped with that time). Every value taken from the line is escaped,
// so a line shows its text as it was written and can never add markup of its own; it is set apart
// with Unicode's isolates in a line that reads left to right, so no direction mark or
// right-to-left letter in a name or a text moves the rest of the line; and it is cut to
// kMaxValueLength, so what a line costs to lay out and keep is bounded whatever a chatter sends.
//
// The list keeps at most 249 lines: the 250th drops the 50 oldest, each with its separator. It
// follows the newest line, 700 ms after the first line of a burst, until the user drags it away
// from the bottom; scrolling back to the bottom makes it follow again.
class WEBVIEW_RICHTEXT : public ui::Group {
    Q_OBJECT
public:
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;
    static const model::LANGModel AS_005;
    static const model::LANGModel AS_006;

    static constexpr int kLineCap = 249;
    static constexpr int kLinesDropped = 50;
    // The most UTF-16 units a value of a line shows (a name, the addressee, the text, the time):
    // what the room lets the text of a line be. A longer value is cut, its last character an
    // ellipsis.
    static constexpr qsizetype kMaxValueLength = 200;

    WEBVIEW_RICHTEXT();
    ~WEBVIEW_RICHTEXT() override;

    // --- Parts ----------------------------------------------------------------------------------
    ui::Scroller* SCROLL = nullptr;
    ui::VGroup* OBJ = nullptr;

    // --- State ----------------------------------------------------------------------------------
    int SYSTEM_FONT_SIZE = 15;
    // Lines in the list, counted since creation or the last RESET.
    int NUMBER = 0;
    std::unique_ptr<runtime::Timer> TIMER;
    // True while the list follows its newest line.
    bool SCROLL_B = true;
    // Set by the room when the chat server reports the room ready, and by the room at creation;
    // the list reads neither.
    int LOAD = 0;
    int X = 0;

    // A text the room binds to the list; the list keeps it and shows nothing of it.
    QString htmlText() const { return m_htmlText; }
    void setHtmlText(const QString& text);

    // --- Operations -----------------------------------------------------------------------------
    // Offers one line; `fms` is not read.
    void R1(const std::shared_ptr<model::FmsModel>& fms, const model::SayModel& say);
    // The local time now, "hh:mm:ss".
    static QString LTIME_RETURN();
    // Scrolls to the newest line while the list follows it.
    void UPDATE();
    // Empties the list, the top bar included.
    void RESET();

    // The text element of line `index` (0 the oldest shown); null outside the list.
    ui::RichText* lineAt(int index) const;

private:
    struct Line {
        ui::Rect* separator;
        ui::RichText* text;
    };

    void init(runtime::Event& e);
    void init1(runtime::Event& e);
    void R1_SHOW(const model::SayModel& say);
    void RELOAD(runtime::Event& e);
    void CHECK_LOCK(ui::MouseEvent& e);
    void onScrollPositionChange(runtime::Event& e);
    bool bottomInView() const;
    void dropOldestLines(int count);

    QString m_htmlText;
    ui::Rect* m_topBar = nullptr;
    std::deque<Line> m_lines;
};

} // namespace comps
