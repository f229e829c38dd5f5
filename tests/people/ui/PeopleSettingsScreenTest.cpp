// The People settings against the test gateway on phone and pad: one forwarding entry per
// extension with a number, a refresh while the replies travel lists each once, choosing a
// destination saves it, and a failed save brings the checkmark back.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/people/Model/Ring/F2RingOptionList.h"
#include "src/people/ui/ViewControllers/F2PeopleSettingsViewController.h"
#include "src/people/ui/ViewControllers/Ring/F2RingOptionsViewController.h"
#include "src/people/ui/ViewControllers/Ring/F2RingCustomTieExtensionTextField.h"
#include "src/people/ui/ViewControllers/Ring/F2RingSetExtensionViewController.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/TextField.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "platform/ui/NavigationItem.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/mail/MailServices.h"
#include "testing/gateway/people/PeopleServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

// The rows the options list shows checked, by their text.
std::vector<std::string> checkedRows(F2RingOptionsViewController& options) {
    // Reads the cells as drawn, not the options behind them, so a test can see whether the
    // checkmark agrees with the selection. Only rows on screen are covered.
    std::vector<std::string> checked;
    for (const auto& cell : options.tableView()->visibleCells())
        if (cell->accessoryType() == platform::ui::TableViewCellAccessoryType::Checkmark && cell->hasTextLabel())
            checked.push_back(cell->textLabel()->text());
    return checked;
}

using testing_support::ScreenHarness;
using testgateway::PeopleServices;

// Shows the People settings of a signed-in user in a screen harness over the test gateway. The
// device is the one thing a derived fixture changes; set-up, clean-up and saveDestinations() are
// shared by phone and pad.
class PeopleSettingsScreenTest : public transport_test::GatewayScenario {
protected:
    static constexpr std::int64_t kOwner = 4242;
    // Read from SetUp, when the object is complete, so the pad fixture's override is reached. A
    // call from this class's constructor would still get the phone.
    virtual ScreenHarness::Options deviceOptions() const { return ScreenHarness::Options::phone(); }
    std::string idiom() const { return deviceOptions().idiom == platform::Device::Idiom::Pad ? "pad" : "phone"; }

    void SetUp() override {
        auto options = deviceOptions();
        // Starts the harness clock at the system's present time, cut to whole seconds.
        options.start = platform::Date{static_cast<double>(std::time(nullptr))};
        // Made before the gateway scenario is set up and released after it has been taken down, so
        // the harness is there for everything that runs in between.
        harness_ = std::make_unique<ScreenHarness>(options);
        GatewayScenario::SetUp();
        queues_ = testgateway::QueueServices::install(*gateway_);
        mail_ = testgateway::MailServices::install(*gateway_, queues_);
        people_ = PeopleServices::install(*gateway_, mail_);
        ASSERT_TRUE(login());
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        context_ = F2UserContext::create({.transport = transport_, .tarvoManager = owner_});
        screen_ = F2PeopleSettingsViewController::initWithUserContext(context_);
        navigation_ = F2ModalNavigationController::create(screen_);
        harness_->show(std::static_pointer_cast<platform::ui::ViewController>(navigation_));
        harness_->pump();
    }
    void TearDown() override {
        // The screen and its navigation are let go before the context, and the stored data is
        // wiped before the owner goes: broadly the reverse of SetUp.
        screen_.reset();
        navigation_.reset();
        context_.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        GatewayScenario::TearDown();
        // The condition never holds, so this simply runs for the whole 0.1 and lets work that is
        // still waiting finish while the harness exists.
        harness_->runUntil([] { return false; }, 0.1);
        // Alerts outlast the screen that raised them. They are cleared here because the tests
        // count the visible ones.
        platform::ui::AlertView::cancelAll();
        harness_.reset();
    }

