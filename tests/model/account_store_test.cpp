// The local account store on SQLite files in a temporary documents directory and the secret
// service of a private D-Bus session (see tests/support/with-secret-service). The tests named
// NoSecretService* run apart, with a session address that nothing answers. What a crash in the
// middle of an operation leaves is tested in account_store_crash_test.cpp.
#include "model/UserModel.h"
#include "model/UserModelDAO.h"

#include "runtime/storage/credential_store.h"
#include "runtime/storage/documents_directory.h"
#include "runtime/storage/sql_connection.h"
#include "runtime/storage/sql_statement.h"
#include "runtime/storage/storage_steps.h"

#include "tests/model/earlier_secret.h"
#include "tests/model/keyring_control.h"
#include "tests/model/other_writer.h"
#include "tests/support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using account_test::LockWaitWatch;
using account_test::OtherWriter;
using model::UserModelDAO;
using runtime::Value;

namespace {

// The rights on a file or folder (as `chmod` writes them); -1 when it is not there.
mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777
                                                                   : mode_t(-1);
}

class AccountStore : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        forgetEverySecret();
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

    // The user ids that hold a secret of the store.
    std::optional<QStringList> secretsHeld() const {
        auto ids = m_credentials.userIds();
        if (ids)
            ids->sort();
        return ids;
    }

    static std::shared_ptr<model::UserModel> user(const QString& id, const QString& account,
                                                  const QString& password) {
        auto u = std::make_shared<model::UserModel>();
        u->U_ID = id;
        u->NICKNAME = account;
        u->UIDPASSWORD = password;
        return u;
    }

    static QString databasePath() {
        return QDir(runtime::documentsDirectory()).filePath(u"QAVEN_USER.db"_s);
    }

    // The table as the file holds it, read over a connection of the test's own.
    static QList<Value> rowsOnDisk() {
        runtime::SQLConnection db;
        if (!db.open(databasePath(), runtime::SQLConnection::OpenMode::Read))
            return {};
        runtime::SQLStatement select(&db, u"SELECT UID,NICKNAME,PASSWORD FROM USER ORDER BY UID"_s);
        return select.execute() ? select.result() : QList<Value>{};
    }

    // Writes rows the way an earlier version of the client did, password included.
    static void writeRows(const QList<std::tuple<int, QString, QString>>& rows) {
        runtime::SQLConnection db;
        ASSERT_TRUE(db.open(databasePath()));
        ASSERT_TRUE(
            runtime::SQLStatement(
                &db,
                u"CREATE TABLE IF NOT EXISTS USER ( UID INTEGER PRIMARY KEY AUTOINCREMENT,NICKNAME VARCHAR(100),PASSWORD VARCHAR(100))"_s)
                .execute());
        for (const auto& [uid, account, password] : rows) {
            runtime::SQLStatement insert(&db, u"INSERT INTO USER VALUES (?, ?, ?)"_s);
            insert.setParameter(0, uid);
            insert.setParameter(1, account);
            insert.setParameter(2, password);
            ASSERT_TRUE(insert.execute());
        }
    }

    static QByteArray fileBytes() {
        QFile file(databasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool fileHolds(const QString& text) {
        const QByteArray bytes = fileBytes();
        return bytes.contains(text.toUtf8()) ||
               bytes.contains(
                   QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    }

    static void expectRow(const Value& row, double uid, const QString& account,
                          const QString& password) {
        ASSERT_TRUE(row.isObject()) << row.debugString().toStdString();
        EXPECT_TRUE(row[u"UID"_s].isNumber());
        EXPECT_EQ(row[u"UID"_s].number(), uid);
        EXPECT_EQ(row[u"NICKNAME"_s].string(), account);
        EXPECT_EQ(row[u"PASSWORD"_s].string(), password);
        EXPECT_TRUE(row[u"PASSWORD"_s].isString());
    }

    runtime::CredentialStore m_credentials{model::kAccountCredentialEntry};

private:
    QTemporaryDir m_home;
    QByteArray m_savedDataHome;
};

TEST_F(AccountStore, EmptyTableGivesNothingAndOpensTheFileOnFirstUse) {
    UserModelDAO dao;
    EXPECT_FALSE(QFile::exists(databasePath())) << "nothing is opened by the constructor";
    EXPECT_TRUE(dao.getItem().isNull());
    EXPECT_TRUE(QFile::exists(databasePath()));
    EXPECT_TRUE(dao.sqlConnection()->connected());
    EXPECT_EQ(dao.sqlConnection(), dao.sqlConnection()) << "one connection for the run";
}

TEST_F(AccountStore, RemembersTheAccountWithItsPasswordOutsideTheFile) {
    UserModelDAO dao;
    dao.create(user(u"1001"_s, u"alice"_s, u"pw-alice-0451"_s));

    expectRow(dao.getItem(), 1001, u"alice"_s, u"pw-alice-0451"_s);
    const QList<Value> rows = rowsOnDisk();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][u"PASSWORD"_s].string(), u""_s);
    EXPECT_FALSE(fileHolds(u"pw-alice-0451"_s));
    const auto credential = m_credentials.load(u"1001"_s);
    ASSERT_TRUE(credential) << "no secret service: run through tests/support/with-secret-service";
    EXPECT_EQ(credential->userId, u"1001"_s);
    EXPECT_EQ(credential->password, u"pw-alice-0451"_s);
    EXPECT_EQ(secretsHeld(), QStringList{u"1001"_s});

    // The next start of the client.
    UserModelDAO next;
    expectRow(next.getItem(), 1001, u"alice"_s, u"pw-alice-0451"_s);
}

