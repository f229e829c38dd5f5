// The recent searches in the user's key-value store: merging run rows by run line, the cap of 100
// per heading, headings listed alphabetically, removal, reloading, and the plain recent-search
// list with its cap of 30 and its duplicates.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/autocomplete/F2RecentSearchProvider.h"
#include "src/home/autocomplete/F2RecentSearchProviderDelegate.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

using platform::Value;

// Builds a row the way a reply does, by filling the plain reply struct and converting it. The run
// line is a separate argument because the tests vary it independently of the texts shown to the
// user.
std::shared_ptr<F2AutoCompleteRow> row(const std::string& heading, const std::string& keyword,
                                       const std::string& description, const std::string& runLine) {
    AutoCompleteRow reply;
    reply.heading = heading;
    reply.keyword = keyword;
    reply.description = description;
    reply.runCmd = runLine;
    return F2AutoCompleteRow::create(reply);
}

// Runs on a virtual clock that starts at 1'700'000'000 and moves when a test calls later(), so run
// stamps are exact numbers and "newest first" does not depend on how fast the test runs.
class RecentSearchesTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        DataCoreTest::SetUp();
        platform::Clock::useVirtual(platform::Date{1'700'000'000});
        keyStore_ = Tarvo::Key::Store::create(4242);
        // The key store is unlocked before the key-value store is created on it. A failure here is
        // fatal in SetUp, so the test body is skipped.
        ASSERT_TRUE(keyStore_->unlock());
        store_ = F2KeyValueStore::create(keyStore_);
    }
    void TearDown() override {
        // The test's reference to the store goes before the data is wiped, and the wipe keeps one
        // test's recent rows out of the next. The real clock is back before the base class tears
        // down.
        store_.reset();
        F2KeyValueStore::wipeData();
        platform::Clock::useReal();
        DataCoreTest::TearDown();
    }
    void later() { platform::Clock::advance(1); }

    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> store_;
};

