#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../MailGatewayTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/lists/F2MessageFetcher.h"
#include "src/mail/lists/F2MessageLists.h"
#include "src/mail/lists/F2MessageListsFactories.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/lists/F2MessageFolderCountObserver.h"
#include "src/mail/lists/F2MessageSenderSearchTransport.h"
#include "src/mail/lists/F2VirtualList.h"
#include "platform/foundation/Date.h"

namespace {

class Receiver : public F2MessageFetcherDelegate {
public:
    void messageFetcherDidReceiveMessages(F2MessageFetcher&, const std::vector<F2MessageHeader::Ptr>& messages) override {
        pages.push_back(messages);
    }
    std::vector<std::vector<F2MessageHeader::Ptr>> pages;
};

class MessageFetcherTest : public mail_test::MailGatewayTest {
protected:
    void SetUp() override {
        MailGatewayTest::SetUp();
        startOwner();
        notifications_ = std::make_shared<F2MessageNotifications>();
        inbox_ = F2MessageMailboxTarvoQ::mailboxTarvoQWithTarvoManager(owner_, kOwner, "INBOX", nullptr);
        ASSERT_TRUE(inbox_);
        inbox_->connectWithNotifications(notifications_, owner_->sender(), kOwner);
    }
    void TearDown() override {
        inbox_.reset();
        MailGatewayTest::TearDown();
    }
    // Messages m000000… (oldest first); every third carries tag T1.
    void fill(int count) {
        std::vector<Tarvo::Q::Store::Event> list;
        for (int i = 0; i < count; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "m%06d", i);
            Tarvo::Q::Store::Event e;
            e.id = id;
            e.enrichment = R"({"subject":"S","timestamp":)" + std::to_string(1000 + i) + R"(,"tags":[)" +
                           (i % 3 == 0 ? R"("T1")" : "") + R"(],"flags":[]})";
            list.push_back(std::move(e));
        }
        inbox_->tarvoQ()->store()->applyServerEvents(list);
    }
    std::shared_ptr<F2MessageTarvoQFetcher> fetcher(const std::string& folderId = "INBOX") {
        auto filter = F2MessageFilter::filter();
        filter->setOwner(kOwner);
        filter->setFolder(folderId == "INBOX" ? inbox_->folder()
                                              : F2MessageFolder::tagWithIdPath({folderId, kOwner}, Json::Value(Json::objectValue)));
        return F2MessageTarvoQFetcher::fetcherWithFilter(filter, {{"INBOX", inbox_}});
    }
    bool settle(const std::shared_ptr<F2MessageFetcher>& f) {
        return platform::RunLoop::main().runUntil(
            [&] { return f->state() == F2MessageFetcherStateFinishedHasMore || f->state() == F2MessageFetcherStateFinishedNoMore; }, 10);
    }

    std::shared_ptr<F2MessageNotifications> notifications_;
    std::shared_ptr<F2MessageMailboxTarvoQ> inbox_;
};

TEST_F(MessageFetcherTest, PagesStatesAndFetchedEnds) {
    fill(36);
    const auto f = fetcher("T1");
    auto receiver = std::make_shared<Receiver>();
    std::vector<std::string> states;
    auto observation = f->keyValueObservable().observe("state", [&](const platform::KeyValueChange& change) {
        states.push_back(NSStringFromF2MessageFetcherState(static_cast<unsigned>(change.newValue.intValue())).value_or("?"));
    });
    f->startWithDelegate(receiver, 30, nullptr);
    f->fetchOlderMessagesFromMessage(nullptr);  // already fetching older: ignored
    ASSERT_TRUE(settle(f));
    ASSERT_EQ(receiver->pages.size(), 1u);
    ASSERT_EQ(receiver->pages[0].size(), 12u);
    EXPECT_EQ(f->state(), F2MessageFetcherStateFinishedNoMore);
    EXPECT_EQ(f->firstFetchedMessage()->messageId(), "m000033");
    EXPECT_EQ(f->lastFetchedMessage()->messageId(), "m000000");
    f->didNotUseAllResults();
    EXPECT_EQ(f->state(), F2MessageFetcherStateFinishedHasMore);
    EXPECT_EQ(states, (std::vector<std::string>{"FetchingOlder", "FinishedNoMore", "FinishedHasMore"}));

    // A newer request ends with more, also when empty, and forgets the last fetched message.
    f->fetchNewerMessagesFromMessage(receiver->pages[0].front());
    EXPECT_FALSE(f->lastFetchedMessage());
    ASSERT_TRUE(settle(f));
    EXPECT_TRUE(receiver->pages.back().empty());
    EXPECT_EQ(f->state(), F2MessageFetcherStateFinishedHasMore);
    EXPECT_FALSE(NSStringFromF2MessageFetcherState(5));
    // The log lines name the fetcher's own class.
    EXPECT_TRUE(f->description().starts_with("<F2MessageTarvoQFetcher: 0x")) << f->description();
    EXPECT_TRUE(f->description().ends_with(">[state:FinishedHasMore]")) << f->description();
}

