#pragma once

#include "comps/dialog_frame.h"

namespace comps {

// What the three pay prompts share: the chat room's message under "訊息" and, top to bottom,
// "付費進入包廂" (pay: marks automatic payment, then the member's own step),
// "選擇其他主持人" (leave the room for the online host list; the title bar does the same) and
// "等一下再決定" (only close).
class PayPrompt : public DialogFrame {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // pay
    static const model::LANGModel MXML_003; // another host
    static const model::LANGModel MXML_004; // later

    ui::Label* L = nullptr;
    ui::Label* POP_MSG = nullptr;

protected:
    // `className` names the dialog and its buttons ("_<className>_Button1" ...).
    explicit PayPrompt(const QString& className);

    void FMS_LIST_ALL_UPDATE_BTN_CLICK();
    void PAY_BTN_CLICK();
    void CLOSE_CLICK();

    // The member's own step of a pay choice, after the mark and the click sound.
    virtual void pay() = 0;
    // "和主持人[一對多視訊]每分鐘" + price + "點": the price in its shortest decimal form.
    static QString priceText(const QString& show, double price);

    void buildContent() override;

private:
    QString m_className;
};

} // namespace comps
