#pragma once

#include "ui/core/component.h"
#include "ui/graphics/image_source.h"

namespace ui {

// Shows an image source. Its natural size is the source's (a vector graphic's view size, a
// bitmap's pixel size); an explicit size scales the picture into it. Like every graphic element
// it does not take the mouse: presses reach the group below it.
class BitmapImage : public Component {
    Q_OBJECT
public:
    // How the picture fills the element: stretched over it ("stretch"), kept in proportion and
    // wholly visible ("letterbox"), or kept in proportion and covering it ("zoom").
    enum class ScaleMode { Stretch, Letterbox, Zoom };

    explicit BitmapImage(QWidget* parent = nullptr);

    const ImageSource& source() const { return m_source; }
    void setSource(const ImageSource& source);
    bool smooth() const { return m_smooth; }
    void setSmooth(bool smooth);
    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode);

    PlainPainting plainPainting() const override;
    void paintContent(QPainter& painter) override;

protected:
    void measure() override;
    void paintEvent(QPaintEvent* event) override;

private:
    ImageSource m_source;
    bool m_smooth = false;
    ScaleMode m_scaleMode = ScaleMode::Stretch;
};

} // namespace ui
