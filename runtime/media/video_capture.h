#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

#include <memory>

namespace runtime {

class Timer;

// Where a camera's pictures come from while it captures: a system camera or the test pattern.
class VideoCapture : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts delivering pictures of about `size`, at most `fps` a second. favorArea: take the
    // device's native size nearest to `size` (the camera scales to its mode in either case).
    virtual void start(QSize size, double fps, bool favorArea) = 0;
    virtual void stop() = 0;

signals:
    // A picture, with its time in milliseconds since the capture started.
    void picture(const QImage& picture, qint64 milliseconds);
    // The device went away or refused to run.
    void failed(const QString& reason);
};

// The test camera: a pattern that moves (colour bars sliding by, a bouncing square) with the
// camera's number and the picture's running count drawn on it, at the exact rate asked, on the
// runtime's timers (so a manual scheduler drives it in tests).
class TestPatternCapture : public VideoCapture {
    Q_OBJECT
public:
    explicit TestPatternCapture(int number, QObject* parent = nullptr);
    ~TestPatternCapture() override;

    void start(QSize size, double fps, bool favorArea) override;
    void stop() override;

    // One picture of the pattern; the same count gives the same picture.
    static QImage draw(QSize size, int number, qint64 count);

private:
    void tick();

    int m_number;
    QSize m_size;
    double m_fps = 15;
    qint64 m_count = 0;
    std::unique_ptr<Timer> m_timer;
};

// A camera of the system, through Qt Multimedia.
std::unique_ptr<VideoCapture> makeSystemVideoCapture(int index, QObject* parent = nullptr);

} // namespace runtime
