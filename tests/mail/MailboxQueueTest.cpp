#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MailGatewayTestSupport.h"
#include "platform/text/RegexError.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"

namespace {

using transport_test::waitFor;

std::string event(const std::string& subject, long timestamp, const std::string& tags = "[]") {
    return R"({"subject":")" + subject + R"(","timestamp":)" + std::to_string(timestamp) + R"(,"tags":)" + tags +
           R"(,"flags":[],"personageUuid":5001})";
}

std::vector<Tarvo::Q::Store::Event> events(int from, int count) {
    std::vector<Tarvo::Q::Store::Event> out;
    for (int i = from; i < from + count; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "m%06d", i);
        Tarvo::Q::Store::Event e;
        e.id = id;
        e.enrichment = event("S" + std::to_string(i), 1552555800 + i);
        out.push_back(std::move(e));
    }
    return out;
}

class MailboxQueueTest : public mail_test::MailGatewayTest {
protected:
    void SetUp() override {
        MailGatewayTest::SetUp();
        startOwner();
        notifications_ = std::make_shared<F2MessageNotifications>();
        notifications_->addMessageUpdateObserver(ear_, [this](const platform::Notification& n) {
            const auto& info = F2MessageNotificationInfo::from(n);
            std::lock_guard lock(heardMutex_);
            heard_.push_back(info.indexPath->messageId() + ":" + (info.originalHeader ? info.originalHeader->subject() : "-") +
                             ">" + (info.header ? info.header->subject() : "-"));
        });
        notifications_->addMailboxResetObserver(ear_, [this](const platform::Notification& n) {
            std::lock_guard lock(heardMutex_);
            heard_.push_back("reset:" + F2MessageNotificationInfo::from(n).mailboxIdPath->description());
        });
    }
    void TearDown() override {
        mailboxes_.clear();
        MailGatewayTest::TearDown();
    }
    std::shared_ptr<F2MessageMailboxTarvoQ> connect(const std::string& mailboxId) {
        auto mailbox = F2MessageMailboxTarvoQ::mailboxTarvoQWithTarvoManager(owner_, kOwner, mailboxId, nullptr);
        EXPECT_TRUE(mailbox);
        mailbox->connectWithNotifications(notifications_, owner_->sender(), kOwner);
        mailboxes_.push_back(mailbox);
        return mailbox;
    }
    bool heard(const std::string& line) {
        return waitFor([&] {
            std::lock_guard lock(heardMutex_);
            return std::find(heard_.begin(), heard_.end(), line) != heard_.end();
        });
    }
    std::size_t heardCount() {
        std::lock_guard lock(heardMutex_);
        return heard_.size();
    }

    std::shared_ptr<int> ear_ = std::make_shared<int>(0);
    std::shared_ptr<F2MessageNotifications> notifications_;
    std::vector<std::shared_ptr<F2MessageMailboxTarvoQ>> mailboxes_;
    std::mutex heardMutex_;  // guards heard_
    std::vector<std::string> heard_;
};

// A mailbox whose queue opens with it can listen before the queue's first sync goes out, so the
// server's first changes are heard too; a queue open already is not handed over again.
TEST_F(MailboxQueueTest, AMailboxListensBeforeItsQueuesFirstSync) {
    for (int i = 1; i <= 5; ++i)
        services_->putItem(kOwner, "MSG_INBOX", "m" + std::to_string(i), event("S" + std::to_string(i), 1552555800 + i));
    const auto asked = [&] {
        const auto requests = services_->requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const std::string& r) { return r.find("MSG_INBOX") != std::string::npos; });
    };
    int handed = 0;
    const auto connectFirst = [&](const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox) {
        ++handed;
        EXPECT_EQ(asked(), 0) << "handed over after the sync went out";
        mailbox->connectWithNotifications(notifications_, owner_->sender(), kOwner);
    };
    auto inbox = F2MessageMailboxTarvoQ::mailboxTarvoQWithTarvoManager(owner_, kOwner, "INBOX", nullptr, connectFirst);
    ASSERT_TRUE(inbox);
    mailboxes_.push_back(inbox);
    EXPECT_EQ(handed, 1);
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(heard("m" + std::to_string(i) + ":->S" + std::to_string(i))) << i;
    auto again = F2MessageMailboxTarvoQ::mailboxTarvoQWithTarvoManager(owner_, kOwner, "INBOX", nullptr, connectFirst);
    ASSERT_TRUE(again);
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(again->tarvoQ(), inbox->tarvoQ());
}

