// The chat room's chat line list: the markup of each line kind, lines from other users shown
// literally whatever they hold, the filter, the cap with its separators, the one scroll per
// burst and the scroll lock.
#include "comps/WEBVIEW_RICHTEXT.h"

#include "model/Model.h"
#include "model/SayModel.h"
#include "model/UserModel.h"
#include "runtime/deferred_calls.h"
#include "runtime/manual_scheduler.h"
#include "runtime/timer.h"
#include "ui/controls/scroller.h"
#include "ui/graphics/rect.h"
#include "ui/text/rich_text.h"

#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGlyphRun>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using comps::WEBVIEW_RICHTEXT;
using model::Model;
using model::SayModel;

// 09:05:03 in the morning, local time.
double morning() {
    return double(QDateTime(QDate(2026, 12, 17), QTime(9, 5, 3)).toMSecsSinceEpoch());
}

SayModel line(const QString& kind, const QString& name = u"Amy"_s, const QString& say = u"hi"_s,
              const QString& sex = u""_s, const QString& to = u"Bo"_s,
              const QString& colour = u"000000"_s) {
    SayModel s;
    s.LTIME = kind;
    s.NAME = name;
    s.SAY = say;
    s.SEX = sex;
    s.TONAME = to;
    s.COLOR = colour;
    return s;
}

// The run of `text` in a line: its colour and pixel size.
struct TextRun {
    QString colour;
    int pixelSize = 0;
    bool bold = false;
};

TextRun runOf(const ui::RichText* element, const QString& text) {
    for (QTextBlock block = element->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.text().contains(text)) {
                const QTextCharFormat format = f.charFormat();
                return {format.foreground().color().name(QColor::HexRgb).toUpper(),
                        format.property(QTextFormat::FontPixelSize).toInt(),
                        format.fontWeight() > QFont::Normal};
            }
        }
    }
    return {u"(no run)"_s, 0, false};
}

// Where a document draws one of its visible characters: its line and its left and right edges.
struct DrawnCharacter {
    int position; // in the document
    int line;     // counted over the document's blocks
    double left;
    double right;
};

QList<DrawnCharacter> drawnCharacters(const QTextDocument& document) {
    QList<DrawnCharacter> drawn;
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        for (int i = 0; i < block.length() - 1; ++i) {
            QRectF box;
            for (const QGlyphRun& run : layout->glyphRuns(i, 1))
                box |= run.boundingRect();
            if (box.width() > 0)
                drawn.append({block.position() + i,
                              lines + layout->lineForTextPosition(i).lineNumber(), box.left(),
                              box.right()});
        }
        lines += layout->lineCount();
    }
    return drawn;
}

// The characters [from, from + count) of `document` are drawn left to right in their order,
// right of every character before them on their line and left of every one after them.
testing::AssertionResult keepsItsPlace(const QTextDocument& document, int from, int count) {
    constexpr double slack = 1; // glyphs may overhang their neighbours a little
    const QList<DrawnCharacter> drawn = drawnCharacters(document);
    const auto inside = [&](const DrawnCharacter& c) {
        return c.position >= from && c.position < from + count;
    };
    const DrawnCharacter* previous = nullptr;
    for (const DrawnCharacter& c : drawn) {
        if (!inside(c))
            continue;
        if (previous && previous->line == c.line && c.left < previous->right - slack)
            return testing::AssertionFailure()
                   << "character " << c.position << " is drawn left of the one before it";
        previous = &c;
        for (const DrawnCharacter& other : drawn) {
            if (other.line != c.line || inside(other))
                continue;
            if (other.position < from && other.right > c.left + slack)
                return testing::AssertionFailure()
                       << "character " << other.position << " is drawn right of character "
                       << c.position << " that follows it";
            if (other.position >= from + count && other.left < c.right - slack)
                return testing::AssertionFailure()
                       << "character " << other.position << " is drawn left of character "
                       << c.position << " that comes before it";
        }
    }
    if (!previous)
        return testing::AssertionFailure() << "nothing drawn at " << from;
    return testing::AssertionSuccess();
}