    // From the settings to one extension's destinations: a save that works, one the service
    // refuses, and one left waiting, which shows the blocking overlay over the inert rows.
    void saveDestinations() {
        harness_->tap("From Desk");
        harness_->advance(1);
        const auto options = std::dynamic_pointer_cast<F2RingOptionsViewController>(navigation_->topViewController());
        ASSERT_TRUE(options);
        // The overlay need not exist before the first save, so no view and an inactive view both
        // count as not shown.
        EXPECT_FALSE(options->loadingView() && options->loadingView()->active());
        harness_->tap("Mobile");
        // The save needs a reply from the gateway, so the harness is run until the screen says it
        // is done before the result is read.
        ASSERT_TRUE(harness_->runUntil([&] { return !options->isSaving(); }));
        EXPECT_EQ(options->options()->selection()->type(), "Mobile");
        EXPECT_FALSE(options->loadingView() && options->loadingView()->active());
        EXPECT_FALSE(options->navigationItem()->hidesBackButton());
        harness_->pump();
        harness_->savePng("people-ring-options-" + idiom());
        // Set only now, so that the save to "Mobile" got its normal answer and just the next one
        // is refused.
        people_->script(PeopleServices::kRingApplicationId, PeopleServices::Script::Refuse);
        harness_->tap("Voicemail");
        ASSERT_TRUE(harness_->runUntil([&] { return !options->isSaving(); }));
        ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
        EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->title(), "Failed to save option");
        // Selection and checkmark are checked separately: the first is the state of the options,
        // the second what the cells show. "Voicemail" was tapped, and both have to be back at
        // "Mobile".
        EXPECT_EQ(options->options()->selection()->type(), "Mobile");
        EXPECT_EQ(checkedRows(*options), std::vector<std::string>{"Mobile"});  // the checkmark comes back
        EXPECT_FALSE(options->loadingView()->active());
        // Closed before the next tap, so that the alert does not lie over the rows.
        platform::ui::AlertView::cancelAll();
        harness_->pump();

        // Without a reply the save stays open, so the overlay can be looked at for as long as
        // needed. The helper ends in this state, which is why both tests call it as their last
        // step.
        people_->script(PeopleServices::kRingApplicationId, PeopleServices::Script::Silent);
        harness_->tap("Voicemail");
        // Checked without waiting: the tap itself has to start the save.
        ASSERT_TRUE(options->isSaving());
        ASSERT_TRUE(options->loadingView());
        EXPECT_TRUE(options->loadingView()->active());
        EXPECT_EQ(options->loadingView()->superview(), options->view());
        // While a save is open the way back is hidden too, not only the rows covered.
        EXPECT_TRUE(options->navigationItem()->hidesBackButton());
        harness_->advance(1);
        harness_->savePng("people-ring-options-saving-" + idiom());
    }

    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<testgateway::QueueServices> queues_;
    std::shared_ptr<testgateway::MailServices> mail_;
    std::shared_ptr<PeopleServices> people_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2PeopleSettingsViewController> screen_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

// Runs the same set-up and the same saves on a pad.
class PeopleSettingsScreenPadTest : public PeopleSettingsScreenTest {
protected:
    ScreenHarness::Options deviceOptions() const override { return ScreenHarness::Options::pad(); }
};

TEST_F(PeopleSettingsScreenTest, ForwardingPerExtensionAndSavingADestination) {
    // Entries arrive with the gateway's replies, so the test waits for them. Two are expected,
    // since an extension without a number gets none.
    ASSERT_TRUE(harness_->runUntil([&] { return screen_->ringEntries().size() == 2; }));
    EXPECT_EQ(screen_->ringEntries()[0].from->type(), "Desk");
    EXPECT_EQ(screen_->ringEntries()[1].from->type(), "Second Line");  // "Fax Line" has no number
    // A refresh while the replies travel: each extension once.
    screen_->refresh(true);
    // Called again at once, so that two refreshes overlap and their replies can mix.
    screen_->refresh(true);
    // Two entries alone would not prove that all is done, since further replies could still be
    // travelling; the gateway has to be quiet as well.
    ASSERT_TRUE(harness_->runUntil([&] { return screen_->ringEntries().size() == 2 && gateway_->isQuiet(); }));
    // Runs on for 0.3 with a condition that never holds, so an entry added late would still spoil
    // the count below.
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_EQ(screen_->ringEntries().size(), 2u);
    harness_->pump();
    harness_->savePng("people-settings-phone");
    saveDestinations();
}

