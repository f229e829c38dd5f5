/*
 * Exercises the Tarvo::Sql layer on database files: opening with a key, streamed and prepared
 * statements, bound values, transactions and literals. The SqlTest helpers writeRow and readRow
 * open a session of their own per call, so a value has to pass through the file to get from one to
 * the other. SqlKeyTest runs one test body over several keys with these helpers. In the stream
 * form, fixed text and values build up a statement and EndMarker closes it; the same object then
 * tests true while a row is ready and hands out its columns from left to right.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "src/datacore/TarvoSql/CryptoException.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Literals.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteFactory.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoSql/Transaction.h"
#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "tests/datacore/DataCoreTestSupport.h"

using namespace std::literals;
using Tarvo::Sql::bind;
using Tarvo::Sql::EndMarker;
using Tarvo::Sql::NextMarker;
using Tarvo::Sql::Sql;

// Text from outside can only be bound, never appended: the stream takes fixed SQL alone. (Text in
// a run-time std::string_view or char pointer fails too, as the fragment's consteval constructor
// cannot run on it; that error comes after overload resolution, so no concept can observe it.)
template <typename S, typename T>
concept SqlTestAppends = requires(S& sql, T value) { sql << value; };
// Inside the requires expression the value is an lvalue, so this line tries a mutable string and
// the next one a const string. An overload that took either would stop the build here.
static_assert(!SqlTestAppends<Sql, std::string>);
static_assert(!SqlTestAppends<Sql, const std::string&>);
// The two accepted types show that the concept can be true at all; if it failed for everything,
// the refusals above would prove nothing.
static_assert(SqlTestAppends<Sql, Tarvo::Sql::Bound>);
static_assert(SqlTestAppends<Sql, long long>);

namespace {

// The same text is expected for a wrong key and for an encrypted file opened as plain; the two
// tests catch different exception types around it.
constexpr const char* kUnreadable = "Could not run statements on db, database may be corrupt or encrypted";

// Binary mode keeps the bytes as they are on disk, which the header and content searches depend
// on. A file that cannot be opened gives an empty string.
std::string sqlTestReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes a key of kRawKeySize bytes with a NUL at index 5 and a non-ASCII byte at index 31, so the
// size has to be at least 32. The key cases below rely on both places: they cut the key at 5 and
// replace the byte at 31.
std::string sqlTestRawKey(char fill) {
    std::string key(Tarvo::Sql::Database::kRawKeySize, fill);
    key[5] = '\0';
    key[31] = '\x9c';
    return key;
}

class SqlTest : public datacore_test::DataCoreTest {
protected:
    // The default name lets writeRow, readRow and a test's own create call meet on one file.
    std::string path(const char* name = "test.sqlite") const { return scratch(name).string(); }

    // A database under `key` holding one row.
    void writeRow(const std::string& key, const std::string& value) {
        Sql sql(Tarvo::Sql::SqliteSeeFactory::create(path(), key, false));
        // IF NOT EXISTS allows a second call on the same file, which then adds a row to the table.
        sql.execute("CREATE TABLE IF NOT EXISTS t (v TEXT)");
        sql << "INSERT INTO t (v) VALUES (" << bind(value) << ")" << EndMarker;
    }

    // A refused key leaves this helper as an exception. Without a row the stream tests false and
    // the result stays empty.
    std::string readRow(const std::string& key) {
        Sql sql(Tarvo::Sql::SqliteSeeFactory::create(path(), key, false));
        sql << "SELECT v FROM t" << EndMarker;
        std::string value;
        if (sql) sql >> value;
        return value;
    }
};

// The label becomes the end of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct KeyCase {
    const char* label;
    std::string key;
    std::string wrongKey;
};

class SqlKeyTest : public SqlTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SqlKeyTest, OpensWithItsKeyAndRefusesAnother) {
    const KeyCase& c = GetParam();
    writeRow(c.key, "secret row");
    EXPECT_EQ(readRow(c.key), "secret row");

    // A try block instead of EXPECT_THROW, because the message is checked along with the type.
    try {
        readRow(c.wrongKey);
        FAIL() << "a wrong key opened the database";
    } catch (const CryptoException& e) {
        EXPECT_STREQ(e.what(), kUnreadable);
    }
    // Nothing of the content is in the clear on disk.
    const std::string bytes = sqlTestReadFile(path());
    EXPECT_EQ(bytes.find("secret row"), std::string::npos);
    // A plain SQLite file starts with this text, so its absence shows that the header is encrypted
    // and not just the rows.
    EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
}

// The s suffix matters for the passphrase with a NUL: it keeps all 11 bytes, where a bare literal
// would end after "pass" and equal the wrong key. The last pair differs in its final character
// alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, SqlKeyTest,
    ::testing::Values(
        // Raw keys: the wrong one differs in one byte only.
        KeyCase{"RawKey", sqlTestRawKey('k'), sqlTestRawKey('k').replace(31, 1, "\x9d")},
        // A NUL byte inside must not cut the key short: its prefix is another key.
        KeyCase{"RawKeyWithNul", sqlTestRawKey('n'), std::string(sqlTestRawKey('n').substr(0, 5))},
        KeyCase{"PassphraseWithNul", "pass\0phrase"s, "pass"s},
        KeyCase{"Passphrase", "2e4cca273b716767fe29b880d2d41728c60da045", "2eacecc2b0593b13e8e502c140598f3c8774d6d0"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SqlTest, KeyTextIsNeverLogged) {
    const std::string key = sqlTestRawKey('z');
    writeRow(key, "x");
    // The refused open happens before the log is read, so the search covers messages from the
    // failure path too.
    EXPECT_THROW(readRow(sqlTestRawKey('y')), CryptoException);
    const std::string log = logText();
    // The key is looked for as hex digits and as raw bytes. find compares by length, so the NUL in
    // the key does not shorten the search.
    EXPECT_EQ(log.find(Tarvo::Sql::hexString(key, false)), std::string::npos);
    EXPECT_EQ(log.find(key), std::string::npos);
}

TEST_F(SqlTest, FilesArePrivateAndPlainAndEncryptedDoNotMix) {
    writeRow(sqlTestRawKey('p'), "x");
    struct stat info {};
    ASSERT_EQ(::stat(path().c_str(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // create itself has to refuse the file, before a statement is run on it.
    try {
        Tarvo::Sql::SqliteFactory::create(path(), false);
        FAIL() << "an encrypted file opened as plain";
    } catch (const DatabaseAccessException& e) {
        EXPECT_STREQ(e.what(), kUnreadable);
    }

    Sql plain(Tarvo::Sql::SqliteFactory::create(path("plain.sqlite"), false));
    // SQLite writes its header with the first change, so a table is made before the file is read
    // back.
    plain.execute("CREATE TABLE t (v TEXT)");
    // rfind with position 0 can match at the very start alone, so this is a test for a prefix.
    EXPECT_EQ(sqlTestReadFile(path("plain.sqlite")).rfind("SQLite format 3", 0), 0u);
    EXPECT_THROW(Tarvo::Sql::SqliteSeeFactory::create(path("plain.sqlite"), sqlTestRawKey('p'), false), CryptoException);
}

TEST_F(SqlTest, RefusesEmptyKeyAndPath) {
    EXPECT_THROW(Tarvo::Sql::SqliteSeeFactory::create(path(), "", false), KXInvalidArgumentException);
    EXPECT_THROW(Tarvo::Sql::SqliteSeeFactory::create("", "k", false), KXInvalidArgumentException);
    // The refusal must come before the file is made, so that a bad argument leaves no empty
    // database behind.
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(SqlTest, BoundValuesRoundTripUnchanged) {
    Sql sql(Tarvo::Sql::SqliteSeeFactory::create(path(), sqlTestRawKey('b'), false));
    sql.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT); CREATE TABLE u (x INTEGER)");
    const std::vector<std::string> values = {"plain", "it's", "'); DROP TABLE t; --", "nul\0inside"s, ""};
    for (const auto& value : values) sql << "INSERT INTO t (v) VALUES (" << bind(value) << ")" << EndMarker;
    sql << "INSERT INTO t (v) VALUES (" << bind(nullptr) << ")" << EndMarker;

    sql << "SELECT id, v FROM t WHERE id > " << 0 << " ORDER BY id" << EndMarker;
    std::vector<std::string> read;
    long long lastId = 0;
    // Both columns have to be read before NextMarker steps on to the next row. After the loop
    // lastId still holds the id of the last row.
    while (sql) {
        std::string v;
        sql >> lastId >> v >> NextMarker;
        read.push_back(v);
    }
    auto expected = values;
    expected.push_back("");  // NULL reads as the empty text
    EXPECT_EQ(read, expected);
    // The ids count up from 1: five values and the NULL row end at 6.
    EXPECT_EQ(lastId, 6);

    sql << "SELECT count(*) FROM u" << EndMarker;  // the injection attempt dropped nothing
    // No count can be -1, so reading 0 proves that the column was really fetched.
    int count = -1;
    sql >> count;
    EXPECT_EQ(count, 0);
    EXPECT_THROW(sql >> count, DatabaseAccessException);  // past the last column
}

TEST_F(SqlTest, StreamRunsOneStatementScriptsRunMany) {
    Sql sql(Tarvo::Sql::SqliteFactory::create(path(), false));
    sql.execute("CREATE TABLE a (x); CREATE TABLE b (x);");
    // The whole text is refused, not just its second half: the count on table a below is still 0.
    // The session stays usable afterwards.
    EXPECT_THROW(sql << "INSERT INTO a VALUES (1); INSERT INTO b VALUES (2)" << EndMarker, KXInvalidArgumentException);
    sql << "SELECT count(*) FROM a" << EndMarker;
    int count = -1;
    sql >> count;
    EXPECT_EQ(count, 0);

    Sql unconnected;
    EXPECT_FALSE(unconnected.connected());
    EXPECT_THROW(unconnected << "SELECT 1" << EndMarker, DatabaseAccessException);
}

TEST_F(SqlTest, TransactionCommitsOrRollsBack) {
    Sql sql(Tarvo::Sql::SqliteSeeFactory::create(path(), sqlTestRawKey('t'), false));
    sql.execute("CREATE TABLE t (x INTEGER)");
    {
        // Three cases follow: 1 is committed, 2 leaves its scope without a commit, and 3 is undone
        // when the failing insert throws and unwinding destroys the transaction before commit is
        // reached.
        Tarvo::Sql::Transaction transaction(sql);
        sql << "INSERT INTO t VALUES (" << 1 << ")" << EndMarker;
        transaction.commit();
    }
    {
        Tarvo::Sql::Transaction transaction(sql);
        sql << "INSERT INTO t VALUES (" << 2 << ")" << EndMarker;
    }  // no commit
    try {
        Tarvo::Sql::Transaction transaction(sql);
        sql << "INSERT INTO t VALUES (" << 3 << ")" << EndMarker;
        sql << "INSERT INTO missing VALUES (1)" << EndMarker;
        transaction.commit();
    } catch (const DatabaseAccessException&) {
    }
    Tarvo::Sql::Transaction later(sql, false);
    EXPECT_FALSE(later.active());

    // A copy shares the connection: it sees what the first session wrote.
    Sql copy = sql;
    // group_concat joins the surviving values with commas, so one comparison covers the three
    // cases; a leftover 2 would read "1,2".
    copy << "SELECT group_concat(x) FROM t" << EndMarker;
    std::string rows;
    copy >> rows;
    EXPECT_EQ(rows, "1");
}

TEST_F(SqlTest, PreparedStatementRunsWithNewBindings) {
    Sql sql(Tarvo::Sql::SqliteFactory::create(path(), false));
    sql.execute("CREATE TABLE kv (k TEXT PRIMARY KEY, v BLOB)");
    // Parameters are numbered from 1, while the result columns read further down are numbered from
    // 0.
    auto insert = sql.prepare("INSERT INTO kv (k, v) VALUES (?, ?)");
    const platform::Data blob = {0, 1, 0, 255};
    insert.bind(1, bind("a")).bind(2, bind(blob));
    insert.run();
    // SQLite takes new bindings on a statement that has run only once it is reset.
    insert.reset();
    insert.bind(1, bind("b")).bind(2, bind(platform::Data{}));
    insert.run();

    auto select = sql.prepare("SELECT v FROM kv WHERE k = ?");
    select.bind(1, bind("a"));
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.blob(0), blob);
    select.reset();
    select.bind(1, bind("b"));
    ASSERT_TRUE(select.step());
    EXPECT_FALSE(select.isNull(0));  // an empty blob is no NULL
    // k is the primary key, so the lookup matches one row and the second step finds none.
    EXPECT_FALSE(select.step());
}

TEST(SqlLiteralsTest, SafeStringAndHexString) {
    struct Case {
        std::string_view text;
        std::string literal;
    };
    // Each quote inside is doubled and a pair is put around the result: two quotes become four,
    // six with the outer pair.
    for (const auto& c : {Case{"", "''"}, Case{"abc", "'abc'"}, Case{"it's", "'it''s'"}, Case{"''", "''''''"}}) {
        EXPECT_EQ(Tarvo::Sql::safeString(c.text), c.literal) << c.text;
    }
    // The sv suffix keeps the three characters including the NUL, which is refused rather than
    // cutting the literal short.
    EXPECT_THROW(Tarvo::Sql::safeString("a\0b"sv), KXInvalidArgumentException);

    const unsigned char bytes[] = {0x00, 0xab, 0x7f};
    // With true the digits are wrapped as an SQL blob literal, with false they stand alone. A zero
    // byte still takes two digits.
    EXPECT_EQ(Tarvo::Sql::hexString(bytes, 3, true), "x'00ab7f'");
    EXPECT_EQ(Tarvo::Sql::hexString("pros", false), "70726f73");
}

}  // namespace
