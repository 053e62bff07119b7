#pragma once

#include <QtGlobal>

#include <memory>

class QGraphicsEffect;

namespace ui {

// A drop shadow drawn under a component and its children: offset by `distance` at `angle`
// degrees (90 is straight down), blurred, in a colour and alpha.
struct DropShadow {
    double distance = 4;
    double angle = 45;
    quint32 color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
};

// The graphics effect that paints `shadow` under a widget and its children. Qt blurs with one
// radius, so the larger of the two blurs wins.
std::unique_ptr<QGraphicsEffect> createDropShadowEffect(const DropShadow& shadow);

} // namespace ui
