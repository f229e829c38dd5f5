/*
 * Checks that typed search text turns into at most one contact suggestion, and that each change of
 * it is reported as row inserts, reloads or deletes. A test sets the text, which starts a lookup
 * in an in-memory address book, then runs the main loop until no lookup is in flight. Only then
 * does it take the pending batch and compare the suggestions, since earlier the answer may not
 * have arrived.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "src/mail/lists/F2MessageSearchSuggestion.h"

namespace {

Json::Value contact(const std::string& alias, int uuid, const std::string& email = "", bool group = false) {
    Json::Value c(Json::objectValue);
    c["alias"] = alias;
    c["uuid"] = uuid;
    c["firstName"] = "Anna";
    c["lastName"] = alias;
    // The key is left out when there is no address, so "nobody" has no email member rather than an
    // empty one.
    if (!email.empty()) c["email"] = email;
    c["isGroup"] = group;
    return c;
}

class SearchSuggestionTest : public ::testing::Test {
protected:
    void TearDown() override { platform::RunLoop::main().resetForTesting(); }
    std::shared_ptr<F2MessageSearchSuggestionProvider> provider() {
        return F2MessageSearchSuggestionProvider::providerWithContactLookup([this](const std::string& alias) -> std::optional<Json::Value> {
            // Held for the whole lookup, so the counter and the map are not touched by two lookups
            // at once.
            std::lock_guard lock(mutex_);
            ++lookups_;
            const auto it = book_.find(alias);
            if (it == book_.end()) return std::nullopt;
            return it->second;
        });
    }
    static void settle(const std::shared_ptr<F2MessageSearchSuggestionProvider>& p) {
        // A failed ASSERT returns from this helper only; the calling test goes on to its next
        // line.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return p->lookupsInFlight() == 0; }, 10));
    }
    std::mutex mutex_;
    // Keys are upper case because the search is an exact match on the normalised text: " lind " is
    // found as "LIND". LIND and LINDY share uuid 1001 and so count as one person, while uuid 0
    // stands for having no id.
    std::map<std::string, Json::Value> book_ = {{"LIND", contact("lind", 1001)},  {"DESK", contact("desk", 0, "", true)},
                                                {"NOBODY", contact("nobody", 0)}, {"BROKER", contact("Broker", 0, "b@x.example")},
                                                {"ANNA", contact("anna", 1002)},  {"LINDY", contact("lindy", 1001)}};
    int lookups_ = 0;
};

TEST_F(SearchSuggestionTest, NormalisedText) {
    EXPECT_EQ(F2MessageSearchSuggestionProvider::normalisedSearchText("  lind \n"), "LIND");
    EXPECT_FALSE(F2MessageSearchSuggestionProvider::normalisedSearchText("lind stone"));
    EXPECT_FALSE(F2MessageSearchSuggestionProvider::normalisedSearchText(std::nullopt));
}

TEST_F(SearchSuggestionTest, OneSuggestionFollowsTheTypedAlias) {
    const auto p = provider();
    p->setSearchText(" lind ");
    EXPECT_TRUE(p->hasPendingUpdates());
    settle(p);
    EXPECT_EQ(p->processPendingUpdates().indexSetToInsert, F2IndexSet{0});
    ASSERT_EQ(p->suggestions().size(), 1u);

    F2MessageFilter filter;
    filter.setFolder(F2MessageFolder::mailboxWithIdPath({"INBOX", 1000}));
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(p->suggestions()[0]->displayTextWithFilter(filter).rfind("Messages From ", 0), 0u);
    filter.setFolder(F2MessageFolder::mailboxWithIdPath({"OUTBOX", 1000}));
    EXPECT_EQ(p->suggestions()[0]->displayTextWithFilter(filter).rfind("Messages To ", 0), 0u);
    filter.setFolder(nullptr);
    filter.setFolders(std::vector<F2MessageFolder::Ptr>{F2MessageFolder::mailboxWithIdPath({"INBOX", 1000}),
                                                        F2MessageFolder::mailboxWithIdPath({"OUTBOX", 1000})});
    EXPECT_EQ(p->suggestions()[0]->displayTextWithFilter(filter).rfind("Messages With ", 0), 0u);
    const auto next = p->suggestions()[0]->filterWithExistingFilter(filter);
    EXPECT_EQ(next->personage()->uuid(), 1001);
    EXPECT_EQ(next->searchPolicy()->source(), F2MessageSearchSourceServer);

    // The same person under another alias: looked up, but nothing changes; another person: a
    // reload of the row.
    const auto shown = p->suggestions()[0]->displayTextWithFilter(filter);
    p->setSearchText("lindy");
    settle(p);
    // An answer marks an update as pending even when the batch then turns out empty.
    EXPECT_TRUE(p->hasPendingUpdates());
    EXPECT_TRUE(p->processPendingUpdates().isEmpty());
    ASSERT_EQ(p->suggestions().size(), 1u);
    EXPECT_EQ(p->suggestions()[0]->displayTextWithFilter(filter), shown);
    p->setSearchText("anna");
    settle(p);
    EXPECT_EQ(p->processPendingUpdates().indexSetToReload, F2IndexSet{0});
    // A group, or a person without id or address: the row goes.
    p->setSearchText("desk");
    settle(p);
    EXPECT_EQ(p->processPendingUpdates().indexSetToDelete, F2IndexSet{0});
    p->setSearchText("nobody");
    settle(p);
    // The row already went with "desk", so a second rejected contact must not delete it again.
    EXPECT_TRUE(p->processPendingUpdates().isEmpty());
    EXPECT_TRUE(p->suggestions().empty());
    // Known by address only, stored in mixed case: suggested.
    p->setSearchText("broker");
    settle(p);
    EXPECT_EQ(p->processPendingUpdates().indexSetToInsert, F2IndexSet{0});
    ASSERT_EQ(p->suggestions().size(), 1u);
}

TEST_F(SearchSuggestionTest, ALateAnswerForAnOlderTextIsDropped) {
    const auto p = provider();
    p->setSearchText("lind");
    // "LINDQ" is not in the book, so any suggestion seen below could only come from the answer for
    // "lind".
    p->setSearchText("lindq");  // before the first answer reaches the main queue
    settle(p);
    EXPECT_TRUE(p->processPendingUpdates().isEmpty());
    EXPECT_TRUE(p->suggestions().empty());
}

}  // namespace
