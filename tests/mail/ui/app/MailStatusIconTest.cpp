// The status strip's mail icon in the user's frame follows the inbox as the gateway reports it,
// on the phone and the pad, whether the user's mailboxes open before or after the frame shows.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "../MailScreenTestSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/mail/Message/API/F2MessageListFactories.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/ui/KXAMailModule.h"
#include "src/mail/ui/MSGStatus.h"
#include "src/mail/ui/app/F2MessageAppFactories.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/userviews/statusbar/F2StatusBar.h"
#include "src/shell/userviews/user/F2UserViewController.h"

namespace {

using testing_support::ScreenHarness;

struct IconCase {
    const char* name;
    bool pad;
    bool openedBeforeTheFrame;
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

class MailStatusIconTest : public mail_test::MailScreenTest, public ::testing::WithParamInterface<IconCase> {
protected:
    ScreenHarness::Options deviceOptions() const override {
        return GetParam().pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone();
    }

    void SetUp() override {
        MailScreenTest::SetUp();
        services_->addQueue(kOwner, "MSG_INBOX");
        startOwner();
        platform::UserDefaults::standard().set("uuidKey", platform::Value(static_cast<std::int64_t>(kOwner)));
        F2MessageListFactories::setShared(std::make_shared<F2MessageAppFactories>());
        // As at sign-in: the mailboxes open on a worker while the frame comes up.
        service_ = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {}, true);
        F2UserContextHooks hooks;
        installMailComposition(hooks);
        context_ = F2UserContext::create({.tarvoManager = owner_, .messageService = service_}, std::move(hooks));
    }
    void TearDown() override {
        user_.reset();
        context_.reset();
        if (service_) service_->waitUntilOpened();
        service_.reset();
        F2MessageListFactories::setShared(nullptr);
        MailScreenTest::TearDown();
    }

    bool mailIconShows(const char* image) const {
        const auto wanted = platform::ui::Image::named(image);
        return wanted && user_->statusBar()->iconMsg()->image() == wanted;
    }
    // The inbox's badge count as the server keeps it, pushed to the device.
    void serverCounts(std::int64_t count) {
        services_->setCount(kOwner, "MSG_INBOX", count);
        services_->pushSyncQueue(kOwner, "MSG_INBOX");
    }

    std::shared_ptr<F2MessageService> service_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2UserViewController> user_;
};

TEST_P(MailStatusIconTest, TheMailIconFollowsTheInboxBadgeTheGatewayReports) {
    if (GetParam().openedBeforeTheFrame) {
        service_->waitUntilOpened();
    } else {
        // The opening ends on the main thread, which has not run since it began.
        ASSERT_TRUE(service_->isOpening());
    }
    user_ = F2UserViewController::controllerWithUserContext(context_);
    harness_->show(user_);
    ASSERT_TRUE(user_->statusBar());
    EXPECT_FALSE(user_->statusBar()->iconMsg()->isHidden());

    // Nothing unread, no badge: read.
    ASSERT_TRUE(waitFor([&] { return mailIconShows("global_statusbar_ic_msg_read.png"); }));
    serverCounts(5);
    ASSERT_TRUE(waitFor([&] { return mailIconShows("global_statusbar_ic_msg_on.png"); }));
    harness_->advance(0.1);
    harness_->savePng(std::string("mail-icon-on-") + GetParam().name);
    serverCounts(0);
    ASSERT_TRUE(waitFor([&] { return mailIconShows("global_statusbar_ic_msg_read.png"); }));
}

INSTANTIATE_TEST_SUITE_P(Devices, MailStatusIconTest,
                         ::testing::Values(IconCase{"phone", false, false}, IconCase{"pad", true, false},
                                           IconCase{"phone_opened_first", false, true},
                                           IconCase{"pad_opened_first", true, true}),
                         [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

}  // namespace
