/*
 * Checks the search over recent mail recipients, first as a plain matching function and then as a
 * selector that searches in the background. The flow tests replace the source of recipients with
 * one that blocks on numbered gates, so a test decides when each search ends and in which order.
 * Results come back through the main run loop, which the tests must pump before they look at the
 * selector. All searches run over the same five records, so a change to one record can alter the
 * expected names in several tests.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>

#include "platform/dispatch/PoolActivity.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"
#include "src/contacts/ui/F2SearchableRecentSelector.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"

namespace {

// Null texts and a zero uuid leave the key out altogether, so a record can lack a field instead of
// holding an empty one.
Json::Value recipient(const char* first, const char* last, const char* email, std::uint32_t uuid = 0) {
    Json::Value v;
    if (first) v["firstName"] = first;
    if (last) v["lastName"] = last;
    if (email) v["email"] = email;
    if (uuid) v["uuid"] = uuid;
    return v;
}

// The third record has no name, so its e-mail address serves as the name in the expected results.
// The fifth has dots and a plus sign to show that typed text is matched literally.
const std::vector<Json::Value> kRecipients = {
    recipient("Bob", "Stone", "bob@quarry.test", 5001),
    recipient("Ann", "Lee", "ann@lee.test", 5002),
    recipient(nullptr, nullptr, "ext.person@outside.test"),
    recipient("Bob", "Stone", "bob@quarry.test", 5001),  // a repeat
    recipient("C.J.", "Dot+Plus", "cj@x.test", 5003),
};

std::vector<std::string> names(const std::vector<std::shared_ptr<KXAMessagePerson>>& persons) {
    std::vector<std::string> out;
    for (const auto& p : persons) out.push_back(p->name());
    return out;
}

TEST(RecentSelectorTest, WordStartMatching) {
    const struct {
        const char* text;
        std::vector<std::string> found;
    } cases[] = {
        {"st", {"Bob Stone"}},                 // a later word of the name
        {"tone", {}},                          // inside a word
        {"OUTSIDE", {"ext.person@outside.test"}},  // a word of the e-mail, any case
        {"c.j", {"C.J. Dot+Plus"}},            // the dot is literal
        {"dot+", {"C.J. Dot+Plus"}},
        {"c.*", {}},                           // never an expression
        {"[", {}},
        {"b", {"Bob Stone"}},                  // the repeat is dropped
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(F2SearchableRecentSelector::searchRecentRecipients(kRecipients, c.text)), c.found) << c.text;
}

// Holds each background search until the test lets it go, in any order.
struct Gates {
    // Guards both the counter and the set of open gates, since searches wait on worker threads
    // while the test releases and counts from the main thread.
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    // Open gates are remembered, so releasing a number before its search has started lets that
    // search pass straight through.
    std::set<int> open;
    // Runs on the worker. A search takes the next number in order of starting, announces itself,
    // and sleeps until that number is open. The first search of a test is therefore gate 0,
    // whatever its text.
    std::vector<Json::Value> wait() {
        std::unique_lock lock(mutex);
        const int mine = started++;
        changed.notify_all();
        changed.wait(lock, [&] { return open.count(mine) > 0; });
        return kRecipients;
    }
    void release(int index) {
        std::lock_guard lock(mutex);
        open.insert(index);
        changed.notify_all();
    }
    int count() {
        std::lock_guard lock(mutex);
        return started;
    }
};

struct RecentSelectorOwner : F2SearchableContactSelectorDelegate {
    int finished = 0, deDups = 0;
    void contactSelectorDidFinishSearching(F2SearchableContactSelector&) override { ++finished; }
    void deDup() override { ++deDups; }
};

class RecentSelectorFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The selection callback notes the name of the chosen person. The last argument supplies
        // the recipients, and its lambda holds its own share of the gates, so a search still
        // blocked in wait() does not depend on the fixture for them.
        selector_ = F2SearchableRecentSelector::initWithSelectionCallback(
            [this](const std::shared_ptr<KXAMessagePerson>& p) { chosen_.push_back(p->name()); }, {},
            [gates = gates_] { return gates->wait(); });
        selector_->setDelegate(owner_);
    }
    // Turns the main run loop while waiting, because a plain sleep would leave finished results
    // undelivered. The result is false if the condition is not met within the limit.
    bool pumpUntil(const std::function<bool()>& pred) { return platform::RunLoop::main().runUntil(pred, 10); }

    std::shared_ptr<Gates> gates_ = std::make_shared<Gates>();
    std::shared_ptr<RecentSelectorOwner> owner_ = std::make_shared<RecentSelectorOwner>();
    std::shared_ptr<F2SearchableRecentSelector> selector_;
    std::vector<std::string> chosen_;
};

TEST_F(RecentSelectorFlowTest, TextsTypedWhileSearchingCollapse) {
    // "a" starts at once and takes gate 0. "b" and then "s" arrive while it runs, and the second
    // replaces the first as the single pending text.
    selector_->search("a");
    selector_->search("b");
    selector_->search("s");
    EXPECT_EQ(selector_->pendingSearchText(), "s");
    ASSERT_TRUE(pumpUntil([&] { return gates_->count() == 1; }));
    gates_->release(0);
    // The first result lands, then the latest pending text is searched ("b" never is).
    ASSERT_TRUE(pumpUntil([&] { return gates_->count() == 2; }));
    EXPECT_EQ(names(selector_->results()), (std::vector<std::string>{"Ann Lee"}));
    gates_->release(1);
    ASSERT_TRUE(pumpUntil([&] { return !selector_->searchRunning(); }));
    EXPECT_EQ(names(selector_->results()), (std::vector<std::string>{"Bob Stone"}));
    // Three texts were typed but two searches started: gate 0 for "a" and gate 1 for "s".
    EXPECT_EQ(gates_->count(), 2);
    selector_->didSelectIndex(0);
    // Only one row is shown, so index 5 is out of range and must not reach the callback.
    selector_->didSelectIndex(5);
    EXPECT_EQ(chosen_, std::vector<std::string>{"Bob Stone"});
}

TEST_F(RecentSelectorFlowTest, ClearedThenTypedOnlyTheLatestResultApplies) {
    selector_->search("a");
    ASSERT_TRUE(pumpUntil([&] { return gates_->count() == 1; }));
    // Clearing empties the rows and forgets any pending text, although the worker is still blocked
    // in gate 0.
    selector_->search("");
    EXPECT_EQ(selector_->resultCount(), 0u);
    EXPECT_FALSE(selector_->pendingSearchText());
    selector_->search("s");  // starts at once, while the first still runs
    ASSERT_TRUE(pumpUntil([&] { return gates_->count() == 2; }));
    // The newer search is let go first, so that the older one is certain to finish after it.
    gates_->release(1);
    ASSERT_TRUE(pumpUntil([&] { return selector_->resultCount() == 1; }));
    EXPECT_EQ(names(selector_->results()), (std::vector<std::string>{"Bob Stone"}));
    // Taken before the old search is released, so that a late finish call would show up as a
    // higher count.
    const int finishedBefore = owner_->finished;
    // The overtaken search ends last: its result ("Ann Lee") lands nowhere.
    gates_->release(0);
    // Once the pool is idle the overtaken search's answer waits on the main queue; pumping delivers it.
    ASSERT_TRUE(pumpUntil([] {
        const auto pool = platform::dispatch::poolActivity();
        return pool.running == 0 && pool.waiting == 0;
    }));
    for (int i = 0; i < 3; ++i) platform::RunLoop::main().pump();
    EXPECT_EQ(names(selector_->results()), (std::vector<std::string>{"Bob Stone"}));
    EXPECT_EQ(owner_->finished, finishedBefore);
}

TEST_F(RecentSelectorFlowTest, RowsAndDuplicates) {
    // Opening the gate ahead of the search means it does not block; the test is about rows here,
    // not timing.
    gates_->release(0);
    selector_->search("b");  // Bob Stone (5001)
    ASSERT_TRUE(pumpUntil([&] { return !selector_->searchRunning(); }));
    gates_->release(1);
    selector_->search("e");  // only the external address has a word starting with "e"
    ASSERT_TRUE(pumpUntil([&] { return !selector_->searchRunning(); }));
    ASSERT_EQ(names(selector_->results()), (std::vector<std::string>{"ext.person@outside.test"}));
    auto table = platform::ui::TableView::create();
    const auto cell = std::dynamic_pointer_cast<F2ContactCellView>(
        selector_->cellForRow(*table, platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), "ext.person@outside.test");  // the e-mail title, lower case
    EXPECT_TRUE(cell->searchCell());

    // An external address (user id 0) is never removed and claims nothing.
    const auto kept = selector_->deDup(*table, {0, 5001});
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->empty());
    EXPECT_EQ(selector_->resultCount(), 1u);
}

}  // namespace
