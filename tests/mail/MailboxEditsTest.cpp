/*
 * Exercises F2MessageMailboxTarvoQ on an inbox queue synced from a test gateway. An edit changes
 * the device's store at once, posts a notification through the main queue and sends a request, and
 * the server's answer then comes back through the queue, so the tests look at the store, the
 * notifications and the request bodies. MailboxEditsTest covers flags, tags, deletions, refreshes,
 * drafts and metadata; MailboxContentTest builds on its set-up and adds an observer for message
 * contents. Requests and notifications arrive later, so they are waited for, while the store is
 * checked directly after a call.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "MailGatewayTestSupport.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/mail/Message/Model/F2MessageContent.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"

namespace {

using transport_test::waitFor;

class MailboxEditsTest : public mail_test::MailGatewayTest {
protected:
    void SetUp() override {
        MailGatewayTest::SetUp();
        // The three messages start in different states (m1 unread, m2 starred, m3 read), so an
        // edit of several can include one that already has the flag and must be left out.
        services_->putItem(kOwner, "MSG_INBOX", "m1", R"({"subject":"One","flags":[],"tags":["00000001"]})");
        services_->putItem(kOwner, "MSG_INBOX", "m2", R"({"subject":"Two","flags":["STARRED"],"tags":[]})");
        services_->putItem(kOwner, "MSG_INBOX", "m3", R"({"subject":"Three","flags":["READ"],"tags":[]})");
        startOwner();
        notifications_ = std::make_shared<F2MessageNotifications>();
        notifications_->addMessageUpdateObserver(ear_, [this](const platform::Notification& n) {
            const auto& info = F2MessageNotificationInfo::from(n);
            std::lock_guard lock(heardMutex_);
            // One line per notification: the id, " gone" if it carries no header and " off-device"
            // if the message was not stored here, as in "m9 gone off-device".
            heard_.push_back(info.indexPath->messageId() + (info.header ? "" : " gone") + (info.onDevice ? "" : " off-device"));
        });
        // The queue is caught up before the mailbox connects: only the edits below are heard.
        openSynced("MSG_INBOX");
        inbox_ = F2MessageMailboxTarvoQ::mailboxTarvoQWithTarvoManager(owner_, kOwner, "INBOX", nullptr);
        inbox_->connectWithNotifications(notifications_, owner_->sender(), kOwner);
        // The tests pass the result of header() straight into edits, so all three messages have to
        // be on the device before any test begins.
        ASSERT_EQ(inbox_->tarvoQ()->store()->count(), 3);
    }
    void TearDown() override {
        // The mailbox is connected to the owner, so it is released before the base class takes the
        // owner down.
        inbox_.reset();
        MailGatewayTest::TearDown();
    }
    // Looks the header up anew on each call, so a test calls it again after an edit to see the new
    // state.
    F2MessageHeader::Ptr header(const std::string& id) { return inbox_->messageHeaderForId(id); }
    std::size_t heardCount() {
        std::lock_guard lock(heardMutex_);
        return heard_.size();
    }
    std::vector<std::string> heardLines() {
        std::lock_guard lock(heardMutex_);
        return heard_;
    }
    // Everything posted so far has reached the observers: the hub delivers in order on the main
    // queue.
    void deliverPosted() {
        // The marker is queued behind everything already posted, so once it has run, the earlier
        // ones have too. The flag is shared because the block may still run after a timeout has
        // ended this function.
        auto done = std::make_shared<std::atomic<bool>>(false);
        platform::dispatch::Queue::main()->async([done] { *done = true; });
        // A failure here only leaves this helper; the calling test goes on.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done->load(); }, 10));
    }
    void clearHeard() {
        std::lock_guard lock(heardMutex_);
        heard_.clear();
    }

    // The number is not read; the pointer is only handed over when observers are added.
    std::shared_ptr<int> ear_ = std::make_shared<int>(0);
    std::shared_ptr<F2MessageNotifications> notifications_;
    std::shared_ptr<F2MessageMailboxTarvoQ> inbox_;
    std::mutex heardMutex_;  // guards heard_
    std::vector<std::string> heard_;
};

TEST_F(MailboxEditsTest, FlagsChangeAtOnceWithOneRequestForWhatChanges) {
    // Nothing to change (m3 is read already), and no request exists for "unread": nothing sent,
    // nothing changed, nothing posted.
    inbox_->updateMessages({header("m3")}, true, "READ");
    inbox_->updateMessages({header("m3")}, false, "READ");
    EXPECT_TRUE(header("m3")->isRead());
    deliverPosted();
    EXPECT_EQ(heardCount(), 0u);

    inbox_->updateMessages({header("m1"), header("m3")}, true, "READ");
    EXPECT_TRUE(header("m1")->isRead());
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("markRead").size() == 1; }));
    // m3 was read already, so only m1 is named. JsonCpp keeps object members sorted by key, which
    // is why a body can be compared as exact text.
    EXPECT_EQ(mail_->bodies("markRead")[0], R"({"markRead":{"id":["m1"],"owner":4242}})");

    // Starring two of which one is starred: one id sent, one message posted (m2 never is; the
    // server's answers bring m1 again only).
    inbox_->updateMessages({header("m1"), header("m2")}, true, "STARRED");
    deliverPosted();
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("star").size() == 1; }));
    EXPECT_EQ(mail_->bodies("star")[0], R"({"star":{"id":["m1"],"owner":4242}})");
    // One notification for the read flag and one for the star; the server's answers may add more,
    // so this is a lower bound.
    EXPECT_GE(heardCount(), 2u);
    for (const auto& line : heardLines()) EXPECT_EQ(line, "m1");
    EXPECT_EQ(mail_->bodies("markRead").size(), 1u);
    // The server's copy agrees once it has answered.
    ASSERT_TRUE(waitFor([&] {
        const auto items = services_->items(kOwner, "MSG_INBOX");
        // Both sides are compared as parsed values, so spacing does not matter but the order of
        // the flags does.
        return mail_test::parse(items.at("m1").enrichment)["flags"] == mail_test::parse(R"(["READ","STARRED"])");
    }));

    inbox_->updateTags(header("m3"), {"T100"}, {});
    EXPECT_EQ(header("m3")->tags(), std::vector<std::string>{"T100"});
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("tag").size() == 1; }));
    // The empty third list leaves no member in the body.
    EXPECT_EQ(mail_->bodies("tag")[0], R"({"tag":{"add":["T100"],"id":["m3"],"owner":4242}})");
}

TEST_F(MailboxEditsTest, DeletesNameEveryIdAndSayWhichWereOnTheDevice) {
    // A header for an id that was not put on the device: its deletion is still sent to the server
    // and posted, marked as off the device.
    const auto ghost = F2MessageHeader::fromJSONObject(Json::Value(Json::objectValue), inbox_->indexPathForMessageId("m9"));
    inbox_->deleteMessages({header("m1"), header("m2"), ghost}, false);
    // The store has lost the message by the time the call returns, before the server has answered.
    EXPECT_FALSE(inbox_->tarvoQ()->store()->hasEnrichment("m1"));
    ASSERT_TRUE(waitFor([&] { return heardCount() >= 3; }));
    const auto lines = heardLines();
    // Only the first three lines are compared, as the server's answers may add others behind them.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"m1 gone", "m2 gone", "m9 gone off-device"}));
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("delete").size() == 1; }));
    EXPECT_EQ(mail_->bodies("delete")[0], R"({"delete":{"folder":"INBOX","id":["m1","m2","m9"],"owner":4242}})");
    // The second argument picks the request: true sends "deleteSuspicious" in place of "delete".
    inbox_->deleteMessages({header("m3")}, true);
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("deleteSuspicious").size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return services_->items(kOwner, "MSG_INBOX").empty(); }));
}

TEST_F(MailboxEditsTest, ARefusedEditIsUndoneByTheServersState) {
    mail_->script("star", testgateway::MailServices::Script::Error, "refused");
    // The device posts its change before the request leaves; the store itself may already hold the
    // server's answer when a loaded machine lets the refusal overtake this thread.
    auto ear = std::make_shared<int>(0);
    std::atomic<bool> starredAtOnce{false};
    notifications_->addMessageUpdateObserver(ear, [&](const platform::Notification& n) {
        const auto& info = F2MessageNotificationInfo::from(n);
        if (info.header && info.header->messageId() == "m3" && info.header->valueForFlag("STARRED")) starredAtOnce = true;
    });
    inbox_->updateMessages({header("m3")}, true, "STARRED");
    ASSERT_TRUE(waitFor([&] { return starredAtOnce.load(); }));
    // The order of the two waits matters: m3 starts without a star, so this condition alone would
    // also hold before the edit had done anything.
    ASSERT_TRUE(waitFor([&] { return header("m3") && !header("m3")->valueForFlag("STARRED"); }));
    // The old state returns by asking the server for it again, not by the device reversing its own
    // change.
    EXPECT_GE(services_->countRequests("refreshState"), 1u);
}

TEST_F(MailboxEditsTest, RefreshThrottleLocalMessagesAndMetadata) {
    // Earlier traffic may already include such requests, so the test counts from here.
    const auto before = services_->countRequests("refreshState");
    // The repeated m1 is folded into one, m9 is dropped, and the second call follows too soon to
    // send anything: two calls, one request.
    inbox_->refreshMessagesWithIds({"m1", "m1", "m9"});  // m9 is not on the device
    inbox_->refreshMessagesWithIds({"m1"});
    ASSERT_TRUE(waitFor([&] { return services_->countRequests("refreshState") == before + 1; }));
    // The condition is false throughout, so this just runs the main loop for 0.2 seconds and gives
    // a surplus request time to appear; the wait above would have stopped at the first one.
    platform::RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_EQ(services_->countRequests("refreshState"), before + 1);
    for (const auto& body : services_->requests())
        EXPECT_FALSE(body.find("refreshState") != std::string::npos && body.find("m9") != std::string::npos) << body;

    // Only a mailbox for local messages, such as LOCAL_DRAFT below, accepts messages made on the
    // device; the inbox throws.
    EXPECT_THROW(inbox_->addOrUpdateLocalMessages({header("m1")}), std::invalid_argument);
    auto drafts = F2MessageMailboxTarvoQ::mailboxTarvoQWithTarvoManager(owner_, kOwner, "LOCAL_DRAFT", nullptr);
    drafts->connectWithNotifications(notifications_, owner_->sender(), kOwner);
    const auto draft = F2MessageHeader::fromJSONObject(mail_test::parse(R"({"pendingType":6,"subject":"D"})"),
                                                       drafts->indexPathForMessageId("17"));
    drafts->addOrUpdateLocalMessages({draft});
    ASSERT_TRUE(drafts->messageHeaderForId("17"));
    EXPECT_TRUE(drafts->messageHeaderForId("17")->isDraft());
    drafts->deleteMessages({draft}, false);
    EXPECT_FALSE(drafts->messageHeaderForId("17"));

    inbox_->setMetadata("true", kF2MessageFetchContentFailedMetadataKey, "m2");
    EXPECT_EQ(inbox_->metadataForKey(kF2MessageFetchContentFailedMetadataKey, "m2"), "true");
    // Setting nullopt removes the entry, and reading it afterwards gives an empty optional rather
    // than an empty string.
    inbox_->setMetadata(std::nullopt, kF2MessageFetchContentFailedMetadataKey, "m2");
    EXPECT_FALSE(inbox_->metadataForKey(kF2MessageFetchContentFailedMetadataKey, "m2"));
    // Metadata for a message does not count as content for it.
    EXPECT_FALSE(inbox_->hasMessageContentForId("m2"));
}

}  // namespace

namespace {

// Adds to the mailbox set-up an observer that notes each posted content by its message id, or the
// error's domain when there is no content.
class MailboxContentTest : public MailboxEditsTest {
protected:
    void SetUp() override {
        MailboxEditsTest::SetUp();
        notifications_->addMessageContentObserver(ear_, [this](const platform::Notification& n) {
            const auto& info = F2MessageNotificationInfo::from(n);
            std::lock_guard lock(heardMutex_);
            contents_.push_back(info.content ? info.content->messageId() : "error:" + info.contentError->domain);
        });
    }
    F2MessageContent::Ptr content(const std::string& id, const std::string& json) {
        return F2MessageContent::fromJSONObject(mail_test::parse(json), inbox_->indexPathForMessageId(id));
    }
    std::vector<std::string> heardContents() {
        std::lock_guard lock(heardMutex_);
        return contents_;
    }
    // Guarded by heardMutex_ as well, like heard_.
    std::vector<std::string> contents_;
};

TEST_F(MailboxContentTest, StoresContentWithItsPlainTextAndClearsTheFailedMark) {
    EXPECT_THROW(inbox_->addOrUpdateMessageContent(nullptr, 0), std::invalid_argument);
    // The failed mark is set first so that storing the content has something to clear.
    inbox_->setMetadata("1", kF2MessageFetchContentFailedMetadataKey, "m1");
    // Options of 0 store without posting; the tags are stripped from the HTML and the result, "Hi
    // there", is stored beside it as plainTextFromHtml.
    inbox_->addOrUpdateMessageContent(content("m1", R"({"html":"<p>Hi <b>there</b></p>","recipients":[{"uuid":1}]})"), 0);
    ASSERT_TRUE(inbox_->hasMessageContentForId("m1"));
    EXPECT_FALSE(inbox_->metadataForKey(kF2MessageFetchContentFailedMetadataKey, "m1"));
    const auto stored = inbox_->doFetchMessageContentForId("m1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->json()["plainTextFromHtml"].asString(), "Hi there");
    EXPECT_EQ(stored->indexPath(), inbox_->indexPathForMessageId("m1"));

    // Recipients only: the rest of the stored copy stays.
    inbox_->addOrUpdateMessageContent(content("m1", R"({"recipients":[{"uuid":2,"state":"RETRACTED"}],"html":"x"})"),
                                      F2MessageMailboxTarvoQ::kContentOptionPost |
                                          F2MessageMailboxTarvoQ::kContentOptionRecipientsOnly);
    const auto retracted = inbox_->doFetchMessageContentForId("m1");
    EXPECT_EQ(retracted->html(), "<p>Hi <b>there</b></p>");
    EXPECT_EQ(retracted->json()["recipients"], mail_test::parse(R"([{"uuid":2,"state":"RETRACTED"}])"));
    // Recipients only without a stored copy: stored as given, without the plain text.
    inbox_->addOrUpdateMessageContent(content("m2", R"({"html":"<i>a</i>"})"),
                                      F2MessageMailboxTarvoQ::kContentOptionRecipientsOnly);
    EXPECT_FALSE(inbox_->doFetchMessageContentForId("m2")->json().isMember("plainTextFromHtml"));
    // No header on the device: nothing stored, nothing posted.
    inbox_->addOrUpdateMessageContent(content("m9", R"({"html":"<i>a</i>"})"), F2MessageMailboxTarvoQ::kContentOptionPost);
    EXPECT_FALSE(inbox_->hasMessageContentForId("m9"));

    // The callback uses these locals by reference and may run on another thread, so the test takes
    // the lock and waits for it before they go out of scope.
    std::mutex mutex;
    std::vector<std::string> fetched;
    inbox_->fetchMessageContentForId("m2", [&](const F2MessageContent::Ptr& c) {
        std::lock_guard lock(mutex);
        fetched.push_back(c->messageId());
    });
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard lock(mutex);
        return fetched.size() == 1;
    }));
    ASSERT_TRUE(waitFor([&] { return !heardContents().empty(); }));
    // Just one post in the whole test: the recipients-only update of m1 asked for it. The first
    // store of m1 and that of m2 did not, and m9 had no header.
    EXPECT_EQ(heardContents(), std::vector<std::string>{"m1"});
}

TEST_F(MailboxContentTest, UnreadableStoredContentIsNoContentAndPostsAnError) {
    // Writes broken text straight into the store, past the mailbox, which would store only
    // contents it has in parsed form.
    ASSERT_TRUE(inbox_->tarvoQ()->store()->addOrUpdateContent("m3", "content", "{not json", false));
    // This asks only whether something is stored and does not parse it, so it can be true although
    // the fetch on the next line gives null.
    EXPECT_TRUE(inbox_->hasMessageContentForId("m3"));
    EXPECT_FALSE(inbox_->doFetchMessageContentForId("m3"));
    EXPECT_FALSE(inbox_->doFetchMessageContentForId("m1"));  // none stored: no error
    ASSERT_TRUE(waitFor([&] { return !heardContents().empty(); }));
    // Exactly one error, from m3; the fetch of m1 found nothing stored and posted nothing.
    EXPECT_EQ(heardContents(), std::vector<std::string>{"error:kF2MessageContentRequestDomain"});
}

}  // namespace
