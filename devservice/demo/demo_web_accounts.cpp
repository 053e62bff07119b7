// The account requests: sign-in, reload, registration, password, name and contact changes and
// password recovery.
#include "devservice/demo/answer_fields.h"
#include "devservice/demo/demo_web_services.h"
#include "devservice/script_escape.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace devservice::demo {

using namespace Qt::StringLiterals;
using runtime::Value;

namespace {

// What the registration form lets through: 4 to 24 letters and digits, with at most one "_",
// "." or "-" inside.
bool isAccountName(const QString& text) {
    static const QRegularExpression pattern(u"\\A[A-Za-z0-9]+[_.-]?[A-Za-z0-9]+\\z"_s);
    return text.size() >= 4 && text.size() <= 24 && pattern.match(text).hasMatch();
}

bool isPassword(const QString& text) {
    return text.size() >= 4 && text.size() <= 24;
}

bool isEmail(const QString& text) {
    static const QRegularExpression pattern(u"^[^@\\s]+@[^@\\s]+$"_s);
    return text.isEmpty() || pattern.match(text).hasMatch();
}

bool isPhone(const QString& text) {
    static const QRegularExpression pattern(u"^[0-9+\\-]{0,20}$"_s);
    return pattern.match(text).hasMatch();
}

Answer refusal(const QString& action, const QString& reason) {
    return Answer::result(answerObject({{u"ACTION"_s, action},
                                        {u"CHK"_s, action + u"_ERR"_s},
                                        {u"ERR"_s, reason},
                                        {u"IP"_s, kClientAddress}}));
}

} // namespace

// [account, password, connection id, "UID_LOGON", login kind, sid, site, host id]
Answer DemoWebServices::signIn(const RemotingCall& call) {
    const QString action = u"UID_LOGON"_s;
    DemoMember* m = m_data.signIn(argumentText(call, 0), argumentText(call, 1));
    if (!m) {
        return Answer::result(answerObject({{u"ACTION"_s, action},
                                            {u"CHK"_s, u"UID_LOGON_ERR"_s},
                                            {u"ERR"_s, u"PASSWORD"_s},
                                            {u"SID"_s, u""_s},
                                            {u"U_ID"_s, u""_s},
                                            {u"IP"_s, kClientAddress}}));
    }
    const DemoHost* room = m_data.host(argumentText(call, 7));
    const QString sid = QString::number(QRandomGenerator::global()->generate64(), 16);
    return Answer::result(answerObject({
        {u"ACTION"_s, action},
        {u"CHK"_s, action},
        {u"SID"_s, sid},
        {u"NICKNAME"_s, scriptEscape(m->account)},
        // The credential of later requests: the service's own password check takes it.
        {u"PASSWORD"_s, scriptEscape(m->password)},
        {u"NAME"_s, scriptEscape(m->name)},
        {u"SEX"_s, m->sex},
        {u"PAY1"_s, room ? double(room->roomKind) : 0.0},
        {u"PAY2"_s, room ? double(room->priceMany) : 0.0},
        {u"PAY3"_s, room ? double(room->priceOne) : 0.0},
        {u"U_ID"_s, m->userId},
        {u"AC"_s, m->points},
        {u"TOTAL_PAY"_s, m->totalPay},
        {u"LEVEL"_s, m->level},
        {u"IP"_s, kClientAddress},
    }));
}

// ["UID_LOAD", account, password, five empty texts, site]
Answer DemoWebServices::reload(const RemotingCall& call) {
    const QString action = u"UID_LOAD"_s;
    DemoMember* m = m_data.signIn(argumentText(call, 1), argumentText(call, 2));
    if (!m)
        return refusal(action, u"PASSWORD"_s);
    return Answer::result(answerObject({{u"ACTION"_s, action},
                                        {u"CHK"_s, u"UID_LOGON"_s},
                                        {u"U_ID"_s, m->userId},
                                        {u"NAME"_s, scriptEscape(m->name)},
                                        {u"SEX"_s, m->sex},
                                        {u"EMAIL"_s, m->email},
                                        {u"TEL"_s, m->tel},
                                        {u"AC"_s, m->points},
                                        {u"LEVEL"_s, m->level},
                                        {u"IP"_s, kClientAddress}}));
}

