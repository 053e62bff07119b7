// The chat room's requests: the room server (state, records, the media server's address) and
// the free chat (the accepted line, its guards).
#include "model/SayModel.h"

#include "tests/chat/remoting_fixture.h"

namespace remoting_test {
namespace {

using chat::REMOTING;

const auto askRoom = [](REMOTING& r) { r.FMS_LIST(kHost); };

Value roomAnswer(const Value& state, const Value& server = u"media.example.com"_s) {
    return object({{u"FMS_TITLE"_s, u"room"_s},
                   {u"FMS_FCS"_s, array({server})},
                   {u"FMS_NAME"_s, array({u"%41%42"_s})},
                   {u"CONNECT_ID"_s, u"c%2D9"_s},
                   {u"SID"_s, u"sid%21"_s},
                   {u"FMS_R4"_s, array({state})}});
}

class RoomServer : public RemotingTest {
protected:
    void SetUp() override {
        RemotingTest::SetUp();
        Model::FMS->FCS_IP = u"old.example.com"_s;
        Model::FMS->NAME = u"Old"_s;
        Model::APP->SID = u"old-sid"_s;
    }
    void expectUntouched() {
        EXPECT_EQ(Model::FMS->FCS_IP, u"old.example.com"_s);
        EXPECT_EQ(Model::FMS->NAME, u"Old"_s);
        EXPECT_EQ(Model::FMS->CONNECT_ID, u"c-1"_s);
        EXPECT_EQ(Model::APP->SID, u"old-sid"_s);
    }
};

TEST_F(RoomServer, StateDecidesTheEventAfterTheRecordsAreWritten) {
    struct Case {
        Value state;
        QString raised;
    };
    for (const Case& c :
         {Case{u"1"_s, u"NET_112=null"_s}, Case{1, u"NET_112=null"_s}, Case{2, u"NET_113=\"2\""_s},
          Case{u"3"_s, u"NET_113=\"3\""_s}, Case{u"0"_s, u"NET_113=\"0\""_s},
          Case{u"5"_s, u"NET_113=\"0\""_s}, Case{Value::null(), u"NET_113=\"0\""_s}}) {
        SCOPED_TRACE(c.state.debugString().toStdString());
        Model::FMS->FCS_IP = u"old.example.com"_s;
        QString serverSeen;
        const auto id =
            Model::getModel()->addEventListener(Model::NET_112, client.get(), [&](runtime::Event&) {
                serverSeen = Model::FMS->FCS_IP;
            });
        gateway.enqueue(Answer::result(roomAnswer(c.state)));
        EXPECT_EQ(run(askRoom), QStringList{c.raised});
        Model::getModel()->removeEventListener(Model::NET_112, id);
        EXPECT_EQ(Model::FMS->FCS_IP, u"media.example.com"_s);
        EXPECT_EQ(Model::FMS->NAME, u"AB"_s);
        EXPECT_EQ(Model::FMS->CONNECT_ID, u"c-9"_s);
        EXPECT_EQ(Model::APP->SID, u"sid!"_s);
        if (c.raised.startsWith(u"NET_112"_s)) {
            EXPECT_EQ(serverSeen, u"media.example.com"_s);
        }
    }
}

TEST_F(RoomServer, FieldsThatDoNotCountAsTrueKeepTheirValues) {
    const Value answer = roomAnswer(u"1"_s, u""_s);
    answer.set(u"CONNECT_ID"_s, u""_s);
    answer.set(u"SID"_s, 0);
    answer.set(u"FMS_NAME"_s, array({}));
    gateway.enqueue(Answer::result(answer));
    EXPECT_EQ(run(askRoom), QStringList{u"NET_112=null"_s});
    expectUntouched();

    gateway.enqueue(Answer::result(object({{u"FMS_FCS"_s, array({u"x.example.com"_s})}})));
    EXPECT_EQ(run(askRoom), QStringList{u"NET_113=\"0\""_s}) << "no FMS_TITLE: cannot be joined";
    expectUntouched();
}

// The media server's address must be a host: anything else ends the request as a failure and
// writes nothing.
TEST_F(RoomServer, MediaServerAddressMustBeAHostNameOrAnIpLiteral) {
    struct Case {
        QString server;
        bool accepted;
    };
    for (const Case& c :
         {Case{u"media-2.example.com"_s, true}, Case{u"10.0.0.7"_s, true}, Case{u"[::1]"_s, true},
          Case{u"fe80::1"_s, true}, Case{u"evil.com/x?y"_s, false}, Case{u"host:1935"_s, false},
          Case{u"a b"_s, false}, Case{u"999.1.1.1"_s, false}, Case{u"rtmp://x"_s, false},
          Case{u"-bad.example"_s, false}, Case{u"ex\u00e4mple.com"_s, false},
          Case{u"::ffff:1.2.3.4"_s, true}, Case{u" ::1"_s, false}, Case{u"::1\t"_s, false},
          Case{u"[::1"_s + QString(18, QChar(0)) + u"]"_s, false},
          Case{u"::ffff:1.2.3.+4"_s, false}, Case{u"1::2::3"_s, false},
          Case{u"fe80::1%eth0"_s, false}}) {
        SCOPED_TRACE(c.server.toStdString());
        Model::FMS->FCS_IP = u"old.example.com"_s;
        Model::FMS->NAME = u"Old"_s;
        gateway.enqueue(Answer::result(roomAnswer(u"1"_s, c.server)));
        if (c.accepted) {
            EXPECT_EQ(run(askRoom), QStringList{u"NET_112=null"_s});
            EXPECT_EQ(Model::FMS->FCS_IP, c.server);
        } else {
            EXPECT_EQ(run(askRoom), QStringList{u"NET_114=null"_s});
            EXPECT_EQ(Model::FMS->FCS_IP, u"old.example.com"_s);
            EXPECT_EQ(Model::FMS->NAME, u"Old"_s);
        }
    }
}

// Arrays nested `levels` deep, each of two references to the level below, around "1": a few
// bytes on the wire that stand for 2^levels copies of the text.
Value sharedNest(int levels) {
    Value nest = array({u"1"_s});
    for (int i = 0; i < levels; ++i)
        nest = array({nest, nest});
    return nest;
}

// A state whose text would run to millions of characters is a malformed field: the request
// fails. One that would expand past what the decoder returns makes the answer unreadable, which
// ends the request without an event, as every unreadable answer does. Both end at once, and
// the records stay as they were.
TEST_F(RoomServer, AStateOfSharedArraysEndsTheRequestWithoutExpandingIt) {
    struct Case {
        int levels;
        QStringList raised;
    };
    for (const Case& c : {Case{21, {u"NET_114=null"_s}}, Case{40, {}}}) {
        SCOPED_TRACE(c.levels);
        gateway.enqueue(Answer::result(roomAnswer(sharedNest(c.levels))));
        EXPECT_EQ(run(askRoom), c.raised);
        expectUntouched();
    }
}

TEST_F(RoomServer, AnAnswerWithoutItsColumnsIsAFailure) {
    for (const QString& column : {u"FMS_FCS"_s, u"FMS_NAME"_s, u"FMS_R4"_s}) {
        const Value answer = roomAnswer(u"1"_s);
        answer.set(column, Value::null());
        gateway.enqueue(Answer::result(answer));
        EXPECT_EQ(run(askRoom), QStringList{u"NET_114=null"_s}) << column.toStdString();
        expectUntouched();
    }
}

TEST_F(RemotingTest, FreeChatRaisesTheAcceptedLine) {
    struct Case {
        Value answer;
        QStringList raised;
        QString say;
        QString toName;
    };
    const Case cases[] = {
        {object({{u"SAY"_s, u"hi <b>"_s}}), {u"ACT_115=[host object]"_s}, u"hi <b>"_s, u""_s},
        {object({{u"SAY"_s, 0}, {u"TONAME"_s, u"Lin"_s}}),
         {u"ACT_115=[host object]"_s},
         u"0"_s,
         u"Lin"_s},
        {object({{u"SAY"_s, u""_s}}), {u"NET_114=null"_s}, {}, {}},
        {object({{u"TONAME"_s, u"Lin"_s}}), {u"NET_114=null"_s}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.debugString().toStdString());
        gateway.enqueue(Answer::result(c.answer));
        EXPECT_EQ(run([](REMOTING& r) { r.FREECHAT_SENT(u"hi"_s, u"Lin"_s, 1); }), c.raised);
        if (c.say.isNull())
            continue;
        const auto line = Model::getValue(Model::ACT_115).host<model::SayModel>();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->SAY, c.say);
        EXPECT_EQ(line->TONAME, c.toName);
        EXPECT_EQ(line->NAME, u"Amy"_s);
        EXPECT_EQ(line->SEX, u"1"_s);
        EXPECT_EQ(line->COLOR, u"000000"_s);
        EXPECT_EQ(line->AUTOTO, u"1"_s);
        EXPECT_EQ(line->MOOD, u""_s);
        EXPECT_EQ(line->IP, u""_s);
    }
}

// An error while the connection is made is reported as NET_114 and the request goes on to call
// on it; an error while calling is ACT_272. Either way nothing stays behind.
TEST_F(RemotingTest, FreeChatGuardsItsConnectionApart) {
    client->failAt = ThrowingConnection::At::Connect;
    EXPECT_EQ(run([](REMOTING& r) { r.FREECHAT_SENT(u"hi"_s, u"Lin"_s, 1); }),
              QStringList{u"NET_114=null"_s});
    client->failAt = ThrowingConnection::At::Call;
    EXPECT_EQ(run([](REMOTING& r) { r.FREECHAT_SENT(u"hi"_s, u"Lin"_s, 1); }),
              QStringList{u"ACT_272=null"_s});
    EXPECT_EQ(chat::RemotingCall::liveCount(), 0);
    EXPECT_TRUE(gateway.calls().isEmpty());
}

} // namespace
} // namespace remoting_test
