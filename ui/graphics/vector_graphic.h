#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace ui {

// A vector drawing laid out in a fixed view box: its natural size is the view size, and it
// scales to whatever box it is drawn into.
class VectorGraphic {
public:
    virtual ~VectorGraphic() = default;

    double viewWidth() const { return m_viewWidth; }
    double viewHeight() const { return m_viewHeight; }
    QSizeF naturalSize() const { return {m_viewWidth, m_viewHeight}; }

    // Draws the view box scaled into `target`.
    virtual void paint(QPainter& painter, const QRectF& target) const = 0;

protected:
    void setViewWidth(double w) { m_viewWidth = w; }
    void setViewHeight(double h) { m_viewHeight = h; }

private:
    double m_viewWidth = 0;
    double m_viewHeight = 0;
};

// A vector graphic whose drawing is an SVG document.
class SvgGraphic : public VectorGraphic {
public:
    explicit SvgGraphic(const QByteArray& svgDocument);
    ~SvgGraphic() override;

    bool isValid() const;
    void paint(QPainter& painter, const QRectF& target) const override;

private:
    std::unique_ptr<QSvgRenderer> m_renderer;
};

} // namespace ui
