/*
 * Lays out three groups and a title label in a bar and paints its background. Each area has a slot
 * that points either at the bar's own group or at one handed in through showContentGroups, and
 * measuring and layout work on the slots alone. A new title or new groups only mark the layout as
 * stale; updateDisplayList then decides whether the title group or the label fills the middle. The
 * label has no part in the measured width, so a long title is cut to the room there is.
 */
#include "ui/mobile/action_bar.h"

#include "ui/graphics/paint.h"
#include "ui/layout/group.h"
#include "ui/style/style_manager.h"
#include "ui/text/label.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

HGroup* makeArea(ActionBar* bar, const QString& styleName) {
    auto* g = new HGroup(bar);
    g->setGap(0);
    g->setStyleName(styleName);
    return g;
}

} // namespace

ActionBar::ActionBar(QWidget* parent)
    : Component(parent)
    , m_ownNavigation(makeArea(this, u"navigationGroup"_s))
    , m_ownTitle(makeArea(this, u"titleGroup"_s))
    , m_ownAction(makeArea(this, u"actionGroup"_s))
    , m_navigation(m_ownNavigation)
    , m_title(m_ownTitle)
    , m_action(m_ownAction)
    , m_titleDisplay(new Label(this)) {
    m_ownTitle->setVerticalAlign(VerticalAlign::Middle);
    m_ownTitle->setHorizontalAlign(HorizontalAlign::Center);
    m_titleDisplay->setId(u"titleDisplay"_s);
    m_titleDisplay->setStyleName(u"titleDisplay"_s);
    m_titleDisplay->setMaxDisplayedLines(1);
    m_titleDisplay->setStyle(u"verticalAlign"_s, u"middle"_s);
    // Shown by the layout once there is a title (see updateDisplayList).
    m_titleDisplay->setVisible(false);
}

QString ActionBar::title() const {
    return m_titleDisplay->text();
}

void ActionBar::setTitle(const QString& title) {
    m_titleDisplay->setText(title);
    invalidateDisplayList();
}

// Qt hides a widget when its parent changes, so the group is made visible after the move, not
// before it. While the bar itself is not initialized, the group is not initialized here either.
void ActionBar::adopt(HGroup* group) {
    if (group->parentWidget() != this)
        group->setParent(this);
    group->setVisible(true);
    if (isInitialized())
        group->initialize();
}

void ActionBar::showContentGroups(HGroup* navigation, HGroup* title, HGroup* action) {
    auto swap = [this](QPointer<HGroup>& slot, HGroup* wanted, HGroup* own) {
        // Null falls back to the bar's own group, which stays a hidden child of the bar while
        // another group fills the slot.
        HGroup* next = wanted ? wanted : own;
        if (slot == next)
            return;
        if (slot == own)
            own->setVisible(false);
        slot = next;
        adopt(next);
    };
    swap(m_navigation, navigation, m_ownNavigation);
    swap(m_title, title, m_ownTitle);
    swap(m_action, action, m_ownAction);
    invalidateSize();
    invalidateDisplayList();
}

void ActionBar::measure() {
    double w = 0;
    // A slot reads null once its group has been destroyed, so each use checks it first.
    for (HGroup* g : {m_navigation.data(), m_title.data(), m_action.data()}) {
        if (g)
            w += g->preferredWidth();
    }
    // The height is 43 + 1 = 44 whatever the groups hold; only the width follows them.
    setMeasuredSize(w, kContentHeight + kBorderSize);
}

void ActionBar::updateDisplayList(double width, double height) {
    const double contentHeight = std::max(0.0, height - kBorderSize);
    auto place = [&](HGroup* g, double x, double w) {
        if (!g)
            return;
        g->setLayoutBoundsSize(std::max(0.0, w), contentHeight);
        g->setLayoutBoundsPosition(x, 0);
    };
    const double navWidth = m_navigation ? m_navigation->preferredWidth() : 0;
    const double actionWidth = m_action ? m_action->preferredWidth() : 0;
    place(m_navigation, 0, navWidth);
    place(m_action, width - actionWidth, actionWidth);
    // What the side areas leave: a bar 320 wide with sides of 100 and 40 has 180 in the middle. It
    // stops at 0 when the sides alone overfill the bar.
    const double middle = std::max(0.0, width - navWidth - actionWidth);
    const bool useTitleContent = m_title && m_title->numElements() > 0;
    if (m_title)
        m_title->setVisible(useTitleContent);
    place(m_title, navWidth, middle);
    // An empty title shows nothing and is not measured: measuring it would load the fonts, and a
    // bar laid out behind the splash would load them before the first frame.
    const bool showTitleText = !useTitleContent && !m_titleDisplay->text().isEmpty();
    m_titleDisplay->setVisible(showTitleText);
    if (showTitleText) {
        // A centred title is centred on the bar when the side areas leave room for it.
        const double padding = 13;
        double titleWidth = std::min(m_titleDisplay->preferredWidth(), middle - 2 * padding);
        titleWidth = std::max(0.0, titleWidth);
        double x = navWidth + padding;
        if (styleText(u"titleAlign"_s) != u"left"_s) {
            x = (width - titleWidth) / 2;
            // In that bar a title 100 wide would be centred at x = 110, but the left area and its
            // padding end at 113, so it starts at 113. The inner max keeps the upper bound from
            // falling below the lower one, which std::clamp requires.
            x = std::clamp(
                x, navWidth + padding,
                std::max(navWidth + padding, width - actionWidth - padding - titleWidth));
        }
        m_titleDisplay->setLayoutBoundsSize(titleWidth, contentHeight);
        m_titleDisplay->setLayoutBoundsPosition(x, 0);
    }
}

void ActionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha());
    const quint32 chrome = styleColor(u"chromeColor"_s).value_or(0x484848);
    const QRectF box(rect());
    painter.fillRect(box, toQColor(chrome, 1));
    // A soft light from the top and a dark line under the bar.
    RectShape sheen;
    sheen.fill = LinearGradient{90, {{0xFFFFFF, 0.18, 0}, {0xFFFFFF, 0.0, 1}}};
    sheen.paint(painter, box.adjusted(0, 0, 0, -kBorderSize));
    painter.fillRect(QRectF(0, 0, box.width(), 1), toQColor(0xFFFFFF, 0.15));
    painter.fillRect(QRectF(0, box.height() - kBorderSize, box.width(), kBorderSize),
                     toQColor(0x000000, 0.6));
}

} // namespace ui
