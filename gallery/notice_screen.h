#pragma once

#include "comps/plain_notice.h"
#include "ui/layout/group.h"

namespace gallery {

// The client's plain notice on a 320 × 480 screen, drawn by the dialogs' own frame.
struct NoticeScreen {
    ui::Group* screen = nullptr;          // "screen": the screen's background, the notice over it
    comps::PlainNotice* notice = nullptr; // "notice": sized to the screen, built, shown
};

// Builds the screen (owned by the caller, or by `parent` when given) with the notice showing
// `message`.
NoticeScreen buildNoticeScreen(const QString& message, QWidget* parent = nullptr);

} // namespace gallery
