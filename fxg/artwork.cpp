/*
 * Supplies finished SVG documents to the ui::SvgGraphic base; the constructors do nothing else.
 * The three chat borders share one generator, so frame and shade stay one application pixel thick
 * at each density, while the pressed button is a fixed drawing.
 */
#include "fxg/artwork.h"

#include <QByteArray>

namespace fxg {

namespace {

// QByteArray::number writes a point as the decimal sign whatever the locale, as SVG needs.
QByteArray number(double v) {
    return QByteArray::number(v, 'g', 10);
}

// The chat input's frame at a density: `unit` is one application pixel in device pixels.
QByteArray inputBorder(double width, double height, double unit) {
    const QByteArray w = number(width), h = number(height), u = number(unit);
    // A stroke is centred on its outline, so half a unit of inset keeps it whole inside the view
    // box: with 440 and 1.5 the outline runs from 0.75 to 439.25 and its outer edge from 0 to 440.
    const QByteArray half = number(unit / 2);
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " + w + " " + h + "'>" +
           "<rect x='" + half + "' y='" + half + "' width='" + number(width - unit) + "' height='" +
           number(height - unit) + "' fill='none' stroke='#8E9299' stroke-width='" + u + "'/>" +
           "<rect x='" + u + "' y='" + u + "' width='" + number(width - 2 * unit) + "' height='" +
           u + "' fill='#000000' fill-opacity='0.12'/>" + "</svg>";
}

} // namespace

TransparentButton_down::TransparentButton_down()
    : ui::SvgGraphic("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 43'>"
                     "<rect x='0' y='0' width='32' height='43' fill='#000000' "
                     "fill-opacity='0.3'/>"
                     "<rect x='0' y='0' width='1' height='43' fill='#FFFFFF' "
                     "fill-opacity='0.15'/>"
                     "<rect x='31' y='0' width='1' height='43' fill='#000000' "
                     "fill-opacity='0.4'/></svg>") {}

} // namespace fxg

namespace fxg::textinput {

HTextInput_border_chat160::HTextInput_border_chat160()
    : ui::SvgGraphic(inputBorder(300, 33, 1)) {}

HTextInput_border_chat240::HTextInput_border_chat240()
    : ui::SvgGraphic(inputBorder(440, 50, 1.5)) {}

HTextInput_border_chat320::HTextInput_border_chat320()
    : ui::SvgGraphic(inputBorder(600, 66, 2)) {}

} // namespace fxg::textinput
