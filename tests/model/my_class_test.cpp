// The labels object: the client clock on the manual scheduler and the label tables.
#include "model/MY_CLASS.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"

#include "runtime/manual_scheduler.h"

#include "tests/support/qt_printers.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using model::Model;
using model::MY_CLASS;

namespace {

double localMs(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return double(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)).toMSecsSinceEpoch());
}

constexpr double kDay = 86400;

TEST(ClientClock, CountsYearsOf365DaysAndMonthsOf31) {
    runtime::ManualScheduler clock(localMs(2025, 6, 10, 12, 0, 0, 250));
    const double expected = ((2025.0 - 2006) * 365 + 5 * 31 + 10) * kDay + 12 * 3600 + 0.25;
    EXPECT_EQ(MY_CLASS::RETURN_SEC(), expected);
    clock.advance(1750);
    EXPECT_EQ(MY_CLASS::RETURN_SEC(), expected + 1.75);
}

TEST(ClientClock, AcrossMonthAndYearEndsAsItsCalendarGives) {
    struct Case {
        const char* what;
        double from, to; // local times
        double step;     // what the count moves by
    };
    const Case cases[] = {
        {"end of a 31-day month", localMs(2025, 1, 31, 23, 59, 59), localMs(2025, 2, 1), 1},
        {"28 February, common year", localMs(2025, 2, 28), localMs(2025, 3, 1), 4 * kDay},
        {"29 February, leap year", localMs(2024, 2, 29), localMs(2024, 3, 1), 3 * kDay},
        {"end of a 30-day month", localMs(2025, 4, 30), localMs(2025, 5, 1), 2 * kDay},
        {"end of the year", localMs(2025, 12, 31), localMs(2026, 1, 1), -6 * kDay},
        {"end of the year, last second", localMs(2025, 12, 31, 23, 59, 59), localMs(2026, 1, 1),
         1 - 7 * kDay},
    };
    for (const Case& c : cases) {
        runtime::ManualScheduler clock(c.from);
        const double before = MY_CLASS::RETURN_SEC();
        clock.advance(c.to - c.from);
        EXPECT_EQ(MY_CLASS::RETURN_SEC() - before, c.step) << c.what;
    }
}

TEST(ClientClock, StaysWithinRowStampsUntilFebruary2074) {
    {
        runtime::ManualScheduler clock(localMs(2074, 2, 4, 3, 14, 7, 999));
        EXPECT_LT(MY_CLASS::RETURN_SEC(), 2147483648.0);
    }
    runtime::ManualScheduler clock(localMs(2074, 2, 4, 3, 14, 8));
    EXPECT_EQ(MY_CLASS::RETURN_SEC(), 2147483648.0);
}

TEST(Labels, HostStatusOrShowMode) {
    struct Case {
        QString r4;
        quint32 pay5;
        QString label;
    };
    const Case cases[] = {
        {u"3"_s, 4, u"  忙線中"_s},    {u"2"_s, 6, u" 表演中"_s},    {u"1"_s, 2, u"免費一對多"_s},
        {u"1"_s, 3, u"免費視訊"_s},    {u"1"_s, 4, u"一對多視訊"_s}, {u"1"_s, 5, u"VIP一對一"_s},
        {u"0"_s, 6, u"一對一視訊"_s},  {u"1"_s, 0, u"免費聊天"_s},   {u"1"_s, 1, u"免費聊天"_s},
        {QString(), 7, u"免費聊天"_s},
    };
    const MY_CLASS labels(nullptr, nullptr, runtime::Value::null());
    for (const Case& c : cases) {
        model::RoomModel room;
        room.R4 = c.r4;
        room.PAY5 = c.pay5;
        EXPECT_EQ(labels.RETURN_APAY5(room), c.label) << c.r4.toStdString() << "/" << c.pay5;
    }
}