class ChatList : public ::testing::Test {
protected:
    void SetUp() override {
        Model::getModel();
        Model::SYS_LANG = u"zh-TW"_s;
        Model::USER->FILTER.clear();
        root.setWidth(300);
        root.setHeight(400);
        list = new WEBVIEW_RICHTEXT;
        list->setPercentWidth(100);
        list->setPercentHeight(100);
        root.addElement(list);
        root.show();
        settle();
        list->OBJ->addEventListener(runtime::PropertyChangeEvent::PROPERTY_CHANGE, &root,
                                    [this](runtime::Event& e) {
                                        auto& p = static_cast<runtime::PropertyChangeEvent&>(e);
                                        if (p.property() == u"verticalScrollPosition"_s)
                                            scrolls << p.newValue().asNumber();
                                    });
    }
    void TearDown() override {
        Model::USER->FILTER.clear();
        Model::SYS_LANG = u"zh-TW"_s;
    }

    void settle() {
        for (int i = 0; i < 3; ++i) {
            runtime::runPendingCalls();
            QCoreApplication::processEvents();
            root.validateNow();
        }
    }
    void add(const SayModel& say) { list->R1(nullptr, say); }
    ui::RichText* last() const { return list->lineAt(list->NUMBER - 1); }
    double bottom() const { return list->OBJ->contentHeight() - list->OBJ->layoutHeight(); }

    // A finger on the list moving by `by`. The moves are given on the still root: the line
    // under the finger moves with the content.
    void drag(QPoint by) {
        settle();
        const QPoint from = list->mapTo(&root, QPoint(150, 200));
        QWidget* target = tapTarget(&root, from);
        QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(&root, from));
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&root, from + by * step / 10);
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(&root, from + by));
        settle();
    }

    runtime::ManualScheduler clock{morning()};
    ui::Group root;
    WEBVIEW_RICHTEXT* list = nullptr;
    QList<double> scrolls;
};

struct KindCase {
    const char* name;
    SayModel say;
    QString markup;
    QString shown;
};

TEST_F(ChatList, EachLineKindHasItsMarkup) {
    // Each value from the line is set apart between a first-strong isolate and its end.
    const auto apart = [](const QString& value) { return u"\u2068"_s + value + u"\u2069"_s; };
    const QString stampNow =
        u" <font size='9' color='#999999'>"_s + apart(u"09:05:03"_s) + u"</font>"_s;
    const QList<KindCase> cases = {
        {"room system message", line(u"9"_s, u"Amy"_s, u"歡迎"_s),
         u"<font size='15'><font color='#CC6600'>訊息 : "_s + apart(u"歡迎"_s) +
             u"</font></font>"_s + stampNow,
         u"訊息 : 歡迎 09:05:03"_s},
        {"notice of the room screen", line(u"0"_s, u"Amy"_s, u"連線完成"_s),
         u"<font size='15'><font color='#666666'>訊息 : "_s + apart(u"連線完成"_s) +
             u"</font></font>"_s + stampNow,
         u"訊息 : 連線完成 09:05:03"_s},
        {"a viewer left: two blanks before the name, no colour of its own",
         line(u"-1"_s, u"Amy"_s, u""_s, u"1"_s),
         u"<font size='15'><font color='#999999'>訊息 :  "_s + apart(u"Amy"_s) +
             u" 離開聊天室</font></font>"_s + stampNow,
         u"訊息 :  Amy 離開聊天室 09:05:03"_s},
        {"a man entered", line(u"1"_s, u"Bo"_s, u""_s, u"1"_s),
         u"<font size='15'><font color='#666666'>訊息 : <font color='0x0000CC'>"_s +
             apart(u"Bo"_s) + u"</font> 進入聊天室</font></font>"_s + stampNow,
         u"訊息 : Bo 進入聊天室 09:05:03"_s},
        {"a woman entered", line(u"1"_s, u"Cy"_s, u""_s, u"0"_s),
         u"<font size='15'><font color='#666666'>訊息 : <font color='0xCC0099'>"_s +
             apart(u"Cy"_s) + u"</font> 進入聊天室</font></font>"_s + stampNow,
         u"訊息 : Cy 進入聊天室 09:05:03"_s},
        {"chat line keeps its own time; no sex is pink",
         line(u"12:00:01"_s, u"Amy"_s, u"hi"_s, u""_s, u"Bo"_s, u"FF0000"_s),
         u"<font size='15'><font color='0xCC0099'>"_s + apart(u"Amy"_s) + u"</font> > "_s +
             apart(u"Bo"_s) + u" : <font color='FF0000'>"_s + apart(u"hi"_s) +
             u"</font></font> <font size='9' color='#999999'>"_s + apart(u"12:00:01"_s) +
             u"</font>"_s,
         u"Amy > Bo : hi 12:00:01"_s},
        {"chat line from a man in the room's own black; no addressee, nothing set apart",
         line(u"08:00:00"_s, u"Bo"_s, u"yo"_s, u"1"_s, u""_s, u"000000"_s),
         u"<font size='15'><font color='0x0000CC'>"_s + apart(u"Bo"_s) +
             u"</font> >  : <font color='000000'>"_s + apart(u"yo"_s) +
             u"</font></font> <font size='9' color='#999999'>"_s + apart(u"08:00:00"_s) +
             u"</font>"_s,
         u"Bo >  : yo 08:00:00"_s},
        {"spacer: thirteen breaks and nothing else", line(u"99"_s, u"Amy"_s, u"1"_s),
         u"<BR>"_s.repeated(13), u"\n"_s.repeated(13)},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        add(c.say);
        ASSERT_TRUE(last());
        EXPECT_EQ(last()->markup().text(), c.markup);
        EXPECT_EQ(last()->plainText(), c.shown);
    }
    EXPECT_EQ(list->NUMBER, int(cases.size()));
}

