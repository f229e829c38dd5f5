#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/lists/F2VirtualList.h"
#include "MailListsTestSupport.h"

namespace {

using mail_lists_test::kOwner;

// A fetcher the test answers by hand: it records requests; `answer` delivers a page and ends it.
class FakeFetcher : public F2MessageFetcher {
public:
    struct Request {
        std::string kind;  // "start", "newer", "older"
        int limit;
        std::string from;
    };
    FakeFetcher(bool server, std::weak_ptr<std::vector<std::shared_ptr<FakeFetcher>>> made) : server_(server), made_(std::move(made)) {}
    void startWithDelegate(std::weak_ptr<F2MessageFetcherDelegate> delegate, int limit, F2MessageHeader::Ptr from) override {
        delegate_ = std::move(delegate);
        requests.push_back({"start", limit, from ? from->messageId() : ""});
        setState(F2MessageFetcherStateFetchingOlder);
    }
    void fetchNewerMessagesFromMessage(const F2MessageHeader::Ptr& from) override {
        if (state_ == F2MessageFetcherStateFetchingNewer) return;
        requests.push_back({"newer", 100, from ? from->messageId() : ""});
        setState(F2MessageFetcherStateFetchingNewer);
    }
    void fetchOlderMessagesFromMessage(const F2MessageHeader::Ptr& from) override {
        if (state_ == F2MessageFetcherStateFetchingOlder) return;
        requests.push_back({"older", 100, from ? from->messageId() : ""});
        setState(F2MessageFetcherStateFetchingOlder);
    }
    void stop() override {
        delegate_.reset();
        stopped = true;
    }
    Ptr recreate() const override {
        auto f = std::make_shared<FakeFetcher>(server_, made_);
        if (auto made = made_.lock()) made->push_back(f);
        return f;
    }
    bool isServerSearchFetcher() const override { return server_; }
    F2MessageHeader::Ptr gapPositionHolder() const override { return gap; }

    void interrupt() {
        if (auto d = delegate_.lock()) d->messageFetcherDidInterrupt(*this);
    }
    void answer(const std::vector<F2MessageHeader::Ptr>& headers, bool more) {
        if (state_ == F2MessageFetcherStateFetchingOlder && !headers.empty()) {
            if (!firstFetchedMessage_) firstFetchedMessage_ = headers.front();
            lastFetchedMessage_ = headers.back();
        }
        if (auto d = delegate_.lock()) d->messageFetcherDidReceiveMessages(*this, headers);
        setState(more || state_ == F2MessageFetcherStateFetchingNewer ? F2MessageFetcherStateFinishedHasMore
                                                                     : F2MessageFetcherStateFinishedNoMore);
    }

