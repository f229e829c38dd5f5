#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <memory>
#include <string>

#include "MailGatewayTestSupport.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/mail/MSGManager/cColorHandler.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cMSGManager.h"
#include "src/mail/MSGManager/cSMSGManager.h"
#include "src/mail/Message/Model/F2ContactsTarvoQ.h"
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"

namespace {

using mail_test::CallbackEar;
using MSG::cContactHandler;
using transport_test::waitFor;

class AddressBookTest : public mail_test::MailGatewayTest {
protected:
    void SetUp() override {
        MailGatewayTest::SetUp();
        const auto add = [&](const char* id, const char* record, const char* details) {
            mail_->addContact(kOwner, id, record, details);
        };
        add("C2", R"({"uuid":5001,"alias":"BSTONE","firstName":"Bob","lastName":"Stone","email":"bob@example.test"})",
            R"({"alias":"BSTONE","firstName":"Bob","lastName":"Stone","email":"bob@example.test","firmName":"Quarry Ltd",)"
            R"("email2":"stone@quarry.example"})");
        add("C1", R"({"alias":"bstone","email":"other@x.example"})", R"({"alias":"bstone","email":"other@x.example"})");
        add(R"(C"3)", R"({"alias":"Q","email":"q@x.example","isGroup":true})",
            R"({"alias":"Q","isGroup":true,"memberCount":5,"members":[{"contactId":"C1"},{"contactId":"C2"},)"
            R"({"contactId":"C9"}]})");
        mail_->addColoring(kOwner, "1", R"({"personage":{"uuid":5001,"email":"both@x.example"},"coloring":{"color":3,"style":"NAME"}})");
        mail_->addColoring(kOwner, "2", R"({"personage":{"email":"Mixed@Case.example"},"coloring":{"color":4,"style":"line"}})");
        mail_->addColoring(kOwner, "3", R"({"personage":{"uuid":6000},"coloring":{"color":5,"style":"LINE"}})");
        mail_->addColoring(kOwner, "4", R"({"personage":{"uuid":6000},"coloring":{"color":6,"style":"NAME"}})");
        mail_->addColoring(kOwner, "5", R"({"personage":{"uuid":"6001"},"coloring":{"color":"x","style":7}})");
    }

