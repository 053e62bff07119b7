// The host list screen's sorting: the sort in force re-applied after a list result, the four
// sort buttons, and the sort bar's icons and colours.
#include "views/lists/FMS_FRAM.h"

#include "fxg/icons.h"
#include "ui/controls/button.h"
#include "views/lists/host_list_sort.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace views {

// The list named by Model::currentState is sorted by its own key; in any other state nothing.
void FMS_FRAM::SORT() {
    refreshSortInForce(Model::currentState,
                       {[this] { SORT_AID_REFRESH(); }, [this] { SORT_NAME_REFRESH(); },
                        [this] { SORT_R4_REFRESH(); }, [this] { SORT_PAY5_REFRESH(); }});
}

// The pressed key becomes the list's key and its direction flips on every press, also when
// another key was in force before.
void FMS_FRAM::pressSort(const QString& key) {
    const HostListSortState list = hostListSortState(Model::currentState);
    if (!list.rows)
        return;
    *list.type = key;
    int& flag = list.flag(key);
    flag = flag != 0 ? 0 : 1;
}

void FMS_FRAM::SORT_PAY5() {
    pressSort(u"PAY5"_s);
    SORT_PAY5_REFRESH();
}

void FMS_FRAM::SORT_R4() {
    pressSort(u"R4"_s);
    SORT_R4_REFRESH();
}

void FMS_FRAM::SORT_NAME() {
    pressSort(u"NAME"_s);
    SORT_NAME_REFRESH();
}

void FMS_FRAM::SORT_AID() {
    pressSort(u"AID"_s);
    SORT_AID_REFRESH();
}

void FMS_FRAM::SORT_PAY5_REFRESH() {
    refreshSort(u"PAY5"_s, BTN_PAY5, ui::ImageSource::graphic<fxg::sort::ICON_SORT_PAY52_21>());
}

void FMS_FRAM::SORT_R4_REFRESH() {
    refreshSort(u"R4"_s, BTN_R4, ui::ImageSource::graphic<fxg::sort::ICON_SORT_R42_21>());
}

void FMS_FRAM::SORT_NAME_REFRESH() {
    refreshSort(u"NAME"_s, BTN_NAME, ui::ImageSource::graphic<fxg::sort::ICON_SORT_NAME2_21>());
}

void FMS_FRAM::SORT_AID_REFRESH() {
    refreshSort(u"AID"_s, BTN_AID, ui::ImageSource::graphic<fxg::sort::ICON_SORT_AID2_21>());
}

// Sorts the list shown (when the state names one) and marks the button of the sort in force,
// also when nothing was sorted.
void FMS_FRAM::refreshSort(const QString& key, ui::Button* button, const ui::ImageSource& chosen) {
    DEV(u"SORT "_s + key);
    applyHostListSort(Model::currentState, key);
    RESET_SORT_PIC();
    button->setIcon(chosen);
    button->setStyle(u"color"_s, u"#ffffff"_s);
}

void FMS_FRAM::RESET_SORT_PIC() {
    const std::pair<ui::Button*, ui::ImageSource> normal[] = {
        {BTN_FAV, ui::ImageSource::graphic<fxg::sort::ICON_SORT_SEARCH_21>()},
        {BTN_AID, ui::ImageSource::graphic<fxg::sort::ICON_SORT_AID_21>()},
        {BTN_R4, ui::ImageSource::graphic<fxg::sort::ICON_SORT_R4_21>()},
        {BTN_NAME, ui::ImageSource::graphic<fxg::sort::ICON_SORT_NAME_21>()},
        {BTN_PAY5, ui::ImageSource::graphic<fxg::sort::ICON_SORT_PAY5_21>()},
    };
    for (const auto& [button, icon] : normal) {
        button->setIcon(icon);
        button->setStyle(u"color"_s, u"#999999"_s);
    }
}

} // namespace views
