#pragma once

#include "ui/core/component.h"

#include <QImage>

#include <memory>

namespace runtime {
class Timer;
}

namespace app {

// The start-up screen: a cover picture chosen for the stage's size, scaled by the larger of the
// two ratios and centred on black, so it fills the stage and its overflow is cut. It lies over
// everything from the start until the application is ready (complete, and its first screen
// entered), and for at least a second.
class SplashScreen : public ui::Component {
    Q_OBJECT
public:
    static constexpr double kMinimumDisplayMs = 1000;

    explicit SplashScreen(QWidget* parent = nullptr);
    ~SplashScreen() override;

    // The application has been created and completed, and shows its first screen.
    void applicationReady();
    // The resource path of the picture shown (chosen at the first paint).
    const QString& picture() const { return m_picture; }
    bool isFinished() const { return m_finished; }

signals:
    // The first picture has been drawn: what has to be built behind it may begin.
    void painted();
    // Shown long enough and the application is ready: the splash may go.
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choosePicture();
    void finishWhenDone();

    std::unique_ptr<runtime::Timer> m_minimumTime;
    bool m_timeUp = false;
    bool m_ready = false;
    bool m_finished = false;
    bool m_painted = false;
    QString m_picture;
    QImage m_image;
};

} // namespace app
