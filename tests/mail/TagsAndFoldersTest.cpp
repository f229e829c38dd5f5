/*
 * Checks mail folders and tags at three levels: the folder objects, the exact text of the tag
 * requests, and the queue that keeps a device's tags in step with the server. In the queue tests
 * an observer writes each announced folder change into heard_, and the tests wait for a line there
 * before they go on, because changes arrive in their own time. Server changes travel through the
 * queue to the observer. Local changes are in the queue's store at once, and their request reaches
 * the server later.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MailGatewayTestSupport.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/mail/Message/API/F2MessageTagRequests.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2MessageTagsTarvoQ.h"

namespace {

using transport_test::waitFor;

TEST(MessageFolderTest, KindsNamesAndEquality) {
    const auto inbox = F2MessageFolder::folderWithIdPath({"00000001", 1000});
    ASSERT_TRUE(inbox);
    EXPECT_EQ(inbox->name(), "Inbox");
    EXPECT_EQ(inbox->mailboxId(), "INBOX");
    const auto sent = F2MessageFolder::folderWithIdPath({"OUTBOX", 1000});
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->name(), "Sent");
    EXPECT_EQ(sent->mailboxId(), "OUTBOX");
    // Only built-in folders can be made from an id alone. A tag id gives nothing here, because its
    // name has to come from JSON through tagWithIdPath.
    EXPECT_FALSE(F2MessageFolder::folderWithIdPath({"T100", 1000}));
    // A mailbox takes any id, here an unknown one, and uses it as the name.
    EXPECT_EQ(F2MessageFolder::mailboxWithIdPath({"ARCHIVE", 1000})->name(), "ARCHIVE");

    Json::Value json(Json::objectValue);
    json["name"] = "Clients";
    json["visible"] = false;
    json["category"] = 1;
    const auto tag = F2MessageFolder::tagWithIdPath({"T100", 1000}, json);
    // A tag is no mailbox of its own: its messages live in INBOX.
    EXPECT_EQ(tag->mailboxId(), "INBOX");
    EXPECT_FALSE(tag->visible());
    EXPECT_TRUE(tag->category());
    // Renaming returns a new folder and leaves the old one as it was, so holders of the old object
    // see no change.
    const auto renamed = tag->folderWithNewName("Key clients");
    EXPECT_EQ(renamed->name(), "Key clients");
    EXPECT_EQ(tag->name(), "Clients");
    EXPECT_TRUE(*renamed == *tag);  // by address only
    // Equal folders must hash alike, so the hash may not depend on the name.
    EXPECT_EQ(renamed->hash(), tag->hash());
    // The same id and JSON under another owner is a different tag.
    EXPECT_FALSE(*F2MessageFolder::tagWithIdPath({"T100", 2001}, json) == *tag);
    // The owner comes first in the text, although the id comes first in the path. The observer
    // lines further down use this form.
    EXPECT_EQ(F2MessageFolderIdPath({"T100", 1000}).description(), "1000.T100");

    // Wrong types read as absent: visible unless false, order 0, no category.
    Json::Value wrong(Json::objectValue);
    wrong["name"] = 5;
    wrong["visible"] = "no";
    wrong["order"] = "3";
    // The text "1" is not taken for the number 1, which did count as a category above.
    wrong["category"] = "1";
    const auto odd = F2MessageFolder::tagWithIdPath({"T9", 1}, wrong);
    EXPECT_EQ(odd->name(), "");
    EXPECT_TRUE(odd->visible());
    EXPECT_EQ(odd->order(), 0);
    EXPECT_FALSE(odd->category());
}

TEST(MessageFolderTest, TagRequestBodies) {
    // The text is compared exactly: members stand in alphabetical order, and an empty add or
    // remove list is left out, not sent as an empty array.
    EXPECT_EQ(F2MessageTagUpdateRequest("m1", 1000, {"T1"}, {}).text(), R"({"tag":{"add":["T1"],"id":["m1"],"owner":1000}})");
    EXPECT_EQ(F2MessageTagUpdateRequest("m1", 1000, {}, {}).text(), R"({"tag":{"id":["m1"],"owner":1000}})");
    EXPECT_EQ(F2MessageTagUpdateRequest("m1", 1000, {}, {"T2"}).text(), R"({"tag":{"id":["m1"],"owner":1000,"remove":["T2"]}})");
    // An empty id is left out of the request, as for a tag that has none yet. A rename does send
    // its id.
    EXPECT_EQ(F2TarvoTagsAddOrUpdateRequest(1000, "", "New").text(), R"({"addOrUpdate":{"name":"New","owner":1000}})");
    EXPECT_EQ(F2TarvoTagsEraseRequest(1000, "T1", kF2TarvoTagsByTagActionOnMessageDelete).text(),
              R"({"erase":{"actionOnMessage":"DELETE","id":"T1","owner":1000}})");
    EXPECT_EQ(F2TarvoTagsClearEnvelopeRequest(1000, "T1").text(), R"({"clearEnvelope":{"id":"T1","owner":1000}})");
}

class TagsQueueTest : public mail_test::MailGatewayTest {
protected:
    void SetUp() override {
        MailGatewayTest::SetUp();
        // The tags are on the server before the owner starts. T200 is invisible and a category, to
        // show that such tags are listed and announced too.
        mail_->addTag(kOwner, "T100", R"({"name":"Clients","visible":true,"order":1,"category":0})");
        mail_->addTag(kOwner, "T101", R"({"name":"Research","visible":true,"order":2,"category":0})");
        mail_->addTag(kOwner, "T200", R"({"name":"Urgent","visible":false,"order":3,"category":1})");
        startOwner();
        notifications_ = std::make_shared<F2MessageNotifications>();
        // The observer is in place before the queue is connected, so no announcement can slip by
        // unheard.
        notifications_->addFolderUpdateObserver(ear_, [this](const platform::Notification& n) {
            const auto& info = F2MessageNotificationInfo::from(n);
            std::lock_guard lock(heardMutex_);
            // One line per change, such as "4242.T100=Clients". A change without a folder means
            // the tag was removed.
            heard_.push_back(info.folderIdPath->description() + "=" + (info.folder ? info.folder->name() : "<gone>"));
        });
        tags_ = F2MessageTagsTarvoQ::tagsTarvoQWithTarvoManager(owner_, kOwner);
        ASSERT_TRUE(tags_);
        tags_->connectWithNotifications(notifications_, owner_->sender());
    }
    void TearDown() override {
        // The queue was made from owner_, so it is let go while the base fixture is still
        // standing.
        tags_.reset();
        MailGatewayTest::TearDown();
    }
    // Waits until exactly this line has been recorded. Nothing clears heard_, so a line from
    // earlier in the same test satisfies it at once; wait for a text that is new.
    bool heard(const std::string& line) {
        return waitFor([&] {
            std::lock_guard lock(heardMutex_);
            return std::find(heard_.begin(), heard_.end(), line) != heard_.end();
        });
    }
    std::vector<std::string> listed() {
        // The block shares ownership of the list and the flag, so they stay valid even if it runs
        // after the wait has ended. The flag is set after the last name, so once it is seen the
        // list is complete.
        auto names = std::make_shared<std::vector<std::string>>();
        auto done = std::make_shared<std::atomic<bool>>(false);
        tags_->listTagsUsingBlock([names, done](const std::vector<F2MessageFolder::Ptr>& tags) {
            for (const auto& t : tags) names->push_back(t->folderId() + ":" + t->name());
            *done = true;
        });
        EXPECT_TRUE(waitFor([&] { return done->load(); }));
        // Sorted so that the tests do not depend on the order in which the queue lists its tags.
        std::sort(names->begin(), names->end());
        return *names;
    }

    std::shared_ptr<int> ear_ = std::make_shared<int>(0);
    std::shared_ptr<F2MessageNotifications> notifications_;
    std::shared_ptr<F2MessageTagsTarvoQ> tags_;
    std::mutex heardMutex_;  // guards heard_
    std::vector<std::string> heard_;
};

TEST_F(TagsQueueTest, BackfillListsAndAnnouncesTheTags) {
    tags_->backfill();
    ASSERT_TRUE(heard("4242.T100=Clients"));
    ASSERT_TRUE(heard("4242.T200=Urgent"));
    EXPECT_EQ(mail_->bodies("backfillTags"), std::vector<std::string>{R"({"backfillTags":{"owner":4242}})"});
    EXPECT_EQ(listed(), (std::vector<std::string>{"T100:Clients", "T101:Research", "T200:Urgent"}));
    EXPECT_EQ(tags_->queueName(), "TAGS");
    // The queue id is read back from the queue, since the test does not choose it.
    EXPECT_EQ(tags_->description(),
              "F2MessageTagsTarvoQ[owner:4242 id:" + tags_->tarvoQ()->ownerNameAndId().queueId + ", name:TAGS]");

    // An item that is no JSON is left out of the list and of the updates.
    services_->putItem(kOwner, "TAGS", "T300", "not json", {}, true);
    services_->putItem(kOwner, "TAGS", "T301", R"({"name":"Later"})", {}, true);
    // T301 is put after T300, so hearing it gives the check that T300 was never announced
    // something to stand on.
    ASSERT_TRUE(heard("4242.T301=Later"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"T100:Clients", "T101:Research", "T200:Urgent", "T301:Later"}));
    {
        std::lock_guard lock(heardMutex_);
        EXPECT_EQ(std::count_if(heard_.begin(), heard_.end(), [](const std::string& l) { return l.find("T300") != std::string::npos; }), 0);
    }

    // A server erase announces the folder gone.
    services_->eraseItem(kOwner, "TAGS", "T301", true);
    ASSERT_TRUE(heard("4242.T301=<gone>"));

    // The server forgot the queue's history: the device starts over and backfills again.
    services_->putItem(kOwner, "TAGS", "T302", R"({"name":"Missed"})");
    services_->compact(kOwner, "TAGS");
    services_->putItem(kOwner, "TAGS", "T303", R"({"name":"After"})", {}, true);
    // The test itself asked for the first backfill; the second request comes from the queue on its
    // own.
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("backfillTags").size() == 2; }));
}

TEST_F(TagsQueueTest, RenameAndDeleteAreLocalAtOnceAndReachTheServer) {
    tags_->backfill();
    ASSERT_TRUE(heard("4242.T101=Research"));
    // One unread and one read message under the same tag, so that the delete action below has to
    // treat them differently.
    services_->putItem(kOwner, "MSG_INBOX", "m1", R"({"subject":"Filed","tags":["T101"],"flags":[]})", {}, false);
    services_->putItem(kOwner, "MSG_INBOX", "m2", R"({"subject":"Read","tags":["T101"],"flags":["READ"]})", {}, false);

    const auto research = F2MessageFolder::tagWithIdPath({"T101", kOwner}, mail_test::parse(R"({"name":"Research","visible":true})"));
    tags_->addOrUpdateTag(*research->folderWithNewName("Desk research"));
    std::string local;
    // Read without waiting: the new name must be in the local store by the time addOrUpdateTag
    // returns.
    tags_->tarvoQ()->store()->fetchEnrichment("T101", local);
    EXPECT_EQ(mail_test::parse(local)["name"].asString(), "Desk research");
    ASSERT_TRUE(heard("4242.T101=Desk research"));
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("addOrUpdate").size() == 1; }));
    // Only the id, the new name and the owner are sent; the visible member of the folder is not.
    EXPECT_EQ(mail_->bodies("addOrUpdate")[0], R"({"addOrUpdate":{"id":"T101","name":"Desk research","owner":4242}})");

    tags_->deleteTagWithId("T101", kF2TarvoTagsByTagActionOnMessageUnreadApplyInboxOtherDelete);
    // Again no wait: the tag has left the local store when the call returns, before the server's
    // answer is looked at.
    EXPECT_FALSE(tags_->tarvoQ()->store()->hasEnrichment("T101"));
    ASSERT_TRUE(heard("4242.T101=<gone>"));
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("erase").size() == 1; }));
    EXPECT_EQ(mail_->bodies("erase")[0],
              R"({"erase":{"actionOnMessage":"UNREAD_APPLY_INBOX_OTHER_DELETE","id":"T101","owner":4242}})");
    // The unread message went back to the inbox, the read one was deleted (the body is recorded
    // before the answer is worked out: wait for the outcome).
    ASSERT_TRUE(waitFor([&] { return services_->items(kOwner, "MSG_INBOX").size() == 1; }));
    const auto inbox = services_->items(kOwner, "MSG_INBOX");
    // The tag T101 is replaced by 00000001, the id of the Inbox folder, so the message is still
    // filed somewhere.
    EXPECT_EQ(mail_test::parse(inbox.at("m1").enrichment)["tags"], mail_test::parse(R"(["00000001"])"));
}

}  // namespace
