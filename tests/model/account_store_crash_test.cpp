// The account store killed (SIGKILL) at every moment of its operations. A child process
// (account_store_crash_child) runs one operation and stops itself at each storage step it passes,
// one run per step, and then again at moments drawn at random with a fixed seed; after each run
// the store is opened as the client opens it at start. The account remembered is always the one
// before the operation or the one after it, each with its password; nothing is left in clear in
// the file, no secret is left over, and a second start finds what the first found.
#include "model/UserModel.h"
#include "model/UserModelDAO.h"
#include "runtime/storage/credential_store.h"
#include "runtime/storage/documents_directory.h"
#include "runtime/storage/sql_connection.h"
#include "runtime/storage/sql_statement.h"

#include "tests/model/earlier_secret.h"
#include "tests/support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <random>

using namespace Qt::StringLiterals;
using model::UserModelDAO;
using runtime::Value;

namespace {

struct Account {
    QString uid, account, password;
    // As a start finds it.
    QString found() const { return uid + u' ' + account + u' ' + password; }
};

const Account kAlice{u"1001"_s, u"alice"_s, u"pw-alice"_s};
const Account kAliceRenewed{u"1001"_s, u"alice"_s, u"pw-alice-2"_s};
const Account kBob{u"2002"_s, u"bob"_s, u"pw-bob"_s};
const Account kEarlier{u"77"_s, u"old-account"_s, u"legacy-pw"_s};
const QString kNone = u"none"_s;

std::shared_ptr<model::UserModel> user(const Account& a) {
    auto u = std::make_shared<model::UserModel>();
    u->U_ID = a.uid;
    u->NICKNAME = a.account;
    u->UIDPASSWORD = a.password;
    return u;
}

QString operation(const char* name, const Account& a) {
    return QString::fromLatin1(name) + u':' + a.uid + u':' + a.account + u':' + a.password;
}

// One operation of the store, the state it starts from, and what a start may find after it
// was killed: the state before, or the state after (the last).
struct Scenario {
    const char* name;
    std::function<void()> prepare;
    QString operation;
    QStringList acceptable;
};

QString databasePath() {
    return QDir(runtime::documentsDirectory()).filePath(u"QAVEN_USER.db"_s);
}

// A file in the database's place that is no database at all.
void overwriteWithJunk() {
    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(QByteArray(4096, '\x5a')), 4096);
}

// Rows written as an earlier version wrote them, the password in the file.
void writeRowsOfAnEarlierVersion(const Account& a, const QString& passwordColumn) {
    runtime::SQLConnection db;
    ASSERT_TRUE(db.open(databasePath()));
    ASSERT_TRUE(
        runtime::SQLStatement(
            &db,
            u"CREATE TABLE IF NOT EXISTS USER ( UID INTEGER PRIMARY KEY AUTOINCREMENT,NICKNAME VARCHAR(100),PASSWORD VARCHAR(100))"_s)
            .execute());
    runtime::SQLStatement insert(&db, u"INSERT INTO USER VALUES (?, ?, ?)"_s);
    insert.setParameter(0, a.uid);
    insert.setParameter(1, a.account);
    insert.setParameter(2, passwordColumn);
    ASSERT_TRUE(insert.execute());
}

std::vector<Scenario> scenarios() {
    const auto remember = [](const Account& a) { return [a] { UserModelDAO().create(user(a)); }; };
    return {
        {"sign-in as another account",
         remember(kAlice),
         operation("sign-in", kBob),
         {kAlice.found(), kBob.found()}},
        {"first sign-in", [] {}, operation("sign-in", kAlice), {kNone, kAlice.found()}},
        {"password change",
         remember(kAlice),
         operation("password-change", kAliceRenewed),
         {kAlice.found(), kAliceRenewed.found()}},
        {"sign-in again with a new password",
         remember(kAlice),
         operation("sign-in", kAliceRenewed),
         {kAlice.found(), kAliceRenewed.found()}},
        {"sign-out", remember(kAlice), u"sign-out"_s, {kAlice.found(), kNone}},
        {"start with the password in the file",
         [] { writeRowsOfAnEarlierVersion(kEarlier, kEarlier.password); },
         u"start"_s,
         {kEarlier.found()}},
        {"start with the secret of an earlier version",
         [] {
             writeRowsOfAnEarlierVersion(kEarlier, u""_s);
             ASSERT_TRUE(account_test::storeEarlierSecret(model::kAccountCredentialEntry,
                                                          kEarlier.uid, kEarlier.password));
         },
         u"start"_s,
         {kEarlier.found()}},
        {"first start with an unreadable database",
         [remember] {
             remember(kAlice)();
             overwriteWithJunk();
         },
         u"first-start"_s,
         {kNone}},
    };
}

struct ChildRun {
    bool killed = false;
    QStringList steps; // "before …" and "after …", when it ran to the end
    qint64 microseconds = 0;
};

