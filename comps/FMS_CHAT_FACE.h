#pragma once

#include "ui/layout/group.h"

#include <QPointer>

namespace comps {

// An empty overlay the chat room lays over the bottom of its screen, hidden. It has no
// behaviour; `_root` names the room it belongs to.
class FMS_CHAT_FACE : public ui::Group {
    Q_OBJECT
public:
    FMS_CHAT_FACE();

    QPointer<QWidget> _root;
};

} // namespace comps
