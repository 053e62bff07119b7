#include "comps/HALERT_Button.h"

namespace comps {

// Every rectangle starts square; the layout pass gives it its radius.
HALERT_Button::HALERT_Button()
    : RoundedButtonSkin({
          .fill = {90, {{0xFFFFFF, 0.85}}},
          .highlight = {90, {{0xFFFFFF, 0.33, 0}}},
          .borderColor = 0x989796,
          .radius = 0,
          .labelInsetY = 15,
          .over = {{0xBBBDBD}, {0.22}},
          .down = {{0xAAAAAA}, {0.12}},
      }) {}

} // namespace comps