TEST_F(ChatList, RenderingTakesTheSizesAndTheColoursOfTheMarkup) {
    add(line(u"1"_s, u"Bo"_s, u""_s, u"1"_s));
    EXPECT_EQ(runOf(last(), u"Bo"_s).colour, u"#0000CC"_s);
    EXPECT_EQ(runOf(last(), u"Bo"_s).pixelSize, 15);
    EXPECT_EQ(runOf(last(), u"進入聊天室"_s).colour, u"#666666"_s);
    EXPECT_EQ(runOf(last(), u"09:05:03"_s).colour, u"#999999"_s);
    EXPECT_EQ(runOf(last(), u"09:05:03"_s).pixelSize, 9);
    add(line(u"12:00:01"_s, u"Cy"_s, u"hello"_s, u"0"_s, u"Bo"_s, u"000000"_s));
    EXPECT_EQ(runOf(last(), u"Cy"_s).colour, u"#CC0099"_s);
    EXPECT_EQ(runOf(last(), u"hello"_s).colour, u"#000000"_s);
    // The spacer is thirteen empty lines high.
    add(line(u"99"_s));
    EXPECT_EQ(last()->document()->blockCount(), 14);
}

TEST_F(ChatList, TextsFollowTheLanguageAndEnglishShowsTraditionalChinese) {
    Model::SYS_LANG = u"en"_s;
    add(line(u"-1"_s, u"Amy"_s));
    EXPECT_EQ(last()->plainText(), u"訊息 :  Amy 離開聊天室 09:05:03"_s);
    Model::SYS_LANG = u"zh-CN"_s;
    add(line(u"-1"_s, u"Amy"_s));
    EXPECT_EQ(last()->plainText(), u"讯息 :  Amy 离开聊天室 09:05:03"_s);
    add(line(u"1"_s, u"Amy"_s));
    EXPECT_EQ(last()->plainText(), u"讯息 : Amy 进入聊天室 09:05:03"_s);
}

TEST_F(ChatList, ValuesFromALineShowLiterallyAndNeverAddMarkup) {
    const QString tags = u"<b>bold</b><font size='99' color='#FF0000'>big</font>&amp;"_s;
    const QString script = u"<script>alert(\"x\")</script>"_s;
    const QString quoteBreak = u"x' color='#00FF00'><b>"_s;
    const QString longName = u"名"_s.repeated(10000);
    struct Hostile {
        const char* name;
        SayModel say;
        QString shownText;
    };
    const QList<Hostile> cases = {
        {"system message with tags", line(u"9"_s, u"a"_s, tags), tags},
        {"screen notice with a script", line(u"0"_s, u"a"_s, script), script},
        {"leaving name with tags", line(u"-1"_s, tags), tags},
        {"entering name breaking out of its quotes", line(u"1"_s, quoteBreak), quoteBreak},
        {"chat line: a<b<c", line(u"10:00:00"_s, u"a"_s, u"a<b<c"_s), u"a<b<c"_s},
        {"chat line: addressee with tags", line(u"10:00:00"_s, u"a"_s, u"x"_s, u""_s, tags), tags},
        {"chat line: colour with markup",
         line(u"10:00:00"_s, u"a"_s, u"painted"_s, u""_s, u"b"_s, u"red' size='99"_s),
         u"painted"_s},
        {"chat line: ten thousand characters of name, cut", line(u"10:00:00"_s, longName),
         longName.left(WEBVIEW_RICHTEXT::kMaxValueLength - 1) + u"\u2026"_s},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        add(c.say);
        settle();
        ui::RichText* shown = last();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->plainText().contains(c.shownText));
        // Nothing from the line opened a run: no bold, no size or colour but the line's own.
        const TextRun run = runOf(shown, c.shownText.left(20));
        EXPECT_FALSE(run.bold);
        EXPECT_EQ(run.pixelSize, 15);
        EXPECT_NE(run.colour, u"#FF0000"_s);
        EXPECT_NE(run.colour, u"#00FF00"_s);
        // Bounded: the line stays inside the list's width.
        EXPECT_LE(shown->document()->idealWidth(), list->OBJ->layoutWidth());
        EXPECT_LE(shown->width(), list->OBJ->width());
    }
    // A colour that is not six hex digits is the room's black.
    EXPECT_EQ(runOf(list->lineAt(6), u"painted"_s).colour, u"#000000"_s);
    EXPECT_TRUE(list->lineAt(6)->markup().text().contains(u"<font color='000000'>\u2068painted"_s));
}

