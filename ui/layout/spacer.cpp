/*
 * Makes an element that takes up layout space with its mouse input turned off.
 */
#include "ui/layout/spacer.h"

namespace ui {

Spacer::Spacer(QWidget* parent)
    : Component(parent) {
    setMouseEnabled(false);
}

} // namespace ui
