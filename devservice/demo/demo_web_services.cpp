#include "devservice/demo/demo_web_services.h"

#include "devservice/demo/answer_fields.h"
#include "devservice/script_escape.h"

namespace devservice::demo {

using namespace Qt::StringLiterals;
using runtime::Value;

namespace {

// The services and the argument that names the action of their calls.
const QString kMain = u"fcs.FCS_REMOTING"_s;            // action 4th
const QString kAccount = u"fcs_uid.FCS_UID_REMOTING"_s; // action 1st
const QString kHostAid = u"fcs_aid.FCS_AID_REMOTING"_s;
const QString kAbuse = u"fcs_abuse.FCS_ABUSE_REMOTING"_s;
const QString kBoard = u"fcs_bbs.FCS_BBS_REMOTING"_s;
const QString kContact = u"fcs_contactus.FCS_CONTACTUS_REMOTING"_s;
const QString kVersion = u"fcs_ver.FCS_VER_REMOTING"_s;

} // namespace

DemoWebServices::DemoWebServices(DemoData& data, const DemoSettings& settings, Addresses addresses,
                                 ViewerCount viewers)
    : m_data(data)
    , m_settings(settings)
    , m_addresses(std::move(addresses))
    , m_viewers(std::move(viewers)) {}

void DemoWebServices::install(RemotingGateway& gateway) {
    gateway.setActionArgument(kMain, 3);
    for (const QString& target : {kAccount, kHostAid, kAbuse, kBoard, kContact})
        gateway.setActionArgument(target, 0);

    using Method = Answer (DemoWebServices::*)(const RemotingCall&);
    const struct {
        const QString& target;
        QString action;
        Method method;
    } table[] = {
        {kMain, u"UID_LOGON"_s, &DemoWebServices::signIn},
        {kMain, u"FMS_LIST_ALL"_s, &DemoWebServices::hostList},
        {kMain, u"A_GIFT_SHOW"_s, &DemoWebServices::hostList},
        {kMain, u"FMS_LIST"_s, &DemoWebServices::roomServer},
        {kMain, u"V6UP_SENT"_s, &DemoWebServices::freeChat},
        {kAccount, u"UID_LOAD"_s, &DemoWebServices::reload},
        {kAccount, u"UID_REG"_s, &DemoWebServices::registerMember},
        {kAccount, u"UID_UPDATE_PASSWORD"_s, &DemoWebServices::changePassword},
        {kAccount, u"UID_UPDATE_NAME"_s, &DemoWebServices::changeName},
        {kAccount, u"UID_UPDATE"_s, &DemoWebServices::changeContact},
        {kAccount, u"UID_PASSWORD"_s, &DemoWebServices::recoverPassword},
        {kAccount, u"A_SHOW"_s, &DemoWebServices::profile},
        {kHostAid, u"A_MY_ADD"_s, &DemoWebServices::addFavourite},
        {kHostAid, u"A_MY_MOVE"_s, &DemoWebServices::removeFavourite},
        {kHostAid, u"A_MY_SHOW"_s, &DemoWebServices::favourites},
        {kHostAid, u"A_TRADE_SHOW"_s, &DemoWebServices::paidHosts},
        {kHostAid, u"A_GIFT"_s, &DemoWebServices::gift},
        {kAbuse, u"REPORT_ABUSE"_s, &DemoWebServices::report},
        {kBoard, u"A_BBS_ADD"_s, &DemoWebServices::post},
        {kContact, u"UID_CONTACTUS_ADD"_s, &DemoWebServices::post},
        {kVersion, QString(), &DemoWebServices::version},
    };
    for (const auto& entry : table) {
        const Method method = entry.method;
        gateway.handle(entry.target, entry.action,
                       [this, method](const RemotingCall& call) { return (this->*method)(call); });
    }
}

Value DemoWebServices::hostColumns(const QList<const DemoHost*>& hosts, bool withListFields) const {
    Value aid = Value::array(), name = Value::array(), ar4 = Value::array(), ar8 = Value::array(),
          r3 = Value::array(), r4 = Value::array(), kind = Value::array(), many = Value::array(),
          one = Value::array(), number = Value::array();
    for (const DemoHost* h : hosts) {
        aid.append(h->id);
        name.append(scriptEscape(h->name));
        ar4.append(h->rating);
        ar8.append(h->ar8);
        r3.append(h->microphone.isEmpty() ? u"0"_s : h->microphone);
        r4.append(h->state);
        kind.append(double(h->roomKind));
        many.append(double(h->priceMany));
        one.append(double(h->priceOne));
        number.append(m_viewers ? m_viewers(h->id) : 0);
    }
    Value columns = answerObject({{u"FMS_AID"_s, aid},
                                  {u"FMS_NAME"_s, name},
                                  {u"FMS_AR4"_s, ar4},
                                  {u"FMS_AR8"_s, ar8},
                                  {u"FMS_R3"_s, r3},
                                  {u"FMS_R4"_s, r4},
                                  {u"FMS_PAY5"_s, kind},
                                  {u"FMS_PAY6"_s, many},
                                  {u"FMS_PAY7"_s, one}});
    if (withListFields) {
        columns.set(u"FMS_TITLE"_s, u"ZOVANTE"_s);
        columns.set(u"FMS_NUMBER"_s, number);
    }
    return columns;
}

} // namespace devservice::demo