TEST(Labels, UserViewSexCameraAndMicrophone) {
    const MY_CLASS labels(nullptr, nullptr, runtime::Value::null());
    model::UserModel user;
    struct ViewCase {
        double view;
        QString type;
        QString label;
    };
    const ViewCase views[] = {{3, u"TEL"_s, u"一對一[電話]"_s}, {3, u""_s, u"一對一"_s},
                              {2, u"TEL"_s, u"一對多[電話]"_s}, {2, u"X"_s, u"一對多"_s},
                              {1, u"TEL"_s, u"免費"_s},         {NAN, u"TEL"_s, u"免費"_s}};
    for (const ViewCase& c : views) {
        user.VIEW = c.view;
        user.TYPE = c.type;
        EXPECT_EQ(labels.RETURN_VIEW(user), c.label) << c.view;
    }

    model::RoomModel host;
    for (const auto& [sex, key] : {std::pair{u"1"_s, u"SEX1"_s}, std::pair{u"0"_s, u"SEX0"_s},
                                   std::pair{u""_s, u"SEX0"_s}}) {
        user.SEX = sex;
        host.SEX = sex;
        EXPECT_EQ(labels.RETURN_SEX(user), key);
        EXPECT_EQ(labels.RETURN_ASEX(host), key);
    }

    struct DeviceCase {
        QString cam, mic, key;
    };
    const DeviceCase devices[] = {{u"1"_s, u"1"_s, u"CAMMIC"_s},
                                  {u"1"_s, u"0"_s, u"CAM"_s},
                                  {u""_s, u"1"_s, u"MIC"_s},
                                  {u"0"_s, u""_s, u""_s}};
    for (const DeviceCase& c : devices) {
        user.CAM = c.cam;
        user.MIC = c.mic;
        EXPECT_EQ(labels.RETURN_CAM(user), c.key);
        EXPECT_EQ(labels.RETURN_MIC(user), c.mic);
    }
}

TEST(Labels, LoginKindReadsTheSignedInUsersPointsAgainstTheOwnHostsPrice) {
    Model::getModel();
    const double saved = Model::USER->UP2_AC;
    auto host = std::make_shared<model::RoomModel>();
    host->PAY7 = 30;
    const MY_CLASS labels(nullptr, host, runtime::Value::null());
    model::UserModel user;
    user.UP2_AC = 1000; // not read: the signed-in user's points count

    struct Case {
        QString ltype;
        double signedInPoints;
        QString key;
    };
    const Case cases[] = {{u"A"_s, 0, u"A"_s},   {u"AA"_s, 0, u"A"_s},    {u"UU"_s, 30, u"UU"_s},
                          {u"UU"_s, 29, u"U"_s}, {u"U"_s, 99, u"FREE"_s}, {u""_s, 99, u"FREE"_s}};
    for (const Case& c : cases) {
        user.LTYPE = c.ltype;
        Model::USER->UP2_AC = c.signedInPoints;
        EXPECT_EQ(labels.RETURN_LTYPE(user), c.key) << c.ltype.toStdString();
    }
    user.LTYPE = u"UU"_s;
    Model::USER->UP2_AC = 1e9;
    EXPECT_EQ(MY_CLASS(nullptr, nullptr, runtime::Value::null()).RETURN_LTYPE(user), u"U"_s)
        << "without a host there is no price to reach";
    Model::USER->UP2_AC = saved;
}

QStringList g_trace;
void captureTrace(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_trace << message;
}

TEST(Labels, DiagnosticsWriteOneTraceLine) {
    const MY_CLASS labels(nullptr, nullptr, runtime::Value::null());
    g_trace.clear();
    const auto previous = qInstallMessageHandler(captureTrace);
    labels.R1_SHOW(u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s,
                   u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"15"_s);
    labels.R2_SHOW(u"a"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"o"_s);
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_trace.size(), 2);
    EXPECT_EQ(g_trace[0], u"public function R1_SHOW( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"_s);
    EXPECT_TRUE(g_trace[1].startsWith(u"public function R2_SHOW( a"_s));
    EXPECT_TRUE(g_trace[1].endsWith(u" o"_s));
}

} // namespace