TEST_F(AccountStore, SameUserIdAgainKeepsTheRowAndRenewsOnlyTheCredential) {
    UserModelDAO dao;
    dao.create(user(u"1001"_s, u"alice"_s, u"first"_s));
    dao.create(user(u"1001"_s, u"alice-renamed"_s, u"second"_s));
    expectRow(dao.getItem(), 1001, u"alice"_s, u"second"_s);
    EXPECT_EQ(rowsOnDisk().size(), 1);
}

TEST_F(AccountStore, AnotherUserIdReplacesRowAndCredential) {
    UserModelDAO dao;
    dao.create(user(u"1001"_s, u"alice"_s, u"pw-a"_s));
    dao.create(user(u"2002"_s, u"bob"_s, u"pw-b"_s));
    const QList<Value> rows = rowsOnDisk();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][u"UID"_s].number(), 2002);
    expectRow(dao.getItem(), 2002, u"bob"_s, u"pw-b"_s);
    EXPECT_EQ(secretsHeld(), QStringList{u"2002"_s}) << "the old secret goes last";
}

TEST_F(AccountStore, TwoRowsEmptyTheTable) {
    writeRows({{1, u"a"_s, u""_s}, {2, u"b"_s, u""_s}});
    m_credentials.store({u"1"_s, u"pw"_s});
    UserModelDAO dao;
    EXPECT_TRUE(dao.getItem().isNull());
    EXPECT_TRUE(rowsOnDisk().isEmpty());
    EXPECT_EQ(secretsHeld(), QStringList()) << "the credential goes with the rows";
    EXPECT_TRUE(dao.getItem().isNull());
}

TEST_F(AccountStore, LegacyPasswordIsMovedIntoTheCredentialStore) {
    writeRows({{77, u"old-account"_s, u"legacy-secret-pw"_s}});
    ASSERT_TRUE(fileHolds(u"legacy-secret-pw"_s));

    UserModelDAO dao;
    expectRow(dao.getItem(), 77, u"old-account"_s, u"legacy-secret-pw"_s);

    EXPECT_EQ(rowsOnDisk().at(0)[u"PASSWORD"_s].string(), u""_s);
    EXPECT_FALSE(fileHolds(u"legacy-secret-pw"_s));
    const auto credential = m_credentials.load(u"77"_s);
    ASSERT_TRUE(credential);
    EXPECT_EQ(credential->userId, u"77"_s);
    EXPECT_EQ(credential->password, u"legacy-secret-pw"_s);
    expectRow(UserModelDAO().getItem(), 77, u"old-account"_s, u"legacy-secret-pw"_s);
}

