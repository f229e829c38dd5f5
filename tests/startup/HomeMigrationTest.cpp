// The older installation's summaries: the database reader, the home-screen migration and its
// JSON repair, and the upgrade of a stored news banner.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <sqlite3.h>

#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/startup/Migration/F2HomeMigration.h"
#include "src/startup/Migration/F2MigrationManager.h"
#include "src/startup/Migration/F2WidgetConfigurationDataMigrator.h"
#include "src/startup/Migration/KXADatabase.h"
#include "testing/gateway/PreferenceServices.h"
#include "tests/startup/MigrationTestSupport.h"

namespace migration_test {
namespace {

using platform::Value;

// Joins app and key as "News:TOP", with "?" for a missing half, so one comparison covers content
// and order and a mismatch prints readably. Properties and version are left out, so a test that
// cares about titles checks them separately.
std::vector<std::string> keysOf(const F2WidgetConfigurationData::WidgetsData& widgets) {
    std::vector<std::string> keys;
    for (const auto& data : widgets) keys.push_back(data->app().value_or("?") + ":" + data->key().value_or("?"));
    return keys;
}

// Rows go in as C, A, B with sort orders 3, 1, 2 and must come back as A, B, C, so insertion order
// cannot pass for sorting. S and SA count as selected; NS, LS and LNS do not.
TEST_F(MigrationTest, TheDatabaseGivesSelectedSummariesOfOneTypeInSortOrder) {
    addSummary(KXADatabase::H, "C", "Third", KXASummaryRecord::S, 5, 3);
    addSummary(KXADatabase::H, "A", "First", KXASummaryRecord::SA, 0, 1);
    addSummary(KXADatabase::H, "B", "Second", KXASummaryRecord::S, 1, 2);
    for (int selected : {KXASummaryRecord::NS, KXASummaryRecord::LS, KXASummaryRecord::LNS}) {
        // Sort order 0 would put these rows ahead of "A", so a leak through the selection filter
        // shows in the first record as well as in the count.
        addSummary(KXADatabase::H, "X", "Not selected", selected, 1, 0);
    }
    // Selected but of another type: it must stay out of the H fetch and be the single record of
    // the NF fetch below.
    addSummary(KXADatabase::NF, "NSE OIL", "Oil", KXASummaryRecord::S, 1, 0);

    auto database = KXADatabase::createInstance();
    // While the first instance is held, a second call gives the same object, not a second reader.
    EXPECT_EQ(KXADatabase::createInstance(), database);
    // The collection starts with a record that is not in the database. Three records after the
    // fetch, not four, show that the fetch replaces the contents instead of appending.
    KXASummaryRecord::Collection records{KXASummaryRecord::create("stale", "", KXASummaryRecord::S, true, 9)};
    database->fetchAllSelectedSummaries(KXADatabase::H, records);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->command(), "A");
    EXPECT_EQ(records[1]->userTitle(), "Second");
    EXPECT_EQ(records[2]->sortOrder(), 3);
    EXPECT_TRUE(records[2]->canDelete()) << "5 reads as true";
    EXPECT_FALSE(records[0]->canDelete());
    EXPECT_EQ(KXASummaryRecord::name(records[0]->selection()), "SA");

