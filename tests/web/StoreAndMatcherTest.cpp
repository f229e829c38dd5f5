/*
 * Drives the per-user web stores through their one entry point, handle(action, parameter), and
 * then the matcher that checks typed text against a keyword or pattern. The store tests use real
 * database files, so they also cover file names, wiping, damage and a locked key store. Steps
 * inside one test build on each other's saved values and must stay in order. The matcher test is a
 * plain table with no shared state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "src/datacore/TarvoKey/Store.h"
#include "src/web/TarvoWeb/TarvoWebStoreTables.h"
#include "src/web/Web/F2RegexMatcher.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

// Key store 1000 is created and unlocked anew for each test and shared by each tables() call for
// that user, so locking it in a test reaches objects that already hold it.
class StoreTablesTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        DataCoreTest::SetUp();
        keyStore_ = Tarvo::Key::Store::create(1000);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a key
        // store that stayed locked by mistake.
        ASSERT_TRUE(keyStore_->unlock());
    }
    // User 1000 gets the fixture's key store; another uuid gets one of its own, which must be
    // unlocked here because SetUp only unlocked the first. The check is an EXPECT since ASSERT
    // macros can't be used in a function that returns a value.
    std::unique_ptr<TarvoWebStoreTables> tables(const std::string& package = "appt", std::int64_t uuid = 1000) {
        auto store = uuid == 1000 ? keyStore_ : Tarvo::Key::Store::create(uuid);
        if (uuid != 1000) {
            EXPECT_TRUE(store->unlock());
        }
        return std::make_unique<TarvoWebStoreTables>(uuid, package, store);
    }
    // The value goes in as raw JSON, so a caller passes its own quotes for text, or null or 5
    // without them. The key isn't escaped, so it must hold no double quote or backslash.
    static std::string param(const std::string& key, const std::string& valueJson) {
        return "{\"key\":\"" + key + "\",\"value\":" + valueJson + "}";
    }
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
};

TEST_F(StoreTablesTest, SaveFetchDeleteAndTheTwoTables) {
    auto t = tables();
    struct Step {
        const char* action;
        std::string parameter;
        std::optional<std::string> reply;
    };
    // All steps run on one object, so each sees what earlier ones left: "a" is saved, fetched in
    // capitals, then deleted by the empty text. The key with an apostrophe and a semicolon must
    // come back as plain data, as must its value with quotes, % and _.
    const std::vector<Step> steps = {
        {"storesave", param("a", "\"1\""), std::nullopt},
        {"STOREFETCH", param("a", "null"), std::string("1")},
        {"cachefetch", param("a", "null"), std::nullopt},  // separate tables
        {"storeSave", param("it's; DROP TABLE Store;--", "\"x'\\\"%_\""), std::nullopt},
        {"storefetch", param("it's; DROP TABLE Store;--", "null"), std::string("x'\"%_")},
        {"storesave", param("a", "\"\""), std::nullopt},  // empty deletes
        {"storefetch", param("a", "null"), std::nullopt},
        {"cachesave", param("n", "\"v\""), std::nullopt},
        {"cachesave", param("n", "5"), std::nullopt},  // a number counts as empty
        {"cachefetch", param("n", "null"), std::nullopt},
        {"storesave", "{\"value\":\"empty key\"}", std::nullopt},
        {"storefetch", "not json", std::string("empty key")},  // no key: the empty key
        {"unknown", param("a", "\"1\""), std::nullopt},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.action) + " " + s.parameter);
        // Comparing optionals keeps "no reply" apart from an empty text: a deleted key must give
        // nullopt, not "".
        EXPECT_EQ(t->handle(s.action, s.parameter), s.reply);
    }
    EXPECT_EQ(t->handle("storefetch", std::nullopt), std::optional<std::string>("empty key"));
}

TEST_F(StoreTablesTest, FilesPerUserAndPackageAndTheirWipe) {
    auto pros = tables("pros");
    // The package name goes into the file name as the hex of its bytes: p, r, o, s are 70, 72, 6f,
    // 73. The key names below carry the name as it is.
    EXPECT_EQ(std::filesystem::path(pros->storeDatabaseName()).filename(), "TarvoWebPackage_store_1000_70726f73.sqlite");
    EXPECT_EQ(std::filesystem::path(pros->cacheDatabaseName()).filename(), "TarvoWebPackage_cache_1000_70726f73.sqlite");
    EXPECT_EQ(pros->storeKeyName(), "TarvoWebStore:pros");
    EXPECT_EQ(pros->cacheKeyName(), "TarvoWebCache:pros");
    // Two non-ASCII names of one length in characters have files of their own.
    EXPECT_NE(tables("é1")->storeDatabaseName(), tables("é2")->storeDatabaseName());
    // One character but two UTF-8 bytes, c3 and a9, so the hex is taken from bytes and not from
    // characters.
    EXPECT_EQ(std::filesystem::path(tables("é")->storeDatabaseName()).filename(), "TarvoWebPackage_store_1000_c3a9.sqlite");

    pros->handle("storesave", param("k", "\"mine\""));
    auto other = tables("pros", 1001);
    // Same package and key but another user: the value saved for 1000 must not show for 1001.
    EXPECT_EQ(other->handle("storefetch", param("k", "null")), std::nullopt);
    other->handle("cachesave", param("k", "\"theirs\""));
    EXPECT_EQ(pros->handle("storefetch", param("k", "null")), std::optional<std::string>("mine"));
    // The first object has run only store actions, yet its cache file is expected too, so that
    // file must not wait for a cache action.
    for (const auto& file : {pros->storeDatabaseName(), pros->cacheDatabaseName(), other->storeDatabaseName(), other->cacheDatabaseName()})
        EXPECT_TRUE(std::filesystem::exists(file)) << file;

    // The object for 1000 is released before its files are wiped, while the one for 1001 stays
    // alive to show that the wipe passes over other users.
    pros.reset();
    TarvoWebStoreTables::wipeFiles(1000);
    // A new object is built just to learn the path. Building it must not create the file, or this
    // check would fail even after a complete wipe.
    EXPECT_FALSE(std::filesystem::exists(tables("pros")->storeDatabaseName()));
    EXPECT_TRUE(std::filesystem::exists(other->storeDatabaseName()));
    other.reset();
    // Without a uuid the wipe covers each user, so the files of 1001 go as well.
    TarvoWebStoreTables::wipeFiles(std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(tables("pros", 1001)->cacheDatabaseName()));
}

TEST_F(StoreTablesTest, ADamagedFileIsMadeAnewAndALockedKeyStoreLeavesItAlone) {
    std::string path;
    {
        auto t = tables();
        t->handle("storesave", param("a", "\"1\""));
        path = t->storeDatabaseName();
    }
    // The block above has ended, so the object that wrote the file is gone before its content is
    // replaced. The temporary stream closes at the end of this statement, so the 4096 bytes are on
    // file before the next open.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    {
        auto t = tables();
        EXPECT_EQ(t->handle("storefetch", param("a", "null")), std::nullopt);  // made anew, empty
        EXPECT_EQ(t->handle("storesave", param("a", "\"2\"")), std::nullopt);
        EXPECT_EQ(t->handle("storefetch", param("a", "null")), std::optional<std::string>("2"));
    }
    // With the key store locked the open fails too, but here the file must survive: the fetch
    // gives nothing and logs, and after the unlock the same object finds "2". A failed open must
    // therefore be neither remembered nor answered by making the file anew.
    keyStore_->lock();
    {
        auto t = tables();
        EXPECT_EQ(t->handle("storefetch", param("a", "null")), std::nullopt);
        EXPECT_NE(logText().find("Failed to open TarvoWebStores"), std::string::npos);
        ASSERT_TRUE(keyStore_->unlock());
        EXPECT_EQ(t->handle("storefetch", param("a", "null")), std::optional<std::string>("2"));  // tried again, kept
    }
}

TEST(RegexMatcherTest, TypesKeywordsAndPagePatterns) {
    struct Case {
        std::string input;
        std::optional<std::string> pattern;
        bool matches;
    };
    // A phone number may hold spaces, brackets and a dash, and needs ten digits: 2125550100
    // passes, 212555010 with nine doesn't. In the runaway case thirty letters can be split into
    // runs of a+ in 2^29 ways, and a backtracking engine may try them all in search of the missing
    // b.
    const std::vector<Case> cases = {
        {"anything", std::nullopt, true},
        {"john.doe@example.com", "email", true},
        {"John.Doe@Example.com", "email", false},
        {"+1 (212) 555-0100", "phone", true},
        {"2125550100", "phone", true},
        {"212555010", "phone", false},
        {"212555010a", "phone", false},
        {"1234567890123456", "phone", true},    // sixteen after no "+"
        {"12345678901234567", "phone", false},  // seventeen
        {"++12125550100", "phone", false},      // one "+" at most
        {"123456", "vfob", true},
        {"12345", "vfob", false},
        {"1234567", "vfob", false},
        {"EMAIL", "EMAIL", true},  // capitals: a pattern, not a keyword
        {"abc", "[a-c]+", true},
        {"xabc", "[a-c]+", false},  // the whole text
        {"abc", "([a-c]", false},   // does not compile
        // A runaway pattern is stopped and matches nothing, although its second branch would
        // match the text in the end.
        {std::string(30, 'a') + "!", "(a+)+b|.*", false},
        {std::string(30, 'a') + "!", ".*", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input + " ~ " + c.pattern.value_or("(none)"));
        EXPECT_EQ(F2RegexMatcher::isInputMatchRegEx(c.input, c.pattern), c.matches);
    }
    EXPECT_EQ(F2RegexMatcher::inputTypeForString("phone"), 2u);
    // Keywords are matched by exact case, so "Phone" gets 0, which is why "EMAIL" in the table is
    // treated as a pattern.
    EXPECT_EQ(F2RegexMatcher::inputTypeForString("Phone"), 0u);
    // "x" is neither an address nor a number, so type 9 must apply none of those checks.
    EXPECT_TRUE(F2RegexMatcher::isInputOfType("x", 9));
}

}  // namespace
