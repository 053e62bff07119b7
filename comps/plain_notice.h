#pragma once

#include "comps/dialog_frame.h"

namespace comps {

// What the general notice and the reconnection notice share: "系統提醒" over the message, with a
// close area, and one full-width "確認" button. The notice has one choice, made by the button, the
// title row or the close area alike: the click sounds, the dialog acts on the choice, then closes.
class PlainNotice : public DialogFrame {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // button

    ui::Label* L = nullptr;
    ui::BitmapImage* BTN_CLOSE = nullptr;
    ui::Label* POP_MSG = nullptr;

    void CLICK();

protected:
    // `className` names the dialog and its button ("_<className>_Button1").
    explicit PlainNotice(const QString& className);

    // What the choice does, between the click sound and the closing.
    virtual void confirmed() = 0;

    void buildContent() override;

private:
    QString m_className;
};

} // namespace comps
