#include "views/lists/host_list_tabs.h"

#include "ui/core/ui_events.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;

namespace views {

namespace {

constexpr quint32 kLineDark = 0x0A0F1A;
constexpr quint32 kLineLight = 0x464C59;

ui::Label* tabLabel(const QString& id, const QString& text, quint32 background) {
    auto* label = new ui::Label(text);
    label->setId(id);
    label->setPercentWidth(50);
    label->setPercentHeight(100);
    label->setStyle(u"paddingTop"_s, 12);
    label->setStyle(u"paddingBottom"_s, 10);
    label->setStyle(u"textAlign"_s, u"center"_s);
    label->setStyle(u"verticalAlign"_s, u"middle"_s);
    label->setStyle(u"backgroundColor"_s, background);
    label->setStyle(u"fontWeight"_s, u"bold"_s);
    label->setStyle(u"color"_s, 0xFFFFFF);
    return label;
}

ui::Rect* line(const QString& id, quint32 colour) {
    auto* rect = new ui::Rect;
    rect->setId(id);
    rect->setWidth(1);
    rect->setPercentHeight(100);
    rect->setSolidFill(colour, 1);
    return rect;
}

} // namespace

HostListTabs HostListTabs::make(QObject* context, std::function<void()> onFree,
                                std::function<void()> onBusy) {
    HostListTabs tabs;
    tabs.row = new ui::HGroup;
    tabs.row->setId(u"TOP_BTN"_s);
    tabs.row->setGap(0);
    tabs.row->setPercentWidth(100);
    tabs.free = tabLabel(u"FMS_FREE"_s, u"空閒中"_s, 0x294A6D);
    tabs.line1 = line(u"TOP_LINE1"_s, kLineDark);
    tabs.line2 = line(u"TOP_LINE2"_s, kLineLight);
    tabs.busy = tabLabel(u"FMS_BUSY"_s, u"忙線中"_s, 0x1D2434);
    tabs.row->addElement(tabs.free);
    tabs.row->addElement(tabs.line1);
    tabs.row->addElement(tabs.line2);
    tabs.row->addElement(tabs.busy);
    tabs.free->addEventListener(ui::event::kClick, context,
                                [onFree = std::move(onFree)](runtime::Event&) { onFree(); });
    tabs.busy->addEventListener(ui::event::kClick, context,
                                [onBusy = std::move(onBusy)](runtime::Event&) { onBusy(); });
    return tabs;
}

std::tuple<ui::HGroup*, ui::Label*, ui::Label*, ui::Rect*, ui::Rect*> HostListTabs::parts() const {
    return {row, free, busy, line1, line2};
}

void HostListTabs::showFree() const {
    if (!row)
        return;
    free->setStyle(u"backgroundColor"_s, u"#294a6d"_s);
    busy->setStyle(u"backgroundColor"_s, u"#1d2434"_s);
    line1->setSolidFill(kLineDark, 1);
    line2->setSolidFill(kLineLight, 1);
}

void HostListTabs::showBusy() const {
    if (!row)
        return;
    free->setStyle(u"backgroundColor"_s, u"#1d2434"_s);
    busy->setStyle(u"backgroundColor"_s, u"#294a6d"_s);
    line2->setSolidFill(kLineDark, 1);
    line1->setSolidFill(kLineLight, 1);
}

ui::Rect* makeTabUnderline() {
    auto* underline = new ui::Rect;
    underline->setPercentWidth(100);
    underline->setHeight(1);
    underline->setSolidFill(kLineDark, 1);
    return underline;
}

} // namespace views
