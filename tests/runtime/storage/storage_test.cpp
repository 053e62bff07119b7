// Local storage: SQLite through bound parameters, the documents directory and the secret
// service (run inside a private D-Bus session with gnome-keyring, see with-secret-service).
#include "runtime/storage/credential_store.h"
#include "runtime/storage/documents_directory.h"
#include "runtime/storage/sql_connection.h"
#include "runtime/storage/sql_statement.h"

#include "tests/support/mapped_libraries.h"
#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::SQLConnection;
using runtime::SQLStatement;
using runtime::Value;

namespace {

// Runs the storage classes against real files and a real secret service. The SQL tests open a
// connection on a path in the fixture's own temporary directory, bind parameters to statements,
// execute them and then look at the rows, the error or the raw file. The documents directory test
// points XDG_DATA_HOME elsewhere for one call. The credential tests share the process and the
// secret service, so they clear the entries they use, and the one about loading the library can
// only run before any other use of a store.
class SqlStorage : public ::testing::Test {
protected:
    QString path(const QString& name = u"test.db"_s) const { return m_dir.filePath(name); }
    // Made anew for each test and removed with its contents afterwards. Connections are locals of
    // the test body, so they are gone before the directory is.
    QTemporaryDir m_dir;
};

TEST_F(SqlStorage, ValuesGoInAsParametersAndComeBackTyped) {
    SQLConnection db;
    ASSERT_TRUE(db.open(path()));
    ASSERT_TRUE(
        SQLStatement(&db, u"CREATE TABLE T (I INTEGER, R REAL, S TEXT, B BLOB)"_s).execute());

    // The placeholders mix SQLite's styles on purpose. Named ones are set with their prefix
    // character, and numbered ones by an index from 0, so index 2 fills ?3.
    SQLStatement insert(&db, u"INSERT INTO T VALUES (:I, @R, ?3, $B)"_s);
    insert.setParameter(u":I"_s, Value(42));
    insert.setParameter(u"@R"_s, Value(0.5));
    // The quote and the DROP TABLE would break the statement if the text were pasted into the SQL.
    // Bound as a parameter it comes back unchanged.
    insert.setParameter(2, Value(u"它's; DROP TABLE T;--"_s));
    // The length is given because the first byte is zero, which would end a C string at once.
    insert.setParameter(u"$B"_s, Value::bytes(QByteArray("\0\1", 2)));
    ASSERT_TRUE(insert.execute()) << insert.error().message.toStdString();
    EXPECT_EQ(insert.rowsAffected(), 1);

    SQLStatement empties(&db, u"INSERT INTO T (S) VALUES (?)"_s);
    empties.setParameter(0, Value(u""_s));
    ASSERT_TRUE(empties.execute());
    // The same statement runs again with only its parameter replaced, which adds the third row.
    empties.setParameter(0, Value::null());
    ASSERT_TRUE(empties.execute());

    // Ordering by rowid returns the rows as inserted: the full one, the one with the empty text,
    // the one with null.
    SQLStatement select(&db, u"SELECT I, R, S, B FROM T ORDER BY rowid"_s);
    ASSERT_TRUE(select.execute());
    const QList<Value>& rows = select.result();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0][u"I"_s].isNumber());
    EXPECT_EQ(rows[0][u"I"_s].number(), 42);
    EXPECT_EQ(rows[0][u"R"_s].number(), 0.5);
    EXPECT_EQ(rows[0][u"S"_s].string(), u"它's; DROP TABLE T;--"_s);
    EXPECT_EQ(*rows[0][u"B"_s].byteArray(), QByteArray("\0\1", 2));
    EXPECT_TRUE(rows[1][u"S"_s].isString()) << "the empty text stays a text";
    // The second insert names only the column S, so the others hold NULL.
    EXPECT_TRUE(rows[1][u"I"_s].isNull());
    EXPECT_TRUE(rows[2][u"S"_s].isNull());
}

