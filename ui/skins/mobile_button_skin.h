#pragma once

#include "ui/skins/button_skin.h"

namespace ui {

// The theme's button skin for touch screens: a rounded face in the chromeColor (lighter at the
// top, darker while pressed) or, when given, border artwork per state; the icon and the label,
// one line, centred inside the paddings, placed by the iconPlacement style ("left", "right",
// "top", "bottom") with a gap between them. Skins for other looks change its settings.
class MobileButtonSkin : public ButtonSkin {
public:
    MobileButtonSkin();

    double layoutGap = 5;
    double layoutPaddingLeft = 10;
    double layoutPaddingRight = 10;
    double layoutPaddingTop = 5;
    double layoutPaddingBottom = 5;
    double layoutBorderSize = 1;
    double layoutCornerEllipseSize = 10;
    double measuredDefaultWidth = 40;
    double measuredDefaultHeight = 40;
    // Border artwork for the up and the down states; none draws the theme's face.
    ImageSource upBorderSkin;
    ImageSource downBorderSkin;

    QRectF borderRect() const { return m_borderRect; }

    Measurement measure() const override;
    void updateDisplayList(double width, double height) override;
    void paint(QPainter& painter) const override;

protected:
    // Places the border artwork; by default over the whole skin.
    virtual void layoutBorder(double width, double height);
    // Draws behind the border and the content; by default the theme's rounded face, when no
    // border artwork is given.
    virtual void drawBackground(QPainter& painter, double width, double height) const;
    ImageSource borderForState() const;

    QRectF m_borderRect;
};

} // namespace ui
