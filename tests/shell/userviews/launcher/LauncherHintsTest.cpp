// The launcher and the hints: the phone launcher's context while in view, and an icon tap that
// ends the current hint mode unless the icon is the selected one.
#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/home/hints/F2EducationPopoverContextStack.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/hints/F2EducationPopoverMode.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerPhone.h"
#include "tests/shell/userviews/launcher/LauncherRig.h"

namespace launcher_test {
namespace {

// Puts a phone launcher with one app inside a navigation controller, so that another screen can
// cover it. The order matters: the context is given the hint manager when it is created, and the
// app is registered before the launcher is shown.
struct LauncherHintsTest : ::testing::Test {
    LauncherHintsTest() : harness(testing_support::ScreenHarness::Options::phone()) {
        hints = F2EducationPopoverManager::create(platform::ui::View::create());
        context = F2UserContext::create({.educationPopoverManager = hints}, {.appClasses = F2AppClassRegistry::create()});
        context->appRegistry()->registerApp(std::make_shared<NamedApp>(context, "News"));
        launcher = F2LaunchViewControllerPhone::create(context);
        nav = platform::ui::NavigationController::create(launcher);
        harness.show(nav);
        harness.pump();
    }
    std::string path() const { return contextStackPath(hints->contextStack()); }

    // Declared first, so it is built before the other members and destroyed after them, while the
    // screens it shows are released earlier.
    testing_support::ScreenHarness harness;
    std::shared_ptr<F2EducationPopoverManager> hints;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<F2LaunchViewControllerPhone> launcher;
    std::shared_ptr<platform::ui::NavigationController> nav;
};

TEST_F(LauncherHintsTest, ThePhoneLauncherIsAContextExactlyWhileInView) {
    EXPECT_EQ(path(), "/Launcher");
    // The pushed screen covers the launcher but does not destroy it, so leaving the view alone
    // must remove the context, and coming back must restore it.
    nav->pushViewController(platform::ui::ViewController::create(), false);
    harness.pump();
    EXPECT_EQ(path(), "");
    nav->popViewController(false);
    harness.pump();
    EXPECT_EQ(path(), "/Launcher");
}

TEST_F(LauncherHintsTest, TappingAnIconEndsTheHintModeUnlessItIsTheSelectedOne) {
    ASSERT_EQ(launcher->items().size(), 1u);
    auto icon = launcher->items()[0];
    const auto mode = F2EducationPopoverMode::create(true);
    for (const bool selected : {true, false}) {
        // Set anew in each round, because a tap may have ended the mode.
        hints->setMode(mode);
        icon->setSelected(selected);
        harness.tap(icon);
        // Both outcomes in one line: with a selected icon the mode must still be the current one,
        // with an unselected icon it must not.
        EXPECT_EQ(hints->safeMode() == mode, selected) << "selected " << selected;
    }
}

}  // namespace
}  // namespace launcher_test