TEST_F(MessageFetcherTest, FullPagesThenNoMoreAndStop) {
    fill(200);
    const auto f = fetcher();
    auto receiver = std::make_shared<Receiver>();
    f->startWithDelegate(receiver, 100, nullptr);
    ASSERT_TRUE(settle(f));
    EXPECT_EQ(f->state(), F2MessageFetcherStateFinishedHasMore);
    f->fetchOlderMessagesFromMessage(f->lastFetchedMessage());
    ASSERT_TRUE(settle(f));
    ASSERT_EQ(receiver->pages.size(), 2u);
    EXPECT_EQ(receiver->pages[1].size(), 100u);
    EXPECT_EQ(f->state(), F2MessageFetcherStateFinishedHasMore);  // exactly a page: more may follow
    f->fetchOlderMessagesFromMessage(f->lastFetchedMessage());
    ASSERT_TRUE(settle(f));
    EXPECT_TRUE(receiver->pages[2].empty());
    EXPECT_EQ(f->state(), F2MessageFetcherStateFinishedNoMore);

    // Stopped: the running page still sets the state, but reaches nobody.
    f->fetchNewerMessagesFromMessage(receiver->pages[1].back());
    f->stop();
    ASSERT_TRUE(settle(f));
    EXPECT_EQ(receiver->pages.size(), 3u);
    const auto again = f->recreate();
    EXPECT_EQ(again->state(), F2MessageFetcherStateNotStarted);
    EXPECT_EQ(std::static_pointer_cast<F2MessageTarvoQFetcher>(again)->filter(), f->filter());
}

// A folder of a mailbox the list was given no queue for: an empty page and the end.
TEST_F(MessageFetcherTest, AFolderWithoutItsQueueGivesAnEmptyPage) {
    fill(3);
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    filter->setFolder(F2MessageFolder::mailboxWithIdPath({"OUTBOX", kOwner}));
    const auto f = F2MessageTarvoQFetcher::fetcherWithFilter(filter, {{"INBOX", inbox_}});
    auto receiver = std::make_shared<Receiver>();
    f->startWithDelegate(receiver, 30, nullptr);
    ASSERT_TRUE(settle(f));
    ASSERT_EQ(receiver->pages.size(), 1u);
    EXPECT_TRUE(receiver->pages[0].empty());
    EXPECT_EQ(f->state(), F2MessageFetcherStateFinishedNoMore);
    EXPECT_FALSE(f->gapPositionHolder());
}

// A store that fails its listing (its file damaged under it) is an empty page to the list, not
// the end of the application.
TEST_F(MessageFetcherTest, AStoreThatFailsItsListingGivesAnEmptyPage) {
    fill(36);
    besideQueue(inbox_->tarvoQ(), "ALTER TABLE store_items RENAME TO store_items_damaged; CREATE TABLE store_items (id TEXT PRIMARY KEY NOT NULL)");
    const auto f = fetcher();
    auto receiver = std::make_shared<Receiver>();
    f->startWithDelegate(receiver, 30, nullptr);
    ASSERT_TRUE(settle(f));
    ASSERT_EQ(receiver->pages.size(), 1u);
    EXPECT_TRUE(receiver->pages[0].empty());
    EXPECT_EQ(f->state(), F2MessageFetcherStateFinishedNoMore);
}

