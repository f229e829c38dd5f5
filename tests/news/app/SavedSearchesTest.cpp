#include <gtest/gtest.h>

#include "src/foundation/kxlib/F2Utils.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/Slots/F2NewsAppAccess.h"
#include "platform/foundation/Clock.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "tests/news/app/NewsAppTestSupport.h"

namespace news_app_test {
namespace {

std::shared_ptr<F2NewsSavedSearch> searchFor(const std::string& keywords, const std::string& name) {
    auto parameters = F2NewsSearchParameters::createWithDefaultParameters();
    parameters->setKeywords({F2ListItem::itemWithName(keywords, keywords)});
    return F2NewsSavedSearch::savedSearchWithParameters(parameters, name);
}

std::vector<std::string> namesOf(const F2NewsSavedSearchManager::SavedSearches& list) {
    std::vector<std::string> names;
    for (const auto& saved : list) names.push_back(saved->name().value_or("?"));
    return names;
}

class SavedSearchesTest : public NewsAppTest {
protected:
    F2NewsSavedSearchManager& manager() { return *app_->savedSearchManager(); }
    std::size_t terminalRequests() const { return listRequestCount("SavedSearchRequest"); }
    void waitForTerminalFetch() {
        ASSERT_TRUE(waitUntil([&] { return !manager().terminalFetchInFlight(); }));
    }
};

TEST_F(SavedSearchesTest, LocalSearchesAreKeptOnceStoredAndMirroredInTheBrowseTree) {
    auto& saved = manager();
    saved.addSavedSearch(searchFor("oil", "Oil"));
    saved.addSavedSearch(searchFor("oil", "Same search, other name"));
    saved.addSavedSearch(searchFor("chips", "Chips"));
    EXPECT_EQ(namesOf(saved.savedSearches()), (std::vector<std::string>{"Oil", "Chips"}));
    EXPECT_TRUE(saved.savedSearchExists(*searchFor("oil", "anything")));
    EXPECT_TRUE(saved.savedSearchExistsWithName("Chips"));
    EXPECT_FALSE(saved.savedSearchExistsWithName("chips"));
    // A copy: changing it leaves the list alone.
    auto found = saved.savedSearchForParameters(*searchFor("oil", "").get()->searchParameters());
    ASSERT_TRUE(found);
    found->setName(std::string("Changed"));
    EXPECT_EQ(saved.savedSearches().front()->name(), "Oil");
    // The browse group holds one list node per search, with its article list id.
    harness_->pump();
    ASSERT_EQ(saved.savedSearchesNode()->childNodes().size(), 2u);
    EXPECT_EQ(saved.savedSearchesNode()->childNodes()[0]->title(), "Oil");
    EXPECT_EQ(std::dynamic_pointer_cast<F2NewsNodeArticleList>(saved.savedSearchesNode()->childNodes()[1])->articleListId(),
              saved.savedSearches()[1]->articleListId());

    // Stored as the keyed archive of the list (XML text), read back by a second manager on the same store.
    const auto stored = keyValueStore_->stringForKey(F2NewsSavedSearchManager::kKey, F2NewsSavedSearchManager::kContext);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->rfind("<?xml", 0), 0u);
    const auto root = F2Utils::objectFromEncodedString(stored);
    ASSERT_TRUE(root && root->isArray());
    ASSERT_EQ(root->size(), 2u);
    EXPECT_EQ((*root)[0]["name"].stringValue(), "Oil");
    auto other = F2NewsSavedSearchManager::create({.keyValueStore = keyValueStore_});
    EXPECT_EQ(namesOf(other->savedSearches()), (std::vector<std::string>{"Oil", "Chips"}));
    EXPECT_TRUE(other->savedSearches()[0]->isEqualToSavedSearch(*saved.savedSearches()[0]));
    // The other device's change arrives through the synced store.
    other->removeSavedSearch(*searchFor("oil", ""));
    saved.keyValueUpdated(*keyValueStore_, nullptr);
    EXPECT_EQ(namesOf(saved.savedSearches()), (std::vector<std::string>{"Chips"}));

