#pragma once

#include "runtime/sound_transform.h"

namespace model {

// The click-sound holder. Almost every button handler calls CLICK_START() first; the hook plays
// nothing and changes nothing the user can see. It counts its calls so that tests can tell that
// a handler passed through it.
class FMS_SOUND {
public:
    inline static double SYSTEM_VOL = 0.2;
    inline static double SYSTEM_PEN = 0;
    inline static runtime::SoundTransform SYSTEM_ST{SYSTEM_VOL, SYSTEM_PEN};

    static void CLICK_START() { ++s_clickStarts; }

    static int clickStartCount() { return s_clickStarts; }

private:
    FMS_SOUND() = default;
    inline static int s_clickStarts = 0;
};

} // namespace model
