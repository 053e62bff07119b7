/*
 * Draws an SVG document that is parsed once, at construction, and whose view box becomes the
 * natural size.
 */
#include "ui/graphics/vector_graphic.h"

#include <QPainter>
#include <QSvgRenderer>

namespace ui {

SvgGraphic::SvgGraphic(const QByteArray& svgDocument)
    : m_renderer(std::make_unique<QSvgRenderer>(svgDocument)) {
    const QRectF box = m_renderer->viewBoxF();
    setViewWidth(box.width());
    setViewHeight(box.height());
}

SvgGraphic::~SvgGraphic() = default;

bool SvgGraphic::isValid() const {
    return m_renderer->isValid();
}

void SvgGraphic::paint(QPainter& painter, const QRectF& target) const {
    if (target.isEmpty())
        return;
    // Save and restore keep the antialiasing hint from leaking into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    m_renderer->render(&painter, target);
    painter.restore();
}

} // namespace ui