    // Duplicates only: written once all the same.
    saved.addSavedSearches({searchFor("chips", "Again")});
    EXPECT_EQ(namesOf(saved.savedSearches()), (std::vector<std::string>{"Chips"}));
    // Deleted from the browse tree: through the app's access to its manager.
    F2NewsAppAccess::withNewsApp(app_)->removeSavedSearchWithQuery(searchFor("chips", "")->searchParameters()->dictionary());
    EXPECT_TRUE(saved.savedSearches().empty());
}

TEST_F(SavedSearchesTest, AnUnreadableStoredListIsIgnoredAndNotOverwritten) {
    manager().addSavedSearch(searchFor("oil", "Oil"));
    for (const char* unreadable : {"not base64 at all!", "eyJub3QiOiJzYXZlZCJ9", "PHBsaXN0Lz4="}) {
        keyValueStore_->setObject(platform::Value(unreadable), F2NewsSavedSearchManager::kKey, F2NewsSavedSearchManager::kContext);
        manager().keyValueUpdated(*keyValueStore_, nullptr);
        EXPECT_EQ(namesOf(manager().savedSearches()), std::vector<std::string>{"Oil"}) << unreadable;
        EXPECT_EQ(keyValueStore_->stringForKey(F2NewsSavedSearchManager::kKey, F2NewsSavedSearchManager::kContext), unreadable);
    }
    EXPECT_FALSE(F2NewsSavedSearchManager::decodeSavedSearches("PHBsaXN0Lz4="));
    EXPECT_FALSE(F2NewsSavedSearchManager::decodeSavedSearches(F2Utils::encodedStringFromObject(platform::Value("x"))));
    // An archive of another version reads as an empty saved search.
    EXPECT_FALSE(F2NewsSavedSearch::fromArchive(platform::Value::dictionary({{F2NewsSavedSearch::kVersionKey, 2}, {"name", "X"}}))->name());
}

TEST_F(SavedSearchesTest, TerminalSearchesComeFromTheServiceAndABadReplyKeepsThem) {
    waitForTerminalFetch();
    const auto& terminal = manager().terminalSavedSearches();
    ASSERT_EQ(namesOf(terminal), (std::vector<std::string>{"OIL", "TECH"}));
    EXPECT_EQ(terminal[0]->searchDescription(), "Oil and energy news");
    EXPECT_EQ(terminal[0]->searchParameters()->niCode(), "OIL");
    EXPECT_EQ(terminal[0]->articleListId()["requestType"].intValue(), 16);

    lists_->setSavedSearchMode(testgateway::NewsListServices::SavedSearchMode::Malformed);
    manager().requestTerminalSavedSearches();
    waitForTerminalFetch();
    EXPECT_EQ(namesOf(manager().terminalSavedSearches()), (std::vector<std::string>{"OIL", "TECH"}));

    // Entries without a string name are dropped; a description that is no string is none.
    const auto parsed = F2NewsSavedSearchManager::terminalSavedSearchesFromReply(platform::Value::dictionary(
        {{"SavedSearchResponse",
          platform::Value::dictionary({{"savedSearches", platform::Value(platform::Value::Array{
                                                             platform::Value::dictionary({{"name", 5}}),
                                                             platform::Value::dictionary({{"name", "A"}, {"description", 7}}),
                                                             platform::Value("B")})}})}}));
    const auto* list = std::get_if<F2NewsSavedSearchManager::SavedSearches>(&parsed);
    ASSERT_TRUE(list);
    ASSERT_EQ(namesOf(*list), std::vector<std::string>{"A"});
    EXPECT_FALSE(list->front()->searchDescription());
    EXPECT_EQ(std::get<std::string>(F2NewsSavedSearchManager::terminalSavedSearchesFromReply(platform::Value::dictionary())),
              "could not parse response: expected SavedSearchResponse dictionary");
}

TEST_F(SavedSearchesTest, AFetchThatNeverAnswersHoldsOnlyUntilItsTimeOut) {
    waitForTerminalFetch();
    lists_->setSavedSearchMode(testgateway::NewsListServices::SavedSearchMode::Silent);
    const auto before = terminalRequests();
    manager().requestTerminalSavedSearches();
    ASSERT_TRUE(waitUntil([&] { return terminalRequests() == before + 1; }));
    // In flight: a transport start or a second ask sends nothing more.
    manager().runningStateDidStart();
    manager().requestTerminalSavedSearches();
    harness_->pump();
    EXPECT_EQ(terminalRequests(), before + 1);
    EXPECT_TRUE(manager().terminalFetchInFlight());
    platform::Clock::advance(F2NewsSavedSearchManager::kTerminalFetchTimeoutSeconds + 1);
    EXPECT_FALSE(manager().terminalFetchInFlight());
    lists_->setSavedSearchMode(testgateway::NewsListServices::SavedSearchMode::Answer);
    manager().requestTerminalSavedSearches();
    ASSERT_TRUE(waitUntil([&] { return terminalRequests() == before + 2; }));
    waitForTerminalFetch();
    EXPECT_EQ(manager().terminalSavedSearches().size(), 2u);
}

TEST_F(SavedSearchesTest, OlderFavouritesBecomeSavedSearches) {
    const auto dictionary = F2NewsApp::savedSearchFromCommand(F2Command::create("NSE OIL"), "My oil");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ((*dictionary)["SavedSearchName"].stringValue(), "My oil");
    EXPECT_FALSE(F2NewsApp::savedSearchFromCommand(F2Command::create("READ"), "Most read"));
    F2NewsApp::addSavedSearches(*userContext_, {*dictionary, *dictionary, platform::Value("junk")});
    manager().keyValueUpdated(*keyValueStore_, nullptr);
    EXPECT_EQ(namesOf(manager().savedSearches()), std::vector<std::string>{"My oil"});
}

}  // namespace
}  // namespace news_app_test
