// The demo's web services, photos and pages, reached as the client reaches them.
#include "devservice/script_escape.h"

#include "tests/devservice/demo_fixture.h"

#include <QImage>

namespace demo_test {
namespace {

const QString kMain = u"fcs.FCS_REMOTING"_s;
const QString kAccount = u"fcs_uid.FCS_UID_REMOTING"_s;
const QString kHostAid = u"fcs_aid.FCS_AID_REMOTING"_s;
const QString kSite = u"5208396"_s;

QList<Value> nulls(int count) {
    return QList<Value>(count, Value::null());
}

TEST(ScriptEscape, GivesWhatTheClientUnescapes) {
    const struct {
        QString text;
        QString escaped;
    } cases[] = {{u"demo1234"_s, u"demo1234"_s},
                 {u"a b&c"_s, u"a%20b%26c"_s},
                 {u"訪客"_s, u"%u8A2A%u5BA2"_s},
                 {u"50%"_s, u"50%25"_s},
                 {u"é@*_+-./"_s, u"%E9@*_+-./"_s}};
    for (const auto& c : cases) {
        EXPECT_EQ(devservice::scriptEscape(c.text), c.escaped);
        EXPECT_EQ(Value::unescape(c.escaped), c.text);
    }
}

TEST_F(DemoTest, TheMemberSignsInAndItsCredentialOpensTheMembersLists) {
    const auto refused = call(
        kMain, {u"demo1234"_s, u"wrong"_s, u""_s, u"UID_LOGON"_s, u"U"_s, u""_s, kSite, u""_s});
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)[u"ACTION"_s].asText(), u"UID_LOGON"_s);
    EXPECT_NE((*refused)[u"CHK"_s].asText(), u"UID_LOGON"_s);
    EXPECT_EQ((*refused)[u"ERR"_s].asText(), u"PASSWORD"_s);

    const auto in = call(kMain, {u"demo1234"_s, u"demo1234"_s, u""_s, u"UID_LOGON"_s, u"U"_s, u""_s,
                                 kSite, u"10001"_s});
    ASSERT_TRUE(in);
    EXPECT_EQ((*in)[u"CHK"_s].asText(), u"UID_LOGON"_s);
    EXPECT_FALSE((*in)[u"SID"_s].asText().isEmpty());
    EXPECT_EQ(Value::unescape((*in)[u"NAME"_s].asText()), u"示範會員"_s);
    EXPECT_EQ((*in)[u"PAY2"_s].asNumber(), 30); // the room's one-to-many price
    const QString userId = (*in)[u"U_ID"_s].asText();
    const QString credential = Value::unescape((*in)[u"PASSWORD"_s].asText());
    ASSERT_FALSE(userId.isEmpty());

    // The credential opens the personal lists, which change with the member's requests.
    const auto favourites = [&] {
        const auto answer =
            call(kHostAid, QList<Value>{u"A_MY_SHOW"_s, userId, credential} + nulls(7));
        return answer ? column(*answer, u"FMS_AID"_s) : QStringList{u"failed"_s};
    };
    EXPECT_EQ(favourites(), QStringList({u"10001"_s, u"10004"_s, u"10006"_s}));
    ASSERT_TRUE(
        call(kHostAid, QList<Value>{u"A_MY_ADD"_s, userId, credential, u"10003"_s} + nulls(6)));
    ASSERT_TRUE(
        call(kHostAid, QList<Value>{u"A_MY_MOVE"_s, userId, credential, u"10004"_s} + nulls(6)));
    EXPECT_EQ(favourites(), QStringList({u"10001"_s, u"10006"_s, u"10003"_s}));
    EXPECT_FALSE(call(kHostAid, QList<Value>{u"A_MY_SHOW"_s, userId, u"guess"_s} + nulls(7)))
        << "a wrong credential is a fault";
    const auto paid =
        call(kHostAid, QList<Value>{u"A_TRADE_SHOW"_s, userId, credential} + nulls(7));
    ASSERT_TRUE(paid);
    EXPECT_EQ(column(*paid, u"FMS_AID"_s), QStringList({u"10002"_s, u"10005"_s}));

