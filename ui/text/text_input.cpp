#include "ui/text/text_input.h"

#include "ui/skins/text_skin.h"
#include "ui/text/soft_keyboard.h"
#include "ui/text/text_field.h"

#include <QApplication>
#include <QEvent>

using namespace Qt::StringLiterals;

namespace ui {

TextInput::TextInput(QWidget* parent)
    : SkinnableComponent(parent) {
    for (const QString& name :
         {u"normal"_s, u"normalWithPrompt"_s, u"disabled"_s, u"disabledWithPrompt"_s})
        addState(State(name));
    connect(&SoftKeyboard::instance(), &SoftKeyboard::visibleChanged, this,
            &TextInput::softKeyboardChanged);
}

TextInput::~TextInput() = default;

bool TextInput::acceptsSkin(const Skin* made) const {
    return dynamic_cast<const TextSkinBase*>(made) != nullptr; // only a text skin draws an input
}

void TextInput::skinLeaving(Skin& outgoing) {
    // The field belongs to the skin that made it; its text moves on to the next skin's field.
    auto& skin = static_cast<TextSkinBase&>(outgoing);
    if (skin.textDisplay) {
        m_pendingText = skin.textDisplay->text();
        delete skin.textDisplay;
        skin.textDisplay = nullptr;
    }
}

void TextInput::skinAttached(Skin& skin) {
    TextField* field = static_cast<TextSkinBase&>(skin).textDisplay;
    if (!field)
        return;
    field->setText(m_pendingText);
    field->setRestriction(m_restrictPattern.isNull() ? TextRestriction()
                                                     : TextRestriction(m_restrictPattern));
    field->setMaxChars(m_maxChars);
    field->setEchoMode(m_displayAsPassword ? QLineEdit::Password : QLineEdit::Normal);
    field->setReadOnly(!m_editable);
    field->setReturnKeyLabel(m_returnKeyLabel);
    setFocusProxy(field);
    connect(field, &QLineEdit::returnPressed, this,
            [this] { dispatchEvent(std::make_shared<runtime::Event>(ENTER)); });
    connect(field, &TextField::userEdited, this,
            [this] { dispatchEvent(std::make_shared<runtime::Event>(CHANGE)); });
    connect(field, &QLineEdit::textChanged, this, [this] {
        updatePromptState();
        dispatchEvent(std::make_shared<runtime::Event>(VALUE_COMMIT));
    });
    // The keyboard serves the input that holds the focus: a shown keyboard moves with it.
    connect(field, &TextField::focusEntered, this, [this] {
        dispatchEvent(std::make_shared<runtime::Event>(FOCUS_IN));
        softKeyboardChanged();
    });
    connect(field, &TextField::focusLeft, this, [this] {
        dispatchEvent(std::make_shared<runtime::Event>(FOCUS_OUT));
        softKeyboardChanged();
    });
    updateInputHints();
}

TextSkinBase* TextInput::skin() const {
    // acceptsSkin() lets no other kind of skin in.
    return static_cast<TextSkinBase*>(SkinnableComponent::skin());
}

TextSkinBase* TextInput::madeSkin() const {
    return static_cast<TextSkinBase*>(currentSkin());
}

TextField* TextInput::textDisplay() const {
    TextSkinBase* s = skin();
    return s ? s->textDisplay : nullptr;
}

void TextInput::createChildren() {
    skin();
    updatePromptState();
}

QString TextInput::text() const {
    const TextField* field = madeSkin() ? madeSkin()->textDisplay : nullptr;
    return field ? field->text() : m_pendingText;
}

void TextInput::setText(const QString& text) {
    if (TextField* field = textDisplay()) {
        field->setText(text);
    } else {
        m_pendingText = text;
        updatePromptState();
    }
}

void TextInput::setPrompt(const QString& prompt) {
    if (prompt == m_prompt)
        return;
    m_prompt = prompt;
    if (TextSkinBase* s = madeSkin(); s && s->promptDisplay)
        s->promptDisplay->setText(prompt);
    updatePromptState();
}

void TextInput::updatePromptState() {
    const bool showPrompt = !m_prompt.isEmpty() && text().isEmpty();
    const QString state =
        (isEnabled() ? u"normal"_s : u"disabled"_s) + (showPrompt ? u"WithPrompt"_s : QString());
    if (state == currentState())
        return;
    setCurrentState(state);
    if (TextSkinBase* s = madeSkin())
        s->hostStateChanged(state);
}

void TextInput::setRestrict(const QString& pattern) {
    m_restrictPattern = pattern;
    if (TextField* field = textDisplay())
        field->setRestriction(pattern.isNull() ? TextRestriction() : TextRestriction(pattern));
}

void TextInput::setMaxChars(int maxChars) {
    m_maxChars = std::max(0, maxChars);
    if (TextField* field = textDisplay())
        field->setMaxChars(m_maxChars);
    invalidateSize();
}

void TextInput::setDisplayAsPassword(bool password) {
    m_displayAsPassword = password;
    if (TextField* field = textDisplay())
        field->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void TextInput::setEditable(bool editable) {
    if (editable == m_editable)
        return;
    m_editable = editable;
    if (TextField* field = textDisplay())
        field->setReadOnly(!editable);
    dispatchEvent(std::make_shared<runtime::Event>(EDITABLE_CHANGED));
}

void TextInput::setReturnKeyLabel(const QString& label) {
    m_returnKeyLabel = label;
    if (TextField* field = textDisplay())
        field->setReturnKeyLabel(label);
}

void TextInput::setSoftKeyboardType(const QString& type) {
    m_softKeyboardType = type;
    updateInputHints();
}

void TextInput::setAutoCapitalize(const QString& mode) {
    m_autoCapitalize = mode;
    updateInputHints();
}

void TextInput::setAutoCorrect(bool correct) {
    m_autoCorrect = correct;
    updateInputHints();
}

void TextInput::updateInputHints() {
    TextField* field = madeSkin() ? madeSkin()->textDisplay : nullptr;
    if (!field)
        return;
    Qt::InputMethodHints hints;
    if (m_softKeyboardType == u"email"_s)
        hints |= Qt::ImhEmailCharactersOnly;
    else if (m_softKeyboardType == u"number"_s)
        hints |= Qt::ImhFormattedNumbersOnly;
    else if (m_softKeyboardType == u"url"_s)
        hints |= Qt::ImhUrlCharactersOnly;
    else if (m_softKeyboardType == u"contact"_s)
        hints |= Qt::ImhDialableCharactersOnly;
    if (m_autoCapitalize == u"none"_s)
        hints |= Qt::ImhNoAutoUppercase;
    if (!m_autoCorrect)
        hints |= Qt::ImhNoPredictiveText;
    field->setInputMethodHints(hints);
}

void TextInput::dispatchToAncestors(const std::shared_ptr<runtime::Event>& event) {
    for (Component* c = this; c; c = c->parentComponent())
        c->dispatchEvent(event);
}

void TextInput::softKeyboardChanged() {
    TextField* field = madeSkin() ? madeSkin()->textDisplay : nullptr;
    if (!field)
        return;
    const bool up = SoftKeyboard::instance().isVisible() && field->hasFocus();
    if (up == m_keyboardUp)
        return;
    if (up) {
        auto activating = std::make_shared<runtime::Event>(SOFT_KEYBOARD_ACTIVATING, true, true);
        dispatchToAncestors(activating);
        if (activating->isDefaultPrevented())
            return;
    }
    m_keyboardUp = up;
    dispatchToAncestors(std::make_shared<runtime::Event>(
        up ? SOFT_KEYBOARD_ACTIVATE : SOFT_KEYBOARD_DEACTIVATE, true));
}

void TextInput::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        updatePromptState();
    SkinnableComponent::changeEvent(event);
}

void clearStageFocus(QWidget* anyWidgetOnStage) {
    QWidget* stage = anyWidgetOnStage ? anyWidgetOnStage->window() : nullptr;
    if (!stage)
        return;
    if (QWidget* focused = stage->focusWidget())
        focused->clearFocus();
}

} // namespace ui