    database->fetchAllSelectedSummaries(KXADatabase::NF, records);
    ASSERT_EQ(records.size(), 1u);
    // No row of type T was added. The collection still holds the NF record here, so an empty
    // result shows that a fetch without matches clears it too.
    database->fetchAllSelectedSummaries(KXADatabase::T, records);
    EXPECT_TRUE(records.empty());
}

// By sort order the selected rows are MSG 0, IBM 1, TOP 2, WEI 3, UNKNOWN 4. MSG leaves the list
// to become the banner and UNKNOWN has no taker, which leaves Quote, News, Markets in that order.
TEST_F(MigrationTest, DatabaseSummariesBecomeWidgetsHistoryAndTheInboxBanner) {
    addSummary(KXADatabase::H, "WEI", "World", KXASummaryRecord::S, 1, 3);
    addSummary(KXADatabase::H, "MSG", "Inbox", KXASummaryRecord::S, 1, 0);
    addSummary(KXADatabase::H, "IBM US Equity DES", "IBM", KXASummaryRecord::SA, 1, 1);
    addSummary(KXADatabase::H, "TOP", "Top", KXASummaryRecord::S, 1, 2);
    addSummary(KXADatabase::H, "UNKNOWN", "Nobody's", KXASummaryRecord::S, 1, 4);
    // Unselected, though the quote parser knows it.
    addSummary(KXADatabase::H, "VOD LN Equity DES", "Vodafone", KXASummaryRecord::NS, 1, 5);

    const auto configuration = F2HomeMigration::create(context_, makeMigrationSlots())->migrateHomeConfiguration();
    ASSERT_TRUE(configuration);
    // The quote parser is asked before the market parser, which also knows "DES".
    EXPECT_EQ(keysOf(*configuration->widgetsData()), (std::vector<std::string>{"Quote:DES", "News:TOP", "Markets:WEI"}));
    // The widget's title is the summary's user title, "IBM", not its command "IBM US Equity DES".
    EXPECT_EQ((*configuration->widgetsData())[0]->properties(), Value::dictionary({{"title", "IBM"}}));
    // Unselected summaries are not read from the database, so the history stays empty.
    EXPECT_EQ(configuration->widgetsHistory()->widgetsCount(), 0u);
    ASSERT_TRUE(configuration->bannerWidget());
    EXPECT_EQ(configuration->bannerWidget()->key(), "MessageList");
    // A command that no parser takes is logged and dropped; it does not make the whole migration
    // return null.
    EXPECT_NE(logText().find("Failed: UNKNOWN"), std::string::npos);
    EXPECT_NE(logText().find("Success: TOP"), std::string::npos);
}

// An empty widget list is a valid result as long as the inbox was found, unlike a database without
// rows, which gives no configuration at all. The database step is called directly, so the
// preference fallback cannot supply the result.
TEST_F(MigrationTest, OnlyTheInboxGivesAnEmptyListWithTheInboxBanner) {
    addSummary(KXADatabase::H, "MSG", "Inbox", KXASummaryRecord::S, 1, 0);
    const auto configuration = F2HomeMigration::create(context_, makeMigrationSlots())->migrateHomeFromDatabase();
    ASSERT_TRUE(configuration);
    EXPECT_TRUE(configuration->widgetsData()->empty());
    ASSERT_TRUE(configuration->bannerWidget());
    EXPECT_TRUE(configuration->isValid());
}

TEST_F(MigrationTest, AnEmptyDatabaseFallsBackToThePreferenceWhichNeedsItsTitlesRepaired) {
    auto migration = F2HomeMigration::create(context_, makeMigrationSlots());
    EXPECT_FALSE(migration->migrateHomeConfiguration()) << "no database rows and no preference manager";
    // Both messages must be in the log: the null result above came only after the database and
    // then the preference had been tried.
    EXPECT_NE(logText().find("Empty database, nothing to migrate."), std::string::npos);
    EXPECT_NE(logText().find("Empty TarvoPrefs, nothing to migrate."), std::string::npos);

    // The same migration object goes on after its failed run; the text is passed in directly, so
    // no preference manager is needed.
    const auto configuration = migration->migrateHomeFromJson(testgateway::PreferenceServices::kDemoLaunchSummaries);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(keysOf(*configuration->widgetsData()), (std::vector<std::string>{"News:TOP", "Markets:WEI"}));
    EXPECT_EQ((*configuration->widgetsData())[0]->properties(), Value::dictionary({{"title", "Top \"World\" News"}}));
    // "MONI" has no parser here: it is skipped, and the history stays empty.
    EXPECT_EQ(configuration->widgetsHistory()->widgetsCount(), 0u);

    // Text from the preference carries its unselected summaries along, so here an NS entry does
    // reach the history, while the database path reads selected rows only.
    const auto withHistory =
        F2HomeMigration::create(context_, makeMigrationSlots())
            ->migrateHomeFromJson(R"({"summaries":[{"c":"VOD LN Equity","uT":"Vodafone","sT":"NS"},)"
                                  R"({"c":"TOP","uT":"Top","sT":"LS"}]})");
    ASSERT_TRUE(withHistory);
    EXPECT_TRUE(withHistory->widgetsData()->empty()) << "LS is neither on screen nor in the history";
    ASSERT_EQ(withHistory->widgetsHistory()->widgetsCount(), 1u);
    EXPECT_EQ(withHistory->widgetsHistory()->previousWidgets()[0]->title(), "Vodafone");
    EXPECT_FALSE(withHistory->widgetsHistory()->previousWidgets()[0]->subtitle());

    // Empty text, text that does not parse, an empty list and a missing "summaries" key all give
    // null, not an empty configuration, so a caller can tell that nothing was migrated.
    for (const char* text : {"", "not json", R"({"summaries":[]})", R"({"other":1})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(migration->migrateHomeFromJson(std::string(text)));
    }
}

// Keeps the callbacks in order, so comparing with a one-element list checks both the value and
// that the call came exactly once.
class HeardMigration : public F2MigrationManagerDelegate {
public:
    void didMigrateHomescreenConfigurationWithData(bool migrated) override { heard.push_back(migrated); }
    std::vector<bool> heard;
};

// By sort order the rows are Gold 0, TOP 1, Oil 2, Copper 3, bare NSE 4. Copper is not selected,
// and TOP and the bare NSE have no second token to search for, which leaves Gold, then Oil.
TEST_F(MigrationTest, NewsFavouritesOfHeadlineSearchesBecomeSavedSearchesInOneCall) {
    addSummary(KXADatabase::NF, "NSE OIL", "Oil", KXASummaryRecord::S, 1, 2);
    addSummary(KXADatabase::NF, "TOP", "Top", KXASummaryRecord::S, 1, 1);
    addSummary(KXADatabase::NF, "NSE GOLD", "Gold", KXASummaryRecord::SA, 1, 0);
    addSummary(KXADatabase::NF, "NSE COPPER", "Copper", KXASummaryRecord::NS, 1, 3);
    addSummary(KXADatabase::NF, "NSE", "No list", KXASummaryRecord::S, 1, 4);
    auto slots = makeMigrationSlots();
    // One inner list per call, so a single call with two searches differs from two calls with one.
    // Declared before the manager, it outlives the slot that captures it by reference.
    std::vector<std::vector<Value>> calls;
    slots.savedSearchFromCommand = [](F2UserContext&, const std::shared_ptr<F2Command>& command,
                                      const std::string& title) -> std::optional<Value> {
        // Token 1 is the word after the mnemonic, "OIL" in "NSE OIL". The count is checked first
        // because the token is dereferenced on the next line.
        if (command->tokenCount() < 2) return std::nullopt;
        return Value::dictionary({{"name", title}, {"query", *command->tokenAtIndex(1)}});
    };
    slots.addSavedSearches = [&](F2UserContext&, const std::vector<Value>& searches) { calls.push_back(searches); };
    auto manager = F2MigrationManager::create(context_, slots);
    manager->migrateOldNewsFavoritesAndSavedSearches();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<Value>{Value::dictionary({{"name", "Gold"}, {"query", "GOLD"}}),
                                            Value::dictionary({{"name", "Oil"}, {"query", "OIL"}})}));
    EXPECT_NE(logText().find("Title: Oil command: NSE OIL"), std::string::npos);