TEST_F(MailboxQueueTest, IndexVersionsOfAFreshAndOfAnEarlierBackfilledQueue) {
    const auto inbox = connect("INBOX");
    EXPECT_FALSE(inbox->hasOldIndexing());
    EXPECT_EQ(inbox->tarvoQ()->metaData()->getWithDefault("index", {}), mail_test::parse(R"({"versions":[2]})"));
    EXPECT_EQ(inbox->queueName(), "MSG_INBOX");
    EXPECT_EQ(inbox->limit(), 3000);

    // The outbox held backfilled messages before it had an index: old indexing for good.
    manager_->findOrCreate(kOwner, "MSG_OUTBOX")->metaData()->set("backfill", mail_test::parse(R"({"":{"ids":["x"]}})"));
    const auto outbox = connect("OUTBOX");
    EXPECT_TRUE(outbox->hasOldIndexing());
    EXPECT_EQ(outbox->tarvoQ()->metaData()->getWithDefault("index", {}), mail_test::parse(R"({"versions":[1,2]})"));
    mailboxes_.clear();
    EXPECT_TRUE(connect("OUTBOX")->hasOldIndexing());
    EXPECT_EQ(manager_->findOrCreate(kOwner, "MSG_OUTBOX")->metaData()->getWithDefault("index", {}),
              mail_test::parse(R"({"versions":[1,2]})"));
    EXPECT_FALSE(connect("LOCAL_DRAFT")->limit());
}

TEST_F(MailboxQueueTest, ServerChangesBecomeMessageUpdates) {
    const auto inbox = connect("INBOX");
    services_->putItem(kOwner, "MSG_INBOX", "m1", event("Hello", 100), {}, true);
    ASSERT_TRUE(heard("m1:->Hello"));
    services_->putItem(kOwner, "MSG_INBOX", "m1", event("Hello again", 100), {}, true);
    ASSERT_TRUE(heard("m1:Hello>Hello again"));
    services_->putItem(kOwner, "MSG_INBOX", "bad", "not json", {}, true);
    services_->putItem(kOwner, "MSG_INBOX", "m2", event("After", 101), {}, true);
    ASSERT_TRUE(heard("m2:->After"));
    services_->eraseItem(kOwner, "MSG_INBOX", "m1", true);
    ASSERT_TRUE(heard("m1:Hello again>-"));
    {
        std::lock_guard lock(heardMutex_);
        EXPECT_EQ(std::count_if(heard_.begin(), heard_.end(), [](const std::string& l) { return l.rfind("bad", 0) == 0; }), 0);
    }
    const auto header = inbox->messageHeaderForId("m2");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->indexPath(), F2MessageIndexPath("m2", "INBOX", kOwner));
    EXPECT_TRUE(inbox->lastFetched());

    inbox->tarvoQ()->store()->reset();
    ASSERT_TRUE(heard("reset:4242.INBOX"));
}

