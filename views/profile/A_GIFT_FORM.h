#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/view.h"

#include <array>

namespace runtime {
class Event;
}

namespace ui {
class Button;
class Component;
class Label;
class Rect;
class TextArea;
class VGroup;
} // namespace ui

namespace views {

// The gift form: a member picks one of six gifts (50 to 500 points) for the host in
// Model::PUT_DATA, may write a message, confirms in the gift confirmation, and the home view
// sends the gift (CON_246). The outcome comes back as ACT_254 or ACT_255 and is shown in a
// notice; after a success the home view goes back by the return data. Every opening (CON_245)
// starts afresh: no gift chosen, an empty message, the header with the host's name and the
// member's points. The form tests neither the login kind nor the points: the service refuses
// what it must, and the form shows its reason.
class A_GIFT_FORM : public ui::View {
    Q_OBJECT
public:
    // --- Texts ----------------------------------------------------------------------------------
    static const model::LANGModel AS_001A;
    static const model::LANGModel AS_001B;
    static const model::LANGModel AS_001C;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;
    static const model::LANGModel AS_005;
    static const model::LANGModel AS_006;
    static const model::LANGModel AS_007;
    static const model::LANGModel AS_008A;
    static const model::LANGModel AS_008B;
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_002;
    static const model::LANGModel MXML_003;
    static const model::LANGModel MXML_004;
    static const model::LANGModel MXML_005;
    static const model::LANGModel MXML_006;
    static const model::LANGModel MXML_007;
    static const model::LANGModel MXML_008;
    static const model::LANGModel MXML_009;

    A_GIFT_FORM();
    ~A_GIFT_FORM() override;

    // --- State ----------------------------------------------------------------------------------
    // The chosen gift's price code ("50" ... "500"); empty while none is chosen.
    QString GIFT_SELECTED = QStringLiteral("");

    // --- Components -----------------------------------------------------------------------------
    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::Button* BTN_NEXT = nullptr;
    ui::Label* GIFT_POINT = nullptr;
    ui::TextArea* MEMO = nullptr;
    ui::Rect* TYPE_PAY50_BLOCK = nullptr;
    ui::Rect* TYPE_PAY100_BLOCK = nullptr;
    ui::Rect* TYPE_PAY150_BLOCK = nullptr;
    ui::Rect* TYPE_PAY200_BLOCK = nullptr;
    ui::Rect* TYPE_PAY300_BLOCK = nullptr;
    ui::Rect* TYPE_PAY500_BLOCK = nullptr;
    // The six gift cells in grid order (row 1 left to right, then row 2), each named after its
    // selection code ("TYPE_PAY50" ...).
    std::array<ui::Component*, 6> giftCells() const { return m_cells; }

    // --- Operations -----------------------------------------------------------------------------
    void init();
    // The navigator never removes this form; nothing is undone.
    void removing();
    void Handler_CON(runtime::Event& e);
    void Handler_ACT(runtime::Event& e);
    void A_GIFT_BTN_CLICK();
    void BACK_BTN_CLICK();
    // `code` is a cell's selection code ("TYPE_PAY50" ... "TYPE_PAY500").
    void SELECT_GIFT(const QString& code);
    void REST_BTN();

private:
    void buildActionBarContent();
    void buildBody();
    ui::Component* makeMemoBox();
    ui::Component* makeGiftGrid();
    ui::Component* makeGiftRow(int firstGift);
    ui::Component* makeGiftCell(int gift, double percentWidth);
    // Prepares an opening: header, no gift, empty message, the focus in the message.
    void reset();
    std::array<ui::Rect*, 6> highlights() const;

    std::array<ui::Component*, 6> m_cells{};
};

} // namespace views
