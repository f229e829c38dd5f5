// The settings app as the composition makes it: on a tablet the list stands beside the chosen
// entry's settings in a split stack whose layout the user cannot change; on a phone the entry is
// pushed over the list.

#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "src/settings/screens/App/F2SettingsApp.h"
#include "src/settings/screens/App/F2SettingsAppViewController.h"
#include "src/settings/screens/App/F2SettingsServiceItemApp.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/startup/KXAModules.h"
#include "src/startup/KXAShellComposition.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using Options = testing_support::ScreenHarness::Options;

// A feature app whose settings screen is titled "<description> settings".
class FeatureApp : public F2App {
public:
    FeatureApp(const std::shared_ptr<F2UserContext>& context, std::string name, std::string description)
        : F2App(context), name_(std::move(name)), description_(std::move(description)) {}
    std::string name() const override { return name_; }
    std::string userDescription() const override { return description_; }
    // The item is built from shared_from_this(), so the app must already be owned by a shared_ptr,
    // as addApp makes it; a call from the constructor or on a stack object would throw
    // std::bad_weak_ptr.
    std::shared_ptr<F2SettingsServiceItem> createSettingsItem() override {
        return F2SettingsServiceItemApp::initWithApp(std::static_pointer_cast<F2App>(shared_from_this()));
    }
    // Makes a new screen on each call. The title is what the tests read to tell which entry stands
    // in the detail: "News" gives "News settings".
    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override {
        auto screen = platform::ui::ViewController::create();
        screen->setTitle(description_ + " settings");
        return screen;
    }

private:
    std::string name_;
    std::string description_;
};

struct SettingsAppScene {
    // The harness takes the device options in the initializer list, before the body creates any
    // app, so the app stack is made for that device.
    explicit SettingsAppScene(const Options& options, bool withNews = true) : harness(options) {
        // The hooks are tied to this module registry, and classes that registerAllModules adds
        // afterwards can be looked up through hooks.appClasses. Both steps come before the lookup
        // below, and the context needs the finished hooks.
        hooks = installShellComposition(modules);
        registerAllModules(modules);
        context = F2UserContext::create({}, hooks);
        const auto* appClass = hooks.appClasses->appClass(F2SettingsApp::kClassName);
        settingsApp = std::dynamic_pointer_cast<F2SettingsApp>(appClass ? appClass->create(*context) : nullptr);
        // A missing class, a null app and an app of another type all end here with settingsApp
        // null. ASSERT macros cannot be used in a constructor, so each test asserts settingsApp
        // before it goes on.
        if (!settingsApp) return;
        context->appRegistry()->registerApp(settingsApp);
        settingsApp->setup();
        // With withNews false, People is the single feature app added here, which lets a test tell
        // "opens the news entry" from "opens whatever entry there is".
        if (withNews) addApp(kF2AppNameNews, "News");
        addApp(kF2AppNamePeople, "People");
    }
    void addApp(const char* name, const char* description) {
        auto app = std::make_shared<FeatureApp>(context, name, description);
        context->appRegistry()->registerApp(app);
        app->setup();
    }
    // Null when the master side's root is missing or is some other controller, so callers check
    // the result.
    std::shared_ptr<F2SettingsAppViewController> list(F2AppStackController& stack) const {
        return std::dynamic_pointer_cast<F2SettingsAppViewController>(stack.rootViewControllerForContext(F2AppStackContextMaster));
    }

    // Declared first so that it is constructed first and destroyed last: the members below are
    // released while the harness still exists.
    testing_support::ScreenHarness harness;
    KXAModuleRegistry modules;
    F2UserContextHooks hooks;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<F2SettingsApp> settingsApp;
};

TEST(SettingsAppStackTest, OnATabletTheListStaysBesideTheChosenEntry) {
    SettingsAppScene scene(Options::pad());
    ASSERT_TRUE(scene.settingsApp);
    auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(scene.settingsApp->appStack());
    ASSERT_TRUE(split) << "a tablet gets the split stack";
    const auto& splitView = split->stackSplitViewController();
    ASSERT_TRUE(splitView);
    // Read before the stack is shown, so these values come from how the stack was made, not from
    // its display.
    EXPECT_EQ(splitView->portraitLayout(), 1);
    EXPECT_EQ(splitView->landscapeLayout(), 1);
    EXPECT_FALSE(splitView->userAdjustsPortraitLayout());
    EXPECT_FALSE(splitView->userAdjustsLandscapeLayout());
    scene.harness.show(split);

    // Opening shows the news entry beside the list.
    auto list = scene.list(*split);
    ASSERT_TRUE(list);
    ASSERT_TRUE(split->topViewControllerForContext(F2AppStackContextDetail));
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextDetail)->title(), "News settings");
    // Still one controller on the master side: the news entry went into the detail and was not
    // pushed over the list.
    EXPECT_EQ(split->viewControllersForContext(F2AppStackContextMaster).size(), 1u);
    scene.harness.savePng("settings-app-pad-news");

    // Another row replaces the detail; the list stays, its row selected.
    scene.harness.tap("People");
    scene.harness.pump();
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextDetail)->title(), "People settings");
    // Compares pointers: the same list object must remain, not a newly built one.
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextMaster), list);
    EXPECT_TRUE(list->view()->window()) << "the list is still shown";
    EXPECT_EQ(list->tableView()->indexPathForSelectedRow(), list->indexPathForItem(list->selectedItem()));
    // The comparison above would also hold if both index paths were empty; this rules that out.
    EXPECT_TRUE(list->tableView()->indexPathForSelectedRow());
    scene.harness.savePng("settings-app-pad-people");
}

TEST(SettingsAppStackTest, OnATabletWithoutANewsEntryTheListShowsAlone) {
    SettingsAppScene scene(Options::pad(), false);
    ASSERT_TRUE(scene.settingsApp);
    auto stack = scene.settingsApp->appStack();
    scene.harness.show(stack);
    EXPECT_TRUE(scene.list(*stack));
    // People is registered here too, yet nothing is opened in its place: an entry other than news
    // waits to be chosen.
    EXPECT_TRUE(stack->viewControllersForContext(F2AppStackContextDetail).empty());
}

// Checks the type of the stack alone; nothing is shown and no entry is pushed.
TEST(SettingsAppStackTest, APhoneGetsThePhoneStack) {
    SettingsAppScene scene(Options::phone());
    ASSERT_TRUE(scene.settingsApp);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2AppStackControllerPhone>(scene.settingsApp->appStack()));
}

}  // namespace
