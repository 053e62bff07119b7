// The member actions' answer test and the version check's comparison.
#include "tests/chat/remoting_fixture.h"

namespace remoting_test {
namespace {

using chat::REMOTING;

// Sends each of the four actions against each of the four answers, 16 requests in all, and expects
// exactly one event from each. Success needs ERR to be the text OK, case included.
TEST_F(RemotingTest, MemberActionsSucceedOnlyOnOk) {
    struct Action {
        std::function<void(REMOTING&)> send;
        QString success;
        QString failure;
    };
    const Action actions[] = {
        {[](REMOTING& r) { r.A_GIFT(kHost, u"100"_s, u""_s); }, Model::ACT_254, Model::ACT_255},
        {[](REMOTING& r) { r.REPORT_ABUSE(kHost, u"2"_s, u""_s); }, Model::ACT_127, Model::ACT_128},
        {[](REMOTING& r) { r.A_BBS_ADD(kHost, u"1"_s, u""_s); }, Model::ACT_138, Model::ACT_139},
        {[](REMOTING& r) { r.UID_CONTACTUS_ADD(kHost, u"1"_s, u""_s); }, Model::ACT_140,
         Model::ACT_141},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.success.toStdString());
        // Built anew for each action because the expected entries start with that action's own
        // event names. A failure passes ERR on as it was sent, so "ok" stays in lower case, and an
        // answer without ERR gives undefined, not null.
        const struct {
            Value answer;
            QString raised;
        } answers[] = {{object({{u"ERR"_s, u"OK"_s}}), a.success + u"=null"_s},
                       {object({{u"ERR"_s, u"AC"_s}}), a.failure + u"=\"AC\""_s},
                       {object({{u"ERR"_s, u"ok"_s}}), a.failure + u"=\"ok\""_s},
                       {object({{u"OTHER"_s, 1}}), a.failure + u"=undefined"_s}};
        for (const auto& c : answers) {
            gateway.enqueue(Answer::result(c.answer));
            EXPECT_EQ(run(a.send), QStringList{c.raised});
        }
    }
    EXPECT_EQ(Model::USER->UP2_AC, 0); // a gift changes no balance
}

// The name changes before settle() waits for either answer. A client that read the user later than
// the send would put Renamed into both gifts.
TEST_F(RemotingTest, MemberActionsReadTheUserWhenSent) {
    gateway.setActionArgument(u"fcs_aid.FCS_AID_REMOTING"_s, 0);
    gateway.handle(u"fcs_aid.FCS_AID_REMOTING"_s, u"A_GIFT"_s, [](const RemotingCall&) {
        return Answer::result(object({{u"ERR"_s, u"OK"_s}}));
    });
    client->A_GIFT(kHost, u"100"_s, u"a"_s);
    Model::USER->NAME = u"Renamed"_s;
    client->A_GIFT(kHost, u"100"_s, u"b"_s);
    ASSERT_TRUE(settle());
    ASSERT_EQ(gateway.calls().size(), 2);
    // The two posts may arrive in either order; the memo tells them apart.
    QHash<QString, QString> nameByMemo;
    // Argument 6 is the memo and serves as the key, so the two sends need different memos or one
    // entry would overwrite the other. Argument 4 is the sender's name.
    for (const RemotingCall& call : gateway.calls())
        nameByMemo.insert(call.arguments.value(6).string(), call.arguments.value(4).string());
    EXPECT_EQ(nameByMemo.value(u"a"_s), u"Amy"_s);
    EXPECT_EQ(nameByMemo.value(u"b"_s), u"Renamed"_s);
}

// The fixture sets DEFAULT_VER to the text "000053". An offered text is compared with it as text,
// so "7" counts as newer because '7' sorts after the leading '0'. An offered number is compared as
// a number, so 54 beats 53 and 53 does not. An empty or absent version raises neither ACT_271 nor
// ACT_270.
TEST_F(RemotingTest, VersionCheckComparesAsTheServiceSendsIt) {
    struct Case {
        Value offered;
        QStringList raised;
    };
    const Value absent;
    const Case cases[] = {
        {u"000054"_s,
         {u"ACT_271={APK_VER: \"000054\", APK_URL: \"https://up.example/app\", "
          u"APK_VER_TITLE: \"5.4\", APK_MEMO: \"new\"}"_s}},
        {u"000053"_s, {u"ACT_270=null"_s}},
        {u"000052"_s, {u"ACT_270=null"_s}},
        {54,
         {u"ACT_271={APK_VER: 54, APK_URL: \"https://up.example/app\", APK_VER_TITLE: "
          u"\"5.4\", APK_MEMO: \"new\"}"_s}},
        {53, {u"ACT_270=null"_s}},
        {u"7"_s,
         {u"ACT_271={APK_VER: \"7\", APK_URL: \"https://up.example/app\", "
          u"APK_VER_TITLE: \"5.4\", APK_MEMO: \"new\"}"_s}}, // texts compare by characters
        {u""_s, {}},
        {absent, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered.debugString().toStdString());
        gateway.enqueue(Answer::result(object({{u"APK_VER"_s, c.offered},
                                               {u"APK_URL"_s, u"https://up.example/app"_s},
                                               {u"APK_VER_TITLE"_s, u"5.4"_s},
                                               {u"APK_MEMO"_s, u"new"_s}})));
        // run() returns only after the call has been handled, so an empty list means that the
        // answer raised nothing, not that it was still on the way.
        EXPECT_EQ(run([](REMOTING& r) { r.VER(); }), c.raised);
    }

    // An offered version whose text would run to millions of characters (arrays of shared
    // arrays) is a malformed answer: the check fails instead of comparing it.
    Value nest = Value::array({u"000054"_s});
    // Each pass doubles the text but adds only one array: 21 passes give 2^21 = 2,097,152 copies
    // of a six-character text, over 12 million characters.
    for (int i = 0; i < 21; ++i)
        nest = Value::array({nest, nest});
    gateway.enqueue(Answer::result(object({{u"APK_VER"_s, nest}})));
    EXPECT_EQ(run([](REMOTING& r) { r.VER(); }), QStringList{u"ACT_272=null"_s});

    Model::APP->DEFAULT_VER = u"abc"_s; // not a number: no update against a number
    gateway.enqueue(Answer::result(object({{u"APK_VER"_s, 54}})));
    EXPECT_EQ(run([](REMOTING& r) { r.VER(); }), QStringList{u"ACT_270=null"_s});

    // Needed for the next case: against "abc" the text "000054" would sort lower, since '0' comes
    // before 'a', and no update would be raised.
    Model::APP->DEFAULT_VER = u"000053"_s;
    // Only APK_VER decides whether there is an update. The other members may be missing and then
    // reach the event as undefined.
    gateway.enqueue(Answer::result(object({{u"APK_VER"_s, u"000054"_s}})));
    EXPECT_EQ(run([](REMOTING& r) { r.VER(); }),
              QStringList{u"ACT_271={APK_VER: \"000054\", APK_URL: undefined, APK_VER_TITLE: "
                          u"undefined, APK_MEMO: undefined}"_s});
}

} // namespace
} // namespace remoting_test
