#include "devservice/room_application.h"

#include "devservice/media_server.h"
#include "devservice/media_session.h"
#include "devservice/script_escape.h"
#include "runtime/timer.h"

#include <QDateTime>
#include <QTime>

namespace devservice {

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

// The show clock as the room reports it: whole seconds, or "00:00" without a show.
QString showClock(qint64 startMs) {
    if (startMs == 0)
        return u"00:00"_s;
    return QString::number((QDateTime::currentMSecsSinceEpoch() - startMs) / 1000);
}

} // namespace

RoomApplication::RoomApplication(RoomDirectory& directory, MediaServer& media, QObject* parent)
    : QObject(parent)
    , m_directory(directory)
    , m_media(media) {
    media.setConnectHandler([this](const ConnectRequest& request) { return decide(request); });
    connect(&media, &MediaServer::clientConnected, this, &RoomApplication::entered);
    connect(&media, &MediaServer::clientClosed, this, [this](int id) { m_visitors.remove(id); });
    media.handle(u"UID_LOGON"_s, [this](const ClientCall& call) { return signIn(call); });
    media.handle(u"SENT"_s, [this](const ClientCall& call) { return say(call); });
    media.handle(u"PAY_ACTION"_s, [this](const ClientCall& call) { return pay(call); });
    media.handle(u"CHECK_ONLINE"_s, [this](const ClientCall& call) { return checkOnline(call); });
    connect(&m_bytesTimer, &QTimer::timeout, this, &RoomApplication::reportBytes);
}

RoomApplication::~RoomApplication() {
    m_media.setConnectHandler({});
}

void RoomApplication::refuseConnects(std::optional<Value> application) {
    m_connectRefusal = std::move(application);
}

void RoomApplication::refuseSignIns(const QString& code, int reports, const QString& text) {
    m_signInRefusal = code;
    m_signInRefusalReports = std::max(1, reports);
    m_signInRefusalText = text;
}

void RoomApplication::setBytesReportPeriod(int milliseconds) {
    if (milliseconds > 0)
        m_bytesTimer.start(milliseconds);
    else
        m_bytesTimer.stop();
}

int RoomApplication::viewers(const QString& hostId) const {
    return int(std::count_if(m_visitors.cbegin(), m_visitors.cend(),
                             [&](const Visitor& v) { return v.hostId == hostId; }));
}

int RoomApplication::paidViewers(const QString& hostId) const {
    return int(std::count_if(m_visitors.cbegin(), m_visitors.cend(),
                             [&](const Visitor& v) { return v.hostId == hostId && v.show != 0; }));
}

