// The copy settings screens against the test gateway's account settings: what they show of the
// server's recipients, what leaving them sends, the include-internet switch, the one-recipient
// limit and its buttons, and an invalid recipient that stops the whole update.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComposeScreenTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/ui/app/F2MessageApp.h"
#include "src/mail/ui/app/F2MessageComposeHooks.h"
#include "src/mail/ui/app/F2MessageSettingsSynchronizer.h"
#include "src/mail/ui/compose/F2AutoCopyViewController.h"
#include "src/mail/ui/compose/F2MessageComposeControllerFactory.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/MessageUser.h"
#include "testing/gateway/MailSettingsServices.h"

namespace {

using compose_test::ComposeScreenTest;
using testgateway::MailSettingsServices;

// Fixture that puts a real settings synchronizer and a navigation stack on top of the in-process
// gateway, so the tests drive the copy screens as a user does: push a screen, edit it, pop it.
// Popping is what sends an update, so the helpers judge success by the gateway's request log and
// by the synchronizer's pending flag.
class CopySettingsTest : public ComposeScreenTest {
protected:
    void SetUp() override {
        ComposeScreenTest::SetUp();
        mailSettings_ = MailSettingsServices::install(*gateway_);
        mailSettings_->addMember(kUser, static_cast<std::int32_t>(kOwner), "alice@example.test", "Alice Example");
        mailSettings_->addMember("bob", static_cast<std::int32_t>(kColleague), "bob@example.test", "Bob Stone");
        // The settings store is built on this key-value store, and the synchronizer in turn is
        // given the settings store, so the three must be created in this order.
        kvs_ = F2KeyValueStore::create(owner_->keyStore());
        mailStore_ = F2SettingsStore::create(F2MessageApp::kSettingsDescriptionFileName, platform::Bundle::main(), kvs_);
        ASSERT_TRUE(mailStore_);
        manager_ = TransactionManagerFactory::getFactory()->getInstance(TransactionServerRequest::TYPE_NAME);
        // The last argument is a callback that returns the same number on each call, so nothing
        // computed from it varies between runs.
        sync_ = F2MessageSettingsSynchronizer::initWithUserContext(context_, manager_, mailStore_, [] { return std::int64_t{1'000'000}; });
        // The hooks are copied before installComposeHooks() changes them. Taken afterwards, the
        // copy would hold the installed hooks and TearDown would have nothing different to put
        // back.
        saved_ = F2MessageComposeHooks::shared();
        F2MessageComposeControllerFactory::installComposeHooks();
        // The plain root controller lies under the copy screen, which gives popViewController
        // something to go back to when a test leaves.
        navigation_ = platform::ui::NavigationController::create(platform::ui::ViewController::create());
        harness_->show(navigation_);
    }
    // The hooks are shared beyond this fixture, so they are restored first. The objects are then
    // released from user to used: the synchronizer before the store it was given, and that store
    // before the key-value store beneath it. The data is wiped only once these references are
    // gone, and the base class tears down last.
    void TearDown() override {
        F2MessageComposeHooks::shared() = saved_;
        navigation_.reset();
        sync_.reset();
        mailStore_.reset();
        kvs_.reset();
        F2KeyValueStore::wipeData();
        ComposeScreenTest::TearDown();
    }
    bool answered(const std::function<bool()>& pred) {
        // The inner predicate never holds, so each round lets the harness run for its whole 0.01
        // slice before pred is looked at again. The 20 bounds the wait, so an answer that doesn't
        // come ends in a false result rather than a hang.
        return harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            return pred();
        }, 20);
    }
    // The server's settings read again, as the mail settings screen does.
    void refresh() {
        const auto before = mailSettings_->settingsRequests().size();
        sync_->refreshSettings();
        // Both halves are needed. The pending flag alone could be clear before the request has
        // gone out, and a grown log alone doesn't show that the answer was handled. A failed
        // ASSERT here returns from refresh() only; the calling test runs on.
        ASSERT_TRUE(answered([&] { return mailSettings_->settingsRequests().size() > before && !sync_->isUpdatePending(); }));
        harness_->advance(1);
    }
    // Pass true for the when-out screen and false for the always-copy one. The screen is handed
    // the settings the synchronizer holds at this moment, so call refresh() first when a test
    // expects to see the server's latest state. The result is null if the hook yields a different
    // kind of controller.
    std::shared_ptr<F2AutoCopyViewController> open(bool whenOut) {
        auto screen = std::dynamic_pointer_cast<F2AutoCopyViewController>(
            F2MessageComposeHooks::shared().copySettingsController(context_, whenOut, sync_->msgSettings(), mailStore_, sync_));
        if (!screen) return nullptr;
        sync_->setPendingViewController(screen);
        navigation_->pushViewController(screen, false);
        harness_->pump();
        return screen;
    }
    // Leaves the screen; true once the update it sent was answered.
    bool leave() {
        // The count has to be taken before the pop, because the pop itself triggers the request.
        // Counted later, the new request could already be included and the wait would run to its
        // limit.
        const auto before = mailSettings_->settingsRequests().size();
        navigation_->popViewController(false);
        harness_->pump();
        return answered([&] { return mailSettings_->settingsRequests().size() > before && !sync_->isUpdatePending(); });
    }
    // Joins the last visible alert's title and message with a bar, as in "Error|Invalid recipient:
    // Eve", so one comparison checks both. With no alert showing, the result is empty.
    static std::string alertText() {
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        return alerts.empty() ? std::string() : alerts.back()->title() + "|" + alerts.back()->message();
    }
    static std::vector<std::string> titles(const F2AutoCopyViewController& screen) {
        std::vector<std::string> out;
        for (const auto& token : screen.recipientInputField()->tokens()) out.push_back(token->currentTitle());
        return out;
    }
    // Row 0 of section 0 holds the recipients. Its accessory is the add button or the clear
    // button, and the tests compare it by pointer with the screen's own buttons.
    std::shared_ptr<platform::ui::View> recipientAccessory(F2AutoCopyViewController& screen) {
        const auto cell = screen.tableView()->cellForRow({0, 0});
        return cell ? cell->accessoryView() : nullptr;
    }

    std::shared_ptr<MailSettingsServices> mailSettings_;
    std::shared_ptr<F2KeyValueStore> kvs_;
    std::shared_ptr<F2SettingsStore> mailStore_;
    TransactionManager* manager_ = nullptr;
    std::shared_ptr<F2MessageSettingsSynchronizer> sync_;
    F2MessageComposeHooks saved_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

