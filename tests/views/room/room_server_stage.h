#pragma once

// The started client with the demo's room server on a media server on loopback: the client's
// port list names only that server, the splash is past, and the server counts the connections
// it sees closed. The tests enter rooms by taps or through the model and watch both sides.
#include "app/splash_screen.h"
#include "devservice/demo/demo_room.h"
#include "devservice/media_server.h"
#include "model/FmsModel.h"
#include "runtime/system/native_application.h"
#include "views/room/FMS_CHAT_FRAM.h"
#include "views/room/room_connection.h"

#include "tests/views_web/home_stage.h"

namespace home_test {

class RoomServerStage : public HomeStage {
protected:
    void SetUp() override {
        HomeStage::SetUp();
        ASSERT_TRUE(media.listen({0, 0}));
        QObject::connect(&media, &devservice::MediaServer::clientClosed, &media,
                         [this] { ++closedAtTheServer; });
        views::releaseRoomConnection();
        startQuietly();
        clock.advance(app::SplashScreen::kMinimumDisplayMs);
        useMediaPorts(media.ports());
    }
    void TearDown() override {
        HomeStage::TearDown();
        // A room keeps the screen awake; the next test starts from the normal mode.
        runtime::NativeApplication::nativeApplication()->setSystemIdleMode(
            runtime::SystemIdleMode::Normal);
    }

    // The room servers the client tries, in its order.
    static void useMediaPorts(const QList<quint16>& ports) {
        Model::FMS->PORT_LIST.clear();
        for (quint16 port : ports)
            Model::FMS->PORT_LIST << QString::number(port);
    }

    // The room on view in the room's navigator, if any.
    views::FMS_CHAT_FRAM* room() const {
        ui::ViewNavigator* navigator = home()->FRAME_FMS_MENU();
        return navigator ? qobject_cast<views::FMS_CHAT_FRAM*>(navigator->activeView()) : nullptr;
    }

    devservice::MediaServer media;
    devservice::demo::DemoRoom demoRoom{data, media};
    int closedAtTheServer = 0;
};

} // namespace home_test
