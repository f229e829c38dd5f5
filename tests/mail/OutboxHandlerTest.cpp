#include <gtest/gtest.h>
#include <json/json.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "MailGatewayTestSupport.h"
#include "src/datacore/TarvoQ/Activity.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/mail/MSGManager/cOutboxHandler.h"
#include "src/mail/MSGManager/cUnsentMessage.h"

namespace {

using mail_test::CallbackEar;
using mail_test::parse;
using MSG::cOutboxHandler;
using MSG::cUnsentMessage;
using transport_test::waitFor;

class OutboxHandlerTest : public mail_test::MailGatewayTest {
protected:
    void startHandler() {
        startOwner();
        makeHandler();
    }

    void makeHandler() {
        ear_ = std::make_shared<CallbackEar>();
        auto ear = ear_;
        handler_ = cOutboxHandler::create(
            manager_, MSG::UUID(kOwner), [ear] { ear->add("newData"); },
            [ear](const std::string& error) { ear->add("error:" + error); }, {}, MSG::FolderType::OUTBOX,
            MSG::RTE_PLAIN_ONLY);
        handler_->connectOnUpdateDraft(
            [ear](const std::string& id, const std::string& original, const std::string& enrichment) {
                ear->add("draft:" + id + "|" + original + "|" + enrichment);
            });
    }

    // As a program run ends and the next begins: the user's queues closed, then opened anew.
    void restartOwner() {
        const std::weak_ptr<Tarvo::Q::Manager> earlier = manager_;
        owner_->stop();
        owner_.reset();
        manager_.reset();
        EXPECT_TRUE(waitFor([&] { return earlier.expired(); }));
    }
    void startAgain() {
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        auto result = std::make_shared<std::atomic<int>>(-1);
        owner_->setupKeysWithCallback([result](bool ok) { *result = ok ? 1 : 0; });
        ASSERT_TRUE(waitFor([&] { return *result != -1; }));
        ASSERT_EQ(*result, 1);
        manager_ = owner_->manager();
        ASSERT_TRUE(manager_);
    }

    std::shared_ptr<cUnsentMessage> draft(const std::string& subject) {
        auto message = std::make_shared<cUnsentMessage>("Body text");
        cLockableGuard guard(*message);
        message->SetSubject(subject);
        MSG::cPersonage to;
        to.type = MSG::cPersonage::TO;
        to.uuid = kColleague;
        message->AddRecipient(to);
        return message;
    }

    static std::string tokenOf(const std::shared_ptr<cUnsentMessage>& message) {
        cLockableGuard guard(*message);
        return message->GetTokenString();
    }

    static std::string item(const std::shared_ptr<Tarvo::Q::Core>& queue, const std::string& id) {
        std::string text;
        queue->store()->fetchEnrichment(id, text);
        return text;
    }

    std::shared_ptr<CallbackEar> ear_;
    std::shared_ptr<cOutboxHandler> handler_;
};

TEST_F(OutboxHandlerTest, SavingTwiceKeepsOneItemAndReportsTheFirstSave) {
    startHandler();
    auto message = draft("First");
    handler_->AddDraft(message);
    const std::string id = tokenOf(message);
    const std::string first = item(handler_->GetDraftQueue(), id);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), '\n');
    {
        cLockableGuard guard(*message);
        message->SetSubject("Second");
    }
    handler_->AddDraft(message);
    const std::string second = item(handler_->GetDraftQueue(), id);
    EXPECT_EQ(parse(second)["subject"].asString(), "Second");
    EXPECT_EQ(handler_->GetDraftQueue()->store()->count(), 1);
    EXPECT_TRUE(ear_->heard("draft:" + id + "||" + first));
    EXPECT_TRUE(ear_->heard("draft:" + id + "|" + first + "|" + second));

    handler_->DeleteDraft(std::stoi(id));
    EXPECT_EQ(handler_->GetDraftQueue()->store()->count(), 0);
    EXPECT_TRUE(ear_->heard("draft:" + id + "|" + second + "|"));
    handler_->DeleteDraft(12345);  // none such: both callbacks all the same
    EXPECT_TRUE(ear_->heard("draft:12345||"));
    EXPECT_EQ(ear_->count("newData"), 4u);
}

