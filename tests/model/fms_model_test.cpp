// The media-connection record: RESET and IN_NS_RESET against recording connection, streams and
// timers.
#include "model/FmsModel.h"

#include "runtime/net/net_connection.h"
#include "runtime/net/net_stream.h"
#include "runtime/timer.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using model::FmsModel;

namespace {

// Logs close() and does not pass it on to NetConnection, unlike the stream and timer doubles
// below, which call their base class as well.
class RecordingConnection : public runtime::NetConnection {
public:
    explicit RecordingConnection(QStringList& log)
        : m_log(log) {}
    void close() override { m_log << u"CLIENT_NC close"_s; }

private:
    // Borrowed, not owned: the list has to outlive the object, since close() writes to it. The
    // same holds for the stream, which writes even from its destructor.
    QStringList& m_log;
};

class RecordingStream : public runtime::NetStream {
public:
    RecordingStream(QStringList& log, QString name)
        : NetStream(nullptr)
        , m_log(log)
        , m_name(std::move(name)) {}
    // Makes the end of the last shared_ptr visible. A "released" entry straight after "close"
    // shows that the model let go of the stream, not just that it closed it.
    ~RecordingStream() override { m_log << m_name + u" released"_s; }
    void close() override {
        m_log << m_name + u" close"_s;
        NetStream::close();
    }

private:
    QStringList& m_log;
    QString m_name;
};

class RecordingTimer : public runtime::Timer {
public:
    RecordingTimer(QStringList& log, QString name)
        : Timer(1000)
        , m_log(log)
        , m_name(std::move(name)) {}
    void stop() override {
        m_log << m_name + u" stop"_s;
        // The base call keeps running() truthful; the reset test checks it on keepAlive after the
        // stop has been logged.
        Timer::stop();
    }

private:
    QStringList& m_log;
    QString m_name;
};

// A record in mid-show. The fields RESET clears start from values that differ from the expected
// ones, so a field RESET forgets shows up as a failed check.
struct RoomInProgress {
    // Has to stay the first member. Members are destroyed in reverse order, so the streams still
    // held by fms can log their release while the list exists.
    QStringList log;
    FmsModel fms;
    // Second references to two objects in fms, so the tests can compare identity and ask the timer
    // for its state after RESET.
    std::shared_ptr<runtime::NetConnection> connection;
    std::shared_ptr<runtime::Timer> keepAlive;