// End to end on the inbox queue: listed, scrolled to the end and back, then a read flag set
// through the mailbox reaches the window as one reloaded row.
TEST_F(MessageFetcherTest, AnInboxListedScrolledAndUpdated) {
    // The fill's own notifications are heard before the list starts.
    auto heard = std::make_shared<int>(0);
    notifications_->addMessageUpdateObserver(heard, [heard](const platform::Notification&) { ++*heard; });
    fill(450);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return *heard >= 450; }, 10));
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    filter->setFolder(inbox_->folder());
    filter->setSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(true));
    const auto list = F2VirtualList::create(filter, {}, {{"INBOX", inbox_}}, notifications_);
    ASSERT_TRUE(list);
    auto& loop = platform::RunLoop::main();
    list->startWithLimit(100);
    ASSERT_TRUE(loop.runUntil([&] { return list->hasPendingWindowChange(); }, 10));
    ASSERT_TRUE(list->adjustWindowForVisibleItems({}));
    ASSERT_EQ(list->windowLength(), 100u);
    EXPECT_EQ(list->headerForIndex(0)->messageId(), "m000449");

    // One screen of 10 rows at a time towards the end: the window follows, holding at most 300
    // rows beyond the visible ones and their buffers.
    for (int step = 0; step < 80 && list->hasMoreAfterWindow(); ++step) {
        // Until the device answered whatever the last adjustment asked.
        ASSERT_TRUE(loop.runUntil(
            [&] {
                const auto state = list->messageFetchers()[0]->state();
                return list->hasPendingWindowChange() ||
                       (state != F2MessageFetcherStateFetchingOlder && state != F2MessageFetcherStateFetchingNewer);
            },
            10));
        const auto length = list->windowLength();
        const std::size_t first = length > 10 ? length - 10 : 0;
        F2IndexSet visible;
        for (std::size_t i = first; i < length; ++i) visible.insert(i);
        list->adjustWindowForVisibleItems(visible);
        ASSERT_LE(list->windowLength(), 300u + 10u);
    }
    EXPECT_FALSE(list->hasMoreAfterWindow());
    EXPECT_EQ(list->headerForIndex(list->windowLength() - 1)->messageId(), "m000000");
    EXPECT_EQ(list->windowLocation() + static_cast<std::int32_t>(list->windowLength()), 450);
    EXPECT_EQ(list->knownCount(), 450u);

    const auto target = list->headerForIndex(list->windowLength() - 5);
    inbox_->updateMessages({target}, true, "READ");
    ASSERT_TRUE(loop.runUntil([&] { return list->hasPendingUpdates(); }, 10));
    const auto updates = list->processUpdates();
    ASSERT_TRUE(updates);
    EXPECT_EQ(updates->indexSetToReload, F2IndexSet{list->windowLength() - 5});
    EXPECT_TRUE(list->headerForIndex(list->windowLength() - 5)->isRead());
}

