// What the user's sign-in sets up for the shared mailboxes, followed through a change the gateway
// pushes.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../MailScreenTestSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cMSGManager.h"
#include "src/mail/MSGManager/cOutboxHandler.h"
#include "src/mail/Message/API/F2MessageAccountObserver.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/ui/KXAMailModule.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"

namespace {

class MailSignInTest : public mail_test::MailScreenTest {
protected:
    void SetUp() override {
        MailScreenTest::SetUp();
        services_->allowOwner(kUser, 2001);
        startOwner();
        platform::UserDefaults::standard().set("uuidKey", platform::Value(static_cast<std::int64_t>(kOwner)));
        service_ = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {}, true);
        F2UserContextHooks hooks;
        installMailComposition(hooks);
        const auto startMail = hooks.startMail;
        context_ = F2UserContext::create({.tarvoManager = owner_, .messageService = service_}, std::move(hooks));
        service_->waitUntilOpened();
        startMail(*context_);  // the mail step of the signed-in user's services
    }
    void TearDown() override {
        context_.reset();
        service_.reset();
        MailScreenTest::TearDown();
    }

    std::shared_ptr<F2MessageService> service_;
    std::shared_ptr<F2UserContext> context_;
};

// A new primary shared mailbox is recorded as the user's account before the desk's mail engine is
// rebuilt for it.
TEST_F(MailSignInTest, TheAccountIsRecordedBeforeTheDeskRebuildsForANewSharedMailbox) {
    const auto desk = context_->primarySmsgManager();
    ASSERT_TRUE(desk);
    std::vector<std::string> heard;  // the account, and the desk engine's user at that moment
    auto watch = service_->accountObserver()->observePrimarySharedMessageAccount([&](std::optional<std::uint32_t> primary) {
        const auto engine = desk->engine();
        heard.push_back((primary ? std::to_string(*primary) : std::string("none")) + " desk " +
                        (engine ? engine->GetOutboxHandler()->GetUser().toString() : std::string("none")));
    });
    services_->putItem(kOwner, "SMSG", "m",
                       R"({"isPrimary":true,"hasFullAccess":true,"master":2001,"masterFirstName":"Desk","masterLastName":"One"})",
                       {}, true);
    ASSERT_TRUE(waitFor([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"2001 desk none"});
    ASSERT_TRUE(waitFor([&] {
        const auto engine = desk->engine();
        return engine && engine->GetOutboxHandler()->GetUser() == MSG::UUID(2001);
    }));
    watch.reset();
}

}  // namespace
