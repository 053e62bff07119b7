/*
 * Places a framed navigator beside its owner and draws the arrow that joins them. placeOnStage
 * picks the side and the position and records the arrow tip in the callout's own coordinates;
 * paintEvent then draws from that side and tip. The base class asks for placement on opening and
 * when the stage changes size, and updateDisplayList repeats it while open, so the callout follows
 * changes in its content's size.
 */
#include "ui/mobile/callout.h"

#include "ui/graphics/paint.h"
#include "ui/mobile/application_window.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace ui {

Callout::Callout(QWidget* parent)
    : SkinnablePopUpContainer(parent)
    , m_navigator(new ViewNavigator) {
    m_navigator->setId(u"calloutNavigator"_s);
    addElement(m_navigator);
    setInsets();
}

void Callout::setFirstView(ViewNavigator::ViewFactory firstView) {
    m_navigator->setFirstView(std::move(firstView));
}

// The side with the arrow gets 8 + 12 = 20 and the others 8. m_below picks that side, so it must
// be set before this runs.
void Callout::setInsets() {
    const double arrow = kFrameThickness + kArrowHeight;
    m_navigator->setLeft(kFrameThickness);
    m_navigator->setRight(kFrameThickness);
    m_navigator->setTop(m_below ? arrow : kFrameThickness);
    m_navigator->setBottom(m_below ? kFrameThickness : arrow);
}

void Callout::placeOnStage() {
    QWidget* stage = parentWidget();
    QWidget* anchor = owner();
    if (!stage || !anchor)
        return;
    const QRectF ownerRect(anchor->mapTo(stage, QPoint(0, 0)), QSizeF(anchor->size()));
    const double w = preferredWidth();
    const double h = preferredHeight();
    const double spaceBelow = stage->height() - ownerRect.bottom();
    const double spaceAbove = ownerRect.top();
    // Below wins whenever the callout fits there, even with more room above. If it does not fit,
    // the roomier side wins and a tie goes below.
    const bool below = spaceBelow >= h || spaceBelow >= spaceAbove;
    if (below != m_below) {
        m_below = below;
        setInsets();
    }
    const double maxX = std::max(kStageMargin, stage->width() - kStageMargin - w);
    const double x = std::clamp(ownerRect.center().x() - w / 2, kStageMargin, maxX);
    const double y = below ? ownerRect.bottom() : ownerRect.top() - h;
    // The tip follows the owner's centre but keeps clear of the frame's ends. With a stage 320
    // wide, a callout 200 wide and an owner centred at 300, x is held at 116, the tip would be at
    // 184, and it is limited to 200 - 8 - 12 = 180.
    m_arrowTip = QPointF(std::clamp(ownerRect.center().x() - x, kFrameThickness + kArrowWidth / 2,
                                    std::max(kFrameThickness + kArrowWidth / 2,
                                             w - kFrameThickness - kArrowWidth / 2)),
                         below ? 0 : h);
    setX(x);
    setY(y);
}

void Callout::updateDisplayList(double width, double height) {
    SkinnablePopUpContainer::updateDisplayList(width, height);
    if (isOpen()) {
        const QPointF before(layoutBounds().topLeft());
        placeOnStage();
        if (layoutBounds().topLeft() != before)
            update();
    }
}

void Callout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(effectiveAlpha());
    const quint32 color = styleColor(u"backgroundColor"_s).value_or(0x484848);
    const double w = width(), h = height();
    const QRectF frame(0, m_below ? kArrowHeight : 0, w, h - kArrowHeight);
    QPainterPath path;
    path.addRoundedRect(frame, 8, 8);
    QPainterPath arrow;
    const double tipX = m_arrowTip.x();
    if (m_below) {
        // The base reaches one pixel into the frame so that no seam shows. Frame and arrow are
        // filled as one path, so a translucent callout is not denser where they overlap.
        arrow.moveTo(tipX - kArrowWidth / 2, kArrowHeight + 1);
        arrow.lineTo(tipX, 0);
        arrow.lineTo(tipX + kArrowWidth / 2, kArrowHeight + 1);
    } else {
        arrow.moveTo(tipX - kArrowWidth / 2, h - kArrowHeight - 1);
        arrow.lineTo(tipX, h);
        arrow.lineTo(tipX + kArrowWidth / 2, h - kArrowHeight - 1);
    }
    arrow.closeSubpath();
    painter.fillPath(path.united(arrow), toQColor(color, 1));
}

} // namespace ui