// The server search on the test gateway: pages of the owner's mail that match, below each page's
// oldest message, until the year's end; a stalled reply ends it.
TEST_F(MessageFetcherTest, ServerSearchPagesThroughTheGateway) {
    const auto now = static_cast<std::int64_t>(platform::Date::now().secondsSince1970);
    for (int i = 0; i < 30; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "s%03d", i);
        const std::string subject = i % 2 == 0 ? "Rates outlook" : "Lunch";
        services_->putItem(kOwner, "MSG_INBOX", id,
                           R"({"subject":")" + subject + R"(","timestamp":)" + std::to_string(now - 3600 * (i + 1)) + R"(,"flags":[]})");
    }
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    filter->setFolder(inbox_->folder());
    filter->setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords("rat"));
    auto transport = std::make_shared<F2MessageSenderSearchTransport>(owner_->sender());
    const auto fetcher = F2MessageSearchFetcher::fetcherWithFilter(filter, transport);
    auto receiver = std::make_shared<Receiver>();
    fetcher->startWithDelegate(receiver, 10, nullptr);
    ASSERT_TRUE(settle(fetcher));
    std::vector<std::string> ids;
    for (int guard = 0; guard < 10 && fetcher->state() == F2MessageFetcherStateFinishedHasMore; ++guard) {
        fetcher->fetchOlderMessagesFromMessage(fetcher->lastFetchedMessage());
        ASSERT_TRUE(settle(fetcher));
    }
    EXPECT_EQ(fetcher->state(), F2MessageFetcherStateFinishedNoMore);
    EXPECT_TRUE(fetcher->description().starts_with("<F2MessageSearchFetcher: 0x")) << fetcher->description();
    for (const auto& page : receiver->pages) {
        for (const auto& h : page) {
            if (ids.empty() || ids.back() != h->messageId()) ids.push_back(h->messageId());
        }
    }
    ASSERT_EQ(ids.size(), 15u);
    EXPECT_EQ(ids.front(), "s000");
    EXPECT_EQ(ids.back(), "s028");
    const auto bodies = mail_->bodies("search");
    ASSERT_FALSE(bodies.empty());
    EXPECT_NE(bodies[0].find(R"("resultsLimit":10)"), std::string::npos);
    EXPECT_NE(bodies[0].find(R"("keywordsPartialMatch":true)"), std::string::npos);

    // A reply that does not reach further back ends the search.
    mail_->scriptSearch(testgateway::MailServices::SearchFault::StalledDatesTo);
    const auto stalled = F2MessageSearchFetcher::fetcherWithFilter(filter, transport);
    stalled->startWithDelegate(receiver, 10, nullptr);
    ASSERT_TRUE(settle(stalled));
    stalled->fetchOlderMessagesFromMessage(stalled->lastFetchedMessage());
    ASSERT_TRUE(settle(stalled));
    EXPECT_EQ(stalled->state(), F2MessageFetcherStateFinishedNoMore);
}

class RecordingStatus : public F2MessageCountStatus {
public:
    std::uint32_t unreadCount() const override { return unread; }
    void setUnreadCount(std::uint32_t v) override { unread = v; }
    std::uint32_t badgeCount() const override { return badge; }
    void setBadgeCount(std::uint32_t v) override { badge = v; }
    std::uint32_t unread = 0;
    std::uint32_t badge = 0;
};

