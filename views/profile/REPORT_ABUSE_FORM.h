#pragma once

#include "model/LANGModel.h"
#include "ui/graphics/image_source.h"
#include "ui/mobile/view.h"

#include <array>

namespace runtime {
class Event;
}

namespace ui {
class BitmapImage;
class Button;
class Component;
class Label;
class TextArea;
class VGroup;
} // namespace ui

namespace views {

// The abuse report form: the viewer ticks one of nine reasons for reporting the host in
// Model::PUT_DATA, may describe the matter, and sends; the home view sends the report (CON_128).
// The answer comes back as ACT_127 (accepted: a notice, then back to the room, the profile or the
// host list the report was started from) or ACT_128 (refused: a notice by reason). Showing the
// form (CON_127) clears the choice and keeps the description; sending empties the description
// and keeps the choice.
class REPORT_ABUSE_FORM : public ui::View {
    Q_OBJECT
public:
    // --- Texts ----------------------------------------------------------------------------------
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;
    static const model::LANGModel AS_005;
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_002;
    static const model::LANGModel MXML_004;
    static const model::LANGModel MXML_005;
    static const model::LANGModel MXML_006;
    static const model::LANGModel MXML_007;
    static const model::LANGModel MXML_008;
    static const model::LANGModel MXML_009;
    static const model::LANGModel MXML_010;
    static const model::LANGModel MXML_011;
    static const model::LANGModel MXML_012;
    static const model::LANGModel MXML_013;
    static const model::LANGModel MXML_014;

    REPORT_ABUSE_FORM();
    ~REPORT_ABUSE_FORM() override;

    // --- State ----------------------------------------------------------------------------------
    // The chosen reason's code ("1" ... "9"); empty while none is chosen.
    QString ABUSE = QStringLiteral("");
    // The pictures of an empty and a ticked check box.
    const ui::ImageSource ICON_CHECKBOX_NO;
    const ui::ImageSource ICON_CHECKBOX_OK;

    // --- Components -----------------------------------------------------------------------------
    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::Button* BTN_NEXT = nullptr;
    ui::VGroup* REG_GROUP = nullptr;
    ui::TextArea* MEMO = nullptr;
    // The check box and label of the reason with the code "1" ... "9".
    ui::BitmapImage* IMG1 = nullptr;
    ui::BitmapImage* IMG2 = nullptr;
    ui::BitmapImage* IMG3 = nullptr;
    ui::BitmapImage* IMG4 = nullptr;
    ui::BitmapImage* IMG5 = nullptr;
    ui::BitmapImage* IMG6 = nullptr;
    ui::BitmapImage* IMG7 = nullptr;
    ui::BitmapImage* IMG8 = nullptr;
    ui::BitmapImage* IMG9 = nullptr;
    ui::Label* TYPE1 = nullptr;
    ui::Label* TYPE2 = nullptr;
    ui::Label* TYPE3 = nullptr;
    ui::Label* TYPE4 = nullptr;
    ui::Label* TYPE5 = nullptr;
    ui::Label* TYPE6 = nullptr;
    ui::Label* TYPE7 = nullptr;
    ui::Label* TYPE8 = nullptr;
    ui::Label* TYPE9 = nullptr;
    // The check boxes by code order: "1" first.
    std::array<ui::BitmapImage*, 9> checkBoxes() const {
        return {IMG1, IMG2, IMG3, IMG4, IMG5, IMG6, IMG7, IMG8, IMG9};
    }
    // The reason rows from top to bottom, each named "reason<code>".
    std::array<ui::Component*, 9> reasonRows() const { return m_rows; }

    // --- Operations -----------------------------------------------------------------------------
    void init();
    // The navigator never removes this form; nothing is undone.
    void removing();
    void Handler_CON(runtime::Event& e);
    void Handler_ACT(runtime::Event& e);
    void REPORT_ABUSE_BTN_CLICK();
    void BACK_BTN_CLICK();
    void SELECT_ABUSE(const QString& code);
    void REST_BTN();
    // The debug hook: does nothing.
    void DEV(const QString& message);

private:
    void buildActionBarContent();
    void buildBody();
    ui::Component* makeReasonRow(const QString& code, const model::LANGModel& text);

    std::array<ui::Component*, 9> m_rows{};
};

} // namespace views
