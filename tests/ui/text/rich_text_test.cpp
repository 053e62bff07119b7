// Rich text: the builder escapes every value, the subset is read with its colours, sizes,
// bold, breaks and lists, and broken markup is tolerated.
#include "ui/text/rich_text.h"

#include "tests/support/qt_printers.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

// The character format of the first occurrence of `text`.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& text) {
    QTextCursor found = doc.find(text);
    if (found.isNull())
        return {};
    QTextCursor at(found.document());
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

std::unique_ptr<QTextDocument> built(const QString& markup) {
    auto doc = std::make_unique<QTextDocument>();
    QFont font;
    font.setPixelSize(16);
    buildRichTextDocument(*doc, markup, font, 0x111111);
    return doc;
}

int pixelSizeOf(const QTextCharFormat& f) {
    const int own = f.property(QTextFormat::FontPixelSize).toInt();
    return own ? own : f.font().pixelSize();
}

TEST(RichTextBuilder, EscapesEveryValueItDidNotWriteItself) {
    const QString hostile = u"<font color='#ff0000'>x</font> & <b>'q\"</b>"_s;
    RichText text;
    text.setMarkup(RichTextBuilder()
                       .markup(u"<font size='15' color='#000000'>")
                       .text(hostile)
                       .markup("</font><BR>")
                       .number(120)
                       .build());
    EXPECT_EQ(text.plainText(), hostile + u"\n120"_s);
    const QTextCharFormat f = formatOf(*text.document(), u"x"_s);
    EXPECT_EQ(f.foreground().color().rgb() & 0xFFFFFF, 0x000000u);
    EXPECT_FALSE(f.fontWeight() == QFont::Bold);
}

// A value set apart is wrapped in a first-strong isolate and its end, one per paragraph, with
// the isolates it leaves open ended and the ends it never began dropped.
TEST(RichTextBuilder, SetsEachParagraphOfAValueApartInBalancedIsolates) {
    const QString fsi = u"\u2068"_s, pdi = u"\u2069"_s, rli = u"\u2067"_s, rlo = u"\u202E"_s;
    const struct {
        const char* name;
        QString value;
        QString markup;
    } cases[] = {
        {"nothing", u""_s, u""_s},
        {"a word, escaped", u"<b>"_s, fsi + u"&lt;b&gt;"_s + pdi},
        {"an override ends with the isolate", u"a"_s + rlo + u"b"_s,
         fsi + u"a"_s + rlo + u"b"_s + pdi},
        {"an isolate end it never began", u"a"_s + pdi + u"b"_s, fsi + u"ab"_s + pdi},
        {"an isolate left open", rli + u"a"_s, fsi + rli + u"a"_s + pdi + pdi},
        {"an isolate of its own, ended", rli + u"a"_s + pdi + pdi, fsi + rli + u"a"_s + pdi + pdi},
        {"paragraphs", u"a\r\nb\u2029"_s + rli + u"c\u001Cd"_s,
         fsi + u"a"_s + pdi + u"\r\n"_s + fsi + u"b"_s + pdi + u"\u2029"_s + fsi + rli + u"c"_s +
             pdi + pdi + u"\u001C"_s + fsi + u"d"_s + pdi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RichTextBuilder().isolatedText(c.value).build().text(), c.markup);
    }
}

TEST(RichText, TheDirectionStyleSetsEveryParagraphsDirection) {
    const QString rightToLeft = u"\u0645\u0631\u062D\u0628\u0627"_s;
    const struct {
        const char* direction;
        Qt::LayoutDirection first, second;
    } cases[] = {
        {"", Qt::RightToLeft, Qt::LeftToRight}, // each from its first letter
        {"ltr", Qt::LeftToRight, Qt::LeftToRight},
        {"rtl", Qt::RightToLeft, Qt::RightToLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        RichText text;
        if (*c.direction)
            text.setStyle(u"direction"_s, QString::fromLatin1(c.direction));
        text.setMarkup(RichTextBuilder().text(rightToLeft).markup("<BR>").text(u"ab"_s).build());
        EXPECT_EQ(text.document()->firstBlock().textDirection(), c.first);
        EXPECT_EQ(text.document()->lastBlock().textDirection(), c.second);
        EXPECT_EQ(text.plainText(), rightToLeft + u"\nab"_s);
    }
}

TEST(RichText, ReadsFontSizesColoursBoldBreaksAndLists) {
    struct Case {
        QString markup;
        QString plain;
        QString probe;
        int pixelSize;
        quint32 colour;
        bool bold;
    };
    const QList<Case> cases = {
        {u"<font size='15' color='#000000'>Ann<font size='12' color='#656565'>(7)</font>, 20</font>"_s,
         u"Ann(7), 20"_s, u"(7)"_s, 12, 0x656565, false},
        {u"<font size='12'><B>狀態 : </B> <font color='#037300'>在線</font><BR><B>最後</B>"_s,
         u"狀態 :  在線\n最後"_s, u"最後"_s, 12, 0x111111, true},
        {u"<font color='0x0000CC'>name</font> > to : <font color=000000>hi</font>"_s,
         u"name > to : hi"_s, u"name"_s, 16, 0x0000CC, false},
        {u"<font color=000000>say</font>"_s, u"say"_s, u"say"_s, 16, 0x000000, false},
        {u"</font></b>a<b>b"_s, u"ab"_s, u"b"_s, 16, 0x111111, true},
        {u"a &lt;b&gt; &amp; &#21378; &bogus; <unknown attr='1'>c"_s, u"a <b> & \u5382 &bogus; c"_s,
         u"c"_s, 16, 0x111111, false},
        {u"x < y"_s, u"x < y"_s, u"y"_s, 16, 0x111111, false},
    };
    for (const Case& c : cases) {
        const auto doc = built(c.markup);
        EXPECT_EQ(doc->toPlainText(), c.plain) << c.markup.toStdString();
        const QTextCharFormat f = formatOf(*doc, c.probe);
        EXPECT_EQ(pixelSizeOf(f), c.pixelSize) << c.markup.toStdString();
        EXPECT_EQ(f.foreground().color().rgb() & 0xFFFFFF, c.colour) << c.markup.toStdString();
        EXPECT_EQ(f.fontWeight() == QFont::Bold, c.bold) << c.markup.toStdString();
    }
}

TEST(RichText, ListItemsAreListBlocksAndThirteenBreaksMakeFourteenLines) {
    const auto list = built(u"<ul><li>one</li><li>two</li></ul>after"_s);
    EXPECT_EQ(list->toPlainText(), u"one\ntwo\nafter"_s);
    EXPECT_TRUE(list->findBlockByNumber(0).textList());
    EXPECT_EQ(list->findBlockByNumber(0).textList(), list->findBlockByNumber(1).textList());
    EXPECT_FALSE(list->findBlockByNumber(2).textList());

    const auto spacer = built(u"<BR>"_s.repeated(13));
    EXPECT_EQ(spacer->blockCount(), 14);
}

TEST(RichText, WrapsAtItsWidthAndMeasuresItsHeightThere) {
    RichText text;
    text.setStyle(u"paddingTop"_s, 5);
    text.setStyle(u"paddingLeft"_s, 5);
    text.setMarkup(RichTextBuilder().text(u"word "_s.repeated(40)).build());
    text.setWidth(300);
    const double wide = text.preferredHeight();
    text.setWidth(100);
    EXPECT_GT(text.preferredHeight(), wide * 2);
    RichText empty;
    empty.setWidth(100);
    empty.setStyle(u"paddingTop"_s, 10);
    EXPECT_EQ(empty.preferredHeight(), 10);
}

} // namespace
