#pragma once

#include "ui/graphics/image_source.h"
#include "ui/graphics/vector_graphic.h"

#include <vector>

// The client's vector icons. Each class is one drawing with a fixed view size (its natural
// size); screens use the class itself as a value (ui::ImageSource::graphic<T>()), as a button's
// icon style or an image's source, and the element scales it to the size it is given.

#define ZOVANTE_FXG_ICON(Name)                                                                     \
    class Name final : public ui::SvgGraphic {                                                     \
    public:                                                                                        \
        Name();                                                                                    \
    };

namespace fxg {
ZOVANTE_FXG_ICON(ICON_ALERT_CLOSE)
ZOVANTE_FXG_ICON(ICON_BAR_MENU_32)
ZOVANTE_FXG_ICON(ICON_BTN_BACK)
} // namespace fxg

namespace fxg::bar {
ZOVANTE_FXG_ICON(ICON_BAR_REFRESH_32)
} // namespace fxg::bar

namespace fxg::chat {
ZOVANTE_FXG_ICON(ICON_CHAT_LIST_21)
ZOVANTE_FXG_ICON(ICON_CHAT_FAV_21)
ZOVANTE_FXG_ICON(ICON_CHAT_GIFT_21)
ZOVANTE_FXG_ICON(ICON_CHAT_GO_21)
ZOVANTE_FXG_ICON(ICON_CHAT_MORE_21)
ZOVANTE_FXG_ICON(ICON_CHAT_PAY2_21)
ZOVANTE_FXG_ICON(ICON_CHAT_PAY3_21)
ZOVANTE_FXG_ICON(ICON_CHAT_CAM)
ZOVANTE_FXG_ICON(ICON_CHAT_CAM2)
ZOVANTE_FXG_ICON(ICON_CHAT_MIC)
ZOVANTE_FXG_ICON(ICON_CHAT_MIC2)
ZOVANTE_FXG_ICON(ICON_CHAT_TURN)
ZOVANTE_FXG_ICON(ICON_CHAT_TURN2)
} // namespace fxg::chat

namespace fxg::sort {
ZOVANTE_FXG_ICON(ICON_SORT_AID_21)
ZOVANTE_FXG_ICON(ICON_SORT_AID2_21)
ZOVANTE_FXG_ICON(ICON_SORT_FAV2_21)
ZOVANTE_FXG_ICON(ICON_SORT_NAME_21)
ZOVANTE_FXG_ICON(ICON_SORT_NAME2_21)
ZOVANTE_FXG_ICON(ICON_SORT_R4_21)
ZOVANTE_FXG_ICON(ICON_SORT_R42_21)
ZOVANTE_FXG_ICON(ICON_SORT_PAY5_21)
ZOVANTE_FXG_ICON(ICON_SORT_PAY52_21)
ZOVANTE_FXG_ICON(ICON_SORT_SEARCH_21)
} // namespace fxg::sort

namespace fxg::sex {
ZOVANTE_FXG_ICON(ICON_SEX_F_16)
ZOVANTE_FXG_ICON(ICON_SEX_F2_16)
ZOVANTE_FXG_ICON(ICON_SEX_M_16)
ZOVANTE_FXG_ICON(ICON_SEX_M2_16)
} // namespace fxg::sex

#undef ZOVANTE_FXG_ICON

namespace fxg {

// Every icon class, for galleries and checks: its qualified name, the class as a source, and
// whether it is drawn for a dark background (white artwork).
struct IconInfo {
    const char* name;
    ui::ImageSource source;
    bool forDarkBackground;
};
const std::vector<IconInfo>& allIcons();

} // namespace fxg
