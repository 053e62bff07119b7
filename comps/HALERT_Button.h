#pragma once

#include "comps/rounded_button_skin.h"

namespace comps {

// The skin of the dialogs' buttons: a light flat face, a thin grey gradient border (0x989796),
// a faint shadow and a bold, centred one-line label 15 units from the top and bottom. The corner
// radius comes only from the host's cornerRadius style, and reaches the five main rectangles
// only when it differs from the remembered one (which starts at 2 while they start square).
class HALERT_Button : public RoundedButtonSkin {
public:
    HALERT_Button();
};

} // namespace comps