TEST_F(MailboxQueueTest, TheLimitRemovesTheOldestFromTheDeviceInBatches) {
    // 3,105 new messages: the check removes 100, then 100 more (2,905 left).
    const auto inbox = connect("INBOX");
    inbox->tarvoQ()->store()->applyServerEvents(events(0, 3105));
    ASSERT_TRUE(waitFor([&] { return inbox->tarvoQ()->store()->count() == 2905; }));
    EXPECT_FALSE(inbox->tarvoQ()->store()->hasEnrichment("m000199"));
    EXPECT_TRUE(inbox->tarvoQ()->store()->hasEnrichment("m000200"));
    ASSERT_TRUE(heard("m000000:S0>-"));

    // The countdown: after a check, fifty calls only count down, the fifty-first checks.
    auto outbox = std::make_shared<F2MessageMailboxTarvoQ>(manager_->findOrCreate(kOwner, "MSG_OUTBOX"), kOwner, "OUTBOX",
                                                           1000, nullptr);
    const auto& store = outbox->tarvoQ()->store();
    store->applyServerEvents(events(0, 1001));
    outbox->applyLimitIfNecessary();
    EXPECT_EQ(store->count(), 901);
    store->applyServerEvents(events(2000, 150));
    for (int i = 0; i < 50; ++i) outbox->applyLimitIfNecessary();
    EXPECT_EQ(store->count(), 1051);
    outbox->applyLimitIfNecessary();
    EXPECT_EQ(store->count(), 951);

    // A mailbox exactly at its limit keeps every message.
    auto full = std::make_shared<F2MessageMailboxTarvoQ>(manager_->findOrCreate(kOwner, "FULL"), kOwner, "OUTBOX", 1000, nullptr);
    full->tarvoQ()->store()->applyServerEvents(events(0, 1000));
    full->applyLimitIfNecessary();
    EXPECT_EQ(full->tarvoQ()->store()->count(), 1000);

    // Items no header can be read from end the check instead of repeating it for ever.
    std::vector<Tarvo::Q::Store::Event> junk(1100);
    for (std::size_t i = 0; i < junk.size(); ++i) {
        junk[i].id = "a" + std::to_string(1000 + i);
        junk[i].enrichment = "not json";
    }
    auto draftLike = std::make_shared<F2MessageMailboxTarvoQ>(manager_->findOrCreate(kOwner, "JUNK"), kOwner, "OUTBOX",
                                                              1000, nullptr);
    draftLike->tarvoQ()->store()->applyServerEvents(junk);
    draftLike->applyLimitIfNecessary();
    EXPECT_EQ(draftLike->tarvoQ()->store()->count(), 1100);
}

// The limit moves each known gap holder up to the newest removed message of its folder; folders
// without a holder get none, and a removal touching no holder's folder leaves the record unwritten.
TEST_F(MailboxQueueTest, TheLimitMovesKnownGapHoldersUpToTheNewestRemoved) {
    // Caught up with the server (one message of its own) first: no first answer of the server resets
    // what is seeded below.
    services_->putItem(kOwner, "MSG_OUTBOX", "z1", event("Sent", 2000000000));
    openSynced("MSG_OUTBOX");
    const auto outbox = connect("OUTBOX");
    const auto& queue = outbox->tarvoQ();
    queue->metaData()->set("gap", mail_test::parse(R"({"":{"id":"m000003","timestamp":3},"T1":{"id":"m000010","timestamp":10},)"
                                                   R"("T2":{"id":"m000500","timestamp":500}})"));
    besideQueue(queue, "CREATE TABLE gap_writes (n INTEGER); "
                       "CREATE TRIGGER count_gap_writes AFTER INSERT ON meta_values WHEN NEW.key = 'gap' "
                       "BEGIN INSERT INTO gap_writes VALUES (1); END;");
    const auto gapWrites = [&] { return besideQueue(queue, "SELECT count(*) FROM gap_writes"); };
    // 1,001 messages with z1: the first check removes m000000..m000099. "00000001" is the whole
    // mailbox's key; T3 has no holder.
    auto batch = events(0, 1000);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        std::string tags;
        if (i % 5 == 0) tags += R"(,"00000001")";
        if (i % 2 == 0) tags += R"(,"T1")";
        if (i % 3 == 0) tags += R"(,"T2")";
        if (i % 4 == 0) tags += R"(,"T3")";
        batch[i].enrichment = event("S" + std::to_string(i), 1552555800 + static_cast<long>(i), "[" + tags.substr(tags.empty() ? 0 : 1) + "]");
    }
    queue->store()->applyServerEvents(batch);
    ASSERT_TRUE(waitFor([&] { return queue->store()->count() == 901; }));
    outbox->drainWork();
    EXPECT_EQ(queue->metaData()->getWithDefault("gap", {}),
              mail_test::parse(R"({"":{"id":"m000095","timestamp":1552555895},"T1":{"id":"m000098","timestamp":1552555898},)"
                               R"("T2":{"id":"m000500","timestamp":500}})"));
    EXPECT_EQ(gapWrites(), "1");

    // 150 older messages of T3 only: the next check removes 100 of them and writes nothing.
    std::vector<Tarvo::Q::Store::Event> older(150);
    for (std::size_t i = 0; i < older.size(); ++i) {
        older[i].id = "a" + std::to_string(1000 + i);
        older[i].enrichment = event("Old", 100, R"(["T3"])");
    }
    queue->store()->applyServerEvents(older);
    ASSERT_TRUE(waitFor([&] { return queue->store()->count() == 951; }));
    outbox->drainWork();
    EXPECT_EQ(gapWrites(), "1");
}

