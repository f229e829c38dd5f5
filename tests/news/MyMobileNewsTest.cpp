/*
 * Exercises a saved list of news lists, the migrator that first fills it, the notifier that
 * reports changes to it, and an auto-download configuration with its adapter. The store and
 * migration tests share one key-value database through their fixture, so what one store object
 * writes can be read back through another. Old favourites reach the migrator through in-memory
 * fakes declared next to the test that uses them. The notifier and configuration tests need no
 * fixture: they work on fresh objects and judge them by the callbacks their observers receive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/foundation/kxlib/F2Utils.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfigurationHeadlineListIdAdapter.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/Migration/F2NewsMyMobileNewsMigrator.h"
#include "src/news/Model/Migration/F2NewsOldCoreDataModel.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsNotifier.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsNotifierObserver.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStore.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "tests/news/NewsTestSupport.h"

namespace {

using Record = F2NewsMyMobileNewsStoreRecord;

// Builds a record whose identity is the list id made from ticl and contentType; title and parent
// are display text. So section("A", "Other title") names the same list as section("A", "Alpha",
// "Group").
std::shared_ptr<Record> section(const std::string& ticl, const std::string& title, std::optional<std::string> parent = {},
                                const std::string& contentType = "ALL") {
    return Record::create(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters(ticl, contentType), title, parent);
}

// Reduces records to fullTitle(), which joins parent and title as "Group > Alpha" and gives the
// bare title when there is no parent. Absent records and an empty list both come out as an empty
// vector, so a test that cares about the difference has to look at records() or isUninitialised()
// as well.
std::vector<std::string> titles(const std::optional<F2NewsMyMobileNewsStoreProtocol::Records>& records) {
    std::vector<std::string> found;
    if (records)
        for (const auto& record : *records) found.push_back(record->fullTitle());
    return found;
}

class MyMobileNewsTest : public news_test::NewsGatewayScenario {
protected:
    // Creates a store over the same database at every call. Reading through a new one after
    // writing through another shows that the change reached the database and was not just held in
    // memory.
    std::shared_ptr<F2NewsMyMobileNewsStore> store() { return F2NewsMyMobileNewsStore::create(newsDatabase_); }
    // Writes bytes under the key and bucket the store reads, going round its encoding, so that a
    // test can plant a page the store would not have written.
    void storeRaw(const platform::Data& bytes) {
        newsDatabase_->storeData(bytes, F2NewsMyMobileNewsStore::myMobileNewsRecordsKey(),
                                 F2NewsMyMobileNewsStore::myMobileNewsRecordsBucket());
    }
};

TEST_F(MyMobileNewsTest, StoreKeepsTheUsersOrderAndOneRecordPerList) {
    auto page = store();
    // With no page in the database the store is uninitialised, which is the state the migrator
    // acts on.
    EXPECT_TRUE(page->isUninitialised());
    EXPECT_TRUE(page->addMyMobileNewsRecord(section("A", "Alpha", "Group")));
    EXPECT_TRUE(page->addMyMobileNewsRecord(section("B", "Beta")));
    EXPECT_TRUE(page->addMyMobileNewsRecord(section("C", "Gamma")));
    EXPECT_FALSE(page->addMyMobileNewsRecord(section("A", "Other title")));  // same list
    EXPECT_FALSE(page->removeMyMobileNewsRecord(*section("Z", "absent")));
    EXPECT_EQ(titles(page->records()), (std::vector<std::string>{"Group > Alpha", "Beta", "Gamma"}));

    // The second index is the position after the move. Taking 0 to 2 gives Beta, Gamma, Alpha; if
    // 2 meant "insert before the old index 2", the result would be Beta, Alpha, Gamma.
    EXPECT_TRUE(page->moveMyMobileNewsRecordAtIndex(0, 2));
    EXPECT_EQ(titles(store()->records()), (std::vector<std::string>{"Beta", "Gamma", "Group > Alpha"}));
    // Out of range: nothing changes.
    EXPECT_FALSE(page->moveMyMobileNewsRecordAtIndex(3, 0));
    // With three records the highest index is 2, and 3 is refused as a target as well as a source:
    // it does not mean "append".
    EXPECT_FALSE(page->moveMyMobileNewsRecordAtIndex(0, 3));
    EXPECT_EQ(titles(page->records()), (std::vector<std::string>{"Beta", "Gamma", "Group > Alpha"}));

    // Removal goes by list id, so a wrong or empty title in the argument makes no difference.
    EXPECT_TRUE(page->removeMyMobileNewsRecord(*section("B", "whatever title")));
    EXPECT_TRUE(page->removeMyMobileNewsRecord(*section("C", "")));
    EXPECT_TRUE(page->removeMyMobileNewsRecord(*section("A", "")));
    ASSERT_TRUE(page->records());  // emptied, still initialised
    EXPECT_TRUE(page->records()->empty());
    EXPECT_FALSE(page->isUninitialised());
    // Wiping takes the page itself away, whereas removing the last record leaves an empty page
    // behind. The migrator depends on that difference: an emptied page must not be filled with
    // defaults again.
    page->wipeAllRecords();
    EXPECT_TRUE(page->isUninitialised());
}

// A page is an encoded array with one dictionary per record. The key names and version asserted
// here are what stored pages are matched against, so changing them affects pages that were written
// earlier.
TEST_F(MyMobileNewsTest, StoredFormAndUnreadableRecords) {
    auto page = store();
    page->addMyMobileNewsRecord(section("A", "Alpha", "Group"));
    auto raw = newsDatabase_->dataForKey(F2NewsMyMobileNewsStore::myMobileNewsRecordsKey(),
                                         F2NewsMyMobileNewsStore::myMobileNewsRecordsBucket());
    ASSERT_TRUE(raw);
    auto value = F2Utils::objectFromEncodedData(raw);
    ASSERT_TRUE(value && value->isArray());
    const auto& stored = (*value)[0];
    // Version 1 is readable; the 9 planted further down causes its record to be skipped.
    EXPECT_EQ(stored[Record::kVersionKey].intValue(), 1);
    EXPECT_EQ(stored["self.title"].stringValue(), "Alpha");
    EXPECT_EQ(stored["self.parentTitle"].stringValue(), "Group");
    EXPECT_TRUE(F2NewsHeadlineListId::fromArchive(stored["self.headlineListId"]));

    // A record of another version among good ones: skipped, the others kept; the first write
    // keeps the unreadable page aside.
    platform::Value::Array mixed{stored, platform::Value::dictionary({{Record::kVersionKey, 9}}), section("B", "Beta")->archive()};
    // This write happens without page knowing, yet its next records() call must show the new
    // content, so the store cannot answer from a copy it keeps in memory.
    storeRaw(F2Utils::encodedDataFromObject(platform::Value(mixed)));
    EXPECT_EQ(titles(page->records()), (std::vector<std::string>{"Group > Alpha", "Beta"}));
    // One bad record must not make the page count as uninitialised, or the migrator would fill it
    // afresh although two good records are there.
    EXPECT_FALSE(page->isUninitialised());
    // Taken before the write, since the backup has to equal the page as it stood with the version
    // 9 record still in it.
    const auto before = newsDatabase_->dataForKey(F2NewsMyMobileNewsStore::myMobileNewsRecordsKey(),
                                                  F2NewsMyMobileNewsStore::myMobileNewsRecordsBucket());
    page->addMyMobileNewsRecord(section("C", "Gamma"));
    EXPECT_EQ(newsDatabase_->dataForKey(F2NewsMyMobileNewsStore::kBackupKey, F2NewsMyMobileNewsStore::myMobileNewsRecordsBucket()),
              before);
    EXPECT_EQ(titles(page->records()), (std::vector<std::string>{"Group > Alpha", "Beta", "Gamma"}));

    // A value that is no page at all reads as an empty, initialised page: the migration leaves it.
    storeRaw(platform::Data{'x', 'y'});
    ASSERT_TRUE(page->records());
    EXPECT_TRUE(page->records()->empty());
    EXPECT_FALSE(page->isUninitialised());
}

// Plays both roles the migrator meets: an entry in the favourites, and the news favourite that
// entry resolves to. With page set, asFavourite() returns null, which marks an entry that has no
// news favourite behind it.
struct OldFavorite : F2NewsOldCoreDataModel::Favorite, F2NewsOldCoreDataFavourite {
    // Symbol, content type, name and parent name, as handed out by the accessors below. A field
    // left unset reads as absent, not as an empty string.
    std::optional<std::string> s, c, n, p;
    bool page = false;
    F2NewsOldCoreDataFavourite* asFavourite() override { return page ? nullptr : this; }
    std::optional<std::string> symbol() const override { return s; }
    void setSymbol(std::optional<std::string> v) override { s = std::move(v); }
    std::optional<std::string> contentType() const override { return c; }
    void setContentType(std::optional<std::string> v) override { c = std::move(v); }
    std::optional<std::string> name() const override { return n; }
    void setName(std::optional<std::string> v) override { n = std::move(v); }
    std::optional<std::string> parentName() const override { return p; }
    void setParentName(std::optional<std::string> v) override { p = std::move(v); }
};

// Leaving favorites unset differs from setting an empty list, and the migration test runs both.
// category is the single object the lookup by symbol can find.
struct OldModel : F2NewsOldCoreDataModel {
    std::optional<Favorites> favorites;
    std::shared_ptr<OldFavorite> category;
    std::optional<Favorites> findFavorites() override { return favorites; }
    std::shared_ptr<F2NewsOldCoreDataFavourite> findNewsFavoriteCategoryForSymbol(const std::string& symbol,
                                                                                 const std::string&) override {
        // Matches on the symbol alone; the second argument is ignored, so this fake cannot show
        // which content type was passed. The condition groups as (category && symbols equal), so a
        // null category is not dereferenced.
        return category && category->s == symbol ? category : nullptr;
    }
};

TEST_F(MyMobileNewsTest, MigrationFillsTheStoreOnceAndDropsRetiredLists) {
    // Runs both steps on the shared database. migrate() fills an uninitialised page, then
    // removeOutdatedEntries() filters whatever is there, so a retired list goes even when
    // migrate() had nothing to do.
    auto migrate = [&](std::shared_ptr<OldModel> old) {
        auto migrator = F2NewsMyMobileNewsMigrator::migratorWithMyMobileNewsStore(
            store(), old, F2NewsMyMobileNewsMigrator::defaultMyMobileNewsRecords(),
            F2NewsMyMobileNewsMigrator::outdatedMyMobileNewsRecords());
        migrator->migrate();
        migrator->removeOutdatedEntries();
    };
    // New installation (no favourites, favourites unreadable, pages only): the three defaults.
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        // Without the wipe, the defaults saved by the previous variant would leave the page
        // initialised and migrate() would pass over it.
        store()->wipeAllRecords();
        auto old = std::make_shared<OldModel>();
        // Variant 0 leaves favorites unset, 1 gives an empty list and 2 a list whose one entry
        // resolves to no favourite. None has anything to carry over, and that is what selects the
        // defaults.
        if (variant == 1) old->favorites = F2NewsOldCoreDataModel::Favorites{};
        if (variant == 2) {
            auto pageOnly = std::make_shared<OldFavorite>();
            pageOnly->page = true;
            old->favorites = F2NewsOldCoreDataModel::Favorites{pageOnly};
        }
        migrate(old);
        EXPECT_EQ(titles(store()->records()),
                  (std::vector<std::string>{"Worldwide > Business", "Worldwide > General", "Worldwide > Opinion"}));
    }

    // Two favourite categories (one named from the store's category) and a page: two records.
    store()->wipeAllRecords();
    auto old = std::make_shared<OldModel>();
    // Has a name of its own and no parent, so its record is titled plain "Technology".
    auto first = std::make_shared<OldFavorite>();
    first->s = "TOP::MNEMONIC::TECH";
    first->c = "ALL";
    first->n = "Technology";
    // Has neither name nor parent. The lookup by its symbol finds the category set up below, which
    // supplies "Oil" and "Markets" for the title "Markets > Oil".
    auto second = std::make_shared<OldFavorite>();
    second->s = "TOP::MNEMONIC::OIL";
    second->c = "ENERGY";
    old->category = std::make_shared<OldFavorite>();
    old->category->s = "TOP::MNEMONIC::OIL";
    old->category->n = "Oil";
    old->category->p = "Markets";
    auto page = std::make_shared<OldFavorite>();
    page->page = true;
    // The page stands between the two favourites to show that skipping an entry neither ends the
    // walk nor upsets the order of the rest.
    old->favorites = F2NewsOldCoreDataModel::Favorites{first, page, second};
    migrate(old);
    EXPECT_EQ(titles(store()->records()), (std::vector<std::string>{"Technology", "Markets > Oil"}));

    // Initialised (even empty): never again; the retired section goes whatever its titles.
    store()->saveRecords({section("TOP::MNEMONIC::LYRE", "Old lyre", "Somewhere"), section("KEEP", "Kept")});
    // An old model without favourites would bring in the three defaults if the page counted as
    // uninitialised, so finding "Kept" alone shows that migrate() left the page as it was.
    migrate(std::make_shared<OldModel>());
    EXPECT_EQ(titles(store()->records()), (std::vector<std::string>{"Kept"}));
    store()->saveRecords({});
    migrate(std::make_shared<OldModel>());
    ASSERT_TRUE(store()->records());
    EXPECT_TRUE(store()->records()->empty());
}

// Overrides the callbacks for adding and moving but not the one for removal, and keeps what it
// hears in order of arrival.
struct PageObserver : platform::Object, F2NewsMyMobileNewsNotifierObserver {
    std::vector<std::string> heard;
    void myMobileNewsNotifierDidAddMyMobileNewsRecord(F2NewsMyMobileNewsNotifier&, const Record& record) override {
        heard.push_back("add " + record.fullTitle());
    }
    void myMobileNewsNotifierDidMoveRecordFromIndex(F2NewsMyMobileNewsNotifier&, std::size_t from, std::size_t to) override {
        heard.push_back("move " + std::to_string(from) + " " + std::to_string(to));
    }
};

TEST(MyMobileNewsNotifier, ObserversHearWhatTheyImplement) {
    auto notifier = F2NewsMyMobileNewsNotifier::create();
    auto observer = std::make_shared<PageObserver>();
    notifier->addObserver(observer);
    notifier->notifyObserversOfAddingRecord(*section("A", "Alpha"));
    notifier->notifyObserversOfRemovingRecord(*section("A", "Alpha"));  // not implemented: nothing
    notifier->notifyObserversOfMovingRecordFromIndex(1, 0);
    // Removal is by address. The local shared pointer keeps the observer alive, so its log can
    // still be read after the notifier has let go of it.
    notifier->removeObserver(observer.get());
    notifier->notifyObserversOfAddingRecord(*section("B", "Beta"));
    EXPECT_EQ(observer->heard, (std::vector<std::string>{"add Alpha", "move 1 0"}));
}

// Counts notifications without looking at their content. The test compares the count before and
// after a call, so it does not fix how many notifications a successful change sends.
struct SelectionObserver : platform::Object, F2NewsAutoDownloadConfigurationObserver {
    int changes = 0;
    void configurationDidChangeItems(F2NewsAutoDownloadConfiguration&) override { ++changes; }
};

TEST(NewsAutoDownloadConfiguration, OccurrencesPerSourceAndTheAdapter) {
    auto configuration = F2NewsAutoDownloadConfiguration::create();
    auto observer = std::make_shared<SelectionObserver>();
    configuration->observers().addObserver(observer);

    // Adding the same section twice lists it once but holds it twice: the first removal leaves it
    // in place and the second takes it out.
    configuration->addNewsSection({"TOP::MNEMONIC::TOPW", "BUSINESS"});
    configuration->addNewsSection({"TOP::MNEMONIC::TOPW", "BUSINESS"});
    EXPECT_EQ(configuration->newsSections().size(), 1u);
    configuration->removeNewsSection({"TOP::MNEMONIC::TOPW", "BUSINESS"});
    EXPECT_EQ(configuration->newsSections().size(), 1u);
    configuration->removeNewsSection({"TOP::MNEMONIC::TOPW", "BUSINESS"});
    EXPECT_TRUE(configuration->newsSections().empty());
    const int changes = observer->changes;
    configuration->removeNewsSection({"NEVER", "ADDED"});
    configuration->removeMissed();
    EXPECT_EQ(observer->changes, changes);  // nothing removed, nobody told

    // Missed stories are counted in the same way: two additions less one removal leave one, so the
    // flag stays on.
    configuration->addMissed();
    configuration->addMissed();
    configuration->removeMissed();
    EXPECT_TRUE(configuration->missedStories());
    configuration->addMostReadWithTimeRange(2);
    configuration->addMostReadWithTimeRange(2);
    EXPECT_EQ(configuration->mostReadStories(), std::vector<std::uint32_t>{2});

    // Search parameters by identity, commands by value.
    auto search = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(nullptr);
    configuration->addSearchHeadlineListParameters(search);
    // A separately created object with the same content removes nothing; the caller has to hand
    // back the very object it added.
    configuration->removeSearchHeadlineListParameters(F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(nullptr));
    EXPECT_EQ(configuration->searchHeadlineListParameters().size(), 1u);
    configuration->addCommandParameters(F2NewsCommandParameters::create("CN", std::nullopt, std::vector<std::string>{"IBM"}, "IBM CN"));
    // This is another object, and its last argument is "x" instead of "IBM CN", yet the removal
    // succeeds. That argument therefore plays no part in the comparison.
    configuration->removeCommandParameters(F2NewsCommandParameters::create("CN", std::nullopt, std::vector<std::string>{"IBM"}, "x"));
    EXPECT_TRUE(configuration->commandParameters().empty());

    // The adapter: sections, pages and commands; other kinds change nothing.
    auto adapter = F2NewsAutoDownloadConfigurationHeadlineListIdAdapter::create(configuration);
    adapter->addHeadlineListId(*F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("TOP::MNEMONIC::TOPW2", "WORLDWIDE"));
    adapter->addHeadlineListId(*F2NewsHeadlineListId::headlineListIdForNewsPageParmeters("PAGE::CATEGORY::WW", false));
    // Adding the page a second time still lists it once, as with sections.
    adapter->addHeadlineListId(*F2NewsHeadlineListId::headlineListIdForNewsPageParmeters("PAGE::CATEGORY::WW", false));
    ASSERT_EQ(configuration->newsSections().size(), 1u);
    EXPECT_EQ(configuration->newsSections()[0].contentType, "WORLDWIDE");
    EXPECT_EQ(configuration->newsPages().size(), 1u);
    // The article list id that follows is a kind the adapter does not pass on, so the observer
    // must hear nothing.
    const int before = observer->changes;
    adapter->addHeadlineListId(*F2NewsHeadlineListId::createWithArticleListId(platform::Value()));
    EXPECT_EQ(observer->changes, before);
    adapter->removeHeadlineListId(*F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("TOP::MNEMONIC::TOPW2", "WORLDWIDE"));
    EXPECT_TRUE(configuration->newsSections().empty());
}

}  // namespace
