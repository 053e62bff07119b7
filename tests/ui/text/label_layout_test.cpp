// Labels keep their text's layout between paints: whatever changes afterwards (the text, a style
// of their own, of a parent or of the style sheet, the width, the line limit) shows as it would
// on a label made that way from the start. Cut lines keep the longest start that fits.
#include "ui/layout/group.h"
#include "ui/style/style_manager.h"
#include "ui/text/label.h"
#include "ui/text/text_block.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

const QString kEllipsis = QString(QChar(0x2026));

struct Shown {
    QStringList lines;
    QSizeF measured;
    QImage picture;
};

// A label in a column, the way rows hold them: one line, cut at the column's width.
struct Column {
    VGroup group;
    Label* label = new Label(u"一對多聊天中 a line that is cut"_s);
    Column() {
        group.setWidth(90);
        label->setPercentWidth(100);
        label->setMaxDisplayedLines(1);
        label->setStyle(u"fontSize"_s, 13);
        group.addElement(label);
    }
    Shown show() {
        group.validateNow();
        return {label->displayedLines().lines,
                {label->measuredWidth(), label->measuredHeight()},
                group.grab().toImage()};
    }
};

struct Change {
    const char* what;
    std::function<void(Column&)> apply;
};

class LabelChangeTest : public ::testing::TestWithParam<Change> {
protected:
    void TearDown() override { StyleManager::instance().resetToTheme(); }
};

TEST_P(LabelChangeTest, ShowsAsALabelMadeThatWay) {
    Column shownBefore;
    const Shown before = shownBefore.show();
    GetParam().apply(shownBefore);
    const Shown after = shownBefore.show();

    Column madeThatWay;
    GetParam().apply(madeThatWay);
    const Shown expected = madeThatWay.show();

    EXPECT_TRUE(before.picture != expected.picture) << "the change must show";
    EXPECT_EQ(after.lines, expected.lines);
    EXPECT_EQ(after.measured, expected.measured);
    EXPECT_TRUE(after.picture == expected.picture) << "the picture differs";
}

INSTANTIATE_TEST_SUITE_P(
    Label, LabelChangeTest,
    ::testing::Values(
        Change{"text", [](Column& c) { c.label->setText(u"主持人 42 另一行文字"_s); }},
        Change{"own font size", [](Column& c) { c.label->setStyle(u"fontSize"_s, 16); }},
        Change{"parent's inherited weight",
               [](Column& c) { c.group.setStyle(u"fontWeight"_s, u"bold"_s); }},
        Change{
            "style sheet rule",
            [](Column& c) {
                c.label->setStyleName(u"CUT_TEST"_s);
                StyleManager::instance().setStyles(u".CUT_TEST"_s, {{u"fontStyle"_s, u"italic"_s}});
            }},
        Change{"width", [](Column& c) { c.group.setWidth(60); }},
        Change{"line limit",
               [](Column& c) {
                   c.label->setMaxDisplayedLines(0);
                   c.label->setHeight(60);
               }}),
    [](const ::testing::TestParamInfo<Change>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Glyphs kept from an earlier paint draw what drawing the text anew draws: the same pixels for
// every alignment (half-pixel starts too), weight, fallback font and decoration.
TEST(Label, KeptGlyphsDrawTheSamePixelsAsTheTextDrawnAnew) {
    struct Case {
        QString text;
        QString align;
        int maxLines;
        QString decoration;
    };
    const Case cases[] = {
        {u"主持人 12345"_s, u"left"_s, 1, {}},
        {u"一對多: 20 點/分"_s, u"center"_s, 1, {}},
        {u"Wave AV fi 文字 ……"_s, u"right"_s, 1, {}},
        {u"免費聊天 a long line that is cut at the width"_s, u"center"_s, 1, u"underline"_s},
        {u"這是一段很長的文字，會在寬度之內換行。It wraps."_s, u"left"_s, 0, {}},
    };
    for (const Case& c : cases) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(c.text.toStdString() + " " + c.align.toStdString() +
                         (bold ? " bold" : ""));
            Label label(c.text);
            label.setWidth(121);
            label.setHeight(80);
            label.setMaxDisplayedLines(c.maxLines);
            label.setStyle(u"fontSize"_s, 13);
            label.setStyle(u"textAlign"_s, c.align);
            label.setStyle(u"paddingLeft"_s, 3);
            label.setStyle(u"verticalAlign"_s, u"middle"_s);
            if (bold)
                label.setStyle(u"fontWeight"_s, u"bold"_s);
            if (!c.decoration.isEmpty())
                label.setStyle(u"textDecoration"_s, c.decoration);
            label.validateNow();
            label.grab(); // shapes and keeps the glyphs
            const QImage kept = label.grab().toImage();

            Label blank; // the same background, no text
            blank.setWidth(121);
            blank.setHeight(80);
            blank.validateNow();
            QImage anew = blank.grab().toImage();
            QPainter painter(&anew);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            paintText(painter, c.text, label.textFormat(), QRectF(0, 0, 121, 80));
            painter.end();
            EXPECT_TRUE(kept == anew) << "the pictures differ";
        }
    }
}

// At every width the cut line is the longest start of the text that fits with the mark; one
// character more would not fit.
TEST(TextBlock, ACutLineKeepsTheLongestStartThatFits) {
    TextFormat format;
    format.font.setFamilies(TextFormat::fontFamilies(u"_sans"_s));
    format.font.setPixelSize(14);
    format.maxLines = 1;
    format.lineHeight = 17;
    const QFontMetricsF fm(format.font);
    const QString text = u"一對多: 20 點/分, WWW iii 主持人 12345"_s;
    const double whole = fm.horizontalAdvance(text);
    for (double width : {1.0, fm.horizontalAdvance(kEllipsis), 20.0, 47.5, 90.0, 133.0, whole - 1,
                         whole, whole + 10}) {
        SCOPED_TRACE(width);
        const TextLines lines = layoutText(text, format, width);
        ASSERT_EQ(lines.lines.size(), 1);
        const QString line = lines.lines.front();
        EXPECT_EQ(lines.truncated, line != text);
        EXPECT_EQ(lines.lineWidths, QList<double>{fm.horizontalAdvance(line)});
        if (!lines.truncated) {
            EXPECT_LE(whole, width);
            continue;
        }
        ASSERT_TRUE(line.endsWith(kEllipsis));
        const QString start = line.chopped(1);
        ASSERT_TRUE(text.startsWith(start));
        if (!start.isEmpty()) {
            EXPECT_LE(lines.width, width);
        }
        EXPECT_GT(fm.horizontalAdvance(text.left(start.size() + 1) + kEllipsis), width);
    }
}

} // namespace
