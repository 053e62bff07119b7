#pragma once

// The room's media connection against the devservice media server on loopback: the room
// application with one host and one member, the member (or a guest) in the model, the
// connection object in slot 1 as the chat room makes it, and one journal of what crosses the bus
// and what the room asks of the owner's stream operations, in the order it happened.
#include "chat/FMS.h"
#include "devservice/media_server.h"
#include "devservice/media_session.h"
#include "devservice/room_application.h"
#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "runtime/net/net_connection.h"
#include "runtime/value.h"

#include "tests/support/qt_printers.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace room_test {

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

inline const QString kHost = u"h42"_s;
inline const QString kHostName = u"小雪"_s;
inline const QString kAccount = u"abcd"_s;
inline const QString kPassword = u"pw-1234"_s;
inline const QString kUserId = u"u77"_s;
inline const QString kConnectionId = u"123456"_s;
inline const QString kSite = u"5208396"_s;
inline constexpr int kPorts = 10;

// Keys raised on the bus as "KEY=payload @ALERT_STAT/VIEW/USER.VIEW" (the record as the key's
// listeners see it), and the owner's stream operations as "owner.NAME", in order.
class Journal : public QObject {
public:
    Journal();
    ~Journal() override;

    QStringList entries;
    // The keys only, owner calls left out.
    QStringList keys() const;
    // Entries that start with `prefix`.
    bool contains(const QString& prefix) const { return count(prefix) > 0; }
    int count(const QString& prefix) const;
    bool waitFor(const QString& prefix, int timeoutMs = 10000) const;
    void clear() { entries.clear(); }

private:
    void onRaise(runtime::Event& event);
};

// The connection object with its stream operations written into the journal. With
// `playsStreams` set, the play operations also run for real; with `publishes` set, the
// publish operations also run.
class RecordingFMS : public chat::FMS {
public:
    explicit RecordingFMS(QStringList& log)
        : FMS(Model::USER, Model::ROOM, 1)
        , m_log(log) {}
    void AV_SHOW() override {
        m_log << u"owner.AV_SHOW"_s;
        if (playsStreams)
            FMS::AV_SHOW();
    }
    void STOP_SHOW(double n) override {
        m_log << u"owner.STOP_SHOW"_s;
        if (playsStreams)
            FMS::STOP_SHOW(n);
    }
    void AV_PUBLISH() override {
        record(u"AV_PUBLISH"_s, [this] { FMS::AV_PUBLISH(); });
    }
    void AV_PUBLISH_CAM() override {
        record(u"AV_PUBLISH_CAM"_s, [this] { FMS::AV_PUBLISH_CAM(); });
    }
    void AV_PUBLISH_MIC() override {
        record(u"AV_PUBLISH_MIC"_s, [this] { FMS::AV_PUBLISH_MIC(); });
    }
    void STOP_PUBLISH() override {
        record(u"STOP_PUBLISH"_s, [this] { FMS::STOP_PUBLISH(); });
    }
    void STOP_PUBLISH_CAM() override {
        record(u"STOP_PUBLISH_CAM"_s, [this] { FMS::STOP_PUBLISH_CAM(); });
    }
    void STOP_PUBLISH_MIC() override {
        record(u"STOP_PUBLISH_MIC"_s, [this] { FMS::STOP_PUBLISH_MIC(); });
    }

    bool playsStreams = false;
    bool publishes = false;

private:
    template <class Operation>
    void record(const QString& name, Operation operation) {
        m_log << u"owner."_s + name;
        if (publishes)
            operation();
    }

    QStringList& m_log;
};

class RoomTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The chat room's part: the connection object in slot 1 of Model::FMS_DATA.
    std::shared_ptr<RecordingFMS> makeConnection();
    // Leaves the room as the chat room does: the record's reset, the object's, an empty slot.
    void leave();
    // What the room-server answer gives before each entry (leaving the room clears it).
    static void roomServerAnswered();
    // The chat room lets go of its object without leaving the room.
    void dropConnection();
    // A new connection object connects; true once the room has said its chat is ready and
    // everything it sent with that has been handled.
    bool enter();
    void beGuest();

    // The newest client of the room that is still connected.
    devservice::MediaSession* session() const;
    // The server calls the client's method and waits for the answer.
    devservice::ClientAnswer serverCalls(const QString& method, const QList<Value>& arguments);
    // What the client sent before this has reached the server, and what the server sent before
    // its answer has been handled here.
    bool roundTrip();
    // The client's calls of one name that reached the server, in order.
    QList<devservice::ClientCall> callsNamed(const QString& name) const;

    devservice::MediaServer server;
    devservice::RoomTables tables;
    std::unique_ptr<devservice::RoomApplication> room;
    Journal journal;
    std::shared_ptr<RecordingFMS> fms;

private:
    model::UserModel m_user;
    model::RoomModel m_room;
    model::FmsModel m_fms;
    QString m_put;
    QString m_putData;
};

} // namespace room_test
