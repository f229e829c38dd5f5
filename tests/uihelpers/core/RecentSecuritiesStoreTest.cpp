/*
 * Records securities in a temporary SQLite database and checks the order and content of the
 * recentsecurities table. SecurityArea holds the current security and passes each new choice to
 * SecurityAreaDbImp, which gives the row an order number one above the highest. Lists and the most
 * recent entry are read back by that number, largest first. The tests look at the table directly
 * through SQL as well as through the store, so both what is written and how it is read are
 * checked. Each test starts with a fresh database file.
 */
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/uihelpers/core/SecurityArea/SecurityArea.h"
#include "src/uihelpers/core/SecurityArea/SecurityAreaCallback.h"
#include "src/uihelpers/core/SecurityArea/SecurityAreaDbImp.h"
#include "src/uihelpers/core/SecurityArea/SecurityiOSAppAdditions.h"

namespace {

// Collects what getRecentSecurities hands over, in the order of the calls, so listed shows the
// store's own ordering.
struct Recorder : SecurityAreaCallback {
    void addRecentSecurity(const std::shared_ptr<Security>& security) override { listed.push_back(security); }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& security : listed) out.push_back(security->parsekeyable());
        return out;
    }
    std::vector<std::shared_ptr<Security>> listed;
};

class RecentSecuritiesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep runs in parallel from sharing a database file.
        dir = std::filesystem::temp_directory_path() / ("recent-securities-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        database = SqliteDatabase::createBypassingDatabaseManager((dir / "consumer.sqlite").string());
        store = std::make_shared<SecurityAreaDbImp>(database);
    }
    void TearDown() override {
        // The tablet test changes the idiom of the shared device object, which would otherwise
        // carry over into later tests.
        platform::Device::resetForTesting();
        // The store is let go before the database it was built on, and both before the directory
        // with the file is removed.
        store.reset();
        database.reset();
        std::filesystem::remove_all(dir);
    }
    // "key:order" per row, most recent first.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        // Goes round the store on purpose, so a mistake in its reading code cannot hide one in its
        // writing. The callback returns 0 because any other value makes sqlite3_exec stop; both
        // columns must be non-null for the string to be built.
        sqlite3_exec(*database, "SELECT parsekeyable, securityorder FROM recentsecurities ORDER BY securityorder DESC",
                     [](void* sink, int, char** values, char**) {
                         static_cast<std::vector<std::string>*>(sink)->push_back(std::string(values[0]) + ":" + values[1]);
                         return 0;
                     },
                     &out, nullptr);
        return out;
    }
    std::filesystem::path dir;
    SqliteDatabase::Ptr database;
    std::shared_ptr<SecurityAreaDbImp> store;
};

