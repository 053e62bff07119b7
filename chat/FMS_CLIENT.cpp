// The server's calls into the client, but the room status (FMS_CLIENT_status.cpp).
#include "chat/FMS_CLIENT.h"

#include "chat/FMS.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/PUBLISH_MODEL.h"
#include "model/SayModel.h"
#include "model/UserModel.h"
#include "runtime/deferred_calls.h"
#include "runtime/net/net_connection.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"

namespace chat {

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace {

// The bound is both minimum and maximum for r1, so a line with any other number of fields is
// refused before the handler runs. The target table in r1 has this length too, and both must
// change together.
constexpr int kChatLineFields = 15;
constexpr int kReadFields = 25;

// An argument as the operation declares it: a text (null when left off or null), an unsigned
// number (0 when left off, the 32-bit wrap of anything else), or any value.
QString text(const QList<Value>& arguments, qsizetype index) {
    // QList::value gives a default Value past the end, so operations called with fewer arguments
    // than their maximum need no length check of their own.
    return arguments.value(index).asText();
}

quint32 whole(const QList<Value>& arguments, qsizetype index) {
    return arguments.value(index).toUint32();
}

Value nothing() {
    return Value::undefined();
}

} // namespace

FMS_CLIENT::FMS_CLIENT(FMS* owner, std::shared_ptr<model::RoomModel> Room_,
                       std::shared_ptr<model::UserModel> onwerUser)
    : _root(owner)
    , ownerUser(std::move(onwerUser))
    , Room(std::move(Room_))
    , FMS_DATA(Model::FMS) {
    using Args = const QList<Value>&;
    addMethod(u"close"_s, 0, 0, [this](Args) {
        close();
        return nothing();
    });
    // The data is handed on as a raw Value, because a status may carry an array, and turning it
    // into text here would lose its elements.
    addMethod(u"FCS_STAT_AV_SHOW"_s, 0, 7, [this](Args a) {
        FCS_STAT_AV_SHOW(text(a, 0), text(a, 1), a.value(2), whole(a, 3), text(a, 4), text(a, 5),
                         text(a, 6));
        return nothing();
    });
    addMethod(u"FCS_STAT"_s, 0, 3,
              [this](Args a) { return Value(FCS_STAT(text(a, 0), text(a, 1), a.value(2))); });
    addMethod(u"LIVE_BYTES"_s, 0, 4, [this](Args a) {
        LIVE_BYTES(text(a, 0), text(a, 1), text(a, 2), text(a, 3));
        return nothing();
    });
    addMethod(u"r1"_s, kChatLineFields, kChatLineFields, [this](Args a) {
        QStringList fields;
        for (qsizetype i = 0; i < kChatLineFields; ++i)
            fields << text(a, i);
        r1(fields);
        return nothing();
    });
    addMethod(u"CHAT_STAT"_s, 0, 3,
              [this](Args a) { return Value(CHAT_STAT(text(a, 0), text(a, 1), text(a, 2))); });
    // Only the show type is required. Called with that alone, the marker arrives as a null text
    // and AV_SHOW leaves the user's TYPE untouched.
    addMethod(u"AV_SHOW"_s, 1, 4, [this](Args a) {
        AV_SHOW(whole(a, 0), text(a, 1), text(a, 2), text(a, 3));
        return nothing();
    });
    addMethod(u"STOP_SHOW"_s, 0, 0, [this](Args) {
        STOP_SHOW();
        return nothing();
    });
    addMethod(u"AV_PUBLISH"_s, 1, 2, [this](Args a) {
        AV_PUBLISH(whole(a, 0), text(a, 1));
        return nothing();
    });
    addMethod(u"STOP_PUBLISH"_s, 0, 0, [this](Args) {
        STOP_PUBLISH();
        return nothing();
    });
    // Calls the room makes whose values the client has no use for: accepted, and ignored.
    const auto ignored = [](Args) { return nothing(); };
    addMethod(u"FCS_STAT_UPDATE"_s, 5, 5, ignored);
    addMethod(u"READ_STAT"_s, 1, 1, ignored);
    addMethod(u"read"_s, 2, kReadFields, ignored);
    addMethod(u"read_array"_s, kReadFields, kReadFields, ignored);
    addMethod(u"CONFORM_PUBLISH"_s, 2, 2, ignored);
}

// Null when the owner is gone or no shared pointer holds it. Callers keep the result in a local
// until they return, so a handler that drops the room during a raise cannot destroy the owner in
// the middle of the call.
std::shared_ptr<FMS> FMS_CLIENT::pinOwner() const {
    return _root ? _root->weak_from_this().lock() : nullptr;
}

// Any LTYPE other than A and AA counts as a viewer, the empty one included.
bool FMS_CLIENT::isViewer() const {
    return ownerUser->LTYPE != u"A" && ownerUser->LTYPE != u"AA";
}

// The call arrives inside the connection's own dispatch, which must finish before the
// connection is closed and the owner's listeners go: the room is left right after it.
void FMS_CLIENT::close() {
    const QPointer<FMS> owner = _root;
    if (!owner)
        return; // its room has been left already
    // The lambda captures the guarded owner and the record but not this client, which may no
    // longer exist when the deferred call runs.
    runtime::callLater(owner, [owner, record = FMS_DATA] {
        // A later room's record is not this connection's to reset.
        if (record->CLIENT_NC != owner->connection()) {
            // The shared record already belongs to another connection, so only the old owner is
            // reset. The record stays as it is and NET_204 is not raised, since the newer room
            // would take it for its own close.
            owner->RESET();
            return;
        }
        // The record and the owner are both reset before the closing event goes out, so handlers
        // of NET_204 find the old room already cleared.
        record->RESET();
        owner->UNLOAD(u"系統登出!"_s);
        owner->RESET();
        // The room learns that its connection is gone, as from any other close by the server.
        Model::setValue(Model::NET_204,
                        Value(runtime::NetStatusEvent::withCode(runtime::status::kConnectClosed)));
    });
}

void FMS_CLIENT::FCS_STAT_AV_SHOW(const QString& code, const QString& text, const Value& data,
                                  quint32 showType, const QString& publisher, const QString& play,
                                  const QString& marker) {
    // FCS_STAT drops its own pin when it returns, so this outer one is needed to hold the owner
    // until AV_SHOW has run as well. AV_SHOW goes second and builds on the status just set: after
    // code 2020 a show type of 2 leaves ALERT_STAT at 106.
    const auto keep = pinOwner();
    FMS_DATA->FMS_FCS_STAT_LTIME = 0;
    FCS_STAT(code, text, data);
    AV_SHOW(showType, publisher, play, marker);
}

void FMS_CLIENT::LIVE_BYTES(const QString& bytesIn, const QString& bytesOut, const QString& clock,
                            const QString& fourth) {
    Q_UNUSED(fourth);
    model::FmsModel& fms = *FMS_DATA;
    // An empty clock leaves TIME_SHOW as it was. A plain number such as "90" is stored as 90.
    if (!clock.isEmpty())
        fms.TIME_SHOW =
            clock == u"00:00" ? 0 : Value(Value(clock).asNumber()).toUint32(); // NaN gives 0
    // A "-1" on either side resets both counters, and this is tested before "NaN": the pair "-1"
    // and "NaN" shows "0" and "0", not "---".
    if (bytesIn == u"-1" || bytesOut == u"-1") {
        fms.IN_BYTES = u"0"_s;
        fms.OUT_BYTES = u"0"_s;
        return;
    }
    fms.IN_BYTES = bytesIn == u"NaN" ? u"---"_s : bytesIn;
    fms.OUT_BYTES = bytesOut == u"NaN" ? u"---"_s : bytesOut;
}

void FMS_CLIENT::r1(const QStringList& fields) {
    auto line = std::make_shared<model::SayModel>();
    // The order of this table is the order in which the server sends the fields. Swapping two
    // entries still compiles but puts texts into the wrong members.
    QString* const targets[kChatLineFields] = {
        &line->LTIME,     &line->SEX,       &line->NAME, &line->COLOR, &line->SAY,
        &line->TONAME,    &line->AUTOTO,    &line->MOOD, &line->MUSIC, &line->IP,
        &line->WORD_MOOD, &line->WORD_SIGN, &line->ROOM, &line->AID,   &line->TSEX};
    for (qsizetype i = 0; i < kChatLineFields; ++i)
        *targets[i] = fields.value(i);
    Model::setValue(Model::ACT_240, Value(line));
}

QString FMS_CLIENT::CHAT_STAT(const QString& code, const QString& second, const QString& third) {
    Q_UNUSED(second);
    Q_UNUSED(third);
    // Handlers receive the whole record together with the code, as a two-element array in that
    // order.
    Model::setValue(Model::ACT_235, Value::array({Value(FMS_DATA), Value(code)}));
    return code;
}

void FMS_CLIENT::updateShowSlot(const QString& publisher, const QString& state) {
    // A slot that holds no PUBLISH_MODEL gives null here and is skipped. CONNECT_ID is emptied
    // with each change, so the id of an earlier publisher never stays beside a new name.
    if (const auto slot = ownerUser->VIDEO_SHOW.at(1).host<model::PUBLISH_MODEL>()) {
        slot->NAME = publisher;
        slot->CONNECT_ID = u""_s;
        slot->STAT = state;
    }
}

void FMS_CLIENT::AV_SHOW(quint32 showType, const QString& publisher, const QString& play,
                         const QString& marker) {
    const auto keep = pinOwner();
    model::FmsModel& fms = *FMS_DATA;
    // Null and empty differ here: a marker left off keeps TYPE, while an empty one clears it.
    if (!marker.isNull())
        ownerUser->TYPE = marker == u"TEL" ? u"TEL"_s : u""_s;
    const QPointer<FMS> owner = _root;
    switch (showType) {
    case 2: // one-to-many
        // 106 is the status of a show that was requested but not yet accepted. It is kept so that
        // code 2000 can still recognise the request and turn it into 116.
        if (isViewer() && fms.ALERT_STAT != u"106")
            fms.ALERT_STAT = u"116"_s;
        updateShowSlot(publisher, u"1"_s);
        fms.AVSHOW2 = play;
        fms.VIEW = 2;
        break;
    case 3: // one-to-one
        if (isViewer()) {
            // The free video is stopped while the record still holds its name and mode, before
            // both are overwritten below.
            if (fms.VIEW == 5 && owner)
                owner->STOP_SHOW();
            if (fms.ALERT_STAT != u"107")
                fms.ALERT_STAT = u"117"_s;
        }
        updateShowSlot(publisher, u"3"_s);
        fms.AVSHOW2 = play;
        fms.VIEW = 3;
        break;
    case 4: // free video
    case 5:
        if (isViewer())
            fms.ALERT_STAT = showType == 4 ? u"114"_s : u"115"_s;
        updateShowSlot(publisher, u"1"_s);
        fms.AVSHOW2 = play;
        fms.VIEW = 5;
        break;
    // Any other number ends up here, 0 and 1 included. It clears both names and stops both
    // directions, then returns so that the owner's AV_SHOW is not reached.
    default: // no show
        fms.AVSHOW1 = u""_s;
        fms.AVSHOW2 = u""_s;
        if (const auto slot = ownerUser->VIDEO_SHOW.at(1).host<model::PUBLISH_MODEL>()) {
            slot->NAME = u""_s;
            slot->CONNECT_ID = u""_s;
            slot->STAT = u"-9"_s;
        }
        if (owner)
            owner->STOP_PUBLISH();
        if (owner)
            owner->STOP_SHOW();
        return;
    }
    // The owner's AV_SHOW takes no arguments, so the name and the mode must be in the record
    // before this call.
    if (owner)
        owner->AV_SHOW();
}

void FMS_CLIENT::STOP_SHOW() {
    const auto keep = pinOwner();
    if (_root)
        _root->STOP_SHOW();
}

void FMS_CLIENT::AV_PUBLISH(quint32 showType, const QString& name) {
    const auto keep = pinOwner();
    model::FmsModel& fms = *FMS_DATA;
    // Types 5 and 3 start publishing at once. Types 2 and 1 only record the name and mode, and
    // anything else clears both names but leaves VIEW alone.
    if (showType == 5 || showType == 3) {
        fms.AVSHOW1 = name;
        fms.VIEW = showType;
        if (_root)
            _root->AV_PUBLISH();
    } else if (showType == 2 || showType == 1) {
        fms.AVSHOW1 = name;
        fms.VIEW = showType;
    } else {
        fms.AVSHOW1 = u""_s;
        fms.AVSHOW2 = u""_s;
    }
}

void FMS_CLIENT::STOP_PUBLISH() {
    const auto keep = pinOwner();
    // Only a viewer's names are cleared. For LTYPE A and AA they stay in the record, though the
    // owner is still asked to stop both streams.
    if (isViewer()) {
        FMS_DATA->AVSHOW1 = u""_s;
        FMS_DATA->AVSHOW2 = u""_s;
    }
    const QPointer<FMS> owner = _root;
    if (owner)
        owner->STOP_PUBLISH();
    if (owner)
        owner->STOP_SHOW();
}

} // namespace chat
