#include "model/MY_CLASS.h"

#include "model/AppModel.h"
#include "model/Model.h"
#include "model/PUBLISH_MODEL.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "runtime/local_time.h"
#include "runtime/scheduler.h"

#include <QDebug>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace model {

namespace {

// Writes `value` at `index` of an array, growing it with undefined elements up to `index`.
void setElement(const runtime::Value& array, qsizetype index, const runtime::Value& value) {
    const auto data = array.arrayData();
    if (!data)
        return;
    if (index >= data->dense.size())
        data->dense.resize(index + 1);
    data->dense[index] = value;
}

// A slot as every table starts it: no party, state "-9", view "1".
std::shared_ptr<PUBLISH_MODEL> newSlot() {
    auto slot = std::make_shared<PUBLISH_MODEL>();
    slot->NAME = u""_s;
    slot->CONNECT_ID = u""_s;
    slot->STAT = u"-9"_s;
    slot->VIEW = u"1"_s;
    return slot;
}

void traceLine(const QString& head, const QStringList& arguments) {
    qDebug().noquote() << head + arguments.join(u' ');
}

} // namespace

MY_CLASS::MY_CLASS(std::shared_ptr<UserModel> ownerUser, std::shared_ptr<RoomModel> Room,
                   runtime::Value _root)
    : _root(std::move(_root))
    , ownerUser(std::move(ownerUser))
    , Room(std::move(Room)) {
    const auto& user = Model::USER;
    const auto& app = Model::APP;
    if (!user || !app)
        return;
    for (quint32 i = 0; i <= app->CAM_SHOW_MAX; ++i)
        setElement(user->CAM_SHOW, i, newSlot());
    for (quint32 i = 0; i <= app->MIC_SHOW_MAX; ++i)
        setElement(user->MIC_SHOW, i, newSlot());
    for (quint32 i = 0; i <= app->VIDEO_SHOW_MAX; ++i) {
        auto slot = newSlot();
        slot->TYPE_PAY = u""_s;
        setElement(user->VIDEO_SHOW, i, slot);
    }
    for (quint32 i = 0; i <= app->AUDIO_SHOW_MAX; ++i)
        setElement(user->AUDIO_SHOW, i, newSlot());
    for (quint32 i = 0; i <= app->PAY_SHOW_MAX; ++i) {
        auto slot = newSlot();
        slot->TYPE_PAY = u"1"_s;
        slot->NU = 0;
        slot->CLIENT_STAT = 0;
        setElement(user->PAY_SHOW, i, slot);
        setElement(Model::IN_NS, i, runtime::Value::null());
        setElement(Model::IN_NS_MIC, i, runtime::Value::null());
    }
    for (quint32 i = 0; i <= app->PAY_SHOW3_MAX; ++i) {
        auto slot = newSlot();
        slot->TYPE_PAY = u"1"_s;
        slot->CLIENT_STAT = 0;
        setElement(user->PAY_SHOW3, i, slot);
        setElement(Model::IN_NS, i, runtime::Value::null());
        setElement(Model::IN_NS_MIC, i, runtime::Value::null());
    }
}

double MY_CLASS::RETURN_SEC() {
    const double nowMs = runtime::Scheduler::current().now();
    const qint64 wholeMs = qint64(std::floor(nowMs));
    // Every host row is stamped and aged with this clock: the zone is not looked up per call.
    const runtime::LocalTime local = runtime::localTime(wholeMs);
    const QDate& date = local.date;
    const QTime& time = local.time;
    const double days =
        double(date.year() - 2006) * 365 + double(date.month() - 1) * 31 + double(date.day());
    const double seconds =
        days * 86400 + double(time.hour()) * 3600 + double(time.minute()) * 60 + time.second();
    return seconds + double(time.msec()) / 1000;
}

QString MY_CLASS::RETURN_APAY5(const RoomModel& Room) const {
    if (Room.R4 == u"3"_s)
        return u"  忙線中"_s;
    if (Room.R4 == u"2"_s)
        return u" 表演中"_s;
    switch (Room.PAY5) {
    case 2:
        return u"免費一對多"_s;
    case 3:
        return u"免費視訊"_s;
    case 4:
        return u"一對多視訊"_s;
    case 5:
        return u"VIP一對一"_s;
    case 6:
        return u"一對一視訊"_s;
    default:
        return u"免費聊天"_s;
    }
}

QString MY_CLASS::RETURN_VIEW(const UserModel& user) const {
    const bool byPhone = user.TYPE == u"TEL"_s;
    if (user.VIEW == 3)
        return byPhone ? u"一對一[電話]"_s : u"一對一"_s;
    if (user.VIEW == 2)
        return byPhone ? u"一對多[電話]"_s : u"一對多"_s;
    return u"免費"_s;
}

QString MY_CLASS::RETURN_ASEX(const RoomModel& Room) const {
    return Room.SEX == u"1"_s ? u"SEX1"_s : u"SEX0"_s;
}

QString MY_CLASS::RETURN_LTYPE(const UserModel& user) const {
    if (user.LTYPE == u"A"_s || user.LTYPE == u"AA"_s)
        return u"A"_s;
    if (user.LTYPE == u"UU"_s) {
        // The signed-in user's points against this instance's host price. Without a host
        // there is no price to reach, so the member counts as one who cannot pay.
        if (!Room || !Model::USER)
            return u"U"_s;
        return Model::USER->UP2_AC >= double(Room->PAY7) ? u"UU"_s : u"U"_s;
    }
    return u"FREE"_s;
}

QString MY_CLASS::RETURN_SEX(const UserModel& user) const {
    return user.SEX == u"1"_s ? u"SEX1"_s : u"SEX0"_s;
}

QString MY_CLASS::RETURN_CAM(const UserModel& user) const {
    const bool cam = user.CAM == u"1"_s;
    const bool mic = user.MIC == u"1"_s;
    if (cam && mic)
        return u"CAMMIC"_s;
    if (cam)
        return u"CAM"_s;
    if (mic)
        return u"MIC"_s;
    return u""_s;
}

QString MY_CLASS::RETURN_MIC(const UserModel& user) const {
    return user.MIC;
}

void MY_CLASS::R1_SHOW(const QString& a1, const QString& a2, const QString& a3, const QString& a4,
                       const QString& a5, const QString& a6, const QString& a7, const QString& a8,
                       const QString& a9, const QString& a10, const QString& a11,
                       const QString& a12, const QString& a13, const QString& a14,
                       const QString& a15) const {
    traceLine(u"public function R1_SHOW( "_s,
              {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15});
}

void MY_CLASS::R2_SHOW(const QString& a1, const QString& a2, const QString& a3, const QString& a4,
                       const QString& a5, const QString& a6, const QString& a7, const QString& a8,
                       const QString& a9, const QString& a10, const QString& a11,
                       const QString& a12, const QString& a13, const QString& a14,
                       const QString& a15) const {
    traceLine(u"public function R2_SHOW( "_s,
              {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15});
}

} // namespace model
