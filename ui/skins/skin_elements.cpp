/*
 * Implements the parts a skin is built from, which draw into m_bounds, the box given by layout.
 * Rectangles pass the chrome offset on to their shape, while labels and graphics ignore it. A
 * label builds its text format anew at each use, from its own styles first and the skin's after
 * them.
 */
#include "ui/skins/skin_elements.h"

#include "ui/skins/skin.h"

#include <QPainter>

#include <cmath>

namespace ui {

namespace {

// A paint that is no linear gradient, or an index out of range, yields one shared spare entry. It
// is reset on every miss, so a value written to it is lost and does not change the paint.
GradientEntry& entryOf(Paint& paint, int index) {
    static GradientEntry none;
    if (auto* g = std::get_if<LinearGradient>(&paint)) {
        if (index >= 0 && std::size_t(index) < g->entries.size())
            return g->entries[std::size_t(index)];
    }
    none = GradientEntry();
    return none;
}

} // namespace

void SkinElement::setInsets(double n) {
    m_constraints.left = m_constraints.top = m_constraints.right = m_constraints.bottom = n;
}

void SkinElement::setPreferredSize(double width, double height) {
    m_spec.explicitWidth = width;
    m_spec.explicitHeight = height;
}

GradientEntry& SkinRect::fillEntry(int index) {
    return entryOf(shape.fill, index);
}

GradientEntry& SkinRect::strokeEntry(int index) {
    return entryOf(shape.stroke.paint, index);
}

const GradientEntry& SkinRect::fillEntry(int index) const {
    return const_cast<SkinRect*>(this)->fillEntry(index);
}

const GradientEntry& SkinRect::strokeEntry(int index) const {
    return const_cast<SkinRect*>(this)->strokeEntry(index);
}

void SkinRect::paint(QPainter& painter, const ColorOffset& offset) const {
    shape.paint(painter, m_bounds, offset);
}

SkinLabel::SkinLabel(QString name, const Skin* skin)
    : SkinElement(std::move(name))
    , m_skin(skin) {}

QVariant SkinLabel::getStyle(const QString& name) const {
    // A style stored on the label wins even when its value is empty.
    auto it = m_styles.constFind(name);
    if (it != m_styles.constEnd())
        return *it;
    return m_skin ? m_skin->getStyle(name) : QVariant();
}

TextFormat SkinLabel::textFormat() const {
    TextFormat f = TextFormat::fromStyles([this](const QString& n) { return getStyle(n); });
    f.maxLines = m_maxDisplayedLines;
    return f;
}

TextLines SkinLabel::displayedLines() const {
    const TextFormat f = textFormat();
    // A box narrower than its paddings gives a text width of 0, not a negative one.
    return layoutText(m_text, f, std::max(0.0, m_bounds.width() - f.paddingLeft - f.paddingRight));
}

double SkinLabel::measuredWidth() const {
    // Passing kUnset instead of the box width keeps the result independent of an earlier layout.
    return measureText(m_text, textFormat(), kUnset).width();
}

double SkinLabel::measuredHeight() const {
    return measureText(m_text, textFormat(), kUnset).height();
}

void SkinLabel::paint(QPainter& painter, const ColorOffset&) const {
    // The label keeps the colour it was given: chrome colouring leaves it out.
    painter.save();
    // The surrounding save and restore keep this hint from affecting what is drawn next.
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    paintText(painter, m_text, textFormat(), m_bounds);
    painter.restore();
}

void SkinGraphic::paint(QPainter& painter, const ColorOffset&) const {
    source.paint(painter, m_bounds, true);
}

} // namespace ui
