// The host profile request: the profile record, its photo list and the host's received gifts.
#include "chat/REMOTING.h"
#include "chat/remoting_answers.h"
#include "chat/remoting_call.h"
#include "model/AModel.h"
#include "model/A_GIFTModel.h"
#include "model/Model.h"

#include <QStringList>

namespace chat {

using namespace Qt::StringLiterals;
using namespace answers;
using model::Model;
using runtime::Value;

namespace {

// A_SHOW requires each of these to be an array before it writes anything. A column added to its
// gift loop must be listed here too, or it would be read unchecked.
const QStringList kGiftColumns{u"GIFT_AID"_s,   u"GIFT_UID"_s,  u"GIFT_TYPE_PAY"_s,
                               u"GIFT_SDATE"_s, u"GIFT_NAME"_s, u"GIFT_MEMO"_s};

// The profile record starts from its defaults, so nothing of the host shown before survives;
// its photo list stays the same array object, emptied.
void clearProfile(model::AModel& profile) {
    // This handle keeps the array alive while the record is replaced on the next line; code that
    // holds the same array then sees the new photos.
    Value photos = profile.A_PH_DATA;
    profile = model::AModel();
    if (photos.isArray()) {
        // Elements and named properties are stored apart, so both have to be cleared.
        photos.arrayData()->dense.clear();
        photos.arrayData()->named.clear();
        profile.A_PH_DATA = photos;
    }
}

// Expects a profile fresh from clearProfile: the photo part fills places from index 0 and relies
// on the list being empty.
void copyProfile(const Value& answer, model::AModel& profile) {
    const std::pair<QString, QString*> fields[] = {{u"A_NAME"_s, &profile.NAME},
                                                   {u"A_SEX"_s, &profile.SEX},
                                                   {u"A_SEX_TYPE"_s, &profile.SEXTYPE},
                                                   {u"A_AGE"_s, &profile.AGE},
                                                   {u"A_R12"_s, &profile.R12},
                                                   {u"A_H"_s, &profile.H},
                                                   {u"A_W"_s, &profile.W},
                                                   {u"A_TITLE"_s, &profile.TITLE},
                                                   {u"A_MEMO"_s, &profile.MEMO},
                                                   {u"A_LTIME"_s, &profile.LTIME},
                                                   {u"A_STAT"_s, &profile.STAT},
                                                   {u"AID"_s, &profile.AID}};
    for (const auto& [key, field] : fields)
        takeTextWhenPresent(*field, answer[key]);

    Value photoList = profile.A_PH_DATA;
    // Ten empty places come first, and photos then overwrite them. Three photos give three entries
    // and seven empty texts; twelve overwrite all ten and append two more.
    for (int i = 0; i < 10; ++i)
        photoList.append(u""_s);
    const Value photos = answer[u"A_PH"_s];
    if (photos.toBoolean()) {
        auto& dense = photoList.arrayData()->dense;
        for (qsizetype i = 0; i < photos.length(); ++i) {
            if (i < dense.size())
                dense[i] = photos.at(i);
            else
                dense.append(photos.at(i));
        }
    }
}

// An element that counts as false, such as a missing one, becomes an empty text instead of being
// converted.
QString giftField(const Value& element) {
    return element.toBoolean() ? unescapedText(element) : u""_s;
}

} // namespace

// The answer is checked first, then the old profile and gifts are cleared, then the new ones are
// written, and ACT_250 comes last. A failure raises ACT_251 and leaves the profile shown before
// intact.
void REMOTING::A_SHOW(const QString& aid) {
    DEV(u"A_SHOW"_s);
    if (!gatesOpen())
        return;
    CallRoads roads;
    roads.answer = [profile = Model::A_DATA](const Value& answer) {
        const Value giftAids = answer[u"GIFT_AID"_s];
        // GIFT_AID alone decides whether there are gifts. Without it the other gift columns are
        // neither checked nor read, and the answer is still a success.
        const bool hasGifts = giftAids.toBoolean();
        // Gift columns that cannot be read make the whole answer a failure, before anything is
        // written.
        if (hasGifts) {
            for (const QString& column : kGiftColumns)
                if (!answer[column].isArray()) {
                    raise(Model::ACT_251);
                    return;
                }
        }
        clearProfile(*profile);
        copyProfile(answer, *profile);
        // Done with or without new gifts, so a host who has none does not show those of the host
        // before.
        Model::REMOVEALL_A_GIFT_DATA();
        if (hasGifts) {
            // The columns are parallel: index i in each of the six describes one gift, and the
            // length of GIFT_AID sets the count.
            for (qsizetype i = 0; i < giftAids.length(); ++i) {
                auto gift = std::make_shared<model::A_GIFTModel>();
                const auto element = [&](const QString& column) { return answer[column].at(i); };
                gift->AID = giftField(element(u"GIFT_AID"_s));
                gift->UID = giftField(element(u"GIFT_UID"_s));
                gift->TYPE_PAY = giftField(element(u"GIFT_TYPE_PAY"_s));
                gift->SDATE = giftField(element(u"GIFT_SDATE"_s));
                gift->NAME = giftField(element(u"GIFT_NAME"_s));
                gift->MEMO = giftField(element(u"GIFT_MEMO"_s));
                Model::SET_A_GIFT_DATA(gift);
            }
        }
        raise(Model::ACT_250);
    };
    roads.fault = [] { raise(Model::ACT_251); };
    roads.callFailed = roads.fault;
    roads.securityError = roads.fault;
    roads.setUpError = roads.fault;
    // Seven nulls after the action and the host make up the nine arguments that the other requests
    // to this service send.
    QList<Value> arguments{u"A_SHOW"_s, aid};
    for (int i = 0; i < 7; ++i)
        arguments << Value::null();
    send({gateway(kAppGateway), kAccountService, arguments}, std::move(roads));
}

} // namespace chat
