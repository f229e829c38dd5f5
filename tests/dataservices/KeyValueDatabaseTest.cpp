#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

platform::Data kvBytes(std::string_view text) { return platform::Data(text.begin(), text.end()); }

class KeyValueDatabaseTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        DataCoreTest::SetUp();
        platform::Clock::useVirtual(platform::Date{1700000000});
    }
    void TearDown() override {
        platform::Clock::useReal();
        DataCoreTest::TearDown();
    }

    std::shared_ptr<KXATarvoManager> owner(std::int64_t uuid) {
        return KXATarvoManager::create(uuid, "user" + std::to_string(uuid), nullptr);
    }
    std::shared_ptr<F2KeyValueDatabase> open(std::int64_t uuid, int context) {
        return F2KeyValueDatabase::create(uuid, owner(uuid), context);
    }
    // Descriptors of this process open on the file (a connection kept alive holds one).
    static int openDescriptors(const std::string& path) {
        int count = 0;
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
            std::error_code linkError;
            if (std::filesystem::read_symlink(fd.path(), linkError).string() == path) ++count;
        }
        return count;
    }
    static bool fileExists(std::int64_t uuid, int context) {
        return std::filesystem::exists(Tarvo::Paths::databasePath(F2KeyValueDatabase::fileName(uuid, context)));
    }
};