TEST_F(OutboxHandlerTest, SendingIsAcceptedAndTheMessageReachesTheOutbox) {
    startHandler();
    auto message = draft("Lunch?");
    handler_->AddDraft(message);
    const std::string id = tokenOf(message);
    handler_->SendMessage(message);
    {
        cLockableGuard guard(*message);
        EXPECT_EQ(message->GetType(), MSG::FolderType::LOCAL_UNSENT);
    }
    EXPECT_EQ(item(handler_->GetDraftQueue(), id), "");
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("compose").size() == 1; }));
    const Json::Value body = parse(mail_->bodies("compose")[0]);
    EXPECT_EQ(body["compose"]["duplicateToken"].asString(), id);
    EXPECT_EQ(body["compose"]["recipients"][0]["uuid"][0].asUInt(), kColleague);

    // Accepted: the unsent item goes, the callback hears it gone, and the server's copy arrives.
    const auto goneHeard = [&] {
        for (const auto& line : ear_->lines())
            if (line.rfind("draft:" + id + "|{", 0) == 0 && line.back() == '|') return true;
        return false;
    };
    ASSERT_TRUE(waitFor(goneHeard));
    ASSERT_TRUE(waitFor([&] { return handler_->GetUnsentQueue()->store()->count() == 0; }));
    ASSERT_TRUE(waitFor([&] { return handler_->GetQueue()->store()->count() == 1; }));
    EXPECT_EQ(services_->items(static_cast<std::int32_t>(kColleague), "MSG_INBOX").size(), 1u);
    EXPECT_EQ(ear_->count("error:"), 0u);
}

// A compose reply that comes while no outbox handler is connected waits for the next one, so the
// message does not stay "being sent" for good: when the handler is replaced with the reply on its
// way, and after a restart in which the outbox was opened (and its journal sent again) before any
// handler was built.
TEST_F(OutboxHandlerTest, AReplyWithNoHandlerConnectedWaitsForTheNextHandler) {
    startHandler();
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "handler replaced");
        auto message = draft(restart ? "Across a restart" : "Meanwhile");
        const std::string id = tokenOf(message);
        const auto composes = mail_->bodies("compose").size();
        gateway_->setHoldReplies(true);
        handler_->SendMessage(message);
        ASSERT_TRUE(waitFor([&] { return mail_->bodies("compose").size() == composes + 1; }));
        auto outbox = handler_->GetQueue();
        const std::weak_ptr<cOutboxHandler> gone = handler_;
        handler_.reset();
        ASSERT_TRUE(gone.expired());
        if (restart) {
            outbox.reset();
            restartOwner();  // the stack that sent is gone before its reply is let through
            gateway_->setHoldReplies(false);
            ASSERT_NO_FATAL_FAILURE(startAgain());
            // As the message store opens it first: its journal sends the compose again.
            outbox = manager_->findOrCreate(kOwner, "MSG_OUTBOX");
        } else {
            gateway_->setHoldReplies(false);
        }
        // One request at a time, each sent once the reply before it has been handled: when an
        // echo sent after the compose is answered, the compose reply has been dealt with.
        auto echoed = std::make_shared<std::atomic<bool>>(false);
        const auto echo = testgateway::JsonServices::kEchoApplicationId;
        outbox->activity()->connectOnResponse(
            echo, "after", [echoed](const Json::Value&, const Json::Value&) { *echoed = true; }, 0);
        outbox->activity()->pushRequestDontKeep(10, echo, R"({"after":"compose"})", false);
        ASSERT_TRUE(waitFor([&] { return echoed->load(); }));
        const auto unsent = manager_->findOrCreate(kOwner, "LOCAL_UNSENT");
        ASSERT_FALSE(item(unsent, id).empty());  // nobody has heard the reply yet

        makeHandler();
        EXPECT_EQ(item(unsent, id), "");
        EXPECT_EQ(item(handler_->GetDraftQueue(), id), "");
        EXPECT_EQ(ear_->count("error:"), 0u);
        // The server's copy fetched and acknowledged: nothing of the outbox is on the wire when
        // the next round holds the replies.
        openSynced("MSG_OUTBOX");
    }
}

