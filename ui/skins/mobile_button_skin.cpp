/*
 * Measures, places and paints a button with an optional icon and a one-line label. measure derives
 * the wished size from the parts, paddings and defaults, while updateDisplayList turns the real
 * size into boxes for border, icon and label. paint draws from those stored boxes, so it relies on
 * an earlier layout pass. The settings are plain fields read afresh on each pass, which lets a
 * subclass change them in its constructor.
 */
#include "ui/skins/mobile_button_skin.h"

#include "ui/style/style_values.h"

#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

enum class Placement { Left, Right, Top, Bottom };

Placement placementOf(const QVariant& v) {
    const QString p = style::toText(v);
    if (p == u"right"_s)
        return Placement::Right;
    if (p == u"top"_s)
        return Placement::Top;
    if (p == u"bottom"_s)
        return Placement::Bottom;
    return Placement::Left;
}

} // namespace

MobileButtonSkin::MobileButtonSkin() {
    makeLabel();
    labelDisplay->setStyle(u"textAlign"_s, u"center"_s);
    labelDisplay->setStyle(u"verticalAlign"_s, u"middle"_s);
    labelDisplay->setMaxDisplayedLines(1);
    addElement(labelDisplay);
    states().addState(State(u"up"_s));
    states().addState(State(u"over"_s));
    states().addState(State(u"down"_s));
    states().addState(State(u"disabled"_s).add(setSkinAlpha(this, 0.5)));
    // No host exists yet, so this is kept as the pending state and entered by attach.
    setCurrentState(u"up"_s);
}

ImageSource MobileButtonSkin::borderForState() const {
    // The over and disabled states share the up artwork; an empty downBorderSkin does not fall
    // back to it.
    return currentState() == u"down"_s ? downBorderSkin : upBorderSkin;
}

// With default settings, an icon of 16 by 16 and a label of 50 by 14, Left gives 16 + 5 + 50 = 71,
// and 20 of padding makes 91 wide; the height is max(40, 16 + 10) = 40. Top gives 50 + 20 = 70
// wide and 14 + 5 + 16 + 10 = 45 high.
Measurement MobileButtonSkin::measure() const {
    const bool hasIcon = iconDisplay && !iconDisplay->source.isNull();
    const bool hasLabel = labelDisplay && !labelDisplay->text().isEmpty();
    double w = 0, h = 0;
    const double lw = hasLabel ? labelDisplay->preferredWidth() : 0;
    const double lh = hasLabel ? labelDisplay->preferredHeight() : 0;
    const double iw = hasIcon ? iconDisplay->preferredWidth() : 0;
    const double ih = hasIcon ? iconDisplay->preferredHeight() : 0;
    const Placement placement = placementOf(getStyle(u"iconPlacement"_s));
    const double gap = hasIcon && hasLabel ? layoutGap : 0;
    if (placement == Placement::Top || placement == Placement::Bottom) {
        w = std::max(lw, iw);
        h = lh + gap + ih;
    } else {
        w = lw + gap + iw;
        h = std::max(lh, ih);
    }
    Measurement m;
    m.width = std::max(measuredDefaultWidth, layoutPaddingLeft + w + layoutPaddingRight);
    m.height = std::max(measuredDefaultHeight, layoutPaddingTop + h + layoutPaddingBottom);
    // The minimum leaves out label and gap, because the layout may squeeze the label: a 16-wide
    // icon gives 36.
    m.minWidth = layoutPaddingLeft + iw + layoutPaddingRight;
    m.minHeight = layoutPaddingTop + ih + layoutPaddingBottom;
    return m;
}

void MobileButtonSkin::layoutBorder(double width, double height) {
    m_borderRect = QRectF(0, 0, width, height);
}

