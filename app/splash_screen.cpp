#include "app/splash_screen.h"

#include "comps_web/SPLASH_SCREEN_IMG.h"
#include "runtime/timer.h"
#include "ui/mobile/application_window.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace app {

SplashScreen::SplashScreen(QWidget* parent)
    : ui::Component(parent)
    , m_minimumTime(std::make_unique<runtime::Timer>(kMinimumDisplayMs, 1)) {
    setId(u"splashScreen"_s);
    m_minimumTime->addEventListener(runtime::TimerEvent::TIMER, this, [this](runtime::Event&) {
        m_timeUp = true;
        finishWhenDone();
    });
    m_minimumTime->start();
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::applicationReady() {
    m_ready = true;
    finishWhenDone();
}

void SplashScreen::finishWhenDone() {
    if (m_finished || !m_timeUp || !m_ready)
        return;
    m_finished = true;
    emit finished();
}

// The picture is chosen by the stage's orientation, its density class and its larger side in
// pixels; at start the stage is the whole screen.
void SplashScreen::choosePicture() {
    const QWidget* stage = ui::stageOf(this);
    const double ratio = stage ? stage->devicePixelRatioF() : 1.0;
    const QSizeF pixels = QSizeF(stage ? stage->size() : size()) * ratio;
    const QString aspect = pixels.width() > pixels.height() ? u"landscape"_s : u"portrait"_s;
    m_picture = comps_web::SPLASH_SCREEN_IMG().getImageClass(
        aspect, ui::runtimeDpi(this), std::max(pixels.width(), pixels.height()));
    m_image = QImage(m_picture);
}

void SplashScreen::paintEvent(QPaintEvent*) {
    if (m_picture.isEmpty())
        choosePicture();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_painted) {
        m_painted = true;
        emit painted();
    }
    if (m_image.isNull())
        return;
    // "zoom": the larger of the two ratios covers the whole area; drawn without smoothing.
    const double scale =
        std::max(width() / double(m_image.width()), height() / double(m_image.height()));
    const QSizeF drawn = QSizeF(m_image.size()) * scale;
    const QRectF target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2,
                        drawn.width(), drawn.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, m_image);
}

} // namespace app