TEST_F(ChatList, AFilteredNameAddsNothingWhateverTheKind) {
    Model::USER->FILTER = {u"Spam"_s};
    const int elements = list->OBJ->numElements();
    for (const QString& kind : {u"9"_s, u"0"_s, u"-1"_s, u"1"_s, u"99"_s, u"10:00:00"_s})
        add(line(kind, u"Spam"_s));
    EXPECT_EQ(list->NUMBER, 0);
    EXPECT_EQ(list->OBJ->numElements(), elements);
    EXPECT_FALSE(list->TIMER->running());
    add(line(u"10:00:00"_s, u"Amy"_s));
    EXPECT_EQ(list->NUMBER, 1);
    EXPECT_EQ(list->OBJ->numElements(), elements + 2);
}

TEST_F(ChatList, TheCapDropsTheOldestFiftyWithTheirSeparatorsAlsoAfterAReset) {
    auto say = [](int n) { return line(u"10:00:00"_s, u"Amy"_s, u"line %1"_s.arg(n)); };
    auto isBar = [](ui::Component* c, double height) {
        auto* r = qobject_cast<ui::Rect*>(c);
        return r && r->explicitHeight() == height;
    };
    ASSERT_EQ(list->OBJ->numElements(), 1); // the top bar
    for (int n = 1; n <= 249; ++n)
        add(say(n));
    EXPECT_EQ(list->NUMBER, 249);
    add(say(250));
    EXPECT_EQ(list->NUMBER, 200);
    EXPECT_EQ(list->OBJ->numElements(), 1 + 2 * 200);
    EXPECT_TRUE(isBar(list->OBJ->elementAt(0), 10));
    EXPECT_TRUE(isBar(list->OBJ->elementAt(1), 1));
    EXPECT_EQ(list->OBJ->elementAt(2), list->lineAt(0));
    EXPECT_TRUE(list->lineAt(0)->plainText().startsWith(u"Amy > Bo : line 51 "_s));
    EXPECT_TRUE(list->lineAt(199)->plainText().startsWith(u"Amy > Bo : line 250 "_s));
    for (int n = 251; n <= 300; ++n)
        add(say(n));
    EXPECT_EQ(list->NUMBER, 200);
    EXPECT_TRUE(list->lineAt(0)->plainText().startsWith(u"Amy > Bo : line 101 "_s));

    list->RESET();
    EXPECT_EQ(list->NUMBER, 0);
    EXPECT_EQ(list->OBJ->numElements(), 0);
    add(say(1));
    EXPECT_EQ(list->NUMBER, 1);
    EXPECT_TRUE(isBar(list->OBJ->elementAt(0), 1));
    for (int n = 2; n <= 250; ++n)
        add(say(n));
    EXPECT_EQ(list->NUMBER, 200);
    EXPECT_EQ(list->OBJ->numElements(), 2 * 200);
    EXPECT_TRUE(isBar(list->OBJ->elementAt(0), 1));
    EXPECT_EQ(list->OBJ->elementAt(1), list->lineAt(0));
    EXPECT_TRUE(list->lineAt(0)->plainText().startsWith(u"Amy > Bo : line 51 "_s));
}