    std::vector<Request> requests;
    bool stopped = false;
    F2MessageHeader::Ptr gap;

private:
    const bool server_;
    std::weak_ptr<std::vector<std::shared_ptr<FakeFetcher>>> made_;
};

// Message n has timestamp 100000 − n: message 0 is the newest.
F2MessageHeader::Ptr message(int n, std::vector<std::string> flags = {}, int timestamp = -1) {
    Json::Value json(Json::objectValue);
    json["subject"] = "S";
    json["timestamp"] = timestamp >= 0 ? timestamp : 100000 - n;
    json["tags"] = Json::Value(Json::arrayValue);
    for (const auto& f : flags) json["flags"].append(f);
    char id[16];
    std::snprintf(id, sizeof id, "m%06d", 100000 - n);
    return F2MessageHeader::fromJSONObject(json, F2MessageIndexPath(id, "INBOX", kOwner));
}

std::vector<F2MessageHeader::Ptr> messages(int from, int count) {
    std::vector<F2MessageHeader::Ptr> out;
    for (int i = from; i < from + count; ++i) out.push_back(message(i));
    return out;
}

F2IndexSet rows(std::size_t first, std::size_t last) {
    F2IndexSet out;
    for (auto i = first; i <= last; ++i) out.insert(i);
    return out;
}

class VirtualListTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{1700000000});
        notifications_ = std::make_shared<F2MessageNotifications>();
    }
    void TearDown() override {
        list_.reset();
        platform::RunLoop::main().resetForTesting();
        platform::Clock::useReal();
    }
    F2MessageFilter::Ptr inboxFilter() {
        auto filter = F2MessageFilter::filter();
        filter->setOwner(kOwner);
        filter->setFolder(F2MessageFolder::mailboxWithIdPath({"INBOX", kOwner}));
        return filter;
    }
    F2VirtualList::Fetchers fakes() {
        F2VirtualList::Fetchers f;
        std::weak_ptr<std::vector<std::shared_ptr<FakeFetcher>>> weak = made_;
        f.device = [weak](F2MessageFilter::ConstPtr) {
            auto fetcher = std::make_shared<FakeFetcher>(false, weak);
            if (auto made = weak.lock()) made->push_back(fetcher);
            return fetcher;
        };
        f.serverSearch = [weak](F2MessageFilter::ConstPtr) {
            auto fetcher = std::make_shared<FakeFetcher>(true, weak);
            if (auto made = weak.lock()) made->push_back(fetcher);
            return fetcher;
        };
        return f;
    }
    // A started inbox list whose window holds `count` messages from `first` at `location`.
    void startWith(int first, int count, F2VirtualListSettings settings = {}) {
        list_ = F2VirtualList::create(inboxFilter(), settings, {}, notifications_, fakes());
        ASSERT_TRUE(list_);
        list_->startWithLimit(count);
        device()->answer(messages(first, count), true);
        ASSERT_TRUE(list_->adjustWindowForVisibleItems({}));
        ASSERT_EQ(list_->windowLength(), static_cast<std::size_t>(count));
    }
    FakeFetcher* device() { return static_cast<FakeFetcher*>(list_->messageFetchers().at(0).get()); }
    void post(const F2MessageHeader::Ptr& from, const F2MessageHeader::Ptr& to, bool deliver = true) {
        notifications_->postMessageUpdate(from, to, from ? from->indexPath() : to->indexPath());
        if (deliver) platform::RunLoop::main().pump();
    }

    std::shared_ptr<std::vector<std::shared_ptr<FakeFetcher>>> made_ = std::make_shared<std::vector<std::shared_ptr<FakeFetcher>>>();
    std::shared_ptr<F2MessageNotifications> notifications_;
    F2VirtualList::Ptr list_;
};

TEST_F(VirtualListTest, CreationFromSettingsAndFilter) {
    struct Case {
        int size, prefetch;
        std::uint32_t window, buffer;
    };
    for (const Case& c : {Case{300, 20, 300, 60}, Case{300, 55, 300, 120}, Case{0, 20, 300, 60}, Case{-5, -3, 300, 0}, Case{9000, 20, 5000, 1000}}) {
        F2VirtualListSettings settings;
        settings.slidingWindowSize = c.size;
        settings.slidingWindowPrefetchPercentage = c.prefetch;
        const auto list = F2VirtualList::create(inboxFilter(), settings, {}, notifications_, fakes());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->maxWindowLength(), c.window) << c.size;
        EXPECT_EQ(list->minBufferLength(), c.buffer) << c.prefetch;
    }
    const auto inbox = F2VirtualList::create(inboxFilter(), {}, {}, notifications_, fakes());
    ASSERT_EQ(inbox->messageFetchers().size(), 1u);
    EXPECT_TRUE(inbox->shouldContinueWithSearchFetcher());
    EXPECT_FALSE(inbox->supportsRefresh());
    F2VirtualListSettings pull;
    pull.pullToSearch = true;
    EXPECT_TRUE(F2VirtualList::create(inboxFilter(), pull, {}, notifications_, fakes())->supportsRefresh());

    // A server search the source setting does not allow: no list.
    F2VirtualListSettings deviceOnly;
    deviceOnly.source = 1;
    EXPECT_FALSE(F2VirtualList::create(inboxFilter(), deviceOnly, {}, notifications_, fakes()));
    auto quick = inboxFilter();
    quick->setSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(true));
    EXPECT_TRUE(F2VirtualList::create(quick, deviceOnly, {}, notifications_, fakes()));
    // A keyword search on the server: a device and a server fetcher.
    auto search = inboxFilter();
    search->setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords("rates"));
    EXPECT_EQ(F2VirtualList::create(search, {}, {}, notifications_, fakes())->messageFetchers().size(), 2u);
    EXPECT_EQ(F2VirtualList::emptyList()->messageFetchers().size(), 0u);

    // Only a quick search may widen to the server, and only once.
    const auto widened = F2VirtualList::create(quick, {}, {}, notifications_, fakes());
    widened->changeSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(false), 30);
    ASSERT_EQ(widened->messageFetchers().size(), 2u);
    EXPECT_TRUE(widened->messageFetchers().back()->isServerSearchFetcher());
    widened->changeSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(false), 30);
    EXPECT_EQ(widened->messageFetchers().size(), 2u);
}

