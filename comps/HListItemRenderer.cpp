/*
 * Draws one host row from parts built once in the constructor and refilled for each host. setData
 * takes the record, sets up the placeholder and the image element, notes whether the photo address
 * changed, has fillTexts write labels and colours, and ends in commitProperties. Two flags carry a
 * photo change there: m_iconFieldChanged leads to the error listeners, m_iconChanged to a new
 * source. A load goes through setIconDisplaySource to loadExternalImage, and a failed one comes
 * back to iconDisplay_loadErrorHandler, which shows the placeholder.
 */
#include "comps/HListItemRenderer.h"

#include "model/RoomModel.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/media/content_cache.h"
#include "ui/media/image.h"
#include "ui/style/style_manager.h"
#include "ui/text/label.h"

#include <QGuiApplication>
#include <QtMath>

using namespace Qt::StringLiterals;
using runtime::Value;

namespace comps {

const model::LANGModel HListItemRenderer::AS_001{u""_s, u"免費聊天"_s, u"免费聊天"_s};
const model::LANGModel HListItemRenderer::AS_002{u""_s, u"一對一"_s, u"一对一"_s};
const model::LANGModel HListItemRenderer::AS_003{u""_s, u"免費視訊"_s, u"免费视讯"_s};
const model::LANGModel HListItemRenderer::AS_004{u""_s, u"一對多"_s, u"一对多"_s};
const model::LANGModel HListItemRenderer::AS_005{u""_s, u"空閒中"_s, u"空闲中"_s};
const model::LANGModel HListItemRenderer::AS_007{u""_s, u"一對多聊天中"_s, u"一对多聊天中"_s};
const model::LANGModel HListItemRenderer::AS_008{u""_s, u"一對一忙線中"_s, u"一对一忙线中"_s};
const model::LANGModel HListItemRenderer::AS_009{u""_s, u"不在線上"_s, u"不在在线"_s};

namespace {

constexpr double kBandHeight = 50;
constexpr quint32 kDividerColour = 0xE0E0E0;
constexpr double kDividerAlpha = 0.9;
constexpr quint32 kMarkColour = 0x777777;

// Built on the first call and shared by the rows, so setData finds an equal source for later hosts
// and leaves the placeholder alone.
const ui::ImageSource& placeholderPicture() {
    static const ui::ImageSource picture = ui::ImageSource::bitmap(u"assets/default_icon.png"_s);
    return picture;
}

ui::Rect* divider(double width, double height) {
    auto* line = new ui::Rect;
    line->setWidth(width);
    line->setHeight(height);
    line->setSolidFill(kDividerColour, kDividerAlpha);
    return line;
}

// A bold one-line label of a fixed width (the price lines and the marks).
ui::Label* lineLabel(const QString& id, double width, double fontSize) {
    auto* label = new ui::Label;
    label->setId(id);
    label->setWidth(width);
    label->setMaxDisplayedLines(1);
    label->setStyle(u"fontWeight"_s, u"bold"_s);
    label->setStyle(u"fontSize"_s, fontSize);
    label->setStyle(u"color"_s, kMarkColour);
    label->setStyle(u"paddingBottom"_s, 1);
    label->setStyle(u"paddingLeft"_s, 0);
    label->setStyle(u"paddingRight"_s, 0);
    return label;
}

// The style classes of the name and number; values an application already gave them stay.
void declareStyleClasses() {
    auto& styles = ui::StyleManager::instance();
    styles.declareIfAbsent(u".L"_s, {{u"padding"_s, 0}, {u"margin"_s, 0}});
    styles.declareIfAbsent(u".L1"_s, {{u"paddingTop"_s, 10}, {u"paddingBottom"_s, 2}});
    styles.declareIfAbsent(u".L2"_s,
                           {{u"paddingBottom"_s, 3}, {u"color"_s, 0x919191}, {u"fontSize"_s, 12}});
}

// A price line: "一對多: 20 點/分".
QString priceText(const QString& kind, quint32 price) {
    return kind + u": "_s + QString::number(price) + u" 點/分"_s;
}

} // namespace

ui::ContentCache* HListItemRenderer::sharedImageCache() {
    // Made on first need and kept for the life of the client.
    static ui::ContentCache* const cache = [] {
        auto* made = new ui::ContentCache(kPhotoCacheEntries);
        made->setMaxCacheBytes(kPhotoCacheBytes);
        // Without an application object the ratio is 1. The side is rounded up so that the photo
        // is not decoded smaller than it is shown: at a ratio of 1.25, 50 * 1.25 = 62.5 becomes
        // 63. The ratio is read once, when the cache is made, so a later change of it does not
        // reach the decode size.
        const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        const int side = qCeil(kPhotoSide * ratio);
        made->setDecodeSize(QSize(side, side));
        return made;
    }();
    return cache;
}

// The band runs from left to right: photo, divider, status box, divider, gap, names, arrow. The
// parts before the names have fixed widths, 50 + 1 + 100 + 1 + 5 = 157 units, and VG with its
// percent width takes what they and the arrow leave.
HListItemRenderer::HListItemRenderer() {
    declareStyleClasses();

    auto* content = new ui::VGroup;
    content->setGap(0);
    content->setPercentWidth(100);

    HG = new ui::HGroup;
    HG->setId(u"HG"_s);
    HG->setGap(0);
    HG->setVerticalAlign(ui::VerticalAlign::Middle);
    HG->setPercentWidth(100);
    HG->setHeight(kBandHeight);
    HG->setPadding(0, 0, 5, 0);

    IMG = new ui::Image;
    IMG->setId(u"IMG"_s);
    IMG->setWidth(kPhotoSide);
    IMG->setHeight(kPhotoSide);
    IMG->setScaleMode(ui::Image::ScaleMode::Stretch);
    IMG->setSmooth(false);
    HG->addElement(IMG);
    HG->addElement(divider(1, kBandHeight));

    auto* statusBox = new ui::Group;
    LSTAT_COLOR = new ui::Rect;
    // Pinned to the four edges, the fill takes the size of the status box, which sets none itself
    // and gets it from EXLIST_TOP1, 100 by 50. It is added first so that the labels are drawn over
    // it.
    LSTAT_COLOR->setId(u"LSTAT_COLOR"_s);
    LSTAT_COLOR->setTop(0);
    LSTAT_COLOR->setLeft(0);
    LSTAT_COLOR->setRight(0);
    LSTAT_COLOR->setBottom(0);
    LSTAT_COLOR->setSolidFill(0x000000, 1);
    statusBox->addElement(LSTAT_COLOR);
    EXLIST_TOP1 = new ui::VGroup;
    EXLIST_TOP1->setId(u"EXLIST_TOP1"_s);
    EXLIST_TOP1->setGap(0);
    EXLIST_TOP1->setVerticalAlign(ui::VerticalAlign::Middle);
    EXLIST_TOP1->setWidth(100);
    EXLIST_TOP1->setHeight(kBandHeight);
    EXLIST_TOP1->setLeft(0);
    LSTAT = new ui::Label;
    LSTAT->setId(u"LSTAT"_s);
    LSTAT->setWidth(100);
    LSTAT->setStyle(u"fontWeight"_s, u"bold"_s);
    LSTAT->setStyle(u"fontSize"_s, 13);
    EXLIST_TOP1->addElement(LSTAT);
    EXLIST_TOP1->addElement(AC1 = lineLabel(u"AC1"_s, 100, 11));
    EXLIST_TOP1->addElement(AC2 = lineLabel(u"AC2"_s, 100, 11));
    statusBox->addElement(EXLIST_TOP1);
    HG->addElement(statusBox);

    HG->addElement(divider(1, kBandHeight));
    auto* spacer = new ui::Rect;
    spacer->setWidth(5);
    spacer->setHeight(kBandHeight);
    spacer->setVisible(false);
    HG->addElement(spacer);

    VG = new ui::VGroup;
    VG->setId(u"VG"_s);
    // Without a gap, two lines that both ask for 100 percent get 25 of the 50 units each.
    VG->setGap(0);
    VG->setPercentWidth(100);
    VG->setHeight(kBandHeight);
    EXLIST_TOP2 = new ui::HGroup;
    EXLIST_TOP2->setId(u"EXLIST_TOP2"_s);
    EXLIST_TOP2->setGap(1);
    EXLIST_TOP2->setVerticalAlign(ui::VerticalAlign::Middle);
    EXLIST_TOP2->setPercentWidth(100);
    EXLIST_TOP2->setPercentHeight(100);
    // The two lines share the block's height evenly, whatever their labels measure.
    EXLIST_TOP2->setExplicitMinHeight(0);
    EXLIST_TOP2->addElement(AR4 = lineLabel(u"AR4"_s, 20, 13));
    EXLIST_TOP2->addElement(R3 = lineLabel(u"R3"_s, 20, 13));
    L1 = new ui::Label;
    L1->setId(u"L1"_s);
    L1->setStyleName(u"L L1"_s);
    L1->setStyle(u"fontWeight"_s, u"bold"_s);
    // Its paddings and a line of 120 % of the theme's font are more than the 25 high line it
    // sits centred in, which cuts the descenders; a line as high as the glyphs fits.
    L1->setStyle(u"lineHeight"_s, u"100%"_s);
    EXLIST_TOP2->addElement(L1);
    VG->addElement(EXLIST_TOP2);
    EXLIST_TOP3 = new ui::HGroup;
    EXLIST_TOP3->setId(u"EXLIST_TOP3"_s);
    EXLIST_TOP3->setGap(1);
    EXLIST_TOP3->setVerticalAlign(ui::VerticalAlign::Middle);
    EXLIST_TOP3->setPercentWidth(100);
    EXLIST_TOP3->setPercentHeight(100);
    EXLIST_TOP3->setExplicitMinHeight(0);
    L2 = new ui::Label;
    L2->setId(u"L2"_s);
    L2->setWidth(40);
    L2->setMaxDisplayedLines(1);
    L2->setStyleName(u"L L2"_s);
    L2->setStyle(u"fontWeight"_s, u"bold"_s);
    L2->setStyle(u"fontSize"_s, 13);
    L2->setStyle(u"color"_s, 0x455A8F);
    L2->setStyle(u"verticalAlign"_s, u"middle"_s);
    EXLIST_TOP3->addElement(L2);
    VG->addElement(EXLIST_TOP3);
    HG->addElement(VG);

    auto* arrow = new ui::BitmapImage;
    arrow->setSource(ui::ImageSource::bitmap(u"assets/arrow.png"_s));
    arrow->setSmooth(true);
    HG->addElement(arrow);

    content->addElement(HG);
    auto* bottomLine = divider(1, 1);
    bottomLine->setPercentWidth(100);
    content->addElement(bottomLine);
    addElement(content);

    iconContentLoader = sharedImageCache();
}

void HListItemRenderer::setData(const Value& data) {
    const auto room = data.host<model::RoomModel>();
    if (!room)
        return;
    // The base class gets the value after the check, so a value without a room leaves its stored
    // data untouched as well as the labels.
    ItemRenderer::setData(data);

    const ui::ImageSource placeholder = placeholderPicture();
    // Differs for the first host, when iconPlaceholder is still empty. m_iconChanged is set with
    // it, so that host passes through the source step of commitProperties even when its address is
    // null like the initial iconField.
    if (!(placeholder == iconPlaceholder)) {
        iconPlaceholder = placeholder;
        m_iconChanged = true;
        if (m_iconDisplay)
            m_iconDisplay->setClearOnLoad(iconPlaceholder.isNull());
    }
    // Must be set before commitProperties, which uses the pointer without a check.
    m_iconDisplay = IMG;
    m_iconDisplay->setContentLoader(iconContentLoader);

    // The address is compared as text: a reused row whose new host has the same photo keeps it.
    const QString address = room->PHOTO;
    // QString compares a null and an empty text as equal, so the null test is needed to see a
    // change between them: going from null to "", the first half is false and the second true.
    if (address != iconField || address.isNull() != iconField.isNull()) {
        iconField = address;
        m_iconFieldChanged = true;
        m_iconChanged = true;
    }
    fillTexts(*room);
    commitProperties();
}

void HListItemRenderer::fillTexts(const model::RoomModel& room) {
    L1->setText(room.NAME.isNull() ? u""_s : room.NAME);
    L2->setText(room.AID.isNull() ? u""_s : room.AID);

    // PAY5 decides which prices appear: 2 blanks the one-to-many price, 4 the one-to-one price,
    // and other values show both. The same number picks the wording below when the room is in
    // state 1.
    const quint32 mode = room.PAY5;
    AC1->setText(mode == 2 ? u""_s : priceText(u"一對多"_s, room.PAY6));
    AC2->setText(mode == 4 ? u""_s : priceText(u"一對一"_s, room.PAY7));

    R3->setText(room.R3 == u"1"_s ? u"麥"_s : u""_s);
    R3->setStyle(u"color"_s, u"#FF00FF"_s);

    struct Rating {
        QString code;
        QString mark;
        QString colour;
    };
    static const Rating ratings[] = {{u"0"_s, u"普"_s, u"#449900"_s},
                                     {u"1"_s, u"限"_s, u"#cc0000"_s},
                                     {u"2"_s, u"輔"_s, u"#dd6600"_s}};
    // Stands when the code matches none of the three ratings.
    AR4->setText(u"--"_s);
    for (const Rating& rating : ratings) {
        if (room.AR4 == rating.code) {
            AR4->setText(rating.mark);
            AR4->setStyle(u"color"_s, rating.colour);
            break;
        }
    }

    // The state is a text compared with a number: "1" is 1, no state is none of them.
    const Value state(room.R4);
    // Keeps the colour in m_statusColour, so state 1 can pass it back with alpha 0. A row that
    // goes from state 2 to state 1 holds 0xD934B4 undrawn until another state sets a new one.
    const auto statusFill = [this](quint32 colour, double alpha) {
        m_statusColour = colour;
        LSTAT_COLOR->setSolidFill(colour, alpha);
    };
    // Called in each of the four state branches, because a reused row still has the price colour
    // of its previous host.
    const auto prices = [this](const QString& colour) {
        AC1->setStyle(u"color"_s, colour);
        AC2->setStyle(u"color"_s, colour);
    };
    if (state.looseEquals(Value(1))) {
        // Not drawn; the colour stays as it was.
        statusFill(m_statusColour, 0);
        prices(u"#666666"_s);
        struct Mode {
            QString colour;
            const model::LANGModel* text;
        };
        // Modes 0 and 1 share the free chat text, and a number above 4 falls through to AS_005 in
        // black. The mode is unsigned, so nothing lies below 0. The pointer refers to a static
        // member, which outlives this call.
        const Mode shown = mode <= 1   ? Mode{u"#99004e"_s, &AS_001}
                           : mode == 2 ? Mode{u"#4e9900"_s, &AS_002}
                           : mode == 3 ? Mode{u"#004e99"_s, &AS_003}
                           : mode == 4 ? Mode{u"#004e99"_s, &AS_004}
                                       : Mode{u"#000000"_s, &AS_005};
        LSTAT->setStyle(u"color"_s, shown.colour);
        LSTAT->setText(shown.text->GET());
    } else if (state.looseEquals(Value(2))) {
        statusFill(0xD934B4, 1);
        prices(u"#FFFFFF"_s);
        LSTAT->setStyle(u"color"_s, u"#FFFFFF"_s);
        LSTAT->setText(AS_007.GET());
    } else if (state.looseEquals(Value(3))) {
        statusFill(0xFF0000, 1);
        prices(u"#FFFFFF"_s);
        LSTAT->setStyle(u"color"_s, u"#FFFFFF"_s);
        LSTAT->setText(AS_008.GET());
    } else {
        // The price colour equals this opaque fill, so the prices blend into the box while the
        // white status text stands out.
        statusFill(0xAAAAAA, 1);
        prices(u"#AAAAAA"_s);
        LSTAT->setStyle(u"color"_s, u"#FFFFFF"_s);
        LSTAT->setText(AS_009.GET());
    }
}

// Applies a changed photo address. Our list hands a row its host during layout, so the commit
// runs at once instead of in a later property pass.
void HListItemRenderer::commitProperties() {
    // The listeners go on before the source is set further down, so a load that fails at once
    // still finds them.
    if (m_iconFieldChanged) {
        m_iconFieldChanged = false;
        attachLoadingListenersToIconDisplay();
    }
    // Done for every host, ahead of the early return, since the texts may have changed while the
    // photo did not.
    invalidateSize();
    update();
    if (!m_iconChanged)
        return;
    m_iconChanged = false;
    // A null or empty address starts no external load; the image gets an empty source instead.
    if (!iconField.isEmpty())
        setIconDisplaySource(iconField);
    else
        m_iconDisplay->setSource(QString());
}

void HListItemRenderer::setIconDisplaySource(const QString& address) {
    loadExternalImage(address);
}

// The placeholder goes up first, so a reused row never shows its previous host's photo while
// the new one loads (the element keeps it up until the picture is there); a picture the shared
// cache holds shows at once.
void HListItemRenderer::loadExternalImage(const QString& address) {
    // Off whenever there is a placeholder, which clearing at the start of a load would take away.
    m_iconDisplay->setClearOnLoad(iconPlaceholder.isNull());
    m_iconDisplay->setPlaceholder(iconPlaceholder);
    if (!iconPlaceholder.isNull())
        m_iconDisplay->setSource(iconPlaceholder);
    m_iconDisplay->setSource(address);
}

void HListItemRenderer::attachLoadingListenersToIconDisplay() {
    // This method runs for each changed address, but m_iconDisplay is always IMG, so one
    // registration is enough; the flag keeps the handlers from being registered again with every
    // new photo.
    if (m_listenersAttached)
        return;
    m_listenersAttached = true;
    m_iconDisplay->addEventListener(ui::ImageErrorEvent::IO_ERROR, this,
                                    &HListItemRenderer::iconDisplay_loadErrorHandler);
    m_iconDisplay->addEventListener(ui::ImageErrorEvent::SECURITY_ERROR, this,
                                    &HListItemRenderer::iconDisplay_loadErrorHandler);
}

// iconField keeps the failed address, so setData with the same address does not load it again; a
// different address does start a load.
void HListItemRenderer::iconDisplay_loadErrorHandler(runtime::Event&) {
    m_iconDisplay->setSource(iconPlaceholder);
}

} // namespace comps