TEST_F(SqlStorage, FailuresAreReportedNotThrown) {
    SQLConnection db;
    // A statement may be made on a connection that is not open. The failure comes from execute, as
    // a return value.
    SQLStatement early(&db, u"SELECT 1"_s);
    EXPECT_FALSE(early.execute()) << "not open yet";

    ASSERT_TRUE(db.open(path()));
    struct Case {
        const char* what;
        QString sql;
        std::optional<std::pair<QString, Value>> parameter;
    };
    // SQLite compiles only the first statement of a text and leaves the rest, so a second one has
    // to be looked for or it would be dropped in silence. The two parameter cases have valid SQL
    // and fail only because of what is bound.
    const Case cases[] = {
        {"syntax", u"SELEC 1"_s, {}},
        {"two statements", u"SELECT 1; SELECT 2"_s, {}},
        {"unknown parameter", u"SELECT :A"_s, std::pair{u":B"_s, Value(1)}},
        {"an object cannot be bound", u"SELECT :A"_s, std::pair{u":A"_s, Value::object()}},
        {"no statement", u"  "_s, {}},
    };
    for (const Case& c : cases) {
        SQLStatement statement(&db, c.sql);
        if (c.parameter)
            statement.setParameter(c.parameter->first, c.parameter->second);
        EXPECT_FALSE(statement.execute()) << c.what;
        EXPECT_TRUE(statement.error().failed()) << c.what;
        EXPECT_FALSE(statement.error().message.isEmpty()) << c.what;
    }
}

TEST_F(SqlStorage, OpeningSomethingThatIsNoDatabaseFails) {
    QFile junk(path(u"junk.db"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Long enough to be a database page, but without the header that a SQLite file starts with.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"folder.db"_s));

    SQLConnection db;
    EXPECT_FALSE(db.open(path(u"junk.db"_s)));
    EXPECT_FALSE(db.open(path(u"folder.db"_s)));
    // Update opens only what exists. The last check of this test makes sure that the attempt left
    // no empty file behind.
    EXPECT_FALSE(db.open(path(u"missing.db"_s), SQLConnection::OpenMode::Update));
    EXPECT_FALSE(db.open(QString()));
    EXPECT_FALSE(db.connected());
    EXPECT_TRUE(db.lastError().failed());
    EXPECT_FALSE(QFile::exists(path(u"missing.db"_s)));
}

TEST_F(SqlStorage, NewFilesTakeThePageSizeAndDeletedTextLeavesNoTrace) {
    {
        // The inner block destroys the statements and the connection before the file is read
        // directly.
        SQLConnection db;
        ASSERT_TRUE(db.open(path(), SQLConnection::OpenMode::Create, false, 1024));
        ASSERT_TRUE(SQLStatement(&db, u"CREATE TABLE T (S TEXT)"_s).execute());
        SQLStatement insert(&db, u"INSERT INTO T VALUES (:S)"_s);
        insert.setParameter(u":S"_s, Value(u"needle-7f3a9c"_s));
        ASSERT_TRUE(insert.execute());
        // A row written after it keeps the freed cell inside the page rather than at its edge.
        insert.setParameter(u":S"_s, Value(u"another row"_s));
        ASSERT_TRUE(insert.execute());
        SQLStatement pageSize(&db, u"PRAGMA page_size"_s);
        ASSERT_TRUE(pageSize.execute());
        // The page size can be chosen only while the database is still empty, so it is given to
        // open, before the first table is created.
        EXPECT_EQ(pageSize.result().at(0)[u"page_size"_s].number(), 1024);
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Shows that the text lies readable in the file. Without this the later search could pass for
    // the wrong reason.
    ASSERT_TRUE(file.readAll().contains("needle-7f3a9c"));
    file.close();

    SQLConnection db;
    ASSERT_TRUE(db.open(path()));
    ASSERT_TRUE(SQLStatement(&db, u"DELETE FROM T WHERE S = 'needle-7f3a9c'"_s).execute());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // By default SQLite may only mark a deleted cell as free and leave its bytes in the page. Here
    // they must be overwritten, and that on a connection opened without any special arguments.
    EXPECT_FALSE(file.readAll().contains("needle-7f3a9c"));
}

TEST(DocumentsDirectory, IsTheApplicationsDataFolderAndExists) {
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // The variable belongs to the whole process, so it is changed for this one call and put back
    // before the checks.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString dir = runtime::documentsDirectory();
    qputenv("XDG_DATA_HOME", saved);
    EXPECT_TRUE(dir.startsWith(home.path())) << dir.toStdString();
    EXPECT_TRUE(dir.endsWith(QCoreApplication::applicationName())) << dir.toStdString();
    EXPECT_TRUE(QDir(dir).exists());
}

// Whether libsecret is mapped into this process.
bool secretLibraryMapped() {
    const QStringList mapped = testing_support::librariesMapped({"libsecret-1.so"});
    // An unreadable map also yields a non-empty list, which would look like a loaded library, so
    // it fails the test in its own right.
    EXPECT_FALSE(mapped.contains(u"/proc/self/maps unreadable"_s));
    return !mapped.isEmpty();
}

TEST(CredentialStore, OpensTheSecretServiceLibraryWhenFirstNeeded) {
    // Another test of this process may have used a store already; the suite's own run of this
    // test alone (storage_tests_secret_library_asleep) never skips.
    if (secretLibraryMapped())
        GTEST_SKIP() << "a credential store was used earlier in this process";
    const runtime::CredentialStore store(u"on-demand-entry"_s);
    EXPECT_FALSE(secretLibraryMapped()) << "a store that has done nothing needs no library";

    // The first call that needs the library. It succeeds with nothing stored, and it clears what
    // an interrupted run may have left.
    ASSERT_TRUE(store.remove(u"1004"_s));
    EXPECT_TRUE(secretLibraryMapped());
    ASSERT_TRUE(store.store({u"1004"_s, u"opened late"_s}))
        << "no secret service answered: run through tests/support/with-secret-service";
    const auto loaded = store.load(u"1004"_s);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->userId, u"1004"_s);
    EXPECT_EQ(loaded->password, u"opened late"_s);
    EXPECT_TRUE(store.remove(u"1004"_s));
}