void MobileButtonSkin::updateDisplayList(double width, double height) {
    // Has to come first: it stores the size that paint uses and arranges the content by
    // constraints, and the boxes set below then replace its placing of the label.
    Skin::updateDisplayList(width, height);
    layoutBorder(width, height);

    const bool hasIcon = iconDisplay && !iconDisplay->source.isNull();
    const bool hasLabel = labelDisplay && !labelDisplay->text().isEmpty();
    // Paddings larger than the skin give an area of zero size, not a negative one.
    const QRectF area(layoutPaddingLeft, layoutPaddingTop,
                      std::max(0.0, width - layoutPaddingLeft - layoutPaddingRight),
                      std::max(0.0, height - layoutPaddingTop - layoutPaddingBottom));
    const Placement placement = placementOf(getStyle(u"iconPlacement"_s));
    const double gap = hasIcon && hasLabel ? layoutGap : 0;
    QSizeF icon =
        hasIcon ? QSizeF(iconDisplay->preferredWidth(), iconDisplay->preferredHeight()) : QSizeF();
    QSizeF label = hasLabel
                       ? QSizeF(labelDisplay->preferredWidth(), labelDisplay->preferredHeight())
                       : QSizeF();
    const bool vertical = placement == Placement::Top || placement == Placement::Bottom;
    // The label gives way first when the content is wider than the area.
    if (vertical)
        label.setWidth(std::min(label.width(), area.width()));
    else
        label.setWidth(std::max(0.0, std::min(label.width(), area.width() - icon.width() - gap)));
    // In a row, a skin 80 wide with paddings of 10 has an area of 60; icon 16 and gap 5 leave 39
    // for a 50-wide label, so the total is 60 and x0 is 10.
    const double totalW =
        vertical ? std::max(icon.width(), label.width()) : icon.width() + gap + label.width();
    const double totalH =
        vertical ? icon.height() + gap + label.height() : std::max(icon.height(), label.height());
    // Rounding puts the group's corner on a whole unit; offsets inside the group can still be
    // fractional.
    const double x0 = std::round(area.left() + (area.width() - totalW) / 2);
    const double y0 = std::round(area.top() + (area.height() - totalH) / 2);
    QRectF iconBox, labelBox;
    // The smaller part is centred against the larger one: a label 14 high beside an icon 16 high
    // starts 1 below y0.
    switch (placement) {
    case Placement::Left:
        iconBox = QRectF(x0, y0 + (totalH - icon.height()) / 2, icon.width(), icon.height());
        labelBox = QRectF(x0 + icon.width() + gap, y0 + (totalH - label.height()) / 2,
                          label.width(), label.height());
        break;
    case Placement::Right:
        labelBox = QRectF(x0, y0 + (totalH - label.height()) / 2, label.width(), label.height());
        iconBox = QRectF(x0 + label.width() + gap, y0 + (totalH - icon.height()) / 2, icon.width(),
                         icon.height());
        break;
    case Placement::Top:
        iconBox = QRectF(x0 + (totalW - icon.width()) / 2, y0, icon.width(), icon.height());
        labelBox = QRectF(x0 + (totalW - label.width()) / 2, y0 + icon.height() + gap,
                          label.width(), label.height());
        break;
    case Placement::Bottom:
        labelBox = QRectF(x0 + (totalW - label.width()) / 2, y0, label.width(), label.height());
        iconBox = QRectF(x0 + (totalW - icon.width()) / 2, y0 + label.height() + gap, icon.width(),
                         icon.height());
        break;
    }
    if (hasIcon) {
        iconDisplay->setLayoutBoundsSize(iconBox.width(), iconBox.height());
        iconDisplay->setLayoutBoundsPosition(iconBox.x(), iconBox.y());
    }
    if (labelDisplay) {
        labelDisplay->setLayoutBoundsSize(labelBox.width(), labelBox.height());
        labelDisplay->setLayoutBoundsPosition(labelBox.x(), labelBox.y());
    }
}

void MobileButtonSkin::drawBackground(QPainter& painter, double width, double height) const {
    // One of the two images is enough to turn the face off, whatever the current state.
    if (!upBorderSkin.isNull() || !downBorderSkin.isNull())
        return;
    const quint32 chrome = style::toColor(getStyle(u"chromeColor"_s)).value_or(kNeutralChrome);
    const bool down = currentState() == u"down"_s;
    RectShape face;
    face.radiusX = layoutCornerEllipseSize / 2;
    face.fill = SolidColor{chrome, 1};
    face.stroke = Stroke{SolidColor{0x000000, 0.3}, layoutBorderSize};
    const QRectF box(0, 0, width, height);
    face.paint(painter, box);
    RectShape shade;
    shade.radiusX = layoutCornerEllipseSize / 2;
    shade.fill = down ? Paint(SolidColor{0x000000, 0.18})
                      : Paint(LinearGradient{90, {{0xFFFFFF, 0.35, 0}, {0xFFFFFF, 0, 1}}});
    // The inset keeps the shade off the outer edge: a 100 by 40 box with a border of 1 gets a
    // shade of 98 by 38.
    shade.paint(painter, box.adjusted(layoutBorderSize, layoutBorderSize, -layoutBorderSize,
                                      -layoutBorderSize));
}

// Does not call Skin::paint, which draws just the content list, where the icon is not added. The
// parts get an empty ColorOffset, so the chrome tint does not apply; chromeColor comes in through
// drawBackground. Another element added to the content by a subclass is not drawn here.
void MobileButtonSkin::paint(QPainter& painter) const {
    const QSizeF s = size();
    drawBackground(painter, s.width(), s.height());
    const ImageSource border = borderForState();
    if (!border.isNull())
        border.paint(painter, m_borderRect, true);
    if (iconDisplay && !iconDisplay->source.isNull())
        iconDisplay->paint(painter, {});
    if (labelDisplay)
        labelDisplay->paint(painter, {});
}

} // namespace ui
