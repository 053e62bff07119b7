#pragma once

#include "ui/text/text_block.h"
#include "ui/text/text_restriction.h"

#include <QLineEdit>

namespace ui {

// The editable one-line text of a text input (the skin's textDisplay). What the user types,
// pastes or composes passes the restriction character by character and is cut to maxChars UTF-16
// code units (never between the two halves of a surrogate pair); text set in code is kept as it
// is. Styles reach it through commitStyles().
class TextField : public QLineEdit {
    Q_OBJECT
public:
    // Room beside the text, added once to the width the field measures.
    static constexpr double kTextWidthPadding = 5;
    static constexpr double kTextHeightPadding = 4;

    explicit TextField(QWidget* parent = nullptr);

    void setRestriction(const TextRestriction& restriction) { m_restriction = restriction; }
    const TextRestriction& restriction() const { return m_restriction; }
    // 0: no limit.
    void setMaxChars(int maxChars);
    int maxChars() const { return m_maxChars; }

    // Inserts text as the user would (restricted and limited) at the cursor.
    void insertAsUser(const QString& text);
    // Pastes the clipboard's text as the user would.
    void pasteAsUser();

    // The margins beside the text (the side insets of the skin).
    double leftMargin() const { return m_leftMargin; }
    double rightMargin() const { return m_rightMargin; }
    void setLeftMargin(double margin);
    void setRightMargin(double margin);

    // Marks the styles as changed; the next commitStyles() applies them again.
    void invalidateStyle() { m_styleDirty = true; }
    // Applies the text styles when they changed since the last time; counts the times it did.
    void commitStyles(const TextFormat& format);
    int styleCommitCount() const { return m_styleCommits; }
    // The size of the text as set in the committed font (at least one line).
    QSizeF measuredTextSize() const;

    // The soft keyboard's return key: "default", "done", "go", "next", "search" or "send".
    void setReturnKeyLabel(const QString& label) { m_returnKeyLabel = label; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // Text changed by the user (not by code).
    void userEdited();
    void focusEntered();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString limited(const QString& text) const;
    void applyMargins();

    TextRestriction m_restriction;
    int m_maxChars = 0;
    double m_leftMargin = 0;
    double m_rightMargin = 0;
    bool m_styleDirty = true;
    int m_styleCommits = 0;
    QString m_returnKeyLabel;
};

} // namespace ui
