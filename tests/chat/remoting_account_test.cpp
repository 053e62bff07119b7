// The account requests' answers: what a success, a refusal or an answer for another action
// writes into the user and media-connection records and which event follows.
#include "tests/chat/remoting_fixture.h"

#include <cmath>

namespace remoting_test {
namespace {

using chat::REMOTING;
using model::UserModel;

// One request and its canned answer. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores and must be unique. The check may be left empty where the raised
// event says it all.
struct AnswerCase {
    const char* name;
    std::function<void(REMOTING&)> send;
    Value answer;
    QStringList raised;
    std::function<void(const UserModel&, const model::FmsModel&)> check;
};

// The requests read the array by position: account, password, new or repeated password, name, sex,
// e-mail, telephone. The senders below fill the places they don't need with empty texts or
// undefined.
Value accountArray(QList<Value> items) {
    return Value::array(std::move(items));
}

// The rows are used after this function has returned, so their lambdas capture nothing. A
// reference to a local kept in one of them would dangle.
std::vector<AnswerCase> answerCases() {
    const auto signIn = [](REMOTING& r) { r.UID_LOGON(kAccount, kPassword); };
    const auto reload = [](REMOTING& r) { r.UID_LOAD(kAccount, kPassword); };
    // The new password sits in the third place. It matters after the answer as well, because a
    // success that brings no password back makes "pw-new" the stored one.
    const auto changePassword = [](REMOTING& r) {
        r.UID_UPDATE_PASSWORD(
            accountArray({kAccount, kPassword, u"pw-new"_s, u""_s, u""_s, u""_s, u""_s}));
    };
    // The sex is sent as the number 1, while the record keeps it as the text "1".
    const auto changeName = [](REMOTING& r) {
        r.UID_UPDATE_NAME(accountArray({kAccount, kPassword, u""_s, u"Bea"_s, 1, u""_s, u""_s}));
    };
    const auto changeContact = [](REMOTING& r) {
        r.UID_UPDATE(
            accountArray({kAccount, kPassword, u""_s, u""_s, u""_s, u"b@c.de"_s, u"09"_s}));
    };
    // Name and sex are undefined here, not empty, so the name the record ends up with has to come
    // from the answer.
    const auto signUp = [](REMOTING& r) {
        r.UID_REG(accountArray(
            {u"newbie"_s, u"pw-reg"_s, u"pw-reg"_s, Value(), Value(), u"a@b.cd"_s, u"0912"_s}));
    };
    const auto recover = [](REMOTING& r) {
        r.UID_PASSWORD(accountArray({kAccount, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
    };

    // ACTION must name the request that was sent, or the answer is dropped. CHK then decides
    // between success and refusal, and its success marker differs by request: "UID_LOGON" for
    // sign-in, reload and contact change, but the action's name with "_OK" for registration,
    // recovery and the password and name changes.
    return {
        {"sign_in_fills_the_user_and_the_room_prices",
         signIn,
         object({{u"ACTION"_s, u"UID_LOGON"_s},
                 {u"CHK"_s, u"UID_LOGON"_s},
                 {u"SID"_s, u"x1"_s},
                 {u"NICKNAME"_s, u"%u8A2A%u5BA2"_s},
                 {u"PASSWORD"_s, u"pw%2D9"_s},
                 {u"NAME"_s, u"%u6797 100%"_s},
                 {u"SEX"_s, u"%30"_s},
                 {u"CONNECT_ID"_s, u"c%2D2"_s},
                 {u"MODE"_s, u"2"_s},
                 {u"PAY1"_s, u"30"_s},
                 {u"PAY2"_s, 40},
                 {u"U_ID"_s, 123},
                 {u"AC"_s, u" 250.5 "_s},
                 {u"TOTAL_PAY"_s, 10},
                 {u"LEVEL"_s, 3},
                 {u"IP"_s, u"1.2.3.4"_s}}),
         {u"ACT_101=\"林 100%\""_s},
         [](const UserModel& u, const model::FmsModel& f) {
             // Nickname, password, name and connection id are decoded from %uXXXX and %XX.
             EXPECT_EQ(u.NICKNAME, u"訪客"_s);
             EXPECT_EQ(u.UIDPASSWORD, u"pw-9"_s);
             EXPECT_EQ(u.NAME, u"林 100%"_s); // a lone percent sign stays
             EXPECT_EQ(u.SEX, u"%30"_s);      // as sent, not decoded
             EXPECT_EQ(f.CONNECT_ID, u"c-2"_s);
             EXPECT_EQ(f.MODE, u"2"_s);
             // PAY1 to PAY3 land in PAY5 to PAY7. The text "30" and the number 40 both become
             // numbers, while a price missing at sign-in overwrites the field with NaN.
             EXPECT_EQ(f.PAY5, 30);
             EXPECT_EQ(f.PAY6, 40);
             EXPECT_TRUE(std::isnan(f.PAY7)); // missing PAY3
             // Ids and levels go the other way, from number to text: 123 becomes "123" and 3
             // becomes "3".
             EXPECT_EQ(u.U_ID, u"123"_s);
             // The blanks around the text " 250.5 " must not spoil the number.
             EXPECT_EQ(u.UP2_AC, 250.5);
             EXPECT_EQ(u.TOTAL_PAY, 10);
             EXPECT_EQ(u.LEVEL, u"3"_s);
             EXPECT_EQ(u.LTYPE, u"UU"_s);
             EXPECT_EQ(u.IP, u"1.2.3.4"_s);
         }},
        {"sign_in_with_an_empty_sid_skips_the_identity",
         signIn,
         object({{u"ACTION"_s, u"UID_LOGON"_s},
                 {u"CHK"_s, u"UID_LOGON"_s},
                 {u"SID"_s, u""_s},
                 {u"NAME"_s, u"Other"_s},
                 {u"U_ID"_s, u"9"_s}}),
         {u"ACT_101=\"Amy\""_s},
         [](const UserModel& u, const model::FmsModel&) {
             // The empty SID keeps "Other" out of the record, and the event carries the record's
             // name, not the one in the answer.
             EXPECT_EQ(u.NAME, u"Amy"_s);
             // The SID guards only part of the answer: the user id is still copied, and with it
             // the user counts as a member ("UU").
             EXPECT_EQ(u.U_ID, u"9"_s);
             EXPECT_EQ(u.LTYPE, u"UU"_s);
             EXPECT_TRUE(u.IP.isNull()); // no IP: no text at all
         }},
        {"sign_in_success_with_an_empty_user_id_leaves_a_guest",
         signIn,
         object({{u"ACTION"_s, u"UID_LOGON"_s}, {u"CHK"_s, u"UID_LOGON"_s}, {u"U_ID"_s, u""_s}}),
         {u"ACT_101=\"Amy\""_s},
         [](const UserModel& u, const model::FmsModel&) {
             // CHK says success, so ACT_101 is raised all the same, but without a user id the type
             // falls back to "U" and the level to "0".
             EXPECT_EQ(u.U_ID, u""_s);
             EXPECT_EQ(u.LTYPE, u"U"_s);
             EXPECT_EQ(u.LEVEL, u"0"_s);
         }},
        {"sign_in_refused_copies_then_makes_a_guest",
         signIn,
         object({{u"ACTION"_s, u"UID_LOGON"_s},
                 {u"CHK"_s, u"NO"_s},
                 {u"SID"_s, u"x"_s},
                 {u"NAME"_s, u"Zed"_s},
                 {u"U_ID"_s, u"5"_s},
                 {u"PAY1"_s, 7}}),
         {u"ACT_102=null"_s},
         [](const UserModel& u, const model::FmsModel& f) {
             // Copying comes first and the reset second. The reset clears the user id "5" and the
             // balance but not the name or the room price, so "Zed" and 7 remain after a refusal.
             EXPECT_EQ(u.NAME, u"Zed"_s);
             EXPECT_EQ(f.PAY5, 7);
             EXPECT_EQ(u.U_ID, u""_s);
             EXPECT_EQ(u.UP2_AC, 0);
             EXPECT_EQ(u.LTYPE, u"U"_s);
         }},
        {"sign_in_answer_for_another_action_is_ignored",
         signIn,
         object({{u"ACTION"_s, u"AID_LOGON"_s}, {u"CHK"_s, u"UID_LOGON"_s}, {u"NAME"_s, u"X"_s}}),
         {},
         [](const UserModel& u, const model::FmsModel&) {
             // CHK alone would pass as a success here. The foreign ACTION must stop the answer
             // before anything is copied or raised.
             EXPECT_EQ(u.NAME, u"Amy"_s);
             EXPECT_EQ(u.U_ID, kUserId);
         }},
        {"reload_copies_the_member_data",
         reload,
         object({{u"ACTION"_s, u"UID_LOAD"_s},
                 {u"CHK"_s, u"UID_LOGON"_s},
                 {u"NAME"_s, u"%42ob"_s},
                 {u"EMAIL"_s, u"a@b.cd"_s},
                 {u"AC"_s, 12},
                 {u"LEVEL"_s, u"2"_s}}),
         {u"ACT_110=null"_s},
         [](const UserModel& u, const model::FmsModel&) {
             EXPECT_EQ(u.U_ID, kUserId); // missing U_ID keeps the user id
             EXPECT_EQ(u.NAME, u"Bob"_s);
             EXPECT_EQ(u.EMAIL, u"a@b.cd"_s);
             EXPECT_EQ(u.UP2_AC, 12);
             EXPECT_EQ(u.LEVEL, u"2"_s);
         }},
        {"reload_refused_makes_a_guest_but_keeps_the_total",
         reload,
         object({{u"ACTION"_s, u"UID_LOAD"_s}, {u"CHK"_s, u"UID_LOAD_NO"_s}}),
         {u"ACT_102=null"_s},
         [](const UserModel& u, const model::FmsModel&) {
             // The same event as a refused sign-in, ACT_102, and again the member's id is removed.
             EXPECT_EQ(u.U_ID, u""_s);
             EXPECT_EQ(u.LTYPE, u"U"_s);
             // The 99 was set by the test body before the request. A refused registration, by
             // contrast, brings the total down to 0.
             EXPECT_EQ(u.TOTAL_PAY, 99);
         }},
        {"registration_signs_the_new_member_in",
         signUp,
         object({{u"ACTION"_s, u"UID_REG"_s},
                 {u"CHK"_s, u"UID_REG_OK"_s},
                 {u"U_ID"_s, u"88"_s},
                 {u"NICKNAME"_s, u"newbie"_s},
                 {u"UIDPASSWORD"_s, u"pw-reg"_s},
                 {u"NAME"_s, u"%u65B0"_s},
                 {u"TEL"_s, u"0912"_s}}),
         {u"ACT_107=\"新\""_s},
         [](const UserModel& u, const model::FmsModel&) {
             EXPECT_EQ(u.U_ID, u"88"_s);
             EXPECT_EQ(u.NICKNAME, u"newbie"_s);
             // This answer carries the password under UIDPASSWORD, whereas the sign-in answer uses
             // PASSWORD.
             EXPECT_EQ(u.UIDPASSWORD, u"pw-reg"_s);
             EXPECT_EQ(u.TEL, u"0912"_s);
             // The answer holds no LEVEL: a newly registered member starts at "1".
             EXPECT_EQ(u.LEVEL, u"1"_s);
             EXPECT_EQ(u.LTYPE, u"UU"_s);
             EXPECT_TRUE(u.IP.isNull());
         }},
        {"registration_refused_passes_the_reason",
         signUp,
         object({{u"ACTION"_s, u"UID_REG"_s},
                 {u"CHK"_s, u"UID_REG"_s},
                 {u"ERR"_s, u"NICKNAME"_s},
                 {u"IP"_s, u"5.6.7.8"_s}}),
         {u"ACT_108=\"NICKNAME\""_s},
         [](const UserModel& u, const model::FmsModel&) {
             EXPECT_EQ(u.LEVEL, u"0"_s);
             EXPECT_EQ(u.LTYPE, u"U"_s);
             EXPECT_EQ(u.TOTAL_PAY, 0);
             // The address is taken even from a refusal, while the user is reset to a guest around
             // it.
             EXPECT_EQ(u.IP, u"5.6.7.8"_s);
         }},
        {"password_change_keeps_the_returned_password",
         changePassword,
         object({{u"ACTION"_s, u"UID_UPDATE_PASSWORD"_s},
                 {u"CHK"_s, u"UID_UPDATE_PASSWORD_OK"_s},
                 {u"PASSWORD"_s, u"pw%2Dserver"_s}}),
         {u"ACT_122=null"_s},
         [](const UserModel& u, const model::FmsModel&) {
             // The server's password wins over the "pw-new" that was sent, and it is decoded
             // before it is stored.
             EXPECT_EQ(u.UIDPASSWORD, u"pw-server"_s);
         }},
        // A success without the password back: the new password sent is the one in force.
        {"password_change_without_password_keeps_the_one_sent",
         changePassword,
         object({{u"ACTION"_s, u"UID_UPDATE_PASSWORD"_s}, {u"CHK"_s, u"UID_UPDATE_PASSWORD_OK"_s}}),
         {u"ACT_122=null"_s},
         [](const UserModel& u, const model::FmsModel&) { EXPECT_EQ(u.UIDPASSWORD, u"pw-new"_s); }},
        {"password_change_refused_keeps_the_old_password",
         changePassword,
         object({{u"ACTION"_s, u"UID_UPDATE_PASSWORD"_s},
                 {u"CHK"_s, u"NO"_s},
                 {u"ERR"_s, u"PASSWORD"_s},
                 {u"PASSWORD"_s, u"ignored"_s}}),
         {u"ACT_123=\"PASSWORD\""_s},
         [](const UserModel& u, const model::FmsModel&) { EXPECT_EQ(u.UIDPASSWORD, kPassword); }},
        {"name_change_writes_name_and_sex",
         changeName,
         object({{u"ACTION"_s, u"UID_UPDATE_NAME"_s},
                 {u"CHK"_s, u"UID_UPDATE_NAME_OK"_s},
                 {u"NAME"_s, u"B%65a"_s},
                 {u"SEX"_s, 0},
                 {u"IP"_s, u"9.9.9.9"_s}}),
         {u"ACT_120=null"_s},
         [](const UserModel& u, const model::FmsModel&) {
             EXPECT_EQ(u.NAME, u"Bea"_s);
             EXPECT_EQ(u.SEX, u"1"_s); // 0 does not count as present
             // The address is written on success and on refusal alike, and the next row relies on
             // the same.
             EXPECT_EQ(u.IP, u"9.9.9.9"_s);
         }},
        {"name_change_refused_writes_only_the_address",
         changeName,
         object({{u"ACTION"_s, u"UID_UPDATE_NAME"_s},
                 {u"CHK"_s, u"NO"_s},
                 {u"ERR"_s, u"NAME"_s},
                 {u"NAME"_s, u"Bea"_s},
                 {u"IP"_s, u"9.9.9.9"_s}}),
         {u"ACT_121=\"NAME\""_s},
         [](const UserModel& u, const model::FmsModel&) {
             // The refusal's answer also holds "Bea", so an unchanged "Amy" shows that the name is
             // written only after CHK has been accepted.
             EXPECT_EQ(u.NAME, u"Amy"_s);
             EXPECT_EQ(u.IP, u"9.9.9.9"_s);
         }},
        {"contact_change_succeeds_on_the_sign_in_marker",
         changeContact,
         object({{u"ACTION"_s, u"UID_UPDATE"_s},
                 {u"CHK"_s, u"UID_LOGON"_s},
                 {u"EMAIL"_s, u"b@c.de"_s},
                 {u"TEL"_s, u"09"_s}}),
         {u"ACT_124=null"_s},
         [](const UserModel& u, const model::FmsModel&) {
             // Success is marked by "UID_LOGON" here. The next row sends "UID_UPDATE_OK", which
             // looks like the marker of the other changes but must end in ACT_125 with the old
             // e-mail kept.
             EXPECT_EQ(u.EMAIL, u"b@c.de"_s);
             EXPECT_EQ(u.TEL, u"09"_s);
         }},
        {"contact_change_with_its_own_ok_is_a_refusal",
         changeContact,
         object({{u"ACTION"_s, u"UID_UPDATE"_s},
                 {u"CHK"_s, u"UID_UPDATE_OK"_s},
                 {u"ERR"_s, u"EMAIL"_s},
                 {u"EMAIL"_s, u"b@c.de"_s}}),
         {u"ACT_125=\"EMAIL\""_s},
         [](const UserModel& u, const model::FmsModel&) { EXPECT_EQ(u.EMAIL, u"me@x.y"_s); }},
        {"recovery_succeeds",
         recover,
         object({{u"ACTION"_s, u"UID_PASSWORD"_s}, {u"CHK"_s, u"UID_PASSWORD_OK"_s}}),
         {u"ACT_130=null"_s},
         {}},
        {"recovery_refused_without_a_reason",
         recover,
         object({{u"ACTION"_s, u"UID_PASSWORD"_s}, {u"CHK"_s, u"NO"_s}}),
         {u"ACT_131=undefined"_s},
         {}},
    };
}

class AccountAnswers : public RemotingTest, public testing::WithParamInterface<AnswerCase> {};

// The answer is queued, the request sent, and then the raised events are compared before the
// records.
TEST_P(AccountAnswers, WriteTheRecordsThenRaise) {
    const AnswerCase& c = GetParam();
    // Starting values that some rows look for afterwards: the total of 99 must survive a refused
    // reload, and the e-mail a refused contact change.
    Model::USER->TOTAL_PAY = 99;
    Model::USER->EMAIL = u"me@x.y"_s;
    // What listeners of the raised event see: the records already written.
    QString nameSeenByListener;
    // These two events carry the user's name. The listener copies the name from the record at the
    // moment of raising, as a later look could not tell which came first.
    for (const QString& key : {Model::ACT_101, Model::ACT_107})
        Model::getModel()->addEventListener(
            key, client.get(), [&](runtime::Event&) { nameSeenByListener = Model::USER->NAME; });
    // Has to be queued before run(), since the request takes its answer from the gateway.
    gateway.enqueue(Answer::result(c.answer));
    EXPECT_EQ(run(c.send), c.raised);
    // The recovery rows have no check, and calling an empty std::function would throw.
    if (c.check)
        c.check(*Model::USER, *Model::FMS);
    // value(0) gives an empty text when nothing was raised, so the row with the ignored answer
    // passes through without reading beyond the list.
    if (c.raised.value(0).startsWith(u"ACT_101"_s) || c.raised.value(0).startsWith(u"ACT_107"_s)) {
        // Had the event come before the writing, the listener would have kept the old name "Amy"
        // while the record ends with 林 100%. If it had not run at all, the text would still be
        // empty.
        EXPECT_EQ(nameSeenByListener, Model::USER->NAME);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AccountAnswers, testing::ValuesIn(answerCases()),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                             // Replaces GoogleTest's running number with the row's name, so a
                             // failing or filtered test can be told by what it covers.
                             return std::string(info.param.name);
                         });

// The request arrays are read by position: a short array sends undefined in the missing places,
// and no array at all cannot be sent, which the request reports as its failure.
TEST_F(RemotingTest, AccountArraysAreReadByPosition) {
    gateway.enqueue(Answer::result(
        object({{u"ACTION"_s, u"UID_PASSWORD"_s}, {u"CHK"_s, u"UID_PASSWORD_OK"_s}})));
    EXPECT_EQ(run([](REMOTING& r) {
                  // Two empty texts and nothing more, so the comparison below can tell an empty
                  // place from a missing one.
                  r.UID_PASSWORD(array({u""_s, u""_s}));
              }),
              QStringList{u"ACT_130=null"_s});
    // Nine arguments in all: the action, seven places from the array, of which the last five are
    // undefined, and the site at the end. The site must keep its place however short the array is.
    EXPECT_TRUE(sameArguments(onlyCall().arguments, {u"UID_PASSWORD"_s, u""_s, u""_s, Value(),
                                                     Value(), Value(), Value(), Value(), kSite}));

    // No answer is queued for this request, so the failure has to come from the request itself.
    // Its reason is null, unlike the undefined of a refusal that lacks ERR.
    EXPECT_EQ(run([](REMOTING& r) { r.UID_UPDATE_NAME(Value::null()); }),
              QStringList{u"ACT_121=null"_s});
    // Still the one call from the first half: the null array did not reach the gateway.
    EXPECT_EQ(gateway.calls().size(), 1);
}

} // namespace
} // namespace remoting_test
