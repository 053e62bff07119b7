#pragma once

#include "ui/layout/group.h"

#include "runtime/array_collection.h"

namespace gallery {

// A window showing every component of the UI layer and every skin, icon and picture of the
// client, for looking at and for screenshot checks. Parts that checks look for carry ids:
// "screen" and "notice" (the plain notice in the dialog frame on a 320 × 480 screen),
// "hbuttonUp", "hbuttonDown", "hbuttonDisabled", "alertUp", "alertDown", "alertDisabled",
// "cjkLabel", "busy", "icon:<class>" for the cell of each icon, and "navigator", "buttonBar",
// "chatInput", "checkBox", "richText", "list" and "sortBar" in the navigator sample.
class GalleryWindow : public ui::Group {
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget* parent = nullptr);

private:
    ui::Component* buildScreenColumn();
    ui::Component* buildNavigationColumn();
    ui::Component* buildButtonColumn();
    ui::Component* buildIconColumn();
    ui::Component* buildPrimitiveColumn();
    ui::Component* buildPictureColumn();

    runtime::ArrayCollection<runtime::Value> m_sampleRows;
};

} // namespace gallery