// Counts: the first full count of the inbox, then deltas from message changes on the device.
TEST_F(MessageFetcherTest, FolderCountsFollowMessageChanges) {
    auto heard = std::make_shared<int>(0);
    notifications_->addMessageUpdateObserver(heard, [heard](const platform::Notification&) { ++*heard; });
    fill(30);  // every third message carries T1; none read
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return *heard >= 30; }, 10));
    const auto counts = F2MessageFolderCountObserver::create(notifications_);
    auto status = std::make_shared<RecordingStatus>();
    counts->startObservingMailbox(inbox_);
    const F2MessageFolderIdPath t1{"T1", kOwner};
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !counts->isCountingMailbox(inbox_->idPath()); }, 10));
    EXPECT_EQ(counts->countForFolderAtIdPath(t1), 10u);
    EXPECT_EQ(counts->tripCountForFolderAtIdPath(t1), 10u);  // never entered: every unread one
    counts->maintainStatus(status, kOwner);

    const auto header = [&](const std::string& id, std::vector<std::string> tags, bool read, std::int64_t t) {
        Json::Value json(Json::objectValue);
        json["timestamp"] = Json::Int64(t);
        for (const auto& tag : tags) json["tags"].append(tag);
        if (read) json["flags"].append("READ");
        return F2MessageHeader::fromJSONObject(json, F2MessageIndexPath(id, "INBOX", kOwner));
    };
    const auto post = [&](F2MessageHeader::Ptr from, F2MessageHeader::Ptr to, bool onDevice = true) {
        const auto path = from ? from->indexPath() : to->indexPath();
        notifications_->postMessageUpdate(from, to, path, onDevice);
        platform::RunLoop::main().pump();
    };
    // A new unread message in T1 and the inbox folder; read; moved while read; removed unread.
    post(nullptr, header("n1", {"T1", "00000001"}, false, 5000));
    EXPECT_EQ(counts->countForFolderAtIdPath(t1), 11u);
    EXPECT_EQ(status->unread, 1u);
    post(header("n1", {"T1", "00000001"}, false, 5000), header("n1", {"T1", "00000001"}, true, 5000));
    EXPECT_EQ(counts->countForFolderAtIdPath(t1), 10u);
    EXPECT_EQ(status->unread, 0u);
    post(header("n1", {"T1"}, true, 5000), header("n1", {"T2"}, true, 5000));
    EXPECT_EQ(counts->countForFolderAtIdPath({"T2", kOwner}), 0u);
    post(nullptr, header("n2", {"T2"}, false, 5000), false);  // not on the device: nothing
    EXPECT_EQ(counts->countForFolderAtIdPath({"T2", kOwner}), 0u);
    // Below zero it is kept, and reported as 0.
    post(header("n3", {"T3"}, false, 5000), nullptr);
    EXPECT_EQ(counts->countForFolderAtIdPath({"T3", kOwner}), 0u);
    post(nullptr, header("n3", {"T3"}, false, 5000));
    EXPECT_EQ(counts->countForFolderAtIdPath({"T3", kOwner}), 0u);

    // Entering T1: its trip count drops to 0 and the inbox keeps the time; older news is not new.
    counts->resetTripCountForFolderAtIdPath(t1);
    EXPECT_EQ(counts->tripCountForFolderAtIdPath(t1), 0u);
    EXPECT_TRUE(inbox_->getTimeLastEnteringFolderWithId("T1"));
    post(nullptr, header("n4", {"T1"}, false, 1000));
    EXPECT_EQ(counts->tripCountForFolderAtIdPath(t1), 0u);
    EXPECT_EQ(counts->countForFolderAtIdPath(t1), 11u);

    // A reset of the inbox zeroes its folders.
    notifications_->postMailboxReset(inbox_->idPath());
    platform::RunLoop::main().pump();
    EXPECT_EQ(counts->countForFolderAtIdPath(t1), 0u);
}

// A store that fails while the folders are counted (its file damaged under it) ends the count with
// the counts as they were, not the application; the inbox's per-tag walk and a folder's total alike.
TEST_F(MessageFetcherTest, AStoreThatFailsItsCountEndsTheCount) {
    auto heard = std::make_shared<int>(0);
    notifications_->addMessageUpdateObserver(heard, [heard](const platform::Notification&) { ++*heard; });
    fill(30);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return *heard >= 30; }, 10));
    auto sent = F2MessageMailboxTarvoQ::mailboxTarvoQWithTarvoManager(owner_, kOwner, "LOCAL_DRAFT", nullptr);
    ASSERT_TRUE(sent);
    for (const auto& queue : {inbox_->tarvoQ(), sent->tarvoQ()})
        besideQueue(queue, "ALTER TABLE store_items RENAME TO store_items_damaged; CREATE TABLE store_items (id TEXT PRIMARY KEY NOT NULL)");
    const auto counts = F2MessageFolderCountObserver::create(notifications_);
    counts->startObservingMailbox(inbox_);
    counts->startObservingMailbox(sent);
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return !counts->isCountingMailbox(inbox_->idPath()) && !counts->isCountingMailbox(sent->idPath()); }, 10));
    EXPECT_EQ(counts->countForFolderAtIdPath({"T1", kOwner}), 0u);
    EXPECT_EQ(counts->countForFolderAtIdPath(sent->idPath()), 0u);
}

