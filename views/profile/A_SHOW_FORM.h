#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/view.h"

#include <QHash>

#include <array>

namespace runtime {
class Event;
}

namespace ui {
class ActionBar;
class Button;
class HGroup;
class Image;
class ImageSource;
class Label;
class RichText;
class Scroller;
class VGroup;
} // namespace ui

namespace views {

// The host profile: a strip of up to six photos, the host's data (name, id, age, region,
// height, weight, blood type), the online state with the last time online, the
// self-introduction and the gifts the host received, over a bar with three actions on the host
// (add to favourites, send a gift, enter the room). The host is the one in Model::PUT_DATA.
//
// CON_240 opens the page: the home view, which hears it first, shows this screen and asks for the
// profile; this screen shows the busy indicator while the answer is awaited, renders the page on
// ACT_250 and, on ACT_251, shows a notice and goes back. Every value from the service is shown as
// text, never read as markup. Its implementation is spread by concern: layout, texts and buttons
// here, the rendering of an answer in A_SHOW_FORM_page.cpp.
class A_SHOW_FORM : public ui::View {
    Q_OBJECT
public:
    // --- Texts ----------------------------------------------------------------------------------
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;
    static const model::LANGModel AS_005;
    static const model::LANGModel AS_006;
    static const model::LANGModel AS_007;
    static const model::LANGModel AS_008;
    static const model::LANGModel AS_009;
    static const model::LANGModel AS_010;
    static const model::LANGModel AS_011;
    static const model::LANGModel AS_012;
    static const model::LANGModel AS_013;
    static const model::LANGModel AS_014;
    static const model::LANGModel AS_015;
    static const model::LANGModel AS_016;
    static const model::LANGModel AS_017;
    static const model::LANGModel AS_018;
    static const model::LANGModel AS_019;
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_002;
    static const model::LANGModel MXML_003;
    static const model::LANGModel MXML_004;

    // The height of the photo strip; taller pictures are shown scaled down to it.
    static constexpr double kPhotoStripHeight = 100;

    A_SHOW_FORM();
    ~A_SHOW_FORM() override;

    // --- Components -----------------------------------------------------------------------------
    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::Scroller* SHOW = nullptr;
    ui::VGroup* CHAT = nullptr;
    ui::Scroller* PHOTO_STRIP = nullptr;
    ui::HGroup* CHAT1 = nullptr;
    ui::Image* A_PH1 = nullptr;
    ui::Image* A_PH2 = nullptr;
    ui::Image* A_PH3 = nullptr;
    ui::Image* A_PH4 = nullptr;
    ui::Image* A_PH5 = nullptr;
    ui::Image* A_PH6 = nullptr;
    ui::RichText* A_SHOW_DATA_TITLE = nullptr;
    ui::RichText* A_SHOW_DATA = nullptr;
    ui::RichText* A_SHOW_DATA2 = nullptr;
    ui::RichText* A_SHOW_MEMO_TITLE = nullptr;
    ui::RichText* A_SHOW_MEMO = nullptr;
    ui::RichText* A_SHOW_GIFT_TITLE = nullptr;
    ui::RichText* A_SHOW_GIFT = nullptr;
    ui::ActionBar* SHOW_BAR = nullptr;
    ui::Button* BTN_FAV = nullptr;
    ui::Button* BTN_GIFT = nullptr;
    ui::Button* BTN_GO = nullptr;

    // The six photos, left to right.
    std::array<ui::Image*, 6> photos() const { return {A_PH1, A_PH2, A_PH3, A_PH4, A_PH5, A_PH6}; }

    // --- Lookup tables, filled by init: code to label -------------------------------------------
    QHash<QString, QString> A_SEXTYPE_DATA;
    QHash<QString, QString> A_R12_DATA;

    // --- Operations -----------------------------------------------------------------------------
    void init();
    // The navigator never removes this screen; nothing is undone.
    void removing();
    void Handler_A_SHOW(runtime::Event& e);
    void BACK_BTN_CLICK();
    void A_MY_BTN_EVENT();
    void A_GIFT_BTN_EVENT();
    void CHAT_BTN_EVENT();

private:
    void buildPage();
    ui::Button* makeBarButton(const QString& id, const model::LANGModel& label,
                              const ui::ImageSource& icon, void (A_SHOW_FORM::*click)());
    ui::RichText* addText(const QString& id, double top, double bottom, double sides,
                          quint32 background);
    void addSeparator();
    void fitShowToBar();
    // The rendering of an answer (A_SHOW_FORM_page.cpp).
    void render();
    void showPhotos();
    // A bar action on the shown host: the return data first, then the command, or for a guest
    // the sign-in-required notice.
    void memberAction(const QString& command, const model::LANGModel& guestNotice);

    // A result of the profile request arrived while CON_240 was being raised: the request
    // failed as it was sent, before this screen heard the command.
    bool m_answeredWhileRequested = false;
};

} // namespace views
