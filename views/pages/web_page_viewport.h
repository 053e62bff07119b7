#pragma once

#include <QRect>

namespace views {

// Where the in-client web page lies, in the stage's device pixels: across the full width of the
// screen rectangle (`screenWidth` × `screenHeight`, application pixels), over the bottom
// `viewHeight` of it (the page's view below the action bar). `runtimeDpi` over the
// application's 160 dpi scales application pixels to device pixels.
QRect webPageViewport(double runtimeDpi, int screenWidth, int screenHeight, double viewHeight);

} // namespace views