    // A gift costs points and shows on the host's profile; too dear a gift is refused.
    const auto gift = [&](const QString& price) {
        const auto answer = call(kHostAid, QList<Value>{u"A_GIFT"_s, userId, credential, u"10003"_s,
                                                        u"示範會員"_s, price, u"好聽"_s} +
                                               nulls(3));
        return answer ? (*answer)[u"ERR"_s].asText() : u"failed"_s;
    };
    EXPECT_EQ(gift(u"100"_s), u"OK"_s);
    EXPECT_EQ(gift(u"100000"_s), u"AC"_s);
    EXPECT_EQ(demo->data().memberById(userId)->points, 400);
    const auto profile = call(kAccount, QList<Value>{u"A_SHOW"_s, u"10003"_s} + nulls(7));
    ASSERT_TRUE(profile);
    EXPECT_EQ((*profile)[u"A_NAME"_s].asText(), u"Lily"_s);
    const QStringList memos = column(*profile, u"GIFT_MEMO"_s);
    ASSERT_EQ(memos.size(), 2);
    EXPECT_EQ(Value::unescape(memos.last()), u"好聽"_s);
    const QString photos = demo->photoAddress() + u"/A_PH/10003/"_s;
    EXPECT_EQ(column(*profile, u"A_PH"_s),
              QStringList({photos + u"1-200x200.jpg"_s, photos + u"2-200x200.jpg"_s,
                           photos + u"3-200x200.jpg"_s}));
}

TEST_F(DemoTest, EveryHostHasAProfileWithPhotosAndGifts) {
    const QStringList bloodTypes = {u"01"_s, u"02"_s, u"03"_s, u"04"_s};
    const QStringList giftCodes = {u"50"_s, u"100"_s, u"150"_s, u"200"_s, u"300"_s, u"500"_s};
    for (const devservice::demo::DemoHost& host : demo->data().hosts) {
        SCOPED_TRACE(host.id.toStdString());
        const auto profile = call(kAccount, QList<Value>{u"A_SHOW"_s, host.id} + nulls(7));
        ASSERT_TRUE(profile);
        EXPECT_EQ((*profile)[u"AID"_s].asText(), host.id);
        for (const QString& field : {u"A_NAME"_s, u"A_SEX_TYPE"_s, u"A_AGE"_s, u"A_H"_s, u"A_W"_s,
                                     u"A_MEMO"_s, u"A_LTIME"_s, u"A_STAT"_s})
            EXPECT_FALSE((*profile)[field].asText().isEmpty()) << field.toStdString();
        EXPECT_TRUE(bloodTypes.contains((*profile)[u"A_R12"_s].asText()));
        const QStringList photos = column(*profile, u"A_PH"_s);
        EXPECT_GE(photos.size(), 2);
        EXPECT_LE(photos.size(), 6);
        for (const QString& photo : photos)
            EXPECT_EQ(get(photo).status, 200) << photo.toStdString();
        const QStringList prices = column(*profile, u"GIFT_TYPE_PAY"_s);
        EXPECT_FALSE(prices.isEmpty());
        for (const QString& price : prices)
            EXPECT_TRUE(giftCodes.contains(price)) << price.toStdString();
        for (const QString& name :
             {u"GIFT_AID"_s, u"GIFT_UID"_s, u"GIFT_SDATE"_s, u"GIFT_NAME"_s, u"GIFT_MEMO"_s})
            EXPECT_EQ(column(*profile, name).size(), prices.size()) << name.toStdString();
    }
    EXPECT_FALSE(call(kAccount, QList<Value>{u"A_SHOW"_s, u"99999"_s} + nulls(7)))
        << "an unknown host is a fault";
}

TEST_F(DemoTest, AMemberReportsOnceEveryThreeMinutes) {
    const auto report = [&](const QString& credential, const QString& hostId) {
        const auto answer =
            call(u"fcs_abuse.FCS_ABUSE_REMOTING"_s, {u"REPORT_ABUSE"_s, u"70100"_s, credential,
                                                     hostId, u"示範會員"_s, u"7"_s, u"memo"_s});
        return answer ? (*answer)[u"ERR"_s].asText() : u"failed"_s;
    };
    EXPECT_EQ(report(u"wrong"_s, u"10001"_s), u"PASSWORD"_s);
    EXPECT_EQ(report(u"demo1234"_s, u"10001"_s), u"OK"_s);
    EXPECT_EQ(report(u"demo1234"_s, u"10002"_s), u"RESEND"_s) << "another host, too soon";

    // The rule on the demo's clock: three minutes after the last accepted report.
    devservice::demo::DemoData& data = demo->data();
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    EXPECT_TRUE(data.acceptReport(u"u1"_s, start));
    EXPECT_FALSE(data.acceptReport(u"u1"_s, start.addSecs(179)));
    EXPECT_TRUE(data.acceptReport(u"u2"_s, start.addSecs(179))) << "each member on its own";
    EXPECT_TRUE(data.acceptReport(u"u1"_s, start.addSecs(180)));
    EXPECT_FALSE(data.acceptReport(u"u1"_s, start.addSecs(300)));
}

