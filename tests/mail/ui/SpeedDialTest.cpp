// The contact card's speed-dial edits: the add and remove dialogs, the requests on the gateway and
// the result alerts, with pictures of each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MailScreenTestSupport.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/ui/F2SPDLModifyHandler.h"

namespace {

// The fields are set directly by a test. Those left alone mean "unknown": empty text, or 0 for the
// user id.
struct Person : F2SPDLPersonProvider {
    std::string name_, alias_, email_, contactId_;
    std::int64_t uuid_ = 0;
    std::string name() const override { return name_; }
    std::string alias() const override { return alias_; }
    std::int64_t uuid() const override { return uuid_; }
    std::string email() const override { return email_; }
    std::string contactId() const override { return contactId_; }
};

// Starts with one entry, BSTONE under contact id C1, which serves as the taken alias for the add
// test and as the entry to delete for the remove test.
class SpeedDialTest : public mail_test::MailScreenTest {
protected:
    void SetUp() override {
        MailScreenTest::SetUp();
        mail_->addContact(kOwner, "C1", R"({"uuid":5001,"alias":"BSTONE","firstName":"Bob","lastName":"Stone"})",
                          R"({"alias":"BSTONE"})");
        startOwner();
        facade_ = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_,
                                                          nullptr);
        // The handler may not exist yet when the wait begins, hence the null check before the
        // lookup.
        ASSERT_TRUE(waitFor([&] { return contacts() && contacts()->GetContact("C1"); }));
    }
    void TearDown() override {
        // Visible alerts are kept statically, so one left open by a failed test would otherwise be
        // the top alert of the next.
        platform::ui::AlertView::resetForTesting();
        facade_.reset();
        MailScreenTest::TearDown();
    }
    std::shared_ptr<MSG::cContactHandler> contacts() const { return facade_->contactHandler(); }
    // The newest alert is the last in the list; null if none is open.
    std::shared_ptr<platform::ui::AlertView> topAlert() const {
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    // Waits for the result alert, closes it and gives its title.
    std::string resultTitle() {
        std::string title;
        // A result alert is told from a dialog by its single button, so a dialog that is still
        // open is passed over. If no result comes in time the title stays empty, which fails the
        // caller's comparison.
        waitFor([&] {
            const auto alert = topAlert();
            if (!alert || alert->numberOfButtons() != 1) return false;
            title = alert->title();
            return true;
        });
        // Closed without animation, so that a later check for an open alert does not find this
        // one.
        if (const auto alert = topAlert()) alert->dismissWithClickedButtonIndex(0, false);
        return title;
    }
    std::shared_ptr<F2SPDLModifyHandler> handlerFor(std::shared_ptr<Person> person) {
        return F2SPDLModifyHandler::initWithMessageManager(facade_, std::move(person));
    }
    // Types into the dialog's field as a person would, one character at a time.
    static void type(platform::ui::TextField& field, const std::string& text) {
        // Going through insertText lets the field's length limit and the Add button react to every
        // character. The text is split by bytes, so it has to be ASCII.
        for (char c : text) field.insertText(std::string(1, c));
    }

    std::shared_ptr<KXAMessageManager> facade_;
};

// A person with a user id but no contact id can be added and not removed. The dialog is followed
// from typing to the request, then overlapping requests are tried without it.
TEST_F(SpeedDialTest, AUserIsAddedUnderAUniqueAliasOfAtMostEightCharacters) {
    auto anna = std::make_shared<Person>();
    anna->name_ = "Anna Berg";
    anna->uuid_ = 1001;
    const auto handler = handlerFor(anna);
    EXPECT_TRUE(handler->canAddToSPDL());
    EXPECT_FALSE(handler->canRemoveFromSPDL());
    handler->addSPDL();
    const auto dialog = topAlert();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), "Add Anna Berg To SPDL?");
    EXPECT_EQ(dialog->message(), "Please enter a unique SPDL Id");
    const auto field = dialog->textFieldAtIndex(0);
    // The Add button as the person sees it, following what is typed.
    const auto addEnabled = [&] {
        const auto add = std::dynamic_pointer_cast<platform::ui::ActionButtonView>(harness_->requireTappable("Add"));
        if (!add) ADD_FAILURE() << "no Add button";
        return add && add->isEnabled();
    };
    EXPECT_FALSE(addEnabled()) << "an empty alias";
    type(*field, "bstone");
    EXPECT_FALSE(addEnabled()) << "in the list already, in another case";
    field->setText("");
    // Ten characters are typed and the last two are dropped, leaving ABERG123.
    type(*field, "ABERG12345");
    EXPECT_EQ(field->text(), "ABERG123") << "a ninth character cannot be typed";
    EXPECT_TRUE(addEnabled());
    // The condition is never true, so this simply lets 0.3 seconds pass for the dialog to settle
    // before its picture is taken.
    harness_->runUntil([] { return false; }, 0.3);
    harness_->savePng("mail-speed-dial-add");

    harness_->tap("Add");
    EXPECT_EQ(resultTitle(), "SPDL successfully added");
    ASSERT_EQ(mail_->bodies("create").size(), 1u);
    // With a user id known, neither names nor an address are sent; the alias goes out as the field
    // had cut it.
    EXPECT_EQ(mail_->bodies("create")[0], R"({"create":{"alias":"ABERG123","owner":4242,"personage":{"uuid":1001}}})");
    // The entry reaches the address book through its queue.
    ASSERT_TRUE(waitFor([&] { return contacts()->GetContactByAlias("aberg123") != nullptr; }));

    // Two adds: the first one's answer comes after the second was sent, and shows nothing.
    mail_->script("create", testgateway::MailServices::Script::WithoutKey);
    // Called directly, without the dialog. Both answers would carry the same error, so it is the
    // number of alerts that shows whether the earlier one was ignored.
    handler->handleAdd("ABERG1");
    handler->handleAdd("ABERG2");
    EXPECT_EQ(resultTitle(), "Unable to add SPDL - Bad response from server");
    // Leaves time for a second alert to appear before checking that there is none.
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_FALSE(topAlert()) << "the earlier request's answer is not shown";
}