TEST_F(OutboxHandlerTest, RefusedMessageGoesBackToTheDrafts) {
    startHandler();
    mail_->script("compose", testgateway::MailServices::Script::Error, "Recipient unknown");
    auto message = draft("Report");
    {
        cLockableGuard guard(*message);
        message->SetBodyHtml("<p>Report</p>");
    }
    const std::string id = tokenOf(message);
    handler_->SendMessage(message);
    const std::string unsent = item(handler_->GetUnsentQueue(), id);
    EXPECT_EQ(parse(unsent)["state"].asInt(), 4);
    EXPECT_EQ(parse(unsent)["pendingType"].asInt(), 5);
    ASSERT_TRUE(waitFor([&] { return ear_->heard("error:Recipient unknown"); }));
    // The draft is written before the unsent item goes: wait for both steps.
    ASSERT_TRUE(waitFor([&] { return !item(handler_->GetDraftQueue(), id).empty(); }));
    ASSERT_TRUE(waitFor([&] { return item(handler_->GetUnsentQueue(), id).empty(); }));
    const Json::Value back = parse(item(handler_->GetDraftQueue(), id));
    EXPECT_EQ(back["pendingType"].asInt(), 6);
    EXPECT_EQ(back["state"].asInt(), 0);
    EXPECT_EQ(back["contentHtml"].asString(), "<p>Report</p>");
    EXPECT_EQ(back["subject"].asString(), "Report");

    // A reply without an id is refused the same way.
    mail_->script("compose", testgateway::MailServices::Script::WithoutKey);
    handler_->SendMessage(cOutboxHandler::createUnsentMessage(id, back));
    ASSERT_TRUE(waitFor([&] { return ear_->heard("error:Unexpected response from server"); }));
    ASSERT_TRUE(waitFor([&] { return !item(handler_->GetDraftQueue(), id).empty(); }));
    ASSERT_TRUE(waitFor([&] { return item(handler_->GetUnsentQueue(), id).empty(); }));
}

