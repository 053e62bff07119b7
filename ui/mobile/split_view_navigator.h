#pragma once

#include "ui/layout/group.h"

namespace ui {

class ViewNavigator;

// Shows side by side, in order, the navigators its owner puts into it (view states add and
// remove them); a navigator taken out keeps its screen for the next time. With one navigator it
// is that navigator's screen.
class SplitViewNavigator : public HGroup {
    Q_OBJECT
public:
    explicit SplitViewNavigator(QWidget* parent = nullptr);

    int numViewNavigators() const { return numElements(); }
    ViewNavigator* getViewNavigatorAt(int index) const;
};

} // namespace ui
