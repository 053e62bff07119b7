#pragma once

// The chat room screen alone on a stage: nothing reaches a web service, every dialog is closed
// before and after, and the media record and the room's connection are put back afterwards.
#include "model/FmsModel.h"
#include "views/room/FMS_CHAT_FRAM.h"
#include "views/room/room_connection.h"

#include "tests/support/close_dialogs.h"
#include "tests/views/screen_stage.h"

namespace screen_test {

// The action bar's height above the room's view.
inline constexpr int kBar = 44;

class RoomStage : public ScreenStage<views::FMS_CHAT_FRAM> {
protected:
    void SetUp() override {
        ScreenStage::SetUp();
        m_fms = *Model::FMS;
        Model::MONITOR_NET = false;
        closeEveryDialog();
    }
    void TearDown() override {
        closeEveryDialog();
        views::releaseRoomConnection();
        ScreenStage::TearDown();
        *Model::FMS = m_fms;
        Model::MONITOR_NET = true;
    }

    // The room with a view of `width` × `height` under the action bar, past its first layout.
    views::FMS_CHAT_FRAM* room(double width = kScreenWidth, double height = kScreenHeight) {
        views::FMS_CHAT_FRAM* r = show(width, height + kBar);
        clock.advance(500);
        settle();
        return r;
    }

private:
    model::FmsModel m_fms;
};

} // namespace screen_test