TEST_F(MailboxQueueTest, BackfillKeysBodiesAndGapHolders) {
    mail_->archiveMessage(kOwner, "MSG_INBOX", "", "a05", event("Older", 50, R"(["00000001"])"));
    mail_->archiveMessage(kOwner, "MSG_INBOX", "", "a03", event("Oldest", 30, R"(["00000001"])"));
    mail_->archiveMessage(kOwner, "MSG_INBOX", "T100", "b01", event("Filed", 10, R"(["T100"])"));
    const auto inbox = connect("INBOX");
    EXPECT_EQ(inbox->backfillKeyForFolderId("INBOX"), "");
    EXPECT_EQ(inbox->backfillKeyForFolderId("00000001"), "");
    EXPECT_EQ(inbox->backfillKeyForFolderId("T100"), "T100");

    inbox->backfill();
    ASSERT_TRUE(heard("a03:->Oldest"));
    ASSERT_TRUE(heard("a05:->Older"));
    EXPECT_EQ(mail_->bodies("backfillInbox").front(), R"({"backfillInbox":{"goingBack":5,"owner":4242}})");
    ASSERT_TRUE(waitFor([&] { return inbox->mayHaveBackfilledFolderId("00000001"); }));
    // The listeners that hand each message to the gap's queue may run after the test heard it.
    F2MessageHeader::Ptr holder;
    EXPECT_TRUE(waitFor([&] {
        inbox->drainWork();
        holder = inbox->gapPositionHolderForFolderId("INBOX");
        return holder && holder->messageId() == "a03";  // the oldest the backfill brought
    }));
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->messageId(), "a03");
    EXPECT_EQ(holder->timestamp(), 30);
    EXPECT_FALSE(inbox->gapPositionHolderForFolderId("T100"));

    // A message of the folder's backfill that comes in before the backfill's answer (which names
    // the folder) still holds the gap once the answer is in.
    Tarvo::Q::Store::Event early;
    early.id = "a01";
    early.enrichment = R"({"subject":"Early","timestamp":5,"tags":["T100"],"flags":[],"personageUuid":5001,)"
                       R"("fillId":"MSG_INBOX-4242-T100"})";
    inbox->tarvoQ()->store()->applyServerEvents({early});
    inbox->drainWork();
    EXPECT_FALSE(inbox->gapPositionHolderForFolderId("T100"));

    inbox->backfillFolder(*F2MessageFolder::tagWithIdPath({"T100", kOwner}, Json::Value(Json::objectValue)));
    ASSERT_TRUE(heard("b01:->Filed"));
    const auto sent = [&](const std::string& body) {
        const auto all = mail_->bodies("backfillInbox");
        return std::count(all.begin(), all.end(), body);
    };
    const std::string whole = R"({"backfillInbox":{"goingBack":5,"owner":4242}})";
    const std::string filed = R"({"backfillInbox":{"goingBack":5,"owner":4242,"tag":"T100"}})";
    EXPECT_EQ(sent(filed), 1);
    ASSERT_TRUE(waitFor([&] {
        inbox->drainWork();
        return inbox->gapPositionHolderForFolderId("T100") != nullptr;
    }));
    EXPECT_EQ(inbox->gapPositionHolderForFolderId("T100")->messageId(), "a01");  // the older of the two

    // A second backfill of a filled key sends nothing; local mailboxes never backfill.
    const auto before = sent(whole);
    inbox->backfill();
    inbox->backfillFolder(*F2MessageFolder::tagWithIdPath({"T100", kOwner}, Json::Value(Json::objectValue)));
    inbox->drainWork();
    EXPECT_EQ(sent(whole), before);
    EXPECT_EQ(sent(filed), 1);
    std::int32_t app = 0;
    std::string request = "x";
    request.clear();
    connect("LOCAL_DRAFT")->onBackfillWithKey("", app, request);
    EXPECT_EQ(request, "");
}

}  // namespace

