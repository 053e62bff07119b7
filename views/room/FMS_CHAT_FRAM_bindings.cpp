// The chat room's size bindings: the video area is as wide as the view and 4:3, the message over
// the video sits on the video's bottom edge, the notice strip is 10 narrower than the view, and
// the chat row takes the height the strip, the video, the input bar and the two lines leave.
// Each size is set again when a size it is computed from changes.
#include "views/room/FMS_CHAT_FRAM.h"

#include "comps/WEBVIEW_RICHTEXT.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/media/video_display.h"
#include "ui/text/label.h"

#include <algorithm>

namespace views {

namespace {

// A component's height as a binding reads it: the height it was given, else the height its
// last layout pass gave it.
double heightOf(const ui::Component* c) {
    return ui::isSet(c->explicitHeight()) ? c->explicitHeight() : c->layoutHeight();
}

} // namespace

void FMS_CHAT_FRAM::bindSizes() {
    auto watch = [this](ui::Component* watched, const QString& change,
                        void (FMS_CHAT_FRAM::*apply)()) {
        watched->addEventListener(change, this,
                                  [this, apply](runtime::Event&) { (this->*apply)(); });
    };
    watch(this, ui::event::kWidthChanged, &FMS_CHAT_FRAM::applyWidthBindings);
    watch(this, ui::event::kHeightChanged, &FMS_CHAT_FRAM::applyChatRowHeight);
    watch(VIDEO1, ui::event::kHeightChanged, &FMS_CHAT_FRAM::applyMessagePlace);
    watch(VIDEO1_MSG, ui::event::kHeightChanged, &FMS_CHAT_FRAM::applyMessagePlace);
    for (ui::Component* part :
         {static_cast<ui::Component*>(TOP_MSG), static_cast<ui::Component*>(VIDEO1_GROUP),
          static_cast<ui::Component*>(BOTTOM_BAR)})
        watch(part, ui::event::kHeightChanged, &FMS_CHAT_FRAM::applyChatRowHeight);
    WEBVIEW->addEventListener(ui::event::kHeightChanged, this, [this](runtime::Event&) {
        m_previewBackground->setHeight(heightOf(WEBVIEW));
    });
    WEBVIEW_GROUP->addEventListener(ui::event::kHeightChanged, this, [this](runtime::Event&) {
        WEBVIEW->setHeight(heightOf(WEBVIEW_GROUP));
    });
    applyWidthBindings();
}

void FMS_CHAT_FRAM::applyWidthBindings() {
    const double width = layoutWidth();
    VIDEO1_GROUP->setWidth(width);
    VIDEO1_GROUP->setHeight(width * 3 / 4);
    VIDEO1->setWidth(width);
    VIDEO1->setHeight(width * 3 / 4);
    VIDEO1_MSG->setWidth(width);
    TOP_MSG->setWidth(width - 10);
    // The heights just set are read by the bindings below them at once.
    applyMessagePlace();
    applyChatRowHeight();
}

void FMS_CHAT_FRAM::applyMessagePlace() {
    const QRectF video = VIDEO1->layoutBounds();
    VIDEO1_MSG->setY(video.y() + heightOf(VIDEO1) - heightOf(VIDEO1_MSG));
}

void FMS_CHAT_FRAM::applyChatRowHeight() {
    // Before the first layout the view has no height yet: no row rather than a negative one.
    const double row = std::max(0.0, layoutHeight() - heightOf(TOP_MSG) - 2 -
                                         heightOf(VIDEO1_GROUP) - heightOf(BOTTOM_BAR));
    WEBVIEW_GROUP->setHeight(row);
    WEBVIEW->setHeight(row);
    m_previewBackground->setHeight(row);
}

} // namespace views
