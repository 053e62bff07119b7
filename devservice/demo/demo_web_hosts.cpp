// The host requests: the all-hosts list, the room server of a host, free chat, a host's
// profile, and the version check.
#include "devservice/demo/answer_fields.h"
#include "devservice/demo/demo_web_services.h"
#include "devservice/script_escape.h"

#include <QRandomGenerator>

namespace devservice::demo {

using namespace Qt::StringLiterals;
using runtime::Value;

namespace {

constexpr qsizetype kMaxChatLine = 200;

} // namespace

// ["", "", "", "FMS_LIST_ALL" or "A_GIFT_SHOW", "", "", site, host id]
Answer DemoWebServices::hostList(const RemotingCall&) {
    QList<const DemoHost*> hosts;
    for (const DemoHost& h : m_data.hosts)
        hosts << &h;
    return Answer::result(hostColumns(hosts, true));
}

// [account, password, "", "FMS_LIST", "", "", site, host id]. Guests enter rooms too, so the
// account is not checked here; the room checks members when they sign in there.
Answer DemoWebServices::roomServer(const RemotingCall& call) {
    const DemoHost* h = m_data.host(argumentText(call, 7));
    if (!h)
        return Answer::result(answerObject({{u"ACTION"_s, u"FMS_LIST"_s}}));
    Value answer =
        answerObject({{u"ACTION"_s, u"FMS_LIST"_s},
                      {u"FMS_TITLE"_s, u"ROOM"_s},
                      {u"FMS_FCS"_s, Value::array({m_settings.mediaHost})},
                      {u"FMS_NAME"_s, Value::array({scriptEscape(h->name)})},
                      {u"SID"_s, QString::number(QRandomGenerator::global()->generate64(), 16)},
                      {u"FMS_R4"_s, Value::array({h->state})}});
    if (h->roomOpens())
        answer.set(u"CONNECT_ID"_s, m_data.issueConnectionId(h->id));
    return Answer::result(answer);
}

// [user id, site, sex, "V6UP_SENT", display name, target name, text, host id]: the line is
// accepted as typed, trimmed and cut to a sensible length.
Answer DemoWebServices::freeChat(const RemotingCall& call) {
    const QString say = argumentText(call, 6).trimmed().left(kMaxChatLine);
    return Answer::result(answerObject({{u"SAY"_s, say}, {u"TONAME"_s, argumentText(call, 5)}}));
}

// ["A_SHOW", host id, seven nulls]
Answer DemoWebServices::profile(const RemotingCall& call) {
    const DemoHost* h = m_data.host(argumentText(call, 1));
    if (!h)
        return Answer::fault(u"A_SHOW.NoHost"_s, u"no such host"_s);
    Value photos = Value::array();
    for (int i = 1; i <= h->photoCount; ++i)
        photos.append(m_addresses.photos + u"/A_PH/"_s + h->id + u'/' + QString::number(i) +
                      u"-200x200.jpg"_s);
    Value giftAid = Value::array(), giftUid = Value::array(), giftPrice = Value::array(),
          giftDate = Value::array(), giftName = Value::array(), giftMemo = Value::array();
    for (const DemoGift& g : h->gifts) {
        giftAid.append(h->id);
        giftUid.append(g.fromUserId);
        giftPrice.append(g.price);
        giftDate.append(scriptEscape(g.date));
        giftName.append(scriptEscape(g.fromName));
        giftMemo.append(scriptEscape(g.memo));
    }
    return Answer::result(answerObject({{u"A_NAME"_s, h->name},
                                        {u"A_SEX"_s, h->sex},
                                        {u"A_SEX_TYPE"_s, h->region},
                                        {u"A_AGE"_s, h->age},
                                        {u"A_R12"_s, h->bloodType},
                                        {u"A_H"_s, h->height},
                                        {u"A_W"_s, h->weight},
                                        {u"A_TITLE"_s, h->title},
                                        {u"A_MEMO"_s, h->memo},
                                        {u"A_LTIME"_s, h->lastOnline},
                                        {u"A_STAT"_s, h->state},
                                        {u"AID"_s, h->id},
                                        {u"A_PH"_s, photos},
                                        {u"GIFT_AID"_s, giftAid},
                                        {u"GIFT_UID"_s, giftUid},
                                        {u"GIFT_TYPE_PAY"_s, giftPrice},
                                        {u"GIFT_SDATE"_s, giftDate},
                                        {u"GIFT_NAME"_s, giftName},
                                        {u"GIFT_MEMO"_s, giftMemo}}));
}

// [client version, site, language, platform, platform version]
Answer DemoWebServices::version(const RemotingCall&) {
    return Answer::result(
        answerObject({{u"APK_VER"_s, m_data.version.version},
                      {u"APK_URL"_s, m_addresses.service + u"/APK/APP/update.phtml"_s},
                      {u"APK_VER_TITLE"_s, m_data.version.title},
                      {u"APK_MEMO"_s, m_data.version.memo}}));
}

} // namespace devservice::demo
