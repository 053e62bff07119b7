#include "comps/dialog_frame.h"

#include "comps/HALERT_Button.h"
#include "fxg/icons.h"
#include "ui/controls/button.h"
#include "ui/controls/scroller.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/paint.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

#include "runtime/deferred_calls.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace ui;

namespace comps {

namespace {

// The frame's colours.
constexpr quint32 kOrange = 0xFE6C00;
constexpr quint32 kPanelGrey = 0xEEEEEE;
constexpr quint32 kSeparatorGrey = 0xB8B8B8;
constexpr quint32 kButtonAreaGrey = 0xEBEBEB;
constexpr quint32 kButtonChrome = 0xD8D8D8;
constexpr double kBackdropAlpha = 0.4;

Rect* solid(quint32 color, double alpha = 1) {
    auto* r = new Rect;
    r->setSolidFill(color, alpha);
    return r;
}

Rect* filling(Rect* r) {
    r->setPercentWidth(100);
    r->setPercentHeight(100);
    return r;
}

Rect* horizontalLine(Rect* r) {
    r->setPercentWidth(100);
    r->setHeight(1);
    return r;
}

Rect* verticalLine(Rect* r) {
    r->setWidth(1);
    r->setPercentHeight(100);
    return r;
}

} // namespace

model::LANGModel phrase(const QString& en, const QString& tw, const QString& cn) {
    model::LANGModel p;
    p.en_US = en;
    p.zh_TW = tw;
    p.zh_CN = cn;
    return p;
}

DialogFrame::DialogFrame(QWidget* parent)
    : SkinnablePopUpContainer(parent) {
    setPercentWidth(100);
    setStyle(u"backgroundColor"_s, 0x000000);
    setStyle(u"backgroundAlpha"_s, kBackdropAlpha);
    addEventListener(event::kWidthChanged, this, [this](runtime::Event&) { applyBoundWidths(); });
    // Every opening shows the body from its top.
    addEventListener(PopUpEvent::OPEN, this, [this](runtime::Event&) {
        if (m_bodyScroller)
            m_bodyScroller->setVerticalScrollPosition(0);
    });
}

void DialogFrame::declareStates(const QStringList& names) {
    m_stateNames = names;
}

void DialogFrame::showState(const QString& name) {
    const QString state = m_stateNames.contains(name) ? name : QString();
    if (!isInitialized()) {
        m_requestedState = state;
        m_stateRequested = true;
        return;
    }
    m_stateRequested = false;
    setCurrentState(state);
}

void DialogFrame::createChildren() {
    // The base state comes first, so that the empty name (and any name the dialog does not
    // know) shows the rows as built.
    if (!m_stateNames.isEmpty())
        addState(State(QString()));
    buildContent();
    if (m_stateRequested) {
        runtime::callLater(this, [this] {
            if (!m_stateRequested)
                return;
            m_stateRequested = false;
            setCurrentState(m_requestedState);
        });
    }
}

void DialogFrame::addPanel(bool blackText) {
    m_panel = new Group;
    m_panel->setId(u"panel"_s);
    m_panel->setHorizontalCenter(0);
    m_panel->setVerticalCenter(0);
    if (blackText)
        m_panel->setStyle(u"color"_s, 0x000000);
    m_panel->setDropShadow(DropShadow{2, 90, 0x000000, 1, 8, 6});
    addElement(m_panel);
    m_panel->addElement(filling(solid(kPanelGrey)));

    m_column = new VGroup;
    m_column->setGap(0);
    m_panel->addElement(m_column);
    m_column->addElement(horizontalLine(solid(kOrange, 0.5)));
}

DialogFrame::TitleBar DialogFrame::addTitleBar(TitleBarKind kind, const QString& titleId,
                                               const QString& titleText) {
    TitleBar t;
    // Parts without an id of their own are named for lookup (a dialog may rename them).
    t.bar = new Group;
    t.bar->setId(u"titleBar"_s);
    t.bar->setPercentWidth(100);
    t.bar->setPercentHeight(100);
    auto* fill = filling(new Rect);
    fill->setFill(LinearGradient{90, {{kOrange, 0.7, 0}, {kOrange, 0.9, 1}}});
    t.bar->addElement(fill);

    t.titleRow = new HGroup;
    t.titleRow->setId(u"titleRow"_s);
    t.titleRow->setGap(5);
    auto* icon = new BitmapImage;
    icon->setSource(ImageSource::bitmap(u"assets/alert2.png"_s));
    icon->setSmooth(true);
    t.titleRow->addElement(icon);
    t.title = new Label(titleText);
    t.title->setId(titleId);
    t.title->setStyle(u"color"_s, 0xFFFFFF);
    t.title->setStyle(u"fontWeight"_s, u"bold"_s);
    t.title->setStyle(u"paddingTop"_s, 2);
    t.title->setStyle(u"verticalAlign"_s, u"middle"_s);
    t.titleRow->addElement(t.title);

    if (kind == TitleBarKind::Compact) {
        t.titleRow->setPadding(10, 7, 0, 8);
        t.title->setPercentHeight(100);
        t.bar->addElement(t.titleRow);
    } else {
        t.titleRow->setPercentWidth(100);
        t.titleRow->setPadding(10, 7, 10, 8);
        t.titleRow->setVerticalAlign(VerticalAlign::Middle);
        t.title->setPercentWidth(100);

        t.barRow = new HGroup;
        t.barRow->setId(u"titleBarRow"_s);
        t.barRow->setPercentWidth(100);
        t.barRow->setVerticalAlign(VerticalAlign::Middle);
        t.barRow->setGap(0);
        t.barRow->addElement(t.titleRow);
        t.dividerLight = verticalLine(solid(0xFFFFFF, 0.4));
        t.dividerDim = verticalLine(solid(0xFFFFFF, 0.2));
        t.dividerLight->setId(u"dividerLight"_s);
        t.dividerDim->setId(u"dividerDim"_s);
        t.barRow->addElement(t.dividerLight);
        t.barRow->addElement(t.dividerDim);
        t.closeArea = new Group;
        t.closeArea->setId(u"closeArea"_s);
        t.closeArea->setWidth(40);
        t.closeArea->setPercentHeight(100);
        t.closeIcon = new BitmapImage;
        t.closeIcon->setId(u"BTN_CLOSE"_s);
        t.closeIcon->setLeft(12);
        t.closeIcon->setWidth(15);
        t.closeIcon->setHeight(15);
        t.closeIcon->setVerticalCenter(0);
        t.closeIcon->setSmooth(true);
        t.closeIcon->setSource(ImageSource::graphic<fxg::ICON_ALERT_CLOSE>());
        t.closeArea->addElement(t.closeIcon);
        t.barRow->addElement(t.closeArea);
        t.bar->addElement(t.barRow);
    }
    m_column->addElement(t.bar);
    return t;
}

Label* DialogFrame::addMessage(MessageInsets insets) {
    auto* message = new Label;
    message->setId(u"POP_MSG"_s);
    const bool frame = insets == MessageInsets::Frame;
    message->setStyle(u"paddingLeft"_s, frame ? 15 : 10);
    message->setStyle(u"paddingTop"_s, frame ? 18 : 12);
    message->setStyle(u"paddingRight"_s, frame ? 15 : 10);
    message->setStyle(u"paddingBottom"_s, frame ? 22 : 14);
    bindWidth(message);
    addBody(message);
    return message;
}

void DialogFrame::addBody(Component* body) {
    // The body sits in a scroller that is exactly its size until the panel would outgrow the
    // screen (see updateDisplayList).
    m_body = body;
    auto* viewport = new Group;
    viewport->addElement(body);
    m_bodyScroller = new Scroller;
    m_bodyScroller->setId(u"bodyScroller"_s);
    m_bodyScroller->setHorizontalScrollPolicy(Scroller::ScrollPolicy::Off);
    m_bodyScroller->setViewport(viewport);
    m_column->addElement(m_bodyScroller);
}

Group* DialogFrame::addButtonArea() {
    m_column->addElement(horizontalLine(solid(kSeparatorGrey)));
    auto* area = new Group;
    area->setId(u"buttonArea"_s);
    area->setPercentWidth(100);
    area->setPercentHeight(100);
    area->addElement(filling(solid(kButtonAreaGrey)));
    m_column->addElement(area);
    return area;
}

HGroup* DialogFrame::addButtonRow() {
    auto* row = new HGroup;
    row->setPercentWidth(100);
    row->setPercentHeight(100);
    row->setPadding(10, 8, 10, 8);
    addButtonArea()->addElement(row);
    return row;
}

VGroup* DialogFrame::addButtonColumn() {
    auto* column = new VGroup;
    column->setPercentWidth(100);
    column->setPercentHeight(100);
    column->setPadding(10, 8, 10, 8);
    addButtonArea()->addElement(column);
    return column;
}

Button* DialogFrame::makeButton(const QString& id, const QString& label, double percentWidth,
                                ButtonColours colours) {
    auto* button = new Button(label);
    button->setId(id);
    button->setPercentWidth(percentWidth);
    if (colours == ButtonColours::Frame) {
        button->setStyle(u"color"_s, 0x000000);
        button->setStyle(u"chromeColor"_s, kButtonChrome);
    }
    button->setStyle(u"skinClass"_s, QVariant::fromValue(SkinClass::of<HALERT_Button>()));
    return button;
}

void DialogFrame::onTap(Component* target, std::function<void()> handler) {
    target->addEventListener(event::kClick, this,
                             [handler = std::move(handler)](runtime::Event&) { handler(); });
}

void DialogFrame::bindWidth(Component* target) {
    m_boundToWidth.append(target);
    target->setWidth(std::max(0.0, dialogWidth() - 2 * kSideMargin));
}

double DialogFrame::dialogWidth() const {
    return isSet(explicitWidth()) ? explicitWidth() : layoutWidth();
}

void DialogFrame::applyBoundWidths() {
    const double width = std::max(0.0, dialogWidth() - 2 * kSideMargin);
    for (const auto& target : std::as_const(m_boundToWidth)) {
        if (target && target->explicitWidth() != width)
            target->setWidth(width);
    }
}

void DialogFrame::updateDisplayList(double width, double height) {
    if (m_bodyScroller && m_panel && height > 0) {
        // What the panel needs besides the body; the body gets the rest of the screen at most.
        const double others = m_panel->preferredHeight() - m_bodyScroller->preferredHeight();
        const double cap = std::max(0.0, height - others);
        if (m_bodyScroller->explicitMaxHeight() != cap)
            m_bodyScroller->setExplicitMaxHeight(cap);
        // A shorter body (a new message) never stays scrolled past its end.
        const double end = std::max(0.0, m_body->preferredHeight() - cap);
        if (m_bodyScroller->verticalScrollPosition() > end)
            m_bodyScroller->setVerticalScrollPosition(end);
    }
    SkinnablePopUpContainer::updateDisplayList(width, height);
}

} // namespace comps
