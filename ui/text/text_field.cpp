/*
 * Puts a filter in front of a one-line Qt editor, so that text from keys, paste, the context menu
 * and input methods is restricted and cut before it enters the field. Keys and pastes meet in
 * insertAsUser(), while composed text is filtered inside its own event; both rely on limited().
 * Every accepted edit leaves through the base class's textEdited, forwarded as userEdited. Fonts
 * and colours wait behind a dirty flag until commitStyles().
 */
#include "ui/text/text_field.h"

#include "ui/graphics/paint.h"
#include "ui/text/user_input_limit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ui {

TextField::TextField(QWidget* parent)
    : QLineEdit(parent) {
    setFrame(false);
    setAcceptDrops(false); // dropped text would pass by the restriction
    setMaxLength(32767);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    // textEdited stays silent for setText(), so text set in code doesn't raise userEdited.
    connect(this, &QLineEdit::textEdited, this, &TextField::userEdited);
}

// The limit binds the user's typing and pasting only (limited() below): a text the program sets
// stays whole, as it does past the restriction, so a form can see and refuse a value that is
// too long. QLineEdit's own maximum would cut it silently.
void TextField::setMaxChars(int maxChars) {
    // A negative limit becomes 0, which means no limit.
    m_maxChars = std::max(0, maxChars);
}

// The insert replaces the selection, so only the text outside it counts as already there: with 8
// units of which 3 are selected, 5 are passed on.
QString TextField::limited(const QString& text) const {
    return limitUserInput(text, m_restriction, m_maxChars,
                          this->text().size() - selectedText().size());
}

void TextField::insertAsUser(const QString& text) {
    const QString t = limited(text);
    if (t.isEmpty())
        return;
    insert(t); // an insert is an edit: textEdited follows
}

void TextField::pasteAsUser() {
    if (isReadOnly())
        return;
    if (const QClipboard* clipboard = QApplication::clipboard())
        insertAsUser(clipboard->text());
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteAsUser();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Keys without text (arrows) or with control characters (Backspace, Enter) fail this test and
    // keep their QLineEdit handling. Surrogates are let through because half of a pair is not
    // printable by itself.
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
        return c.isPrint() || c.isSurrogate();
    });
    if (printable && !isReadOnly() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        insertAsUser(typed);
        // Accepted even when the restriction dropped the character, so the key doesn't travel on
        // to a parent.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    // Nothing is committed yet: the composition is shown unfiltered, and the limit applies once it
    // commits.
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(limited(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    const auto actions = menu->actions();
    for (QAction* action : actions) {
        if (action->objectName() == u"edit-paste"_s) {
            // The action's built-in slot would paste unfiltered, so it is cut off before
            // pasteAsUser() takes its place.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &TextField::pasteAsUser);
        }
    }
    // popup() returns at once, so the menu has to delete itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit focusEntered();
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit focusLeft();
}

void TextField::setLeftMargin(double margin) {
    m_leftMargin = margin;
    applyMargins();
}

void TextField::setRightMargin(double margin) {
    m_rightMargin = margin;
    applyMargins();
}

void TextField::applyMargins() {
    // Qt takes whole pixels here; the members keep the unrounded values for the getters.
    setTextMargins(int(std::round(m_leftMargin)), 0, int(std::round(m_rightMargin)), 0);
}

void TextField::commitStyles(const TextFormat& format) {
    // A changed format is ignored until invalidateStyle() is called; the flag starts set, so the
    // first call applies.
    if (!m_styleDirty)
        return;
    m_styleDirty = false;
    ++m_styleCommits;
    setFont(format.font);
    QPalette p = palette();
    p.setColor(QPalette::Text, toQColor(format.color, 1));
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    setAlignment((format.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

QSizeF TextField::measuredTextSize() const {
    const QFontMetricsF fm(font());
    // A space stands in for empty text. An advance of 41.2 gives a width of 42 + 5 = 47.
    const QString t = displayText().isEmpty() ? u" "_s : displayText();
    return {std::ceil(fm.horizontalAdvance(t)) + kTextWidthPadding,
            std::ceil(fm.height()) + kTextHeightPadding};
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnterKeyType) {
        static const QHash<QString, Qt::EnterKeyType> keys = {
            {u"done"_s, Qt::EnterKeyDone}, {u"go"_s, Qt::EnterKeyGo},
            {u"next"_s, Qt::EnterKeyNext}, {u"search"_s, Qt::EnterKeySearch},
            {u"send"_s, Qt::EnterKeySend},
        };
        // A label not in the table, "default" included, gives the platform's default key.
        return int(keys.value(m_returnKeyLabel, Qt::EnterKeyDefault));
    }
    return QLineEdit::inputMethodQuery(query);
}

} // namespace ui