// What a change of account cut short can leave: the row with its secret and a secret of another
// user id. The start hands out the row's own password and removes the other secret.
TEST_F(AccountStore, StartRemovesTheSecretsOfOtherUserIds) {
    UserModelDAO dao;
    dao.create(user(u"1001"_s, u"alice"_s, u"pw-a"_s));
    m_credentials.store({u"9999"_s, u"someone-else"_s});
    ASSERT_TRUE(account_test::storeEarlierSecret(model::kAccountCredentialEntry, u"9999"_s,
                                                 u"someone-else"_s));
    expectRow(UserModelDAO().getItem(), 1001, u"alice"_s, u"pw-a"_s);
    EXPECT_EQ(secretsHeld(), QStringList{u"1001"_s});
    EXPECT_FALSE(m_credentials.loadEarlierSecret());
}

// The secret service answers and holds no secret for the row (it was deleted, or a first
// sign-in or a sign-out was cut short): the account cannot sign in by itself any more, so the
// start forgets it.
TEST_F(AccountStore, RowWhoseSecretIsGoneIsForgottenAtStart) {
    UserModelDAO().create(user(u"1001"_s, u"alice"_s, u"pw-a"_s));
    ASSERT_TRUE(m_credentials.remove(u"1001"_s));
    m_credentials.store({u"2002"_s, u"pw-b"_s});
    EXPECT_TRUE(UserModelDAO().getItem().isNull());
    EXPECT_TRUE(rowsOnDisk().isEmpty());
    EXPECT_EQ(secretsHeld(), QStringList());
}

// Earlier versions kept one secret for the whole entry: a start files the row's password under
// its user id and removes the old secret; one of another user id is only removed.
TEST_F(AccountStore, TheSecretOfEarlierVersionsIsFiledUnderItsUserId) {
    writeRows({{77, u"old-account"_s, u""_s}});
    ASSERT_TRUE(account_test::storeEarlierSecret(model::kAccountCredentialEntry, u"77"_s,
                                                 u"legacy-secret-pw"_s));
    expectRow(UserModelDAO().getItem(), 77, u"old-account"_s, u"legacy-secret-pw"_s);
    EXPECT_EQ(secretsHeld(), QStringList{u"77"_s});
    EXPECT_FALSE(m_credentials.loadEarlierSecret());
    expectRow(UserModelDAO().getItem(), 77, u"old-account"_s, u"legacy-secret-pw"_s);

    ASSERT_TRUE(account_test::storeEarlierSecret(model::kAccountCredentialEntry, u"88"_s,
                                                 u"someone-else"_s));
    expectRow(UserModelDAO().getItem(), 77, u"old-account"_s, u"legacy-secret-pw"_s);
    EXPECT_FALSE(m_credentials.loadEarlierSecret());
}

TEST_F(AccountStore, SignOutForgetsEverything) {
    {
        UserModelDAO dao;
        dao.create(user(u"1001"_s, u"alice"_s, u"pw-a"_s));
        dao.reset();
    }
    UserModelDAO restarted;
    EXPECT_TRUE(restarted.getItem().isNull());
    EXPECT_EQ(secretsHeld(), QStringList());
}

TEST_F(AccountStore, UserIdThatIsNoIntegerLeavesTheStoreEmpty) {
    for (const QString& id : {u"abc"_s, u"12.5"_s}) {
        UserModelDAO dao;
        dao.create(user(u"1001"_s, u"alice"_s, u"pw-a"_s));
        dao.create(user(id, u"mallory"_s, u"pw-m"_s));
        EXPECT_TRUE(rowsOnDisk().isEmpty()) << "id \"" << id.toStdString() << '"';
        EXPECT_EQ(secretsHeld(), QStringList()) << "id \"" << id.toStdString() << '"';
        EXPECT_TRUE(dao.getItem().isNull());
    }
}

