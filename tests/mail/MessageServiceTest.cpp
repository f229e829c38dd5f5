/*
 * Runs the message service against a scripted mail gateway and checks what it stores, what it
 * posts to its observers and what it asks the server for. The main fixture puts messages on the
 * gateway, starts the owner, opens the queues and only then makes the service, because the later
 * steps build on the earlier ones. Fake uploads, folder lists and factories stand in where a test
 * has to control the other side. Answers come in later, so tests wait with waitFor, and several
 * prove that something did not happen by waiting for a later event that did.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MailGatewayTestSupport.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/MSGManager/cOutboxHandler.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/Message/API/F2MessageContentBackgroundDownloader.h"
#include "src/mail/Message/API/F2MessageContentFetcher.h"
#include "src/mail/Message/API/F2MessageListFactories.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2MessageTagsTarvoQ.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/lists/F2MessageFolderCountObserver.h"
#include "platform/app/LocalNotifications.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

namespace {

using transport_test::waitFor;

// Gives a test ten inbox messages, m1 to m10, and one sent message, s1, with the service over
// them. Content exists on the server for m1 to m8 and s1 only; m9 and m10 are left without, and
// the bulk test depends on that gap.
class MessageServiceTest : public mail_test::MailGatewayTest {
protected:
    void SetUp() override {
        MailGatewayTest::SetUp();
        for (int i = 1; i <= 10; ++i)
            services_->putItem(kOwner, "MSG_INBOX", "m" + std::to_string(i),
                               R"({"subject":"S)" + std::to_string(i) + R"(","flags":[],"tags":[]})");
        services_->putItem(kOwner, "MSG_OUTBOX", "s1", R"({"subject":"Sent","flags":[],"tags":[]})");
        for (int i = 1; i <= 8; ++i)
            mail_->addMessageContent(kOwner, "m" + std::to_string(i),
                                     R"({"flags":["HTML_STYLE"],"html":"<p>Body )" + std::to_string(i) +
                                         R"(</p>","textPages":["Body"],"recipients":[{"uuid":5001,"flags":["TO"]}]})");
        mail_->addMessageContent(kOwner, "s1", R"({"flags":["SHORT_STYLE"],"textPages":["Hi"],)"
                                               R"("recipients":[{"uuid":5001,"flags":["TO"]},{"uuid":5002,"flags":["CC"]}]})");
        // The items are on the gateway before the owner starts, so they come with the first
        // listing, and the count of 10 checked at the end can be relied on once the queue is
        // synced.
        startOwner();
        // Caught up before the mailboxes connect (a holder connecting later could miss a batch).
        openSynced("MSG_INBOX");
        openSynced("MSG_OUTBOX");
        service_ = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {});
        // The lock is needed because notifications may come on another thread than the test's. One
        // that carries no content reports a content error and is noted as error, so a test can
        // wait for failures in the same list.
        service_->notifications()->addMessageContentObserver(ear_, [this](const platform::Notification& n) {
            const auto& info = F2MessageNotificationInfo::from(n);
            std::lock_guard lock(heardMutex_);
            heard_.push_back(info.content ? info.content->messageId() : "error");
        });
        inbox_ = service_->mailboxForPath({"INBOX", kOwner});
        ASSERT_TRUE(inbox_);
        ASSERT_EQ(inbox_->tarvoQ()->store()->count(), 10);
    }
    void TearDown() override {
        // The mailbox and the service go before the base class takes down the gateway and the
        // queues they work on.
        inbox_.reset();
        service_.reset();
        MailGatewayTest::TearDown();
    }
    std::vector<std::string> heard() {
        // Gives out a copy, so a test can search it while more notifications are being added.
        std::lock_guard lock(heardMutex_);
        return heard_;
    }
    F2MessageHeader::Ptr header(const std::string& id) { return inbox_->messageHeaderForId(id); }

    // Names the observer to the notification hub: it is passed when registering, and removal goes
    // by the address of such an object. Its number is never read.
    std::shared_ptr<int> ear_ = std::make_shared<int>(0);
    std::shared_ptr<F2MessageService> service_;
    std::shared_ptr<F2MessageMailboxTarvoQ> inbox_;
    std::mutex heardMutex_;  // guards heard_
    std::vector<std::string> heard_;
};

// Asking twice for the owner's account gives the same object, and the tag backfill that goes with
// making it is sent once. Looking up a colleague's account or mailbox does not make one: both come
// back empty here.
TEST_F(MessageServiceTest, OneAccountPerOwnerMadeOnceWithItsQueuesAndBackfills) {
    const auto account = service_->findOrCreateAccountForOwner(kOwner);
    EXPECT_EQ(account, service_->findOrCreateAccountForOwner(kOwner));
    EXPECT_EQ(account->mailboxTarvoQs.size(), 4u);
    EXPECT_TRUE(account->contactsTarvoQ);
    ASSERT_EQ(account->mailboxes.size(), 4u);
    // The folders of the account list the inbox under its tag id 00000001, not as INBOX, while the
    // unsent mailbox keeps its own id.
    EXPECT_EQ(account->mailboxes[0]->folderId(), "00000001");
    EXPECT_EQ(account->mailboxes[3]->folderId(), "LOCAL_UNSENT");
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("backfillTags").size() == 1; }));
    EXPECT_FALSE(service_->accountForOwner(kColleague));
    EXPECT_FALSE(service_->mailboxForPath({"INBOX", kColleague}));
}

// Counts the size of each slice per mailbox: 45 different inbox messages in slices of 20 give 20,
// 20 and 5, and the outbox message makes a slice of its own. The colleague has no account, so that
// group is handed over with a null mailbox, noted as none, and the task has to cope with it.
TEST_F(MessageServiceTest, BatchEngineGroupsByMailboxInSlices) {
    std::vector<F2MessageHeader::Ptr> headers;
    for (int i = 0; i < 45; ++i)
        headers.push_back(F2MessageHeader::fromJSONObject(Json::Value(Json::objectValue),
                                                          F2MessageIndexPath("x" + std::to_string(i), "INBOX", kOwner)));
    headers.push_back(headers.front());  // named twice, counted once
    headers.push_back(F2MessageHeader::fromJSONObject(Json::Value(Json::objectValue), F2MessageIndexPath("o", "OUTBOX", kOwner)));
    headers.push_back(F2MessageHeader::fromJSONObject(Json::Value(Json::objectValue), F2MessageIndexPath("c", "INBOX", kColleague)));
    std::map<std::string, std::vector<std::size_t>> calls;
    service_->performTarvoQTask(
        [&](const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox, const std::vector<F2MessageHeader::Ptr>& slice) {
            calls[mailbox ? mailbox->idPath().description() : "none"].push_back(slice.size());
        },
        headers, 20, nullptr);
    // With no queue every task has run when the call returns.
    const std::map<std::string, std::vector<std::size_t>> expected{
        {"4242.INBOX", {20, 20, 5}}, {"4242.OUTBOX", {1}}, {"none", {1}}};
    EXPECT_EQ(calls, expected);
}

// The owner is part of the grouping: INBOX of 7 and INBOX of 8 are two groups. Groups stand in the
// order in which their mailbox first turns up and keep the order of the input within, so a, b, c,
// a, d gives [a, c], [b] and [d]; the second a adds nothing.
TEST(MessageServiceGroupingTest, MessagesAndAddressesAreGroupedByTheirMailbox) {
    const F2MessageIndexPath a("a", "INBOX", 7), b("b", "OUTBOX", 7), c("c", "INBOX", 7), d("d", "INBOX", 8);
    const auto byPath = F2MessageService::groupMessageIndexPathsByMailbox({a, b, c, a, d});
    ASSERT_EQ(byPath.size(), 3u);
    EXPECT_EQ(byPath[0].first.description(), "7.INBOX");
    EXPECT_EQ(byPath[0].second, (std::vector<F2MessageIndexPath>{a, c}));
    EXPECT_EQ(byPath[1].first.description(), "7.OUTBOX");
    EXPECT_EQ(byPath[1].second, (std::vector<F2MessageIndexPath>{b}));
    EXPECT_EQ(byPath[2].first.description(), "8.INBOX");

    const auto header = [](const F2MessageIndexPath& at) { return F2MessageHeader::fromJSONObject(Json::Value(Json::objectValue), at); };
    const auto ha = header(a), hb = header(b);
    // A null header is passed over, and a header named twice is kept once.
    const auto byHeader = F2MessageService::groupMessagesByMailbox({ha, nullptr, hb, ha});
    ASSERT_EQ(byHeader.size(), 2u);
    EXPECT_EQ(byHeader[0].second, (std::vector<F2MessageHeader::Ptr>{ha}));
    EXPECT_EQ(byHeader[1].second, (std::vector<F2MessageHeader::Ptr>{hb}));
    EXPECT_TRUE(F2MessageService::groupMessagesByMailbox({}).empty());
}

// The number of posts and of requests tells where an answer came from. The first fetch gives 1
// post and 1 request, the repeat 2 and 1, the silent one followed by a plain one 3 and 1, and the
// refresh 5 and 2, because it posts twice: the copy on the device and then the server's answer.
TEST_F(MessageServiceTest, OneMessageIsFetchedStampedMergedAndThenAnsweredFromTheDevice) {
    service_->setShouldFetchRTMessageContent(true);
    const auto path = inbox_->indexPathForMessageId("m1");
    service_->requestMessageContent(path, 0);
    ASSERT_TRUE(waitFor([&] { return heard().size() == 1; }));
    EXPECT_EQ(mail_->bodies("fetchMessageContent").at(0),
              R"({"fetchMessageContent":{"folder":"INBOX","id":["m1"],"includeHtmlV2":"WHEN_BEST",)"
              R"("includePlainV2":"WHEN_BEST","owner":4242}})");
    const auto stored = inbox_->doFetchMessageContentForId("m1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->html(), "<p>Body 1</p>");
    EXPECT_TRUE(stored->lastHTMLContentRqTime());  // the stamp survives the merge
    // The content put on the gateway has no such member. It is made from the HTML by dropping the
    // tags, which leaves Body 1.
    EXPECT_EQ(stored->json()["plainTextFromHtml"].asString(), "Body 1");

    // Good enough now: posted from the device, no second request; asked for without notification,
    // nothing is posted (the plain request after it is).
    service_->requestMessageContent(path, 0);
    ASSERT_TRUE(waitFor([&] { return heard().size() == 2; }));
    EXPECT_EQ(mail_->bodies("fetchMessageContent").size(), 1u);
    service_->requestMessageContent(path, F2MessageService::kContentOptionNoNotification);
    service_->requestMessageContent(path, 0);
    ASSERT_TRUE(waitFor([&] { return heard().size() == 3; }));
    // Runs the loop a little longer, so that a post wrongly made for the silent request would have
    // time to show up as a fourth.
    platform::RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_EQ(heard().size(), 3u);
    EXPECT_EQ(mail_->bodies("fetchMessageContent").size(), 1u);

    // A refresh posts the device copy and asks the server as well, whose answer is posted too.
    service_->requestMessageContent(path, F2MessageService::kContentOptionRefresh);
    ASSERT_TRUE(waitFor([&] { return heard().size() == 5; }));
    EXPECT_EQ(mail_->bodies("fetchMessageContent").size(), 2u);

    // With events: the reply's header is added too.
    service_->requestMessageContent(inbox_->indexPathForMessageId("m2"), F2MessageService::kContentOptionIncludeEvents);
    ASSERT_TRUE(waitFor([&] { return heard().size() == 6; }));
    EXPECT_NE(mail_->bodies("fetchMessageContent").back().find(R"("includeEvents":true)"), std::string::npos);
}

// The stamp is stored apart from the answer, so even a refused request leaves a copy that counts
// as present. The second request finds the stamp, posts that copy and sends nothing. If the stamp
// were lost with the refusal, a message that keeps failing would be asked for again and again.
TEST_F(MessageServiceTest, ARefusedRequestLeavesTheStampSoTheFormIsNotAskedForAgainAtOnce) {
    mail_->script("fetchMessageContent", testgateway::MailServices::Script::Error, "refused");
    service_->requestMessageContent(inbox_->indexPathForMessageId("m3"), 0);
    // The refusal holds no content: nothing stored but the stamp.
    ASSERT_TRUE(waitFor([&] { return inbox_->hasMessageContentForId("m3"); }));
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("fetchMessageContent").size() == 1; }));
    EXPECT_TRUE(inbox_->doFetchMessageContentForId("m3")->lastPlaintextContentRqTime());
    // Asked again at once: too recent, posted from the device (the stamp-only copy), no request.
    service_->requestMessageContent(inbox_->indexPathForMessageId("m3"), 0);
    ASSERT_TRUE(waitFor([&] { return heard().size() == 1; }));
    EXPECT_EQ(mail_->bodies("fetchMessageContent").size(), 1u);
}

// All ten ids go out in one request and the gateway has content for eight. m1 to m8 are stored and
// posted; m9 and m10 get the failed mark instead, and the request as a whole still counts as
// completed, not as an error.
TEST_F(MessageServiceTest, BulkContentStoresWhatCameAndMarksTheRest) {
    std::vector<F2MessageHeader::Ptr> headers;
    for (int i = 1; i <= 10; ++i) headers.push_back(header("m" + std::to_string(i)));
    std::atomic<int> completions{0}, errors{0};
    service_->requestMessageContentForMessages(headers, false, [&] { ++completions; }, [&] { ++errors; });
    ASSERT_TRUE(waitFor([&] { return completions + errors > 0; }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(mail_->bodies("fetchMessageContent").size(), 1u);
    for (int i = 1; i <= 10; ++i) {
        const std::string id = "m" + std::to_string(i);
        EXPECT_EQ(inbox_->hasMessageContentForId(id), i <= 8) << id;
        EXPECT_EQ(inbox_->metadataForKey(kF2MessageFetchContentFailedMetadataKey, id).has_value(), i > 8)
            << id;
    }
    ASSERT_TRUE(waitFor([&] { return heard().size() == 8; }));
    // The marked ones are passed over by the background download, which cannot spin on them.
    EXPECT_TRUE(service_->accountForOwner(kOwner)->backgroundDownloader->messagesToBackgroundDownload(10).empty());

    // A mailbox the service has no account for cannot be asked: its work item reports an error.
    service_->requestMessageContentForMessages(
        {F2MessageHeader::fromJSONObject(Json::Value(Json::objectValue), F2MessageIndexPath("c1", "INBOX", kColleague))},
        false, [&] { ++completions; }, [&] { ++errors; });
    ASSERT_TRUE(waitFor([&] { return errors == 1; }));
    EXPECT_EQ(mail_->bodies("fetchMessageContent").size(), 1u);
}

TEST_F(MessageServiceTest, RetractAsksAsTheMainUserAndReplacesOnlyTheRecipients) {
    const auto outbox = service_->mailboxForPath({"OUTBOX", kOwner});
    ASSERT_TRUE(outbox);
    // The copy stored beforehand names one recipient without flags. The two flagged recipients
    // found afterwards can therefore have come only from the reply, while the text pages stay as
    // they were stored.
    outbox->addOrUpdateMessageContent(
        F2MessageContent::fromJSONObject(mail_test::parse(R"({"textPages":["Hi"],"recipients":[{"uuid":5001}]})"),
                                         outbox->indexPathForMessageId("s1")),
        0);
    service_->retractMessages({outbox->messageHeaderForId("s1")});
    ASSERT_TRUE(waitFor([&] { return heard().size() == 1; }));
    EXPECT_EQ(mail_->bodies("retract").at(0),
              R"({"retract":{"fetchContentRecipientLimit":100,"id":["s1"],"owner":4242}})");
    const auto stored = outbox->doFetchMessageContentForId("s1");
    EXPECT_EQ(stored->textPages(), std::vector<std::string>{"Hi"});
    EXPECT_EQ(stored->json()["recipients"],
              mail_test::parse(R"([{"uuid":5001,"flags":["TO","RETRACTED"]},{"uuid":5002,"flags":["CC","RETRACTED"]}])"));
}

TEST_F(MessageServiceTest, FolderEditsOfMailboxesAreRefusedAndEnvelopesClearedOnlyForInboxFolders) {
    const auto tags = service_->accountForOwner(kOwner)->tagsTarvoQ;
    ASSERT_TRUE(tags);
    // Each of these ids names a mailbox, not a folder the user made. Adding leaves no trace in the
    // tags queue, and neither call may send anything.
    for (const char* id : {"00000001", "INBOX", "LOCAL_DRAFT"}) {
        service_->addOrUpdateFolder(*F2MessageFolder::tagWithIdPath({id, kOwner}, mail_test::parse(R"({"name":"x"})")));
        EXPECT_FALSE(tags->tarvoQ()->store()->hasEnrichment(id)) << id;
        service_->deleteFolderAtIdPath({id, kOwner}, "DELETE");
    }
    // A folder of the user's own goes through: its edits follow any wrongly sent ones on the same
    // path, so once they are in, nothing else was sent.
    service_->addOrUpdateFolder(*F2MessageFolder::tagWithIdPath({"T7", kOwner}, mail_test::parse(R"({"name":"Desk"})")));
    service_->deleteFolderAtIdPath({"T7", kOwner}, "DELETE");
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("erase").size() == 1; }));
    ASSERT_EQ(mail_->bodies("addOrUpdate").size(), 1u);
    EXPECT_NE(mail_->bodies("addOrUpdate")[0].find(R"("id":"T7")"), std::string::npos) << mail_->bodies("addOrUpdate")[0];
    EXPECT_NE(mail_->bodies("erase")[0].find(R"("T7")"), std::string::npos) << mail_->bodies("erase")[0];
    service_->clearEnvelope(*F2MessageFolder::mailboxWithIdPath({"INBOX", kOwner}));
    service_->clearEnvelope(*F2MessageFolder::mailboxWithIdPath({"OUTBOX", kOwner}));
    service_->clearEnvelope(*F2MessageFolder::inboxTagForOwner(kOwner));
    // Three calls but one request: the mailboxes INBOX and OUTBOX are refused, and the inbox tag,
    // whose id is 00000001, goes through.
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("clearEnvelope").size() == 1; }));
    EXPECT_EQ(mail_->bodies("clearEnvelope")[0], R"({"clearEnvelope":{"id":"00000001","owner":4242}})");

    const auto tag = F2MessageFolder::inboxTagForOwner(kOwner);
    EXPECT_FALSE(service_->getTimeLastEnteringFolder(*tag));
    service_->setTimeLastEnteringFolder(platform::Date{1552555800}, *tag);
    EXPECT_EQ(service_->getTimeLastEnteringFolder(*tag)->secondsSince1970, 1552555800);
    // The time was stored for the inbox tag. The mailbox INBOX is another folder id, so it has no
    // time.
    EXPECT_FALSE(service_->getTimeLastEnteringFolder(*F2MessageFolder::mailboxWithIdPath({"INBOX", kOwner})));

    const auto path = inbox_->indexPathForMessageId("m1");
    EXPECT_FALSE(service_->showPicturesForIndexPath(path));
    service_->setShowPicturesForIndexPath(path);
    EXPECT_TRUE(service_->showPicturesForIndexPath(path));
}

}  // namespace

namespace {

// Asks the gateway directly, without the service, to pin down the answers other tests build on. An
// unknown message id is left out of the answer, while an unknown folder is an error. With HTML
// asked for, the text pages are missing unless the plain form is asked for with ALWAYS; with
// neither form named the answer holds text pages and no HTML. Events are added on request only.
TEST_F(MessageServiceTest, GatewayAnswersTheFormAskedForAndOnlyKnownIds) {
    const auto ask = [&](const std::string& params) {
        const auto reply = mail_->answer(kUser, R"({"fetchMessageContent":)" + params + "}", 201);
        return mail_test::parse(reply.value_or("null"));
    };
    const Json::Value rich = ask(R"({"owner":4242,"folder":"INBOX","id":["m1","nope"],"includeHtmlV2":"WHEN_BEST"})");
    ASSERT_EQ(rich["messages"]["messages"].size(), 1u);
    EXPECT_TRUE(rich["messages"]["messages"][0].isMember("html"));
    EXPECT_FALSE(rich["messages"]["messages"][0].isMember("textPages"));
    EXPECT_FALSE(rich["messages"].isMember("events"));
    const Json::Value both = ask(R"({"owner":4242,"folder":"INBOX","id":["m1"],"includeHtmlV2":"WHEN_BEST",)"
                                 R"("includePlainV2":"ALWAYS","includeEvents":true})");
    EXPECT_TRUE(both["messages"]["messages"][0].isMember("textPages"));
    EXPECT_EQ(both["messages"]["events"][0]["subject"].asString(), "S1");
    const Json::Value plain = ask(R"({"owner":4242,"folder":"INBOX","id":["m1"]})");
    EXPECT_FALSE(plain["messages"]["messages"][0].isMember("html"));
    EXPECT_TRUE(plain["messages"]["messages"][0].isMember("textPages"));
    EXPECT_TRUE(ask(R"({"owner":4242,"folder":"ELSEWHERE","id":["m1"]})").isMember("error"));
}

TEST_F(MessageServiceTest, DemoInboxMessagesHaveContentOfEachForm) {
    mail_->addDemoData();
    const auto reply = mail_test::parse(mail_->answer(kUser,
        R"({"fetchMessageContent":{"owner":1000,"folder":"INBOX","id":["D9000000","D8999999","D8999983"],"includeHtmlV2":"WHEN_BEST"}})",
        201).value_or("null"));
    const Json::Value& items = reply["messages"]["messages"];
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].isMember("html"));       // even: HTML
    EXPECT_TRUE(items[1].isMember("textPages"));  // odd: text pages
    EXPECT_EQ(items[2]["flags"], mail_test::parse(R"(["LONG_STYLE","NO_FORWARD","RETRACTED"])"));  // retracted
}

}  // namespace

namespace {

// Unread messages go first and are not mixed with read ones: 25 unread give batches of 10, 10 and
// 5, and the 3 read ones follow in a batch of their own.
TEST_F(MessageServiceTest, BackgroundDownloadTakesUnreadFirstInBatchesOfTen) {
    // 25 unread (m1…m10 and 15 more) and 3 read, all with content on the server.
    for (int i = 11; i <= 28; ++i) {
        const std::string id = "m" + std::to_string(i);
        services_->putItem(kOwner, "MSG_INBOX", id,
                           i > 25 ? R"({"flags":["READ"],"tags":[]})" : R"({"flags":[],"tags":[]})", {}, true);
    }
    // m1 to m8 have their content from the fixture. Without content for the others the download
    // would mark them as failed, as in the bulk test, and the session count could not reach 28.
    for (int i = 9; i <= 28; ++i) mail_->addMessageContent(kOwner, "m" + std::to_string(i), R"({"textPages":["x"]})");
    ASSERT_TRUE(waitFor([&] { return inbox_->tarvoQ()->store()->count() == 28; }));
    const auto downloader = service_->accountForOwner(kOwner)->backgroundDownloader;
    ASSERT_TRUE(downloader);
    EXPECT_EQ(downloader->messagesToBackgroundDownload(10).size(), 10u);

    service_->setBackgroundDownloadContentFlag(true);
    ASSERT_TRUE(waitFor([&] { return downloader->numberOfMessagesDownloadedThisSession() == 28; }));
    // The count reaching 28 does not say that the last batch is finished with, so the end of the
    // download is waited for as well.
    ASSERT_TRUE(waitFor([&] { return !downloader->currentlyDownloadingMessages(); }));
    std::vector<std::size_t> sizes;
    bool readLast = false;
    for (const auto& body : mail_->bodies("fetchMessageContent")) {
        const auto ids = mail_test::parse(body)["fetchMessageContent"]["id"];
        sizes.push_back(ids.size());
        readLast = ids == mail_test::parse(R"(["m28","m27","m26"])");  // the read ones, newest first
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 10, 5, 3}));
    EXPECT_TRUE(readLast);
    for (int i = 1; i <= 28; ++i) EXPECT_TRUE(inbox_->hasMessageContentForId("m" + std::to_string(i))) << i;
    EXPECT_TRUE(downloader->messagesToBackgroundDownload(10).empty());

    // Off: a later message is left alone. The downloader heard of it before this observer (made
    // later), and a downloader still on starts its batch right then.
    service_->setBackgroundDownloadContentFlag(false);
    std::atomic<int> m29Heard{0};
    std::atomic<bool> downloadingOnM29{false};
    const auto late = std::make_shared<int>(0);
    service_->notifications()->addMessageUpdateObserver(late, [&](const platform::Notification& n) {
        const auto& info = F2MessageNotificationInfo::from(n);
        if (!info.indexPath || info.indexPath->messageId() != "m29") return;
        downloadingOnM29 = downloadingOnM29 || downloader->currentlyDownloadingMessages();
        ++m29Heard;
    });
    services_->putItem(kOwner, "MSG_INBOX", "m29", R"({"flags":[],"tags":[]})", {}, true);
    // The message has to be heard of first; a check made before its arrival would find no download
    // whether the switch works or not.
    ASSERT_TRUE(waitFor([&] { return m29Heard > 0; }));
    EXPECT_FALSE(downloadingOnM29);
    EXPECT_FALSE(downloader->currentlyDownloadingMessages());
    EXPECT_EQ(mail_->bodies("fetchMessageContent").size(), 4u);
    // The observer refers to locals of this test, and the service lives on until TearDown, so it
    // is taken out here.
    service_->notifications()->removeMessageUpdateObserver(late.get());
}

// Switched off while a batch is out: that batch is stored, and no other follows.
TEST_F(MessageServiceTest, BackgroundDownloadSwitchedOffMidwayStopsAfterTheBatchOut) {
    for (int i = 11; i <= 15; ++i) {
        const std::string id = "m" + std::to_string(i);
        services_->putItem(kOwner, "MSG_INBOX", id, R"({"flags":[],"tags":[]})", {}, true);
        mail_->addMessageContent(kOwner, id, R"({"textPages":["x"]})");
    }
    ASSERT_TRUE(waitFor([&] { return inbox_->tarvoQ()->store()->count() == 15; }));
    const auto downloader = service_->accountForOwner(kOwner)->backgroundDownloader;
    // Holding the replies keeps the first batch out while the switch is turned off, which fixes
    // the order of the two. After the release the batch of 10 is still stored, and of the 15
    // messages 5 are left.
    gateway_->setHoldReplies(true);
    service_->setBackgroundDownloadContentFlag(true);
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("fetchMessageContent").size() == 1; }));
    service_->setBackgroundDownloadContentFlag(false);
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return downloader->numberOfMessagesDownloadedThisSession() == 10; }));
    ASSERT_TRUE(waitFor([&] { return !downloader->currentlyDownloadingMessages(); }));
    EXPECT_EQ(mail_->bodies("fetchMessageContent").size(), 1u);
    EXPECT_EQ(downloader->messagesToBackgroundDownload(10).size(), 5u) << "the rest is left for later";
}

}  // namespace

namespace {

TEST_F(MessageServiceTest, EditsGoToTheMailboxOfEachMessageAndSkipOwnersWithoutAccount) {
    std::mutex mutex;
    std::vector<std::string> updates;
    service_->notifications()->addMessageUpdateObserver(ear_, [&](const platform::Notification& n) {
        const auto& info = F2MessageNotificationInfo::from(n);
        std::lock_guard lock(mutex);
        // A header that was merely asked for is posted with the same object as the old and the new
        // header. The mark same tells this from a real change, where the two differ.
        updates.push_back(info.indexPath->messageId() + (info.header && info.header == info.originalHeader ? " same" : ""));
    });
    const auto heardUpdate = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        return std::find(updates.begin(), updates.end(), line) != updates.end();
    };
    // Stored when the call returns; a message of an owner without an account is skipped.
    const auto added = F2MessageHeader::fromJSONObject(mail_test::parse(R"({"subject":"New","flags":[],"tags":[]})"),
                                                       inbox_->indexPathForMessageId("n1"));
    const auto stranger = F2MessageHeader::fromJSONObject(Json::Value(Json::objectValue),
                                                          F2MessageIndexPath("c1", "INBOX", kColleague));
    service_->addMessages({added, stranger});
    EXPECT_TRUE(header("n1"));
    EXPECT_FALSE(service_->accountForOwner(kColleague));

    service_->updateMessages({header("m1"), header("m2"), stranger}, true, "READ");
    ASSERT_TRUE(waitFor([&] { return header("m2") && header("m2")->isRead(); }));
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("markRead").size() == 1; }));
    // Both messages go out in one request, and the stranger's id is not among them.
    EXPECT_EQ(mail_->bodies("markRead")[0], R"({"markRead":{"id":["m1","m2"],"owner":4242}})");

    service_->updateMessageTags(header("m3"), {"T100"}, {});
    ASSERT_TRUE(waitFor([&] { return header("m3") && header("m3")->tags() == std::vector<std::string>{"T100"}; }));

    service_->requestMessageHeader(inbox_->indexPathForMessageId("m4"));
    ASSERT_TRUE(waitFor([&] { return heardUpdate("m4 same"); }));

    service_->deleteMessages({header("m5"), header("m6")}, false);
    ASSERT_TRUE(waitFor([&] { return !header("m5") && !header("m6"); }));
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("delete").size() == 1; }));
}

// A fetcher hears the content notifications of the service and completes on the one for its own
// message. It takes one start at a time: a second start while it is pending throws, and after
// completing it can be started again.
TEST_F(MessageServiceTest, AContentFetcherCompletesOnceWithItsOwnMessagesContent) {
    const auto fetcher = F2MessageContentFetcher::fetcherWithMessageIndexPath(inbox_->indexPathForMessageId("m1"),
                                                                              service_, transport_);
    std::vector<std::string> completed;
    fetcher->startWithCompletion(
        [&](const std::shared_ptr<const F2MessageContent>& content) { completed.push_back(content->messageId()); },
        F2MessageService::kContentOptionIncludeEvents);
    EXPECT_THROW(fetcher->startWithCompletion([](const auto&) {}, 0), std::logic_error) << "already started";
    // Another message's content does not end it.
    service_->requestMessageContent(inbox_->indexPathForMessageId("m2"), 0);
    ASSERT_TRUE(waitFor([&] {
        // Waiting for m2 as well makes sure that the other message's content has been posted
        // before the fetcher's completions are compared.
        const auto all = heard();
        return completed.size() == 1 && std::find(all.begin(), all.end(), "m2") != all.end();
    }));
    EXPECT_EQ(completed, std::vector<std::string>{"m1"});
    EXPECT_FALSE(fetcher->isPending());
    const auto bodies = mail_->bodies("fetchMessageContent");
    // Exactly one request names m1 together with includeEvents, so the options given at the start
    // reach the server and the start asks once.
    EXPECT_EQ(std::count_if(bodies.begin(), bodies.end(),
                            [](const std::string& b) {
                                return b.find(R"("id":["m1"],"includeEvents":true)") != std::string::npos;
                            }),
              1);
    // Completed, it can start again: answered from the device this time.
    fetcher->startWithCompletion(
        [&](const std::shared_ptr<const F2MessageContent>& content) { completed.push_back(content->messageId()); }, 0);
    ASSERT_TRUE(waitFor([&] { return completed.size() == 2; }));
    EXPECT_EQ(mail_->bodies("fetchMessageContent").size(), 2u);  // m1 and m2 only
}

TEST_F(MessageServiceTest, AContentFetcherWaitsForTheTransportAndAsksAgainWhenItIsReady) {
    // The log is opened for the MESSAGE lines at INFO, since the tap below learns of the fetcher's
    // retries from them.
    kxConsole_resetForTesting();
    kxConsole_overrideConfig(platform::Value::dictionary(
        {{"MESSAGE", platform::Value::dictionary({{"stdoutLevel", "INFO"}, {"logfileLevel", "NONE"}})}}));
    std::mutex linesMutex;
    std::size_t retries = 0;  // guarded by linesMutex
    // Retries are counted in the log because they need not reach the gateway: a form asked for a
    // moment ago is not asked for again, so m3 can show one request there after two retries.
    kxConsole_installTap([&](LogLevelType, const std::string& text) {
        std::lock_guard lock(linesMutex);
        retries += text.find("F2MessageContentFetcher[messageIndexPath:4242.INBOX.m3] retrying") != std::string::npos;
    });
    const auto retried = [&] {
        std::lock_guard lock(linesMutex);
        return retries;
    };
    const auto askedForM3 = [&] {
        const auto bodies = mail_->bodies("fetchMessageContent");
        return std::count_if(bodies.begin(), bodies.end(),
                             [](const std::string& b) { return b.find(R"("id":["m3"])") != std::string::npos; });
    };
    // A transport that is not connected yet: nothing is asked until it reports itself ready.
    const auto idle = TarvoTransport::create(nullptr, false);
    const auto fetcher =
        F2MessageContentFetcher::fetcherWithMessageIndexPath(inbox_->indexPathForMessageId("m3"), service_, idle);
    std::atomic<int> completed{0};
    fetcher->startWithCompletion([&](const auto&) { ++completed; }, 0);
    // A request made after the start goes the same way and is answered: one the fetcher had made
    // at once would be at the gateway by now.
    service_->requestMessageContent(inbox_->indexPathForMessageId("m2"), 0);
    ASSERT_TRUE(waitFor([&] {
        const auto all = heard();
        return std::find(all.begin(), all.end(), "m2") != all.end();
    }));
    EXPECT_EQ(askedForM3(), 0);
    EXPECT_EQ(completed, 0);

    // Ready while the answer is still out: it asks again each time.
    gateway_->setHoldReplies(true);
    // Plays the part of the transport and tells its observers that it runs, without any connection
    // being made.
    const auto ready = [&] {
        for (const auto& observer : idle->observersFor<TarvoTransportStateRunningObserver>()) observer->runningStateDidStart();
    };
    ready();
    ASSERT_TRUE(waitFor([&] { return askedForM3() == 1; }));
    ready();
    // Two retries are logged, one for each ready(). The held reply keeps the fetcher pending
    // between them, since a completed one stops observing and would not hear the second.
    ASSERT_TRUE(waitFor([&] { return retried() == 2; }));
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return completed == 1 && !fetcher->isPending(); }));
    EXPECT_TRUE(idle->observersFor<TarvoTransportStateRunningObserver>().empty()) << "done: no longer observing";
    EXPECT_EQ(completed, 1);
    // The tap refers to locals of this test and has to be gone before they are.
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
}

// An unreadable reply is reported as a content error; the fetcher takes no content from it and
// waits on (for the next reconnection).
TEST_F(MessageServiceTest, AContentFetcherWaitsOnThroughAnUnreadableReply) {
    mail_->script("fetchMessageContent", testgateway::MailServices::Script::NotAnObject);
    const auto fetcher = F2MessageContentFetcher::fetcherWithMessageIndexPath(inbox_->indexPathForMessageId("m4"),
                                                                              service_, transport_);
    std::atomic<int> completed{0};
    fetcher->startWithCompletion([&](const auto&) { ++completed; }, 0);
    ASSERT_TRUE(waitFor([&] {
        const auto all = heard();
        return std::find(all.begin(), all.end(), "error") != all.end();
    }));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(fetcher->isPending());
}

TEST_F(MessageServiceTest, AContentFetcherRefusesMissingArguments) {
    const auto path = inbox_->indexPathForMessageId("m1");
    // Turns a refusal into its text, and a call that goes through into "no error", so that one
    // comparison covers both. Exceptions of other types pass on and fail the test.
    const auto message = [](auto&& make) {
        try {
            make();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { F2MessageContentFetcher::fetcherWithMessageIndexPath({"", "INBOX", kOwner}, service_, transport_); }),
              "messageIndexPath cannot be nil");
    EXPECT_EQ(message([&] { F2MessageContentFetcher::fetcherWithMessageIndexPath(path, nullptr, transport_); }),
              "messageService cannot be nil");
    EXPECT_EQ(message([&] { F2MessageContentFetcher::fetcherWithMessageIndexPath(path, service_, nullptr); }),
              "transport cannot be nil");
    EXPECT_EQ(message([&] { F2MessageContentFetcher::fetcherWithMessageIndexPath(path, service_, transport_)->startWithCompletion({}, 0); }),
              "completion cannot be nil");
}

// Looks the message up afresh, because stored messages are constant and a change puts a new one in
// place. Gives null both when the id is not there and when what is stored under it is not a draft.
std::shared_ptr<const F2DraftMessage> storedDraft(const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox, const std::string& id) {
    return std::dynamic_pointer_cast<const F2DraftMessage>(mailbox->messageHeaderForId(id));
}

// The states used here are 1 for waiting on uploads, 4 for being sent, 2 for failed and 0 for a
// draft. Message 77 goes from 1 to 4, message 79 from 1 to 2 and then, moved to the drafts, to 0.
TEST_F(MessageServiceTest, AnUnsentMessageIsSentOnceItsUploadsAreDoneAndCanGoBackToTheDrafts) {
    const auto unsent = service_->mailboxForPath({"LOCAL_UNSENT", kOwner});
    const auto drafts = service_->mailboxForPath({"LOCAL_DRAFT", kOwner});
    ASSERT_TRUE(unsent && drafts);
    // Stores an unsent message and returns the object it stored. The extra text is pasted in
    // before the closing brace, so it has to begin with a comma.
    const auto draft = [&](const std::string& id, int state, const std::string& extra = "") {
        const auto json = mail_test::parse(R"({"timestamp":1552555800,"pendingType":5,"subject":"Hi","content":"Body",)"
                                           R"("recipients":[{"uuid":5001,"flags":1}],"state":)" +
                                           std::to_string(state) + extra + "}");
        auto message = std::make_shared<const F2DraftMessage>(json, F2MessageIndexPath(id, "LOCAL_UNSENT", kOwner));
        unsent->addOrUpdateLocalMessages({message});
        return message;
    };

    // Waiting for its uploads, all done: stored as being sent, and the store's compose request
    // goes out: the engine's own body for the same message but for the documented differences
    // (here: the upload attachment reduced to the members it has, where the engine writes null
    // for each missing one).
    const auto ready = draft("77", 1, R"(,"fileUploadAttachments":[{"fileNode":"n1","displayName":"a.pdf"}])");
    service_->sendMessage(ready);
    EXPECT_EQ(storedDraft(unsent, "77")->state(), 4);
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("compose").size() == 1; }));
    // Builds a second copy of message 77 the way the mail engine does, from the same id and JSON,
    // so its compose text can serve as the expected body.
    const auto engineCopy = MSG::cOutboxHandler::createUnsentMessage("77", ready->json());
    cLockableGuard guard(*engineCopy);
    Json::Value engineBody = mail_test::parse(engineCopy->ConstructComposeString(MSG::UUID(kOwner)));
    // getMemberNames() returns a list of its own, so members can be removed while the loop goes
    // through it.
    for (auto& upload : engineBody["compose"]["fileUploadAttachments"])
        for (const auto& name : upload.getMemberNames())
            if (upload[name].isNull()) upload.removeMember(name);
    EXPECT_EQ(mail_test::parse(mail_->bodies("compose")[0]), engineBody);

    // Sent or being sent, or not an unsent message: refused, nothing changes.
    EXPECT_THROW(service_->sendMessage(storedDraft(unsent, "77")), std::invalid_argument);
    const auto inDrafts = std::make_shared<const F2DraftMessage>(ready->json(), F2MessageIndexPath("78", "LOCAL_DRAFT", kOwner));
    EXPECT_THROW(service_->sendMessage(inDrafts), std::invalid_argument);

    // An upload not finished: the request cannot be made, so the message fails instead of waiting for ever.
    service_->sendMessage(draft("79", 1, R"(,"fileUploadAttachments":[{"displayName":"b.pdf"}])"));
    // The attachment of 79 has no fileNode, which the one of 77 had, so no request can be built.
    // State 2 and the compose count, still 1 at the end, show that nothing was sent.
    EXPECT_EQ(storedDraft(unsent, "79")->state(), 2);

    // Back to the drafts: a draft there, gone from the unsent mailbox.
    const auto back = service_->moveUnsentMessageToDraft(storedDraft(unsent, "79"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mailboxId(), "LOCAL_DRAFT");
    EXPECT_EQ(storedDraft(drafts, "79")->state(), 0);
    // The move changes the pending type from 5 to 6 along with the state, so the message is a
    // plain draft again and keeps its id.
    EXPECT_EQ(storedDraft(drafts, "79")->pendingType(), 6);
    EXPECT_FALSE(unsent->messageHeaderForId("79"));
    EXPECT_EQ(mail_->bodies("compose").size(), 1u);
}

// Uploads whose states the test sets; observers are told on the calling thread.
class FakeUpload : public F2FileUploadDocument {
public:
    explicit FakeUpload(std::string url, int state) : url_(std::move(url)), state_(state) {}
    int state() const override { return state_; }
    // Counts the call and leaves the state alone; the test decides when an upload moves on.
    void start() override { ++starts; }
    std::string url() const override { return url_; }
    std::string mimeType() const override { return "application/pdf"; }
    std::string displayableName() const override { return "Report.pdf"; }
    std::string hashFunction() const override { return "SHA-256"; }
    std::string hashValue() const override { return "ab12"; }
    // The answers are made from the URL, so a compose body shows which upload it was filled from:
    // u2 gives node-u2.
    std::optional<std::string> responseFileName() const override { return "stored-" + url_; }
    std::optional<std::string> responseNode() const override { return "node-" + url_; }
    void removeLink(const F2FileUploadDocumentLink& link) override { removedLinks.push_back(link.jsonObject()); }
    std::uint64_t addStateObserver(StateObserver observer) override {
        std::lock_guard lock(mutex_);
        observers_[++next_] = std::move(observer);
        return next_;
    }
    void removeStateObserver(std::uint64_t id) override {
        std::lock_guard lock(mutex_);
        observers_.erase(id);
    }
    // Sets the state first, so an observer that asks for it while being told gets the new one. The
    // observers are copied under the lock and called without it: one that removes itself during
    // the call would otherwise try to lock a mutex its thread already holds.
    void setState(int state) {
        state_ = state;
        std::map<std::uint64_t, StateObserver> copy;
        {
            std::lock_guard lock(mutex_);
            copy = observers_;
        }
        for (const auto& [id, observer] : copy) observer(state);
    }
    std::atomic<int> starts{0};
    std::vector<Json::Value> removedLinks;

private:
    const std::string url_;
    std::atomic<int> state_;
    std::mutex mutex_;  // guards observers_ and next_
    std::map<std::uint64_t, StateObserver> observers_;
    std::uint64_t next_ = 0;
};

// Keeps one document per URL and makes it as not started when it is first asked for. Messages that
// name the same URL share the document, and a test can ask first and set a state before the
// service comes to it.
class FakeUploads : public F2FileUploadService {
public:
    std::shared_ptr<F2FileUploadDocument> findOrCreateUploadDocumentFromURL(
        const std::string& url, std::shared_ptr<const F2FileUploadDocumentLink>) override {
        auto& document = documents[url];
        if (!document) document = std::make_shared<FakeUpload>(url, F2FileUploadDocument::NotStarted);
        return document;
    }
    std::map<std::string, std::shared_ptr<FakeUpload>> documents;
};

TEST_F(MessageServiceTest, TheStoresOutboxAndTheMailEnginesBothHearTheServer) {
    // The mail engine reads the same outbox queue through the connected listeners, and connects
    // after the store (as in a session): both hear every change.
    auto engineHeard = std::make_shared<std::atomic<int>>(0);
    const auto outbox = manager_->findOrCreate(kOwner, "MSG_OUTBOX");
    outbox->store()->connectOnAddOrUpdate([engineHeard](const std::string& id, auto&&...) {
        if (id == "s2") ++*engineHeard;
    });
    std::vector<std::string> updates;
    service_->notifications()->addMessageUpdateObserver(ear_, [&](const platform::Notification& n) {
        const auto& info = F2MessageNotificationInfo::from(n);
        if (info.indexPath && info.header) updates.push_back(info.indexPath->mailboxId() + " " + info.indexPath->messageId());
    });
    services_->putItem(kOwner, "MSG_OUTBOX", "s2", R"({"subject":"Sent too","flags":[],"tags":[]})", {}, true);
    ASSERT_TRUE(waitFor([&] { return std::find(updates.begin(), updates.end(), "OUTBOX s2") != updates.end(); }));
    ASSERT_TRUE(waitFor([&] { return *engineHeard == 1; }));
    outbox->store()->connectOnAddOrUpdate({});
}

// A folder list whose pending updates the test reports.
class FakeFolderList : public F2MessageServiceFolderList {
public:
    void start() override { started = true; }
    bool hasPendingUpdates() const override { return pending; }
    // Clears the pending mark, so the list reports nothing more until the test calls report()
    // again.
    void processUpdates() override {
        ++processed;
        pending = false;
    }
    std::optional<std::size_t> indexForTagId(const std::string& tagId) const override {
        return tagId == "T100" ? std::optional<std::size_t>(0) : std::nullopt;
    }
    F2MessageFolder::Ptr tagAtIndex(std::size_t) const override {
        return F2MessageFolder::tagWithIdPath({"T100", kColleague}, mail_test::parse(R"({"name":"Clients"})"));
    }
    // The answer has to be in place before the base class is told, since whoever hears of the
    // change may ask hasPendingUpdates() at once.
    void report(bool value) {
        pending = value;
        didChangePendingUpdates();
    }
    bool started = false;
    bool pending = false;
    int processed = 0;
    static constexpr std::uint32_t kColleague = 5001;
};

// Keeps the lists it makes, so that a test can report updates on them, together with the owner
// each was made for. The mailboxes of the account have to be there when the list is made, which
// the count of 4 checks.
struct FakeListFactories : F2MessageListFactories {
    std::shared_ptr<F2MessageServiceFolderList> makeFolderList(const FolderListArguments& arguments) override {
        lists.push_back(std::make_shared<FakeFolderList>());
        owners.push_back(arguments.owner);
        EXPECT_EQ(arguments.mailboxes.size(), 4u);
        return lists.back();
    }
    std::vector<std::shared_ptr<FakeFolderList>> lists;
    std::vector<std::int32_t> owners;
};

TEST_F(MessageServiceTest, AFolderListsBurstOfPendingUpdatesIsProcessedOnce) {
    EXPECT_FALSE(service_->folderListForOwner(kOwner)) << "without the lists' factories: no folder list";
    const auto factories = std::make_shared<FakeListFactories>();
    // The factories are shared by the process and are set just around the call that makes the
    // colleague's account and its list. The owner's account was made by the fixture without them
    // and has no list.
    F2MessageListFactories::setShared(factories);
    services_->allowOwner(kUser, static_cast<std::int32_t>(kColleague));
    const auto list = service_->folderListForOwner(kColleague);
    F2MessageListFactories::setShared(nullptr);
    ASSERT_EQ(factories->lists.size(), 1u);
    EXPECT_EQ(list, factories->lists[0]);
    EXPECT_TRUE(factories->lists[0]->started);
    EXPECT_EQ(factories->owners, std::vector<std::int32_t>{static_cast<std::int32_t>(kColleague)});

    const auto& fake = factories->lists[0];
    ASSERT_TRUE(platform::Clock::isVirtual());
    // Moves the virtual clock and then runs the main loop, because a timer that has fallen due
    // fires only when the loop runs.
    const auto pass = [](double seconds) {
        platform::Clock::advance(seconds);
        platform::RunLoop::main().runUntil([] { return false; }, 0.05);
    };
    fake->report(true);
    fake->report(false);  // no pending updates: nothing scheduled
    pass(0.06);
    fake->report(true);   // within the delay: starts it again
    pass(0.06);
    // The clock is now at 0.12 s but just 0.06 s after the report that started the delay again, so
    // nothing has run. The next step makes it 0.12 s, which is enough. Had the second report not
    // restarted the delay, the work could have been done already at this point.
    EXPECT_EQ(fake->processed, 0);
    pass(0.06);
    ASSERT_TRUE(waitFor([&] { return fake->processed == 1; }));
    // Another 0.3 s would bring out a second run if the first report still had one of its own.
    pass(0.3);
    EXPECT_EQ(fake->processed, 1);
    // A tag the list knows is found through it; mailboxes without it.
    EXPECT_EQ(service_->folderAtIdPath({"T100", kColleague})->name(), "Clients");
    EXPECT_EQ(service_->folderAtIdPath({"OUTBOX", kColleague})->folderId(), "OUTBOX");
    EXPECT_FALSE(service_->folderAtIdPath({"T999", kColleague}));
}

// The service keeps one folder count observer over every mailbox of every account it makes, and
// the main user's inbox status over the user's inbox; without the factories it keeps neither.
TEST_F(MessageServiceTest, TheServiceMakesTheFolderCountsAndTheInboxStatusThroughTheFactories) {
    EXPECT_FALSE(service_->folderCountObserver());
    EXPECT_FALSE(service_->msgStatus());
    EXPECT_FALSE(service_->badgeNumberController());
    // Makes a real count observer but an empty inbox status, and notes what the status was to be
    // made from: the counts, the owner and the inbox. The test compares these with what the
    // service gives out.
    struct CountingFactories : FakeListFactories {
        std::shared_ptr<F2MessageFolderCountObserver> makeFolderCountObserver(const std::shared_ptr<F2MessageNotifications>& hub) override {
            counts = F2MessageFolderCountObserver::create(hub);
            return counts;
        }
        InboxStatus makeInboxStatus(const std::shared_ptr<F2MessageFolderCountObserver>& given, std::int32_t owner,
                                    const std::shared_ptr<KXATarvoPrefManager>&, const std::shared_ptr<F2MessageMailboxTarvoQ>& inbox) override {
            statusCounts = given;
            statusOwners.push_back(owner);
            statusInbox = inbox;
            return {};
        }
        std::shared_ptr<F2MessageFolderCountObserver> counts, statusCounts;
        std::vector<std::int32_t> statusOwners;
        std::shared_ptr<F2MessageMailboxTarvoQ> statusInbox;
    };
    // The count for the inbox folder goes by the tag 00000001. The fixture's ten messages have no
    // tags and do not count, which leaves 1 for the owner and 2 for the colleague.
    const auto unreadInInbox = [](const std::string& id) { return R"({"subject":")" + id + R"(","flags":[],"tags":["00000001"]})"; };
    // Pushed, as the server tells of a new message: nothing else would bring it once the
    // fixture's own listings are answered.
    services_->putItem(kOwner, "MSG_INBOX", "t1", unreadInInbox("t1"), {}, true);
    services_->allowOwner(kUser, static_cast<std::int32_t>(kColleague));
    services_->putItem(kColleague, "MSG_INBOX", "c1", unreadInInbox("c1"));
    services_->putItem(kColleague, "MSG_INBOX", "c2", unreadInInbox("c2"));
    ASSERT_TRUE(waitFor([&] { return inbox_->tarvoQ()->store()->count() == 11; }));

    const auto factories = std::make_shared<CountingFactories>();
    F2MessageListFactories::setShared(factories);
    // A second service over the same owner, made while the factories are set; the fixture's own
    // was made without them.
    auto service = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {});
    F2MessageListFactories::setShared(nullptr);
    ASSERT_TRUE(factories->counts);
    EXPECT_EQ(service->folderCountObserver(), factories->counts);
    EXPECT_EQ(factories->statusCounts, factories->counts);
    EXPECT_EQ(factories->statusOwners, std::vector<std::int32_t>{kOwner});
    EXPECT_EQ(factories->statusInbox, service->mailboxForPath({"INBOX", kOwner}));
    const auto& counts = *factories->counts;
    // Counts that the first sync reaches while (or just after) they count are settled by a recount.
    const auto settlesAt = [&](std::int32_t owner, std::uint64_t expected) {
        const F2MessageFolderIdPath inbox{"INBOX", owner}, inboxTag{"00000001", owner};
        // The count is first awaited as at least the expected one, since a count taken during the
        // sync may run high and is put right by the recount. The exact number is required only at
        // the end, when nothing is being counted or settled.
        if (!waitFor([&] { return counts.countForFolderAtIdPath(inboxTag) >= expected && !counts.isCountingMailbox(inbox); })) return false;
        // Each round lets one recount delay pass and waits for that count. Three rounds are the
        // limit, so a mailbox that does not settle makes the check fail instead of looping on.
        for (int round = 0; round < 3 && counts.isSettlingMailbox(inbox); ++round) {
            platform::RunLoop::main().advance(F2MessageFolderCountObserver::kRecountDelay);
            if (!waitFor([&] { return !counts.isCountingMailbox(inbox); })) return false;
        }
        return !counts.isSettlingMailbox(inbox) && counts.countForFolderAtIdPath(inboxTag) == expected;
    };
    EXPECT_TRUE(settlesAt(kOwner, 1));
    // A shared mailbox's account, made later, is counted by the same observer.
    service->findOrCreateAccountForOwner(static_cast<std::int32_t>(kColleague));
    EXPECT_TRUE(settlesAt(static_cast<std::int32_t>(kColleague), 2));
    EXPECT_EQ(factories->statusOwners.size(), 1u) << "only the main user has an inbox status";
    service.reset();
}

// Adds fake uploads, the unsent and draft mailboxes and a record of message updates to the service
// fixture. A test stores messages, starts the compose observer with the fake uploads, moves the
// uploads on by hand, and reads the outcome from the stored state, the compose requests and the
// local notifications.
class ComposeObserverTest : public MessageServiceTest {
protected:
    void SetUp() override {
        MessageServiceTest::SetUp();
        platform::LocalNotifications::resetForTesting();
        unsent_ = service_->mailboxForPath({"LOCAL_UNSENT", kOwner});
        drafts_ = service_->mailboxForPath({"LOCAL_DRAFT", kOwner});
        ASSERT_TRUE(unsent_ && drafts_);
        service_->notifications()->addMessageUpdateObserver(updateEar_, [this](const platform::Notification& n) {
            const auto& info = F2MessageNotificationInfo::from(n);
            if (!info.indexPath) return;
            // An update with an old and a new header is a change, with a new one alone an
            // addition, and without a new one a removal.
            const char* kind = info.originalHeader && info.header ? "change " : info.header ? "add " : "remove ";
            updates_.push_back(kind + info.indexPath->messageId());
        });
    }
    void TearDown() override {
        // Done here and not in the test, so the tap also goes when a failed ASSERT ends the test
        // early.
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
        MessageServiceTest::TearDown();
    }
    // A message of the unsent mailbox in state 1 (or a draft) with uploads of these URLs; storing
    // an id again changes that message.
    void waitingMessage(const std::string& id, const std::vector<std::string>& urls, const std::string& subject = "Files",
                        const std::string& mailbox = "LOCAL_UNSENT") {
        Json::Value json = mail_test::parse(R"({"timestamp":1552555800,"pendingType":5,"content":"See",)"
                                            R"("recipients":[{"uuid":5001,"flags":1}],"state":1})");
        json["subject"] = subject;
        // A draft gets pending type 6 and state 0, the same values that an unsent message has
        // after it is moved back to the drafts.
        if (mailbox != "LOCAL_UNSENT") {
            json["pendingType"] = 6;
            json["state"] = 0;
        }
        for (const auto& url : urls) {
            Json::Value upload(Json::objectValue);
            upload["serialisedFileUpload"]["url"] = url;
            upload["displayName"] = url;
            json["fileUploadAttachments"].append(upload);
        }
        (mailbox == "LOCAL_UNSENT" ? unsent_ : drafts_)
            ->addOrUpdateLocalMessages(
                {std::make_shared<const F2DraftMessage>(std::move(json), F2MessageIndexPath(id, mailbox, kOwner))});
    }
    // Gives -1 when the message is not in the unsent mailbox, which no stored state used here
    // equals, so a deleted message can be told from a failed one.
    std::int64_t stateOf(const std::string& id) {
        const auto draft = storedDraft(unsent_, id);
        return draft ? draft->state() : -1;
    }
    // Whether an update ("add 81", "change 81", "remove 81") was delivered; the observer hears
    // each one in the same delivery.
    bool heard(const std::string& update) { return std::count(updates_.begin(), updates_.end(), update) > 0; }
    // The compose requests' duplicate tokens, in the order they went out.
    std::vector<std::int64_t> composedTokens() {
        // The token is the message id as a number, 81 for message 81, so the list shows which
        // messages were sent and whether one went twice.
        std::vector<std::int64_t> tokens;
        for (const auto& body : mail_->bodies("compose"))
            tokens.push_back(mail_test::parse(body)["compose"]["duplicateToken"].asInt64());
        return tokens;
    }
    std::shared_ptr<FakeUploads> uploads_ = std::make_shared<FakeUploads>();
    std::shared_ptr<F2MessageMailboxTarvoQ> unsent_;
    std::shared_ptr<F2MessageMailboxTarvoQ> drafts_;
    std::shared_ptr<int> updateEar_ = std::make_shared<int>(0);
    std::vector<std::string> updates_;  // main thread only
};

TEST_F(ComposeObserverTest, AfterARestartAWaitingMessageIsSentOnceItsUploadsSucceedAndOneWhoseUploadFailedFailsAtOnce) {
    // Prepares what a restart would find: u1 has been uploaded and u0 has failed. Message 80 needs
    // both and can no longer be sent. Message 81 needs u1 and u2, and u2 is made as not started
    // when the observer asks for it.
    uploads_->findOrCreateUploadDocumentFromURL("u1", nullptr);
    uploads_->documents["u1"]->setState(F2FileUploadDocument::Succeeded);
    uploads_->findOrCreateUploadDocumentFromURL("u0", nullptr);
    uploads_->documents["u0"]->setState(F2FileUploadDocument::Failed);
    waitingMessage("80", {"u1", "u0"});
    waitingMessage("81", {"u1", "u2"});
    // Stored before the start, as at a restart: only the look-through finds them.
    ASSERT_TRUE(waitFor([&] { return heard("add 80") && heard("add 81"); }));
    const auto observer = service_->composeObserver();
    observer->startObservingWithFileUploadService(uploads_);
    EXPECT_THROW(observer->startObservingWithFileUploadService(uploads_), std::logic_error);
    ASSERT_TRUE(waitFor([&] { return observer->isWaiting({"81", "LOCAL_UNSENT", kOwner}); }));
    EXPECT_EQ(uploads_->documents["u2"]->starts, 1) << "the unfinished upload is started";
    EXPECT_EQ(uploads_->documents["u1"]->starts, 0);
    // The one whose upload had failed before the restart is failed at once, not watched.
    ASSERT_TRUE(waitFor([&] { return stateOf("80") == 2 && platform::LocalNotifications::presented().size() == 1; }));
    EXPECT_FALSE(observer->isWaiting({"80", "LOCAL_UNSENT", kOwner}));
    EXPECT_EQ(uploads_->documents["u0"]->starts, 0);

    // A change of the waiting message (it stays in the unsent mailbox): still the one watch.
    waitingMessage("81", {"u1", "u2"}, "Files, changed");
    ASSERT_TRUE(waitFor([&] { return heard("change 81"); }));
    EXPECT_EQ(uploads_->documents["u2"]->starts, 1) << "not taken on a second time";

    uploads_->documents["u2"]->setState(F2FileUploadDocument::Uploading);
    uploads_->documents["u2"]->setState(F2FileUploadDocument::Succeeded);
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("compose").size() == 1; }));
    EXPECT_EQ(stateOf("81"), 4);
    const auto compose = mail_test::parse(mail_->bodies("compose")[0])["compose"];
    ASSERT_EQ(compose["fileUploadAttachments"].size(), 2u);
    // The node and the stored name were not in the message as it was stored. They come from the
    // upload documents and are filled in when the message is sent.
    EXPECT_EQ(compose["fileUploadAttachments"][1]["fileNode"].asString(), "node-u2");
    EXPECT_EQ(compose["fileUploadAttachments"][0]["fileName"].asString(), "stored-u1");
    EXPECT_EQ(compose["subject"].asString(), "Files, changed") << "what is stored at send time goes out";
    EXPECT_FALSE(observer->isWaiting({"81", "LOCAL_UNSENT", kOwner}));

    // Taken on again (a look-through and an add notification): being sent already, not sent twice.
    observer->addUnsentMessage(storedDraft(unsent_, "81"));
    const Json::Value original = storedDraft(unsent_, "81")->json();
    Json::Value again = original;
    // Pretends to be a look-through that still saw the message waiting. The copy says state 1
    // while the stored message is at 4, and the stored one has to decide.
    again["state"] = 1;
    observer->addUnsentMessage(std::make_shared<const F2DraftMessage>(again, F2MessageIndexPath("81", "LOCAL_UNSENT", kOwner)));
    // A message without uploads that appears in the unsent mailbox goes at once.
    waitingMessage("82", {});
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("compose").size() == 2; }));
    // Message 82 was taken on after the two repeats for 81, so if either had sent anything, a
    // second 81 would stand before 82 in this list.
    EXPECT_EQ(composedTokens(), (std::vector<std::int64_t>{81, 82}));
    EXPECT_EQ(platform::LocalNotifications::presented().size(), 1u);
}

TEST_F(ComposeObserverTest, AFailedUploadFailsTheMessageAndDeletedOnesLetTheirUploadsGo) {
    const auto observer = service_->composeObserver();
    observer->startObservingWithFileUploadService(uploads_);
    waitingMessage("83", {"u3"});
    ASSERT_TRUE(waitFor([&] { return observer->isWaiting({"83", "LOCAL_UNSENT", kOwner}); }));
    // TooLarge ends the wait just as a failed upload does: the message goes to state 2 and one
    // notification is shown.
    uploads_->documents["u3"]->setState(F2FileUploadDocument::TooLarge);
    ASSERT_TRUE(waitFor([&] { return stateOf("83") == 2 && !platform::LocalNotifications::presented().empty(); }));
    EXPECT_EQ(platform::LocalNotifications::presented(),
              (std::vector<platform::LocalNotification>{
                  {"Message failed to send.", platform::LocalNotification::kDefaultSoundName}}));

    // A waiting message deleted: no longer watched, and its upload loses the message's link.
    waitingMessage("84", {"u4"});
    ASSERT_TRUE(waitFor([&] { return observer->isWaiting({"84", "LOCAL_UNSENT", kOwner}); }));
    unsent_->deleteMessages({unsent_->messageHeaderForId("84")}, false);
    ASSERT_TRUE(waitFor([&] { return !observer->isWaiting({"84", "LOCAL_UNSENT", kOwner}); }));
    ASSERT_EQ(uploads_->documents["u4"]->removedLinks.size(), 1u);
    EXPECT_EQ(uploads_->documents["u4"]->removedLinks[0], mail_test::parse(R"({"app":"MSG","messageId":"84","owner":4242})"));
    // The upload finishes after its message is gone. If the watch were still there this would send
    // 84, which the check of its state at the end would show.
    uploads_->documents["u4"]->setState(F2FileUploadDocument::Succeeded);
    // Taken on when it is no longer there (a look-through that went stale): nothing goes out.
    Json::Value gone = storedDraft(unsent_, "83")->json();
    gone["state"] = 1;
    // Without attachments there is nothing to wait for, so the one thing that keeps this message
    // from being sent is that the mailbox does not have it.
    gone.removeMember("fileUploadAttachments");
    observer->addUnsentMessage(std::make_shared<const F2DraftMessage>(gone, F2MessageIndexPath("86", "LOCAL_UNSENT", kOwner)));

    // A draft deleted: its upload loses the draft's link too.
    waitingMessage("89", {"u7"}, "Draft", "LOCAL_DRAFT");
    ASSERT_TRUE(drafts_->messageHeaderForId("89"));
    drafts_->deleteMessages({drafts_->messageHeaderForId("89")}, false);
    // The count is asked first, because documents["u7"] on a missing entry would insert an empty
    // pointer, which is then followed.
    ASSERT_TRUE(waitFor([&] { return uploads_->documents.count("u7") && !uploads_->documents["u7"]->removedLinks.empty(); }));
    EXPECT_EQ(uploads_->documents["u7"]->removedLinks[0], mail_test::parse(R"({"app":"MSG","messageId":"89","owner":4242})"));

    // An upload added to a waiting message after it was taken on (the change is not looked at):
    // at send time it is not among the uploaded ones, so the message fails, with the upload named.
    auto missing = std::make_shared<std::vector<std::string>>();
    kxConsole_resetForTesting();
    kxConsole_overrideConfig(platform::Value::dictionary(
        {{"MESSAGE", platform::Value::dictionary({{"stdoutLevel", "ERROR"}, {"logfileLevel", "NONE"}})}}));
    auto missingMutex = std::make_shared<std::mutex>();
    // The tap owns its list and mutex through shared pointers, so a line logged after the test
    // body has ended still has somewhere to go. TearDown takes it out.
    kxConsole_installTap([missing, missingMutex](LogLevelType, const std::string& text) {
        if (text.find("cannot find uploaded attachment") == std::string::npos) return;
        std::lock_guard guard(*missingMutex);
        missing->push_back(text);
    });
    waitingMessage("90", {"u8"});
    ASSERT_TRUE(waitFor([&] { return observer->isWaiting({"90", "LOCAL_UNSENT", kOwner}); }));
    waitingMessage("90", {"u8", "u9"});
    ASSERT_TRUE(waitFor([&] { return heard("change 90"); }));
    // The observer waits for u8 alone, since the change that added u9 was not looked at. This
    // success therefore starts the send, which goes by the stored message, finds u9 there and has
    // no uploaded document for it.
    uploads_->documents["u8"]->setState(F2FileUploadDocument::Succeeded);
    ASSERT_TRUE(waitFor([&] { return stateOf("90") == 2 && platform::LocalNotifications::presented().size() == 2; }));
    {
        std::lock_guard guard(*missingMutex);
        ASSERT_EQ(missing->size(), 1u);
        EXPECT_NE(missing->front().find("cannot find uploaded attachment u9 for message"), std::string::npos) << missing->front();
    }

    // Sends and failures run one after another: once a later message went out, none of the
    // above did.
    waitingMessage("85", {});
    ASSERT_TRUE(waitFor([&] { return stateOf("85") == 4; }));
    EXPECT_EQ(stateOf("84"), -1) << "a deleted message is not sent (which would store it back)";
    EXPECT_EQ(stateOf("86"), -1);
    ASSERT_TRUE(waitFor([&] { return !mail_->bodies("compose").empty(); }));
    // Message 85 alone was sent: 83 and 90 failed, 84 was deleted, 86 was never stored and 89 was
    // a draft.
    EXPECT_EQ(composedTokens(), (std::vector<std::int64_t>{85}));
}

}  // namespace

// The user's own account opened on a worker, as a launch makes it: the queues are not open before.
class OwnAccountOpeningTest : public mail_test::MailGatewayTest {
protected:
    // Keeps the inbox that the status is made over, so a test can compare it with the mailbox the
    // service gives out.
    struct StatusFactories : FakeListFactories {
        InboxStatus makeInboxStatus(const std::shared_ptr<F2MessageFolderCountObserver>&, std::int32_t,
                                    const std::shared_ptr<KXATarvoPrefManager>&, const std::shared_ptr<F2MessageMailboxTarvoQ>& inbox) override {
            statusInbox = inbox;
            return {};
        }
        std::shared_ptr<F2MessageMailboxTarvoQ> statusInbox;
    };
    void SetUp() override {
        MailGatewayTest::SetUp();
        for (int i = 1; i <= 10; ++i)
            services_->putItem(kOwner, "MSG_INBOX", "m" + std::to_string(i), R"({"subject":"S","flags":[],"tags":[]})");
        startOwner();
        // Stays set for the whole test, not just around the call that makes the service: the
        // account is finished after that call has returned, and the folder list and the inbox
        // status are made then.
        F2MessageListFactories::setShared(factories_);
    }
    void TearDown() override {
        F2MessageListFactories::setShared(nullptr);
        MailGatewayTest::TearDown();
    }
    std::shared_ptr<F2MessageService> openOnWorker() {
        // The last argument has the account opened on a worker, so the call returns before the
        // mailboxes are there.
        return F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {}, true);
    }
    const std::shared_ptr<StatusFactories> factories_ = std::make_shared<StatusFactories>();
};

// The main thread's first use finishes the account itself once the queues are open (nothing of the
// main queue runs meanwhile); the inbox status and whoever waits for the opening follow at once.
TEST_F(OwnAccountOpeningTest, AMailboxUsedOnTheMainThreadRightAfterCreationIsThereWithTheStatusOverIt) {
    auto service = openOnWorker();
    bool opened = false;
    service->whenOpened([&] { opened = true; });
    EXPECT_FALSE(opened) << "the account is finished on the main thread, which has not run since";
    const auto inbox = service->mailboxForPath({"INBOX", kOwner});
    ASSERT_TRUE(inbox);
    // No waitFor stands between the look-up and this check, so the callback must have been run by
    // mailboxForPath itself and not by a job of the main queue.
    EXPECT_TRUE(opened);
    EXPECT_EQ(factories_->statusInbox, inbox);
    ASSERT_EQ(factories_->lists.size(), 1u);
    EXPECT_TRUE(factories_->lists[0]->started);
    EXPECT_EQ(service->findOrCreateAccountForOwner(kOwner)->mailboxTarvoQs.size(), 4u);
    EXPECT_TRUE(waitFor([&] { return inbox->tarvoQ()->store()->count() == 10; }));
    // Nothing is finished twice when the main queue's own finishing job runs later (the worker's
    // job, holding the service, has posted it once it is gone).
    ASSERT_TRUE(waitFor([&] { return service.use_count() == 1; }));
    // Jobs of the main queue run in the order they were added, so once this one has run, the
    // finishing job posted before it has run too. Still one folder list then means that it found
    // nothing left to do.
    bool later = false;
    platform::dispatch::Queue::main()->async([&] { later = true; });
    ASSERT_TRUE(waitFor([&] { return later; }));
    EXPECT_EQ(factories_->lists.size(), 1u);
    service.reset();
}

// A message the server sends while the queues open is in the inbox once they are, and heard as an
// update; a worker that needs the account meanwhile waits until the main thread has finished it.
TEST_F(OwnAccountOpeningTest, AMessageArrivingDuringTheOpeningIsInTheInboxAWorkerFindsOnceItIsOpen) {
    auto service = openOnWorker();
    auto heard = std::make_shared<std::atomic<int>>(0);
    const auto ear = std::make_shared<int>(0);
    auto all = std::make_shared<std::vector<std::string>>();
    // Registered before the message is put on the gateway, so its arrival cannot be missed,
    // whenever in the opening it comes.
    service->notifications()->addMessageUpdateObserver(ear, [heard, all](const platform::Notification& n) {
        const auto& info = F2MessageNotificationInfo::from(n);
        if (info.indexPath) all->push_back(info.indexPath->messageId() + (info.header ? "+" : "-"));
        if (info.indexPath && info.indexPath->messageId() == "n1") ++*heard;
    });
    services_->putItem(kOwner, "MSG_INBOX", "n1", R"({"subject":"New","flags":[],"tags":[]})", {}, true);
    std::atomic<bool> found{false};
    std::shared_ptr<const F2MessageAccount> account;
    std::thread worker([&] {
        account = service->accountForOwner(kOwner);
        found = true;
    });
    // The worker is blocked in accountForOwner() until the main thread finishes the account, so
    // the main loop has to run here. Joining first would leave both threads waiting for each
    // other.
    ASSERT_TRUE(waitFor([&] { return found.load(); }));
    worker.join();
    ASSERT_TRUE(account);
    const auto inbox = account->mailbox("INBOX");
    ASSERT_TRUE(inbox);
    EXPECT_EQ(inbox, service->mailboxForPath({"INBOX", kOwner}));
    ASSERT_TRUE(waitFor([&] { return inbox->tarvoQ()->store()->count() == 11 && inbox->messageHeaderForId("n1"); }));
    // At least one update is required, not exactly one, because the test does not fix whether n1
    // comes with the first listing, by push, or both.
    EXPECT_TRUE(waitFor([&] { return *heard >= 1; })) << ::testing::PrintToString(*all);
    service->notifications()->removeMessageUpdateObserver(ear.get());
    service.reset();
}
