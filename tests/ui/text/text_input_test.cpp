// Text inputs: restriction and length limit on typing and pasting, password, prompt, return
// key and events; the soft keyboard's events; the chat text-input skin's measuring, layout and
// prompt on focus.
#include "comps/HTextInputSkinChat.h"
#include "ui/layout/group.h"
#include "ui/skins/text_skin.h"
#include "ui/text/soft_keyboard.h"
#include "ui/text/text_area.h"
#include "ui/text/text_field.h"
#include "ui/text/text_input.h"

#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

// Types text one character at a time, as a keyboard would (any script, unlike QTest's keys).
void type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

struct Fixture : QObject {
    Group root;
    TextInput* input = new TextInput;
    QStringList events;
    Fixture() {
        root.setWidth(320);
        root.setHeight(200);
        input->setWidth(300);
        root.addElement(input);
        root.show();
        QApplication::setActiveWindow(&root);
        for (const QString& type : {TextInput::ENTER, TextInput::CHANGE})
            input->addEventListener(type, this, [this, type](runtime::Event&) { events << type; });
        settle();
    }
    void settle() {
        QCoreApplication::processEvents();
        root.validateNow();
    }
    TextField* field() { return input->textDisplay(); }
    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keySequence(field(), QKeySequence::Paste);
    }
};

struct RestrictCase {
    QString restrict;
    QString typed;
    QString kept;
};

TEST(TextInput, RestrictionFiltersTypingAndPastingCharacterByCharacter) {
    const QList<RestrictCase> cases = {
        {u"a-z0-9A-Z\\-_"_s, u"a b.c-d_e"_s, u"abc-d_e"_s},
        {u"a-z0-9A-Z"_s, u"a b.c-d_e"_s, u"abcde"_s},
        {u"0-9"_s, u"09a-1"_s, u"091"_s},
        {u"A-Z^Q"_s, u"AQBq"_s, u"AB"_s},
        {u"^0-9"_s, u"a1b2"_s, u"ab"_s},
        {u"\\^\\\\"_s, u"^\\x"_s, u"^\\"_s},
        {u"a-z"_s, u"訪客z"_s, u"z"_s},
        {u""_s, u"abc"_s, u""_s},
        {QString(), u"a b!"_s, u"a b!"_s},
    };
    for (const RestrictCase& c : cases) {
        Fixture typed;
        typed.input->setRestrict(c.restrict);
        type(typed.field(), c.typed);
        EXPECT_EQ(typed.input->text(), c.kept) << "typing, restrict " << c.restrict.toStdString();
        Fixture pasted;
        pasted.input->setRestrict(c.restrict);
        pasted.paste(c.typed);
        EXPECT_EQ(pasted.input->text(), c.kept) << "pasting, restrict " << c.restrict.toStdString();
    }
    Fixture code; // text set in code is kept as it is
    code.input->setRestrict(u"0-9"_s);
    code.input->setText(u"a1"_s);
    EXPECT_EQ(code.input->text(), u"a1"_s);
}

TEST(TextInput, MaxCharsCountsUtf16UnitsAndNeverSplitsAPair) {
    Fixture f;
    f.input->setMaxChars(24);
    type(f.field(), u"abcdefghijklmnopqrstuvwxyz0123"_s);
    EXPECT_EQ(f.input->text(), u"abcdefghijklmnopqrstuvwx"_s);
    f.input->setText(QString());
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    f.paste(smile.repeated(13));
    EXPECT_EQ(f.input->text(), smile.repeated(12));
    f.input->setText(u"x"_s.repeated(23));
    f.field()->setCursorPosition(23);
    f.paste(smile); // one unit of room: the pair does not fit
    EXPECT_EQ(f.input->text(), u"x"_s.repeated(23));
    // A text the program sets stays whole; the user cannot add to it.
    f.input->setText(u"y"_s.repeated(30));
    EXPECT_EQ(f.input->text(), u"y"_s.repeated(30));
    f.field()->setCursorPosition(30);
    type(f.field(), u"z"_s);
    EXPECT_EQ(f.input->text(), u"y"_s.repeated(30));
}

