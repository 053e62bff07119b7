#pragma once

#include "ui/controls/button.h"

namespace comps {

// The client's rounded push button: a framework button whose own styles give it corner radius
// 2, a black border and the skin HButtonSkin. A screen's own setting of these styles wins.
class HButton : public ui::Button {
    Q_OBJECT
public:
    explicit HButton(QWidget* parent = nullptr);
};

} // namespace comps
