#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/popup_container.h"

namespace ui {
class BusyIndicator;
}

namespace comps {

// The busy indicator shown while a request runs: a dark rounded box in the middle of the dimmed
// screen with a spinner and a grey "取消". Touching "取消" only hides the indicator; the request
// goes on. One close hides it however often it was opened.
class MobileLoading : public ui::SkinnablePopUpContainer {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // cancel label

    MobileLoading();

    ui::BusyIndicator* LOADING = nullptr;

    void FMS_LIST_ALL_UPDATE_BTN_CLICK();

protected:
    void createChildren() override;
};

} // namespace comps
