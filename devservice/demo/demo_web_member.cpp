// What a signed-in member does with hosts: favourites, the hosts paid for, gifts, reports and
// posts. These requests carry the member's user id and credential.
#include "devservice/demo/answer_fields.h"
#include "devservice/demo/demo_web_services.h"

#include <QDate>

namespace devservice::demo {

using namespace Qt::StringLiterals;
using runtime::Value;

namespace {

Answer wrongCredential() {
    return Answer::fault(u"Member.Password"_s, u"wrong user id or password"_s);
}

Answer outcome(const QString& action, const QString& error) {
    return Answer::result(answerObject({{u"ACTION"_s, action}, {u"ERR"_s, error}}));
}

} // namespace

// [action, user id, credential, host id, six nulls]
Answer DemoWebServices::addFavourite(const RemotingCall& call) {
    DemoMember* m = m_data.signInById(argumentText(call, 1), argumentText(call, 2));
    const QString hostId = argumentText(call, 3);
    if (!m)
        return wrongCredential();
    if (!m_data.host(hostId))
        return Answer::fault(u"A_MY_ADD.NoHost"_s, u"no such host"_s);
    if (!m->favourites.contains(hostId))
        m->favourites << hostId;
    return outcome(u"A_MY_ADD"_s, u"OK"_s);
}

Answer DemoWebServices::removeFavourite(const RemotingCall& call) {
    DemoMember* m = m_data.signInById(argumentText(call, 1), argumentText(call, 2));
    if (!m)
        return wrongCredential();
    m->favourites.removeAll(argumentText(call, 3));
    return outcome(u"A_MY_MOVE"_s, u"OK"_s);
}

// [action, user id, credential, seven nulls]
Answer DemoWebServices::favourites(const RemotingCall& call) {
    DemoMember* m = m_data.signInById(argumentText(call, 1), argumentText(call, 2));
    if (!m)
        return wrongCredential();
    QList<const DemoHost*> hosts;
    for (const QString& id : std::as_const(m->favourites))
        if (const DemoHost* h = m_data.host(id))
            hosts << h;
    return Answer::result(hostColumns(hosts, false));
}

Answer DemoWebServices::paidHosts(const RemotingCall& call) {
    DemoMember* m = m_data.signInById(argumentText(call, 1), argumentText(call, 2));
    if (!m)
        return wrongCredential();
    QList<const DemoHost*> hosts;
    for (const QString& id : std::as_const(m->paid))
        if (const DemoHost* h = m_data.host(id))
            hosts << h;
    return Answer::result(hostColumns(hosts, false));
}

// ["A_GIFT", user id, credential, host id, display name, price, memo, three nulls]: the price
// is taken from the points, and the gift shows on the host's profile.
Answer DemoWebServices::gift(const RemotingCall& call) {
    const QString action = u"A_GIFT"_s;
    DemoMember* m = m_data.signInById(argumentText(call, 1), argumentText(call, 2));
    if (!m)
        return outcome(action, u"PASSWORD"_s);
    DemoHost* h = m_data.host(argumentText(call, 3));
    const double price = call.arguments.value(5).asNumber();
    if (!h || !(price > 0))
        return outcome(action, u"TYPE"_s);
    if (m->points < price)
        return outcome(action, u"AC"_s);
    m->points -= price;
    m->totalPay += price;
    h->gifts.append({m->userId, m->name.isEmpty() ? m->account : m->name, QString::number(price),
                     QDate::currentDate().toString(Qt::ISODate), argumentText(call, 6).left(100)});
    return outcome(action, u"OK"_s);
}

// ["REPORT_ABUSE", user id, credential, host id, display name, reason, memo]
Answer DemoWebServices::report(const RemotingCall& call) {
    const QString action = u"REPORT_ABUSE"_s;
    DemoMember* m = m_data.signInById(argumentText(call, 1), argumentText(call, 2));
    if (!m)
        return outcome(action, u"PASSWORD"_s);
    if (!m_data.acceptReport(m->userId, QDateTime::currentDateTimeUtc()))
        return outcome(action, u"RESEND"_s);
    return outcome(action, u"OK"_s);
}

// Message-board posts and contact messages: accepted from members.
Answer DemoWebServices::post(const RemotingCall& call) {
    const QString action = argumentText(call, 0);
    if (!m_data.signInById(argumentText(call, 1), argumentText(call, 2)))
        return outcome(action, u"PASSWORD"_s);
    return outcome(action, u"OK"_s);
}

} // namespace devservice::demo
