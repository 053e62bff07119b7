#include "comps/WEBVIEW_RICHTEXT.h"

#include "model/Model.h"
#include "model/SayModel.h"
#include "model/UserModel.h"
#include "runtime/event.h"
#include "runtime/scheduler.h"
#include "runtime/timer.h"
#include "runtime/value.h"
#include "ui/controls/scroller.h"
#include "ui/graphics/rect.h"
#include "ui/text/rich_text.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

const model::LANGModel WEBVIEW_RICHTEXT::AS_001{u""_s, u"訊息 : "_s, u"讯息 : "_s};
const model::LANGModel WEBVIEW_RICHTEXT::AS_002{u""_s, u"訊息 : "_s, u"讯息 : "_s};
const model::LANGModel WEBVIEW_RICHTEXT::AS_003{u""_s, u" 離開聊天室"_s, u" 离开聊天室"_s};
const model::LANGModel WEBVIEW_RICHTEXT::AS_004{u""_s, u"訊息 : "_s, u"讯息 : "_s};
const model::LANGModel WEBVIEW_RICHTEXT::AS_005{u""_s, u" 進入聊天室"_s, u" 进入聊天室"_s};
const model::LANGModel WEBVIEW_RICHTEXT::AS_006{u""_s, u"訊息 : "_s, u"讯息 : "_s};

namespace {

constexpr quint32 kBarColor = 0xE0E0E0;

ui::Rect* bar(double height) {
    auto* r = new ui::Rect;
    r->setPercentWidth(100);
    r->setHeight(height);
    r->setSolidFill(kBarColor, 1);
    return r;
}

// A chat line's text colour: six hex digits, as the room's own lines carry it; anything else
// from the server is black.
QString lineColour(const QString& colour) {
    static const QRegularExpression sixHexDigits(u"^[0-9A-Fa-f]{6}$"_s);
    return sixHexDigits.match(colour).hasMatch() ? colour : u"000000"_s;
}

// A value of the line as the list shows it: at most kMaxValueLength UTF-16 units, a longer one
// cut with an ellipsis (never between the two units of one character), and set apart so that no
// direction mark or right-to-left letter in it moves the rest of the line.
void value(ui::RichTextBuilder& b, const QString& text) {
    constexpr qsizetype cap = WEBVIEW_RICHTEXT::kMaxValueLength;
    if (text.size() <= cap) {
        b.isolatedText(text);
        return;
    }
    qsizetype kept = cap - 1;
    if (text[kept - 1].isHighSurrogate())
        --kept;
    b.isolatedText(text.left(kept) + QChar(0x2026));
}

// The time stamp that ends every line but the spacer: a small grey run after one blank.
void stamp(ui::RichTextBuilder& b, const QString& time) {
    b.markup(u"</font></font> <font size='9' color='#999999'>");
    value(b, time);
    b.markup(u"</font>");
}

ui::RichTextMarkup lineMarkup(const model::SayModel& say, int fontSize) {
    const QString& kind = say.LTIME;
    // The sender's colour by sex: blue for "1", pink for anything else.
    const bool male = say.SEX == u"1";
    ui::RichTextBuilder b;
    if (kind == u"99") {
        for (int i = 0; i < 13; ++i)
            b.markup(u"<BR>");
        return b.build();
    }
    b.markup(u"<font size='").number(fontSize).markup(u"'>");
    if (kind == u"9") {
        b.markup(u"<font color='#CC6600'>").text(WEBVIEW_RICHTEXT::AS_001.GET());
        value(b, say.SAY);
        stamp(b, WEBVIEW_RICHTEXT::LTIME_RETURN());
    } else if (kind == u"0") {
        b.markup(u"<font color='#666666'>").text(WEBVIEW_RICHTEXT::AS_002.GET());
        value(b, say.SAY);
        stamp(b, WEBVIEW_RICHTEXT::LTIME_RETURN());
    } else if (kind == u"-1") {
        b.markup(u"<font color='#999999'>").text(WEBVIEW_RICHTEXT::AS_004.GET()).text(u" "_s);
        value(b, say.NAME);
        b.text(WEBVIEW_RICHTEXT::AS_003.GET());
        stamp(b, WEBVIEW_RICHTEXT::LTIME_RETURN());
    } else if (kind == u"1") {
        b.markup(u"<font color='#666666'>").text(WEBVIEW_RICHTEXT::AS_006.GET());
        b.markup(male ? u"<font color='0x0000CC'>" : u"<font color='0xCC0099'>");
        value(b, say.NAME);
        b.markup(u"</font>").text(WEBVIEW_RICHTEXT::AS_005.GET());
        stamp(b, WEBVIEW_RICHTEXT::LTIME_RETURN());
    } else {
        b.markup(male ? u"<font color='0x0000CC'>" : u"<font color='0xCC0099'>");
        value(b, say.NAME);
        b.markup(u"</font> > ");
        value(b, say.TONAME);
        b.markup(u" : <font color='").text(lineColour(say.COLOR)).markup(u"'>");
        value(b, say.SAY);
        stamp(b, say.LTIME);
    }
    return b.build();
}

} // namespace