// A typed tie-extension as destination: no overlay, the entry screen stays up through a refusal and
// is closed by the saved answer, which lists and selects it; the settings show it in its display form.
TEST_F(PeopleSettingsScreenTest, ForwardingToATypedTieExtension) {
    ASSERT_TRUE(harness_->runUntil([&] { return screen_->ringEntries().size() == 2; }));
    harness_->pump();
    harness_->tap("From Second Line");
    harness_->advance(1);
    const auto options = std::dynamic_pointer_cast<F2RingOptionsViewController>(navigation_->topViewController());
    ASSERT_TRUE(options);
    // The starting count. The saved tie-extension has to raise it to three.
    ASSERT_EQ(options->options()->count(), 2u);  // the empty tie-extension is only the template
    harness_->tap("Use custom tie-extension");
    harness_->advance(1);
    // The entry screen is presented inside a navigation controller of its own, so it takes two
    // steps to reach. That controller is kept, so that the test can see later that the same one is
    // still up.
    const auto entryNavigation = std::dynamic_pointer_cast<F2NavigationController>(options->presentedViewController());
    ASSERT_TRUE(entryNavigation);
    const auto entry = std::dynamic_pointer_cast<F2RingSetExtensionViewController>(entryNavigation->topViewController());
    ASSERT_TRUE(entry);
    // The two fields are joined to 5550199 in the request, while the settings show them as (555)
    // 0199.
    entry->tieField()->setText("555");
    entry->extensionField()->setText("0199");
    // Refused on the first try, to see that the typed number is neither listed nor selected until
    // the service has agreed.
    people_->script(PeopleServices::kRingApplicationId, PeopleServices::Script::Refuse);
    harness_->tap("Done");
    EXPECT_FALSE(options->loadingView() && options->loadingView()->active());
    // This way of saving shows no overlay, so the alert is the sign to wait for.
    ASSERT_TRUE(harness_->runUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->title(), "Failed to save option");
    EXPECT_EQ(options->presentedViewController(), entryNavigation);
    EXPECT_EQ(options->options()->selection()->type(), "Voicemail");
    EXPECT_EQ(checkedRows(*options), std::vector<std::string>{"Voicemail"});
    platform::ui::AlertView::cancelAll();
    harness_->pump();

    // The fields are not filled again: the second tap on "Done" has to send what was typed before
    // the refusal.
    people_->script(PeopleServices::kRingApplicationId, PeopleServices::Script::Answer);
    // The number of bodies so far is also the index of the next one. With five sent, at(5) is the
    // first new body, and at() throws if none has come.
    const auto sent = people_->bodies(PeopleServices::kRingApplicationId).size();
    harness_->tap("Done");
    // The entry screen closing is the sign that the saved answer has been handled.
    ASSERT_TRUE(harness_->runUntil([&] { return !options->presentedViewController(); }));
    const auto body = platform::JsonSerialization::parse(people_->bodies(PeopleServices::kRingApplicationId).at(sent));
    const auto& parameter = body["WQS-Service"]["MobRingSvcRequest"]["parameter"];
    EXPECT_EQ(parameter["CallFwdFromExtn"].stringValue(), "2125550101");
    EXPECT_EQ(parameter["CallFwdToType"].stringValue(), "Tie-Extension");
    EXPECT_EQ(parameter["CallFwdToNum"].stringValue(), "5550199");
    ASSERT_EQ(options->options()->count(), 3u);
    // The new destination goes to the end, at index 2, and is the one selected.
    EXPECT_EQ(options->options()->objectAtIndex(2), options->options()->selection());
    EXPECT_EQ(options->options()->selection()->number(), "5550199");
    // Goes back without animation, so that a single pump is enough before the settings are read.
    navigation_->popViewController(false);
    harness_->pump();
    EXPECT_NO_THROW(harness_->require(platform::ui::input::ViewQuery::text("Tie-Extension (555) 0199")));
    EXPECT_NO_THROW(harness_->require(platform::ui::input::ViewQuery::text("2125550101")));  // the from number as stored
}

TEST_F(PeopleSettingsScreenPadTest, ShowsTheForwardingEntries) {
    // The refreshes are left to the phone test. Here the same two entries have to appear on the
    // pad, and then the shared saves run on its layout.
    ASSERT_TRUE(harness_->runUntil([&] { return screen_->ringEntries().size() == 2; }));
    harness_->pump();
    harness_->savePng("people-settings-pad");
    saveDestinations();
}

}  // namespace