namespace {

class MailboxQueriesTest : public MailboxQueueTest {
protected:
    void SetUp() override {
        MailboxQueueTest::SetUp();
        inbox_ = connect("INBOX");
        std::vector<Tarvo::Q::Store::Event> list;
        for (int i = 0; i < 250; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "m%06d", i);
            const std::string subject = i % 10 == 0 ? "rates update " + std::to_string(i) : "other news";
            const std::string tags = i % 2 == 0 ? R"(["00000001","T1"])" : R"(["00000001"])";
            Tarvo::Q::Store::Event e;
            e.id = id;
            e.enrichment = R"({"subject":")" + subject + R"(","timestamp":)" + std::to_string(1000 + i) + R"(,"tags":)" +
                           tags + R"(,"flags":[)" + (i % 3 == 0 ? R"("READ")" : "") + "]}";
            list.push_back(std::move(e));
        }
        inbox_->tarvoQ()->store()->applyServerEvents(list);
    }
    static std::vector<std::string> ids(const std::vector<F2MessageHeader::Ptr>& headers) {
        std::vector<std::string> out;
        for (const auto& h : headers) out.push_back(h->messageId());
        return out;
    }
    F2MessageQuery query(const std::string& folderId, const std::string& keywords, const std::string& start, bool older,
                         int limit) {
        F2MessageQuery q;
        auto folder = folderId == "INBOX" ? inbox_->folder()
                                          : F2MessageFolder::tagWithIdPath({folderId, kOwner}, Json::Value(Json::objectValue));
        q.filter = std::make_shared<F2MessageFolderQueryFilter>(folder, false, keywords);
        q.startId = start;
        q.older = older;
        q.limit = limit;
        return q;
    }
    std::shared_ptr<F2MessageMailboxTarvoQ> inbox_;
};