TEST_F(CopySettingsTest, AlwaysCopyShowsTheServersRecipientAndLeavingSendsTheChange) {
    // Seeds the server through the synchronizer rather than the screen, so the first thing the
    // screen shows comes from the account settings and not from earlier typing.
    sync_->updateAlwaysCopySettings({MessageUser::createUUIDUser(static_cast<int>(kColleague), "Bob Stone", 0)});
    ASSERT_TRUE(answered([&] { return !sync_->isUpdatePending(); }));
    refresh();

    const auto screen = open(false);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "Always Copy");
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"Bob Stone"}));
    // One recipient without the restriction: the row offers to clear it, not to add another.
    EXPECT_EQ(screen->recipientInputField()->maximumNumberOfEntries(), 1u);
    EXPECT_EQ(recipientAccessory(*screen), screen->clearButton());
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-settings-always-copy-phone.png");
    screen->clearUsersPressed();
    EXPECT_TRUE(titles(*screen).empty());
    EXPECT_EQ(recipientAccessory(*screen), screen->addButton());

    // Leaving with all tokens gone switches the copy off on the server.
    ASSERT_TRUE(leave());
    refresh();
    // A missing list and an empty one both count as switched off.
    EXPECT_FALSE(sync_->msgSettings()->autoForwardSettings().users && !sync_->msgSettings()->autoForwardSettings().users->empty());

    // A recipient added again is sent; then leaving without a change still sends what is there.
    open(false)->recipientInputField()->addRecipient(KXAMessagePerson::personWithUUID(kColleague, "Bob Stone"));
    ASSERT_TRUE(leave());
    refresh();
    const auto again = open(false);
    EXPECT_EQ(titles(*again), (std::vector<std::string>{"Bob Stone"}));
    const auto sent = mailSettings_->settingsRequests().size();
    ASSERT_TRUE(leave());
    ASSERT_GT(mailSettings_->settingsRequests().size(), sent);
    // The bars on both sides make this match a whole field. If the id were 12, "|12|" would not be
    // found in "|123|", while a bare "12" would be.
    EXPECT_NE(mailSettings_->settingsRequests().back().find("|" + std::to_string(kColleague) + "|"), std::string::npos)
        << "an update naming the recipient";
    refresh();
    const auto users = sync_->msgSettings()->autoForwardSettings().users;
    ASSERT_TRUE(users && users->size() == 1);
    EXPECT_EQ(users->front()->uuid(), static_cast<int>(kColleague));
}