// Each user id keeps its own secret in an entry, so that a new one can be stored before an old
// one is removed; entries do not see each other's.
TEST(CredentialStore, KeepsOneSecretPerUserIdInEachEntry) {
    const runtime::CredentialStore store(u"test-entry"_s);
    const runtime::CredentialStore other(u"other-entry"_s);
    const auto held = [](const runtime::CredentialStore& s) {
        // A service that does not answer gives a list that no expectation matches, so it cannot
        // pass for an empty entry.
        QStringList ids = s.userIds().value_or(QStringList{u"no answer"_s});
        ids.sort();
        return ids;
    };
    // Secrets outlive the process, so leftovers of an earlier run are removed first. A missing
    // answer is passed over here and caught by the check that follows.
    for (const auto* s : {&store, &other}) {
        for (const QString& id : s->userIds().value_or(QStringList()))
            ASSERT_TRUE(s->remove(id));
    }
    EXPECT_EQ(held(store), QStringList());
    EXPECT_FALSE(store.load(u"1001"_s).has_value());

    ASSERT_TRUE(store.store({u"1001"_s, u"pässword \"1\""_s}))
        << "no secret service answered: run through tests/support/with-secret-service";
    ASSERT_TRUE(other.store({u"2002"_s, u"other"_s}));
    ASSERT_TRUE(store.store({u"1003"_s, u"first"_s}));
    // Storing under an id that is already there replaces the secret, so the id is listed once.
    ASSERT_TRUE(store.store({u"1003"_s, u"replaced"_s}));

    EXPECT_EQ(held(store), QStringList({u"1001"_s, u"1003"_s}));
    EXPECT_EQ(held(other), QStringList({u"2002"_s}));
    EXPECT_EQ(store.load(u"1001"_s)->password, u"pässword \"1\""_s);
    const auto loaded = store.load(u"1003"_s);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->userId, u"1003"_s);
    EXPECT_EQ(loaded->password, u"replaced"_s);
    EXPECT_FALSE(store.load(u"2002"_s).has_value()) << "another entry's secret";

    EXPECT_TRUE(store.remove(u"1001"_s));
    EXPECT_FALSE(store.load(u"1001"_s).has_value());
    EXPECT_EQ(held(store), QStringList({u"1003"_s}));
    EXPECT_TRUE(store.remove(u"1001"_s)) << "removing what is not there is no failure";
    EXPECT_TRUE(store.remove(u"1003"_s));
    EXPECT_EQ(held(store), QStringList());
    // Emptying one entry has not touched the other.
    EXPECT_EQ(other.load(u"2002"_s)->userId, u"2002"_s);
    other.remove(u"2002"_s);
}

} // namespace
