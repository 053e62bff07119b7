#pragma once

#include "ui/skins/text_skin.h"

namespace comps {

// The skin of the client's single-line text inputs (the chat line, the password forms, the
// display name): the chat border artwork for the display density, a width measured from
// maxChars, the text centred between the top and bottom insets with the side insets as its
// margins, and no prompt while the field has the focus: the prompt is put aside at focus-in
// and given back at focus-out.
class HTextInputSkinChat : public ui::TextSkinBase {
public:
    HTextInputSkinChat();

    // Whether the runtime is iOS (its version text begins with "IOS").
    bool _isIOS = false;
    // Between the soft keyboard's activation and its deactivation (iOS only).
    bool _isEditing = false;
    // The host's prompt put aside at the last focus-in.
    QString S;

    void createChildren() override;
    void measure() override;
    void layoutContents(double unscaledWidth, double unscaledHeight) override;

private:
    void editableChangedHandler();
    void focusINHandler();
    void focusOUTHandler();
    void valueCommitHandler();
    void textDisplay_softKeyboardActivatingHandler();
    void textDisplay_softKeyboardDeactivateHandler();

    bool m_listening = false;
};

} // namespace comps