TEST_F(VirtualListTest, WindowCuts) {
    struct Case {
        int count;
        std::size_t first, last;
        std::size_t shrinkFirst, shrinkCount;
        int location;
        bool moreAfter;  // only a cut of the last row puts messages after the window
    };
    // Tail cut; head cut; both ends around the visible rows (S = 95).
    for (const Case& c : {Case{400, 10, 19, 300, 100, 0, true}, Case{400, 300, 309, 0, 100, 100, false},
                          Case{500, 240, 249, 0, 95, 95, true}}) {
        made_->clear();
        // The device's copy is the whole list (a quick search goes no further): its end is known.
        auto quick = inboxFilter();
        quick->setSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(true));
        list_ = F2VirtualList::create(quick, {}, {}, notifications_, fakes());
        list_->startWithLimit(c.count);
        device()->answer(messages(0, c.count), false);
        ASSERT_TRUE(list_->adjustWindowForVisibleItems({}));
        ASSERT_FALSE(list_->hasMoreAfterWindow());
        const auto changes = list_->adjustWindowForVisibleItems(rows(c.first, c.last));
        ASSERT_TRUE(changes) << c.count << " " << c.first;
        EXPECT_EQ(*changes->indexSetToShrink.begin(), c.shrinkFirst) << c.first;
        EXPECT_EQ(list_->windowLength(), 300u);
        EXPECT_EQ(list_->windowLocation(), c.location);
        EXPECT_EQ(list_->hasMoreAfterWindow(), c.moreAfter) << c.first;
        if (c.count == 500) {
            EXPECT_EQ(changes->indexSetToShrink.size(), 200u);
            EXPECT_TRUE(changes->indexSetToShrink.count(94) && !changes->indexSetToShrink.count(95) && changes->indexSetToShrink.count(395));
        } else {
            EXPECT_EQ(changes->indexSetToShrink.size(), c.shrinkCount);
        }
    }
}

TEST_F(VirtualListTest, APageMergedAndCutInOneStepNamesLeavingRowsAsBeforeAndNewRowsAsAfter) {
    struct Case {
        bool newer;
        std::size_t first, last;  // visible before the merge
        F2IndexSet shrink, expand;
        int location;
    };
    // A newer page in front, the tail cut; an older page at the end, the head cut.
    for (const Case& c : {Case{true, 0, 9, rows(200, 299), rows(0, 99), -100}, Case{false, 290, 299, rows(0, 99), rows(200, 299), 100}}) {
        made_->clear();
        startWith(c.newer ? 100 : 0, 300);
        if (c.newer) {
            device()->fetchNewerMessagesFromMessage(message(100));
            device()->answer(messages(0, 100), true);
        } else {
            device()->fetchOlderMessagesFromMessage(message(299));
            device()->answer(messages(300, 100), true);
        }
        const auto changes = list_->adjustWindowForVisibleItems(rows(c.first, c.last));
        ASSERT_TRUE(changes) << c.newer;
        EXPECT_EQ(changes->indexSetToShrink, c.shrink) << c.newer;
        EXPECT_EQ(changes->indexSetToExpand, c.expand) << c.newer;
        EXPECT_EQ(list_->windowLocation(), c.location) << c.newer;
        ASSERT_EQ(list_->windowLength(), 300u);
        const int firstShown = c.newer ? 0 : 100;
        EXPECT_EQ(list_->headerForIndex(0)->messageId(), message(firstShown)->messageId()) << c.newer;
        EXPECT_EQ(list_->headerForIndex(299)->messageId(), message(firstShown + 299)->messageId()) << c.newer;
    }
}