// A user without a user id is no account: the one stored stays as it was, credential and all.
TEST_F(AccountStore, UserWithoutUserIdKeepsTheStoredAccount) {
    for (const QString& id : {u""_s, QString()}) {
        UserModelDAO dao;
        dao.create(user(u"1001"_s, u"alice"_s, u"pw-a"_s));
        dao.create(user(id, u"mallory"_s, u"pw-m"_s));
        expectRow(dao.getItem(), 1001, u"alice"_s, u"pw-a"_s);
    }
}

// Only the account stored takes a renewed credential; another user changes nothing.
TEST_F(AccountStore, RenewingTheCredentialOfTheStoredAccountOnly) {
    UserModelDAO dao;
    dao.renewCredential(user(u"1001"_s, u"alice"_s, u"pw-a"_s));
    EXPECT_TRUE(dao.getItem().isNull()) << "renewing stores no new account";

    dao.create(user(u"1001"_s, u"alice"_s, u"pw-a"_s));
    dao.renewCredential(user(u"2002"_s, u"bob"_s, u"pw-b"_s));
    expectRow(dao.getItem(), 1001, u"alice"_s, u"pw-a"_s);
    dao.renewCredential(user(u"1001"_s, u"alice-renamed"_s, u"pw-new"_s));
    expectRow(dao.getItem(), 1001, u"alice"_s, u"pw-new"_s);
    EXPECT_FALSE(fileHolds(u"pw-new"_s));
}

TEST_F(AccountStore, NoUserRecordAndHostileTextsChangeNothingUnexpected) {
    UserModelDAO dao;
    const QString account = u"o'neil\"); DROP TABLE USER;--"_s;
    dao.create(user(u"1001"_s, account, u"pw'); --"_s));
    dao.create(nullptr);
    expectRow(dao.getItem(), 1001, account, u"pw'); --"_s);
}

// What can stand in the database's place that no store can read. Each is kept aside under a name
// of its own (never deleted, never overwritten), a fresh store takes its place and the secrets
// of the accounts it held are removed; the client starts as a guest and the next sign-in is
// remembered.
TEST_F(AccountStore, AnUnreadableDatabaseIsSetAsideAndAFreshStoreTakesItsPlace) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        bool folder;
    };
    const Case cases[] = {
        {"bytes that are no database",
         [] {
             QFile file(databasePath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray(4096, '\x5a'));
         },
         false},
        {"a file cut short",
         [] {
             QFile file(databasePath());
             ASSERT_TRUE(file.resize(1024)) << "the first page only";
         },
         false},
        {"a table of another shape",
         [] {
             ASSERT_TRUE(QFile::remove(databasePath()));
             runtime::SQLConnection db;
             ASSERT_TRUE(db.open(databasePath()));
             ASSERT_TRUE(runtime::SQLStatement(&db, u"CREATE TABLE USER (NAME TEXT)"_s).execute());
             ASSERT_TRUE(
                 runtime::SQLStatement(&db, u"INSERT INTO USER VALUES ('someone')"_s).execute());
         },
         false},
        {"a folder",
         [] {
             ASSERT_TRUE(QFile::remove(databasePath()));
             ASSERT_TRUE(QDir().mkpath(databasePath()));
             QFile inside(databasePath() + u"/kept.txt"_s);
             ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
             inside.write("kept");
         },
         true},
    };
    int setAside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserModelDAO().create(user(u"1001"_s, u"alice"_s, u"pw-a"_s));
        ASSERT_EQ(secretsHeld(), QStringList{u"1001"_s});
        c.damage();
        const QByteArray damaged = c.folder ? QByteArray() : fileBytes();

        EXPECT_TRUE(UserModelDAO().getItem().isNull()) << "the start is a guest's";
        const QString aside = databasePath() + u".unreadable"_s +
                              (setAside ? u"-"_s + QString::number(setAside + 1) : QString());
        ++setAside;
        const QFileInfo kept(aside);
        EXPECT_TRUE(kept.exists()) << aside.toStdString();
        if (c.folder) {
            EXPECT_TRUE(kept.isDir());
            EXPECT_TRUE(QFile::exists(aside + u"/kept.txt"_s));
        } else {
            QFile file(aside);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), damaged) << "kept as it was";
        }
        EXPECT_EQ(secretsHeld(), QStringList()) << "no row holds alice's secret any more";
        EXPECT_TRUE(QFileInfo(databasePath()).isFile());
        EXPECT_TRUE(rowsOnDisk().isEmpty());

        UserModelDAO().create(user(u"2002"_s, u"bob"_s, u"pw-b"_s));
        expectRow(UserModelDAO().getItem(), 2002, u"bob"_s, u"pw-b"_s);
        EXPECT_EQ(secretsHeld(), QStringList{u"2002"_s});
        UserModelDAO().reset();
    }
    // Every file set aside is still there.
    EXPECT_EQ(QDir(runtime::documentsDirectory())
                  .entryList({u"QAVEN_USER.db.unreadable*"_s}, QDir::Files | QDir::Dirs)
                  .size(),
              std::size(cases));
}

