#pragma once

#include <cmath>
#include <limits>

namespace ui {

// A size, position or constraint that has not been given: "not given" is distinct from every
// number, 0 included, and a layout treats the two differently.
inline constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
inline bool isSet(double v) {
    return !std::isnan(v);
}
inline double valueOr(double v, double fallback) {
    return isSet(v) ? v : fallback;
}

// Layout units are application pixels of a 160 dpi screen.
inline constexpr int kApplicationDpi = 160;

// The density class a screen belongs to (120, 160, 240, 320, 480 or 640) by its pixel density.
int densityClass(double screenDpi);

// How much the window is scaled: the screen's density class over the application's 160 dpi.
double windowScaleFactor(double screenDpi);

// Asks Qt to scale every window by windowScaleFactor(screenDpi). Must run before the
// QApplication is created; the screen's density comes from the caller (an option, or the
// ZOVANTE_SCREEN_DPI environment variable through screenDpiFromEnvironment()).
void applyWindowScale(double screenDpi);

// The screen density named by ZOVANTE_SCREEN_DPI, or 160 when it is absent or not a number.
double screenDpiFromEnvironment();

} // namespace ui