    // Nothing to migrate: the home migration saves nothing and says so; the saved searches are
    // still handed over, as an empty list.
    ASSERT_EQ(sqlite3_exec(*DatabaseManager::getDatabase(DatabaseManager::KXA_DB), "DELETE FROM kxaHomeScreen", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    auto heard = std::make_shared<HeardMigration>();
    manager->setDelegate(heard);
    manager->migrateOldPadHomeWidgetConfiguration();
    EXPECT_EQ(heard->heard, std::vector<bool>{false});
    // The same manager runs again after the rows are deleted. The empty second list shows that the
    // database is read anew and nothing is kept from the first run.
    manager->migrateOldNewsFavoritesAndSavedSearches();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[1].empty());
}

// In the repaired cases the title is followed by an "sT" field; a title with nothing after it
// comes back unchanged, bare quote included. For ""c"" the outer pair delimits the value and only
// the inner pair is escaped. Quotes that already have a backslash get no second one, so repairing
// sound text does no harm.
TEST(FixInvalidJsonTest, EscapesBareQuotesInTitlesOnly) {
    struct Case {
        const char* what;
        std::optional<std::string> text;
        std::optional<std::string> fixed;
    };
    const Case cases[] = {
        {"nothing", std::nullopt, std::nullopt},
        {"bare quotes", R"({"c":"TOP","uT":"Top "World" News","sT":"S"})",
         R"({"c":"TOP","uT":"Top \"World\" News","sT":"S"})"},
        {"already escaped", R"({"c":"TOP","uT":"Top \"World\" News","sT":"S"})",
         R"({"c":"TOP","uT":"Top \"World\" News","sT":"S"})"},
        {"several titles", R"([{"uT":"a"b","sT":"S"},{"uT":"plain","sT":"S"},{"uT":""c"","sT":"NS"}])",
         R"([{"uT":"a\"b","sT":"S"},{"uT":"plain","sT":"S"},{"uT":"\"c\"","sT":"NS"}])"},
        {"no terminator after the last title", R"({"uT":"a"b"})", R"({"uT":"a"b"})"},
        {"no title", R"({"c":"MSG"})", R"({"c":"MSG"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(F2HomeMigration::fixInvalidJson(c.text), c.fixed);
    }
}