TEST_F(ChatList, ABurstOfLinesScrollsOnce700msAfterItsFirstLine) {
    for (int n = 0; n < 30; ++n)
        add(line(u"10:00:00"_s, u"Amy"_s, u"filler %1"_s.arg(n)));
    clock.advance(700);
    settle();
    scrolls.clear();

    add(line(u"10:00:01"_s, u"Amy"_s, u"one"_s));
    clock.advance(300);
    add(line(u"10:00:02"_s, u"Amy"_s, u"two"_s));
    clock.advance(300);
    add(line(u"10:00:03"_s, u"Amy"_s, u"three"_s));
    settle();
    clock.advance(99);
    EXPECT_TRUE(scrolls.isEmpty());
    clock.advance(1);
    settle();
    ASSERT_EQ(scrolls.size(), 1);
    EXPECT_EQ(list->OBJ->verticalScrollPosition(), bottom());
    // The newest line is in view.
    const QRect shown = QRect(last()->mapTo(list, QPoint()), last()->size());
    EXPECT_TRUE(list->rect().contains(shown));
}

TEST_F(ChatList, DraggingUpHoldsTheListAndScrollingBackToTheBottomFollowsAgain) {
    for (int n = 0; n < 40; ++n)
        add(line(u"10:00:00"_s, u"Amy"_s, u"filler %1"_s.arg(n)));
    clock.advance(700);
    settle();
    ASSERT_EQ(list->OBJ->verticalScrollPosition(), bottom());
    ASSERT_GT(bottom(), 200);

    drag(QPoint(0, 150)); // the finger moves down: older lines come into view
    EXPECT_FALSE(list->SCROLL_B);
    const double held = list->OBJ->verticalScrollPosition();
    EXPECT_EQ(held, bottom() - 150);
    add(line(u"10:00:05"_s, u"Amy"_s, u"while held"_s));
    clock.advance(700);
    settle();
    EXPECT_EQ(list->OBJ->verticalScrollPosition(), held);

    drag(QPoint(0, -400)); // back to the bottom
    EXPECT_TRUE(list->SCROLL_B);
    add(line(u"10:00:06"_s, u"Amy"_s, u"following"_s));
    clock.advance(700);
    settle();
    EXPECT_EQ(list->OBJ->verticalScrollPosition(), bottom());
}

TEST_F(ChatList, LongValuesAreCutToTheRoomsLengthWithAnEllipsis) {
    const qsizetype cap = WEBVIEW_RICHTEXT::kMaxValueLength;
    const QString ellipsis = u"\u2026"_s;
    const QString pair = u"\U0001F600"_s; // one character in two UTF-16 units
    const struct {
        const char* name;
        QString value;
        QString shown;
    } lengths[] = {
        {"as long as the room lets a line be: whole", QString(cap, u'a'), QString(cap, u'a')},
        {"one longer: cut", QString(cap, u'a') + u"b"_s, QString(cap - 1, u'a') + ellipsis},
        {"a million characters", QString(1000000, u'x'), QString(cap - 1, u'x') + ellipsis},
        {"a pair of units across the cut goes whole", QString(cap - 2, u'a') + pair + u"b"_s,
         QString(cap - 2, u'a') + ellipsis},
    };
    const struct {
        const char* name;
        QString kind; // null: the value is the kind, a chat line's time
        QString SayModel::*field;
    } fields[] = {
        {"a chat line's name", u"12:00:00"_s, &SayModel::NAME},
        {"a chat line's addressee", u"12:00:00"_s, &SayModel::TONAME},
        {"a chat line's text", u"12:00:00"_s, &SayModel::SAY},
        {"a chat line's time", QString(), &SayModel::LTIME},
        {"a system message", u"9"_s, &SayModel::SAY},
        {"an entering name", u"1"_s, &SayModel::NAME},
    };
    for (const auto& length : lengths) {
        for (const auto& field : fields) {
            SCOPED_TRACE(std::string(length.name) + " in " + field.name);
            SayModel say = line(field.kind);
            say.*field.field = length.value;
            add(say);
            const QString shown = last()->plainText();
            EXPECT_TRUE(shown.contains(length.shown));
            EXPECT_EQ(shown.contains(length.value), length.shown == length.value);
        }
    }
}

