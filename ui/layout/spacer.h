#pragma once

#include "ui/core/component.h"

namespace ui {

// Empty space of an explicit or percent size in a row or column.
class Spacer : public Component {
    Q_OBJECT
public:
    explicit Spacer(QWidget* parent = nullptr);
};

} // namespace ui