TEST_F(RecentSearchesTest, ARunLineRunTwiceInAnyCaseIsOneRowStampedTwice) {
    auto recent = F2RecentAutoCompleteModel::create(store_, "AutoComplete");
    EXPECT_EQ(recent->storageKey(), "F2RecentAutoCompleteModelAutoComplete");
    recent->addRow(row("Security", "ABC US Equity", "ABC Holdings", "ABC US Equity"));
    later();
    // The run line matches the first row's apart from case, so the two merge even though the
    // headings differ. The row takes over the newer heading and texts, and "Security" is left
    // without rows and disappears.
    recent->addRow(row("SECURITIES", "abc us equity", "ABC Holdings Corp", "abc us equity"));
    later();
    recent->addRow(row("SECURITIES", "ABC", "", "ABC us EQUITY"));  // no description: texts stay
    ASSERT_EQ(recent->numberOfSections(), 1u);
    ASSERT_EQ(recent->numberOfRowsInSection(0), 1u);
    const auto kept = recent->rowAtPath(0, 0);
    // Three runs at seconds 0, 1 and 2 give a count of 3 and a last stamp of 1'700'000'002. The
    // third run had no description, so it moved the count and the stamp while keyword and
    // description stayed those of the second.
    EXPECT_EQ(kept->runCount(), 3u);
    EXPECT_EQ(kept->keyword(), "abc us equity");
    EXPECT_EQ(kept->userDescription(), "ABC Holdings Corp");
    EXPECT_EQ(kept->lastRunTimeStamp(), 1'700'000'002.0);
    EXPECT_EQ(recent->titleForRowAtPath(0, 0), "ABC Holdings Corp");

    // The stored form is a dictionary from heading to a list of row values, and it is up to date
    // after addRow without a separate save call.
    const Value stored = store_->contextWithName("F2RecentAutoCompleteModelAutoComplete");
    ASSERT_TRUE(stored["SECURITIES"].isArray());
    EXPECT_EQ(stored["SECURITIES"][0], kept->toValue());
}

TEST_F(RecentSearchesTest, SectionsAreListedAlphabeticallyNewestFirstAndCutTo100) {
    auto recent = F2RecentAutoCompleteModel::create(store_, "AutoComplete");
    std::vector<std::shared_ptr<F2AutoCompleteRow>> many;
    for (int i = 0; i < 101; ++i) {
        many.push_back(row("news", "N" + std::to_string(i), "story", "N" + std::to_string(i)));
    }
    // One call brings 101 rows, one over the cap. They share a stamp, so which of them is dropped
    // is not checked here.
    recent->addRows(many);  // every row stamped at the same second
    later();
    recent->addRow(row("SECURITIES", "XYZ US Equity", "XYZ Industrial Co", "XYZ US Equity"));
    later();
    // The heading is full again at 100, so this row pushes out another one and, having the latest
    // stamp, goes to the front.
    recent->addRow(row("news", "FRESH", "newest", "FRESH"));
    // The order ignores case: by character code "SECURITIES" would come before "news", as capitals
    // sort ahead of small letters.
    EXPECT_EQ(recent->sortedSectionKeys(), (std::vector<std::string>{"news", "SECURITIES"}));
    EXPECT_EQ(recent->titleForSection(0), "RECENT NEWS");
    EXPECT_EQ(recent->titleForSection(1), "RECENT SECURITIES");
    EXPECT_EQ(recent->headingForSection(0), "news");
    EXPECT_EQ(recent->numberOfRowsInSection(0), 100u);
    EXPECT_EQ(recent->rowAtPath(0, 0)->keyword(), "FRESH");
    // The section is the first argument. Two sections exist, so index 2 is past the end and gives
    // null for the row as well as for the row list.
    EXPECT_FALSE(recent->rowAtPath(2, 0));
    EXPECT_FALSE(recent->rowsForSectionIndex(2));

    // A second model with the same store and name reads back what the first one saved, including
    // order and cap.
    const auto reloaded = F2RecentAutoCompleteModel::create(store_, "AutoComplete");
    EXPECT_EQ(reloaded->sortedSectionKeys(), recent->sortedSectionKeys());
    EXPECT_EQ(reloaded->numberOfRowsInSection(0), 100u);
    EXPECT_EQ(reloaded->rowAtPath(0, 0)->keyword(), "FRESH");
    EXPECT_TRUE(reloaded->rowAtPath(1, 0)->isEqual(*recent->rowAtPath(1, 0)));
}

TEST_F(RecentSearchesTest, RemovingRowsDropsEqualRowsAndEmptiedHeadings) {
    auto recent = F2RecentAutoCompleteModel::create(store_, "QuoteSearch");
    recent->addRows({row("SECURITIES", "A US Equity", "A Co", "A US Equity"),
                     row("SECURITIES", "B US Equity", "B Co", "B US Equity"),
                     row("FUNCTIONS", "WEI", "World Equity Indices", "WEI")});
    // Rows are matched for removal by their texts, so a different run line does not protect the
    // first one. A heading that does not exist is passed over without disturbing the others.
    recent->removeRows({row("SECURITIES", "A US Equity", "A Co", "other run line"),  // equal by texts
                        row("PEOPLE", "P", "p", "P")});                              // no such heading
    // FUNCTIONS sorts before SECURITIES, so index 1 is SECURITIES, where B is left.
    EXPECT_EQ(recent->numberOfRowsInSection(1), 1u);
    recent->removeRow(row("FUNCTIONS", "WEI", "World Equity Indices", ""));
    EXPECT_EQ(recent->sortedSectionKeys(), std::vector<std::string>{"SECURITIES"});
    recent->removeAllRows();
    EXPECT_EQ(recent->numberOfSections(), 0u);
    // Clearing leaves an empty dictionary in the store under the model's key.
    EXPECT_EQ(store_->contextWithName("F2RecentAutoCompleteModelQuoteSearch"), Value::dictionary());
}

TEST_F(RecentSearchesTest, StoredEntriesThatAreNoRowsAndHeadingsLeftEmptyAreSkippedAtLoad) {
    // Of the four headings one survives. In SECURITIES the number and the dictionary that has just
    // a keyword are skipped, which leaves K. "odd" is no list, EMPTY has no entries, and
    // UNREADABLE has none left once its two are skipped.
    store_->updateContext("F2RecentAutoCompleteModelAutoComplete",
                          Value::dictionary({{"SECURITIES", Value::array({row("SECURITIES", "K", "D", "K")->toValue(), 7,
                                                                          Value::dictionary({{"keyword", "no heading"}})})},
                                             {"odd", "not a list"},
                                             {"EMPTY", Value::array({})},
                                             {"UNREADABLE", Value::array({7, "x"})}}));
    const auto recent = F2RecentAutoCompleteModel::create(store_, "AutoComplete");
    EXPECT_EQ(recent->sortedSectionKeys(), std::vector<std::string>{"SECURITIES"});
    EXPECT_EQ(recent->numberOfRowsInSection(0), 1u);
}

// Names the store context in which the provider keeps its list and counts the update calls.
class ListOwner : public F2RecentSearchProviderDelegate {
public:
    void recentSearchProviderDidUpdate(F2RecentSearchProvider&) override { ++updates; }
    std::string recentSearchProviderContextName(F2RecentSearchProvider&) override { return "RestaurantGuide"; }
    int updates = 0;
};

TEST_F(RecentSearchesTest, TheSearchListKeepsThirtyDistinctItemsNewestFirst) {
    // An unrelated value in the same context, checked again at the end: saving the list must not
    // overwrite its neighbours.
    store_->setObject("kept", "otherKey", "RestaurantGuide");
    auto owner = std::make_shared<ListOwner>();
    auto list = F2RecentSearchProvider::create(owner, store_);
    EXPECT_EQ(list->count(), 0u);
    EXPECT_FALSE(list->last());
    // Cities 0 to 30 are 31 distinct items, so city 0 falls out and cities 1 to 30 remain.
    for (int i = 0; i < 31; ++i) list->add(Value("city " + std::to_string(i)));
    EXPECT_EQ(list->count(), 30u);
    EXPECT_EQ(*list->last(), Value("city 30"));
    EXPECT_FALSE(list->contains(Value("city 0"))) << "the 31st distinct item pushes out the oldest";
    // City 5 is already in the list, so it moves to the front and nothing is pushed out.
    list->add(Value("city 5"));
    EXPECT_EQ(list->count(), 30u);
    EXPECT_EQ(list->searchItemAtIndex(0), Value("city 5"));
    EXPECT_EQ(list->searchItemAtIndex(1), Value("city 30"));
    // The 31 first adds and the repeated one make 32 updates; adding an item that is already there
    // notifies too.
    EXPECT_EQ(owner->updates, 32);

    // Autocomplete rows are the same item when heading, keyword and description are.
    list->add(row("AIRPORTS", "JFK", "New York", "JFK")->toValue());
    // This equals the row just added in all but its run line, so it replaces that row instead of
    // standing beside it, and the newer run line is the one kept.
    list->add(row("AIRPORTS", "JFK", "New York", "JFK AIRPORT")->toValue());
    EXPECT_EQ(list->count(), 30u);
    EXPECT_EQ(list->searchItemAtIndex(0)["runLine"], Value("JFK AIRPORT"));

    const auto reloaded = F2RecentSearchProvider::create(owner, store_);
    EXPECT_EQ(reloaded->count(), 30u);
    // City 5 directly behind the front item confirms that a single JFK row was stored.
    EXPECT_EQ(reloaded->searchItemAtIndex(1), Value("city 5"));
    EXPECT_EQ(store_->objectForKey("otherKey", "RestaurantGuide"), Value("kept"));
}

}  // namespace
