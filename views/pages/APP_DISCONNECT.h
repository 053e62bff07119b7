#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/view.h"

namespace runtime {
class Event;
}

namespace ui {
class BitmapImage;
class BusyIndicator;
class Spacer;
class VGroup;
} // namespace ui

namespace views {

// Shown while the network is lost: a card saying so with a picture, and a turning busy
// indicator. It takes no input, and makes sure nothing stays open over it: each time it comes
// up it closes every dialog but the reconnect dialog (which the home view opens over it when
// the network is back) and the chat room's host-list pop-up, and it takes the keyboard focus
// away. Its sizes follow the view's width and height.
class APP_DISCONNECT : public ui::View {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // message

    APP_DISCONNECT();

    ui::BusyIndicator* LOADING = nullptr;

    void init();
    void Handler_ACT(runtime::Event& e);
    void Handler_ADD_TO_STAGE(runtime::Event& e);

private:
    void ALERT_CLOSE();
    void applySizes();

    ui::VGroup* m_outer = nullptr;
    ui::BitmapImage* m_picture = nullptr;
    ui::Spacer* m_spacer = nullptr;
};

} // namespace views