// The account database names its user: only that user may read it or its journal, and the
// folder it lies in is the user's alone; one left open by an earlier version is narrowed.
TEST_F(AccountStore, TheDatabaseItsJournalAndItsFolderArePrivate) {
    const mode_t savedMask = ::umask(022); // a common default, under which files are 0644
    struct Case {
        const char* name;
        bool leftOpen;
    };
    for (const Case c : {Case{"a new store", false}, Case{"a store left open", true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        if (c.leftOpen) {
            // As an earlier version left them (the path is taken first: the documents
            // directory is narrowed whenever it is asked for).
            writeRows({});
            const QString file = databasePath();
            const QString folder = QFileInfo(file).absolutePath();
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
            ASSERT_EQ(modeOf(file), 0644);
            ASSERT_EQ(modeOf(folder), 0755);
        }
        // The journal is there while the row is written.
        static std::optional<mode_t> journalMode;
        journalMode.reset();
        runtime::setStorageStepListener([](runtime::StorageStepPhase phase, const char* step) {
            if (phase == runtime::StorageStepPhase::Before && std::strcmp(step, "COMMIT") == 0)
                journalMode = modeOf(databasePath() + u"-journal"_s);
        });
        UserModelDAO().create(user(u"1001"_s, u"alice"_s, u"pw-a"_s));
        runtime::setStorageStepListener(nullptr);

        EXPECT_EQ(modeOf(QFileInfo(databasePath()).absolutePath()), 0700);
        EXPECT_EQ(modeOf(databasePath()), 0600);
        EXPECT_EQ(journalMode, std::optional<mode_t>(0600));
        expectRow(UserModelDAO().getItem(), 1001, u"alice"_s, u"pw-a"_s);
        UserModelDAO().reset();
    }
    ::umask(savedMask);
}

// Another process writes the same database (the client started twice) while the account is
// switched. The switch waits for its lock; when it is held past the wait, the switch does not
// take place, and the account remembered before stays whole, its secret with it.
TEST_F(AccountStore, ASwitchWaitsForAnotherWritersLockAndKeepsTheAccountBeforeWhenItFails) {
    const auto savedTimeout = runtime::sqlBusyTimeout();
    struct Case {
        const char* name;
        bool releasedWhileWaiting;
        std::chrono::milliseconds wait;
        double uid;
        QString account, password;
    };
    const Case cases[] = {
        {"released while the switch waits", true, 20s, 2002, u"bob"_s, u"pw-b"_s},
        {"held past the wait", false, 200ms, 1001, u"alice"_s, u"pw-a"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserModelDAO().create(user(u"1001"_s, u"alice"_s, u"pw-a"_s));
        runtime::setSqlBusyTimeout(c.wait);
        {
            OtherWriter other(databasePath());
            ASSERT_TRUE(other.holdsTheLock());
            LockWaitWatch watch([&] {
                if (c.releasedWhileWaiting)
                    other.release();
            });
            UserModelDAO().create(user(u"2002"_s, u"bob"_s, u"pw-b"_s));
            EXPECT_TRUE(watch.waited()) << "the switch waited for the lock";
        }
        runtime::setSqlBusyTimeout(savedTimeout);
        expectRow(UserModelDAO().getItem(), c.uid, c.account, c.password);
        EXPECT_EQ(secretsHeld(), QStringList{QString::number(c.uid)});
        UserModelDAO().reset();
    }
}

// --- A secret that cannot be read ---------------------------------------------------------------
// Run apart: once the service has ended, this process's libsecret keeps talking to the one that
// ended, so every store below runs in a process of its own (account_store_crash_child), as a
// start of the client does.

class LockedKeyring : public AccountStore {
protected:
    // Runs one operation of the store in a process of its own; what a start found.
    static QString inAProcess(const QString& operation) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(ZOVANTE_ACCOUNT_STORE_CHILD),
                    {databasePath(), operation, u"none"_s});
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0);
        for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n')) {
            if (line.startsWith(u"found "_s))
                return line.mid(6);
        }
        return QString();
    }
};

