#pragma once

#include "ui/core/component.h"
#include "ui/text/text_restriction.h"

class QPlainTextEdit;

namespace ui {

// A multi-line text input (or a read-only text when not editable). The user's typing and
// pasting pass `restrict` and stop at `maxChars` UTF-16 code units, as in TextInput; the prompt
// shows while it is empty. Styles: the text styles, contentBackgroundColor /
// contentBackgroundAlpha, borderVisible and the four paddings. Events: "change" (the user's
// edits), "valueCommit" (any change of the text).
class TextArea : public Component {
    Q_OBJECT
public:
    static inline const QString CHANGE = QStringLiteral("change");
    static inline const QString VALUE_COMMIT = QStringLiteral("valueCommit");
    static constexpr double kDefaultWidth = 300;
    static constexpr double kDefaultHeight = 100;

    explicit TextArea(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QString prompt() const;
    void setPrompt(const QString& prompt);
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int maxChars);
    void setRestrict(const QString& pattern);

    QPlainTextEdit* textDisplay() const { return m_edit; }

protected:
    void measure() override;
    void updateDisplayList(double width, double height) override;
    void paintEvent(QPaintEvent* event) override;
    void styleChanged(const QString& name) override;

private:
    friend class TextAreaEdit;
    QString limited(const QString& text) const;
    void applyStyles();

    QPlainTextEdit* m_edit;
    TextRestriction m_restriction;
    int m_maxChars = 0;
    bool m_editable = true;
    bool m_settingText = false;
};

} // namespace ui
