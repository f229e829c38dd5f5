#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/LocalModel/F2NewsLocalModelFacade.h"
#include "src/news/Model/LocalModel/F2NewsManagedObjectContextFactory.h"
#include "src/news/Model/Migration/F2NewsMyMobileNewsMigrator.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStore.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "tests/news/NewsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Facade = F2NewsLocalModelFacade;

// Runs SQL on the store file beside the facade (fixtures and checks).
int scalar(const std::string& sql) {
    auto db = SqliteDatabase::createBypassingDatabaseManager(Facade::storePath());
    sqlite3_stmt* st = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(*db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return value;
}
void run(const std::string& sql) {
    auto db = SqliteDatabase::createBypassingDatabaseManager(Facade::storePath());
    ASSERT_EQ(sqlite3_exec(*db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// The lines the console is told while it lives, with their levels.
class LogTap {
public:
    LogTap() {
        kxConsole_installTap([this](LogLevelType level, const std::string& text) { lines.emplace_back(level, text); });
    }
    ~LogTap() { kxConsole_installTap(KXConsoleTap()); }
    bool said(const std::string& part) const {
        for (const auto& [level, text] : lines)
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::pair<LogLevelType, std::string>> lines;
};

class LocalModelFacadeTest : public news_test::NewsGatewayScenario {
protected:
    void SetUp() override {
        NewsGatewayScenario::SetUp();
        fs::create_directories(fs::path(Facade::storePath()).parent_path());
        std::remove(Facade::storePath().c_str());
        platform::UserDefaults::standard().set(Facade::kDeleteOnInitDefault, platform::Value(false));
    }
    void TearDown() override {
        std::remove(Facade::storePath().c_str());
        NewsGatewayScenario::TearDown();
    }
};

// A suite of its own, so ctest runs it in a process of its own where nothing before it can have
// made the factory: a wipe at log-off before any facade must not make one either.
class LocalModelFactoryFirstUseTest : public LocalModelFacadeTest {};

TEST_F(LocalModelFactoryFirstUseTest, TheFactoryIsMadeByTheFirstFacadeOnly) {
    const auto* unit = ::testing::UnitTest::GetInstance();
    // The running test counts as passed so far; any more ran before it in this process.
    if (unit->successful_test_count() + unit->failed_test_count() + unit->skipped_test_count() > 1)
        GTEST_SKIP() << "other tests ran in this process first";
    EXPECT_FALSE(F2NewsManagedObjectContextFactory::exists());
    Facade::wipeData();
    EXPECT_FALSE(F2NewsManagedObjectContextFactory::exists()) << "a wipe with no facade open";
    Facade facade;
    EXPECT_TRUE(F2NewsManagedObjectContextFactory::exists());
    EXPECT_TRUE(facade.hasStore());
}

TEST_F(LocalModelFacadeTest, FavouritesAreFoundByPositionDuplicatesGoAndTheMigrationReadsThem) {
    {
        Facade facade;
        ASSERT_TRUE(facade.hasStore());
        EXPECT_FALSE(facade.largestFavoriteOrdinal());
        auto business = facade.createNewsFavoriteCategoryWithSymbol("BUSINESS", "TOP");
        ASSERT_TRUE(business);
        business->setName(std::string("Business"));
        business->setParentName(std::string("Worldwide"));
        auto page = facade.createNewsFavoritePageWithTicl("PAGE1");
        ASSERT_TRUE(page);
        auto tech = facade.createNewsFavoriteCategoryWithSymbol("TECH", "TOP");
        tech->setName(std::string("Technology"));
        EXPECT_EQ(facade.largestFavoriteOrdinal(), std::optional<std::int64_t>(3));
        // Asking again finds the same favourite and places it behind the others.
        auto again = facade.createNewsFavoritePageWithTicl("PAGE1");
        EXPECT_EQ(again->rowId(), page->rowId());
        EXPECT_EQ(again->ordinal(), 4);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM favorite"), 3);
    }
    // A duplicate the earlier design left behind: the first is kept, the other deleted.
    run("INSERT INTO favorite(kind, ordinal, symbol, contentType, name) VALUES(2, 9, 'TECH', 'TOP', 'Duplicate')");
    Facade facade;
    auto found = facade.findNewsFavoriteCategoryForSymbol("TECH", "TOP");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name(), std::optional<std::string>("Technology"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM favorite WHERE symbol = 'TECH'"), 1);
    auto favorites = facade.findFavorites();
    ASSERT_TRUE(favorites);
    ASSERT_EQ(favorites->size(), 3u);
    EXPECT_TRUE((*favorites)[0]->asFavourite());
    EXPECT_TRUE((*favorites)[1]->asFavourite());
    EXPECT_FALSE((*favorites)[2]->asFavourite());  // the page, moved last

    // The personal page is filled from the two categories, not the defaults.
    auto store = F2NewsMyMobileNewsStore::create(newsDatabase_);
    auto shared = std::shared_ptr<F2NewsOldCoreDataModel>(std::shared_ptr<Facade>{}, &facade);
    F2NewsMyMobileNewsMigrator::migratorWithMyMobileNewsStore(store, shared, F2NewsMyMobileNewsMigrator::defaultMyMobileNewsRecords(), {})
        ->migrate();
    auto titles = [&] {
        std::vector<std::string> all;
        for (const auto& record : store->records().value_or(F2NewsMyMobileNewsStoreProtocol::Records{}))
            all.push_back(record->fullTitle());
        return all;
    };
    EXPECT_EQ(titles(), (std::vector<std::string>{"Worldwide > Business", "Technology"}));

    // The migration only reads the older store: its favourites stay, so a page wiped later is
    // filled from them again (the log-off wipe is what removes them).
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM favorite"), 3);
    store->wipeAllRecords();
    ASSERT_TRUE(store->isUninitialised());
    F2NewsMyMobileNewsMigrator::migratorWithMyMobileNewsStore(store, shared, F2NewsMyMobileNewsMigrator::defaultMyMobileNewsRecords(), {})
        ->migrate();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Worldwide > Business", "Technology"}));
}

TEST_F(LocalModelFacadeTest, WipeClearsUserDataAtOnceAndTheFileGoesWhenNextOpenedWithNoneOpen) {
    {
        Facade facade;
        facade.createNewsFavoritePageWithTicl("PAGE1");
        ASSERT_TRUE(facade.createNewsArticlePersistentDataWithLink("STORY1"));
        run("UPDATE articleData SET bookmarked = 1, isReadLocally = 1, pendingIsReadServerRequest = 1");
        Facade::wipeData();
        EXPECT_TRUE(platform::UserDefaults::standard().boolValue(Facade::kDeleteOnInitDefault));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM favorite"), 0);
        EXPECT_EQ(scalar("SELECT bookmarked + isReadLocally + pendingIsReadServerRequest FROM articleData"), 0);
        EXPECT_TRUE(facade.hasNewsArticlePersistentDataWithLink("STORY1"));  // the story itself stays

        // Another facade while this one is open leaves the file.
        Facade second;
        EXPECT_TRUE(second.hasNewsArticlePersistentDataWithLink("STORY1"));
        EXPECT_TRUE(platform::UserDefaults::standard().boolValue(Facade::kDeleteOnInitDefault));
    }
    Facade next;
    EXPECT_FALSE(next.hasNewsArticlePersistentDataWithLink("STORY1"));
    EXPECT_FALSE(platform::UserDefaults::standard().boolValue(Facade::kDeleteOnInitDefault));
}

TEST_F(LocalModelFacadeTest, StoryRecordsAreFoundByTheirStateAndKeepTheirLargeTextsApart) {
    Facade facade;
    for (const char* link : {"A", "B", "C", "D"}) ASSERT_TRUE(facade.createNewsArticlePersistentDataWithLink(link));
    // B and C bookmarked at one position, C later; D's bookmark still waits for the server.
    run("UPDATE articleData SET bookmarked = 1, bookmarkedOrdinal = 1, bookmarkedLocallyAt = 10 WHERE link = 'B'");
    run("UPDATE articleData SET bookmarked = 1, bookmarkedOrdinal = 1, bookmarkedLocallyAt = 20 WHERE link = 'C'");
    run("UPDATE articleData SET bookmarked = 1, bookmarkedOrdinal = 0 WHERE link = 'A'");
    run("UPDATE articleData SET bookmarked = 0, pendingBookmarkServerRequest = 1 WHERE link = 'D'");
    using Links = std::optional<std::vector<std::string>>;
    EXPECT_EQ(facade.findNewsArticlePersistentData(), (Links{{"A", "B", "C", "D"}}));
    EXPECT_EQ(facade.findNewsArticlePersistentDataForBookmarkedArticles(), (Links{{"A", "C", "B"}}));
    EXPECT_EQ(facade.findNewsArticlePersistentDataWithBookmarkFlags(), (Links{{"D"}}));
    run("UPDATE articleData SET bookmarked = 0 WHERE link = 'A'");
    run("UPDATE articleData SET pendingIsReadServerRequest = 1 WHERE link = 'B'");
    EXPECT_EQ(facade.findNewsArticlePersistentDataWithNoPendingServerRequests(), (Links{{"A"}}));

    // Stories filed under categories, and a page's favourites.
    auto tech = facade.createNewsFavoriteCategoryWithSymbol("TECH", "TOP");
    auto world = facade.createNewsFavoriteCategoryWithSymbol("WORLD", "TOP");
    auto page = facade.createNewsFavoritePageWithTicl("PAGE1");
    facade.addFavoriteCategory("A", {tech, world});
    facade.addFavoriteCategoryObject("C", *tech);
    facade.addFavoriteCategoryObject("NONE", *tech);  // no such story
    facade.addFavoriteCategoryObject("D", *page);     // a page holds no stories
    const struct {
        const char* name;
        std::function<Links()> find;
        Links expected;
    } filed[] = {
        {"in TECH", [&] { return facade.findNewsArticlePersistentDataInCategory(*tech); }, Links{{"A", "C"}}},
        {"in WORLD", [&] { return facade.findNewsArticlePersistentDataInCategory(*world); }, Links{{"A"}}},
        {"in the page", [&] { return facade.findNewsArticlePersistentDataInCategory(*page); }, Links{std::vector<std::string>{}}},
        {"nothing pending, no category", [&] { return facade.findNewsArticlePersistentDataWithNoPendingServerRequests(); },
         Links{std::vector<std::string>{}}},
    };
    for (const auto& c : filed) EXPECT_EQ(c.find(), c.expected) << c.name;
    facade.removeFavoriteCategory("A", {tech, world});
    EXPECT_EQ(facade.findNewsArticlePersistentDataInCategory(*tech), (Links{{"C"}}));
    EXPECT_EQ(facade.findNewsArticlePersistentDataWithNoPendingServerRequests(), (Links{{"A"}}));
    facade.removeFavoriteCategoryObject("C", *tech);
    EXPECT_EQ(facade.findNewsArticlePersistentDataInCategory(*tech), (Links{std::vector<std::string>{}}));
    run("INSERT INTO favoritePageChild(pageId, favoriteId) VALUES(" + std::to_string(page->rowId()) + ", " +
        std::to_string(world->rowId()) + "), (" + std::to_string(page->rowId()) + ", " + std::to_string(tech->rowId()) + ")");
    auto children = facade.findNewsFavoritesInPage(*page);
    ASSERT_TRUE(children);
    ASSERT_EQ(children->size(), 2u);
    EXPECT_EQ((*children)[0]->symbol(), std::optional<std::string>("TECH"));  // by position
    facade.deleteManagedObject(world);
    EXPECT_EQ(facade.findNewsFavoritesInPage(*page)->size(), 1u);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM favoritePageChild"), 1) << "a deleted favourite leaves its pages";
    EXPECT_EQ(facade.findNewsOrphanArticleHevyweightData(), (Links{std::vector<std::string>{}}));
    EXPECT_FALSE(facade.saveContext());

    // The large texts live in their own row, made on first use.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM articleHevyweightData"), 0);
    EXPECT_EQ(facade.body("A"), std::nullopt);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM articleHevyweightData"), 1);
    facade.setBody("A", "text");
    facade.setAsHTMLString("A", "<p>text</p>");
    EXPECT_EQ(facade.body("A"), std::optional<std::string>("text"));
    EXPECT_EQ(facade.asHTMLString("A"), std::optional<std::string>("<p>text</p>"));
    EXPECT_EQ(facade.body("NONE"), std::nullopt);  // no story, no texts
}

TEST_F(LocalModelFacadeTest, AnUnreadableFileIsReplacedAndAnInvalidFacadeChangesNothing) {
    {
        std::ofstream(Facade::storePath(), std::ios::binary) << std::string(4096, 'x');
    }
    std::optional<LogTap> log(std::in_place);
    Facade facade;
    ASSERT_TRUE(facade.hasStore());
    EXPECT_FALSE(log->said("Unresolved error")) << "a store made again is no unresolved error";
    log.reset();
    auto favorites = facade.findFavorites();
    ASSERT_TRUE(favorites);
    EXPECT_TRUE(favorites->empty());

    auto page = facade.createNewsFavoritePageWithTicl("PAGE1");
    EXPECT_EQ(page->ordinal(), 1);
    facade.setIsInvalid(true);
    facade.deleteManagedObject(page);
    EXPECT_EQ(facade.findFavorites()->size(), 1u);
    facade.setIsInvalid(false);
    facade.deleteManagedObject(page);
    EXPECT_TRUE(facade.findFavorites()->empty());
}

// Every change is written when made, so a write the store refuses (here a trigger another
// connection put in the file) must reach the caller at its next save, once.
TEST_F(LocalModelFacadeTest, AWriteTheStoreRefusesIsReportedByTheNextSave) {
    Facade facade;
    auto page = facade.createNewsFavoritePageWithTicl("PAGE1");
    ASSERT_TRUE(page);
    ASSERT_TRUE(facade.createNewsArticlePersistentDataWithLink("A"));
    facade.body("A");
    struct Case {
        const char* write;
        const char* refused;  // the statement the trigger refuses
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"a favourite's name", "UPDATE ON favorite", [&] { page->setName(std::string("Page")); }},
        {"a story's body", "UPDATE ON articleHevyweightData", [&] { facade.setBody("A", "text"); }},
        {"a new story", "INSERT ON articleData", [&] { facade.createNewsArticlePersistentDataWithLink("B"); }},
        {"deleting a favourite", "DELETE ON favorite", [&] { facade.deleteManagedObject(page); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        run(std::string("CREATE TRIGGER refuse BEFORE ") + c.refused + " BEGIN SELECT RAISE(ABORT, 'refused by the store'); END;");
        c.act();
        LogTap log;
        const auto error = facade.saveContext();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, Facade::kErrorDomain);
        EXPECT_EQ(error->localizedDescription(), "line:123 \nrefused by the store,\n(null)");
        EXPECT_TRUE(log.said("Unresolved error"));
        EXPECT_FALSE(facade.saveContext()) << "told once";
        run("DROP TRIGGER refuse;");
    }

    // An invalid facade saves nothing and tells nothing but its refusal; the failure waits.
    run("CREATE TRIGGER refuse BEFORE UPDATE ON favorite BEGIN SELECT RAISE(ABORT, 'refused by the store'); END;");
    page->setName(std::string("Page"));
    facade.setIsInvalid(true);
    {
        LogTap log;
        EXPECT_FALSE(facade.saveContext());
        EXPECT_TRUE(log.said("Tried to save an invalid news facade from:"));
        EXPECT_FALSE(log.said("Unresolved error"));
    }
    facade.setIsInvalid(false);
    EXPECT_TRUE(facade.saveContext());
    EXPECT_FALSE(facade.saveContext());
}

// A story's header, flags, read and bookmark state are read and set by link, each column in its
// own kind; what the store does not keep, or a value of the wrong kind, is refused.
TEST_F(LocalModelFacadeTest, AStorysHeaderFlagsAndStateAreKeptByLink) {
    Facade facade;
    ASSERT_TRUE(facade.createNewsArticlePersistentDataWithLink("S1"));
    ASSERT_TRUE(facade.createNewsArticlePersistentDataWithLink("S2"));
    using platform::Value;
    const Value at(platform::Date{1700000000.5});
    const struct {
        const char* link;
        const char* column;
        Value value;
        bool stored;
    } cases[] = {
        {"S1", "headline", Value("Rates rise"), true},
        {"S1", "publicationDate", at, true},
        {"S1", "wireNum", Value(42), true},
        {"S1", "isPPV", Value(true), true},
        {"S1", "read", Value(true), true},
        {"S1", "isReadLocallyAt", at, true},
        {"S1", "bookmarked", Value(true), true},
        {"S1", "bookmarkedOrdinal", Value(3), true},
        {"S1", "pendingBookmarkServerRequest", Value(false), true},
        {"S1", "ticker", Value(), true},              // null clears
        {"S1", "wireNum", Value("42"), false},        // wrong kind
        {"S1", "read", Value(1), false},              // a number is no flag
        {"S1", "body", Value("text"), false},         // kept with the large texts
        {"S1", "link = 'x', headline", Value("x"), false},  // not a column name
        {"NONE", "headline", Value("x"), false},      // no such story
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " " + c.column);
        EXPECT_EQ(facade.setArticleDataValue(c.link, c.column, c.value), c.stored);
        if (c.stored) {
            EXPECT_EQ(facade.articleDataValue(c.link, c.column), std::optional<Value>(c.value));
        } else {
            EXPECT_NE(facade.articleDataValue(c.link, c.column), std::optional<Value>(c.value));
        }
    }
    // Unset columns read as null, the other story is untouched, and the finders see what was set.
    EXPECT_EQ(facade.articleDataValue("S2", "headline"), std::optional<Value>(Value()));
    EXPECT_EQ(facade.articleDataValue("S2", "bookmarked"), std::optional<Value>(Value(false)));
    EXPECT_EQ(facade.articleDataValue("NONE", "headline"), std::nullopt);
    EXPECT_EQ(facade.findNewsArticlePersistentDataForBookmarkedArticles(), (std::optional<std::vector<std::string>>{{"S1"}}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM articleData WHERE link = 'x'"), 0);
    EXPECT_FALSE(facade.saveContext());

    // A clean-up of the favourites removes every one, in position order.
    auto second = facade.createNewsFavoritePageWithTicl("PAGE1");
    auto first = facade.createNewsFavoriteCategoryWithSymbol("TECH", "TOP");
    ASSERT_TRUE(second && first);
    facade.createNewsFavoritePageWithTicl("PAGE1");  // asked again: now behind the category
    auto toDelete = facade.findFavoritesToDelete();
    ASSERT_TRUE(toDelete);
    ASSERT_EQ(toDelete->size(), 2u);
    EXPECT_TRUE((*toDelete)[0]->asFavourite()) << "the category first";
    EXPECT_FALSE((*toDelete)[1]->asFavourite());
}

// A store written before the story header and flags were kept opens with them and keeps its rows.
TEST_F(LocalModelFacadeTest, AnOlderStoreGetsTheStoryHeaderAndFlagsAndKeepsItsStories) {
    run("CREATE TABLE articleData(link TEXT PRIMARY KEY, headline TEXT, read INTEGER DEFAULT 0, isReadLocally INTEGER DEFAULT 0,"
        " isReadLocallyAt REAL, pendingIsReadServerRequest INTEGER DEFAULT 0, bookmarked INTEGER DEFAULT 0,"
        " bookmarkedLocally INTEGER DEFAULT 0, bookmarkedLocallyAt REAL, bookmarkedOrdinal INTEGER DEFAULT 0,"
        " pendingBookmarkServerRequest INTEGER DEFAULT 0); INSERT INTO articleData(link, bookmarked) VALUES('OLD', 1);");
    Facade facade;
    ASSERT_TRUE(facade.hasStore());
    EXPECT_EQ(facade.findNewsArticlePersistentDataForBookmarkedArticles(), (std::optional<std::vector<std::string>>{{"OLD"}}));
    const char* later[] = {"header", "publicationDate", "wire", "wireNum", "docid", "broker", "rating", "analystText",
                           "companyTicker", "companyName", "ticker", "pageCount", "isWebWire", "isKestrolanNewsExclusive",
                           "isNSERelease", "isContentTransferable", "isEditSource", "isClickableHeadline", "isEmbeddedLinks",
                           "isKXNews", "isServeFromWeb", "isDisplayControl", "isDisplayBrowser", "isEmbargo", "isPressRelease", "isPPV"};
    for (const char* column : later)
        EXPECT_EQ(scalar(std::string("SELECT COUNT(") + column + ") FROM articleData"), 0) << column;  // -1: no such column
}

// The process's one factory hands each facade its connection and knows which are alive: deleting
// the file under a live one is told; the merge rule is the store's values winning.
TEST_F(LocalModelFacadeTest, TheFactoryKnowsItsLiveConnectionsAndTheStoreWins) {
    auto& factory = F2NewsManagedObjectContextFactory::shared();
    const auto before = factory.liveContextCount();
    {
        Facade facade;
        ASSERT_TRUE(facade.createNewsFavoritePageWithTicl("PAGE1"));
        EXPECT_EQ(factory.liveContextCount(), before + 1);
        std::vector<std::string> said;
        kxConsole_installTap([&said](LogLevelType, const std::string& text) { said.push_back(text); });
        factory.deleteDatabaseFile();
        kxConsole_installTap(KXConsoleTap());
        bool warned = false;
        for (const auto& line : said)
            warned = warned || line.find("WARNING: deleting the database file while there are still live contexts around." +
                                         std::string(44, ' ') + "This might crash.") != std::string::npos;
        EXPECT_TRUE(warned);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM favorite"), 0) << "a new empty store";
    }
    EXPECT_EQ(factory.liveContextCount(), before);
    LogTap log;
    EXPECT_TRUE(factory.mergePolicy().resolveConflicts({"articleData STORY1 read", "favorite 2 name"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevelType::ERROR);
    EXPECT_NE(log.lines[0].second.find("F2NewsManagedObject conflicts: (articleData STORY1 read, favorite 2 name)"), std::string::npos);
}

}  // namespace
