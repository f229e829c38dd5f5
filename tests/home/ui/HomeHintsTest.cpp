// The home screen's hints: the context pushed while each screen is in view, and the shipped
// "Customize" hint reaching a new user.
#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverContextStack.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/hints/F2EducationPopoverQueue.h"
#include "src/home/ui/App/F2HomeApp.h"
#include "src/home/ui/Customize/F2HomeCustomizeViewController.h"
#include "src/home/ui/Screen/F2HomeViewController.h"
#include "src/settings/Version/KXAVersionManager.h"
#include "tests/home/ui/HomeStoreFixture.h"

namespace {

// Runs the home screen with a popover manager in its user context and reads back two things: the
// path of the manager's context stack and the key of its queue's current popover. The manager gets
// its root view in the constructor, but that view joins the window only in showHome, after the
// screen. Each test first sets or removes the upgrade version in the user defaults, because that
// entry decides between the contexts "Home/New" and "Home/Existing".
struct HomeHintsTest : ::testing::Test, home_test::HomeStoreFixture {
    HomeHintsTest() {
        // The hints lie over a view of the whole window, made before the user's context.
        hintsRoot = platform::ui::View::create(platform::ui::Rect(0, 0, 768, 1024));
        hints = F2EducationPopoverManager::create(hintsRoot);
        auto services = std::make_shared<KXAUserServiceRegistry>();
        services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", kvs, {}));
        context = F2UserContext::create({.educationPopoverManager = hints, .userServices = services});
        for (const char* name : {"Grid", "Markets", "News", "Security", "MSG"})
            context->appRegistry()->registerApp(std::make_shared<home_test::WidgetApp>(context, name));
    }
    // The app is registered and set up before the home controller is made from the same context.
    // The hints' view is added after the navigation controller is on show, so it lies above the
    // screen.
    void showHome() {
        app = F2HomeApp::initWithUserContext(context);
        context->appRegistry()->registerApp(app);
        app->setup();
        home = F2HomeViewController::initWithUserContext(context);
        nav = platform::ui::NavigationController::create(home);
        harness.show(nav)->addSubview(hintsRoot);
        harness.pump();
    }
    std::string path() const { return contextStackPath(hints->contextStack()); }
    // An empty queue gives "-", so a test can compare "no hint yet" as plain text.
    std::string shown() const {
        const auto current = hints->queue()->current();
        return current ? current->key() : "-";
    }
    // The screen is released before the app is torn down. The app is null if showHome never ran.
    void TearDown() override {
        nav.reset();
        home.reset();
        if (app) app->tearDown();
    }

    std::shared_ptr<platform::ui::View> hintsRoot;
    std::shared_ptr<F2EducationPopoverManager> hints;
    std::shared_ptr<F2HomeApp> app;
    std::shared_ptr<F2HomeViewController> home;
    std::shared_ptr<platform::ui::NavigationController> nav;
};

TEST_F(HomeHintsTest, ANewUserGetsTheCustomizeHintHalfASecondAfterTheScreenAppears) {
    // The standard defaults outlive a single test, so the entry is removed here rather than
    // assumed absent; without it the user counts as new.
    platform::UserDefaults::standard().remove("VersionInfo.upgradedFromTransportVersion");
    hints->loadPopovers();
    showHome();
    EXPECT_EQ(home->customizeButtonPopoverContext(), "Home/New");
    EXPECT_EQ(path(), "/Home/New");
    // The two steps bracket the half second: nothing is shown at 0.4 and the hint is up at 0.6.
    harness.advance(0.4);
    EXPECT_EQ(shown(), "-");
    harness.advance(0.2);
    EXPECT_EQ(shown(), "HomeNewCustomize.iPad");
}

TEST_F(HomeHintsTest, EachScreenHoldsItsContextOnlyWhileInView) {
    // A stored version, here 3, is enough to make the user an existing one.
    platform::UserDefaults::standard().set("VersionInfo.upgradedFromTransportVersion", platform::Value(3));
    showHome();
    EXPECT_EQ(path(), "/Home/Existing");

    auto customize = F2HomeCustomizeViewController::initWithUserContext(context, app->widgetConfiguration());
    nav->pushViewController(customize, false);
    harness.pump();
    EXPECT_EQ(path(), "/WidgetList");  // the home screen left the view first
    nav->popViewController(false);
    harness.pump();
    EXPECT_EQ(path(), "/Home/Existing");
}

}  // namespace