TEST(TextInput, PasswordPromptReturnKeyAndEvents) {
    Fixture f;
    f.input->setDisplayAsPassword(true);
    f.input->setPrompt(u"不少於4字元"_s);
    f.input->setReturnKeyLabel(u"next"_s);
    f.settle();
    EXPECT_EQ(f.field()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.field()->inputMethodQuery(Qt::ImEnterKeyType).toInt(), int(Qt::EnterKeyNext));
    ASSERT_TRUE(f.input->skin()->promptDisplay);
    EXPECT_EQ(f.input->skin()->promptDisplay->text(), u"不少於4字元"_s);
    EXPECT_EQ(f.input->currentState(), u"normalWithPrompt"_s);

    type(f.field(), u"ab"_s);
    EXPECT_FALSE(f.input->skin()->promptDisplay);
    EXPECT_NE(f.field()->displayText(), u"ab"_s);
    QTest::keyClick(f.field(), Qt::Key_Return);
    f.input->setText(u"code"_s);
    EXPECT_EQ(f.events, QStringList({u"change"_s, u"change"_s, u"enter"_s}));

    f.input->setFocus();
    EXPECT_TRUE(f.field()->hasFocus());
    clearStageFocus(f.input);
    EXPECT_FALSE(f.field()->hasFocus());
}

// --- HTextInputSkinChat -------------------------------------------------------------------------

struct ChatFixture : Fixture {
    comps::HTextInputSkinChat* skin = nullptr;
    ChatFixture() {
        input->setStyle(u"skinClass"_s,
                        QVariant::fromValue(SkinClass::of<comps::HTextInputSkinChat>()));
        input->setStyle(u"paddingLeft"_s, 10);
        input->setStyle(u"paddingRight"_s, 10);
        input->setStyle(u"paddingTop"_s, 5);
        input->setStyle(u"paddingBottom"_s, 5);
        input->setStyle(u"fontSize"_s, 17);
        skin = input->skinAs<comps::HTextInputSkinChat>();
        settle();
    }
};

// The keyboard events follow the platform's keyboard, for the input with the focus; a shown
// keyboard moves with the focus; a cancelled "softKeyboardActivating" keeps it down.
TEST(TextInput, SoftKeyboardEventsFollowTheKeyboardForTheFocusedInput) {
    Fixture f;
    auto* other = new TextInput;
    f.root.addElement(other);
    QStringList events;
    auto record = [&](TextInput* input, const QString& name) {
        for (const QString& type :
             {TextInput::SOFT_KEYBOARD_ACTIVATE, TextInput::SOFT_KEYBOARD_DEACTIVATE}) {
            input->addEventListener(
                type, &f, [&events, name, type](runtime::Event&) { events << name + u' ' + type; });
        }
    };
    record(f.input, u"first"_s);
    record(other, u"other"_s);
    f.settle();
    SoftKeyboard& keyboard = SoftKeyboard::instance();

    // No keyboard on this desktop: focus alone raises nothing.
    f.input->setFocus();
    f.settle();
    ASSERT_TRUE(f.field()->hasFocus());
    EXPECT_FALSE(keyboard.isVisible());
    EXPECT_EQ(events, QStringList());

    keyboard.simulateVisible(true);
    other->setFocus();
    f.settle();
    keyboard.simulateVisible(false);
    EXPECT_EQ(events,
              QStringList({u"first softKeyboardActivate"_s, u"first softKeyboardDeactivate"_s,
                           u"other softKeyboardActivate"_s, u"other softKeyboardDeactivate"_s}));

    events.clear();
    f.input->addEventListener(TextInput::SOFT_KEYBOARD_ACTIVATING, &f,
                              [](runtime::Event& e) { e.preventDefault(); });
    f.input->setFocus();
    f.settle();
    keyboard.simulateVisible(true);
    EXPECT_EQ(events, QStringList());
    keyboard.simulateVisible(std::nullopt);
}

