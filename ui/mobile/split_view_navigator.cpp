/*
 * Sets navigators side by side without a gap; an element of another type is returned as null.
 */
#include "ui/mobile/split_view_navigator.h"

#include "ui/mobile/view_navigator.h"

namespace ui {

SplitViewNavigator::SplitViewNavigator(QWidget* parent)
    : HGroup(parent) {
    setGap(0);
}

ViewNavigator* SplitViewNavigator::getViewNavigatorAt(int index) const {
    return qobject_cast<ViewNavigator*>(elementAt(index));
}

} // namespace ui
