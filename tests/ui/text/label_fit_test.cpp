// Plain text fits the line it is set in: a label at the size it measures shows every pixel of
// its glyphs (Latin with its descenders and CJK alike), whatever the font size, weight, paddings
// and vertical alignment. A second run of this suite doubles the window's scale.
#include "ui/layout/group.h"
#include "ui/text/label.h"

#include "tests/support/qt_printers.h"
#include "tests/support/text_fit.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(LabelFit, EveryGlyphShowsAtTheMeasuredSize) {
    const QStringList texts = {u"Lily"_s, u"gjpqy"_s, u"空閒中 Lily"_s, u"麥 10002"_s,
                               u"Bj 一對多: 20 點/分"_s};
    const struct {
        double fontSize;
        bool bold;
        double paddingTop;
        double paddingBottom;
        const char* verticalAlign;
    } formats[] = {
        {11, true, 0, 1, "top"},    {12, false, 0, 0, "top"},   {13, true, 0, 3, "middle"},
        {14, true, 1, 0, "middle"}, {16, false, 0, 0, "top"},   {16, true, 10, 2, "top"},
        {18, true, 3, 0, "top"},    {20, true, 1, 0, "middle"}, {30, false, 0, 0, "bottom"},
    };
    ui::Group stage;
    stage.setWidth(400);
    stage.setHeight(300);
    stage.show();
    for (const auto& format : formats) {
        for (const QString& text : texts) {
            auto* label = new ui::Label(text);
            label->setStyle(u"fontSize"_s, format.fontSize);
            label->setStyle(u"fontWeight"_s, format.bold ? u"bold"_s : u"normal"_s);
            label->setStyle(u"paddingTop"_s, format.paddingTop);
            label->setStyle(u"paddingBottom"_s, format.paddingBottom);
            label->setStyle(u"verticalAlign"_s, QString::fromLatin1(format.verticalAlign));
            stage.addElement(label);
            stage.validateNow();
            QCoreApplication::processEvents();
            EXPECT_EQ(testing_support::textCutOff(label, &stage), QString())
                << "size " << format.fontSize << (format.bold ? " bold" : "");
            stage.removeElement(label);
            delete label;
        }
    }
}

// A label held to one line of its own font size (no paddings): a line of 120 % still holds the
// glyphs, and a taller box centres them.
TEST(LabelFit, AFixedHeightOfOneLineHoldsTheGlyphs) {
    ui::Group stage;
    stage.setWidth(400);
    stage.setHeight(100);
    stage.show();
    for (const double size : {12.0, 16.0, 20.0}) {
        for (const double height : {std::ceil(size * 1.2), size * 2}) {
            auto* label = new ui::Label(u"Lily 空閒中"_s);
            label->setStyle(u"fontSize"_s, size);
            label->setStyle(u"verticalAlign"_s, u"middle"_s);
            label->setHeight(height);
            stage.addElement(label);
            stage.validateNow();
            EXPECT_EQ(testing_support::textCutOff(label, &stage), QString())
                << "size " << size << " height " << height;
            stage.removeElement(label);
            delete label;
        }
    }
}

} // namespace