TEST(WidgetConfigurationDataMigratorTest, ANewsBannerMovesToTheFrontOfTheListOnce) {
    const auto banner = F2WidgetData::dataWithApp("News", "Banner", 1, Value::dictionary({{"q", "TOP"}}));
    const auto grid = F2WidgetData::dataWithApp("News", "GridHeadlines", 1, Value::dictionary({{"q", "TOP"}}));
    const auto other = F2WidgetData::dataWithApp("Quote", "DES", 1, std::nullopt);
    // Gives the grid widget whatever it is handed, so deciding which banners may be converted is
    // left entirely to the migrator.
    const auto toGrid = [&](const std::shared_ptr<F2WidgetData>&) { return grid; };
    struct Case {
        const char* what;
        std::shared_ptr<F2WidgetData> banner;
        F2WidgetConfigurationData::WidgetsData before;
        F2WidgetConfigurationDataMigrator::BannerConverter convert;
        F2WidgetConfigurationData::WidgetsData after;
        // Expected state of the enabled flag, and of the banner itself where the case has one.
        // With no banner it is true: there is nothing to migrate, so the flag stays as it was set.
        bool bannerKept;
    };
    // A listed grid form keeps its place and is not added twice, yet the banner still goes.
    // Without a converter the news banner goes with no replacement. For another app's banner the
    // list would read {grid} even after a wrong conversion, so the kept banner is what tells the
    // difference.
    const Case cases[] = {
        {"news banner", banner, {other}, toGrid, {grid, other}, false},
        {"grid form already listed", banner, {other, grid}, toGrid, {other, grid}, false},
        {"no grid form", banner, {other}, nullptr, {other}, false},
        {"another app's banner", other, {grid}, toGrid, {grid}, true},
        {"no banner", nullptr, {other}, toGrid, {other}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto configuration = F2WidgetConfigurationData::create();
        configuration->setWidgetsData(c.before);
        configuration->setBannerWidget(c.banner);
        // Switched on in all cases, even without a banner, so a false flag afterwards can only
        // come from the migrator.
        configuration->setBannerEnabled(true);
        F2WidgetConfigurationDataMigrator migrator(configuration, c.convert);
        const auto result = migrator.migrateIfNeeded();
        // The configuration is changed in place and handed back, not copied, so other holders of
        // it see the migrated list.
        ASSERT_EQ(result, configuration);
        EXPECT_EQ(keysOf(*result->widgetsData()), keysOf(c.after));
        // The second operand covers the case without a banner, where the flag is kept but there is
        // still no widget to find.
        EXPECT_EQ(result->bannerWidget() != nullptr, c.bannerKept && c.banner);
        EXPECT_EQ(result->bannerEnabled(), c.bannerKept);
    }
}

}  // namespace
}  // namespace migration_test