// Without a user id the person is identified by e-mail and the name is sent along. It is split at
// the first space and repeated spaces shrink to one: "Jean Paul  Sartre" gives "Jean" and "Paul
// Sartre". A single word leaves lastName empty, and an empty name leaves out both keys.
TEST_F(SpeedDialTest, AnAddressIsSentWithTheNamesAndARefusalIsShownSafely) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Jean Paul  Sartre", R"({"create":{"alias":"JPS","firstName":"Jean","lastName":"Paul Sartre","owner":4242,)"
                              R"("personage":{"email":"jps@x.example"}}})"},
        {"Plato", R"({"create":{"alias":"JPS","firstName":"Plato","lastName":"","owner":4242,"personage":{"email":"jps@x.example"}}})"},
        {"", R"({"create":{"alias":"JPS","owner":4242,"personage":{"email":"jps@x.example"}}})"},
    };
    // The refusal text ends in a line break and a terminal escape sequence, to see what reaches
    // the alert's title.
    mail_->script("create", testgateway::MailServices::Script::Error, "Alias already in use\n\x1B[2J");
    std::size_t sent = 0;
    for (const auto& c : cases) {
        auto person = std::make_shared<Person>();
        person->name_ = c.name;
        person->email_ = "jps@x.example";
        const auto handler = handlerFor(person);
        ASSERT_TRUE(handler->canAddToSPDL());
        handler->handleAdd("JPS");
        const auto title = resultTitle();
        // Finding the text at position 0 means the title starts with it; what follows is left open
        // except for the escape character.
        EXPECT_EQ(title.rfind("Unable to add SPDL - Alias already in use", 0), 0u) << title;
        EXPECT_EQ(title.find('\x1B'), std::string::npos) << "control characters are not shown";
        // Counts up by one each round, which ensures that the body compared next belongs to this
        // case and not to an earlier one.
        ASSERT_EQ(mail_->bodies("create").size(), ++sent);
        EXPECT_EQ(mail_->bodies("create").back(), c.expected) << c.name;
    }
    // A person with neither user id nor address cannot be added; no handler, nothing can.
    EXPECT_FALSE(handlerFor(std::make_shared<Person>())->canAddToSPDL());
    EXPECT_FALSE(F2SPDLModifyHandler::initWithMessageManager(nullptr, std::make_shared<Person>())->canAddToSPDL());
}

TEST_F(SpeedDialTest, AnEntryIsRemovedAndOnlyTheNewestRequestIsAnswered) {
    // Describes the entry that SetUp put in the book, with the same alias, user id and contact id.
    auto bob = std::make_shared<Person>();
    bob->name_ = "Bob Stone";
    bob->alias_ = "BSTONE";
    bob->uuid_ = 5001;
    bob->contactId_ = "C1";
    const auto handler = handlerFor(bob);
    EXPECT_FALSE(handler->canAddToSPDL()) << "in the list already";
    EXPECT_TRUE(handler->canRemoveFromSPDL());
    handler->removeSPDL();
    const auto dialog = topAlert();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), "Remove Bob Stone (BSTONE) From SPDL?");
    const auto ok = std::dynamic_pointer_cast<platform::ui::ActionButtonView>(harness_->requireTappable("OK"));
    ASSERT_TRUE(ok);
    // Unlike Add, OK needs no input and can be tapped at once.
    EXPECT_TRUE(ok->isEnabled());
    harness_->runUntil([] { return false; }, 0.3);
    harness_->savePng("mail-speed-dial-remove");
    harness_->tap("OK");
    EXPECT_EQ(resultTitle(), "SPDL successfully removed");
    // The contact id and the owner are enough for a removal; alias and user id are not sent.
    EXPECT_EQ(mail_->bodies("delete").at(0), R"({"delete":{"contactId":"C1","owner":4242}})");
    // The entry leaves the local book some time after the success alert, so this has to wait.
    ASSERT_TRUE(waitFor([&] { return contacts()->GetContact("C1") == nullptr; }));

    // Two removals: the first one's answer comes after the second was sent, and shows nothing.
    mail_->script("delete", testgateway::MailServices::Script::WithoutKey);
    // C1 is already gone from the book, yet the handler still sends a removal and reports its
    // answer.
    handler->handleRemove();
    handler->handleRemove();
    // As with adding, closing this one alert must leave none behind.
    EXPECT_EQ(resultTitle(), "Unable to remove SPDL - Bad response from server");
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_FALSE(topAlert()) << "the earlier request's answer is not shown";
}

}  // namespace