    RoomInProgress() {
        // The model field receives the sole reference to the stream, so clearing the field
        // destroys it at once and logs the release. Keeping a copy in the fixture would delay that
        // entry.
        auto stream = [this](const char* name) {
            return std::make_shared<RecordingStream>(log, QString::fromLatin1(name));
        };
        auto timer = [this](const char* name) {
            return std::make_shared<RecordingTimer>(log, QString::fromLatin1(name));
        };
        connection = std::make_shared<RecordingConnection>(log);
        fms.CLIENT_NC = connection;
        fms.SERVER_NS = stream("SERVER_NS");
        fms.SERVER_NS_MIC = stream("SERVER_NS_MIC");
        fms.IN_NS = stream("IN_NS");
        fms.IN_NS_MIC = stream("IN_NS_MIC");
        fms.CID_RECONNECT_CLOCK = timer("CID_RECONNECT_CLOCK");
        fms.CID_RECONNECT = timer("CID_RECONNECT");
        fms.CID_RECONNECT_MSG = timer("CID_RECONNECT_MSG");
        fms.CID_RECONNECT_NS = timer("CID_RECONNECT_NS");
        // Just this timer is started. The expected log still has a stop for the other three, so
        // RESET stops timers without regard to whether they run.
        keepAlive = fms.CID_RECONNECT;
        keepAlive->start();

        fms.LOGON_STAT = u"1"_s;
        fms.AID = u"5001"_s;
        fms.NAME = u"Host"_s;
        fms.CONNECT_ID = u"c-9"_s;
        fms.ALERT_STAT = u"12"_s;
        fms.LOAD_CHK = 1;
        fms.USER_LIST_STAT = u"1"_s;
        fms.IN_BYTES = u"1200"_s;
        fms.OUT_BYTES = u"800"_s;
        fms.START_TIME = u"10:00:00"_s;
        fms.CLIENT_STAT = fms.CLIENT_STAT1 = fms.CLIENT_STAT4 = 1;
        fms.SERVER_STAT_CAM = fms.SERVER_STAT_MIC = 1;
        fms.FMS_READ_LTIME = fms.FMS_REMOTING_LTIME = fms.FMS_CHECK_ONLINE_LTIME = 4;
        fms.FMS_SENT_LTIME = 4;
        fms.CLOCK_SHOW_CLOCK = fms.CLOCK_TIME_SHOW = u"03:10"_s;
        fms.TIME_SHOW = fms.TIME_SHOW_CLOCK = fms.H_SHOW_CLOCK = 3;
        fms.M_SHOW_CLOCK = fms.S_SHOW_CLOCK = 3;
        fms.TOTAL_PAY = fms.TOTAL_GIFT = 30;
        fms.UPDATE_SET_VIDEO_TITLE = 1;
        fms.UPDATE_STAT_ALERT = u"x"_s;
        fms.R2_OUT = fms.R2_NUMBER = 2;
        fms.R2_TMP.append(1);
        fms.R2_TMP.append(2);
        // What RESET keeps.
        fms.FCS_IP = u"10.0.0.8"_s;
        fms.FCS = u"rtmp://10.0.0.8:443/FCS_CHAT3/5001"_s;
        fms.PORT_NU = 3;
        fms.PAY5 = 4;
        fms.PAY6 = 20;
        fms.PAY7 = 40;
        fms.VIEW = 3;
        fms.MODE = u"M"_s;
        fms.AVSHOW1 = u"pub"_s;
        fms.AVSHOW2 = u"play"_s;
        fms.ALERT_STAT_TIME = 15;
        fms.SHOW_MSG_STAT = fms.UPDATE_SET_LIVE = fms.FMS_CHK = fms.CHECK_LOGON = 1;
        fms.FMS_FCS_STAT_LTIME = fms.FMS_CONNECT_LTIME = 6;
    }
};

TEST(FmsModelReset, LeavesTheRoomInOrder) {
    RoomInProgress room;
    // Taken before RESET, because afterwards an emptied list and a new empty one would both have
    // length 0.
    const auto r2tmp = room.fms.R2_TMP.identity();

    room.fms.RESET();

    // The whole log is compared, so a missing, extra or swapped call fails. Play streams are
    // closed and released one after the other, then the connection is closed, and the timers stop
    // last, in the reverse of the order the fixture creates them.
    EXPECT_EQ(room.log, QStringList({
                            u"SERVER_NS released"_s, // dropped, never closed
                            u"SERVER_NS_MIC released"_s,
                            u"IN_NS close"_s,
                            u"IN_NS released"_s,
                            u"IN_NS_MIC close"_s,
                            u"IN_NS_MIC released"_s,
                            u"CLIENT_NC close"_s,
                            u"CID_RECONNECT_NS stop"_s,
                            u"CID_RECONNECT_MSG stop"_s,
                            u"CID_RECONNECT stop"_s,
                            u"CID_RECONNECT_CLOCK stop"_s,
                        }));
    const FmsModel& f = room.fms;
    EXPECT_FALSE(f.SERVER_NS || f.SERVER_NS_MIC || f.IN_NS || f.IN_NS_MIC);
    EXPECT_EQ(f.CLIENT_NC, room.connection) << "the connection object stays in its field";
    EXPECT_EQ(f.CID_RECONNECT, room.keepAlive);
    EXPECT_FALSE(room.keepAlive->running());

    EXPECT_EQ(f.LOGON_STAT, u"0"_s);
    EXPECT_EQ(f.AID, u""_s);
    // Needed beside the comparison above: Qt treats a null QString as equal to an empty one, so
    // equality alone would accept null.
    EXPECT_FALSE(f.AID.isNull());
    EXPECT_EQ(f.NAME, u""_s);
    EXPECT_EQ(f.CONNECT_ID, u""_s);
    EXPECT_EQ(f.ALERT_STAT, u"-1"_s);
    EXPECT_EQ(f.LOAD_CHK, 0);
    EXPECT_EQ(f.USER_LIST_STAT, u"0"_s);
    EXPECT_EQ(f.IN_BYTES, u"0"_s);
    EXPECT_EQ(f.OUT_BYTES, u"0"_s);
    EXPECT_EQ(f.START_TIME, u""_s);
    // Five fields that started at 1: if RESET missed one of them, the sum would be 1 instead of 0.
    // The sums below work the same way.
    EXPECT_EQ(
        f.CLIENT_STAT + f.CLIENT_STAT1 + f.CLIENT_STAT4 + f.SERVER_STAT_CAM + f.SERVER_STAT_MIC, 0);
    EXPECT_EQ(f.FMS_READ_LTIME + f.FMS_REMOTING_LTIME + f.FMS_CHECK_ONLINE_LTIME + f.FMS_SENT_LTIME,
              0u);
    EXPECT_EQ(f.CLOCK_SHOW_CLOCK, u"00:00"_s);
    EXPECT_EQ(f.CLOCK_TIME_SHOW, u"00:00"_s);
    EXPECT_EQ(f.TIME_SHOW + f.TIME_SHOW_CLOCK + f.H_SHOW_CLOCK + f.M_SHOW_CLOCK + f.S_SHOW_CLOCK,
              0u);
    EXPECT_EQ(f.TOTAL_PAY + f.TOTAL_GIFT + f.UPDATE_SET_VIDEO_TITLE, 0);
    EXPECT_EQ(f.UPDATE_STAT_ALERT, u"---"_s);
    EXPECT_EQ(f.R2_OUT, 0);
    EXPECT_EQ(f.R2_NUMBER, 0);
    EXPECT_EQ(f.R2_TMP.length(), 0);
    EXPECT_EQ(f.R2_TMP.identity(), r2tmp) << "emptied, not replaced";

    // Kept for the next visit.
    EXPECT_EQ(f.FCS_IP, u"10.0.0.8"_s);
    EXPECT_EQ(f.FCS, u"rtmp://10.0.0.8:443/FCS_CHAT3/5001"_s);
    EXPECT_EQ(f.PORT_NU, 3u);
    EXPECT_EQ(f.PAY5, 4);
    EXPECT_EQ(f.PAY6, 20);
    EXPECT_EQ(f.PAY7, 40);
    EXPECT_EQ(f.VIEW, 3);
    EXPECT_EQ(f.MODE, u"M"_s);
    EXPECT_EQ(f.AVSHOW1, u"pub"_s);
    EXPECT_EQ(f.AVSHOW2, u"play"_s);
    EXPECT_EQ(f.ALERT_STAT_TIME, 15);
    EXPECT_EQ(f.SHOW_MSG_STAT + f.UPDATE_SET_LIVE + f.FMS_CHK + f.CHECK_LOGON, 4);
    // Both counters were set to 6 and must survive, hence 12, while the four counters checked
    // earlier went from 4 to 0.
    EXPECT_EQ(f.FMS_FCS_STAT_LTIME + f.FMS_CONNECT_LTIME, 12u);
    // The fixture does not set this limit, so 300 is the model's own value and RESET must leave it
    // alone.
    EXPECT_EQ(f.FMS_READ_LTIME_MAX, 300u);
}

// With no connection, streams or timers in the record, RESET has to skip the null pointers and
// still write the plain fields.
TEST(FmsModelReset, OnAFreshRecordOnlyTheFieldsChange) {
    FmsModel fms;
    fms.RESET();
    EXPECT_EQ(fms.LOGON_STAT, u"0"_s);
    EXPECT_EQ(fms.LOAD_CHK, 0) << "the next connect is allowed";
    EXPECT_EQ(fms.ALERT_STAT, u"-1"_s);
    EXPECT_FALSE(fms.CLIENT_NC || fms.CID_RECONNECT || fms.IN_NS);
}

// RESET turns a sign-in state of "1" into "0", but must not turn an empty or null one into "0".
// The null case is checked with isNull(), since comparing with "" would also pass for an empty
// string.
TEST(FmsModelReset, AnEmptyOrNullSignInStateStaysAsItIs) {
    FmsModel empty;
    empty.LOGON_STAT = u""_s;
    empty.RESET();
    EXPECT_EQ(empty.LOGON_STAT, u""_s);
    FmsModel none;
    none.LOGON_STAT = QString();
    none.RESET();
    EXPECT_TRUE(none.LOGON_STAT.isNull());
}

// The first call clears both fields, so the second finds nothing to close and the log stays at
// four entries. IN_NS_RESET is narrower than RESET: the published streams stay held and the
// reconnect timer goes on running.
TEST(FmsModelReset, PlayStreamsResetTwiceClosesThemOnce) {
    RoomInProgress room;
    room.fms.IN_NS_RESET();
    room.fms.IN_NS_RESET();
    EXPECT_EQ(room.log, QStringList({u"IN_NS close"_s, u"IN_NS released"_s, u"IN_NS_MIC close"_s,
                                     u"IN_NS_MIC released"_s}));
    EXPECT_TRUE(room.fms.SERVER_NS) << "the published streams are not touched";
    EXPECT_TRUE(room.keepAlive->running());
}

} // namespace