TEST_F(VirtualListTest, NewerMessagesMergeInFrontAndTheEndContinuesOnTheServer) {
    startWith(10, 50);
    // The window is short: the device is asked for older messages from its last one.
    ASSERT_EQ(device()->requests.back().kind, "older");
    EXPECT_EQ(device()->requests.back().from, message(59)->messageId());
    device()->answer({}, false);
    // The device copy ends: the server search continues from the device's last message, 10 at a time.
    ASSERT_TRUE(list_->continuingSearchFetcher());
    auto* server = static_cast<FakeFetcher*>(list_->continuingSearchFetcher().get());
    ASSERT_EQ(server->requests.size(), 1u);
    EXPECT_EQ(server->requests[0].limit, 10);
    EXPECT_EQ(server->requests[0].from, message(59)->messageId());
    EXPECT_TRUE(list_->hasMoreAfterWindow());

    // Three newer messages and one copy of a window message.
    server->answer({}, true);
    device()->fetchNewerMessagesFromMessage(message(10));
    device()->answer({message(7), message(8), message(9), message(10, {"READ"})}, true);
    const auto changes = list_->adjustWindowForVisibleItems(rows(0, 9));
    ASSERT_TRUE(changes);
    EXPECT_EQ(changes->indexSetToExpand, rows(0, 2));
    EXPECT_EQ(list_->windowLocation(), -3);  // the list did not know where it stood
    EXPECT_FALSE(list_->headerForIndex(3)->isRead());
}

// The device copy ends at message 29: the server goes on from the device's gap when that is
// newer, else from message 29, and a gap older than the copy's end is no gap.
TEST_F(VirtualListTest, ServerSearchStartsFromTheDeviceGapWhenNewer) {
    struct Case {
        int gap, from;
        bool gapKept;
    };
    for (const Case& c : {Case{20, 20, true}, Case{40, 29, false}}) {
        made_->clear();
        list_ = F2VirtualList::create(inboxFilter(), {}, {}, notifications_, fakes());
        made_->at(0)->gap = message(c.gap);
        list_->startWithLimit(30);
        EXPECT_EQ(list_->gapOnDevice(), made_->at(0)->gap);
        device()->answer(messages(0, 30), false);
        ASSERT_TRUE(list_->continuingSearchFetcher());
        EXPECT_EQ(static_cast<FakeFetcher*>(list_->continuingSearchFetcher().get())->requests[0].from, message(c.from)->messageId())
            << c.gap;
        EXPECT_EQ(list_->gapOnDevice() != nullptr, c.gapKept) << c.gap;
    }
}

TEST_F(VirtualListTest, MoveToTopWaitsForItsFetchers) {
    startWith(0, 100);
    const auto before = list_->messageFetchers().at(0);
    list_->moveWindowToTop();
    EXPECT_TRUE(static_cast<FakeFetcher*>(before.get())->stopped);
    EXPECT_FALSE(list_->adjustWindowForVisibleItems(rows(0, 9)));
    EXPECT_TRUE(list_->movingToTop());
    auto* fresh = static_cast<FakeFetcher*>(list_->messageFetchers().at(0).get());
    EXPECT_EQ(fresh->requests.at(0).limit, 100);
    fresh->answer(messages(0, 100), true);
    const auto changes = list_->adjustWindowForVisibleItems(rows(0, 9));
    ASSERT_TRUE(changes);
    EXPECT_TRUE(changes->movedToTop);
    EXPECT_FALSE(list_->movingToTop());
    EXPECT_EQ(list_->windowLocation(), 0);
}

// The reader follows the window through windowLength and knownCount, the screens through the
// flags: each is told of every assignment, an unchanged value included (a window of the same
// length can hold its rows in another order).
TEST_F(VirtualListTest, ObserversHearEveryAssignmentTheSameValueIncluded) {
    startWith(0, 20);
    list_->adjustWindowForVisibleItems(rows(0, 9));
    std::map<std::string, int> repeats;  // key -> times told with the value unchanged
    std::vector<platform::KeyValueObservation> observations;
    const auto hear = [&repeats](const char* key) {
        return [&repeats, key](const platform::KeyValueChange& change) {
            if (change.oldValue == change.newValue) ++repeats[key];
        };
    };
    for (const char* key : {"windowLength", "knownCount", "hasPendingWindowChange"})
        observations.push_back(list_->keyValueObservable().observe(key, hear(key)));
    observations.push_back(device()->keyValueObservable().observe("state", hear("state")));

    // A moved message: the window is replaced at the same length, the count unchanged.
    post(message(3), message(3, {}, 100000 - 8));
    const auto updates = list_->processUpdates();
    ASSERT_TRUE(updates);
    ASSERT_EQ(updates->indexSetToDelete, F2IndexSet{3});
    // A second page while one waits, its fetcher ending as it already had.
    device()->fetchOlderMessagesFromMessage(message(19));
    device()->answer(messages(20, 5), true);
    device()->answer(messages(25, 5), true);
    const std::map<std::string, int> expected{{"windowLength", 1}, {"knownCount", 1}, {"hasPendingWindowChange", 1}, {"state", 1}};
    EXPECT_EQ(repeats, expected);
}