TEST(HTextInputSkinChat, PromptLeavesOnFocusAndTheSavedOneComesBack) {
    ChatFixture f;
    ASSERT_TRUE(f.skin);
    EXPECT_FALSE(f.skin->_isIOS);
    f.input->setPrompt(u"P"_s);
    f.settle();
    EXPECT_TRUE(f.skin->promptDisplay);
    f.input->setFocus();
    EXPECT_EQ(f.input->prompt(), u""_s);
    EXPECT_FALSE(f.skin->promptDisplay);
    EXPECT_EQ(f.skin->S, u"P"_s);
    f.input->setPrompt(u"new"_s); // set while focused: focus-out brings back the saved one
    clearStageFocus(f.input);
    EXPECT_EQ(f.input->prompt(), u"P"_s);
    EXPECT_TRUE(f.skin->promptDisplay);

    // Another skin takes over the field's text; the old skin's handlers are gone with it.
    f.input->setText(u"typed"_s);
    f.input->setStyle(u"skinClass"_s, QVariant::fromValue(SkinClass::of<TextInputSkin>()));
    EXPECT_FALSE(f.input->skinAs<comps::HTextInputSkinChat>());
    EXPECT_EQ(f.input->text(), u"typed"_s);
    f.input->setEditable(false);
    f.input->setFocus();
    EXPECT_EQ(f.input->prompt(), u"P"_s);
}

TEST(HTextInputSkinChat, MeasuresFromMaxCharsAndKeepsTheText) {
    ChatFixture f;
    f.input->setWidth(kUnset);
    f.input->setText(u"kept"_s);
    struct Case {
        int maxChars;
        double fontSize;
        double width;
    };
    for (const Case& c : {Case{24, 17, 15 * 24 + 20 + TextField::kTextWidthPadding},
                          Case{0, 17, 300}, Case{400, 2, 1 * 400 + 20 + 5}}) {
        f.input->setMaxChars(c.maxChars);
        f.input->setStyle(u"fontSize"_s, c.fontSize);
        f.settle();
        EXPECT_EQ(f.input->preferredWidth(), c.width) << c.maxChars << " chars";
        EXPECT_EQ(f.input->text(), u"kept"_s);
    }
    f.input->setStyle(u"fontSize"_s, 17);
    f.settle();
    const double textHeight = f.field()->measuredTextSize().height();
    EXPECT_EQ(f.input->preferredHeight(), std::max(33.0, 5 + textHeight + 5));
}

TEST(HTextInputSkinChat, LaysTheFieldOverTheWholeWidthWithTheInsetsAsMargins) {
    ChatFixture f;
    f.input->setHeight(39);
    f.settle();
    const double textHeight = f.field()->measuredTextSize().height();
    const int top = int(5 + std::floor(0.5 * (39 - 5 - 5 - textHeight) + 0.5));
    EXPECT_EQ(f.field()->geometry(), QRect(0, top, 300, int(textHeight + 5)));
    EXPECT_EQ(f.field()->leftMargin(), 10);
    EXPECT_EQ(f.field()->rightMargin(), 10);
    EXPECT_EQ(f.skin->border->layoutBounds(), QRectF(0, 0, 300, 39));

    int commits = f.field()->styleCommitCount();
    f.skin->layoutContents(300, 39); // unchanged insets: no style refresh
    EXPECT_EQ(f.field()->styleCommitCount(), commits);
    f.input->setStyle(u"paddingLeft"_s, 12);
    f.input->preferredHeight(); // measuring commits the changed styles
    commits = f.field()->styleCommitCount();
    f.skin->layoutContents(300, 39); // a changed inset refreshes the field's styles
    EXPECT_EQ(f.field()->styleCommitCount(), commits + 1);
    EXPECT_EQ(f.field()->leftMargin(), 12);
    f.skin->layoutContents(300, 39);
    EXPECT_EQ(f.field()->styleCommitCount(), commits + 1);
}

// --- TextArea ----------------------------------------------------------------------------------

TEST(TextArea, LimitsAndRestrictsWhatTheUserPastes) {
    Group root;
    auto* area = new TextArea;
    area->setMaxChars(5);
    area->setRestrict(u"^<>"_s);
    area->setPrompt(u"memo"_s);
    root.addElement(area);
    root.show();
    int changes = 0;
    area->addEventListener(TextArea::CHANGE, &root, [&](runtime::Event&) { ++changes; });
    QApplication::clipboard()->setText(u"a<b>cdefg"_s);
    QTest::keySequence(area->textDisplay(), QKeySequence::Paste);
    EXPECT_EQ(area->text(), u"abcde"_s);
    area->setText(u"set in code"_s);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(area->prompt(), u"memo"_s);
}

} // namespace