WEBVIEW_RICHTEXT::WEBVIEW_RICHTEXT()
    : TIMER(std::make_unique<runtime::Timer>(700, 1)) {
    SCROLL = new ui::Scroller;
    SCROLL->setLeft(1);
    SCROLL->setRight(1);
    SCROLL->setTop(1);
    SCROLL->setBottom(1);
    SCROLL->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::On);
    SCROLL->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    // A line reads left to right whatever its values hold.
    setStyle(u"direction"_s, u"ltr"_s);
    OBJ = new ui::VGroup;
    OBJ->setPercentWidth(100);
    OBJ->setGap(1);
    OBJ->setStyle(u"contentBackgroundColor"_s, 0x9988FF);
    SCROLL->setViewport(OBJ);
    SCROLL->addEventListener(ui::event::kMouseMove, this, &WEBVIEW_RICHTEXT::CHECK_LOCK);
    addElement(SCROLL);
    addEventListener(ui::event::kInitialize, this, &WEBVIEW_RICHTEXT::init);
    addEventListener(ui::event::kCreationComplete, this, &WEBVIEW_RICHTEXT::init1);
}

WEBVIEW_RICHTEXT::~WEBVIEW_RICHTEXT() = default;

void WEBVIEW_RICHTEXT::init(runtime::Event&) {
    OBJ->addEventListener(runtime::PropertyChangeEvent::PROPERTY_CHANGE, this,
                          &WEBVIEW_RICHTEXT::onScrollPositionChange);
}

void WEBVIEW_RICHTEXT::init1(runtime::Event&) {
    m_topBar = bar(10);
    OBJ->addElement(m_topBar);
    TIMER->addEventListener(runtime::TimerEvent::TIMER_COMPLETE, this, &WEBVIEW_RICHTEXT::RELOAD);
}

void WEBVIEW_RICHTEXT::setHtmlText(const QString& text) {
    if (text == m_htmlText)
        return;
    const QString old = m_htmlText;
    m_htmlText = text;
    dispatchEvent(
        std::make_shared<runtime::PropertyChangeEvent>(u"htmlText"_s, QString(), old, text));
}

void WEBVIEW_RICHTEXT::R1(const std::shared_ptr<model::FmsModel>& fms, const model::SayModel& say) {
    Q_UNUSED(fms);
    for (const QString& name : Model::USER->FILTER) {
        if (name == say.NAME)
            return;
    }
    R1_SHOW(say);
}

void WEBVIEW_RICHTEXT::R1_SHOW(const model::SayModel& say) {
    ui::Rect* separator = bar(1);
    OBJ->addElement(separator);
    auto* text = new ui::RichText;
    text->setPercentWidth(100);
    text->setMarkup(lineMarkup(say, SYSTEM_FONT_SIZE));
    OBJ->addElement(text);
    m_lines.push_back({separator, text});
    ++NUMBER;
    if (NUMBER > kLineCap)
        dropOldestLines(kLinesDropped);
    if (!TIMER->running())
        TIMER->start();
}

void WEBVIEW_RICHTEXT::dropOldestLines(int count) {
    for (int i = 0; i < count && !m_lines.empty(); ++i) {
        const Line line = m_lines.front();
        m_lines.pop_front();
        for (ui::Component* element : {static_cast<ui::Component*>(line.separator),
                                       static_cast<ui::Component*>(line.text)}) {
            OBJ->removeElement(element);
            delete element;
        }
        --NUMBER;
    }
}

QString WEBVIEW_RICHTEXT::LTIME_RETURN() {
    const QTime now =
        QDateTime::fromMSecsSinceEpoch(qint64(runtime::Scheduler::current().now())).time();
    return now.toString(u"HH:mm:ss"_s);
}

void WEBVIEW_RICHTEXT::RELOAD(runtime::Event&) {
    UPDATE();
}

void WEBVIEW_RICHTEXT::UPDATE() {
    if (!SCROLL_B)
        return;
    // The lines added since the last layout pass count too.
    OBJ->validateNow();
    // Content shorter than the list stays at the top.
    OBJ->setVerticalScrollPosition(std::max(0.0, OBJ->contentHeight() - OBJ->layoutHeight()));
}

void WEBVIEW_RICHTEXT::RESET() {
    NUMBER = 0;
    m_lines.clear();
    m_topBar = nullptr;
    while (OBJ->numElements() > 0) {
        ui::Component* element = OBJ->elementAt(OBJ->numElements() - 1);
        OBJ->removeElement(element);
        delete element;
    }
}

ui::RichText* WEBVIEW_RICHTEXT::lineAt(int index) const {
    if (index < 0 || index >= int(m_lines.size()))
        return nullptr;
    return m_lines[std::size_t(index)].text;
}

bool WEBVIEW_RICHTEXT::bottomInView() const {
    return OBJ->verticalScrollPosition() + OBJ->layoutHeight() >= OBJ->contentHeight();
}

void WEBVIEW_RICHTEXT::CHECK_LOCK(ui::MouseEvent& e) {
    if (e.buttonDown() && !bottomInView())
        SCROLL_B = false;
}

void WEBVIEW_RICHTEXT::onScrollPositionChange(runtime::Event& e) {
    const auto* change = dynamic_cast<runtime::PropertyChangeEvent*>(&e);
    if (change && change->property() == u"verticalScrollPosition" && bottomInView())
        SCROLL_B = true;
}

} // namespace comps