// A message moving between the drafts and the unsent messages is written to its new place before
// it leaves the old one: a store that fails the second write leaves it in both, never in neither,
// whichever way it moves.
TEST_F(OutboxHandlerTest, AFailingSecondWriteLeavesTheMessageInBothQueuesNeverInNeither) {
    startHandler();
    // A second connection to a queue's file that refuses every erase from now on.
    std::vector<std::shared_ptr<Tarvo::Sql::Database>> refusing;
    const auto refuseErasing = [&](const std::shared_ptr<Tarvo::Q::Core>& queue) {
        const auto who = queue->ownerNameAndId();
        refusing.push_back(Tarvo::Sql::SqliteSeeFactory::create(Tarvo::Paths::databasePath(Tarvo::Q::Core::fileName(who.owner, who.name)),
                                                                owner_->keyStore()->key(KXATarvoManager::kQueueKeyName), false));
        return sqlite3_exec(refusing.back()->handle(),
                            "CREATE TRIGGER refuse_erase BEFORE DELETE ON store_items BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                            nullptr, nullptr, nullptr);
    };

    // Drafts to unsent, as Send does.
    auto message = draft("Both");
    handler_->AddDraft(message);
    const std::string id = tokenOf(message);
    ASSERT_EQ(refuseErasing(handler_->GetDraftQueue()), SQLITE_OK);
    EXPECT_ANY_THROW(handler_->SendMessage(message)) << "the failed erase is not swallowed";
    EXPECT_FALSE(item(handler_->GetUnsentQueue(), id).empty()) << "written to the unsent messages first";
    EXPECT_FALSE(item(handler_->GetDraftQueue(), id).empty()) << "still among the drafts";

    // Unsent back to drafts, as a refused send does.
    auto second = draft("Back");
    mail_->script("compose", testgateway::MailServices::Script::Silent);
    handler_->SendMessage(second);
    const std::string secondId = tokenOf(second);
    ASSERT_FALSE(item(handler_->GetUnsentQueue(), secondId).empty());
    ASSERT_EQ(refuseErasing(handler_->GetUnsentQueue()), SQLITE_OK);
    Json::Value request;
    request["compose"]["duplicateToken"] = std::stoi(secondId);
    EXPECT_ANY_THROW(handler_->UpdateUnsentMessage(request, parse(R"({"error":"Recipient unknown"})")));
    EXPECT_FALSE(item(handler_->GetDraftQueue(), secondId).empty()) << "written back to the drafts first";
    EXPECT_FALSE(item(handler_->GetUnsentQueue(), secondId).empty()) << "still among the unsent messages";
}

TEST_F(OutboxHandlerTest, PendingUploadsWaitWithoutARequest) {
    startHandler();
    auto message = draft("With file");
    {
        cLockableGuard guard(*message);
        message->SetUploadingAttachments(parse(R"([{"fileName":"a.pdf","fileNode":null}])"));
    }
    const std::string id = tokenOf(message);
    handler_->SendMessage(message);
    const Json::Value stored = parse(item(handler_->GetUnsentQueue(), id));
    EXPECT_EQ(stored["state"].asInt(), 1);
    EXPECT_EQ(stored["fileUploadAttachments"][0]["fileName"].asString(), "a.pdf");
    EXPECT_EQ(handler_->GetQueue()->activity()->journal().size(), 0u);
    EXPECT_TRUE(mail_->bodies("compose").empty());
}

TEST(StoredDraftItemTest, WritesAndReadsTheStoredForm) {
    cUnsentMessage message(-42, "plain");
    cLockableGuard guard(message);
    message.SetTimeStamp(1700000000);
    message.SetSubject("S");
    message.SetOriginalMsgID(MSG::MsgID("orig"));
    message.SetReleaseTimeStamp(2182573200);  // 2039: past what 32 bits hold
    MSG::cPersonage p;
    p.uuid = 7;
    p.name = "Ann";
    p.alias = "AN";
    p.email = "a@x.com";
    p.type = MSG::cPersonage::CC;
    message.AddRecipient(p);
    MSG::cAttachment image("image/png", "d", "i.png");
    image.imageContentId = "cid";
    message.AddAttachment(image);
    const std::string text = cOutboxHandler::encodeStoredItem(message);
    EXPECT_EQ(text,
              R"({"attachments":[{"descriptor":"d","displayName":"i.png","imageContentId":"cid","type":"image/png"}],)"
              R"("content":"plain","delayUntil":2182573200,"forwardingFlags":0,"frequency":8,"originalMessageId":"orig",)"
              R"("pendingType":6,"recipients":[{"alias":"AN","displayName":"Ann","email":"a@x.com","flags":2,"uuid":7}],)"
              R"("state":0,"subject":"S","timestamp":1700000000})"
              "\n");

    const struct {
        const char* id;
        const char* json;
        int token;
        int type;
        int state;
        bool html;
        int frequency;
        int forwarding;
    } cases[] = {
        {"17", R"({"pendingType":6})", 17, 6, 0, false, 0, 0},
        {" -17x", R"({"pendingType":5})", -17, 5, 4, false, 0, 0},
        {"abc", R"({"pendingType":5,"state":1})", 0, 5, 1, false, 0, 0},
        {"3", R"({"isHtml":false,"contentHtml":"<b>"})", 3, 0, 4, false, 0, 0},
        {"4", R"({"isHtml":true,"contentHtml":"<b>","pendingType":6})", 4, 6, 0, true, 0, 0},
        {"6", R"({"pendingType":5,"state":2,"frequency":2,"forwardingFlags":2})", 6, 5, 2, false, 2, 2},
        // Members of another type, or numbers that name nothing, read as absent.
        {"5", R"({"pendingType":"6","subject":1,"recipients":{},"attachments":[1],"timestamp":"x"})", 5, 0, 4, false, 0,
         0},
        {"7", R"({"pendingType":1000,"state":77,"frequency":99,"forwardingFlags":-1})", 7, 0, 4, false, 0, 0},
        {"8", R"({"pendingType":6,"state":"1","frequency":9,"forwardingFlags":3})", 8, 6, 0, false, 0, 0},
        {"9", R"({"pendingType":2,"state":3})", 9, 0, 4, false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto read = cOutboxHandler::createUnsentMessage(c.id, parse(c.json));
        cLockableGuard readGuard(*read);
        EXPECT_EQ(read->GetToken(), c.token) << c.id;
        EXPECT_EQ(read->GetType(), c.type) << c.id;
        EXPECT_EQ(read->GetState(), c.state) << c.id;
        EXPECT_EQ(read->IsHtml(), c.html) << c.id;
        EXPECT_EQ(read->GetFrequency(), c.frequency) << c.id;
        EXPECT_EQ(read->GetForwardingMode(), c.forwarding) << c.id;
    }
    const auto back = cOutboxHandler::createUnsentMessage("-42", parse(text));
    cLockableGuard backGuard(*back);
    EXPECT_EQ(back->GetRecipients().size(), 1u);
    EXPECT_EQ(back->GetRecipients()[0].alias, "AN");
    EXPECT_EQ(back->GetAttachments()[0].imageContentId, "");  // image keys are not read back
    EXPECT_EQ(back->GetOriginalMsgID().str(), "orig");
    EXPECT_EQ(back->GetTimeStamp(), 1700000000u);
    EXPECT_EQ(back->GetReleaseTimeStamp(), 2182573200);
}

}  // namespace