// What the list screen's pull to refresh waits for: one end, whatever becomes of the list.
TEST_F(VirtualListTest, ARefreshEndsOnce) {
    // The waiting form: success 3 s later, also when the caller has let the list go meanwhile.
    for (const bool keep : {true, false}) {
        F2VirtualListSettings wait;
        wait.pullToWait = true;
        made_->clear();
        startWith(0, 20, wait);
        ASSERT_TRUE(list_->supportsRefresh());
        std::vector<bool> ended;
        list_->refreshWithCompletion([&ended](bool success) { ended.push_back(success); });
        if (!keep) list_.reset();
        platform::RunLoop::main().advance(2.5);
        EXPECT_TRUE(ended.empty()) << keep;
        platform::RunLoop::main().advance(0.5);
        EXPECT_EQ(ended, std::vector<bool>{true}) << keep;
        EXPECT_EQ(made_->size(), 1u) << "the waiting form asks nobody";
    }

    // The server form at the top: a fresh server search of 10 ends it when it answers, or with
    // failure when it is interrupted; away from the top, the next window adjustment ends it.
    enum class End { Answer, Interrupt, Adjust };
    struct Case {
        End end;
        bool success;
    };
    for (const Case& c : {Case{End::Answer, true}, Case{End::Interrupt, false}, Case{End::Adjust, true}}) {
        F2VirtualListSettings pull;
        pull.pullToSearch = true;
        made_->clear();
        startWith(0, c.end == End::Adjust ? 400 : 20, pull);
        if (c.end == End::Adjust) {
            list_->adjustWindowForVisibleItems(rows(300, 309));
            ASSERT_GT(list_->windowLocation(), 0);
        }
        const auto before = made_->size();
        std::vector<bool> ended;
        list_->refreshWithCompletion([&ended](bool success) { ended.push_back(success); });
        if (c.end == End::Adjust) {
            EXPECT_EQ(made_->size(), before) << "no server search away from the top";
            list_->adjustWindowForVisibleItems(rows(300, 309));
        } else {
            ASSERT_EQ(made_->size(), before + 1);
            auto* server = made_->back().get();
            ASSERT_TRUE(server->isServerSearchFetcher());
            ASSERT_EQ(server->requests.size(), 1u);
            EXPECT_EQ(server->requests[0].limit, 10);
            EXPECT_TRUE(ended.empty());
            if (c.end == End::Answer) server->answer({}, true);
            else server->interrupt();
        }
        EXPECT_EQ(ended, std::vector<bool>{c.success}) << static_cast<int>(c.end);
        EXPECT_FALSE(list_->refreshing());
    }
}

