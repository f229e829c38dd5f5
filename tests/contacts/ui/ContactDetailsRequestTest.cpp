// A picker's request for an entry's details, through the bridge, the address book and the mail
// gateway: what is sent, and what the picker hears when the details are already stored.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Thread.h"
#include "src/contacts/F2ContactHandlerCallbackBridge.h"
#include "src/contacts/F2ContactHandlerCallbackBridgeDelegate.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "tests/mail/ui/MailScreenTestSupport.h"

namespace {

// Hears details events on the handler's own threads, as the A-Z list and the search source do.
class DetailsEar : public F2ContactHandlerCallbackBridgeDelegate {
public:
    bool takesContactDetails() const override { return true; }
    void bridgeContactDetailsReceived(const ContactPtr& contact) override {
        std::lock_guard lock(mutex_);
        heard_.push_back(contact->getContactId() + (platform::isMainThread() ? "@main" : "@other"));
    }
    std::vector<std::string> heard() {
        std::lock_guard lock(mutex_);
        return heard_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> heard_;
};

class ContactDetailsRequestTest : public mail_test::MailScreenTest {
protected:
    void SetUp() override {
        MailScreenTest::SetUp();
        mail_->addContact(kOwner, "G7", R"({"alias":"DESK","isGroup":true})",
                          R"({"alias":"DESK","isGroup":true,"memberCount":3,"members":[{"contactId":"C1"},{"contactId":"C2"}]})");
        startOwner();
        facade_ = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr);
        ASSERT_TRUE(waitFor([&] { return facade_->contactHandler() && facade_->contactHandler()->GetContact("G7"); }));
    }
    void TearDown() override {
        facade_.reset();
        MailScreenTest::TearDown();
    }
    std::shared_ptr<KXAMessageManager> facade_;
};

TEST_F(ContactDetailsRequestTest, StoredDetailsAreHeardAtOnceAndStillLookedUp) {
    const auto handler = facade_->contactHandler();
    const auto ear = std::make_shared<DetailsEar>();
    const auto bridge = F2ContactHandlerCallbackBridge::create(handler, ear, false);
    const auto entry = handler->GetContact("G7");

    // Nothing stored yet: the lookup goes out for this entry with one member at most, and the
    // reply is what the picker hears.
    bridge->requestContactDetails(entry);
    ASSERT_TRUE(waitFor([&] { return ear->heard().size() == 1; }));
    const auto bodies = mail_->bodies("lookupContact");
    ASSERT_EQ(bodies.size(), 1u);
    const auto lookup = mail_test::parse(bodies[0])["lookupContact"];
    EXPECT_EQ(lookup["contactId"].asString(), "G7");
    EXPECT_EQ(lookup["limitMembers"].asInt(), 1);

    // Stored now: with the server's replies held back, the picker still hears at once, off the
    // main thread; the lookup is sent again all the same, and its reply is heard too.
    gateway_->setHoldNewReplies(true);
    bridge->requestContactDetails(entry);
    EXPECT_TRUE(waitFor([&] { return ear->heard().size() == 2; }));
    EXPECT_EQ(ear->heard(), (std::vector<std::string>{"G7@other", "G7@other"}));
    gateway_->setHoldNewReplies(false);
    gateway_->releaseHeldReplies();
    EXPECT_TRUE(waitFor([&] { return mail_->bodies("lookupContact").size() == 2; }));
    EXPECT_TRUE(waitFor([&] { return ear->heard().size() == 3; }));
}

}  // namespace
