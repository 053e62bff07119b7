/*
 * Builds, measures, lays out and paints the parts of a text input's skin. initializationComplete
 * finds the host, makes the parts and then applies the host's current state, because both the
 * field and the prompt need the host to exist. The const measure() runs the virtual one, which
 * leaves its result in measuredWidth and measuredHeight, and raises that to the default size.
 * updateDisplayList ends in layoutContents, where the subclass places the text after the base has
 * placed the border.
 */
#include "ui/skins/text_skin.h"

#include "ui/graphics/paint.h"
#include "ui/graphics/vector_graphic.h"
#include "ui/style/style_values.h"
#include "ui/text/label.h"
#include "ui/text/text_field.h"
#include "ui/text/text_input.h"

#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

// The theme's text-input border: a thin grey rounded frame.
class TextInputBorder final : public SvgGraphic {
public:
    // The rectangle starts half a unit in, so its one-unit stroke fills exactly 0 to 300 and 0 to
    // 33 and is not clipped by the view box.
    TextInputBorder()
        : SvgGraphic("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 300 33' "
                     "preserveAspectRatio='none'><rect x='0.5' y='0.5' width='299' height='32' "
                     "rx='6' fill='none' stroke='#9E9E9E'/></svg>") {}
};

} // namespace

TextSkinBase::TextSkinBase() = default;

TextSkinBase::~TextSkinBase() {
    // The label is made on the host, which may have destroyed it already; the QPointer then gives
    // null, and deleting null does nothing.
    delete promptDisplay.data();
}

void TextSkinBase::initializationComplete() {
    // Null when the host is not a TextInput: the border is still made, but no field and no prompt.
    hostComponent = dynamic_cast<TextInput*>(host());
    createChildren();
    if (hostComponent)
        hostStateChanged(hostComponent->currentState());
}

double TextSkinBase::styleNumberOr(const QString& name, double fallback) const {
    return style::toNumber(getStyle(name), fallback);
}

void TextSkinBase::createChildren() {
    // A part that already exists is kept, so a second call adds nothing.
    if (!textDisplay && hostComponent) {
        textDisplay = new TextField(hostComponent);
        textDisplay->setObjectName(u"textDisplay"_s);
        textDisplay->show();
    }
    if (!border) {
        border = make<SkinGraphic>(u"border"_s);
        border->source = borderClass;
        addElement(border);
    }
}

void TextSkinBase::hostStateChanged(const QString& state) {
    const bool withPrompt = state.contains(u"WithPrompt"_s);
    if (withPrompt && !promptDisplay && hostComponent) {
        promptDisplay = new Label(hostComponent);
        promptDisplay->setId(u"promptDisplay"_s);
        promptDisplay->setMaxDisplayedLines(1);
        promptDisplay->setStyle(u"color"_s, 0xA0A0A0);
        promptDisplay->setMouseEnabled(false);
        promptDisplay->show();
        if (hostComponent->isInitialized())
            promptDisplay->initialize();
    } else if (!withPrompt && promptDisplay) {
        // Deleting the label also clears the QPointer, so the text update below is skipped and the
        // next prompt state makes a new label.
        delete promptDisplay.data();
    }
    if (promptDisplay && hostComponent)
        promptDisplay->setText(hostComponent->prompt());
    relayout();
}

void TextSkinBase::measure() {
    // The base asks for nothing: the default size applies.
    measuredWidth = 0;
    measuredHeight = 0;
}

Measurement TextSkinBase::measure() const {
    const_cast<TextSkinBase*>(this)->measure();
    Measurement m;
    // With the defaults of 300 by 33, a measured 156 by 27 gives 300 by 27 raised to 33.
    m.width = std::max(measuredWidth, measuredDefaultWidth);
    m.height = std::max(measuredHeight, measuredDefaultHeight);
    return m;
}

void TextSkinBase::layoutContents(double unscaledWidth, double unscaledHeight) {
    if (border) {
        border->setLayoutBoundsSize(unscaledWidth, unscaledHeight);
        border->setLayoutBoundsPosition(0, 0);
    }
}

void TextSkinBase::updateDisplayList(double width, double height) {
    Skin::updateDisplayList(width, height);
    layoutContents(width, height);
}

