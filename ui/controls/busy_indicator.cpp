#include "ui/controls/busy_indicator.h"

#include "runtime/timer.h"
#include "ui/graphics/paint.h"

#include <QPainter>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace ui {

BusyIndicator::BusyIndicator(QWidget* parent)
    : Component(parent)
    , m_timer(std::make_unique<runtime::Timer>(kDefaultRotationInterval)) {
    m_timer->addEventListener(runtime::TimerEvent::TIMER, this,
                              [this](runtime::Event&) { tick(); });
}

BusyIndicator::~BusyIndicator() = default;

void BusyIndicator::setRotationInterval(double ms) {
    m_rotationInterval = ms;
    m_timer->setDelay(std::max(kMinimumRotationInterval, ms));
}

bool BusyIndicator::isSpinning() const {
    return m_timer->running();
}

void BusyIndicator::tick() {
    m_phase = (m_phase + 1) % kSpokes;
    update();
}

void BusyIndicator::measure() {
    setMeasuredSize(kDefaultSize, kDefaultSize);
}

void BusyIndicator::showEvent(QShowEvent* event) {
    Component::showEvent(event);
    m_timer->start();
}

void BusyIndicator::hideEvent(QHideEvent* event) {
    m_timer->stop();
    Component::hideEvent(event);
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    const double diameter = std::min(width(), height());
    if (diameter <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(effectiveAlpha());
    const quint32 color = styleColor(u"symbolColor"_s).value_or(0x000000);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double outer = diameter / 2;
    const double inner = outer * 0.45;
    const double weight = std::max(1.0, diameter / 10);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the phase is the head of the wheel; the ones behind it fade.
        const int age = (m_phase - i + kSpokes) % kSpokes;
        const double alpha = 1.0 - double(age) / kSpokes * 0.85;
        const double angle = 2 * std::numbers::pi * i / kSpokes - std::numbers::pi / 2;
        const QPointF dir(std::cos(angle), std::sin(angle));
        QPen pen(toQColor(color, alpha), weight, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(centre + dir * inner, centre + dir * (outer - weight / 2));
    }
}

} // namespace ui
