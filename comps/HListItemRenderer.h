#pragma once

#include "model/LANGModel.h"
#include "ui/controls/item_renderer.h"
#include "ui/graphics/image_source.h"

namespace model {
class RoomModel;
}

namespace ui {
class ContentCache;
class HGroup;
class Image;
class Label;
class Rect;
class VGroup;
} // namespace ui

namespace comps {

// One row of a host list: the host's photo, a status box (state and the two prices over the
// state's colour), the rating and microphone marks, the display name and number, and an arrow.
// The row copies what it shows out of the host record it is handed and keeps nothing else of
// it; it raises nothing and handles no taps (the list does). Rows are reused by the list, so a
// new host sets every text and colour again and the photo is loaded only when its address
// changed. Every row of every host list fetches its photos through one shared cache.
class HListItemRenderer : public ui::ItemRenderer {
    Q_OBJECT
public:
    static const model::LANGModel AS_001; // free chat
    static const model::LANGModel AS_002; // one-to-one
    static const model::LANGModel AS_003; // free video
    static const model::LANGModel AS_004; // one-to-many
    static const model::LANGModel AS_005; // free
    static const model::LANGModel AS_007; // in a one-to-many chat
    static const model::LANGModel AS_008; // busy one-to-one
    static const model::LANGModel AS_009; // not online

    // The shared photo cache: 300 pictures or 32 MiB of decoded pixels, whichever is reached
    // first; the one added longest ago leaves first. Photos are decoded at the size they are
    // shown (kPhotoSide in device pixels), so a small file cannot stand for a huge picture.
    static constexpr int kPhotoCacheEntries = 300;
    static constexpr qint64 kPhotoCacheBytes = 32 * 1024 * 1024;
    static constexpr int kPhotoSide = 50;
    static ui::ContentCache* sharedImageCache();

    HListItemRenderer();

    // Fills the row from a host record (a RoomModel); null or anything else changes nothing.
    void setData(const runtime::Value& data) override;

    // --- Parts ----------------------------------------------------------------------------------
    ui::HGroup* HG = nullptr;
    ui::Image* IMG = nullptr;
    // The status background; the id names its solid fill.
    ui::Rect* LSTAT_COLOR = nullptr;
    ui::VGroup* EXLIST_TOP1 = nullptr;
    ui::Label* LSTAT = nullptr;
    ui::Label* AC1 = nullptr;
    ui::Label* AC2 = nullptr;
    ui::VGroup* VG = nullptr;
    ui::HGroup* EXLIST_TOP2 = nullptr;
    ui::Label* AR4 = nullptr;
    ui::Label* R3 = nullptr;
    ui::Label* L1 = nullptr;
    ui::HGroup* EXLIST_TOP3 = nullptr;
    ui::Label* L2 = nullptr;

    // --- Photo ----------------------------------------------------------------------------------
    // The address shown (the record's PHOTO itself); null before the first host.
    QString iconField;
    // Shown while a photo loads and after it failed; none until the first host.
    ui::ImageSource iconPlaceholder;
    ui::ContentCache* iconContentLoader = nullptr;

private:
    void fillTexts(const model::RoomModel& room);
    void commitProperties();
    void setIconDisplaySource(const QString& address);
    void loadExternalImage(const QString& address);
    void attachLoadingListenersToIconDisplay();
    void iconDisplay_loadErrorHandler(runtime::Event& event);

    ui::Image* m_iconDisplay = nullptr;
    bool m_iconFieldChanged = false;
    bool m_iconChanged = false;
    bool m_listenersAttached = false;
    // The status background's colour, kept while the background is not drawn.
    quint32 m_statusColour = 0x000000;
};

} // namespace comps