TEST_F(MailboxQueriesTest, ListingPagesBothWaysFromAStart) {
    EXPECT_FALSE(inbox_->shouldUseSearchForQuery(query("INBOX", "", "", true, 5)));
    EXPECT_FALSE(inbox_->shouldUseSearchForQuery(query("T1", "", "", true, 5)));  // the index only when the settings say so
    EXPECT_TRUE(inbox_->shouldUseSearchForQuery(query("INBOX", "rates", "", true, 5)));
    EXPECT_EQ(ids(inbox_->getMessagesUsingListWithQuery(query("INBOX", "", "", true, 3), "test")),
              (std::vector<std::string>{"m000249", "m000248", "m000247"}));
    EXPECT_EQ(ids(inbox_->getMessagesUsingListWithQuery(query("INBOX", "", "", false, 2), "test")),
              (std::vector<std::string>{"m000000", "m000001"}));
    EXPECT_EQ(ids(inbox_->getMessagesUsingListWithQuery(query("INBOX", "", "m000100", true, 3), "test")),
              (std::vector<std::string>{"m000099", "m000098", "m000097"}));
    // A tag folder by walking: across pages of 100.
    const auto filed = inbox_->getMessagesUsingListWithQuery(query("T1", "", "m000203", true, 60), "test");
    ASSERT_EQ(filed.size(), 60u);
    EXPECT_EQ(filed.front()->messageId(), "m000202");
    EXPECT_EQ(filed.back()->messageId(), "m000084");
    EXPECT_EQ(inbox_->getMessagesUsingListWithQuery(query("T404", "", "", true, 10), "test").size(), 0u);
    EXPECT_EQ(inbox_->queryForAllMessages().limit, INT_MAX);
    EXPECT_EQ(inbox_->getMessagesUsingListWithQuery(inbox_->queryForAllMessages(), "test").size(), 250u);
    EXPECT_EQ(inbox_->countTotalMessages(), 250);
}

TEST_F(MailboxQueriesTest, SearchByKeywordsTagAndStart) {
    EXPECT_EQ(ids(inbox_->getMessagesUsingSearchWithQuery(query("INBOX", "rates", "", false, 3))),
              (std::vector<std::string>{"m000240", "m000230", "m000220"}));  // no start: always the newest end
    EXPECT_EQ(ids(inbox_->getMessagesUsingSearchWithQuery(query("INBOX", "RAT", "m000100", true, 2))),
              (std::vector<std::string>{"m000090", "m000080"}));
    EXPECT_EQ(ids(inbox_->getMessagesUsingSearchWithQuery(query("INBOX", "rates", "m000200", false, 2))),
              (std::vector<std::string>{"m000210", "m000220"}));
    EXPECT_TRUE(inbox_->getMessagesUsingSearchWithQuery(query("INBOX", "nothing", "", true, 10)).empty());
    // Keywords within a tag: the index matches are intersected with the tag's messages.
    auto both = inbox_->getMessagesUsingSearchWithQuery(query("T1", "rates", "", true, 100));
    EXPECT_EQ(both.size(), 25u);  // every tenth message is even
    auto oddTag = inbox_->getMessagesUsingSearchWithQuery(query("T404", "rates", "", true, 100));
    EXPECT_TRUE(oddTag.empty());

    // Through the asynchronous entry point.
    auto done = std::make_shared<std::atomic<int>>(-1);
    inbox_->listMessagesWithQuery(query("INBOX", "rates", "", true, 4),
                                  [done](const std::vector<F2MessageHeader::Ptr>& h) { *done = static_cast<int>(h.size()); },
                                  "test");
    ASSERT_TRUE(waitFor([&] { return done->load() == 4; }));
}

// A filter whose expression runs over its work limit on a message (it throws, as the platform's
// expressions do) leaves that message out, in both algorithms, and the query goes on.
TEST_F(MailboxQueriesTest, AMessageTheFilterCannotEvaluateWithinItsWorkLimitIsNoMatch) {
    struct OverrunningFilter : F2MessageFolderQueryFilter {
        using F2MessageFolderQueryFilter::F2MessageFolderQueryFilter;
        bool evaluateMessage(const F2MessageHeader& header, int options) const override {
            if (header.subject().starts_with("rates")) throw platform::text::RegexError("time out", "U_REGEX_TIME_OUT");
            return F2MessageFolderQueryFilter::evaluateMessage(header, options);
        }
    };
    auto listing = query("INBOX", "", "m000012", true, 3);
    listing.filter = std::make_shared<OverrunningFilter>(inbox_->folder());
    EXPECT_EQ(ids(inbox_->getMessagesUsingListWithQuery(listing, "test")), (std::vector<std::string>{"m000011", "m000009", "m000008"}));
    auto search = query("INBOX", "update", "", true, 5);
    search.filter = std::make_shared<OverrunningFilter>(inbox_->folder(), false, "update");
    EXPECT_TRUE(inbox_->getMessagesUsingSearchWithQuery(search).empty());
    auto done = std::make_shared<std::atomic<int>>(-1);
    inbox_->listMessagesWithQuery(search, [done](const std::vector<F2MessageHeader::Ptr>& h) { *done = static_cast<int>(h.size()); }, "test");
    ASSERT_TRUE(waitFor([&] { return done->load() == 0; }));
}

