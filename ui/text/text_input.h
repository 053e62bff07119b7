#pragma once

#include "ui/skins/skinnable_component.h"
#include "ui/text/text_restriction.h"

namespace ui {

class TextField;
class TextSkinBase;

// A one-line text input drawn by its skin (the skinClass style; the theme's TextInputSkin by
// default), which makes the editable field (textDisplay), the prompt shown while the input is
// empty (promptDisplay) and the border.
//
// The user's typing and pasting pass `restrict` character by character and stop at `maxChars`
// UTF-16 code units; text set in code is kept as it is. The return key dispatches "enter"; a
// change by the user "change"; every change of the text "valueCommit"; focus "focusIn" and
// "focusOut"; the soft keyboard "softKeyboardActivating" (cancelable), "softKeyboardActivate"
// and "softKeyboardDeactivate", which also reach the input's ancestors. The keyboard is up for
// the input while the platform shows it (SoftKeyboard) and the input holds the focus.
//
// States: "normal", "normalWithPrompt" (a prompt and no text), "disabled", "disabledWithPrompt".
class TextInput : public SkinnableComponent {
    Q_OBJECT
public:
    static inline const QString ENTER = QStringLiteral("enter");
    static inline const QString CHANGE = QStringLiteral("change");
    static inline const QString VALUE_COMMIT = QStringLiteral("valueCommit");
    static inline const QString FOCUS_IN = QStringLiteral("focusIn");
    static inline const QString FOCUS_OUT = QStringLiteral("focusOut");
    static inline const QString EDITABLE_CHANGED = QStringLiteral("editableChanged");
    static inline const QString SOFT_KEYBOARD_ACTIVATING = QStringLiteral("softKeyboardActivating");
    static inline const QString SOFT_KEYBOARD_ACTIVATE = QStringLiteral("softKeyboardActivate");
    static inline const QString SOFT_KEYBOARD_DEACTIVATE = QStringLiteral("softKeyboardDeactivate");

    explicit TextInput(QWidget* parent = nullptr);
    ~TextInput() override;

    QString text() const;
    void setText(const QString& text);
    QString prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);

    // Null: no restriction.
    QString restrict() const { return m_restrictPattern; }
    void setRestrict(const QString& pattern);
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int maxChars);
    bool displayAsPassword() const { return m_displayAsPassword; }
    void setDisplayAsPassword(bool password);
    bool editable() const { return m_editable; }
    void setEditable(bool editable);

    // Soft keyboard settings: the return key's label ("default", "done", "go", "next",
    // "search", "send"), the keyboard ("default", "email", "number", "url", "contact"),
    // capitalization ("none", "word", "sentence", "all") and correction.
    QString returnKeyLabel() const { return m_returnKeyLabel; }
    void setReturnKeyLabel(const QString& label);
    QString softKeyboardType() const { return m_softKeyboardType; }
    void setSoftKeyboardType(const QString& type);
    QString autoCapitalize() const { return m_autoCapitalize; }
    void setAutoCapitalize(const QString& mode);
    bool autoCorrect() const { return m_autoCorrect; }
    void setAutoCorrect(bool correct);

    // The skin, made from the skinClass style when first needed; only a text skin is taken.
    TextSkinBase* skin() const;
    TextField* textDisplay() const;

protected:
    bool acceptsSkin(const Skin* made) const override;
    void skinLeaving(Skin& outgoing) override;
    void skinAttached(Skin& skin) override;
    void changeEvent(QEvent* event) override;
    void createChildren() override;

private:
    friend class TextSkinBase;
    // The skin as it is, without making one.
    TextSkinBase* madeSkin() const;
    void updatePromptState();
    void updateInputHints();
    void softKeyboardChanged();
    void dispatchToAncestors(const std::shared_ptr<runtime::Event>& event);

    QString m_prompt;
    QString m_restrictPattern;
    int m_maxChars = 0;
    bool m_displayAsPassword = false;
    bool m_editable = true;
    QString m_returnKeyLabel = QStringLiteral("default");
    QString m_softKeyboardType = QStringLiteral("default");
    QString m_autoCapitalize = QStringLiteral("none");
    bool m_autoCorrect = true;
    bool m_keyboardUp = false;
    // The text while no field holds it: before the first skin, and from one skin to the next.
    QString m_pendingText;
};

// Takes the keyboard focus off the stage (which lowers the soft keyboard).
void clearStageFocus(QWidget* anyWidgetOnStage);

} // namespace ui