// ["UID_REG", account, password, password again, name, sex index, e-mail, phone, site]
Answer DemoWebServices::registerMember(const RemotingCall& call) {
    const QString action = u"UID_REG"_s;
    const QString account = argumentText(call, 1);
    const QString password = argumentText(call, 2);
    const QString email = argumentText(call, 6);
    const QString tel = argumentText(call, 7);
    if (!isAccountName(account) || m_data.memberByAccount(account))
        return refusal(action, u"NICKNAME"_s);
    if (!isPassword(password) || password != argumentText(call, 3))
        return refusal(action, u"PASSWORD"_s);
    if (!isEmail(email))
        return refusal(action, u"EMAIL"_s);
    if (!isPhone(tel))
        return refusal(action, u"TEL"_s);
    DemoMember* m = m_data.addMember(account, password);
    m->email = email;
    m->tel = tel;
    m->sex = u""_s; // chosen later, with the display name
    return Answer::result(answerObject({{u"ACTION"_s, action},
                                        {u"CHK"_s, u"UID_REG_OK"_s},
                                        {u"U_ID"_s, m->userId},
                                        {u"NICKNAME"_s, scriptEscape(m->account)},
                                        {u"UIDPASSWORD"_s, scriptEscape(m->password)},
                                        {u"EMAIL"_s, m->email},
                                        {u"TEL"_s, m->tel},
                                        {u"IP"_s, kClientAddress}}));
}

// ["UID_UPDATE_PASSWORD", account, current password, new password, ..., site]
Answer DemoWebServices::changePassword(const RemotingCall& call) {
    const QString action = u"UID_UPDATE_PASSWORD"_s;
    DemoMember* m = m_data.signIn(argumentText(call, 1), argumentText(call, 2));
    const QString fresh = argumentText(call, 3);
    if (!m || !isPassword(fresh))
        return refusal(action, u"PASSWORD"_s);
    m->password = fresh;
    return Answer::result(answerObject({{u"ACTION"_s, action},
                                        {u"CHK"_s, action + u"_OK"_s},
                                        {u"PASSWORD"_s, scriptEscape(fresh)}}));
}

// ["UID_UPDATE_NAME", account, credential, "", display name, sex index, "", "", site]
Answer DemoWebServices::changeName(const RemotingCall& call) {
    const QString action = u"UID_UPDATE_NAME"_s;
    DemoMember* m = m_data.signIn(argumentText(call, 1), argumentText(call, 2));
    if (!m)
        return refusal(action, u"PASSWORD"_s);
    const QString name = argumentText(call, 4).trimmed();
    if (name.isEmpty() || name.size() > 24 ||
        std::any_of(m_data.members.cbegin(), m_data.members.cend(),
                    [&](const DemoMember& other) { return &other != m && other.name == name; }))
        return refusal(action, u"NAME"_s);
    const double sex = call.arguments.value(5).asNumber();
    m->name = name;
    m->sex = sex == 1 ? u"1"_s : u"0"_s;
    return Answer::result(answerObject({{u"ACTION"_s, action},
                                        {u"CHK"_s, action + u"_OK"_s},
                                        {u"NAME"_s, scriptEscape(m->name)},
                                        {u"SEX"_s, m->sex},
                                        {u"IP"_s, kClientAddress}}));
}

// ["UID_UPDATE", account, credential, "", "", "", e-mail, phone, site]
Answer DemoWebServices::changeContact(const RemotingCall& call) {
    const QString action = u"UID_UPDATE"_s;
    DemoMember* m = m_data.signIn(argumentText(call, 1), argumentText(call, 2));
    if (!m)
        return refusal(action, u"PASSWORD"_s);
    const QString email = argumentText(call, 6);
    const QString tel = argumentText(call, 7);
    if (!isEmail(email))
        return refusal(action, u"EMAIL"_s);
    if (!isPhone(tel))
        return refusal(action, u"TEL"_s);
    m->email = email;
    m->tel = tel;
    return Answer::result(answerObject({{u"ACTION"_s, action},
                                        {u"CHK"_s, u"UID_LOGON"_s},
                                        {u"EMAIL"_s, email},
                                        {u"TEL"_s, tel},
                                        {u"IP"_s, kClientAddress}}));
}

// ["UID_PASSWORD", account or "", "", "", "", "", e-mail or "", "", site]: the demo sends no
// mail; it only says whether it knows the account or the address.
Answer DemoWebServices::recoverPassword(const RemotingCall& call) {
    const QString action = u"UID_PASSWORD"_s;
    const QString account = argumentText(call, 1);
    const QString email = argumentText(call, 6);
    const bool known =
        account.isEmpty()
            ? !email.isEmpty() && std::any_of(m_data.members.cbegin(), m_data.members.cend(),
                                              [&](const DemoMember& m) { return m.email == email; })
            : m_data.memberByAccount(account) != nullptr;
    if (!known)
        return refusal(action, account.isEmpty() ? u"EMAIL"_s : u"NICKNAME"_s);
    return Answer::result(answerObject({{u"ACTION"_s, action}, {u"CHK"_s, action + u"_OK"_s}}));
}

} // namespace devservice::demo
