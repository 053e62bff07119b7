#pragma once

#include "ui/controls/button.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

namespace gallery {

// The dialogs' shared frame built from the layer's primitives, as the plain notice has it: a
// dimmed screen, a centred panel with a drop shadow, an orange title bar with icon, title and
// close area, the message and a grey button area with one dialog button.
struct DialogFrameSample {
    ui::Group* dialog = nullptr; // the root: screen-sized
    ui::Group* panel = nullptr;
    ui::VGroup* column = nullptr;
    ui::Group* titleBar = nullptr;
    ui::Rect* titleFill = nullptr;
    ui::HGroup* titleRow = nullptr;
    ui::Label* title = nullptr;
    ui::Rect* dividerLight = nullptr;
    ui::Rect* dividerDim = nullptr;
    ui::Group* closeArea = nullptr;
    ui::BitmapImage* closeIcon = nullptr;
    ui::Label* message = nullptr;
    ui::Group* buttonArea = nullptr;
    ui::Button* button = nullptr;
};

// Builds the frame into a new dialog group of the screen's size (owned by the caller, or by
// `parent` when given). The message label is the screen's width less 20 wide.
DialogFrameSample buildDialogFrame(double screenWidth, double screenHeight,
                                   QWidget* parent = nullptr);

} // namespace gallery