// A change heard while the first count runs, or just after it, is applied at once and corrected by
// a second count 5 s after.
TEST_F(MessageFetcherTest, AChangeDuringTheCountBringsARecount) {
    fill(30);
    std::vector<platform::Notification> captured;
    auto ear = std::make_shared<int>(0);
    notifications_->addMessageUpdateObserver(ear, [&](const platform::Notification& n) { captured.push_back(n); });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return captured.size() >= 30; }, 10));
    Json::Value json(Json::objectValue);
    json["timestamp"] = 9000;
    json["tags"].append("T1");
    notifications_->postMessageUpdate(nullptr, F2MessageHeader::fromJSONObject(json, F2MessageIndexPath("ghost", "INBOX", kOwner)),
                                      F2MessageIndexPath("ghost", "INBOX", kOwner));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return captured.size() >= 31; }, 10));

    const auto counts = F2MessageFolderCountObserver::create(nullptr);
    counts->startObservingMailbox(inbox_);
    ASSERT_TRUE(counts->isCountingMailbox(inbox_->idPath()));
    counts->messageDidUpdate(captured.back());  // a message the store does not hold
    const F2MessageFolderIdPath t1{"T1", kOwner};
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !counts->isCountingMailbox(inbox_->idPath()); }, 10));
    EXPECT_EQ(counts->countForFolderAtIdPath(t1), 11u);
    platform::RunLoop::main().advance(4);
    EXPECT_FALSE(counts->isCountingMailbox(inbox_->idPath()));
    platform::RunLoop::main().advance(1);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return counts->countForFolderAtIdPath(t1) == 10u; }, 10));

    // An update heard just after a count ends may be in that count already (the store changes before
    // its update is posted): applied, then settled by a recount. One heard later is only applied.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !counts->isCountingMailbox(inbox_->idPath()); }, 10));
    counts->messageDidUpdate(captured.back());
    EXPECT_EQ(counts->countForFolderAtIdPath(t1), 11u);
    platform::RunLoop::main().advance(F2MessageFolderCountObserver::kRecountDelay);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return counts->countForFolderAtIdPath(t1) == 10u; }, 10));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !counts->isCountingMailbox(inbox_->idPath()); }, 10));
    platform::RunLoop::main().advance(F2MessageFolderCountObserver::kLateUpdateGrace + 1);
    counts->messageDidUpdate(captured.back());
    platform::RunLoop::main().advance(F2MessageFolderCountObserver::kRecountDelay);
    EXPECT_FALSE(counts->isCountingMailbox(inbox_->idPath()));
    EXPECT_EQ(counts->countForFolderAtIdPath(t1), 11u);
}

// Through the message service: the inbox list shows the device copy, then goes on on the server
// past its end, and the server's older messages join the window.
TEST_F(MessageFetcherTest, TheServiceListContinuesOnTheServerPastTheDeviceCopy) {
    const auto now = static_cast<std::int64_t>(platform::Date::now().secondsSince1970);
    for (int i = 0; i < 12; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "g%03d", 11 - i);  // ids grow with time, as the server's do
        services_->putItem(kOwner, "MSG_INBOX", id, R"({"subject":"Rates","timestamp":)" + std::to_string(now - 3600 * (i + 1)) +
                                                       R"(,"tags":["00000001"],"flags":[]})");
    }
    const auto service = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {});
    ASSERT_TRUE(service);
    const auto account = service->findOrCreateAccountForOwner(kOwner);
    ASSERT_TRUE(account && account->mailbox("INBOX"));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return account->mailbox("INBOX")->countTotalMessages() >= 12; }, 10));

    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    filter->setFolder(account->mailbox("INBOX")->folder());
    const auto list = F2MessageLists::virtualListForFilter(*service, filter);
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->shouldContinueWithSearchFetcher());
    list->startWithLimit(30);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return list->hasPendingWindowChange(); }, 10));
    list->adjustWindowForVisibleItems({});
    EXPECT_EQ(list->windowLength(), 12u);
    // The device copy ended: no backfill brought a message, so there is no gap, and the server is
    // asked below the copy's oldest message, 10 at a time.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !mail_->bodies("search").empty(); }, 10));
    EXPECT_FALSE(list->gapOnDevice());
    const auto body = mail_->bodies("search").front();
    EXPECT_NE(body.find(R"("resultsLimit":10)"), std::string::npos);
    EXPECT_NE(body.find(R"("datesFrom":)" + std::to_string(now - 3600 * 12)), std::string::npos) << body;
}

