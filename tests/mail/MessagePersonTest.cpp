/*
 * Checks how mail persons compare, show themselves and are found. The plain tests build a person
 * from a hand-filled personage, while the gateway tests get one from a text or a user id through a
 * message manager. There, facade() has to come first, since it starts the owner and waits until
 * the address book has arrived. A look-up that the book cannot answer finishes later, so its test
 * waits with waitFor and lets time pass with passSeconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MailGatewayTestSupport.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/MSGManager/cContactHandler.h"

namespace {

using transport_test::waitFor;

std::shared_ptr<KXAMessagePerson> person(std::uint32_t uuid, const char* alias, const char* email, const char* name) {
    MSG::cPersonage p;
    p.uuid = uuid;
    p.alias = alias;
    p.email = email;
    p.name = name;
    return KXAMessagePerson::initWithPersonage(p);
}

// Two persons are compared by a key that both have: ids 5 and 6 differ in spite of the same
// e-mail, aliases AL and BL decide against the equal name, and two persons without any key are not
// equal.
TEST(MessagePersonTest, EqualityHashAndDisplayTexts) {
    const struct {
        std::shared_ptr<KXAMessagePerson> a, b;
        bool equal;
    } cases[] = {
        {person(5, "", "x@y.com", ""), person(0, "", "x@y.com", ""), true},  // ids 5 and 0: by e-mail
        {person(5, "", "x@y.com", ""), person(6, "", "x@y.com", ""), false},
        {person(0, "AL", "", ""), person(0, "AL", "z@y.com", ""), true},
        {person(0, "AL", "", "Ann"), person(0, "BL", "", "Ann"), false},  // both aliases: decided there
        {person(0, "", "", "Ann"), person(0, "", "", "Ann"), true},
        {person(0, "", "", ""), person(0, "", "", ""), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a->isEqual(*c.b), c.equal) << c.a->email() << c.a->alias() << c.a->name();
        // Equal persons have to hash alike, so the hash cannot simply be the id: the first row
        // holds ids 5 and 0, equal by e-mail.
        if (c.a->isEqual(*c.b)) {
            EXPECT_EQ(c.a->hash(), c.b->hash());
        }
    }
    const auto same = person(0, "", "a@b.com", "a@b.com");
    EXPECT_EQ(same->displayableFrom(), "a@b.com");
    const auto full = person(0, "", "a@b.com", "Ann");
    EXPECT_EQ(full->displayableFrom(), "Ann <a@b.com>");
    // The To text goes by the id: without one the address is shown although the name is known,
    // with id 7 the name.
    EXPECT_EQ(full->displayableTo(), "a@b.com");
    EXPECT_EQ(person(7, "", "a@b.com", "Ann")->displayableTo(), "Ann");
    // Without a name the address stands in, never a blank.
    const auto unnamed = person(7, "", "a@b.com", "");
    EXPECT_EQ(unnamed->displayable(), "a@b.com");
    EXPECT_EQ(unnamed->displayableFrom(), "a@b.com");
    EXPECT_EQ(person(7, "", "", "")->displayable(), "Unknown");
    EXPECT_FALSE(KXAMessagePerson::personWithEmail("not an address", std::string("x")));
    const auto fon = KXAMessagePerson::personWithFonId(1, "F");
    // The fon id keeps the low 32 bits: 0x100000002 is 2^32 + 2 and reads back as 2.
    fon->setFonId(0x1'0000'0002LL);
    EXPECT_EQ(fon->fonId(), 2);
    fon->setBadge("Busy");
    EXPECT_FALSE(fon->badgeExpired());
}

TEST(MessagePersonTest, PropertiesWriteThroughToTheSharedPersonage) {
    const auto p = person(7, "AL", "a@b.com", "Ann");
    p->setAlias("BL");
    p->setEmail("b@c.com");
    p->setFirm("Firm");
    p->setJobTitle("Analyst");
    p->setOutCode("OOO");
    // This id is 2^32 + 1; cut to 32 bits it would read back as 1.
    p->setPeopleId(0x1'0000'0001LL);
    p->setUuid(9);
    const auto shared = p->personage();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->alias, "BL");
    EXPECT_EQ(shared->email, "b@c.com");
    EXPECT_EQ(shared->firm, "Firm");
    EXPECT_EQ(shared->jobTitle, "Analyst");
    EXPECT_EQ(p->jobTitle(), "Analyst");
    EXPECT_EQ(p->outCode(), "OOO");
    EXPECT_EQ(p->peopleId(), 0x1'0000'0001LL);
    EXPECT_TRUE(p->hasPeopleId());
    EXPECT_EQ(p->uuid(), 9u);
    const std::string text = p->description();
    EXPECT_NE(text.find(" [Type: 0 UUID: 9 Name: Ann Email: b@c.com Firm: Firm]"), std::string::npos) << text;

    // The personage is shared, not copied: a change on either side shows on the other.
    auto other = std::make_shared<MSG::cPersonage>();
    p->setPersonage(other);
    other->name = "Bob";
    EXPECT_EQ(p->name(), "Bob");
    p->setName("Carl");
    EXPECT_EQ(other->name, "Carl");
}

class MessagePersonGatewayTest : public mail_test::MailGatewayTest {
protected:
    void SetUp() override {
        MailGatewayTest::SetUp();
        mail_->addContact(kOwner, "C1", R"({"uuid":5001,"alias":"BSTONE","firstName":"Bob","lastName":"Stone"})", "{}");
        mail_->addContact(kOwner, "C2", R"({"alias":"77","email":"seven@x.example"})", "{}");
    }
    // Returns once the contact C2 can be read, because the book fills after the start and a test
    // that asked at once could find it empty.
    std::shared_ptr<KXAMessageManager> facade() {
        startOwner();
        auto facade = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner),
                                                              owner_, nullptr);
        EXPECT_TRUE(waitFor([&] { return facade->contactHandler()->GetContact("C2") != nullptr; }));
        return facade;
    }
};

// bstone matches the alias BSTONE whatever its case, C2 has no name and goes by its alias 77, and
// an address outside the book still makes a person named by it.
TEST_F(MessagePersonGatewayTest, PersonsFromTextInOrder) {
    const auto manager = facade();
    const struct {
        const char* text;
        const char* name;  // null: none
    } cases[] = {
        {">5001", "Bob Stone"}, {"bstone", "Bob Stone"}, {"77", "77"},  // an alias wins over a user id
        {"5001", "Bob Stone"},  {"a@b.com", "a@b.com"},  {"nobody", nullptr},
    };
    for (const auto& c : cases) {
        const auto p = KXAMessagePerson::personWithString(c.text, manager, {});
        if (!c.name) {
            EXPECT_FALSE(p) << c.text;
            continue;
        }
        ASSERT_TRUE(p) << c.text;
        EXPECT_EQ(p->name(), c.name) << c.text;
    }
    // Without a completion an unknown id gives no person; the next test passes one and gets a
    // placeholder to be filled in.
    EXPECT_FALSE(KXAMessagePerson::personWithUUID(MSG::UUID(9999), manager, {}));
}

TEST_F(MessagePersonGatewayTest, LookupCompletesOnceOrGivesUpAfterSixRetries) {
    const auto manager = facade();
    int calls = 0;
    const auto found = KXAMessagePerson::personWithUUID(MSG::UUID(kColleague + 0), manager, [&] { ++calls; });
    ASSERT_TRUE(found);
    // The address book holds 5001, so no look-up: a colleague the book lacks is looked up.
    mail_->addPerson({.uuid = 6001, .userName = "", .firstName = "Cleo", .lastName = "Park", .custName = "",
                      .email = "", .firm = 0, .presence = "ONLINE", .badgeStatus = "Away"});
    const auto loading = KXAMessagePerson::personWithUUID(MSG::UUID(6001), manager, [&] { ++calls; });
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->name(), "Loading...");
    EXPECT_TRUE(loading->fetching());
    ASSERT_TRUE(waitFor([&] { return calls == 1; }));
    EXPECT_EQ(loading->name(), "Cleo Park");
    EXPECT_EQ(loading->presence(), 2);
    EXPECT_FALSE(loading->fetching());

    // Unknown to the directory: six more tries 5 s apart, then the id as the name.
    const auto unknown = KXAMessagePerson::personWithUUID(MSG::UUID(6999), manager, [&] { ++calls; });
    // One request was already made for 6001, so attempt 1 expects 2 in total and attempt 7 expects
    // 8.
    for (int attempt = 1; attempt <= 7; ++attempt) {
        ASSERT_TRUE(waitFor([&] {
            return mail_->bodies("lookupUser").size() == static_cast<std::size_t>(1 + attempt);
        })) << attempt;
        if (attempt < 7) {
            // Lets the answer be taken in before five seconds pass, so that a retry timed from it
            // falls due.
            platform::RunLoop::main().runUntil([] { return false; }, 0.05);
            passSeconds(5);
        }
    }
    ASSERT_TRUE(waitFor([&] { return calls == 2; }));
    EXPECT_EQ(unknown->name(), "6999");
}

}  // namespace
