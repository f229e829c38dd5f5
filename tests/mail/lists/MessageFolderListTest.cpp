/*
 * Drives a folder list through notifications and a stored preference, then reads back the batches
 * it reports. A posted change waits on the main run loop; pumping the loop hands it to the list,
 * and processUpdates turns what has gathered into one result with two sections, index 0 for
 * categories and index 1 for folders. The stored JSON maps an owner to a list of folder ids, and
 * processTagArrangement lays that list over the folders' own order. The fixture holds the
 * notifications, the store and the list, which are built anew for each test.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/lists/F2MessageFolderList.h"
#include "MailListsTestSupport.h"

namespace {

using mail_lists_test::kOwner;

// Keeps the preference in memory. Setting stored directly neither counts as a write nor calls
// changed, so a test that plays an outside edit must either call changed and pump the run loop, or
// call processTagArrangement itself.
class FakeOrderStore : public F2MessageFolderOrderStore {
public:
    std::optional<std::string> value() const override { return stored; }
    void write(const std::string& v) override {
        stored = v;
        ++writes;
    }
    // Leaves no value at all, as distinct from a written text, and does not add to writes.
    void remove() override { stored.reset(); }
    // One callback is kept, so a later observer replaces an earlier one. The token is a dummy:
    // releasing it does not clear changed.
    std::shared_ptr<void> observe(std::function<void()> c) override {
        changed = std::move(c);
        return std::make_shared<int>(0);
    }
    std::optional<std::string> stored;
    int writes = 0;
    std::function<void()> changed;
};

// Counts the batches the list tells its observers of.
struct BatchCounter : F2VirtualListObserver {
    void listDidUpdate(F2MessageFolderList&, const std::vector<std::optional<F2VirtualListUpdates>>&) override { ++batches; }
    int batches = 0;
};

// Builds a folder as if from the service's JSON. An empty name falls back to the id; category 0
// makes a plain folder, while the tests use 1 and 2 for categories.
F2MessageFolder::Ptr folder(const std::string& id, int order, const std::string& name = "", int category = 0, bool visible = true,
                            std::int32_t owner = kOwner) {
    Json::Value json(Json::objectValue);
    json["name"] = name.empty() ? id : name;
    json["order"] = order;
    json["category"] = category;
    json["visible"] = visible;
    return F2MessageFolder::tagWithIdPath({id, owner}, json);
}

class MessageFolderListTest : public ::testing::Test {
protected:
    void SetUp() override {
        F2MessageFolderFilter filter;
        filter.owner = kOwner;
        filter.includeCategories = true;
        // The INBOX mailbox handed in here takes no row, because the filter does not ask for the
        // inbox: the folders added later start at row 0.
        list_ = std::make_shared<F2MessageFolderList>(filter, std::weak_ptr<F2MessageTagsTarvoQ>(),
                                                      std::vector<F2MessageFolder::Ptr>{F2MessageFolder::mailboxWithIdPath({"INBOX", kOwner})},
                                                      notifications_, store_);
        // The list has to be started before a test calls store_->changed(), since calling an empty
        // std::function throws.
        list_->start();
    }
    void TearDown() override {
        // The list goes first, while the run loop it works with is still as the test left it. The
        // main loop is shared by the whole process, so it is then reset for the next test.
        list_.reset();
        platform::RunLoop::main().resetForTesting();
    }
    // A null folder announces a deletion, and only then is id used to say which one. The owner in
    // the path is separate from the owner inside the folder, so a test for another owner has to
    // pass it in both places.
    void post(const F2MessageFolder::Ptr& f, const std::string& id = "", std::int32_t owner = kOwner) {
        notifications_->postFolderUpdate(f, {f ? f->folderId() : id, owner});
        platform::RunLoop::main().pump();
    }
    // Adds A to E with orders 1 to 5 and consumes the resulting batch, so that later batches hold
    // only a test's own changes. It returns void because the ASSERT macros need that.
    void fiveFolders() {
        for (int i = 0; i < 5; ++i) post(folder(std::string(1, static_cast<char>('A' + i)), i + 1));
        const auto result = list_->processUpdates();
        ASSERT_TRUE(result[1]);
        ASSERT_EQ(result[1]->indexSetToInsert, (F2IndexSet{0, 1, 2, 3, 4}));
    }
    // A row without a folder reads as "-", which lets a test see rows that the custom order has
    // not filled yet.
    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < list_->tagCount(); ++i) out.push_back(list_->tagAtIndex(i) ? list_->tagAtIndex(i)->folderId() : "-");
        return out;
    }

    std::shared_ptr<F2MessageNotifications> notifications_ = std::make_shared<F2MessageNotifications>();
    std::shared_ptr<FakeOrderStore> store_ = std::make_shared<FakeOrderStore>();
    std::shared_ptr<F2MessageFolderList> list_;
};

TEST_F(MessageFolderListTest, BatchesOfFolderChanges) {
    const auto counter = std::make_shared<BatchCounter>();
    list_->addObserver(counter);
    fiveFolders();
    // Five notifications were posted, but the observer hears once, because it is told per
    // processed batch and not per change.
    EXPECT_EQ(counter->batches, 1);
    post(nullptr, "A");
    auto result = list_->processUpdates();
    ASSERT_TRUE(result[1]);
    EXPECT_EQ(result[1]->indexSetToDelete, F2IndexSet{0});
    // Row numbers on the left are those before the batch, on the right those after it. With A gone
    // from row 0, B goes from 1 to 0, and so on up to E from 4 to 3.
    EXPECT_EQ(result[1]->moves, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 0}, {2, 1}, {3, 2}, {4, 3}}));

    // Renamed and reordered at once: reloaded at its old row and moved.
    post(folder("B", 9, "Bonds"));
    result = list_->processUpdates();
    // Before the batch the rows are B, C, D, E; with order 9 B falls behind E, giving C, D, E, B.
    // The reload names the old row 0 and the move goes from 0 to 3.
    EXPECT_EQ(result[1]->indexSetToReload, F2IndexSet{0});
    EXPECT_NE(std::find(result[1]->moves.begin(), result[1]->moves.end(), std::pair<std::size_t, std::size_t>{0, 3}), result[1]->moves.end());

    // A folder turning into a category leaves one section for the other in one batch.
    post(folder("C", 2, "C", 1));
    result = list_->processUpdates();
    ASSERT_TRUE(result[0] && result[1]);
    EXPECT_EQ(result[0]->indexSetToInsert, F2IndexSet{0});
    // C was at row 0 of the folders after B moved to the end, so that is the row deleted.
    EXPECT_EQ(result[1]->indexSetToDelete, F2IndexSet{0});
    EXPECT_EQ(list_->folderWithId("C"), list_->categoryAtIndex(0));
    EXPECT_EQ(list_->description(), "F2MessageFolderList[3 tags, 1 categories]");
    ASSERT_EQ(list_->tagCount(), 3u);
    EXPECT_EQ(list_->debugDescription(), "F2MessageFolderList[tags:(" + list_->tagAtIndex(0)->description() + ", " +
                                             list_->tagAtIndex(1)->description() + ", " + list_->tagAtIndex(2)->description() +
                                             ") categories:(" + list_->categoryAtIndex(0)->description() + ")]");

    // Another owner's folder changes nothing; an empty batch tells nobody.
    post(folder("Z", 1, "Z", 0, true, 2001), "", 2001);
    // The folder is turned away when its notification arrives, so there is not even a pending
    // update to process.
    EXPECT_FALSE(list_->hasPendingUpdates());
    const int told = counter->batches;
    result = list_->processUpdates();
    EXPECT_FALSE(result[0] || result[1]);
    EXPECT_EQ(counter->batches, told);

    // Equal orders go by folder id.
    post(folder("Q", 3));
    post(folder("P", 3));
    list_->processUpdates();
    // P and Q share order 3, so P comes first by id although Q was posted first. D (4), E (5) and
    // B (9) follow.
    EXPECT_EQ(order(), (std::vector<std::string>{"P", "Q", "D", "E", "B"}));
}

TEST_F(MessageFolderListTest, FolderFilterEvaluation) {
    struct Case {
        bool inbox, hidden, categories;
        F2MessageFolder::Ptr folder;
        bool accepted;
    };
    Json::Value noVisible(Json::objectValue);
    noVisible["name"] = "x";
    // The first three flags are includeInbox, includeHidden and includeCategories. Folder 00000001
    // needs the first, an invisible folder the second and a category the third. The folder N shows
    // that a missing "visible" member counts as hidden.
    for (const Case& c : {Case{false, false, false, folder("00000001", 0), false}, Case{true, false, false, folder("00000001", 0), true},
                          Case{false, false, false, folder("H", 0, "H", 0, false), false}, Case{false, true, false, folder("H", 0, "H", 0, false), true},
                          Case{false, false, false, F2MessageFolder::tagWithIdPath({"N", kOwner}, noVisible), false},
                          Case{false, false, false, folder("K", 0, "K", 2), false}, Case{false, false, true, folder("K", 0, "K", 2), true}}) {
        F2MessageFolderFilter filter{kOwner, c.inbox, c.hidden, c.categories};
        EXPECT_EQ(filter.evaluateFolder(*c.folder), c.accepted) << c.folder->folderId();
    }

    // Equality and the hash go by the four fields alone: two live filters with the same fields are
    // equal and hash alike; a change of any one field makes another filter with another hash.
    const auto made = F2MessageFolderFilter::filter();
    made->owner = kOwner;
    made->includeInbox = true;
    const F2MessageFolderFilter same{kOwner, true, false, false};
    // Two separate objects are needed here, or a comparison by address would pass as well.
    ASSERT_NE(static_cast<const void*>(made.get()), static_cast<const void*>(&same));
    EXPECT_EQ(*made, same);
    EXPECT_EQ(made->hash(), same.hash());
    // Each entry differs from same in exactly one field, so a field left out of the comparison or
    // the hash shows up as its own failure.
    const F2MessageFolderFilter others[] = {{kOwner + 1, true, false, false}, {kOwner, false, false, false},
                                            {kOwner, true, true, false}, {kOwner, true, false, true}};
    for (const auto& other : others) {
        EXPECT_FALSE(other == same) << other.owner << other.includeInbox << other.includeHidden << other.includeCategories;
        EXPECT_NE(other.hash(), same.hash()) << other.owner << other.includeInbox << other.includeHidden << other.includeCategories;
    }
}

TEST_F(MessageFolderListTest, CustomOrderFromThePreference) {
    fiveFolders();
    // Duplicates count once; other owners' members are carried along untouched.
    store_->stored = R"({"1000":["C","A","C","Gone"],"2001":["x",7]})";
    store_->changed();
    platform::RunLoop::main().pump();
    EXPECT_TRUE(list_->hasPendingTagArrangement());
    list_->processTagArrangement();
    EXPECT_FALSE(list_->hasPendingTagArrangement());
    ASSERT_TRUE(list_->customTagArrangement());
    // The tag count stays at five while the stored order names only two folders that exist. B, D
    // and E are not placed yet, so the last three rows give null.
    EXPECT_EQ(order(), (std::vector<std::string>{"C", "A", "-", "-", "-"}));

    // The next folder change reconciles: gone ids leave, missing ones go last by id; written once.
    // F sorts first by its order, yet the custom order puts it last, with nothing else moving.
    post(folder("F", 0));
    auto result = list_->processUpdates();
    // C and A keep their places, Gone is dropped, and B, D, E and F are appended by id.
    EXPECT_EQ(order(), (std::vector<std::string>{"C", "A", "B", "D", "E", "F"}));
    EXPECT_EQ(result[1]->indexSetToInsert, F2IndexSet{5});
    EXPECT_TRUE(result[1]->moves.empty());
    // The text is compared whole, so the other owner's list must survive as it was, even its
    // member 7, which is not a string.
    EXPECT_EQ(store_->stored, R"({"1000":["C","A","B","D","E","F"],"2001":["x",7]})");

    // A move past the end appends; a renamed folder reloads at its custom row (C is third by its
    // order, last in the custom order).
    list_->moveFolderId("C", 99);
    EXPECT_EQ(order().back(), "C");
    post(folder("C", 3, "Cash"));
    result = list_->processUpdates();
    // The order was A, B, D, E, F, C after the move, so C is reloaded at row 5 without regard to
    // its own order value.
    EXPECT_EQ(result[1]->indexSetToReload, F2IndexSet{5});
    list_->moveFolderId("nope", 0);  // not in the order: nothing saved
    const int writes = store_->writes;
    list_->moveFolderId("nope", 1);
    EXPECT_EQ(store_->writes, writes);

    // Clearing on a list that never loaded an order (the account's) deletes every owner's order.
    F2MessageFolderFilter filter;
    filter.owner = kOwner;
    // This list is never started and holds no folders, so the answers below have to come from the
    // store itself.
    const auto account = std::make_shared<F2MessageFolderList>(filter, std::weak_ptr<F2MessageTagsTarvoQ>(),
                                                               std::vector<F2MessageFolder::Ptr>{}, notifications_, store_);
    ASSERT_TRUE(account->userHasCustomFolderOrder());
    account->clearCustomTagArrangement();
    // Checks that the value was removed, not replaced by another text: a written value would leave
    // the optional filled.
    EXPECT_FALSE(store_->stored);
    EXPECT_FALSE(account->userHasCustomFolderOrder());
}

TEST_F(MessageFolderListTest, AMalformedOrderIsNoOrderUntilTheUserMovesAFolder) {
    fiveFolders();
    std::vector<std::string> logged;
    kxConsole_resetForTesting();
    platform::Value level = platform::Value::dictionary();
    level["stdoutLevel"] = "ERROR";
    level["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(platform::Value::dictionary({{"MESSAGE", level}}));
    // The tap refers to a local vector, so it has to be taken out before the test body ends;
    // TearDown still destroys the list after that. The loop below uses only EXPECT checks, which
    // do not return early and skip the removal.
    kxConsole_installTap([&logged](LogLevelType, const std::string& text) { logged.push_back(text); });
    struct Case {
        const char* stored;
        const char* reason;  // what the decoding log says after "Error decoding folder arrangement, ", or none
    };
    // The first three are valid JSON objects whose entry for this owner is not a list of strings;
    // they give no order and no decoding message. The last three cannot be read as a JSON object,
    // and each is logged with its reason.
    const Case cases[] = {{R"({"1000":"C"})", nullptr},
                          {R"({"1000":["C",3]})", nullptr},
                          {R"({"1000":{"C":1}})", nullptr},
                          // The decoder's own error, not a fixed text.
                          {"not json", "Syntax error"},
                          {R"({"1000":[)", "Line 1, Column 10"},
                          {"[1]", "not a JSON object"}};
    for (const Case& c : cases) {
        logged.clear();
        store_->stored = c.stored;
        list_->processTagArrangement();
        EXPECT_FALSE(list_->customTagArrangement()) << c.stored;
        EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C", "D", "E"})) << c.stored;
        // Reading a malformed preference must not repair or erase it; the stored text changes only
        // when the user moves a folder.
        EXPECT_EQ(store_->stored, c.stored);
        std::string decoding;
        for (const auto& line : logged) {
            if (line.find("Error decoding folder arrangement, ") != std::string::npos) decoding = line;
        }
        if (!c.reason) {
            EXPECT_EQ(decoding, "") << c.stored;
            continue;
        }
        EXPECT_NE(decoding.find(c.reason), std::string::npos) << c.stored << ": " << decoding;
        // JsonCpp spreads its formatted errors over several lines, so the list has to join them
        // into one for the log.
        EXPECT_EQ(decoding.find('\n'), std::string::npos) << decoding;
        if (std::string(c.reason) != "not a JSON object") {
            EXPECT_EQ(decoding.find("not a JSON object"), std::string::npos) << decoding;
        }
    }
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    store_->stored = R"({"1000":"C","2001":["x"]})";
    list_->processTagArrangement();
    // With no usable order stored, the move starts from the rows as shown, A to E, and saves the
    // full list with E in front. The other owner's entry is kept.
    list_->moveFolderId("E", 0);
    EXPECT_EQ(store_->stored, R"({"1000":["E","A","B","C","D"],"2001":["x"]})");
}

}  // namespace
