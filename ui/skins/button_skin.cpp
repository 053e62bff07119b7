/*
 * Keeps the label and icon parts in step with the host button. A style change with the empty name,
 * as sent by attach, refreshes both; a change of the icon style refreshes the icon alone.
 */
#include "ui/skins/button_skin.h"

#include "ui/controls/button.h"

using namespace Qt::StringLiterals;

namespace ui {

ButtonSkin::ButtonSkin() = default;

Button* ButtonSkin::hostButton() const {
    return qobject_cast<Button*>(host());
}

SkinLabel* ButtonSkin::makeLabel() {
    labelDisplay = make<SkinLabel>(u"labelDisplay"_s, this);
    return labelDisplay;
}

void ButtonSkin::labelChanged() {
    // Without a host nothing happens; the text arrives with the stylesChanged call in attach.
    if (labelDisplay && hostButton()) {
        labelDisplay->setText(hostButton()->label());
        relayout();
    }
}

ImageSource ButtonSkin::hostIcon() const {
    return getStyle(u"icon"_s).value<ImageSource>();
}

// A part once made is kept and just emptied when the icon goes, so users must test its source as
// well as the pointer.
void ButtonSkin::syncIcon() {
    const ImageSource icon = hostIcon();
    if (icon.isNull()) {
        if (iconDisplay)
            iconDisplay->source = ImageSource();
        return;
    }
    if (!iconDisplay)
        iconDisplay = make<SkinGraphic>(u"iconDisplay"_s);
    iconDisplay->source = icon;
}

void ButtonSkin::stylesChanged(const QString& name) {
    Skin::stylesChanged(name);
    if (name.isEmpty())
        labelChanged();
    if (name.isEmpty() || name == u"icon"_s)
        syncIcon();
}

} // namespace ui