TEST_F(VirtualListTest, UpdateBatches) {
    startWith(10, 20);
    list_->adjustWindowForVisibleItems(rows(0, 9));
    ASSERT_EQ(list_->windowLocation(), 0);

    // A read flag: the row reloads in place.
    post(message(12), message(12, {"READ"}));
    EXPECT_TRUE(list_->hasPendingUpdates());
    auto updates = list_->processUpdates();
    ASSERT_TRUE(updates);
    EXPECT_EQ(updates->indexSetToReload, F2IndexSet{2});
    EXPECT_TRUE(updates->indexSetToInsert.empty() && updates->indexSetToDelete.empty());

    // A later timestamp moves the row: deleted at its old place, inserted at its new one.
    post(message(13), message(13, {}, 100000 - 25));
    updates = list_->processUpdates();
    ASSERT_TRUE(updates);
    EXPECT_EQ(updates->indexSetToDelete, F2IndexSet{3});
    EXPECT_EQ(updates->indexSetToInsert, F2IndexSet{14});

    // Two notifications before a batch (new to the list, then changed, the store naming another
    // copy as the old one): one entry whose old header is the first new one. Observers hear of both.
    const auto fresh = message(5);
    int told = 0;
    auto observation = list_->keyValueObservable().observe("hasPendingUpdates", [&](const platform::KeyValueChange&) { ++told; });
    post(nullptr, fresh, false);
    post(message(5, {"STARRED"}), message(5, {"READ"}));
    EXPECT_EQ(told, 2);
    const auto entry = list_->pendingUpdateForIndexPath(fresh->indexPath());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->originalMessageHeader, fresh);
    EXPECT_EQ(entry->messageHeader->flags(), std::vector<std::string>{"READ"});
    updates = list_->processUpdates();
    ASSERT_TRUE(updates);
    EXPECT_EQ(updates->indexSetToInsert, F2IndexSet{0});
    EXPECT_EQ(list_->knownCount(), 21u);
    EXPECT_FALSE(list_->processUpdates());

    // A removal outside the window, newer than it, at location 0: the offset is limited to 0.
    list_->enqueueUpdate(message(1), nullptr);
    EXPECT_FALSE(list_->processUpdates());
    EXPECT_EQ(list_->windowLocation(), 0);
}

TEST_F(VirtualListTest, OneBatchOfEveryKindNumbersItsRowsAsASortedMergeWould) {
    startWith(10, 20);
    list_->adjustWindowForVisibleItems(rows(0, 9));
    const auto before = list_->messageHeaders();
    const auto resubjected = [](const F2MessageHeader::Ptr& header) {
        Json::Value json = header->json();
        json["subject"] = "Another subject";
        return F2MessageHeader::fromJSONObject(json, header->indexPath());
    };
    const auto read = message(12, {"READ"});        // in place: a flag
    const auto renamed = resubjected(message(14));  // in place: a member that only the text holds
    const auto same = message(16);                  // in place, nothing changed: no reload
    const auto later = message(18, {}, 100000 - 27);  // moves down the window
    const auto fresh = message(1000, {}, 100000 - 22);  // new, among the rows (same time as message 22)
    list_->enqueueUpdate(before[2], read);
    list_->enqueueUpdate(before[4], renamed);
    list_->enqueueUpdate(before[6], same);
    list_->enqueueUpdate(before[8], later);
    list_->enqueueUpdate(before[10], nullptr);  // message 20 removed
    list_->enqueueUpdate(nullptr, fresh);
    const auto updates = list_->processUpdates();
    ASSERT_TRUE(updates);

    // The window a plain merge makes: the old rows less the removed and moved ones, the in-place
    // headers in their rows, the moved and new ones sorted in.
    std::vector<F2MessageHeader::Ptr> model;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i == 8 || i == 10) continue;
        model.push_back(i == 2 ? read : i == 4 ? renamed : i == 6 ? same : before[i]);
    }
    model.push_back(later);
    model.push_back(fresh);
    std::sort(model.begin(), model.end(), [](const auto& a, const auto& b) { return a->compare(*b) < 0; });
    ASSERT_EQ(list_->messageHeaders(), model);

    EXPECT_EQ(updates->indexSetToReload, (F2IndexSet{2, 4}));
    EXPECT_EQ(updates->indexSetToDelete, (F2IndexSet{8, 10}));
    F2IndexSet inserted;
    for (std::size_t i = 0; i < model.size(); ++i)
        if (model[i] == later || model[i] == fresh) inserted.insert(i);
    EXPECT_EQ(updates->indexSetToInsert, inserted);
    // Every row is found at its new place by its address; the removed message no longer is.
    for (std::size_t i = 0; i < model.size(); ++i) EXPECT_EQ(list_->indexForMessageIndexPath(model[i]->indexPath()), i);
    EXPECT_EQ(list_->indexForMessageIndexPath(before[10]->indexPath()), F2VirtualList::kNotFound);
    EXPECT_EQ(list_->knownCount(), 20u);
}

