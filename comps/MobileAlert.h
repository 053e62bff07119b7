#pragma once

#include "runtime/bindable.h"
#include "ui/mobile/popup_container.h"

namespace ui {
class Label;
class TextArea;
} // namespace ui

namespace comps {

// A small fixed pop-up (295 × 187) with a title, a read-only text and a close image. Whoever
// uses it sets `title` and `content`; the pop-up manager keeps a slot for one but makes none.
class MobileAlert : public ui::SkinnablePopUpContainer {
    Q_OBJECT
public:
    MobileAlert();

    // Setting a different text dispatches "propertyChange" and shows it.
    runtime::Bindable<QString> title{this, QStringLiteral("title"), QStringLiteral("MobileAlert"),
                                     QString()};
    runtime::Bindable<QString> content{this, QStringLiteral("content"),
                                       QStringLiteral("MobileAlert"), QString()};

protected:
    void createChildren() override;

private:
    void showTexts();

    ui::Label* m_title = nullptr;
    ui::TextArea* m_content = nullptr;
};

} // namespace comps