TEST_F(CopySettingsTest, WhenOutCopyKeepsTheSwitchUntilTheServerConfirms) {
    const auto screen = open(true);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "When Out Copy");
    EXPECT_TRUE(titles(*screen).empty());
    EXPECT_EQ(recipientAccessory(*screen), screen->addButton());
    screen->recipientInputField()->addRecipient(KXAMessagePerson::personWithUUID(kColleague, "Bob Stone"));
    EXPECT_EQ(recipientAccessory(*screen), screen->clearButton());

    // The switch changes only the screen's own flag; the store follows the server's answer.
    const auto cell = screen->tableView()->cellForRow({1, 0});
    // Section 1 carries the include-internet switch as its row's accessory view.
    ASSERT_TRUE(cell);
    std::shared_ptr<platform::ui::Switch> toggle = std::dynamic_pointer_cast<platform::ui::Switch>(cell->accessoryView());
    ASSERT_TRUE(toggle);
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-settings-when-out-copy-phone.png");
    harness_->tap(toggle);
    EXPECT_TRUE(screen->includeInternetMessages());
    EXPECT_FALSE(mailStore_->boolForSettingKey(F2MessageSettingsSynchronizer::kWhenOutCopyIncludeInternet));

    ASSERT_TRUE(leave());
    // leave() waits for the request and the pending flag, not for the store, so the stored value
    // gets a wait of its own.
    EXPECT_TRUE(answered([&] { return mailStore_->boolForSettingKey(F2MessageSettingsSynchronizer::kWhenOutCopyIncludeInternet); }));
    refresh();
    const auto outCopy = sync_->msgSettings()->outCopySettings();
    ASSERT_TRUE(outCopy.user);
    EXPECT_EQ(outCopy.user->uuid(), static_cast<int>(kColleague));
    EXPECT_TRUE(outCopy.includeInternet);
    // The store keeps the recipient as a display name, while the synchronizer's settings identify
    // the same person by id.
    EXPECT_EQ(mailStore_->objectForSettingKey(F2MessageSettingsSynchronizer::kWhenOutCopyRecipient).stringValue(), "Bob Stone");

    // Reopened: the server's recipient; leaving with none switches the copy off.
    const auto reopened = open(true);
    EXPECT_EQ(titles(*reopened), (std::vector<std::string>{"Bob Stone"}));
    reopened->clearUsersPressed();
    ASSERT_TRUE(leave());
    refresh();
    EXPECT_FALSE(sync_->msgSettings()->outCopySettings().user);
}

TEST_F(CopySettingsTest, AnInvalidRecipientStopsTheWholeUpdate) {
    // Set before open(), so the screen is built with the restriction already in its store. Without
    // it the field takes one recipient, as the always-copy test shows.
    mailStore_->setBoolForSettingKey(true, F2MessageSettingsSynchronizer::kAutoFwdRestricted);
    const auto screen = open(false);
    ASSERT_TRUE(screen);
    // Restricted auto-forwarding: any number of recipients, directory users suggested.
    EXPECT_GT(screen->recipientInputField()->maximumNumberOfEntries(), 1000u);
    EXPECT_FALSE(screen->messageInputFieldShouldExcludeKestrolanFromAutoComplete(*screen->recipientInputField()));
    EXPECT_TRUE(screen->messageInputFieldShouldExcludeDeviceUsersFromAutoComplete(*screen->recipientInputField()));
    screen->recipientInputField()->addRecipient(KXAMessagePerson::personWithUUID(kColleague, "Bob Stone"));
    // This person has only an e-mail address, unlike Bob, who is added by id. Both become tokens,
    // so the field accepts her and the rejection comes only on leaving.
    screen->recipientInputField()->addRecipient(KXAMessagePerson::personWithEmail("eve@outside.example", "Eve"));
    ASSERT_EQ(titles(*screen).size(), 2u);
    const auto before = mailSettings_->settingsRequests().size();
    // Popped directly because leave() waits for a new request, and here none is expected.
    navigation_->popViewController(false);
    harness_->pump();
    EXPECT_EQ(alertText(), "Error|Invalid recipient: Eve");
    // Gives a late request time to reach the gateway; comparing the counts at once would pass even
    // if one were still on its way.
    harness_->advance(2);
    EXPECT_EQ(mailSettings_->settingsRequests().size(), before);
    EXPECT_FALSE(sync_->isUpdatePending());
}

}  // namespace

namespace {

// Only the device options differ, so the inherited SetUp builds the same account and screens on a
// pad. Tests written for the base fixture are not run again here.
class CopySettingsPadTest : public CopySettingsTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(CopySettingsPadTest, TheFieldStandsClearOfTheRowsEdgeOnThePad) {
    const auto screen = open(true);
    ASSERT_TRUE(screen);
    screen->recipientInputField()->addRecipient(KXAMessagePerson::personWithUUID(kColleague, "Bob Stone"));
    // The recipient is added first, so the position is checked with a token in the field and the
    // clear button in the row.
    EXPECT_DOUBLE_EQ(screen->recipientInputField()->frame().x(), 35);
    harness_->advance(1);
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-settings-when-out-copy-pad.png");
}

}  // namespace