TEST_F(KeyValueDatabaseTest, ContextsNameTheirFilesAndUnknownNumbersShareTheErrorContext) {
    const struct {
        int context;
        const char* name;
    } cases[] = {{1, "F2KeyValueDatabaseContextQJ"},
                 {2, "F2KeyValueDatabaseContextMonitors"},
                 {3, "F2KeyValueDatabaseContextOfflineDataDefault"},
                 {4, "F2KeyValueDatabaseContextNews"},
                 {5, "F2KeyValueDatabaseContextQuoteLine"},
                 {6, "ERROR_CONTEXT"},
                 {7, "F2KeyValueDatabaseContextPeople"},
                 {8, "F2KeyValueDatabaseContextRing"},
                 {0, "ERROR_CONTEXT"},
                 {9, "ERROR_CONTEXT"},
                 {-3, "ERROR_CONTEXT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        EXPECT_EQ(F2KeyValueDatabase::contextName(c.context), c.name);
        EXPECT_EQ(F2KeyValueDatabase::fileName(42, c.context), std::string("42_f2keyvaluedb_") + c.name + ".sqlite");
    }

    auto news = open(42, F2KeyValueDatabaseContextNews);
    ASSERT_FALSE(news->isShutDown());
    EXPECT_EQ(news->path(), Tarvo::Paths::databasePath("42_f2keyvaluedb_F2KeyValueDatabaseContextNews.sqlite"));
    news->storeData(kvBytes("story state"), "k");
    struct stat info {};
    ASSERT_EQ(::stat(news->path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Encrypted: no plain SQLite header, and the stored text is nowhere in the file.
    std::ifstream file(news->path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.rfind("SQLite format 3", 0), 0u);
    EXPECT_EQ(content.find("story state"), std::string::npos);

    // One object per file: the same context again, and two numbers that both mean the error context.
    EXPECT_EQ(open(42, F2KeyValueDatabaseContextNews), news);
    EXPECT_EQ(open(42, 6), open(42, 99));
    EXPECT_NE(open(43, F2KeyValueDatabaseContextNews), news);
}

TEST_F(KeyValueDatabaseTest, ValuesExpireOnThePlatformClock) {
    auto database = open(7, F2KeyValueDatabaseContextMonitors);
    const struct {
        double expiry;
        double advance;
        bool present;
    } cases[] = {{F2KeyValueDatabase::kNeverExpires, 1e9, true}, {10, 9.5, true}, {10, 10, false},
                 {10, 11, false}, {0, 0, false}, {2.5, 2, true}};
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row);
        const std::string key = "key" + std::to_string(row++);
        const platform::Date stored = platform::Date::now();
        database->storeData(kvBytes(key), key, "bucket", c.expiry);
        platform::Clock::advance(c.advance);
        EXPECT_EQ(database->dataForKey(key, "bucket").has_value(), c.present);
        const auto record = database->dataRecordForKey(key, "bucket");
        ASSERT_EQ(record.has_value(), c.present);
        if (record) {
            EXPECT_EQ(record->data, kvBytes(key));
            EXPECT_DOUBLE_EQ(record->created.secondsSince1970, stored.secondsSince1970);
        }
    }

    // Objects last 90 days.
    database->storeObject(platform::Value::dictionary({{"a", 1}}), "object", "bucket");
    platform::Clock::advance(F2KeyValueDatabase::kEncodedObjectExpirySeconds - 1);
    EXPECT_TRUE(database->dictionaryForKey("object", "bucket"));
    platform::Clock::advance(1);
    EXPECT_FALSE(database->dictionaryForKey("object", "bucket"));
}

TEST_F(KeyValueDatabaseTest, BucketsKeepRecordsApartAndKeysAreOnlyData) {
    auto database = open(7, F2KeyValueDatabaseContextQuoteLine);
    const std::string hostile = "x'); DROP TABLE KeyValue; --";
    const std::string withNul("a\0b", 3);
    database->storeData(kvBytes("one"), hostile, "first");
    database->storeData(kvBytes("two"), hostile, "second");
    database->storeData(kvBytes("nul"), withNul, "first");
    database->storeData(std::nullopt, "absent", "first");
    database->storeData(platform::Data(), "empty", "first");
    database->storeData(kvBytes("default"), "plain");

    EXPECT_EQ(database->dataForKey(hostile, "first"), kvBytes("one"));
    EXPECT_EQ(database->dataForKey(hostile, "second"), kvBytes("two"));
    EXPECT_EQ(database->dataForKey(withNul, "first"), kvBytes("nul"));
    EXPECT_FALSE(database->dataForKey(std::string("a"), "first"));
    EXPECT_FALSE(database->dataForKey("absent", "first"));
    EXPECT_EQ(database->dataForKey("empty", "first"), platform::Data());
    EXPECT_EQ(database->dataForKey("plain"), kvBytes("default"));
    EXPECT_EQ(database->dataForKey("plain", F2KeyValueDatabase::kDefaultBucket), kvBytes("default"));
    EXPECT_FALSE(database->dataForKey("plain", "first"));

    database->storeData(kvBytes("replaced"), hostile, "first", 30.0);
    EXPECT_EQ(database->dataForKey(hostile, "first"), kvBytes("replaced"));
    database->deleteDatabaseRecordForKey(hostile, "first");
    EXPECT_FALSE(database->dataForKey(hostile, "first"));
    EXPECT_EQ(database->dataForKey(hostile, "second"), kvBytes("two"));
}

TEST_F(KeyValueDatabaseTest, ObjectsRoundTripAndOnlyDictionariesReadBack) {
    auto database = open(7, F2KeyValueDatabaseContextPeople);
    const auto person = platform::Value::dictionary(
        {{"name", "Example Corp"},
         {"seen", platform::Date{1700000123.5}},
         {"photo", platform::Value(kvBytes("\x89PNG"))},
         {"tags", platform::Value::array({"a", 2, true, 2.5})}});
    database->storeObject(person, "person", "people");
    EXPECT_EQ(database->dictionaryForKey("person", "people"), person);

    database->storeObject(platform::Value::array({1, 2}), "list", "people");
    EXPECT_TRUE(database->dataForKey("list", "people"));
    EXPECT_FALSE(database->dictionaryForKey("list", "people"));
    database->storeData(kvBytes("not a property list"), "garbage", "people");
    EXPECT_FALSE(database->dictionaryForKey("garbage", "people"));
    // A null has no stored form: nothing is kept.
    database->storeObject(platform::Value::dictionary({{"n", nullptr}}), "null", "people");
    EXPECT_FALSE(database->dataForKey("null", "people"));
}

TEST_F(KeyValueDatabaseTest, ShutDownStopsEveryHolderAndTheNextCreateReopens) {
    auto first = open(7, F2KeyValueDatabaseContextRing);
    auto second = open(7, F2KeyValueDatabaseContextRing);
    ASSERT_EQ(first, second);
    first->storeData(kvBytes("kept"), "k");
    first->storeData(kvBytes("gone"), "gone");
    first->deleteDatabaseRecordForKey("gone", F2KeyValueDatabase::kDefaultBucket);
    EXPECT_EQ(first->dataForKey("k"), kvBytes("kept"));  // every statement prepared and kept
    const std::string path = first->path();
    ASSERT_GT(openDescriptors(path), 0);
    second->shutdown();
    EXPECT_TRUE(first->isShutDown());
    // The kept statements went with the connection: nothing holds the file open.
    EXPECT_EQ(openDescriptors(path), 0);
    first->storeData(kvBytes("lost"), "other");
    EXPECT_FALSE(first->dataForKey("k"));
    EXPECT_FALSE(first->dataRecordForKey("k", F2KeyValueDatabase::kDefaultBucket));
    first->deleteDatabaseRecordForKey("k", F2KeyValueDatabase::kDefaultBucket);

    auto reopened = open(7, F2KeyValueDatabaseContextRing);
    ASSERT_NE(reopened, first);
    EXPECT_EQ(reopened->dataForKey("k"), kvBytes("kept"));
    EXPECT_FALSE(reopened->dataForKey("other"));
    EXPECT_FALSE(reopened->dataForKey("gone"));
}

TEST_F(KeyValueDatabaseTest, ExpiredRecordsAreDroppedWhenTheFileOpens) {
    auto database = open(7, F2KeyValueDatabaseContextQJ);
    database->storeData(kvBytes("short"), "short", 5.0);
    database->storeData(kvBytes("long"), "long");
    database->shutdown();
    platform::Clock::advance(6);
    // Turning the clock back after the purge cannot revive the dropped record.
    auto reopened = open(7, F2KeyValueDatabaseContextQJ);
    platform::Clock::useVirtual(platform::Date{1700000000});
    EXPECT_FALSE(reopened->dataForKey("short"));
    EXPECT_EQ(reopened->dataForKey("long"), kvBytes("long"));
}

TEST_F(KeyValueDatabaseTest, WipeRemovesEveryContextOfOneOwnerOnly) {
    auto mine = open(11, F2KeyValueDatabaseContextNews);
    mine->storeData(kvBytes("mine"), "k");
    for (int context : {1, 2, 3, 5, 7, 8, 99}) open(11, context)->storeData(kvBytes("x"), "k");
    auto other = open(1, F2KeyValueDatabaseContextNews);  // "1_…" must survive a wipe of "11_…"
    other->storeData(kvBytes("other"), "k");
    auto third = open(111, F2KeyValueDatabaseContextRing);
    third->storeData(kvBytes("third"), "k");

    F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(11);

    EXPECT_NE(logText().find("F2KeyValueDatabase: will wipe 8 databases"), std::string::npos);
    for (int context : {1, 2, 3, 4, 5, 6, 7, 8}) EXPECT_FALSE(fileExists(11, context)) << context;
    EXPECT_TRUE(mine->isShutDown());
    mine->storeData(kvBytes("late"), "late");
    EXPECT_FALSE(fileExists(11, F2KeyValueDatabaseContextNews));
    EXPECT_EQ(other->dataForKey("k"), kvBytes("other"));
    EXPECT_EQ(third->dataForKey("k"), kvBytes("third"));
    EXPECT_FALSE(open(11, F2KeyValueDatabaseContextNews)->dataForKey("k"));
}

}  // namespace