class AccountStoreCrash : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        ASSERT_TRUE(m_credentials.userIds())
            << "no secret service: run through tests/support/with-secret-service";
    }
    void TearDown() override {
        forgetEverySecret();
        qputenv("XDG_DATA_HOME", m_savedDataHome);
    }

    void forgetEverySecret() {
        for (const QString& id : m_credentials.userIds().value_or(QStringList()))
            m_credentials.remove(id);
        m_credentials.removeEarlierSecret();
    }

    // A new documents directory and no secret, then the scenario's state.
    void freshStore(const Scenario& scenario) {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
        forgetEverySecret();
        scenario.prepare();
    }

    ChildRun runChild(const Scenario& scenario, const QString& stop) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(ZOVANTE_ACCOUNT_STORE_CHILD),
                    {databasePath(), scenario.operation, stop});
        EXPECT_TRUE(child.waitForFinished(120000)) << scenario.name;
        ChildRun run;
        run.killed = child.exitStatus() == QProcess::CrashExit;
        const QStringList lines =
            QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            if (line.startsWith(u"took "_s))
                run.microseconds = line.mid(5).toLongLong();
            else if (!line.startsWith(u"found "_s))
                run.steps << line;
        }
        EXPECT_TRUE(run.killed || (child.exitCode() == 0 && run.microseconds > 0))
            << scenario.name << " " << stop.toStdString() << ": exit code " << child.exitCode();
        return run;
    }

    // Opens the store as the client does at start, checks what it holds and returns the account
    // it remembers (or "none").
    QString startAndCheck(const Scenario& scenario, const std::string& where) {
        const auto found = [](const Value& row) {
            return row.isNull() ? kNone
                                : row[u"UID"_s].asText() + u' ' + row[u"NICKNAME"_s].asText() +
                                      u' ' + row[u"PASSWORD"_s].asText();
        };
        const Value row = UserModelDAO().getItem();
        const QString remembered = found(row);
        EXPECT_TRUE(scenario.acceptable.contains(remembered))
            << where << ": the start found " << remembered.toStdString();

        // No secret left over, none in the earlier form, no password in the file.
        const QStringList expectedIds =
            row.isNull() ? QStringList() : QStringList{row[u"UID"_s].asText()};
        EXPECT_EQ(m_credentials.userIds(), std::optional<QStringList>(expectedIds)) << where;
        EXPECT_FALSE(m_credentials.loadEarlierSecret().has_value()) << where;
        runtime::SQLConnection db;
        if (db.open(databasePath(), runtime::SQLConnection::OpenMode::Read)) {
            runtime::SQLStatement select(&db, u"SELECT PASSWORD FROM USER"_s);
            EXPECT_TRUE(select.execute()) << where;
            for (const Value& r : select.result())
                EXPECT_EQ(r[u"PASSWORD"_s].asText(), u""_s) << where;
        }

        EXPECT_EQ(found(UserModelDAO().getItem()), remembered) << where << ": the next start";
        return remembered;
    }

    runtime::CredentialStore m_credentials{model::kAccountCredentialEntry};

private:
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_savedDataHome;
};

TEST_F(AccountStoreCrash, KilledAtEveryStorageStepTheStartFindsTheAccountBeforeOrAfter) {
    std::cout << "\nkill -9 at each storage step (what the next start finds):\n";
    for (const Scenario& scenario : scenarios()) {
        SCOPED_TRACE(scenario.name);
        freshStore(scenario);
        const ChildRun whole = runChild(scenario, u"none"_s);
        ASSERT_FALSE(whole.killed);
        ASSERT_FALSE(whole.steps.isEmpty());
        EXPECT_EQ(startAndCheck(scenario, "run to its end"), scenario.acceptable.last());

        std::cout << "  " << scenario.name << "\n";
        for (qsizetype step = 1; step <= whole.steps.size(); ++step) {
            freshStore(scenario);
            const ChildRun run = runChild(scenario, u"step:%1"_s.arg(step));
            const std::string where = whole.steps[step - 1].toStdString();
            EXPECT_TRUE(run.killed) << where;
            const QString remembered = startAndCheck(scenario, where);
            std::cout << "    " << step << ". killed " << where << " -> "
                      << remembered.toStdString() << "\n";
        }
    }
}

// The moments between and inside the steps too (a statement half done, a call to the secret
// service on its way): rounds of sign-ins as another account and password changes (about six to
// one), each killed at a moment drawn from its length.
TEST_F(AccountStoreCrash, KilledAtRandomMomentsNoAccountIsLost) {
    const std::vector<Scenario> all = scenarios();
    const Scenario& switchAccount = all[0];
    const Scenario& passwordChange = all[2];

    // How long each takes here, with a margin, so that the moments drawn fall inside.
    std::map<const Scenario*, qint64> length;
    for (const Scenario* scenario : {&switchAccount, &passwordChange}) {
        freshStore(*scenario);
        length[scenario] = runChild(*scenario, u"none"_s).microseconds * 5 / 4;
        ASSERT_GT(length[scenario], 0);
    }

    constexpr int kRounds = 60;
    std::mt19937 random(20240611);
    std::bernoulli_distribution isPasswordChange(22.0 / 150);
    std::map<std::string, std::map<std::string, int>> table;
    for (int round = 0; round < kRounds; ++round) {
        const Scenario& scenario = isPasswordChange(random) ? passwordChange : switchAccount;
        const qint64 delay = std::uniform_int_distribution<qint64>(0, length[&scenario])(random);
        freshStore(scenario);
        const ChildRun run = runChild(scenario, u"after:%1"_s.arg(delay));
        const std::string where = std::string(scenario.name) + ", round " + std::to_string(round) +
                                  ", " + std::to_string(delay) + " µs";
        const QString remembered = startAndCheck(scenario, where);
        const std::string outcome = remembered == scenario.acceptable.first() ? "the account before"
                                    : remembered == scenario.acceptable.last()
                                        ? "the account after"
                                        : "LOST: " + remembered.toStdString();
        ++table[std::string(scenario.name) + (run.killed ? ", killed" : ", ran to its end")]
               [outcome];
    }
    std::cout << "\nkill -9 at random moments (" << kRounds << " rounds, seed 20240611):\n";
    for (const auto& [kind, outcomes] : table) {
        std::cout << "  " << kind << ":";
        for (const auto& [outcome, count] : outcomes)
            std::cout << " " << outcome << " " << count << ";";
        std::cout << "\n";
    }
}

} // namespace
