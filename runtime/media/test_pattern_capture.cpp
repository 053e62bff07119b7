/*
 * Produces a moving test picture at a steady rate without a device. start resets the count, arms a
 * timer and delivers the first picture at once; each tick then draws the picture for the running
 * count. Both the drawing and the reported time follow from that count and not from a clock, so
 * runs with the same settings give the same pictures and times.
 */
#include "runtime/media/video_capture.h"

#include "runtime/timer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace runtime {

using namespace Qt::StringLiterals;

TestPatternCapture::TestPatternCapture(int number, QObject* parent)
    : VideoCapture(parent)
    , m_number(number) {}

TestPatternCapture::~TestPatternCapture() = default;

void TestPatternCapture::start(QSize size, double fps, bool favorArea) {
    Q_UNUSED(favorArea); // the pattern is drawn at any size
    m_size = size;
    // The lower bound keeps the divisions by m_fps finite here and in tick.
    m_fps = std::clamp(fps, 0.1, 120.0);
    m_count = 0;
    m_timer = std::make_unique<Timer>(1000.0 / m_fps);
    m_timer->addEventListener(TimerEvent::TIMER, this, [this](Event&) { tick(); });
    m_timer->start();
    // This emits before start returns, so listeners must be connected beforehand.
    tick();
}

void TestPatternCapture::stop() {
    m_timer.reset();
}

void TestPatternCapture::tick() {
    const qint64 count = m_count++;
    // Computing from the count keeps rounding errors from adding up: at 15 fps the times are 0,
    // 67, 133, 200.
    emit picture(draw(m_size, m_number, count), qint64(std::llround(count * 1000.0 / m_fps)));
}

QImage TestPatternCapture::draw(QSize size, int number, qint64 count) {
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width();
    const int h = size.height();
    QPainter painter(&image);
    static const QColor bars[] = {Qt::white,   Qt::yellow, Qt::cyan, Qt::green,
                                  Qt::magenta, Qt::red,    Qt::blue, Qt::black};
    const int barWidth = std::max(1, w / 8);
    const int shift = int(count * 4 % std::max(1, w));
    // The bars from -1 to 8 fill the gap that the shift opens on the left and the remainder on the
    // right. With w 320 and count 15, the shift is 60: bar -1 starts at x -20 and takes colour 6,
    // the double modulo keeping the index positive.
    for (int i = -1; i < 9; ++i)
        painter.fillRect(QRect(i * barWidth + shift % barWidth, 0, barWidth, h * 2 / 3),
                         bars[((i - shift / barWidth) % 8 + 8) % 8]);
    painter.fillRect(QRect(0, h * 2 / 3, w, h - h * 2 / 3), QColor(32, 32, 32));
    // A square that bounces across the lower band.
    const int side = std::max(4, h / 6);
    const int span = std::max(1, w - side);
    // A position past `span` is folded back: with span 280 and count 40, travel is 320 and x is
    // 240.
    const int travel = int(count * 8 % (2 * span));
    const int x = travel < span ? travel : 2 * span - travel;
    painter.fillRect(QRect(x, h * 2 / 3 + (h / 3 - side) / 2, side, side), QColor(255, 128, 0));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(std::max(8, h / 10));
    painter.setFont(font);
    painter.drawText(QRect(4, h * 2 / 3, w - 8, h / 3), Qt::AlignRight | Qt::AlignVCenter,
                     u"CAM %1  #%2"_s.arg(number).arg(count));
    return image;
}

} // namespace runtime
