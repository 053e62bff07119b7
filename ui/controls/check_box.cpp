/*
 * Draws a two-state box with a label and flips it on a click. The click handler changes the state
 * through setSelected(), which only schedules a repaint, and then dispatches CHANGE itself, so
 * code that calls setSelected() stays silent. measure() and paintEvent() build the same text
 * format from the styles and share kBoxSize and kGap, so the size asked for matches what is
 * painted.
 */
#include "ui/controls/check_box.h"

#include "ui/graphics/paint.h"
#include "ui/text/text_block.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace ui {

CheckBox::CheckBox(QWidget* parent)
    : CheckBox(QString(), parent) {}

CheckBox::CheckBox(const QString& label, QWidget* parent)
    : Component(parent)
    , m_label(label) {
    // The flip comes before the dispatch, so a listener of CHANGE already reads the new state from
    // selected().
    addEventListener(event::kClick, this, [this](runtime::Event& e) {
        auto* m = dynamic_cast<MouseEvent*>(&e);
        if (!m || m->origin() != this)
            return;
        setSelected(!m_selected);
        dispatchEvent(std::make_shared<runtime::Event>(CHANGE));
    });
}

void CheckBox::setLabel(const QString& label) {
    if (label == m_label)
        return;
    m_label = label;
    invalidateSize();
    update();
}

void CheckBox::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void CheckBox::measure() {
    const TextFormat f = TextFormat::fromStyles([this](const QString& n) { return getStyle(n); });
    const QSizeF text = m_label.isEmpty() ? QSizeF() : measureText(m_label, f, kUnset);
    // A label 50 wide and 18 high gives 24 + 8 + 50 = 82 by 24; without a label the gap is left
    // out too and the size is 24 by 24.
    setMeasuredSize(kBoxSize + (m_label.isEmpty() ? 0 : kGap + text.width()),
                    std::max(kBoxSize, text.height()));
}

void CheckBox::pressChanged() {
    update();
}

void CheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(effectiveAlpha() * (isEnabled() ? 1 : 0.5));
    const double top = std::round((height() - kBoxSize) / 2);
    // The half-pixel inset puts the edges at 0.5 and 23.5, so a stroke 1 wide centred on them
    // covers whole pixels and stays within kBoxSize.
    const QRectF box(0.5, top + 0.5, kBoxSize - 1, kBoxSize - 1);
    const quint32 chrome = styleColor(u"chromeColor"_s).value_or(0xCCCCCC);
    RectShape face;
    face.radiusX = 3;
    face.fill = isPressed() && isPointerInside()
                    ? Paint(SolidColor{chrome, 1})
                    : Paint(LinearGradient{90, {{0xFFFFFF, 1, 0}, {chrome, 1, 1}}});
    face.stroke = Stroke{SolidColor{0x000000, 0.45}, 1};
    face.paint(painter, box);
    if (m_selected) {
        const quint32 symbol = styleColor(u"symbolColor"_s).value_or(0x000000);
        QPainterPath tick;
        tick.moveTo(box.left() + 5, box.center().y());
        tick.lineTo(box.left() + 10, box.bottom() - 5);
        tick.lineTo(box.right() - 4, box.top() + 5);
        painter.setPen(QPen(toQColor(symbol, 1), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    }
    if (!m_label.isEmpty()) {
        TextFormat f = TextFormat::fromStyles([this](const QString& n) { return getStyle(n); });
        f.verticalAlign = TextVerticalAlign::Middle;
        // The width is held at 0 or more for a component narrower than the 32 taken by box and
        // gap.
        paintText(painter, m_label, f,
                  QRectF(kBoxSize + kGap, 0, std::max(0.0, width() - kBoxSize - kGap), height()));
    }
}

} // namespace ui
