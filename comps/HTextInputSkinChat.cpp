/*
 * Sizes and places the text field and prompt of the chat input, blanks the prompt while the field
 * has focus, and on iOS shortens the field while the soft keyboard is up. The constructor picks
 * the sizes for the screen density and createChildren connects the handlers. Those for keyboard,
 * editable and text changes ask for a new layout, which layoutContents carries out; the focus
 * handlers pass the prompt between host and S.
 */
#include "comps/HTextInputSkinChat.h"

#include "fxg/artwork.h"
#include "ui/core/units.h"
#include "ui/text/text_field.h"
#include "ui/text/text_input.h"

#include <QSignalBlocker>
#include <QSysInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace comps {

namespace {

// The platform's version text ("IOS 17,0,..." on iOS).
QString runtimeVersionText() {
    return QSysInfo::productType().toUpper() + u" "_s + QSysInfo::productVersion();
}

} // namespace

HTextInputSkinChat::HTextInputSkinChat() {
    S = u""_s;
    // Position 0 means the text has to begin with IOS; finding it further on does not count.
    _isIOS = runtimeVersionText().indexOf(u"IOS"_s) == 0;
    // Densities other than 320 and 240 use the 160 sizes. The heights follow the density: 33, then
    // 33 * 1.5 = 49.5 taken as 50, then 66.
    switch (ui::kApplicationDpi) {
    case 320:
        borderClass = ui::ImageSource::graphic<fxg::textinput::HTextInput_border_chat320>();
        layoutCornerEllipseSize = 0;
        layoutBorderSize = 2;
        measuredDefaultWidth = 600;
        measuredDefaultHeight = 66;
        break;
    case 240:
        borderClass = ui::ImageSource::graphic<fxg::textinput::HTextInput_border_chat240>();
        layoutCornerEllipseSize = 0;
        layoutBorderSize = 1;
        measuredDefaultWidth = 440;
        measuredDefaultHeight = 50;
        break;
    default:
        borderClass = ui::ImageSource::graphic<fxg::textinput::HTextInput_border_chat160>();
        layoutCornerEllipseSize = 0;
        layoutBorderSize = 1;
        measuredDefaultWidth = 300;
        measuredDefaultHeight = 33;
        break;
    }
}

void HTextInputSkinChat::createChildren() {
    ui::TextSkinBase::createChildren();
    if (!textDisplay || !hostComponent || m_listening)
        return;
    // Keeps a second call from connecting the handlers twice. Two runs of focusINHandler on one
    // focus would store the already blanked prompt in S and lose the real one.
    m_listening = true;
    ui::TextInput* host = hostComponent;
    // The lambdas hold this skin's pointer; Qt drops its connections when the context object is
    // destroyed.
    QObject* context = listenerContext();
    QObject::connect(textDisplay, &ui::TextField::focusEntered, context,
                     [this] { focusINHandler(); });
    QObject::connect(textDisplay, &ui::TextField::focusLeft, context,
                     [this] { focusOUTHandler(); });
    host->addEventListener(ui::TextInput::EDITABLE_CHANGED, context,
                           [this](runtime::Event&) { editableChangedHandler(); });
    QObject::connect(textDisplay, &QLineEdit::textChanged, context,
                     [this] { valueCommitHandler(); });
    if (_isIOS) {
        // The activation reaches the skin only when no listener prevented it.
        host->addEventListener(
            ui::TextInput::SOFT_KEYBOARD_ACTIVATE, context,
            [this](runtime::Event&) { textDisplay_softKeyboardActivatingHandler(); });
        host->addEventListener(
            ui::TextInput::SOFT_KEYBOARD_DEACTIVATE, context,
            [this](runtime::Event&) { textDisplay_softKeyboardDeactivateHandler(); });
    }
}