    void startEngine() {
        startOwner();
        ear_ = std::make_shared<CallbackEar>();
        auto ear = ear_;
        engine_ = std::make_unique<MSG::cMSGManager>(
            manager_, MSG::UUID(kOwner), [ear] { ear->add("newData"); },
            [ear](const std::string& e) { ear->add("error:" + e); }, nullptr, true, MSG::RTE_ALL);
        // Building the engine tells of new data once, before any backfill.
        EXPECT_EQ(ear_->count("newData"), 1u);
        contacts_ = engine_->GetContactHandler();
        EXPECT_FALSE(contacts_->BackfilledBefore());
        contacts_->Backfill();
        engine_->GetColorHandler()->Backfill();
        ASSERT_TRUE(waitFor([&] { return contacts_->GetContact(R"(C"3)") != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return engine_->GetColorHandler()->GetColor(MSG::UUID(5001)).color == 3; }));
    }

    std::shared_ptr<CallbackEar> ear_;
    std::unique_ptr<MSG::cMSGManager> engine_;
    std::shared_ptr<cContactHandler> contacts_;
};

TEST_F(AddressBookTest, LookupsByEveryKey) {
    startEngine();
    const struct {
        const char* what;
        cContactHandler::ContactPtr found;
        const char* id;  // null: none
    } cases[] = {
        {"alias in either case, smaller id first", contacts_->GetContactByAlias("BStone"), "C1"},
        {"empty alias", contacts_->GetContactByAlias(""), nullptr},
        {"user id", contacts_->GetContactByUUID(MSG::UUID(5001)), "C2"},
        {"zero user id", contacts_->GetContactByUUID(MSG::UUID(0)), nullptr},
        {"e-mail ignoring case", contacts_->GetContactByEmail("BOB@example.test"), "C2"},
        {"unknown id", contacts_->GetContact("nobody"), nullptr},
    };
    for (const auto& c : cases) {
        if (c.id) {
            ASSERT_TRUE(c.found) << c.what;
            EXPECT_EQ(c.found->getContactId(), c.id) << c.what;
        } else {
            EXPECT_FALSE(c.found) << c.what;
        }
    }
    std::vector<MSG::ContactID> ids;
    contacts_->GetContactIDs(ids);
    EXPECT_EQ(ids, (std::vector<MSG::ContactID>{"C\"3", "C1", "C2"}));
    std::vector<MSG::ContactID> found;
    contacts_->GetContactIDs(found, "stone");
    EXPECT_EQ(found, (std::vector<MSG::ContactID>{"C2"}));
    EXPECT_TRUE(contacts_->BackfilledBefore());
}

TEST_F(AddressBookTest, DetailsFromTheServerThenFromTheCache) {
    startEngine();
    auto calls = std::make_shared<std::atomic<int>>(0);
    contacts_->RegisterContactDetailsCallback(this, [calls](const cContactHandler::ContactPtr&) { ++*calls; });
    // An owner that unregisters itself while called does not disturb the others.
    int selfRemoving = 0;
    contacts_->RegisterContactDetailsCallback(&selfRemoving, [&](const cContactHandler::ContactPtr&) {
        ++selfRemoving;
        contacts_->UnregisterContactDetailsCallback(&selfRemoving);
    });
    contacts_->RequestContactDetails(R"(C"3)", 2, true);
    ASSERT_TRUE(waitFor([&] { return *calls == 1; }));
    const auto body = mail_->bodies("lookupContact");
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(mail_test::parse(body[0])["lookupContact"]["contactId"].asString(), R"(C"3)");
    auto group = contacts_->GetContact(R"(C"3)");
    {
        cLockableGuard guard(*group);
        EXPECT_EQ(group->getGroupMembers().size(), 2u);  // cut to the limit by the server
        EXPECT_EQ(group->getTotalGroupMembers(), 5);
    }
    EXPECT_EQ(selfRemoving, 1);

    // Cached: the listener hears at once, then again with the reply. A reply without "contact"
    // keeps the cached details.
    mail_->script("lookupContact", testgateway::MailServices::Script::WithoutKey);
    contacts_->RequestContactDetails(R"(C"3)", 2, false);
    EXPECT_GE(*calls, 2);  // the reply may already be in as well
    ASSERT_TRUE(waitFor([&] { return *calls == 3; }));
    std::string cached;
    ASSERT_TRUE(contacts_->GetQueue()->store()->fetchContent(R"(C"3)", "details", cached));
    EXPECT_NE(cached, "null");
    {
        cLockableGuard guard(*group);
        EXPECT_EQ(group->getGroupMembers().size(), 2u);
    }
    EXPECT_EQ(selfRemoving, 1);

    // The server erases an entry while its details are on the way: the late reply is not stored
    // and tells no listener. The reply is held back until the erasure has reached the book.
    mail_->script("lookupContact", testgateway::MailServices::Script::Answer);
    gateway_->setHoldNewReplies(true);
    contacts_->RequestContactDetails("C2", 2, true);
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("lookupContact").size() == 3; }));
    gateway_->setHoldNewReplies(false);
    services_->eraseItem(static_cast<std::int32_t>(kOwner), "CONTACTS", "C2", true);
    ASSERT_TRUE(waitFor([&] { return !contacts_->GetContact("C2"); }));
    gateway_->releaseHeldReplies();
    // A later reply, for an entry still there, comes after the held one.
    contacts_->RequestContactDetails("C1", 2, true);
    ASSERT_TRUE(waitFor([&] { return *calls == 4; }));
    EXPECT_FALSE(waitFor([&] { return *calls > 4; }, 0.3));
    EXPECT_FALSE(contacts_->GetQueue()->store()->fetchContent("C2", "details", cached));
    EXPECT_FALSE(contacts_->GetContact("C2"));
}

TEST_F(AddressBookTest, ColoursByUserIdAndEmail) {
    startEngine();
    const auto& colors = engine_->GetColorHandler();
    using C = MSG::Coloring;
    EXPECT_EQ(colors->GetColor(MSG::UUID(5001)), (C{3, C::STYLE_NAME}));
    EXPECT_EQ(colors->GetColor(std::string("both@x.example")), C{});  // indexed by user id only
    EXPECT_EQ(colors->GetColor(std::string("mixed@case.EXAMPLE")), (C{4, C::STYLE_NONE}));  // "line" is no style
    EXPECT_EQ(colors->GetColor(MSG::UUID(6000)), (C{6, C::STYLE_NAME}));  // the greater item id wins
    EXPECT_EQ(colors->GetColor(MSG::UUID(6001)), C{});  // wrong types read as empty: not indexed
    EXPECT_EQ(colors->GetColor(MSG::UUID(7)), (C{-1, C::STYLE_NONE}));
    // Until the next content done, an update is not answered.
    colors->AddOrUpdateColor("9", R"({"personage":{"uuid":7},"coloring":{"color":1}})");
    EXPECT_EQ(colors->GetColor(MSG::UUID(7)), C{});
    colors->ContentDone();
    EXPECT_EQ(colors->GetColor(MSG::UUID(7)), (C{1, C::STYLE_NONE}));
}

TEST_F(AddressBookTest, TheMessageStoreFindsAnEntryByItsWholeAliasAndColoursPersons) {
    mail_->addContact(kOwner, "C4", R"({"contactId":"elsewhere","alias":"DUPONT","uuid":"7"})", R"({"alias":"DUPONT"})");
    startEngine();
    ASSERT_TRUE(waitFor([&] { return contacts_->GetContact("C4") != nullptr; }));
    const auto queue = F2ContactsTarvoQ::contactsTarvoQWithTarvoManager(owner_, kOwner);
    ASSERT_TRUE(queue);
    const struct {
        const char* alias;
        const char* contactId;  // null: none
    } cases[] = {
        {"bstone", "C1"},  // either case; the smaller id first, as the contact handler answers
        {"Q", R"(C"3)"},
        {"dupont", "C4"},  // the queue item id, whatever the record says
        {"BST", nullptr},  // the beginning of an alias is not the alias
        {"ZZZ", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto header = queue->contactHeaderForAlias(c.alias);
        EXPECT_EQ(header ? *header->contactId() : std::string("none"), c.contactId ? c.contactId : "none") << c.alias;
    }
    const auto q = queue->contactHeaderForAlias("Q");
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->isGroup());
    EXPECT_EQ(q->email(), "q@x.example");
    EXPECT_EQ(queue->contactHeaderForAlias("DUPONT")->uuid(), 0) << "a text user id reads as none";

    using C = MSG::Coloring;
    const auto& colors = engine_->GetColorHandler();
    const struct {
        const char* personage;
        C coloring;
    } persons[] = {
        {R"({"uuid":5001,"email":"both@x.example"})", {3, C::STYLE_NAME}},
        {R"({"uuid":6002,"email":"Mixed@Case.example"})", {}},  // an unknown user id: no fall-back to the e-mail
        {R"({"email":"mixed@case.example"})", {4, C::STYLE_NONE}},
        {R"({"uuid":"5001"})", {}},
        {R"({})", {}},
    };
    for (const auto& p : persons)
        EXPECT_EQ(F2TarvoMsgPersonage(mail_test::parse(p.personage)).coloringFromHandler(colors), p.coloring) << p.personage;
    EXPECT_EQ(F2TarvoMsgPersonage(mail_test::parse(R"({"uuid":5001})")).coloringFromHandler(nullptr), C{});
}

TEST_F(AddressBookTest, SharedMailboxPrimaryAndDroppedQueues) {
    mail_->addMembership(kOwner, "a", R"({"isPrimary":true,"hasFullAccess":false,"master":7001})");
    mail_->addMembership(kOwner, "b",
                         R"({"isPrimary":true,"hasFullAccess":true,"master":2001,"masterFirstName":"Trading","masterLastName":"Desk"})");
    mail_->addMembership(kOwner, "c", R"({"isPrimary":false,"hasFullAccess":true,"master":7002})");
    services_->allowOwner(kUser, 2001);
    services_->allowOwner(kUser, 7002);
    services_->addQueue(2001, "CONTACTS");
    services_->addQueue(7002, "CONTACTS");
    startOwner();
    auto updates = std::make_shared<std::atomic<int>>(0);
    auto smsg = MSG::cSMSGManager::create(manager_, MSG::UUID(kOwner), [updates] { ++*updates; });
    EXPECT_EQ(*updates, 1);  // from the local store, before any traffic
    EXPECT_EQ(smsg->GetPrimarySmsgUserId(), 0u);
    smsg->BackfillMembership();
    ASSERT_TRUE(waitFor([&] { return smsg->GetPrimarySmsgUserId() == 2001u; }));
    EXPECT_EQ(smsg->GetPrimarySmsgName(), "Trading Desk");
    // The queues of an owner that is not the primary master go.
    manager_->syncQueues();
    ASSERT_TRUE(waitFor([&] {
        for (const auto& q : manager_->knownQueues())
            if (q.owner == 7002 && q.name == "CONTACTS") return true;
        return false;
    }));
    smsg->OnContentDone();
    ASSERT_TRUE(waitFor([&] { return services_->countRequests("removeQueue") >= 1; }));
}

// The backfill mark counts only on a queue the server knows: marked while the queue was never
// synced (offline, its request only journaled), the address book is backfilled again later.
TEST_F(AddressBookTest, TheBackfillMarkCountsOnlyOnAQueueTheServerKnows) {
    auto offline = Tarvo::Q::Manager::create(Tarvo::Sender::create(nullptr), std::string(32, '\x5a'));
    auto contacts = cContactHandler::create(offline, MSG::UUID(kOwner), {}, {}, nullptr);
    contacts->Backfill();
    std::string mark;
    ASSERT_TRUE(contacts->GetQueue()->metaData()->get("BackfilledBefore", mark));
    EXPECT_EQ(mark, "true");
    EXPECT_FALSE(contacts->GetQueue()->hasSunk());
    EXPECT_FALSE(contacts->BackfilledBefore());
}

}  // namespace
