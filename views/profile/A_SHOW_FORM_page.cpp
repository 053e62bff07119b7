// The host profile's answers: the busy indicator while a profile is awaited, the page rendered
// from the profile record and the gift list, and the failure road.
#include "views/profile/A_SHOW_FORM.h"

#include "comps/Comp.h"
#include "model/AModel.h"
#include "model/A_GIFTModel.h"
#include "model/Model.h"
#include "ui/controls/scroller.h"
#include "ui/media/image.h"
#include "ui/media/image_fetch.h"
#include "ui/text/rich_text.h"

#include <QUrl>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

namespace {

// The name of a gift by its price code; an unknown code names nothing.
QString giftName(const QString& code) {
    const std::pair<const char16_t*, const model::LANGModel*> gifts[] = {
        {u"50", &A_SHOW_FORM::AS_010},  {u"100", &A_SHOW_FORM::AS_011},
        {u"150", &A_SHOW_FORM::AS_019}, {u"200", &A_SHOW_FORM::AS_012},
        {u"300", &A_SHOW_FORM::AS_013}, {u"500", &A_SHOW_FORM::AS_014},
    };
    for (const auto& [gift, name] : gifts) {
        if (code == QStringView(gift))
            return name->GET();
    }
    return QString();
}

bool isOnline(const QString& state) {
    return state == u"1" || state == u"2" || state == u"3";
}

// Only an http or https address is ever fetched; anything else is no picture.
bool isPhotoAddress(const Value& entry) {
    if (!entry.isString() || entry.string().isEmpty())
        return false;
    return ui::ImageFetch::isFetchable(QUrl(entry.string()));
}

} // namespace

void A_SHOW_FORM::Handler_A_SHOW(runtime::Event& e) {
    const QString& type = e.type();
    if (type == Model::ACT_250) {
        m_answeredWhileRequested = Model::isRaising(Model::CON_240);
        comps::Comp::LOADING_CLOSE();
        // Each host's page from its top, and its photo strip from its first photo.
        SHOW->setVerticalScrollPosition(0);
        PHOTO_STRIP->setHorizontalScrollPosition(0);
        render();
        showPhotos();
    } else if (type == Model::ACT_251) {
        m_answeredWhileRequested = Model::isRaising(Model::CON_240);
        comps::Comp::LOADING_CLOSE();
        comps::Comp::ALERT1_MSG_OPEN(this, AS_016.GET(), QString());
        // The notice stays over whatever screen the way back leads to.
        BACK_BTN_CLICK();
    } else if (type == Model::CON_240) {
        // The indicator is for an answer still to come, over this screen: a request that
        // failed as it was sent has already gone back, and its indicator would stay behind.
        const bool answered = std::exchange(m_answeredWhileRequested, false);
        if (!answered && Model::currentState == u"A_SHOW")
            comps::Comp::LOADING_OPEN(this);
        Model::currentEVENT = Model::CON_240;
    }
}

// Every value of the service goes in as text; only the page's own markup is read as markup.
void A_SHOW_FORM::render() {
    const model::AModel& host = *Model::A_DATA;

    A_SHOW_DATA_TITLE->setMarkup(ui::RichTextBuilder()
                                     .markup(u"<font size='15' color='#000000'>")
                                     .text(host.NAME)
                                     .text(AS_006.GET())
                                     .markup(u"</font>")
                                     .build());

    A_SHOW_DATA->setMarkup(ui::RichTextBuilder()
                               .markup(u"<font size='15' color='#000000'>")
                               .text(host.NAME)
                               .markup(u"<font size='12' color='#656565'>(")
                               .text(host.AID)
                               .markup(u")</font>, ")
                               .text(host.AGE)
                               .text(AS_001.GET())
                               .text(A_SEXTYPE_DATA.value(host.SEXTYPE))
                               .markup(u" ")
                               .text(host.SEXTYPE)
                               .markup(u"<BR>")
                               .text(host.H)
                               .markup(u"cm, ")
                               .text(host.W)
                               .markup(u"kg, ")
                               .text(A_R12_DATA.value(host.R12))
                               .markup(u"</font>")
                               .build());

    // The state's own <font> stays open to the end of the text.
    ui::RichTextBuilder status;
    status.markup(u"<font size='12' color='#000000'>")
        .markup(u"<font size='12'><B>")
        .text(AS_002.GET())
        .markup(u"</B>");
    if (isOnline(host.STAT))
        status.markup(u" <font color='#037300'>").text(AS_003.GET());
    else
        status.markup(u" <font color='#ff0000'>").text(AS_004.GET());
    status.markup(u"</font><BR>")
        .markup(u"<B>")
        .text(AS_005.GET())
        .markup(u"</B>")
        .text(host.LTIME)
        .markup(u"</font>");
    A_SHOW_DATA2->setMarkup(status.build());

    A_SHOW_MEMO_TITLE->setMarkup(ui::RichTextBuilder()
                                     .markup(u"<font size='15' color='#000000'>")
                                     .text(AS_007.GET())
                                     .markup(u"</font>")
                                     .build());
    A_SHOW_MEMO->setMarkup(ui::RichTextBuilder()
                               .markup(u"<font size='15' color='#000000'>")
                               .text(host.MEMO)
                               .markup(u"</font>")
                               .build());

    ui::RichTextBuilder gifts;
    gifts.markup(u"<font size='12' color='#000000'>");
    const model::GiftList& received = *Model::A_GIFT_DATA.get();
    for (int i = 0; i < received.length(); ++i) {
        const auto& gift = received.getItemAt(i);
        if (!gift)
            continue;
        gifts.text(AS_008.GET())
            .text(gift->NAME)
            .text(AS_009.GET())
            .text(giftName(gift->TYPE_PAY))
            .markup(u"(")
            .text(gift->SDATE)
            .markup(u")<BR><BR>");
    }
    gifts.markup(u"</font>");

    A_SHOW_GIFT_TITLE->setMarkup(ui::RichTextBuilder()
                                     .markup(u"<font size='15' color='#000000'>")
                                     .text(AS_015.GET())
                                     .markup(u"</font>")
                                     .build());
    A_SHOW_GIFT->setMarkup(gifts.build());
}

// A position without a photo is hidden and keeps its place in the strip; its earlier picture
// stays out of sight until a later host has a photo there.
void A_SHOW_FORM::showPhotos() {
    const Value& addresses = Model::A_DATA->A_PH_DATA;
    const auto images = photos();
    for (int i = 0; i < int(images.size()); ++i) {
        ui::Image* image = images[std::size_t(i)];
        const Value entry =
            addresses.isArray() && i < addresses.length() ? addresses.at(i) : Value::undefined();
        if (!isPhotoAddress(entry)) {
            image->setVisible(false);
            continue;
        }
        if (image->sourceUrl() != entry.string()) {
            // The next picture sizes the image anew.
            image->setWidth(ui::kUnset);
            image->setHeight(ui::kUnset);
        }
        image->setSource(entry.string());
        image->setVisible(true);
    }
}

} // namespace views
