#include "comps/flat_button_skin.h"

#include "fxg/artwork.h"

namespace comps {

FlatButtonSkin::FlatButtonSkin() {
    upBorderSkin = ui::ImageSource(); // the empty programmatic skin: draws nothing
    downBorderSkin = ui::ImageSource::graphic<fxg::TransparentButton_down>();
    layoutGap = 2;
    layoutCornerEllipseSize = 0;
    layoutPaddingLeft = 5;
    layoutPaddingRight = 5;
    layoutPaddingTop = 0;
    layoutPaddingBottom = 0;
    layoutBorderSize = 1;
    measuredDefaultWidth = 32;
    measuredDefaultHeight = 43;
}

void FlatButtonSkin::layoutBorder(double unscaledWidth, double unscaledHeight) {
    m_borderRect = QRectF(-layoutBorderSize, 0, unscaledWidth + layoutBorderSize, unscaledHeight);
}

} // namespace comps