void HTextInputSkinChat::measure() {
    ui::TextSkinBase::measure();
    const double pl = styleNumberOr(u"paddingLeft"_s, 0);
    const double pr = styleNumberOr(u"paddingRight"_s, 0);
    const double pt = styleNumberOr(u"paddingTop"_s, 0);
    const double pb = styleNumberOr(u"paddingBottom"_s, 0);
    const double fontSize = styleNumberOr(u"fontSize"_s, 16);
    double textHeight = fontSize;
    if (textDisplay) {
        // Measure a probe text with ascender and descender, then give the text back.
        const QSignalBlocker quiet(textDisplay);
        const QString kept = textDisplay->text();
        // QLineEdit moves the cursor to the end on setText, so its position has to be put back as
        // well.
        const int cursor = textDisplay->cursorPosition();
        textDisplay->setText(u"Wj"_s);
        textDisplay->commitStyles(
            ui::TextFormat::fromStyles([this](const QString& n) { return getStyle(n); }));
        textHeight = textDisplay->measuredTextSize().height();
        textDisplay->setText(kept);
        textDisplay->setCursorPosition(cursor);
    }
    // With a limit on characters, the width is estimated from the font size: at size 16 and 10
    // characters, 14 * 10 = 140 plus the paddings. Without one, the base class's width stands.
    if (hostComponent && hostComponent->maxChars() != 0) {
        const int characterWidth = int(std::max(1.0, fontSize - 2));
        measuredWidth =
            characterWidth * hostComponent->maxChars() + pl + pr + ui::TextField::kTextWidthPadding;
    }
    measuredHeight = pt + textHeight + pb;
}

void HTextInputSkinChat::layoutContents(double unscaledWidth, double unscaledHeight) {
    ui::TextSkinBase::layoutContents(unscaledWidth, unscaledHeight);
    const double pl = styleNumberOr(u"paddingLeft"_s, 0);
    const double pr = styleNumberOr(u"paddingRight"_s, 0);
    const double pt = styleNumberOr(u"paddingTop"_s, 0);
    const double pb = styleNumberOr(u"paddingBottom"_s, 0);
    // Used to centre the text between the paddings: in a box 33 high with paddings of 4 and text
    // 20 high, textY is 4 + floor(2.5 + 0.5) = 7.
    const double textHeight = textDisplay ? textDisplay->measuredTextSize().height() : 0;
    // The nearest whole number, a half going up.
    const double textY = pt + std::floor(0.5 * (unscaledHeight - pt - pb - textHeight) + 0.5);
    // The field normally reaches over the bottom padding too; during iOS editing it is just as
    // high as the text, 20 instead of 24 in that example.
    const double fieldHeight = _isIOS && _isEditing ? textHeight : textHeight + pb;
    if (textDisplay) {
        // Compared before the margins are set, so the style is invalidated for a real change and
        // not on every layout.
        const bool changed = textDisplay->leftMargin() != pl || textDisplay->rightMargin() != pr;
        textDisplay->setLeftMargin(pl);
        textDisplay->setRightMargin(pr);
        if (changed)
            textDisplay->invalidateStyle();
        textDisplay->commitStyles(
            ui::TextFormat::fromStyles([this](const QString& n) { return getStyle(n); }));
        // The field spans the full width because its side paddings are text margins; the prompt
        // below is moved and narrowed by them instead.
        textDisplay->setGeometry(0, int(textY), int(std::round(unscaledWidth)),
                                 int(std::round(fieldHeight)));
    }
    if (promptDisplay) {
        promptDisplay->setLayoutBoundsSize(std::max(0.0, unscaledWidth - pl - pr), fieldHeight);
        promptDisplay->setLayoutBoundsPosition(pl, textY);
    }
}

void HTextInputSkinChat::editableChangedHandler() {
    invalidateDisplayList();
}

void HTextInputSkinChat::focusINHandler() {
    ui::TextInput* host = hostComponent;
    if (!host)
        return;
    // The prompt has to be read before it is blanked, as S is what focusOUTHandler puts back.
    S = host->prompt();
    host->setPrompt(u""_s);
}

void HTextInputSkinChat::focusOUTHandler() {
    if (hostComponent)
        hostComponent->setPrompt(S);
}

void HTextInputSkinChat::valueCommitHandler() {
    // Typing also raises textChanged; a new layout is asked for just when the field is read-only
    // and its text was set by code.
    if (textDisplay && textDisplay->isReadOnly())
        invalidateDisplayList();
}

void HTextInputSkinChat::textDisplay_softKeyboardActivatingHandler() {
    // Set before the layout request, since layoutContents reads it to choose the field's height.
    _isEditing = true;
    invalidateDisplayList();
}

void HTextInputSkinChat::textDisplay_softKeyboardDeactivateHandler() {
    _isEditing = false;
    invalidateDisplayList();
}

} // namespace comps
