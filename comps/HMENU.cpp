/*
 * Shows a menu record as a list row. The constructor builds what lasts: the group HG, the two
 * separators under it and the states ITEM and TITLE, of which TITLE adds the caption band. setData
 * empties HG, makes new parts for the record, adds those its type calls for, deletes the others,
 * and sets state and paddings to match.
 */
#include "comps/HMENU.h"

#include "model/MENUModel.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/style/style_manager.h"
#include "ui/text/label.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace comps {

namespace {

constexpr quint32 kDarkLine = 0x232A36;
constexpr quint32 kLightLine = 0x414957;
constexpr quint32 kCaptionBand = 0x3C4455;

ui::Rect* separator(quint32 color) {
    auto* line = new ui::Rect;
    line->setPercentWidth(100);
    line->setHeight(1);
    line->setSolidFill(color, 1);
    return line;
}

} // namespace

// Defaults only: where the application's style sheet declares one of these classes, its
// declaration stands alone.
void HMENU::declareStyles() {
    auto& styles = ui::StyleManager::instance();
    styles.declareIfAbsent(u".LTITLE"_s, {{u"verticalAlign"_s, u"middle"_s},
                                          {u"color"_s, 0xFFFFFF},
                                          {u"fontSize"_s, 20},
                                          {u"paddingTop"_s, 1},
                                          {u"paddingLeft"_s, 5},
                                          {u"fontWeight"_s, u"bold"_s}});
    styles.declareIfAbsent(u".LDESC"_s, {{u"verticalAlign"_s, u"middle"_s},
                                         {u"color"_s, 0xFFFFFF},
                                         {u"paddingRight"_s, 5},
                                         {u"fontSize"_s, 14},
                                         {u"paddingTop"_s, 1},
                                         {u"fontWeight"_s, u"bold"_s}});
    styles.declareIfAbsent(u".SUB_TITLE"_s, {{u"fontSize"_s, 13}});
}

HMENU::HMENU() {
    // Runs for every renderer made; once the classes are declared, declareIfAbsent leaves them as
    // they are.
    declareStyles();

    auto* body = new ui::VGroup;
    body->setPercentWidth(100);
    body->setGap(0);
    HG = new ui::HGroup;
    HG->setId(u"HG"_s);
    HG->setPercentWidth(100);
    HG->setPaddingLeft(5);
    HG->setGap(0);
    HG->setStyleName(u"HG"_s);
    body->addElement(HG);
    // The separators sit beside HG in the body, so emptying HG for a new row leaves them in place.
    body->addElement(separator(kDarkLine));
    body->addElement(separator(kLightLine));
    addElement(body);

    // A factory rather than a finished rectangle: the band is made when the TITLE state first
    // needs it. Position::first() puts it before the body, so the row's texts are drawn over it.
    auto band = std::make_shared<ui::DeferredChild>([this] {
        BACKGROUND = new ui::Rect;
        BACKGROUND->setId(u"BACKGROUND"_s);
        BACKGROUND->setLeft(0);
        BACKGROUND->setTop(0);
        BACKGROUND->setRight(0);
        BACKGROUND->setPercentHeight(100);
        BACKGROUND->setSolidFill(kCaptionBand, 1);
        return BACKGROUND;
    });
    addState(ui::State(u"ITEM"_s));
    addState(ui::State(u"TITLE"_s)
                 .add(std::make_unique<ui::AddChild>(band, this, ui::Position::first())));
    setCurrentState(u"ITEM"_s);
}

void HMENU::setData(const runtime::Value& data) {
    const auto row = data.host<model::MENUModel>();
    if (!row)
        return;
    ItemRenderer::setData(data);

    // The previous row's parts go with it.
    while (HG->numElements() > 0)
        delete HG->removeElementAt(HG->numElements() - 1);

    // The parts made here have no owner until HG takes them; the last loop deletes those it did
    // not take.
    auto* title = new ui::Label(row->TITLE);
    title->setId(u"title"_s);
    title->setHeight(32);
    title->setPercentWidth(100);
    title->setStyleName(u"LTITLE"_s);
    title->setMaxDisplayedLines(1);
    title->setStyle(u"lineBreak"_s, u"toFit"_s);
    auto* description = new ui::Label;
    description->setId(u"description"_s);
    description->setHeight(32);
    description->setStyleName(u"LDESC"_s);
    ui::BitmapImage* icon = nullptr;
    if (!row->ICON.isEmpty()) {
        icon = new ui::BitmapImage;
        icon->setId(u"icon"_s);
        icon->setWidth(32);
        icon->setHeight(32);
        icon->setSmooth(true);
        icon->setSource(ui::ImageSource::bitmap(row->ICON));
    }

    const QString& type = row->TYPE;
    // Holds the parts in their order from left to right. The icon in it is null when the record
    // names none, hence the test before adding, and an unknown type leaves the list empty.
    QList<ui::Component*> shown;
    if (type == u"1" || type == u"4") {
        description->setText(row->DESC);
        shown = {icon, title, description};
    } else if (type == u"2") {
        title->setStyleName(u"LTITLE SUB_TITLE"_s);
        title->setHeight(22);
        shown = {title};
    } else if (type == u"3") {
        shown = {icon, title};
    }
    for (ui::Component* part : shown) {
        if (part)
            HG->addElement(part);
    }
    // Parts the row does not show are not kept.
    const std::initializer_list<ui::Component*> made = {title, description, icon};
    for (ui::Component* part : made) {
        if (part && !shown.contains(part))
            delete part;
    }

    // State and paddings are set in both branches because the row may have shown the other kind
    // before. With the two separators of 1, a caption is 1 + 22 + 1 + 2 = 26 high and an item 7 +
    // 32 + 5 + 2 = 46.
    if (type == u"2") {
        setCurrentState(u"TITLE"_s);
        HG->setPaddingTop(1);
        HG->setPaddingBottom(1);
    } else {
        setCurrentState(u"ITEM"_s);
        HG->setPaddingTop(7);
        HG->setPaddingBottom(5);
    }
}

} // namespace comps