void TextSkinBase::stylesChanged(const QString& name) {
    if (textDisplay)
        textDisplay->invalidateStyle();
    Skin::stylesChanged(name);
}

void TextSkinBase::drawBackground(QPainter& painter, double width, double height) const {
    const auto color = style::toColor(getStyle(u"contentBackgroundColor"_s));
    if (!color)
        return;
    const double alpha = style::toNumber(getStyle(u"contentBackgroundAlpha"_s), 1);
    const bool borderVisible = style::toBool(getStyle(u"borderVisible"_s), true);
    // The fill starts inside the visible border: a 300 by 33 skin with a border size of 1 is
    // filled from (1, 1) over 298 by 31. The clamps below keep a skin smaller than two insets from
    // getting a negative size.
    const double inset = borderVisible && border ? layoutBorderSize : 0;
    RectShape background;
    background.fill = SolidColor{*color, alpha};
    background.radiusX = layoutCornerEllipseSize / 2;
    background.paint(painter, QRectF(inset, inset, std::max(0.0, width - 2 * inset),
                                     std::max(0.0, height - 2 * inset)));
}

void TextSkinBase::paint(QPainter& painter) const {
    const QSizeF s = size();
    // The background goes first, so that the border is drawn over its edge.
    drawBackground(painter, s.width(), s.height());
    if (border && style::toBool(getStyle(u"borderVisible"_s), true))
        border->paint(painter, colorOffset());
}

TextInputSkin::TextInputSkin() {
    borderClass = ImageSource::graphic<TextInputBorder>();
    layoutCornerEllipseSize = 12;
    layoutBorderSize = 1;
    measuredDefaultWidth = 300;
    measuredDefaultHeight = 33;
}

void TextInputSkin::measure() {
    TextSkinBase::measure();
    const double pl = styleNumberOr(u"paddingLeft"_s, 0);
    const double pr = styleNumberOr(u"paddingRight"_s, 0);
    const double pt = styleNumberOr(u"paddingTop"_s, 0);
    const double pb = styleNumberOr(u"paddingBottom"_s, 0);
    const double fontSize = styleNumberOr(u"fontSize"_s, 16);
    double textHeight = fontSize;
    if (textDisplay) {
        // The current format is handed over before the text size is read, so the height belongs to
        // the styles now in force.
        textDisplay->commitStyles(
            TextFormat::fromStyles([this](const QString& n) { return getStyle(n); }));
        textHeight = textDisplay->measuredTextSize().height();
    }
    measuredWidth = 0;
    if (hostComponent && hostComponent->maxChars() != 0) {
        // Estimates a character as the font size less 2, but at least 1. Size 16, maxChars 10 and
        // paddings of 8 give 14 * 10 + 16 = 156, plus kTextWidthPadding. With maxChars 0 the width
        // stays 0 and the default width applies.
        const int characterWidth = int(std::max(1.0, fontSize - 2));
        measuredWidth =
            characterWidth * hostComponent->maxChars() + pl + pr + TextField::kTextWidthPadding;
    }
    measuredHeight = pt + textHeight + pb;
}

void TextInputSkin::layoutContents(double unscaledWidth, double unscaledHeight) {
    TextSkinBase::layoutContents(unscaledWidth, unscaledHeight);
    const double pl = styleNumberOr(u"paddingLeft"_s, 0);
    const double pr = styleNumberOr(u"paddingRight"_s, 0);
    const double textWidth = std::max(0.0, unscaledWidth - pl - pr);
    if (textDisplay) {
        textDisplay->commitStyles(
            TextFormat::fromStyles([this](const QString& n) { return getStyle(n); }));
        const double textHeight = textDisplay->measuredTextSize().height();
        // Centred in the full height, without the vertical paddings: height 33 and text height 19
        // give a top of 7. Text taller than the skin gets a negative top and overflows evenly on
        // both sides.
        const double top = std::round(0.5 * (unscaledHeight - textHeight));
        textDisplay->setGeometry(int(std::round(pl)), int(top), int(std::round(textWidth)),
                                 int(std::ceil(textHeight)));
        if (promptDisplay) {
            // The prompt takes the field's own place, so it stands where typed text will appear.
            promptDisplay->setLayoutBoundsSize(textWidth, textHeight);
            promptDisplay->setLayoutBoundsPosition(pl, top);
        }
    }
}

} // namespace ui