TEST_F(DemoTest, RegistrationMakesAMemberAndRefusesATakenAccount) {
    const auto reg = [&](const QString& account) {
        return call(kAccount, {u"UID_REG"_s, account, u"pass99"_s, u"pass99"_s, Value(), Value(),
                               u"new@example.com"_s, u"0911222333"_s, kSite});
    };
    const auto made = reg(u"newbie01"_s);
    ASSERT_TRUE(made);
    EXPECT_EQ((*made)[u"CHK"_s].asText(), u"UID_REG_OK"_s);
    EXPECT_FALSE((*made)[u"U_ID"_s].asText().isEmpty());
    const auto taken = reg(u"demo1234"_s);
    ASSERT_TRUE(taken);
    EXPECT_EQ((*taken)[u"ERR"_s].asText(), u"NICKNAME"_s);

    // The new member names itself and signs in with its password.
    const auto named = call(kAccount, {u"UID_UPDATE_NAME"_s, u"newbie01"_s, u"pass99"_s, u""_s,
                                       u"小新"_s, 1, u""_s, u""_s, kSite});
    ASSERT_TRUE(named);
    EXPECT_EQ((*named)[u"CHK"_s].asText(), u"UID_UPDATE_NAME_OK"_s);
    EXPECT_EQ((*named)[u"SEX"_s].asText(), u"1"_s);
    const auto in = call(
        kMain, {u"newbie01"_s, u"pass99"_s, u""_s, u"UID_LOGON"_s, u"U"_s, u""_s, kSite, u""_s});
    ASSERT_TRUE(in);
    EXPECT_EQ(Value::unescape((*in)[u"NAME"_s].asText()), u"小新"_s);
}

TEST_F(DemoTest, TheHostListHasHostsInEveryStateInParallelColumns) {
    const auto list =
        call(kMain, {u""_s, u""_s, u""_s, u"FMS_LIST_ALL"_s, u""_s, u""_s, kSite, u""_s});
    ASSERT_TRUE(list);
    EXPECT_TRUE((*list)[u"FMS_TITLE"_s].toBoolean());
    const QStringList ids = column(*list, u"FMS_AID"_s);
    EXPECT_GE(ids.size(), 5);
    for (const QString& name : {u"FMS_NAME"_s, u"FMS_AR4"_s, u"FMS_R3"_s, u"FMS_R4"_s,
                                u"FMS_PAY5"_s, u"FMS_PAY6"_s, u"FMS_PAY7"_s, u"FMS_NUMBER"_s})
        EXPECT_EQ(column(*list, name).size(), ids.size()) << name.toStdString();
    const QStringList states = column(*list, u"FMS_R4"_s);
    for (const QString& state : {u"0"_s, u"1"_s, u"2"_s, u"3"_s})
        EXPECT_TRUE(states.contains(state)) << state.toStdString();
    EXPECT_EQ(Value::unescape(column(*list, u"FMS_NAME"_s).value(0)), u"小雪"_s);
    EXPECT_EQ((*list)[u"FMS_PAY6"_s].at(0).asNumber(), 30);
}

// A connection id comes with the answer for a room that opens: an online host's, and that of a
// host in a one-to-many show, which a viewer pays to join.
TEST_F(DemoTest, TheRoomServerAnswerGivesAConnectionIdForTheRoomsThatOpen) {
    const auto room = [&](const QString& host) {
        return call(kMain, {u""_s, u""_s, u""_s, u"FMS_LIST"_s, u""_s, u""_s, kSite, host});
    };
    const auto online = room(u"10001"_s);
    ASSERT_TRUE(online);
    EXPECT_EQ(column(*online, u"FMS_R4"_s), QStringList({u"1"_s}));
    EXPECT_EQ(column(*online, u"FMS_FCS"_s), QStringList({u"127.0.0.1"_s}));
    EXPECT_EQ((*online)[u"CONNECT_ID"_s].asText().size(), 6);
    const auto oneToMany = room(u"10004"_s);
    ASSERT_TRUE(oneToMany);
    EXPECT_EQ(column(*oneToMany, u"FMS_R4"_s), QStringList({u"2"_s}));
    EXPECT_EQ((*oneToMany)[u"CONNECT_ID"_s].asText().size(), 6);
    const auto busy = room(u"10005"_s);
    ASSERT_TRUE(busy);
    EXPECT_EQ(column(*busy, u"FMS_R4"_s), QStringList({u"3"_s}));
    EXPECT_FALSE((*busy).hasMember(u"CONNECT_ID"_s));
    const auto offline = room(u"10006"_s);
    ASSERT_TRUE(offline);
    EXPECT_FALSE((*offline).hasMember(u"CONNECT_ID"_s));
    const auto unknown = room(u"99999"_s);
    ASSERT_TRUE(unknown);
    EXPECT_FALSE((*unknown).hasMember(u"FMS_TITLE"_s));
}

