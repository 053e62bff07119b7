#include "devservice/demo/demo_room.h"

#include "devservice/demo/script_escape.h"
#include "devservice/media_server.h"
#include "devservice/media_session.h"

#include <QTime>

namespace devservice::demo {

using namespace Qt::StringLiterals;
using runtime::Value;

namespace {

const QString kApplication = u"FCS_CHAT3/"_s;
constexpr int kConnectArguments = 8; // name, "UU_APP", host, user id, connection id, sex, ...
constexpr qsizetype kMaxChatLine = 200;

QString argument(const QList<Value>& arguments, qsizetype index) {
    const Value v = arguments.value(index);
    return v.isNullOrUndefined() ? u""_s : v.asText();
}

Value rejection(const QString& code) {
    Value application = Value::object();
    application.set(u"STAT"_s, code);
    return application;
}

QString number(double value) {
    return Value(value).asText();
}

} // namespace

DemoRoom::DemoRoom(DemoData& data, MediaServer& media, QObject* parent)
    : QObject(parent)
    , m_data(data)
    , m_media(media) {
    media.setConnectHandler([this](const ConnectRequest& request) { return decide(request); });
    connect(&media, &MediaServer::clientConnected, this, &DemoRoom::entered);
    connect(&media, &MediaServer::clientClosed, this, [this](int id) { m_visitors.remove(id); });
    media.handle(u"UID_LOGON"_s, [this](const ClientCall& call) { return signIn(call); });
    media.handle(u"SENT"_s, [this](const ClientCall& call) { return say(call); });
    media.handle(u"PAY_ACTION"_s, [this](const ClientCall& call) { return pay(call); });
}

int DemoRoom::viewers(const QString& hostId) const {
    return int(std::count_if(m_visitors.cbegin(), m_visitors.cend(),
                             [&](const Visitor& v) { return v.hostId == hostId; }));
}

// Only an online host's room opens, and only with a connection id issued for it.
ConnectDecision DemoRoom::decide(const ConnectRequest& request) {
    if (!request.app.startsWith(kApplication) || request.arguments.size() < kConnectArguments)
        return ConnectDecision::reject();
    const QString hostId = request.app.mid(kApplication.size());
    const DemoHost* host = m_data.host(hostId);
    if (!host)
        return ConnectDecision::reject();
    if (host->state != kOnline)
        return ConnectDecision::reject(rejection(u"-200"_s));
    const QString connectionId = argument(request.arguments, 4);
    if (!m_data.isConnectionIdFor(connectionId, hostId))
        return ConnectDecision::reject(rejection(u"7"_s));
    Visitor visitor;
    visitor.hostId = hostId;
    visitor.name = argument(request.arguments, 0);
    visitor.sex = argument(request.arguments, 5);
    visitor.connectionId = connectionId;
    visitor.wantsSignIn = !argument(request.arguments, 3).isEmpty();
    m_visitors.insert(request.session, visitor);
    return ConnectDecision::accept();
}

// The room's first word; a member's sign-in call follows, a guest is ready at once.
void DemoRoom::entered(MediaSession* session) {
    const auto it = m_visitors.constFind(session->id());
    const DemoHost* host = it == m_visitors.cend() ? nullptr : m_data.host(it->hostId);
    if (!host)
        return;
    Value data = Value::array();
    data.append(it->connectionId);
    for (int i = 1; i < 7; ++i)
        data.append(u""_s);
    data.append(QString::number(host->roomKind));
    data.append(QString::number(host->priceMany));
    data.append(QString::number(host->priceOne));
    data.append(scriptEscape(host->name));
    status(session, u"0"_s, data);
    if (!it->wantsSignIn)
        ready(session);
}

// [account, display name, credential, sex, region, age, room, host id]
CallAnswer DemoRoom::signIn(const ClientCall& call) {
    const auto it = m_visitors.find(call.session);
    MediaSession* session = m_media.session(call.session);
    const DemoHost* host = it == m_visitors.end() ? nullptr : m_data.host(it->hostId);
    if (!host || !session)
        return CallAnswer::none();
    const DemoMember* member =
        m_data.signIn(argument(call.arguments, 0), argument(call.arguments, 2));
    if (!member) {
        status(session, u"2"_s, Value::array());
        ready(session); // stays as a guest
        return CallAnswer::none();
    }
    it->userId = member->userId;
    if (!argument(call.arguments, 1).isEmpty())
        it->name = argument(call.arguments, 1);
    status(session, u"1"_s, standing(*it, *host));
    ready(session);
    return CallAnswer::none();
}

void DemoRoom::ready(MediaSession* session) {
    const Visitor visitor = m_visitors.value(session->id());
    const DemoHost* host = m_data.host(visitor.hostId);
    if (!host)
        return;
    session->callClient(u"CHAT_STAT"_s, {u"111"_s, u""_s, u""_s});
    line(session, host->name, host->sex, u"歡迎來到我的房間!"_s, visitor.name, u"FF3399"_s);
    startFreeVideo(session, *host);
}

void DemoRoom::startFreeVideo(MediaSession* session, const DemoHost& host) {
    if (!host.isLive())
        return;
    session->callClient(u"FCS_STAT_AV_SHOW"_s, {u"205"_s, Value::null(), Value::null(), 5,
                                                host.name, host.videoStream(), Value::null()});
}

// The viewer's standing as the room reports it: [name, "", "", user id, points, "0", "0",
// room kind, one-to-many price, one-to-one price, total paid].
Value DemoRoom::standing(const Visitor& visitor, const DemoHost& host) {
    const DemoMember* member = m_data.memberById(visitor.userId);
    Value data = Value::array();
    data.append(scriptEscape(visitor.name));
    data.append(u""_s);
    data.append(u""_s);
    data.append(visitor.userId);
    data.append(number(member ? member->points : 0));
    data.append(u"0"_s);
    data.append(u"0"_s);
    data.append(QString::number(host.roomKind));
    data.append(QString::number(host.priceMany));
    data.append(QString::number(host.priceOne));
    data.append(number(member ? member->totalPay : 0));
    return data;
}

// [colour, text, target name, auto-target, mood, music, mood word, sign word]
CallAnswer DemoRoom::say(const ClientCall& call) {
    const auto it = m_visitors.constFind(call.session);
    if (it == m_visitors.cend())
        return CallAnswer::none();
    const QString text = argument(call.arguments, 1).left(kMaxChatLine);
    if (text.trimmed().isEmpty())
        return CallAnswer::none();
    for (MediaSession* session : m_media.sessions())
        if (m_visitors.value(session->id()).hostId == it->hostId)
            line(session, it->name, it->sex, text, argument(call.arguments, 2),
                 argument(call.arguments, 0));
    return CallAnswer::none();
}

// [host id, show mode, show mode, connection id, payment marker, site]
CallAnswer DemoRoom::pay(const ClientCall& call) {
    const auto it = m_visitors.constFind(call.session);
    MediaSession* session = m_media.session(call.session);
    DemoHost* host = it == m_visitors.cend() ? nullptr : m_data.host(it->hostId);
    if (!host || !session)
        return CallAnswer::none();
    DemoMember* member = m_data.memberById(it->userId);
    const double mode = call.arguments.value(1).asNumber();
    if (mode == 2 || mode == 3) {
        const double price = mode == 2 ? host->priceMany : host->priceOne;
        if (!member || member->points < price) {
            status(session, u"-2000"_s, standing(*it, *host));
            return CallAnswer::none();
        }
        member->points -= price;
        member->totalPay += price;
        if (!member->paid.contains(host->id))
            member->paid << host->id;
        status(session, mode == 2 ? u"202"_s : u"203"_s, standing(*it, *host));
        session->callClient(u"AV_SHOW"_s, {mode, host->name, host->videoStream()});
        if (mode == 3)
            session->callClient(u"AV_PUBLISH"_s,
                                {3, u"VIEWER_"_s + QString::number(session->id())});
        return CallAnswer::none();
    }
    // Any other mode ends the paid show: back to free chat, and to the free video.
    status(session, u"201"_s, standing(*it, *host));
    startFreeVideo(session, *host);
    return CallAnswer::none();
}

void DemoRoom::status(MediaSession* session, const QString& code, const Value& data) {
    session->callClient(u"FCS_STAT"_s, {code, u""_s, data});
}

// A chat line: [time, sex, name, colour, text, target, auto-target, mood, music, address, mood
// word, sign word, room, host id, target sex].
void DemoRoom::line(MediaSession* session, const QString& from, const QString& sex,
                    const QString& text, const QString& to, const QString& colour) {
    const Visitor visitor = m_visitors.value(session->id());
    session->callClient(u"r1"_s, {QTime::currentTime().toString(u"HH:mm:ss"_s), sex, from, colour,
                                  text, to, u"1"_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                  visitor.hostId, visitor.hostId, visitor.sex});
}

} // namespace devservice::demo