// The worst a chatter can send: a million characters in every value of a line (one RTMP
// command of 2 MB carries such a line), fifty such lines. Each is added, laid out and painted
// in little time, and the list keeps no more than the characters it shows.
TEST_F(ChatList, FiftyLinesOfAMillionCharactersCostLittleTimeAndMemory) {
    const QString million(1000000, u'字');
    const SayModel say = line(million, million, million, u"1"_s, million);
    for (int n = 0; n < 50; ++n) {
        QElapsedTimer spent;
        spent.start();
        add(say);
        settle();
        const QPixmap painted = last()->grab();
        // Generous for a busy machine under the sanitizers: a line laid out whole takes seconds.
        ASSERT_LT(spent.elapsed(), 2000) << "line " << n;
        ASSERT_FALSE(painted.isNull());
    }
    qsizetype held = 0;
    for (int i = 0; i < list->NUMBER; ++i)
        held += list->lineAt(i)->document()->characterCount();
    // Four values at most at the cap, with the line's own few characters.
    EXPECT_LE(held, 50 * (4 * (WEBVIEW_RICHTEXT::kMaxValueLength + 2) + 50));
}

// A name or a text may hold marks that set the direction of what follows them (an override, an
// isolate it leaves open or ends without beginning, a break of paragraph or record before
// them) or begin with a right-to-left script: the line's own parts, the separators and the time
// stamp, keep their places and read left to right.
TEST_F(ChatList, NothingInANameOrATextChangesHowTheRestOfTheLineIsDrawn) {
    const QString rlo = u"\u202E"_s, rli = u"\u2067"_s, pdi = u"\u2069"_s;
    const QString arabic = u"\u0645\u0631\u062D\u0628\u0627"_s;
    const auto chat = [](const QString& name, const QString& to, const QString& say) {
        return line(u"12:00:00"_s, name, say, u"1"_s, to);
    };
    const QStringList chatParts = {u">"_s, u":"_s, u"12:00:00"_s};
    struct Case {
        const char* name;
        SayModel say;
        QStringList parts; // in their order on the line
    };
    const QList<Case> cases = {
        {"an override in the text", chat(u"Amy"_s, u"Bo"_s, u"abc"_s + rlo + u"def"_s), chatParts},
        {"an override after an isolate's end the text never began",
         chat(u"Amy"_s, u"Bo"_s, u"ab"_s + pdi + rlo + u"cd"_s), chatParts},
        {"an override and an isolate left open", chat(u"Amy"_s, u"Bo"_s, rlo + rli + u"ab"_s),
         chatParts},
        {"an override after a paragraph break", chat(u"Amy"_s, u"Bo"_s, u"ab\n"_s + rlo + u"cd"_s),
         chatParts},
        {"an override after a record separator",
         chat(u"Amy"_s, u"Bo"_s, u"ab\u001C"_s + rlo + u"cd"_s), chatParts},
        {"an override in the name", chat(u"Amy"_s + rlo, u"Bo"_s, u"hi"_s), chatParts},
        {"an override in the addressee", chat(u"Amy"_s, u"Bo"_s + rlo, u"hi"_s), chatParts},
        {"a right-to-left name", chat(arabic, u"Bo"_s, u"hi"_s), chatParts},
        {"right-to-left script after a paragraph break",
         chat(u"Amy"_s, u"Bo"_s, u"hi\n"_s + arabic), chatParts},
        {"an entering name with an override",
         line(u"1"_s, u"Amy"_s + rlo),
         {u"進入聊天室"_s, u"09:05:03"_s}},
        {"a leaving name with an override",
         line(u"-1"_s, u"Amy"_s + rlo),
         {u"離開聊天室"_s, u"09:05:03"_s}},
        {"a system message with an override",
         line(u"9"_s, u"a"_s, u"ab"_s + rlo + u"cd"_s),
         {u"09:05:03"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        add(c.say);
        settle();
        const QTextDocument& document = *last()->document();
        const QString raw = document.toRawText();
        qsizetype from = 0;
        for (const QString& part : c.parts) {
            const qsizetype at = raw.indexOf(part, from);
            ASSERT_GE(at, 0) << part.toStdString();
            EXPECT_TRUE(keepsItsPlace(document, int(at), int(part.size()))) << part.toStdString();
            from = at + part.size();
        }
    }
}

TEST_F(ChatList, TimeStampsAreTwoDigitsEach) {
    EXPECT_EQ(WEBVIEW_RICHTEXT::LTIME_RETURN(), u"09:05:03"_s);
    clock.advance((14 * 3600 + 54 * 60 + 56) * 1000.0);
    EXPECT_EQ(WEBVIEW_RICHTEXT::LTIME_RETURN(), u"23:59:59"_s);
}

} // namespace
