// The room's status machine: the server's FCS_STAT(code, text, data) moves the shared record
// and the user's show mode, asks the owner to play, publish or stop, and raises the MSG_PAY_
// keys. The chat room's handlers run inside each raise and see the records as far as the steps
// before it have set them, so the order of the steps of each code is part of its meaning.
#include "chat/FMS.h"
#include "chat/FMS_CLIENT.h"

#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/UserModel.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace chat {

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace {

// Sent as nothing, undefined or null.
bool missing(const Value& v) {
    return v.isNullOrUndefined();
}

// Equal to the empty text as the script compares: "" itself, and the number 0 or false.
bool emptyText(const Value& v) {
    // Null and undefined are not loosely equal to the empty text, which is why missing() is a
    // separate test.
    return v.looseEquals(Value(u""_s));
}

// The number 0 is not present but the text "0" is. An update guarded by this test therefore
// ignores a numeric 0 and accepts "0".
bool present(const Value& v) {
    return !missing(v) && !emptyText(v);
}

// The number in a value; nothing at all is no number.
double number(const Value& v) {
    // Script turns null into 0. Giving NaN instead keeps a value that was not sent apart from a
    // real zero.
    return missing(v) ? std::numeric_limits<double>::quiet_NaN() : v.asNumber();
}

// A countdown in whole seconds: the text's number cut to 32 bits, 0 for no number.
double seconds(const QString& text) {
    // For example "12.7" gives 12, and a text that is no number becomes NaN and then 0.
    return Value::numberToInt32(number(Value(text)));
}

// The data of one status call, decoded: every element that is there and not empty has its
// %XX and %uXXXX sequences turned into characters. Data that is not an array has no elements;
// an element past the end reads as missing.
class StatusData {
public:
    // The argument is kept as it was sent, because given() and counts() judge the whole argument,
    // while at() reads the decoded elements.
    explicit StatusData(const Value& data)
        : m_argument(data) {
        if (!data.isArray() || emptyText(data))
            return;
        // This is the object's own copy, so decoding does not alter the array the caller passed. A
        // decoded element is a text from here on, and number() turns it back where a number is
        // wanted; elements that are not present keep their original value.
        m_elements = data.arrayData()->dense;
        for (Value& element : m_elements)
            if (present(element))
                element = Value::unescape(element.toScriptString());
    }

    Value at(qsizetype index) const { return m_elements.value(index); }
    // The argument is neither missing nor the empty text.
    bool given() const { return !missing(m_argument) && !emptyText(m_argument); }
    // The argument counts as true.
    bool counts() const { return m_argument.toBoolean(); }

private:
    Value m_argument;
    QList<Value> m_elements;
};

// Lives for a single status call. It refers to the records by reference and must not outlast the
// client that holds them. The owner is a QPointer tested before every use, because a handler run
// by an earlier raise may have ended it.
class RoomStatus {
public:
    RoomStatus(FMS_CLIENT& client, const QString& text, const Value& data)
        : m_fms(*client.FMS_DATA)
        , m_user(*client.ownerUser)
        , m_owner(client._root)
        , m_text(text)
        , m_data(data) {}

    // The steps of `code`; a code the table does not know changes nothing and gives 1.
    double run(const QString& code) {
        using Step = double (RoomStatus::*)();
        // Built once, on the first call, and shared by all later ones; it holds member pointers
        // only, so nothing of one call leaks into the next. Codes are matched as exact texts, so
        // "204" and "-204" are different entries.
        static const QHash<QString, Step> steps = {
            {u"0"_s, &RoomStatus::connected},
            {u"1"_s, &RoomStatus::signedIn},
            {u"2"_s, &RoomStatus::signInRefused},
            {u"3"_s, &RoomStatus::alreadySignedIn},
            {u"4"_s, &RoomStatus::nicknameInUse},
            {u"5"_s, &RoomStatus::duplicateConnectionNumber},
            {u"7"_s, &RoomStatus::wrongConnectionNumber},
            {u"6"_s, &RoomStatus::roomFull},
            {u"201"_s, &RoomStatus::freeTextChat},
            {u"2020"_s, &RoomStatus::oneToManyRequested},
            {u"202"_s, &RoomStatus::oneToManyStarted},
            {u"2030"_s, &RoomStatus::oneToOneRequested},
            {u"203"_s, &RoomStatus::oneToOneStarted},
            {u"204"_s, &RoomStatus::freeVideoOn},
            {u"205"_s, &RoomStatus::freeVideo},
            {u"-204"_s, &RoomStatus::freeVideoPrepared},
            {u"-205"_s, &RoomStatus::freeVideoPreparedAgain},
            {u"1160"_s, &RoomStatus::hostSwitchedArea},
            {u"-2330"_s, &RoomStatus::hostBusyOneToOneCountdown},
            {u"-233"_s, &RoomStatus::hostBusyOneToOne},
            {u"-2220"_s, &RoomStatus::hostToOneToManyCountdown},
            {u"-222"_s, &RoomStatus::hostToOneToMany},
            {u"-200"_s, &RoomStatus::hostOffline},
            {u"-300"_s, &RoomStatus::hostSignedOut},
            {u"200"_s, &RoomStatus::hostOnline},
            {u"-2000"_s, &RoomStatus::showDeclined},
            {u"2000"_s, &RoomStatus::showAccepted},
        };
        const auto step = steps.constFind(code);
        return step == steps.cend() ? 1 : (this->**step)();
    }

private:
    // --- Shared steps ---------------------------------------------------------------------------
    bool isViewer() const { return m_user.LTYPE != u"A" && m_user.LTYPE != u"AA"; }
    // View 1 is the text chat, with no video to stop, so it does not count as watching.
    static bool watching(double view) { return view == 2 || view == 3 || view == 4 || view == 5; }

    static void raise(const QString& key, const Value& payload = Value::null()) {
        Model::setValue(key, payload);
    }

    void ownerStopShow() {
        if (m_owner)
            m_owner->STOP_SHOW();
    }
    void ownerAvShow() {
        if (m_owner)
            m_owner->AV_SHOW();
    }
    void ownerStopPublish() {
        if (m_owner)
            m_owner->STOP_PUBLISH();
    }
    void ownerAvPublish() {
        if (m_owner)
            m_owner->AV_PUBLISH();
    }

    void priceUpdate() {
        // All or nothing: if one of the three is missing, none is taken. With elements 7 and 8
        // sent but not 9, all three prices stay as they were. An empty text is not missing and
        // passes this test.
        const Value kind = m_data.at(7), many = m_data.at(8), one = m_data.at(9);
        if (missing(kind) || missing(many) || missing(one))
            return;
        m_fms.PAY5 = number(kind);
        m_fms.PAY6 = number(many);
        m_fms.PAY7 = number(one);
    }
    // A missing element is no more news than an empty one.
    void guardedPriceUpdate() {
        // Each price stands alone here, so one that is absent does not hold back the other two.
        takeWhenPresent(m_fms.PAY5, 7);
        takeWhenPresent(m_fms.PAY6, 8);
        takeWhenPresent(m_fms.PAY7, 9);
    }
    void totalUpdate() {
        const Value total = m_data.at(10);
        if (present(total) && total.asText() != u"undefined")
            m_fms.TOTAL_PAY = number(total);
    }
    void balanceUpdate() {
        // There is no guard here: an element that was not sent makes its balance NaN. Codes that
        // may come without balances use guardedBalanceUpdate instead.
        m_user.UP2_AC = number(m_data.at(4));
        m_user.UP2_AC2 = number(m_data.at(5));
        m_user.UP2_AC3 = number(m_data.at(6));
    }
    void guardedBalanceUpdate() {
        takeWhenPresent(m_user.UP2_AC, 4);
        takeWhenPresent(m_user.UP2_AC2, 5);
        takeWhenPresent(m_user.UP2_AC3, 6);
    }
    void takeWhenPresent(double& target, qsizetype index) {
        if (present(m_data.at(index)))
            target = number(m_data.at(index));
    }
    void stopIfWatching() {
        // Reads the user's VIEW, so it has to run before the calling step sets VIEW to 1;
        // afterwards it would stop nothing.
        if (watching(m_user.VIEW)) {
            ownerStopShow();
            ownerStopPublish();
        }
    }
    // A running countdown is only ever lowered.
    void countdownUpdate() {
        // With 20 seconds left, a text of "30" keeps 20 and "10" lowers it to 10. Once the
        // countdown is at 0 or below, any new value is taken.
        const double next = seconds(m_text);
        if (m_fms.ALERT_STAT_TIME <= 0 || m_fms.ALERT_STAT_TIME > next)
            m_fms.ALERT_STAT_TIME = next;
    }
    // The room sign-in ended without success: the member keeps the id it came with.
    void signInFailed() {
        if (m_owner)
            m_owner->restoreUserId();
    }

    // --- The codes ------------------------------------------------------------------------------
    double connected() {
        if (isViewer()) {
            const Value kind = m_data.at(7), many = m_data.at(8), one = m_data.at(9);
            const auto isZero = [](const Value& v) { return v.looseEquals(Value(0)); };
            // Three zeros count as no prices and leave the record alone, but a single non-zero one
            // lets all three in: "0", "0", "5" is stored as 0, 0 and 5.
            if (!missing(kind) && !missing(many) && !missing(one) &&
                !(isZero(kind) && isZero(many) && isZero(one))) {
                m_fms.PAY5 = number(kind);
                m_fms.PAY6 = number(many);
                m_fms.PAY7 = number(one);
            }
        }
        if (present(m_data.at(0)))
            m_fms.CONNECT_ID = m_data.at(0).asText();
        if (present(m_data.at(10)))
            m_fms.NAME = m_data.at(10).asText();
        // From here on the ticks of FMS_TIMER::RECONNECT send their keep-alive, which carries
        // CONNECT_ID; that is why the id is stored first.
        m_fms.LOAD_CHK = 1;
        // Signs in only when that has not succeeded yet and nickname, password and name are all
        // filled in. A viewer lacking one of them goes on as a guest, while a user who is not a
        // viewer gets 0 back with ALERT_STAT unchanged.
        if (m_fms.LOGON_STAT != u"1" && !m_user.NICKNAME.isEmpty() &&
            !m_user.UIDPASSWORD.isEmpty() && !m_user.NAME.isEmpty()) {
            raise(Model::MSG_PAY_120);
            if (m_owner)
                m_owner->UID_LOGON();
        } else if (!isViewer()) {
            return 0;
        }
        // A host reported busy in a one-to-one show stays reported after a new connection: neither
        // the status nor the greeting key replaces -233.
        if (m_fms.ALERT_STAT != u"-233") {
            if (isViewer())
                raise(Model::MSG_PAY_121, m_fms.NAME);
            m_fms.ALERT_STAT = u"0"_s;
        }
        return 100;
    }

    double signedIn() {
        // Raised before anything is stored, so its handlers still see the LOGON_STAT, name and
        // balances from before the sign-in.
        raise(Model::MSG_PAY_122);
        m_fms.LOGON_STAT = u"1"_s;
        totalUpdate();
        if (m_user.NAME.isEmpty())
            m_user.NAME = m_data.at(0).asText();
        // The answer overwrites the id first, even with an empty text. The test below then either
        // brings the kept id back or lets it go.
        m_user.U_ID = m_data.at(3).asText();
        if (m_owner) {
            // A sign-in answered without an id leaves the member the one it came with.
            if (m_user.U_ID.isEmpty())
                m_owner->restoreUserId();
            else
                m_owner->forgetKeptUserId();
        }
        balanceUpdate();
        m_fms.ALERT_STAT = u"1"_s;
        priceUpdate();
        return 1;
    }

    double signInRefused() {
        // The id is restored before the key is raised, so handlers already find the member's own
        // id in place.
        signInFailed();
        m_fms.LOGON_STAT = u"-1"_s;
        const bool hasAccount = !m_user.UIDPASSWORD.isEmpty() && !m_user.NICKNAME.isEmpty();
        raise(hasAccount ? Model::MSG_PAY_125 : Model::MSG_PAY_126);
        if (m_owner)
            m_owner->MSG_LOAD(u""_s);
        return 1;
    }

    // The first report only records the reason; the same report again raises its key.
    double reported(const QString& status, const QString& key, bool signsOut) {
        signInFailed();
        if (signsOut)
            m_fms.LOGON_STAT = u"-1"_s;
        // A first code 4 only sets ALERT_STAT to "4"; a second one finds it there and raises
        // MSG_PAY_128. Any step that changes ALERT_STAT in between starts this over.
        if (m_fms.ALERT_STAT == status)
            raise(key);
        else
            m_fms.ALERT_STAT = status;
        return 0;
    }
    double alreadySignedIn() { return reported(u"3"_s, Model::MSG_PAY_127, true); }
    double nicknameInUse() { return reported(u"4"_s, Model::MSG_PAY_128, true); }
    double duplicateConnectionNumber() { return reported(u"5"_s, Model::MSG_PAY_129, true); }
    // Unlike the three above, this one leaves LOGON_STAT as it is.
    double wrongConnectionNumber() { return reported(u"7"_s, Model::MSG_PAY_130, false); }

    double roomFull() {
        signInFailed();
        m_fms.LOGON_STAT = u"-1"_s;
        // Raised on every report, the first included, unlike the codes that go through reported().
        raise(Model::MSG_PAY_131, m_text); // the room's limit of online users
        if (m_fms.ALERT_STAT != u"6")
            m_fms.ALERT_STAT = u"6"_s;
        return 0;
    }

    double freeTextChat() {
        // Tested before VIEW becomes 1 below. The show itself is stopped later and without a test,
        // when both records already say text chat.
        if (watching(m_user.VIEW))
            ownerStopPublish();
        totalUpdate();
        balanceUpdate();
        priceUpdate();
        m_fms.ALERT_STAT = u"115"_s;
        m_fms.VIEW = 1;
        m_user.VIEW = 1;
        ownerStopShow();
        raise(Model::MSG_PAY_138);
        return 1;
    }

    double oneToManyRequested() {
        m_fms.VIEW = 2;
        // Marks a request that waits for its answer: showAccepted looks for 106 to start the show.
        // The user's own VIEW is not changed until then.
        m_fms.ALERT_STAT = u"106"_s;
        ownerStopPublish();
        ownerAvShow();
        raise(Model::MSG_PAY_147);
        return 1;
    }

    void showStartedData() {
        // Without data the show starts on the prices and balances already known. With data, the
        // guarded updates replace only the elements that were really sent.
        if (!m_data.counts())
            return;
        totalUpdate();
        guardedBalanceUpdate();
        guardedPriceUpdate();
    }

    double oneToManyStarted() {
        showStartedData();
        m_fms.VIEW = 2;
        m_user.VIEW = 2;
        m_fms.ALERT_STAT = u"116"_s;
        // In one-to-many the viewer only watches, so its own stream is stopped before the host's
        // is played. One-to-one calls ownerAvPublish at this point instead.
        ownerStopPublish();
        ownerAvShow();
        raise(Model::MSG_PAY_149);
        return 1;
    }

    double oneToOneRequested() {
        // The record's VIEW is not touched here, unlike in the one-to-many request. It becomes 3
        // when the show is started or accepted.
        m_fms.ALERT_STAT = u"107"_s;
        ownerAvPublish();
        ownerAvShow();
        raise(Model::MSG_PAY_155);
        return 1;
    }

    double oneToOneStarted() {
        showStartedData();
        m_fms.VIEW = 3;
        m_user.VIEW = 3;
        m_fms.ALERT_STAT = u"117"_s;
        ownerAvPublish();
        ownerAvShow();
        raise(Model::MSG_PAY_157);
        return 1;
    }

    double freeVideoOn() {
        // The views and the status are set before the raise, so handlers see free video as already
        // on. Code 205 raises first, and its handlers see the state being left.
        m_user.VIEW = 5;
        m_fms.VIEW = 5;
        m_fms.ALERT_STAT = u"114"_s;
        raise(Model::MSG_PAY_142);
        return 1;
    }

    double freeVideo() {
        raise(Model::MSG_PAY_143);
        m_fms.VIEW = 5;
        m_user.VIEW = 5;
        m_fms.ALERT_STAT = u"115"_s;
        return 1;
    }

    double freeVideoPrepared() {
        // The payload is the countdown from before this call. With 10 stored and "30" sent, this
        // code raises 10, whereas -205 stores the new value first and raises 30.
        raise(Model::MSG_PAY_146, m_fms.ALERT_STAT_TIME);
        stopIfWatching();
        m_fms.VIEW = 1;
        m_user.VIEW = 1;
        m_fms.ALERT_STAT = u"-204"_s;
        m_fms.ALERT_STAT_TIME = seconds(m_text);
        return 1;
    }

    double freeVideoPreparedAgain() {
        stopIfWatching();
        m_fms.VIEW = 1;
        m_user.VIEW = 1;
        m_fms.ALERT_STAT = u"-205"_s;
        m_fms.ALERT_STAT_TIME = seconds(m_text);
        raise(Model::MSG_PAY_146, m_fms.ALERT_STAT_TIME);
        return 1;
    }

    double hostSwitchedArea() {
        raise(Model::MSG_PAY_151, m_fms.ALERT_STAT_TIME);
        // Must be tested before VIEW is set to 3 on the next step, or publishing would be stopped
        // every time.
        if (m_fms.VIEW == 3)
            ownerStopPublish();
        m_fms.VIEW = 3;
        m_user.VIEW = 2;
        m_fms.ALERT_STAT = u"1160"_s;
        countdownUpdate();
        return 1;
    }

    double hostBusyOneToOneCountdown() {
        // Handlers get the status that is being left, because ALERT_STAT changes only further
        // down. The same holds for -233 and -222.
        raise(Model::MSG_PAY_159, m_fms.ALERT_STAT);
        stopIfWatching();
        m_fms.VIEW = 3;
        m_user.VIEW = 1;
        m_fms.ALERT_STAT = u"-233"_s;
        countdownUpdate();
        return 1;
    }

    double hostBusyOneToOne() {
        raise(Model::MSG_PAY_159, m_fms.ALERT_STAT);
        // Read after the raise, so a view changed by a handler counts. Publishing is stopped only
        // when the record itself was in one-to-one, which must be checked before VIEW is set to 3.
        const double view = m_user.VIEW;
        if (view == 2 || view == 4 || view == 5)
            ownerStopShow();
        if (m_fms.VIEW == 3) {
            ownerStopShow();
            ownerStopPublish();
        }
        m_fms.VIEW = 3;
        m_user.VIEW = 1;
        m_fms.ALERT_STAT = u"-233"_s;
        return 1;
    }

    double hostToOneToManyCountdown() {
        // The key is raised inside this call, so its handlers still see the old countdown.
        hostToOneToMany();
        countdownUpdate();
        return 1;
    }

    double hostToOneToMany() {
        raise(Model::MSG_PAY_152, m_fms.ALERT_STAT);
        stopIfWatching();
        m_fms.ALERT_STAT = u"-222"_s;
        m_fms.VIEW = 2;
        m_user.VIEW = 1;
        return 1;
    }

    double hostOffline() {
        stopIfWatching();
        // Set before the raise, so handlers of MSG_PAY_165 find the user back in text chat. Code
        // -300 raises the same key first and leaves the user's VIEW as it was.
        m_user.VIEW = 1;
        raise(Model::MSG_PAY_165, m_fms.NAME);
        if (m_fms.ALERT_STAT != u"-200")
            m_fms.ALERT_STAT = u"-200"_s;
        return 0;
    }

    double hostSignedOut() {
        raise(Model::MSG_PAY_165, m_fms.NAME);
        stopIfWatching();
        if (m_fms.ALERT_STAT != u"-300")
            m_fms.ALERT_STAT = u"-300"_s;
        return 0;
    }

    double hostOnline() {
        raise(Model::MSG_PAY_164);
        if (m_data.given())
            priceUpdate();
        m_fms.ALERT_STAT = u"200"_s;
        ownerStopShow();
        // The user's VIEW still holds the mode being left; it is set to 1 only after this test.
        if (watching(m_user.VIEW))
            ownerStopPublish();
        m_fms.VIEW = 1;
        m_user.VIEW = 1;
        return 1;
    }

    double showDeclined() {
        raise(Model::MSG_PAY_163);
        if (m_data.given())
            priceUpdate();
        m_fms.ALERT_STAT = u"200"_s;
        // Only the user's view goes back to 1. The record's VIEW stays, and the owner is not asked
        // to stop anything.
        m_user.VIEW = 1;
        return 1;
    }

    double showAccepted() {
        if (m_data.given())
            priceUpdate();
        const QString& status = m_fms.ALERT_STAT;
        // After code 2020 the status is 106, so this gives 116, view 2 and MSG_PAY_148; after 2030
        // it is 107 and leads to 117, view 3 and MSG_PAY_156. With any other status only the
        // prices may change.
        if (status == u"116" || status == u"106") {
            m_fms.ALERT_STAT = u"116"_s;
            m_fms.VIEW = 2;
            m_user.VIEW = 2;
            raise(Model::MSG_PAY_148);
        } else if (status == u"117" || status == u"107") {
            m_fms.ALERT_STAT = u"117"_s;
            m_fms.VIEW = 3;
            m_user.VIEW = 3;
            raise(Model::MSG_PAY_156);
        }
        return 1;
    }

    model::FmsModel& m_fms;
    model::UserModel& m_user;
    QPointer<FMS> m_owner;
    QString m_text;
    StatusData m_data;
};

} // namespace

double FMS_CLIENT::FCS_STAT(const QString& code, const QString& text, const Value& data) {
    // Held until the steps have finished, since they go on using the client's records after
    // raising keys that may drop the room.
    const auto keep = pinOwner();
    // FMS_TIMER::RECONNECT adds the seconds of each tick to this field, so it tells how long ago
    // the last status came. An unknown code resets it too.
    FMS_DATA->FMS_FCS_STAT_LTIME = 0;
    return RoomStatus(*this, text, data).run(code);
}

} // namespace chat
