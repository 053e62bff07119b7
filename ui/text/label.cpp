#include "ui/text/label.h"

#include "ui/graphics/paint.h"
#include "ui/style/style_values.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace ui {

Label::Label(QWidget* parent)
    : Component(parent) {}

Label::Label(const QString& text, QWidget* parent)
    : Component(parent)
    , m_text(text) {}

void Label::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    invalidateSize();
    invalidateDisplay();
}

void Label::setMaxDisplayedLines(int lines) {
    m_maxDisplayedLines = lines;
    m_formatGeneration = 0;
    invalidateSize();
    invalidateDisplay();
}

// Resolving a dozen text styles and building a font is the dearest part of a paint that changes
// nothing: the format is read again only when the style version says a style may differ.
const TextFormat& Label::format() const {
    const quint64 generation = styleVersion();
    if (m_formatGeneration != generation) {
        m_format = TextFormat::fromStyles([this](const QString& name) { return getStyle(name); });
        m_format.maxLines = m_maxDisplayedLines;
        m_background.reset();
        if (const auto background = styleColor(u"backgroundColor"_s))
            m_background = toQColor(*background, styleNumber(u"backgroundAlpha"_s, 1));
        m_formatGeneration = generation;
    }
    return m_format;
}

TextLines Label::displayedLines() const {
    const TextFormat& f = format();
    return m_block.layout(m_text, f, std::max(0.0, layoutWidth() - f.paddingLeft - f.paddingRight));
}

void Label::measure() {
    const TextFormat& f = format();
    const bool wraps = f.wrap && m_maxDisplayedLines != 1;
    const double constraint = isSet(explicitWidth()) ? explicitWidth() : m_widthConstraint;
    const QSizeF size = m_block.measure(m_text, f, wraps ? constraint : kUnset);
    setMeasuredSize(size.width(), size.height());
}

void Label::setLayoutBoundsSize(double width, double height) {
    Component::setLayoutBoundsSize(width, height);
    // Wrapped text is as high as it is at the width it was given: measure again at that width.
    // Only a width narrower than the text's own line holds the label to it; otherwise it would
    // stay as narrow as it once was laid out (an empty label at width 0 wraps every later text
    // one character to a line).
    const TextFormat& f = format();
    const bool wraps = f.wrap && m_maxDisplayedLines != 1;
    if (!wraps || isSet(explicitWidth()))
        return;
    const double oneLine = m_block.measure(m_text, f, kUnset).width();
    const double constraint = layoutWidth() < oneLine ? layoutWidth() : kUnset;
    if (constraint != m_widthConstraint && (isSet(constraint) || isSet(m_widthConstraint))) {
        m_widthConstraint = constraint;
        invalidateSize();
    }
}

Component::PlainPainting Label::plainPainting() const {
    return metaObject() == &staticMetaObject ? PlainPainting::Content : PlainPainting::None;
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintContent(painter);
}

void Label::paintContent(QPainter& painter) {
    painter.setOpacity(effectiveAlpha());
    const TextFormat& f = format();
    if (m_background)
        painter.fillRect(rect(), *m_background);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_block.paint(painter, m_text, f, QRectF(rect()));
}

} // namespace ui
