#pragma once

#include "ui/core/component.h"

#include <memory>

namespace runtime {
class Timer;
}

namespace ui {

// A spinning wheel of spokes in the symbolColor style, drawn in the square that fits its size.
// It turns one spoke every rotationInterval milliseconds while it is visible.
class BusyIndicator : public Component {
    Q_OBJECT
public:
    static constexpr double kDefaultSize = 26;
    static constexpr double kDefaultRotationInterval = 50;
    // Shorter intervals are raised to this: a frame is no shorter.
    static constexpr double kMinimumRotationInterval = 16;
    static constexpr int kSpokes = 12;

    explicit BusyIndicator(QWidget* parent = nullptr);
    ~BusyIndicator() override;

    double rotationInterval() const { return m_rotationInterval; }
    void setRotationInterval(double ms);
    // The spoke drawn brightest; advances while spinning.
    int phase() const { return m_phase; }
    bool isSpinning() const;

protected:
    void measure() override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();

    double m_rotationInterval = kDefaultRotationInterval;
    int m_phase = 0;
    std::unique_ptr<runtime::Timer> m_timer;
};

} // namespace ui
