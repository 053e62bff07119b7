#pragma once

#include "ui/core/component.h"

#include <QImage>
#include <QPointer>

namespace ui {

// Where a VideoDisplay takes its pictures from: a decoder, a camera, a test pattern.
class VideoFrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void frameReady(const QImage& frame);
    // The source has no picture any more (the stream ended).
    void cleared();
};

// Shows the latest video frame, scaled into its bounds keeping the picture's proportions
// (letterbox) on a black ground; clear() leaves only the ground. Frames come from an attached
// source or are given directly.
class VideoDisplay : public Component {
    Q_OBJECT
public:
    explicit VideoDisplay(QWidget* parent = nullptr);

    void attachSource(VideoFrameSource* source);
    VideoFrameSource* source() const { return m_source; }
    void showFrame(const QImage& frame);
    void clear();
    const QImage& frame() const { return m_frame; }
    // Where the frame is drawn, in the display's coordinates.
    QRectF frameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<VideoFrameSource> m_source;
    QImage m_frame;
};

} // namespace ui
