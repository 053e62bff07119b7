#pragma once

namespace ui {
class StyleManager;
}

namespace app {

// The client's style sheet, on top of the theme: the dark blue action bar with white button
// texts, the selected button-bar button, the two callout button-bar looks and the device's sans
// font for text inputs and button bars. A selector the theme declares keeps its other styles.
void installStyleSheet(ui::StyleManager& styles);

} // namespace app
