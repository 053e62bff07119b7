#pragma once

#include "comps/Comp.h"

// Closes every dialog the pop-up manager can close, so that no test finds one left open by the
// test before it (the dialogs are made once and kept for the whole program).
inline void closeEveryDialog() {
    comps::Comp::closeEveryDialogExcept(nullptr);
}