// The keyring holding the remembered account's secret is locked: locked in place, or loaded
// locked from disk when the service started again (its secrets then show only hashed
// attributes). The secret cannot be read, which is not the same as not there: the start has no
// password (the client starts as a guest) and the account stays remembered; once the keyring is
// unlocked, the next start signs in with it.
TEST_F(LockedKeyring, ASecretThatCannotBeReadKeepsTheAccountRemembered) {
    struct Case {
        const char* name;
        std::function<bool()> lock;
    };
    const Case cases[] = {
        {"keyring locked", &keyring_test::lockLogin},
        {"service started again, keyring locked", &keyring_test::endService},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        EXPECT_EQ(inAProcess(u"sign-in:1001:alice:pw-alice"_s), QString());
        ASSERT_EQ(rowsOnDisk().size(), 1);

        ASSERT_TRUE(c.lock());
        EXPECT_EQ(inAProcess(u"start"_s), u"1001 alice "_s) << "no password this start";
        EXPECT_EQ(rowsOnDisk().size(), 1) << "the account stays remembered";

        ASSERT_TRUE(keyring_test::unlockLogin());
        EXPECT_EQ(inAProcess(u"start"_s), u"1001 alice pw-alice"_s);
        EXPECT_EQ(inAProcess(u"sign-out"_s), QString());
    }
}

// --- Without a secret service ------------------------------------------------------------------

class NoSecretService : public AccountStore {
protected:
    void SetUp() override {
        AccountStore::SetUp();
        ASSERT_FALSE(runtime::CredentialStore(u"probe"_s).store({u"1"_s, u"x"_s}))
            << "a secret service answered: run this part with an unreachable session bus";
    }
};

TEST_F(NoSecretService, AccountIsRememberedWithoutAPassword) {
    UserModelDAO dao;
    dao.create(user(u"1001"_s, u"alice"_s, u"pw-alice-0451"_s));
    expectRow(dao.getItem(), 1001, u"alice"_s, u""_s);
    EXPECT_FALSE(fileHolds(u"pw-alice-0451"_s));
}

TEST_F(NoSecretService, LegacyPasswordServesThisStartAndLeavesTheFile) {
    writeRows({{77, u"old-account"_s, u"legacy-secret-pw"_s}});
    UserModelDAO dao;
    expectRow(dao.getItem(), 77, u"old-account"_s, u"legacy-secret-pw"_s);
    EXPECT_FALSE(fileHolds(u"legacy-secret-pw"_s));
    expectRow(UserModelDAO().getItem(), 77, u"old-account"_s, u""_s);
}

} // namespace
