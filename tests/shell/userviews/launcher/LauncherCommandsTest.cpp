// Commands typed in the launcher's search: the log-off asks first, an unknown command is
// announced; the pad's search strip and dimmed background.

#include <gtest/gtest.h>

#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContextObserver.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerPad.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerPhone.h"
#include "src/shell/userviews/launcher/F2LauncherApp.h"
#include "src/shell/userviews/launcher/F2LauncherCommandParser.h"
#include "src/shell/userviews/toolbars/F2Toolbar.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "tests/shell/userviews/launcher/LauncherRig.h"

namespace launcher_test {
namespace {

using platform::Device;

// Keeps the flag of each log-off in call order, so an empty list means that no log-off was asked
// for and {false} means exactly one that keeps the data.
class RecordingLogoff : public F2UserContextLogoffDelegate {
public:
    void logoffAndWipe(bool wipe) override { wipes.push_back(wipe); }
    std::vector<bool> wipes;
};

// Looks through the visible alerts for one with exactly this message; null if there is none, which
// lets a test assert on the result directly.
std::shared_ptr<platform::ui::AlertView> alertWithMessage(const std::string& message) {
    for (const auto& alert : platform::ui::AlertView::visibleAlerts())
        if (alert->message() == message) return alert;
    return nullptr;
}

// A launcher rig whose context can also run the launcher's own commands. The launcher app is
// registered with the context before its setup is called, and log-offs end in a recorder instead
// of a real one.
struct CommandRig : LauncherRig {
    explicit CommandRig(Device::Idiom idiom) : LauncherRig(idiom) {
        auto launcherApp = std::make_shared<F2LauncherApp>(context);
        context->appRegistry()->registerApp(launcherApp);
        launcherApp->setup();
        // The recorder already exists here, since member initializers run before the constructor's
        // body.
        context->setLogoffDelegate(logoff);
    }
    // Types `text` into the search field and presses return.
    void typeCommand(F2SearchBar& bar, const std::string& text) {
        // The tap puts the keyboard focus in the field, so the typing that follows goes there; the
        // newline stands for the return key.
        harness.tap(bar.textField());
        harness.type(text + "\n");
    }
    std::shared_ptr<RecordingLogoff> logoff = std::make_shared<RecordingLogoff>();
};

TEST(LauncherCommandsTest, OffTypedInTheSearchAsksBeforeLoggingOff) {
    for (auto idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        SCOPED_TRACE(idiom == Device::Idiom::Pad ? "pad" : "phone");
        CommandRig rig(idiom);
        auto launcher = F2LaunchViewController::launchViewControllerWithUserContext(rig.context);
        auto delegate = std::make_shared<RecordingDelegate>();
        launcher->setDelegate(delegate);
        rig.harness.show(launcher);
        std::shared_ptr<F2SearchBar> bar;
        // The factory picks the class by idiom, so the cast tells which launcher this is. The
        // pad's search strip has to be brought in before it can be typed into, while the phone's
        // bar is used as it is.
        auto pad = std::dynamic_pointer_cast<F2LaunchViewControllerPad>(launcher);
        if (pad) {
            pad->showContentsWithAutocomplete(true);
            bar = pad->searchBar();
        } else {
            bar = std::static_pointer_cast<F2LaunchViewControllerPhone>(launcher)->searchBar();
        }
        ASSERT_TRUE(bar);

        // Capitals here and small letters in the second round: both spellings must lead to the
        // same question.
        rig.typeCommand(*bar, "OFF");
        ASSERT_TRUE(alertWithMessage(F2LauncherCommandParser::kLogOffQuestion));
        EXPECT_TRUE(delegate->handed.empty()) << "the log-off needs no app stack";
        rig.harness.tapAlertButton("Cancel");
        EXPECT_TRUE(rig.logoff->wipes.empty());
        // The delegate only records the request to close, so the test plays the owner's part and
        // hides and shows the pad's contents itself before going on.
        if (pad) {
            EXPECT_EQ(delegate->dismissals, 1) << "the pad closes before it runs a command";
            pad->hideContents();  // as the user view does when asked to close
            pad->showContentsWithAutocomplete(true);
        }
        // The second round types into the same field, so nothing of the first command may be left
        // in it.
        EXPECT_EQ(bar->text(), "");

        rig.typeCommand(*bar, "off");
        rig.harness.tapAlertButton("Log Out");
        // One entry for the whole test: the cancelled round added nothing.
        EXPECT_EQ(rig.logoff->wipes, std::vector<bool>{false}) << "a log-off that keeps the stored data";
    }
}

TEST(LauncherCommandsTest, LogOutItemAndCommandManagerReachTheSameQuestion) {
    CommandRig rig(Device::Idiom::Phone);
    auto launcher = F2LaunchViewControllerPhone::create(rig.context);
    rig.harness.show(launcher);
    // The screen's only toolbar item is the log-out item; pressing it asks.
    const auto& items = launcher->stackItem()->toolbarItems();
    ASSERT_EQ(items.size(), 1u);
    // The launcher's items are turned into views by the toolbar class and put on a toolbar the
    // test places itself, at the bottom of a 568-point screen: 524 + 44 = 568. This way the item
    // is pressed by a tap and not by calling its action.
    auto logout = F2Toolbar::itemViews(items);
    ASSERT_EQ(logout.size(), 1u);
    EXPECT_EQ(logout[0]->accessibilityLabel(), "Log Out");
    auto toolbar = F2Toolbar::toolbar();
    toolbar->setFrame({0, 524, 320, 44});
    launcher->view()->addSubview(toolbar);
    toolbar->setItems(logout, false);
    rig.harness.tap(logout[0]);
    ASSERT_TRUE(alertWithMessage(F2LauncherCommandParser::kLogOffQuestion));
    // Closes the question, so that the alert does not stay up during the command manager's part.
    rig.harness.tapAlertButton("Cancel");

    // "OFF" from any screen: the command manager finds the launcher's parser.
    auto segue = rig.context->commandSystem()->segueForCommand(F2Command::commandWithString("OFF"));
    ASSERT_TRUE(segue);
    EXPECT_EQ(segue->defaultApp(), kF2AppNameLauncher);
    EXPECT_FALSE(segue->requiresAppStack());
    // The command must match as a whole; a longer word that merely begins with it yields no segue.
    EXPECT_FALSE(rig.context->commandSystem()->segueForCommand(F2Command::commandWithString("OFFX")));
}

TEST(LauncherCommandsTest, UnknownCommandIsAnnouncedWithItsText) {
    for (auto idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        SCOPED_TRACE(idiom == Device::Idiom::Pad ? "pad" : "phone");
        CommandRig rig(idiom);
        auto launcher = F2LaunchViewController::launchViewControllerWithUserContext(rig.context);
        auto delegate = std::make_shared<RecordingDelegate>();
        launcher->setDelegate(delegate);
        rig.harness.show(launcher);
        // Runs the text directly, without the search field, so this covers the handling of the
        // command and not the typing.
        launcher->runCommandText("NOSUCH FUNCTION");
        auto alerts = platform::ui::AlertView::visibleAlerts();
        // Exactly one alert, and its message carries the whole text including the part after the
        // space.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), "Could not run the function");
        EXPECT_EQ(alerts[0]->message(), "NOSUCH FUNCTION");
        rig.harness.tapAlertButton("OK");
        // Unlike the log-off command, which closes the pad's launcher before it runs, a command
        // that cannot be run must send no request to close, even after the alert is confirmed.
        if (idiom == Device::Idiom::Pad) {
            EXPECT_EQ(delegate->dismissals, 0) << "the pad keeps its search open to be corrected";
        }
    }
}

// Follows the pad's launcher from hidden to shown and back. Hidden, the icons start at the view's
// lower edge and the strip sits at -60; shown, the icons end at that edge and the strip is at 20.
TEST(LauncherCommandsTest, PadShowsAndHidesItsBlockAndClosesOnABackgroundTapOnlyWhileTheSearchIsEmpty) {
    CommandRig rig(Device::Idiom::Pad);
    rig.add(kF2AppNameNews);
    auto launcher = F2LaunchViewControllerPad::create(rig.context);
    auto delegate = std::make_shared<RecordingDelegate>();
    launcher->setDelegate(delegate);
    rig.harness.show(launcher);
    const double height = launcher->view()->bounds().height();
    EXPECT_EQ(launcher->iconView()->frame().y(), height) << "hidden below the screen";
    EXPECT_EQ(launcher->searchStrip()->frame().y(), -60);

    launcher->showContentsWithAutocomplete(true);
    EXPECT_EQ(launcher->iconView()->frame().maxY(), height);
    EXPECT_EQ(launcher->dimmingBackground()->alpha(), 0.75);
    EXPECT_EQ(launcher->searchStrip()->frame().y(), 20);

    // The point (300, 40) lies 20 points below the top of the shown strip, so the background must
    // leave that touch alone.
    EXPECT_FALSE(launcher->backgroundShouldReceiveTouchAt({300, 40})) << "the search strip is no background";
    rig.harness.tapAt({100, 300});
    // The delegate counts the request and does nothing more, so the launcher is still up for the
    // second tap at the same point.
    EXPECT_EQ(delegate->dismissals, 1);
    launcher->searchBar()->setText("IBM");
    rig.harness.tapAt({100, 300});
    EXPECT_EQ(delegate->dismissals, 1) << "typed text keeps the launcher open";

    // Hiding has to undo all that showing did and also empty the field; text left over would keep
    // the next background tap from closing the launcher.
    launcher->hideContents();
    EXPECT_EQ(launcher->iconView()->frame().y(), height);
    EXPECT_EQ(launcher->dimmingBackground()->alpha(), 0);
    EXPECT_EQ(launcher->searchStrip()->frame().y(), -60);
    EXPECT_EQ(launcher->searchBar()->text(), "");
}

}  // namespace
}  // namespace launcher_test
