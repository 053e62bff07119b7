#pragma once

#include "ui/core/component.h"

#include <QImage>
#include <QPointer>
#include <QTransform>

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
//
// A display's transform places and turns the displays it holds as children: a child lies in the
// box the transform makes of the child's own layout bounds (mapRect) and draws its picture
// turned and mirrored by the transform inside that box. Other children are not affected.
class VideoDisplay : public Component {
    Q_OBJECT
public:
    explicit VideoDisplay(QWidget* parent = nullptr);
    ~VideoDisplay() override;

    void attachSource(VideoFrameSource* source);
    VideoFrameSource* source() const { return m_source; }
    void showFrame(const QImage& frame);
    void clear();
    const QImage& frame() const { return m_frame; }
    // Where the frame is drawn, in the display's own coordinates (before its holder's
    // transform).
    QRectF frameRect() const;

    const QTransform& transform() const { return m_transform; }
    void setTransform(const QTransform& transform);

protected:
    void paintEvent(QPaintEvent* event) override;
    void layoutSizeChanged() override;
    void layoutPositionChanged() override;

private:
    // The display holding this one, when it is a VideoDisplay: its transform places this one.
    const VideoDisplay* holder() const;
    // The box before any transform: the layout bounds inside a holder, else the widget's size.
    QRectF ownBox() const;
    void placeInHolder();

    QPointer<VideoFrameSource> m_source;
    QImage m_frame;
    QTransform m_transform;
};

} // namespace ui