TEST_F(DemoTest, VersionRecordAndFreeChatEcho) {
    const auto version =
        call(u"fcs_ver.FCS_VER_REMOTING"_s, {u"000053"_s, kSite, u"zh_TW"_s, u"ios"_s, u"2.4"_s});
    ASSERT_TRUE(version);
    EXPECT_EQ((*version)[u"APK_VER"_s].asText(), u"000053"_s);
    EXPECT_EQ(get((*version)[u"APK_URL"_s].asText()).status, 200);

    const auto echo = call(
        kMain,
        {u""_s, kSite, u"1"_s, u"V6UP_SENT"_s, u"訪客12"_s, u"小雪"_s, u"  哈囉 "_s, u"10001"_s},
        u"/V6UP/gateway.php"_s);
    ASSERT_TRUE(echo);
    EXPECT_EQ((*echo)[u"SAY"_s].asText(), u"哈囉"_s);
    EXPECT_EQ((*echo)[u"TONAME"_s].asText(), u"小雪"_s);
}

TEST_F(DemoTest, PhotosArePortraitsInJpegOfTheAskedSize) {
    for (const QString& file : {u"1-135x135.jpg"_s, u"1-200x200.jpg"_s, u"3-200x200.jpg"_s}) {
        const HttpAnswer photo = get(demo->photoAddress() + u"/A_PH/10001/"_s + file);
        EXPECT_EQ(photo.status, 200) << file.toStdString();
        EXPECT_EQ(photo.contentType, "image/jpeg");
        QImage image;
        ASSERT_TRUE(image.loadFromData(photo.body, "JPEG")) << file.toStdString();
        const int side = file.contains(u"135"_s) ? 135 : 200;
        EXPECT_EQ(image.size(), QSize(side, side));
        // Drawn, not blank: the picture has many colours.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y) & 0xF0F0F0);
        EXPECT_GT(colours.size(), 5);
    }
    for (const QString& path : {u"/A_PH/99999/1-135x135.jpg"_s, u"/A_PH/10001/9-135x135.jpg"_s,
                                u"/A_PH/10001/1-5000x5000.jpg"_s, u"/A_PH/../etc"_s})
        EXPECT_EQ(get(demo->photoAddress() + path).status, 404) << path.toStdString();
}

TEST_F(DemoTest, PagesForPaymentRulesAndHelpAndTheFrontPageForTheProbe) {
    const QString base = demo->serviceAddress();
    const HttpAnswer pay =
        get(base + u"/APK/APP/pay.phtml?FID=5208396&VER=000053&NICKNAME=demo1234"_s);
    EXPECT_EQ(pay.status, 200);
    EXPECT_TRUE(pay.contentType.startsWith("text/html"));
    EXPECT_TRUE(QString::fromUtf8(pay.body).contains(u"購買點數"_s));
    EXPECT_TRUE(pay.body.contains("demo1234"));
    // A name in the query is shown as text, never as markup.
    const HttpAnswer hostile =
        get(base + u"/APK/APP/pay.phtml?NICKNAME=%3Cscript%3Ex%3C%2Fscript%3E"_s);
    EXPECT_FALSE(hostile.body.contains("<script>"));
    EXPECT_TRUE(hostile.body.contains("&lt;script&gt;"));

    for (const QString& path : {u"/APK/APP/rule.phtml?FID=5208396"_s,
                                u"/APK/APP/app.phtml?FID=5208396"_s, u"/?FID=5208396"_s})
        EXPECT_EQ(get(base + path).status, 200) << path.toStdString();
    EXPECT_EQ(get(base + u"/nothing.phtml"_s).status, 404);

    const HttpAnswer head = get(base + u"/"_s, "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.isEmpty());
}

} // namespace
} // namespace demo_test