// The service's account folder list is the lists' model behind the service's interface.
TEST_F(MessageFetcherTest, TheServiceAccountFolderListIsTheListsModel) {
    F2MessageListFactories::setShared(std::make_shared<F2MessageListsFactories>());
    const auto service = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {});
    const auto list = std::dynamic_pointer_cast<F2MessageAccountFolderList>(service->folderListForOwner(kOwner));
    F2MessageListFactories::setShared(nullptr);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->model()->filter().includeCategories && list->model()->filter().includeHidden && list->model()->filter().includeInbox);
    EXPECT_FALSE(list->indexForTagId("no such folder"));
    const auto folder = [](const std::string& id, int order) {
        Json::Value json(Json::objectValue);
        json["name"] = id;
        json["order"] = order;
        json["visible"] = true;
        return F2MessageFolder::tagWithIdPath({id, kOwner}, json);
    };
    notifications_->postFolderUpdate(folder("F1", 2), {"F1", kOwner});
    notifications_->postFolderUpdate(folder("F0", 1), {"F0", kOwner});
    // The service processes the burst once, a moment after its last update (which, on a loaded
    // machine, may reach it after the first wait has begun: the wait then starts again).
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return list->hasPendingUpdates(); }, 10));
    for (int i = 0; i < 100 && !list->indexForTagId("F1"); ++i) {
        platform::RunLoop::main().advance(F2MessageService::kFolderListUpdateDelay);
        platform::RunLoop::main().runUntil([&] { return list->indexForTagId("F1").has_value(); }, 0.1);
    }
    ASSERT_TRUE(list->indexForTagId("F1"));
    EXPECT_EQ(list->indexForTagId("F0"), 0u);
    EXPECT_EQ(list->tagAtIndex(1)->folderId(), "F1");
}

}  // namespace

namespace {

// The demo's large mailbox and the folder answers of 202, as the screens meet them.
TEST_F(MessageFetcherTest, LargeInboxSearchPagesAndFolderAnswers) {
    const std::int64_t newest = 1700000000;
    mail_->addLargeInbox(kOwner, 10000, newest);
    const auto items = services_->items(kOwner, "MSG_INBOX");
    ASSERT_EQ(items.size(), 10000u);
    const auto oldest = mail_test::parse(items.at("L00000001").enrichment)["timestamp"].asInt64();
    EXPECT_GT(newest - oldest, 2 * 365 * 86400 - 86400);  // two years, to within a day
    EXPECT_LE(newest - oldest, 2 * 365 * 86400);
    const auto page = mail_test::parse(mail_->answer(kUser, R"({"search":{"owner":4242}})", 201).value_or("{}"));
    ASSERT_EQ(page["searchResult"]["events"].size(), 25u);
    EXPECT_EQ(page["searchResult"]["events"][0]["id"].asString(), "L00010000");
    EXPECT_GT(page["searchResult"]["datesTo"].asInt64(), 0);

    struct Case {
        std::string body, member;
    };
    for (const Case& c : {Case{R"({"addOrUpdate":{"name":"Desk notes","owner":4242}})", "id"},
                          Case{R"({"addOrUpdate":{"name":"FAIL on purpose","owner":4242}})", "error"}}) {
        const auto reply = mail_test::parse(mail_->answer(kUser, c.body, 202).value_or("{}"));
        EXPECT_TRUE(reply.isMember(c.member)) << c.body << " " << reply.toStyledString();
    }
    EXPECT_EQ(services_->items(kOwner, "TAGS").size(), 1u);  // the refused name added nothing
}

}  // namespace