TEST_F(RecentSecuritiesStoreTest, FreshStoreRecordsTheDefaultWhichReadsBackWithTypeZero) {
    // Creating an area over an empty store already writes the default security, as order 1, before
    // anything is chosen.
    auto area = SecurityArea::create(store);
    EXPECT_EQ(area->currentSecurity()->parsekeyable(), "AAPL:US");
    EXPECT_EQ(rows(), std::vector<std::string>{"AAPL:US:1"});

    // A second area over the same store starts from the row, not from the defaults.
    auto again = SecurityArea::create(store);
    auto current = again->currentSecurity();
    EXPECT_EQ(current->parsekeyable(), "AAPL:US");
    EXPECT_EQ(current->name(), "Apple Inc");
    EXPECT_EQ(current->country(), "USA");
    EXPECT_EQ(current->industry(), "Computers");
    // The type does not survive storage: the default is created as EquityType, but a security read
    // from its row comes back as Other.
    EXPECT_EQ(current->type(), Security::Other);
    EXPECT_FALSE(current->isKestrolanTicker());
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(RecentSecuritiesStoreTest, RecordingMovesAKnownKeyToTheFrontAndInsertsANewOne) {
    struct Case {
        const char* name;
        std::vector<std::string> recorded;
        std::vector<std::string> expected;  // key:order, most recent first
    };
    // A known key takes the next number and leaves a gap where it was. For A, B, A the orders run
    // 1, 2, then A moves from 1 to 3 while B stays at 2. Recording A twice gives a single row with
    // order 2.
    const Case cases[] = {
        {"new keys go in front", {"A:US", "B:US", "C:US"}, {"C:US:3", "B:US:2", "A:US:1"}},
        {"a known key moves, one row", {"A:US", "B:US", "A:US"}, {"A:US:3", "B:US:2"}},
        {"keys are case-sensitive", {"AAPL:US", "aapl:us"}, {"aapl:us:2", "AAPL:US:1"}},
        {"the same key twice", {"A:US", "A:US"}, {"A:US:2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the table makes the numbers of each case begin at 1 again.
        store->clearRecentSecurities();
        for (const auto& key : c.recorded) store->addNewSecurity(*Security::create(key, "n", "c", 1, "i"));
        EXPECT_EQ(rows(), c.expected);
        Recorder recorder;
        store->getRecentSecurities(recorder);
        ASSERT_EQ(recorder.listed.size(), c.expected.size());
        EXPECT_EQ(recorder.listed.front()->parsekeyable(), c.recorded.back());
    }
}

TEST_F(RecentSecuritiesStoreTest, AMovedRowHasItsTextsAndMarkerRefreshed) {
    store->addNewSecurity(*Security::create("IBM US Equity", "Old name", "US", 1, "Old"));
    store->addNewSecurity(*Security::create("X:US"));
    // The absent industry matters: a move overwrites each text, so "Old" is replaced by an empty
    // one and not kept. X:US was recorded in between, so the first place shows that the row moved.
    auto terminal = Security::create("IBM US Equity", "New name", "United States", 1, std::nullopt);
    terminal->setIsKestrolanTicker(true);
    store->addNewSecurity(*terminal);

    auto recent = store->getMostRecentSecurity();
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->parsekeyable(), "IBM US Equity");
    EXPECT_EQ(recent->name(), "New name");
    EXPECT_EQ(recent->country(), "United States");
    EXPECT_EQ(recent->industry(), "");  // absent texts are stored and read back empty
    EXPECT_TRUE(recent->isKestrolanTicker());
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(RecentSecuritiesStoreTest, OnlyTheExactMarkerSetsTheTickerForm) {
    // Rows are inserted by hand to reach values the store might not write itself. The orders 4 to
    // 1 fix the listing as A, B, C, D; B differs from the accepted marker only in case, C has none
    // and D has an empty one.
    sqlite3_exec(*database,
                 "INSERT INTO recentsecurities VALUES ('A', NULL, NULL, 'Kestrolan', NULL, 4);"
                 "INSERT INTO recentsecurities VALUES ('B', 'b', 'c', 'KESTROLAN', 'i', 3);"
                 "INSERT INTO recentsecurities VALUES ('C', 'b', 'c', NULL, 'i', 2);"
                 "INSERT INTO recentsecurities VALUES ('D', 'b', 'c', '', 'i', 1);",
                 nullptr, nullptr, nullptr);
    Recorder recorder;
    store->getRecentSecurities(recorder);
    ASSERT_EQ(recorder.keys(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_TRUE(recorder.listed[0]->isKestrolanTicker());
    EXPECT_EQ(recorder.listed[0]->name(), "");  // NULL reads as the empty text
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(recorder.listed[i]->isKestrolanTicker()) << i;
}

TEST_F(RecentSecuritiesStoreTest, SettingTheCurrentObjectAgainDoesNothingButAnEqualCopyIsRecorded) {
    auto area = SecurityArea::create(store);
    auto ibm = Security::create("IBM:US", "IBM", "USA", 1, "Computers");
    area->setCurrentSecurity(ibm);
    // Passing the same object a second time is skipped, so IBM stays at 2, the number after the
    // default's 1.
    area->setCurrentSecurity(ibm);
    EXPECT_EQ(rows(), (std::vector<std::string>{"IBM:US:2", "AAPL:US:1"}));
    EXPECT_EQ(area->currentSecurity(), ibm);

    // The fields match the current security but the object is another one. The check goes by
    // identity, so this counts as a new choice and the row moves from 2 to 3.
    area->setCurrentSecurity(Security::create("IBM:US", "IBM", "USA", 1, "Computers"));
    EXPECT_EQ(rows(), (std::vector<std::string>{"IBM:US:3", "AAPL:US:1"}));
}

TEST_F(RecentSecuritiesStoreTest, ClearingLeavesNoCurrentSecurityUntilTheNextChoice) {
    auto area = SecurityArea::create(store);
    area->setCurrentSecurity(Security::create("IBM:US"));
    // Clearing empties the table and also drops the area's current security; the default handed
    // out afterwards is not written, unlike the one at creation.
    area->clearRecentSecurities();
    EXPECT_TRUE(rows().empty());

    auto first = area->currentSecurity();
    auto second = area->currentSecurity();
    EXPECT_EQ(first->parsekeyable(), "AAPL:US");
    // Compares the pointers: each call made a new object, though both have the same key.
    EXPECT_NE(first, second);  // a new default each time, never recorded
    EXPECT_TRUE(rows().empty());
    Recorder recorder;
    area->getRecentSecurities(recorder);
    EXPECT_TRUE(recorder.listed.empty());
    EXPECT_FALSE(store->getMostRecentSecurity());

    area->setCurrentSecurity(Security::create("MSFT:US"));
    EXPECT_EQ(rows(), std::vector<std::string>{"MSFT:US:1"});  // orders start again at 1
}

TEST_F(RecentSecuritiesStoreTest, DefaultsAddASecondSecurityOnATablet) {
    platform::Device::current().setIdiom(platform::Device::Idiom::Phone);
    auto phone = SecurityiOSAppAdditions::defaultSecurities();
    ASSERT_EQ(phone.size(), 1u);
    EXPECT_EQ(phone[0]->type(), Security::EquityType);

    // The defaults follow the idiom at the time of the call, so changing it here is enough to get
    // the longer list.
    platform::Device::current().setIdiom(platform::Device::Idiom::Pad);
    auto pad = SecurityiOSAppAdditions::defaultSecurities();
    ASSERT_EQ(pad.size(), 2u);
    EXPECT_EQ(pad[0]->parsekeyable(), "AAPL:US");
    EXPECT_EQ(pad[1]->parsekeyable(), "GOOG:US");
    EXPECT_EQ(pad[1]->name(), "Google Inc");
    // The single default stays the first entry even while the device is a tablet.
    EXPECT_EQ(SecurityiOSAppAdditions::defaultSecurity()->parsekeyable(), "AAPL:US");
}

}  // namespace