TEST_F(MailboxQueriesTest, UnreadAndTripCountsByTagWithEntryTimes) {
    // Unread: i % 3 != 0 — 166 of 250; of them the even ones carry T1 (83).
    // Every write of the entry times, as the queue's file sees it.
    besideQueue(inbox_->tarvoQ(), "CREATE TABLE enter_writes (n INTEGER); "
                                  "CREATE TRIGGER count_enter_writes AFTER INSERT ON meta_values WHEN NEW.key = 'lastEnterTime' "
                                  "BEGIN INSERT INTO enter_writes VALUES (1); END;");
    const auto writes = [&] { return besideQueue(inbox_->tarvoQ(), "SELECT count(*) FROM enter_writes"); };
    inbox_->setTimeLastEnteringFolderWithId(platform::Date{1000.0 + 200}, "T1");
    inbox_->setTimeLastEnteringFolderWithId(platform::Date{1000.0 + 200.7}, "T1");  // the same second: not written again
    EXPECT_EQ(writes(), "1");
    EXPECT_EQ(inbox_->getTimeLastEnteringFolderWithId("T1")->secondsSince1970, 1200.0);
    const auto counts = inbox_->countUnreadMessagesByTag();
    EXPECT_EQ(counts.unreadCounts.at("00000001"), 166u);
    EXPECT_EQ(counts.unreadCounts.at("T1"), 83u);
    EXPECT_EQ(counts.tripCounts.at("00000001"), 166u);  // no entry time: all unread
    // T1 messages newer than 1200: even i in 202..248 with i % 3 != 0.
    std::size_t newer = 0;
    for (int i = 201; i < 250; ++i)
        if (i % 2 == 0 && i % 3 != 0) ++newer;
    EXPECT_EQ(counts.tripCounts.at("T1"), newer);
    inbox_->setTimeLastEnteringFolderWithId(std::nullopt, "T1");
    EXPECT_FALSE(inbox_->getTimeLastEnteringFolderWithId("T1"));

    // A header not on the device: no block, the server is asked for its state.
    const auto before = services_->countRequests("refreshState");
    auto called = std::make_shared<std::atomic<bool>>(false);
    inbox_->fetchMessageHeaderForId("m999999", [called](const F2MessageHeader::Ptr&) { *called = true; });
    ASSERT_TRUE(waitFor([&] { return services_->countRequests("refreshState") > before; }));
    EXPECT_FALSE(called->load());
}

}  // namespace

namespace {

TEST_F(MailboxQueueTest, DemoMailboxesOfTheGateway) {
    mail_->addDemoData();
    const auto inbox = services_->items(1000, "MSG_INBOX");
    EXPECT_EQ(inbox.size(), 40u);
    EXPECT_EQ(services_->items(1000, "MSG_OUTBOX").size(), 10u);
    EXPECT_EQ(services_->items(2001, "MSG_INBOX").size(), 8u);
    std::size_t filed = 0, starred = 0;
    for (const auto& [id, item] : inbox) {
        const auto header = F2MessageHeader::fromTarvoQId(id, item.enrichment, {"INBOX", 1000});
        ASSERT_TRUE(header) << id;
        const auto& tags = header->tags();
        filed += std::find(tags.begin(), tags.end(), "T100") != tags.end();
        starred += header->valueForFlag("STARRED");
    }
    EXPECT_GT(filed, 0u);
    EXPECT_GT(starred, 0u);
    EXPECT_EQ(services_->releaseArchived(1000, "MSG_INBOX", ""), 60u);
}

}  // namespace
