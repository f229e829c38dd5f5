/*
 * Exercises the saved search manager with its two lists: the user's own searches, kept as one
 * encoded text in a key-value store, and the terminal searches, fetched from a service. A local
 * change is written to the store and mirrored as child nodes of a browse node. The stored text is
 * read again when that node is refreshed, and a list from another device arrives through the
 * store's sync. Storage and node work asked for off the main thread waits for the main queue, so
 * tests pump or wait before they read the result.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "src/foundation/kxlib/F2Utils.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/Slots/F2NewsAppAccess.h"
#include "platform/foundation/Clock.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "tests/dataservices/PrefTestSupport.h"
#include "tests/news/app/NewsAppTestSupport.h"

namespace news_app_test {
namespace {

// The name takes no part in comparing searches, so searchFor("oil", "") works as a key to find or
// remove an "oil" search stored under another name.
std::shared_ptr<F2NewsSavedSearch> searchFor(const std::string& keywords, const std::string& name) {
    auto parameters = F2NewsSearchParameters::createWithDefaultParameters();
    parameters->setKeywords({F2ListItem::itemWithName(keywords, keywords)});
    return F2NewsSavedSearch::savedSearchWithParameters(parameters, name);
}

// A search without a name shows as "?", which keeps it apart from one whose name is an empty
// string.
std::vector<std::string> namesOf(const F2NewsSavedSearchManager::SavedSearches& list) {
    std::vector<std::string> names;
    for (const auto& saved : list) names.push_back(saved->name().value_or("?"));
    return names;
}

// Counts this device's writes of one context.
struct LocalWrites : F2KeyValueStoreDelegate {
    void keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>&) override {}
    // The key is not looked at; the context passed to addObserver decides what is counted.
    void keyValueChangedLocally(F2KeyValueStore&, const std::string&) override { ++count; }
    int count = 0;
};

// The lines the console is told while it lives.
struct LogLines {
    // The tap captures this object, so the destructor installs an empty tap to end the capture
    // before the lines and their mutex are gone.
    LogLines() {
        kxConsole_installTap([this](LogLevelType, const std::string& text) {
            // The lock lets the console write from another thread while said() walks the lines.
            std::lock_guard guard(linesMutex);
            lines.push_back(text);
        });
    }
    ~LogLines() { kxConsole_installTap(KXConsoleTap()); }
    bool said(const std::string& part) {
        std::lock_guard guard(linesMutex);
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::mutex linesMutex;
    std::vector<std::string> lines;
};

class SavedSearchesTest : public NewsAppTest {
protected:
    F2NewsSavedSearchManager& manager() { return *app_->savedSearchManager(); }
    std::size_t terminalRequests() const { return listRequestCount("SavedSearchRequest"); }
    // A timeout fails the test but returns only from this helper; the calling test body goes on.
    void waitForTerminalFetch() {
        ASSERT_TRUE(waitUntil([&] { return !manager().terminalFetchInFlight(); }));
    }
};

TEST_F(SavedSearchesTest, LocalSearchesAreKeptOnceStoredAndMirroredInTheBrowseTree) {
    auto& saved = manager();
    saved.addSavedSearch(searchFor("oil", "Oil"));
    // Dropped, because an equal search is already in the list. The first name, "Oil", stays.
    saved.addSavedSearch(searchFor("oil", "Same search, other name"));
    saved.addSavedSearch(searchFor("chips", "Chips"));
    EXPECT_EQ(namesOf(saved.savedSearches()), (std::vector<std::string>{"Oil", "Chips"}));
    EXPECT_TRUE(saved.savedSearchExists(*searchFor("oil", "anything")));
    EXPECT_TRUE(saved.savedSearchExistsWithName("Chips"));
    // Names are compared with regard to case, so "chips" does not find "Chips".
    EXPECT_FALSE(saved.savedSearchExistsWithName("chips"));
    // A copy: changing it leaves the list alone.
    auto found = saved.savedSearchForParameters(*searchFor("oil", "").get()->searchParameters());
    ASSERT_TRUE(found);
    found->setName(std::string("Changed"));
    EXPECT_EQ(saved.savedSearches().front()->name(), "Oil");
    // The browse group holds one list node per search, with its article list id.
    harness_->pump();
    // The child nodes follow the order of the saved list, which is why index 1 can be compared on
    // both sides below.
    ASSERT_EQ(saved.savedSearchesNode()->childNodes().size(), 2u);
    EXPECT_EQ(saved.savedSearchesNode()->childNodes()[0]->title(), "Oil");
    EXPECT_EQ(std::dynamic_pointer_cast<F2NewsNodeArticleList>(saved.savedSearchesNode()->childNodes()[1])->articleListId(),
              saved.savedSearches()[1]->articleListId());

    // Stored as the keyed archive of the list (XML text), read back by a second manager on the same store.
    const auto stored = keyValueStore_->stringForKey(F2NewsSavedSearchManager::kKey, F2NewsSavedSearchManager::kContext);
    ASSERT_TRUE(stored);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means that
    // the text begins with this prefix.
    EXPECT_EQ(stored->rfind("<?xml", 0), 0u);
    const auto root = F2Utils::objectFromEncodedString(stored);
    ASSERT_TRUE(root && root->isArray());
    ASSERT_EQ(root->size(), 2u);
    EXPECT_EQ((*root)[0]["name"].stringValue(), "Oil");
    // Has its own list in memory and shares only the store with the first manager. What it lists
    // must therefore have been written and read back.
    auto other = F2NewsSavedSearchManager::create({.keyValueStore = keyValueStore_});
    EXPECT_EQ(namesOf(other->savedSearches()), (std::vector<std::string>{"Oil", "Chips"}));
    EXPECT_TRUE(other->savedSearches()[0]->isEqualToSavedSearch(*saved.savedSearches()[0]));
    // The other manager's change is read at the next browse refresh.
    other->removeSavedSearch(*searchFor("oil", ""));
    // Until this call the first manager still holds both searches, since the removal was made by
    // the other one.
    saved.savedSearchesNode()->refresh(false);
    EXPECT_EQ(namesOf(saved.savedSearches()), (std::vector<std::string>{"Chips"}));

    // Duplicates only: written once all the same.
    auto writes = std::make_shared<LocalWrites>();
    // Observed only from here on, so the earlier writes are not counted. The batch of two then
    // gives one write, not one for each entry and not none.
    keyValueStore_->addObserver(writes, F2NewsSavedSearchManager::kContext);
    saved.addSavedSearches({searchFor("chips", "Again"), searchFor("chips", "And again")});
    EXPECT_EQ(namesOf(saved.savedSearches()), (std::vector<std::string>{"Chips"}));
    EXPECT_EQ(writes->count, 1);
    // Deleted from the browse tree: through the app's access to its manager.
    F2NewsAppAccess::withNewsApp(app_)->removeSavedSearchWithQuery(searchFor("chips", "")->searchParameters()->dictionary());
    EXPECT_TRUE(saved.savedSearches().empty());
}

TEST_F(SavedSearchesTest, AnUnreadableStoredListIsIgnoredAndNotOverwritten) {
    manager().addSavedSearch(searchFor("oil", "Oil"));
    // For each text two things must hold after the refresh: the list in memory still has "Oil",
    // and the store still has exactly the text that was put there. Writing the list from memory
    // back at this point would destroy data that another installation may be able to read.
    for (const char* unreadable : {"not base64 at all!", "eyJub3QiOiJzYXZlZCJ9", "PHBsaXN0Lz4="}) {
        keyValueStore_->setObject(platform::Value(unreadable), F2NewsSavedSearchManager::kKey, F2NewsSavedSearchManager::kContext);
        manager().savedSearchesNode()->refresh(false);
        EXPECT_EQ(namesOf(manager().savedSearches()), std::vector<std::string>{"Oil"}) << unreadable;
        EXPECT_EQ(keyValueStore_->stringForKey(F2NewsSavedSearchManager::kKey, F2NewsSavedSearchManager::kContext), unreadable);
    }
    EXPECT_FALSE(F2NewsSavedSearchManager::decodeSavedSearches("PHBsaXN0Lz4="));
    // This text decodes properly, but its root is a string where an array is needed, so it is
    // refused as well.
    EXPECT_FALSE(F2NewsSavedSearchManager::decodeSavedSearches(F2Utils::encodedStringFromObject(platform::Value("x"))));
    // An archive of another version reads as an empty saved search.
    const auto otherVersion = platform::Value::dictionary({{F2NewsSavedSearch::kVersionKey, 2}, {"name", "X"}});
    // The result is an object without a name and not null, so a caller that builds a list has to
    // filter such entries itself.
    EXPECT_FALSE(F2NewsSavedSearch::fromArchive(otherVersion)->name());

    // Stored by another installation: an entry of another version is left out (it would list as an
    // untitled search that opens nothing); equal searches stay as stored, and a removal takes them all.
    const auto stored = F2Utils::encodedStringFromObject(platform::Value(
        platform::Value::Array{searchFor("gold", "Gold")->archive(), otherVersion, searchFor("gold", "Gold again")->archive()}));
    keyValueStore_->setObject(platform::Value(stored), F2NewsSavedSearchManager::kKey, F2NewsSavedSearchManager::kContext);
    // Reading does not apply the duplicate check that adding does. Three entries are stored and
    // two are listed; the one left out is the middle one, with version 2.
    manager().savedSearchesNode()->refresh(false);
    EXPECT_EQ(namesOf(manager().savedSearches()), (std::vector<std::string>{"Gold", "Gold again"}));
    EXPECT_EQ(manager().savedSearchesNode()->childNodes().size(), 2u);
    manager().removeSavedSearch(*searchFor("gold", ""));
    EXPECT_TRUE(manager().savedSearches().empty());
}

TEST_F(SavedSearchesTest, TerminalSearchesComeFromTheServiceAndABadReplyKeepsThem) {
    // The test body asks for nothing here: a first fetch is already under way when it starts, and
    // its reply fills the list.
    waitForTerminalFetch();
    const auto& terminal = manager().terminalSavedSearches();
    ASSERT_EQ(namesOf(terminal), (std::vector<std::string>{"OIL", "TECH"}));
    EXPECT_EQ(terminal[0]->searchDescription(), "Oil and energy news");
    EXPECT_EQ(terminal[0]->searchParameters()->niCode(), "OIL");
    EXPECT_EQ(terminal[0]->articleListId()["requestType"].intValue(), 16);

    ASSERT_EQ(manager().terminalSavedSearchesNode()->childNodes().size(), 2u);
    EXPECT_EQ(manager().terminalSavedSearchesNode()->childNodes()[1]->title(), "TECH");

    // A reply that does not read is logged as the request's error and changes nothing.
    LogLines log;
    lists_->setSavedSearchMode(testgateway::NewsListServices::SavedSearchMode::Malformed);
    manager().requestTerminalSavedSearches();
    waitForTerminalFetch();
    EXPECT_EQ(namesOf(manager().terminalSavedSearches()), (std::vector<std::string>{"OIL", "TECH"}));
    EXPECT_EQ(manager().terminalSavedSearchesNode()->childNodes().size(), 2u);
    EXPECT_TRUE(log.said("Error occured while attempting to download terminal saved news searches. Error : "
                         "Error Domain=F2NewsTerminalSavedSearchRequest Code=-1 "))
        << (log.lines.empty() ? "" : log.lines.back());
    // Checked apart from the start of the line, so that the text between the two parts is left
    // open.
    EXPECT_TRUE(log.said("message=could not parse response: expected SavedSearchResponse dictionary"));

    // Entries without a string name are dropped; a description that is no string is none.
    const auto parsed = F2NewsSavedSearchManager::terminalSavedSearchesFromReply(platform::Value::dictionary(
        {{"SavedSearchResponse",
          platform::Value::dictionary({{"savedSearches", platform::Value(platform::Value::Array{
                                                             platform::Value::dictionary({{"name", 5}}),
                                                             platform::Value::dictionary({{"name", "A"}, {"description", 7}}),
                                                             platform::Value("B")})}})}}));
    // The parser returns either the list or an error text. get_if gives null for an error, which
    // the assertion reports; std::get below would throw if a list came back instead.
    const auto* list = std::get_if<F2NewsSavedSearchManager::SavedSearches>(&parsed);
    ASSERT_TRUE(list);
    ASSERT_EQ(namesOf(*list), std::vector<std::string>{"A"});
    EXPECT_FALSE(list->front()->searchDescription());
    // The two failures have messages of their own: here the outer dictionary is missing, and below
    // it is present but savedSearches is a string instead of an array.
    EXPECT_EQ(std::get<std::string>(F2NewsSavedSearchManager::terminalSavedSearchesFromReply(platform::Value::dictionary())),
              "could not parse response: expected SavedSearchResponse dictionary");
    EXPECT_EQ(std::get<std::string>(F2NewsSavedSearchManager::terminalSavedSearchesFromReply(platform::Value::dictionary(
                  {{"SavedSearchResponse", platform::Value::dictionary({{"savedSearches", "none"}})}}))),
              "could not parse response: expected savedSearches array in response");
}

TEST_F(SavedSearchesTest, AFetchThatNeverAnswersHoldsOnlyUntilItsTimeOut) {
    waitForTerminalFetch();
    // Switched only after the first fetch has ended, so that the silence applies to the request
    // made next and the count taken below is settled.
    lists_->setSavedSearchMode(testgateway::NewsListServices::SavedSearchMode::Silent);
    const auto before = terminalRequests();
    manager().requestTerminalSavedSearches();
    // Waits until the silent request has been counted. From then on an extra one would show as
    // before + 2.
    ASSERT_TRUE(waitUntil([&] { return terminalRequests() == before + 1; }));
    // In flight: a transport start (told to the transport's running-state observers) or a second
    // ask sends nothing more.
    for (const auto& observer : transport_->observersFor<TarvoTransportStateRunningObserver>()) observer->runningStateDidStart();
    manager().requestTerminalSavedSearches();
    EXPECT_TRUE(manager().terminalFetchInFlight());
    // Moves the clock instead of really waiting. One second past the limit, the unanswered fetch
    // no longer counts as in flight and a new request may be sent.
    platform::Clock::advance(F2NewsSavedSearchManager::kTerminalFetchTimeoutSeconds + 1);
    EXPECT_FALSE(manager().terminalFetchInFlight());
    lists_->setSavedSearchMode(testgateway::NewsListServices::SavedSearchMode::Answer);
    manager().requestTerminalSavedSearches();
    // The wait uses >= so that it also ends if too many requests were sent; the exact number is
    // checked at the end.
    ASSERT_TRUE(waitUntil([&] { return terminalRequests() >= before + 2; }));
    waitForTerminalFetch();
    EXPECT_EQ(manager().terminalSavedSearches().size(), 2u);
    // Counted once the last fetch has been answered, long after any extra one would have arrived.
    EXPECT_EQ(terminalRequests(), before + 2);
}

TEST_F(SavedSearchesTest, StorageAndBrowseNodesAskedForOffTheMainThreadWaitForTheMainQueue) {
    // Lets the initial fetch finish first, so that it does not mix with the main queue work
    // examined here.
    waitForTerminalFetch();
    manager().addSavedSearch(searchFor("oil", "Oil"));
    harness_->pump();
    const auto& node = manager().savedSearchesNode();
    const auto titles = [&] {
        std::vector<std::string> result;
        for (const auto& child : node->childNodes()) result.push_back(child->title().value_or("?"));
        return result;
    };
    ASSERT_EQ(titles(), std::vector<std::string>{"Oil"});

    // A browse refresh from another thread reloads the stored list on the main queue only.
    keyValueStore_->setObject(platform::Value(F2NewsSavedSearchManager::encodeSavedSearches({searchFor("chips", "Chips")})),
                              F2NewsSavedSearchManager::kKey, F2NewsSavedSearchManager::kContext);
    // join() lets the thread finish but does not run the main queue, so the next two checks still
    // see "Oil". waitUntil then lets the queued reload run, and "Chips" appears.
    std::thread([&] { node->refresh(false); }).join();
    EXPECT_EQ(namesOf(manager().savedSearches()), std::vector<std::string>{"Oil"});
    EXPECT_EQ(titles(), std::vector<std::string>{"Oil"});
    ASSERT_TRUE(waitUntil([&] { return titles() == std::vector<std::string>{"Chips"}; }));
    EXPECT_EQ(namesOf(manager().savedSearches()), std::vector<std::string>{"Chips"});

    // An addition from another thread is written and mirrored on the main queue.
    const auto storedBefore = keyValueStore_->stringForKey(F2NewsSavedSearchManager::kKey, F2NewsSavedSearchManager::kContext);
    std::thread([&] { manager().addSavedSearch(searchFor("gold", "Gold")); }).join();
    // The store is compared as well as the tree: writing waits for the main queue too, not just
    // the mirroring.
    EXPECT_EQ(keyValueStore_->stringForKey(F2NewsSavedSearchManager::kKey, F2NewsSavedSearchManager::kContext), storedBefore);
    EXPECT_EQ(titles(), std::vector<std::string>{"Chips"});
    ASSERT_TRUE(waitUntil([&] { return titles() == std::vector<std::string>{"Chips", "Gold"}; }));
    // A fresh manager has nothing in memory, so both names must come from the store.
    auto reader = F2NewsSavedSearchManager::create({.keyValueStore = keyValueStore_});
    EXPECT_EQ(namesOf(reader->savedSearches()), (std::vector<std::string>{"Chips", "Gold"}));
}

TEST_F(SavedSearchesTest, OlderFavouritesBecomeSavedSearches) {
    const auto dictionary = F2NewsApp::savedSearchFromCommand(F2Command::create("NSE OIL"), "My oil");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ((*dictionary)["SavedSearchName"].stringValue(), "My oil");
    // Not every command can become a saved search. For this one the result is empty, and a caller
    // has to check before using it.
    EXPECT_FALSE(F2NewsApp::savedSearchFromCommand(F2Command::create("READ"), "Most read"));
    // Takes two equal entries and one that is no dictionary. Only a single search comes out: the
    // repeat and the junk are left out without stopping the rest.
    F2NewsApp::addSavedSearches(*userContext_, {*dictionary, *dictionary, platform::Value("junk")});
    // The addition was made through a static call that is given only the user context, so the
    // manager is refreshed before its list is read.
    manager().savedSearchesNode()->refresh(false);
    EXPECT_EQ(namesOf(manager().savedSearches()), std::vector<std::string>{"My oil"});
}

// The user's saved searches on two devices, through the synced preferences of the test gateway.
class SavedSearchSyncTest : public pref_test::PrefGatewayTest {
protected:
    // The manager goes before the store it was created on, and both are released before the stored
    // data is wiped. The base class tears down the gateway side last.
    void TearDown() override {
        manager_.reset();
        store_.reset();
        F2KeyValueStore::wipeData();
        PrefGatewayTest::TearDown();
    }
    // Another device writes its list of saved searches (the stored text as it is).
    void otherDeviceStores(const std::string& text) {
        const auto content = platform::Value::dictionary({{F2NewsSavedSearchManager::kKey, text}});
        prefService_->setPreference(kOwner, store_->mirrorPreferenceName(F2NewsSavedSearchManager::kContext), false, {},
                                    F2KeyValueStore::encodeContent(content), "Desk");
    }
    std::shared_ptr<F2KeyValueStore> store_;
    std::shared_ptr<F2NewsSavedSearchManager> manager_;
};

TEST_F(SavedSearchSyncTest, AnotherDevicesListArrivesThroughTheSyncedStore) {
    // Without this wrapper a fatal failure inside startPrefs() would end only that function, and
    // the test would go on with preferences that never started.
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    store_ = F2KeyValueStore::create(first_.owner->keyStore());
    store_->hookupTarvoPref(first_.prefs);
    manager_ = F2NewsSavedSearchManager::create({.keyValueStore = store_});
    EXPECT_TRUE(store_->contextIsServerSynced(F2NewsSavedSearchManager::kContext));

    // Written to the preference service and not to the local store, after the manager was created.
    // The list can therefore reach the manager only through the sync.
    otherDeviceStores(F2NewsSavedSearchManager::encodeSavedSearches({searchFor("oil", "Oil"), searchFor("chips", "Chips")}));
    EXPECT_TRUE(syncUntil(first_, [&] { return namesOf(manager_->savedSearches()) == std::vector<std::string>{"Oil", "Chips"}; }));
    // No refresh was called on the browse node in this test; the arriving list updates the child
    // nodes as well.
    ASSERT_EQ(manager_->savedSearchesNode()->childNodes().size(), 2u);
    EXPECT_EQ(manager_->savedSearchesNode()->childNodes()[1]->title(), "Chips");
}

}  // namespace
}  // namespace news_app_test
