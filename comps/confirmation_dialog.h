#pragma once

#include "comps/dialog_frame.h"

namespace comps {

// What the consumption and gift confirmations share: the opener's sentence of the cost under a
// fixed title, a confirm button on the left and a cancel button on the right; a tap on the title
// bar is the cancel.
class ConfirmationDialog : public DialogFrame {
    Q_OBJECT
public:
    ui::Label* L = nullptr;
    ui::Label* POP_MSG = nullptr;

protected:
    // `className` names the dialog and its buttons ("_<className>_Button1" is the confirm
    // button); the texts are the title and the two labels.
    ConfirmationDialog(const QString& className, const model::LANGModel& title,
                       const model::LANGModel& confirmLabel, const model::LANGModel& cancelLabel);

    virtual void confirmClicked() = 0;
    virtual void cancelClicked() = 0;
    // The click sound, the command when there is one, then close.
    void choose(const QString& command);

    void buildContent() override;

private:
    QString m_className;
    const model::LANGModel& m_title;
    const model::LANGModel& m_confirmLabel;
    const model::LANGModel& m_cancelLabel;
};

} // namespace comps