// Only the room of a host online or in a one-to-many show opens, and only with a connection id
// issued for it.
ConnectDecision RoomApplication::decide(const ConnectRequest& request) {
    if (m_connectRefusal)
        return ConnectDecision::reject(*m_connectRefusal);
    if (!request.app.startsWith(kApplication) || request.arguments.size() < kConnectArguments)
        return ConnectDecision::reject();
    const QString hostId = request.app.mid(kApplication.size());
    const std::optional<RoomHost> host = m_directory.host(hostId);
    if (!host)
        return ConnectDecision::reject();
    if (!host->online && !host->inOneToManyShow)
        return ConnectDecision::reject(rejection(u"-200"_s));
    const QString connectionId = argument(request.arguments, 4);
    if (!m_directory.isConnectionIdFor(connectionId, hostId))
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
void RoomApplication::entered(MediaSession* session) {
    const auto it = m_visitors.constFind(session->id());
    const std::optional<RoomHost> host =
        it == m_visitors.cend() ? std::nullopt : m_directory.host(it->hostId);
    if (!host)
        return;
    Value data = Value::array();
    data.append(it->connectionId);
    for (int i = 1; i < 7; ++i)
        data.append(u""_s);
    data.append(QString::number(host->roomKind));
    data.append(number(host->priceMany));
    data.append(number(host->priceOne));
    data.append(scriptEscape(host->name));
    status(session, u"0"_s, data);
    if (!it->wantsSignIn)
        ready(session);
}

// [account, display name, credential, sex, region, age, room, host id]
CallAnswer RoomApplication::signIn(const ClientCall& call) {
    const auto it = m_visitors.find(call.session);
    MediaSession* session = m_media.session(call.session);
    const std::optional<RoomHost> host =
        it == m_visitors.end() ? std::nullopt : m_directory.host(it->hostId);
    if (!host || !session)
        return CallAnswer::none();
    if (!m_signInRefusal.isEmpty()) {
        for (int i = 0; i < m_signInRefusalReports; ++i)
            status(session, m_signInRefusal, Value::array(), m_signInRefusalText);
        return CallAnswer::none();
    }
    const std::optional<QString> userId =
        m_directory.signIn(argument(call.arguments, 0), argument(call.arguments, 2));
    if (!userId) {
        status(session, u"2"_s, Value::array());
        ready(session); // stays as a guest
        return CallAnswer::none();
    }
    it->userId = *userId;
    if (!argument(call.arguments, 1).isEmpty())
        it->name = argument(call.arguments, 1);
    status(session, u"1"_s, standing(*it, *host));
    ready(session);
    return CallAnswer::none();
}

// A host in a one-to-many show is said to be busy there before the room is ready, so that the
// viewer knows it on the first ready word.
void RoomApplication::ready(MediaSession* session) {
    const Visitor visitor = m_visitors.value(session->id());
    const std::optional<RoomHost> host = m_directory.host(visitor.hostId);
    if (!host)
        return;
    if (host->inOneToManyShow)
        status(session, u"-222"_s, Value::array());
    session->callClient(u"CHAT_STAT"_s, {u"111"_s, u""_s, u""_s});
    line(session, host->name, host->sex, u"歡迎來到我的房間!"_s, visitor.name, u"FF3399"_s);
    if (!host->inOneToManyShow)
        startFreeVideo(session, *host);
}

void RoomApplication::startFreeVideo(MediaSession* session, const RoomHost& host) {
    if (host.videoStream.isEmpty())
        return;
    session->callClient(u"FCS_STAT_AV_SHOW"_s, {u"205"_s, Value::null(), Value::null(), 5,
                                                host.name, host.videoStream, Value::null()});
}

// Outside a paid show: the free video of an online host; a host still in a one-to-many show is
// busy there again.
void RoomApplication::outsidePaidShow(MediaSession* session, const RoomHost& host) {
    if (host.inOneToManyShow)
        status(session, u"-222"_s, Value::array());
    else
        startFreeVideo(session, host);
}

// The viewer's standing as the room reports it: [name, "", "", user id, points, "0", "0",
// room kind, one-to-many price, one-to-one price, points spent in this visit].
Value RoomApplication::standing(const Visitor& visitor, const RoomHost& host) const {
    const std::optional<RoomMember> member = m_directory.member(visitor.userId);
    Value data = Value::array();
    data.append(scriptEscape(visitor.name));
    data.append(u""_s);
    data.append(u""_s);
    data.append(visitor.userId);
    data.append(number(member ? member->points : 0));
    data.append(u"0"_s);
    data.append(u"0"_s);
    data.append(QString::number(host.roomKind));
    data.append(number(host.priceMany));
    data.append(number(host.priceOne));
    data.append(number(visitor.spent));
    return data;
}

// [colour, text, target name, auto-target, mood, music, mood word, sign word]
CallAnswer RoomApplication::say(const ClientCall& call) {
    const auto it = m_visitors.constFind(call.session);
    if (it == m_visitors.cend())
        return CallAnswer::none();
    const QString text = argument(call.arguments, 1).left(kMaxChatLine);
    if (text.trimmed().isEmpty())
        return CallAnswer::none();
    const Visitor speaker = *it;
    for (MediaSession* session : m_media.sessions())
        if (m_visitors.value(session->id()).hostId == speaker.hostId)
            line(session, speaker.name, speaker.sex, text, argument(call.arguments, 2),
                 argument(call.arguments, 0));
    return CallAnswer::none();
}

// [host id, show mode, show mode, connection id, payment marker, site]
CallAnswer RoomApplication::pay(const ClientCall& call) {
    const auto it = m_visitors.find(call.session);
    MediaSession* session = m_media.session(call.session);
    const std::optional<RoomHost> host =
        it == m_visitors.end() ? std::nullopt : m_directory.host(it->hostId);
    if (!host || !session)
        return CallAnswer::none();
    const double mode = call.arguments.value(1).asNumber();
    if (mode == 2 || mode == 3) {
        const bool many = mode == 2;
        const double price = many ? host->priceMany : host->priceOne;
        if (it->userId.isEmpty() || !m_directory.pay(it->userId, host->id, price)) {
            status(session, u"-2000"_s, standing(*it, *host));
            return CallAnswer::none();
        }
        it->spent += price;
        it->show = int(mode);
        it->showStart = QDateTime::currentMSecsSinceEpoch();
        startMinutes(call.session);
        status(session, many ? u"2020"_s : u"2030"_s, Value::array());
        // The host accepts at once: the viewer stops waiting for the host's answer.
        status(session, u"2000"_s, standing(*it, *host));
        status(session, many ? u"202"_s : u"203"_s, standing(*it, *host));
        session->callClient(u"AV_SHOW"_s, {mode, host->name, host->videoStream});
        if (!many)
            session->callClient(u"AV_PUBLISH"_s,
                                {3, u"VIEWER_"_s + QString::number(session->id())});
        return CallAnswer::none();
    }
    // Any other mode ends the paid show.
    endShow(session);
    return CallAnswer::none();
}

// Back to free chat with the member's standing, and to what the room shows outside a paid show.
void RoomApplication::endShow(MediaSession* session) {
    const auto it = m_visitors.find(session->id());
    const std::optional<RoomHost> host =
        it == m_visitors.end() ? std::nullopt : m_directory.host(it->hostId);
    if (!host)
        return;
    it->show = 0;
    it->showStart = 0;
    it->minute.reset();
    status(session, u"201"_s, standing(*it, *host));
    outsidePaidShow(session, *host);
}

void RoomApplication::startMinutes(int session) {
    // A show that ends inside the timer's own tick drops the timer there, which the runtime's
    // timer allows.
    auto minute = std::make_shared<runtime::Timer>(m_showMinuteMs);
    minute->addEventListener(runtime::TimerEvent::TIMER, this,
                             [this, session](runtime::Event&) { chargeMinute(session); });
    minute->start();
    m_visitors[session].minute = std::move(minute);
}

// The next minute of the running show, reported with the show's code and the new standing, or
// the show's end when the points no longer cover it. The room's status codes have none for that
// reason, so the room says it in a system message of the chat before it ends the show.
void RoomApplication::chargeMinute(int session) {
    const auto it = m_visitors.find(session);
    MediaSession* media = m_media.session(session);
    const std::optional<RoomHost> host =
        it == m_visitors.end() ? std::nullopt : m_directory.host(it->hostId);
    if (!host || !media || it->show == 0)
        return;
    const double price = it->show == 2 ? host->priceMany : host->priceOne;
    if (!m_directory.pay(it->userId, host->id, price)) {
        systemMessage(media, it->show == 2 ? u"您的點數不足，[一對多]已結束"_s
                                           : u"您的點數不足，[一對一]已結束"_s);
        endShow(media);
        return;
    }
    it->spent += price;
    status(media, it->show == 2 ? u"202"_s : u"203"_s, standing(*it, *host));
}

CallAnswer RoomApplication::checkOnline(const ClientCall& call) {
    if (m_visitors.contains(call.session))
        return CallAnswer::result(true);
    Value info = Value::object();
    info.set(u"level"_s, u"error"_s);
    info.set(u"code"_s, u"NetConnection.Call.Failed"_s);
    info.set(u"description"_s, u"Not in a room"_s);
    return CallAnswer::error(info);
}

void RoomApplication::reportBytes() {
    for (MediaSession* session : m_media.sessions()) {
        const auto it = m_visitors.constFind(session->id());
        if (it == m_visitors.cend())
            continue;
        session->callClient(u"LIVE_BYTES"_s, {QString::number(session->mediaBytesReceived()),
                                              QString::number(session->mediaBytesSent()),
                                              showClock(it->showStart), u""_s});
    }
}

void RoomApplication::status(MediaSession* session, const QString& code, const Value& data,
                             const QString& text) {
    session->callClient(u"FCS_STAT"_s, {code, text.isNull() ? u""_s : text, data});
}

// A chat line: [time, sex, name, colour, text, target, auto-target, mood, music, address, mood
// word, sign word, room, host id, target sex].
void RoomApplication::line(MediaSession* session, const QString& from, const QString& sex,
                           const QString& text, const QString& to, const QString& colour) {
    const Visitor visitor = m_visitors.value(session->id());
    session->callClient(u"r1"_s, {QTime::currentTime().toString(u"HH:mm:ss"_s), sex, from, colour,
                                  text, to, u"1"_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                  visitor.hostId, visitor.hostId, visitor.sex});
}

// A system message of the room: a chat line of the kind "9", which the client shows as the
// room's own word, with the time it is shown.
void RoomApplication::systemMessage(MediaSession* session, const QString& text) {
    const Visitor visitor = m_visitors.value(session->id());
    session->callClient(u"r1"_s, {u"9"_s, u""_s, u""_s, u""_s, text, u""_s, u""_s, u""_s, u""_s,
                                  u""_s, u""_s, u""_s, visitor.hostId, visitor.hostId, u""_s});
}

} // namespace devservice