TEST_F(VirtualListTest, NewMessageAboveAWindowAwayFromTheTop) {
    startWith(0, 400);
    list_->adjustWindowForVisibleItems(rows(300, 309));
    ASSERT_EQ(list_->windowLocation(), 100);
    const auto known = list_->knownCount();
    post(nullptr, message(-1));
    const auto updates = list_->processUpdates();
    ASSERT_TRUE(updates);
    EXPECT_EQ(updates->offset, 1);
    EXPECT_TRUE(updates->indexSetToInsert.empty());
    EXPECT_EQ(list_->windowLocation(), 101);
    EXPECT_EQ(list_->knownCount(), known + 1);
}

TEST_F(VirtualListTest, DeleteHoldKeepsARemovedMessageOutThenBringsBackItsUpdate) {
    struct Case {
        int hold;
        bool changed;  // the store's removal is followed by a change of the message
    };
    for (const Case& c : {Case{15, true}, Case{15, false}, Case{0, true}, Case{0, false}}) {
        F2VirtualListSettings settings;
        settings.deleteHoldTime = c.hold;
        made_->clear();
        startWith(0, 20, settings);
        const auto victim = list_->headerForIndex(4);
        list_->willRemoveMessages({victim});
        auto updates = list_->processUpdates();
        ASSERT_TRUE(updates);
        EXPECT_EQ(updates->indexSetToDelete, F2IndexSet{4});
        ASSERT_EQ(list_->knownCount(), 19u);
        // The store's own removal, maybe a change, during the hold: the list does not move. With
        // no hold they still come first: the hold ends at the next turn, after what is queued.
        post(victim, nullptr, false);
        if (c.changed) post(nullptr, message(4, {"STARRED"}), false);
        platform::RunLoop::main().pump();
        if (c.hold > 0) {
            EXPECT_FALSE(list_->hasPendingUpdates());
            platform::RunLoop::main().advance(c.hold - 1);
            EXPECT_FALSE(list_->hasPendingUpdates());
            platform::RunLoop::main().advance(1);
        }
        if (!c.changed) {
            // The removal the user made is the only one counted.
            EXPECT_FALSE(list_->hasPendingUpdates()) << c.hold;
            EXPECT_FALSE(list_->processUpdates()) << c.hold;
            EXPECT_EQ(list_->knownCount(), 19u) << c.hold;
            continue;
        }
        // The hold over: the change brings the message back.
        ASSERT_TRUE(list_->hasPendingUpdates()) << c.hold;
        updates = list_->processUpdates();
        ASSERT_TRUE(updates);
        EXPECT_EQ(updates->indexSetToInsert, F2IndexSet{4});
        EXPECT_TRUE(list_->headerForIndex(4)->valueForFlag("STARRED"));
        EXPECT_EQ(list_->knownCount(), 20u);
    }

    // The screen left during the hold: the list goes at once, and its hold's end finds nothing.
    made_->clear();
    startWith(0, 20);
    list_->willRemoveMessages({list_->headerForIndex(4)});
    const std::weak_ptr<F2VirtualList> gone = list_;
    list_.reset();
    EXPECT_TRUE(gone.expired());
    platform::RunLoop::main().advance(F2VirtualListSettings{}.deleteHoldTime + 1);
}

TEST_F(VirtualListTest, ReapplyingTheFilterRemovesRejectedRowsNotKept) {
    list_ = F2VirtualList::create(inboxFilter(), {}, {}, notifications_, fakes());
    list_->filter()->setMessageListFilter(3);  // unread
    list_->startWithLimit(5);
    device()->answer({message(0), message(1, {"READ"}), message(2, {"READ"}), message(3)}, true);
    list_->adjustWindowForVisibleItems({});
    list_->reapplyFilterKeepingItems(F2IndexSet{1});
    const auto updates = list_->processUpdates();
    ASSERT_TRUE(updates);
    EXPECT_EQ(updates->indexSetToDelete, F2IndexSet{2});
}

}  // namespace

#include "src/mail/lists/F2MessageListProtocols.h"

namespace {

TEST(MessageSegueTargetTest, Descriptions) {
    auto target = F2MessageSegueTarget::target();
    EXPECT_EQ(target->description(), "F2MessageSegueTarget[]");
    target->showFirstReadMessageInList = true;
    EXPECT_EQ(target->description(), "F2MessageSegueTarget[firstUnread]");
    target->messageIndexPath = F2MessageIndexPath("m1", "INBOX", 1000);
    EXPECT_EQ(target->description(), "F2MessageSegueTarget[1000.INBOX.m1]");
}

}  // namespace
