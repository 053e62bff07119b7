/*
 * Builds the divider artwork for action-bar buttons as SVG text and puts it on the mobile button
 * skin. The shared constructor runs first and flattens the inherited layout settings; the two
 * concrete skins then fill upBorderSkin and downBorderSkin. The inherited paint calls
 * drawBackground and after it draws the artwork chosen for the current state.
 */
#include "ui/skins/action_bar_button_skins.h"

#include "ui/graphics/paint.h"
#include "ui/graphics/vector_graphic.h"
#include "ui/style/style_values.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

// The dark line takes the outermost column: right gives dark at x 31 and light at 30, left gives
// dark at 0 and light at 1.
QByteArray divider(bool right, bool down) {
    // 32 × 43, stretched over the button: a dark and a light hairline at one edge.
    const QByteArray dark = right ? "31" : "0";
    const QByteArray light = right ? "30" : "1";
    QByteArray body = "<rect x='" + dark +
                      "' y='0' width='1' height='43' fill='#000000' "
                      "fill-opacity='0.5'/><rect x='" +
                      light + "' y='0' width='1' height='43' fill='#FFFFFF' fill-opacity='0.12'/>";
    // The shade precedes the lines because SVG paints later shapes over earlier ones.
    if (down)
        body =
            "<rect x='0' y='0' width='32' height='43' fill='#000000' fill-opacity='0.25'/>" + body;
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 43'>" + body + "</svg>";
}

class NavigationButtonUp final : public SvgGraphic {
public:
    NavigationButtonUp()
        : SvgGraphic(divider(true, false)) {}
};
class NavigationButtonDown final : public SvgGraphic {
public:
    NavigationButtonDown()
        : SvgGraphic(divider(true, true)) {}
};
class ActionButtonUp final : public SvgGraphic {
public:
    ActionButtonUp()
        : SvgGraphic(divider(false, false)) {}
};
class ActionButtonDown final : public SvgGraphic {
public:
    ActionButtonDown()
        : SvgGraphic(divider(false, true)) {}
};

} // namespace

ActionBarButtonSkinBase::ActionBarButtonSkinBase() {
    layoutGap = 5;
    layoutCornerEllipseSize = 0;
    layoutPaddingLeft = 10;
    layoutPaddingRight = 10;
    layoutPaddingTop = 0;
    layoutPaddingBottom = 0;
    layoutBorderSize = 1;
    measuredDefaultWidth = 32;
    measuredDefaultHeight = 43;
    // The label's own styles are looked up before the host's, so a fontWeight set on the button
    // does not reach it.
    if (labelDisplay)
        labelDisplay->setStyle(u"fontWeight"_s, u"bold"_s);
}

// The inherited version paints nothing once border artwork is set, so the fill has to be done
// here.
void ActionBarButtonSkinBase::drawBackground(QPainter& painter, double width, double height) const {
    const quint32 chrome = style::toColor(getStyle(u"chromeColor"_s)).value_or(kNeutralChrome);
    const bool down = currentState() == u"down"_s;
    painter.fillRect(QRectF(0, 0, width, height), toQColor(chrome, down ? 1 : 0));
}

TransparentNavigationButtonSkin::TransparentNavigationButtonSkin() {
    upBorderSkin = ImageSource::graphic<NavigationButtonUp>();
    downBorderSkin = ImageSource::graphic<NavigationButtonDown>();
}

TransparentActionButtonSkin::TransparentActionButtonSkin() {
    upBorderSkin = ImageSource::graphic<ActionButtonUp>();
    downBorderSkin = ImageSource::graphic<ActionButtonDown>();
}

} // namespace ui
