// Button bars and check boxes: the user's taps tell "changing"/"change", code never does; a
// required selection cannot be cleared.
#include "ui/controls/button_bar.h"
#include "ui/controls/check_box.h"
#include "ui/layout/group.h"

#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

struct Fixture : QObject {
    Group root;
    QStringList events;
    Fixture() {
        root.setWidth(300);
        root.setHeight(100);
        root.show();
    }
    void settle() {
        QCoreApplication::processEvents();
        root.validateNow();
    }
    void recordIndexChanges(Component* c) {
        for (const QString& type : {IndexChangeEvent::CHANGING, IndexChangeEvent::CHANGE}) {
            c->addEventListener(type, this, [this](runtime::Event& e) {
                auto& i = static_cast<IndexChangeEvent&>(e);
                events << u"%1 %2>%3"_s.arg(e.type()).arg(i.oldIndex()).arg(i.newIndex());
            });
        }
    }
};

TEST(ButtonBar, TabsShareTheWidthAndARequiredSelectionStays) {
    Fixture f;
    auto* bar = new ButtonBar;
    bar->setWidth(300);
    bar->setHeight(30);
    bar->setItems({{u"主持人列表"_s, {}}, {u"我的最愛"_s, {}}, {u"已消費主持人"_s, {}}});
    bar->setRequireSelection(true);
    bar->setSelectedIndex(1);
    f.root.addElement(bar);
    f.recordIndexChanges(bar);
    f.settle();
    EXPECT_EQ(bar->buttonAt(0)->geometry(), QRect(0, 0, 100, 30));
    EXPECT_EQ(bar->buttonAt(2)->geometry(), QRect(200, 0, 100, 30));
    EXPECT_TRUE(bar->buttonAt(1)->selected());
    EXPECT_EQ(bar->buttonAt(1)->pseudoState(), u"upAndSelected"_s);

    tap(&f.root, QPoint(150, 15));
    EXPECT_EQ(f.events, QStringList());
    tap(&f.root, QPoint(250, 15));
    EXPECT_EQ(f.events, QStringList({u"changing 1>2"_s, u"change 1>2"_s}));
    EXPECT_TRUE(bar->buttonAt(2)->selected());
    EXPECT_FALSE(bar->buttonAt(1)->selected());
    bar->setSelectedIndex(0);
    bar->setSelectedIndex(-1); // a required selection cannot be cleared
    EXPECT_EQ(bar->selectedIndex(), 0);
    EXPECT_EQ(f.events.size(), 2);

    bar->setRequireSelection(false);
    tap(&f.root, QPoint(50, 15)); // the selected tab clears itself when none is required
    EXPECT_EQ(bar->selectedIndex(), -1);
    EXPECT_EQ(f.events.mid(2), QStringList({u"changing 0>-1"_s, u"change 0>-1"_s}));
}

TEST(CheckBox, ATapTogglesAndTellsChangeButCodeDoesNot) {
    Fixture f;
    auto* box = new CheckBox(u"同意服務條款"_s);
    box->setSelected(true);
    f.root.addElement(box);
    int changes = 0;
    box->addEventListener(CheckBox::CHANGE, &f, [&](runtime::Event&) { ++changes; });
    f.settle();
    EXPECT_GE(box->width(), CheckBox::kBoxSize + CheckBox::kGap + 20);
    tap(&f.root, QPoint(5, 5));
    EXPECT_FALSE(box->selected());
    tap(&f.root, QPoint(5, 5));
    EXPECT_TRUE(box->selected());
    box->setSelected(false);
    EXPECT_EQ(changes, 2);
}

} // namespace
