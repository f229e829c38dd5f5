// The settings-only hints app over a user context: its settings page (the shipped invoker list,
// layout and description) turns hints back on through the user's key-value store.

#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/WebView.h"
#include "platform/ui/ViewController.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/home/hints/F2EducationApp.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/hints/F2EducationPopoverMode.h"
#include "src/home/hints/KXAHintsModule.h"
#include "src/settings/screens/App/F2SettingsApp.h"
#include "src/settings/screens/Version/F2NewVersionViewController.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "tests/home/hints/HintsTestSupport.h"

namespace {

using platform::Value;

// Sets up a user context around the base fixture's hint manager, with a real key-value store as
// the user's service and both the settings app and the hints app registered in it.
class EducationAppTest : public hints_test::HintsTest {
protected:
    void SetUp() override {
        HintsTest::SetUp();
        keyStore_ = Tarvo::Key::Store::create(778);
        ASSERT_TRUE(keyStore_->unlock());
        store_ = F2KeyValueStore::create(keyStore_);
        auto services = std::make_shared<KXAUserServiceRegistry>();
        // The store reaches the manager by way of the context: it is offered here as a user
        // service, and the hook installed below attaches it. The hooks must therefore be filled
        // before the context is created.
        services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", store_, {}));
        F2UserContextHooks hooks;
        installHintsComposition(hooks);
        context_ = F2UserContext::create({.educationPopoverManager = manager_, .userServices = services}, hooks);
        // The settings app is created, registered and set up before the hints app takes the same
        // steps, so it is already in the registry when the hints app's setup runs.
        settingsApp_ = F2SettingsApp::initWithUserContext(context_);
        context_->appRegistry()->registerApp(settingsApp_);
        settingsApp_->setup();
        app_ = F2EducationApp::initWithUserContext(context_);
        context_->appRegistry()->registerApp(app_);
        app_->setup();
    }
    void TearDown() override {
        // The apps go before their context and the context before the manager, because the end of
        // the context detaches the store from the manager. The store is released last, ahead of
        // the wipe.
        app_.reset();
        settingsApp_.reset();
        context_.reset();
        manager_.reset();
        store_.reset();
        F2KeyValueStore::wipeData();
        HintsTest::TearDown();
    }

    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> store_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2SettingsApp> settingsApp_;
    std::shared_ptr<F2EducationApp> app_;
};

TEST_F(EducationAppTest, SettingsPageTurnsHintsBackOnForTheAttachedUser) {
    EXPECT_EQ(app_->name(), "Hints");
    EXPECT_EQ(app_->menuIconName(), "education");
    ASSERT_TRUE(app_->createSettingsItem());

    // Gives the hint a count of 1 and turns hints off, so that the switch has both things to undo.
    auto hint = add("OnA", "*/A");
    hint->incrementDisplayCount();
    manager_->disablePopovers();
    // The last argument is the default for a missing key. Being true, it shows that a false was
    // really stored by disablePopovers.
    ASSERT_FALSE(store_->boolForKey(F2EducationPopoverManager::kEnableHintsKey,
                                    F2EducationPopoverManager::kSettingsContext, true))
        << "the context's hook attached the user's store";

    auto page = app_->createSettingsViewController();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "Hints");
    harness_->show(page);
    auto toggle = harness_->require<platform::ui::Switch>(testing_support::ViewQuery::kindOf("Switch"));
    EXPECT_FALSE(toggle->isOn());
    ASSERT_NE(harness_->find(testing_support::ViewQuery::text("Show Hints")), nullptr);
    // One tap does two things: it enables hints again and sets the display counts back to 0, so a
    // hint that was used up can return.
    harness_->tap(toggle);
    EXPECT_TRUE(manager_->arePopoversEnabled());
    EXPECT_EQ(hint->displayCount(), 0) << "every hint may show again";

    context_.reset();
    EXPECT_TRUE(manager_->arePopoversEnabled());
    // Writes the switch straight into the store, past the manager. Were the store still attached,
    // the manager would now report hints as off.
    store_->setObject(Value(false), F2EducationPopoverManager::kEnableHintsKey,
                      F2EducationPopoverManager::kSettingsContext);
    EXPECT_TRUE(manager_->arePopoversEnabled()) << "the context's end detached the store";
}

TEST_F(EducationAppTest, AFunctionRunFromTheReleaseNotesShowsItsHintsWithoutDismissAll) {
    // No hint has closed yet: a hint queued now would offer to turn them all off.
    ASSERT_TRUE(manager_->safeMode()->canDismissAll());
    // In the address %2F stands for a slash and %20 for a space, so the function named is
    // "/SETTINGS APP Hints".
    auto page = F2NewVersionViewController::initWithWhatsNewInfo(
        context_, Value::dictionary({{"MessageHtml", "<p><a href=\"kestrolan:/%2FSETTINGS%20APP%20Hints\">Hints</a></p>"}}));
    harness_->show(platform::ui::NavigationController::create(page));
    EXPECT_FALSE(page->webView()->followLink("kestrolan:/%2FSETTINGS%20APP%20Hints"));
    // The change of mode from true to false is the sign that the link ran the function, since
    // followLink itself just returns false.
    EXPECT_FALSE(manager_->safeMode()->canDismissAll());
}

}  // namespace
