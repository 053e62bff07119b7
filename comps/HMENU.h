#pragma once

#include "ui/controls/item_renderer.h"

namespace ui {
class HGroup;
class Rect;
} // namespace ui

namespace comps {

// One row of the menu screen's list, drawn from a menu record by its TYPE: "1" the user header
// (icon, name, points), "2" a section caption on a lighter band, "3" a command (icon, title),
// "4" a command with a description; any other type shows only the paddings. Every row ends with
// a dark and a light separator line. An item row is 46 high, a caption row 26.
class HMENU : public ui::ItemRenderer {
    Q_OBJECT
public:
    HMENU();

    // The row's content, rebuilt for every row given.
    ui::HGroup* HG = nullptr;
    // The caption band behind the row; made the first time the renderer shows a caption.
    ui::Rect* BACKGROUND = nullptr;

    // Shows a menu record; a value that holds none leaves the row as it was.
    void setData(const runtime::Value& data) override;

private:
    static void declareStyles();
};

} // namespace comps
