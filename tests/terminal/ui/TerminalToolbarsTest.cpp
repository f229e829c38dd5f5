// The terminal's bars on their own: what each button asks of the keyboard manager, the
// popovers, the way home, the indicator, and the bar that drags its panel.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/input/Finger.h"
#include "platform/ui/input/ViewQuery.h"
#include "src/terminal/ui/Heartbeat/KXAHeartbeat.h"
#include "src/terminal/ui/Heartbeat/KXANetworkIndicator.h"
#include "src/terminal/ui/Toolbars/KXALandscapeNavbarViewController.h"
#include "src/terminal/ui/Toolbars/KXALandscapeToolbarViewController.h"
#include "src/terminal/ui/Toolbars/KXANavigationBar.h"
#include "src/terminal/ui/Toolbars/KXAPortraitToolbarViewController.h"
#include "src/terminal/ui/Toolbars/KXAToolbarDelegate.h"
#include "testing/harness/ScreenHarness.h"

namespace {

namespace ui = platform::ui;
using platform::ui::input::ViewQuery;

// Every call a bar makes, as one line.
struct Calls : KXAToolbarDelegate {
    // The log keeps one line per call in call order, so a test can check which requests came and
    // in what order. The prefix tells the kinds apart: "key " carries a selector name, "char " a
    // character with its virtual key, and "F" a function key number.
    void toolbarWithSelector(KXAToolbarViewController&, const std::string& action) override { log.push_back("key " + action); }
    void toolbarWithKey(KXAToolbarViewController&, std::uint16_t character, std::int32_t virtualKey) override {
        // Both values are written as decimal numbers, not as characters: the digit 7 arrives as
        // "char 55 0".
        log.push_back("char " + std::to_string(character) + " " + std::to_string(virtualKey));
    }
    void toolbarYellowKeyPress(KXAToolbarViewController&, int number) override { log.push_back("F" + std::to_string(number)); }
    void toolbarKeyboardUpPress(KXAToolbarViewController&) override { log.push_back("keyboard up"); }
    void toolbarGoHome(KXAToolbarViewController&) override { log.push_back("home"); }
    void toolbarShowHelp(KXAToolbarViewController&) override { log.push_back("help"); }
    void toolbarShowNetworkStats(KXAToolbarViewController&) override { log.push_back("stats"); }
    void toolbarShowSettings(KXAToolbarViewController&) override { log.push_back("settings"); }
    std::vector<std::string> log;
};

// Builds a pad-sized screen harness for each test and holds the recorded calls and the host
// controller as members, so they are still there when a test reads them after tapping. A test
// makes one kind of bar, gives it to showBar, drives it by title or id and compares takeLog with
// the expected lines.
class TerminalToolbarsTest : public ::testing::Test {
protected:
    void SetUp() override { harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::pad()); }
    // The harness goes first, while the recorder and the host controller it was showing are still
    // held by the fixture.
    void TearDown() override { harness_.reset(); }

    // A screen holding the bar at its bottom, as the session view does (the launch hides the
    // status bar for it).
    void showBar(const std::shared_ptr<KXAToolbarViewController>& bar) {
        // The delegate is set before the bar is on screen, so no tap can come before the recorder.
        bar->setDelegate(calls_);
        ui::Screen::main().setStatusBarHidden(true);
        host_ = ui::ViewController::create();
        auto view = host_->view();
        view->setBackgroundColor(ui::Color(0.05, 0.2, 0.45, 1));
        // The size is read after the status bar was hidden, and the bar keeps its own height: a
        // bar 50 high in a view 1024 high would get y = 974 and the full width.
        const auto size = view->bounds().size;
        const double height = bar->view()->frame().height();
        bar->view()->setFrame({0, size.height - height, size.width, height});
        view->addSubview(bar->view());
        harness_->show(host_);
    }
    // Takes a copy and empties the log, so each expectation covers only the calls since the
    // previous takeLog. A test that skips it would find earlier taps in its next comparison.
    std::vector<std::string> takeLog() {
        auto log = calls_->log;
        calls_->log.clear();
        return log;
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<Calls> calls_ = std::make_shared<Calls>();
    std::shared_ptr<ui::ViewController> host_;
};

TEST_F(TerminalToolbarsTest, KeyButtonsBecomeKeyActionsFunctionKeysAndDigits) {
    auto bar = KXAPortraitToolbarViewController::create();
    showBar(bar);
    // Key buttons by tag; F1 goes the way of the function keys.
    harness_->tap(ViewQuery::id("terminal.key.2"));
    harness_->tap(ViewQuery::id("terminal.key.15"));
    harness_->tap(ViewQuery::id("terminal.key.10"));
    harness_->tap(ViewQuery::id("terminal.fkey.5"));
    // These three go straight to keyPress without a button. Together with the four taps that makes
    // seven requests but only five log lines: one of the three arrives as F1 and the other two
    // leave nothing.
    bar->keyPress(3);
    bar->keyPress(11);
    bar->keyPress(42);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"key keyboardESCAction", "key kxaKeyboardEndAction", "key kxaKeyboardPanelForwardAction",
                                                   "F5", "F1"}));
    const std::pair<long, const char*> table[] = {{1, "keyboardTabAction"},      {4, "keyboardPageUpAction"}, {6, "keyboardEndAction"},
                                                  {8, "keyboardDeleteAction"},   {9, "kxaKeyboardGoAction"},  {12, "kxaKeyboardMessageAction"},
                                                  {16, "kxaKeyboardCodeAction"}, {11, ""},                    {17, ""}};
    // Tags 11 and 17 must give an empty selector, meaning that no key action belongs to them. The
    // tag is streamed so that a failing row can be told from the others.
    for (const auto& [tag, selector] : table) EXPECT_EQ(KXAToolbarViewController::selectorForTag(tag), selector) << tag;

    // The top line: yellow keys first, then the digits behind "123".
    EXPECT_FALSE(bar->showsDigits());
    // The digit buttons cannot be found until the toggle was tapped, so the lookup has to fail
    // here for the later digit taps to prove anything.
    EXPECT_FALSE(harness_->find(ViewQuery::id("terminal.digit.7")));
    harness_->tap("123");
    EXPECT_TRUE(bar->showsDigits());
    // The toggle's title names the set that the next tap brings, not the one on show: "Keys" while
    // digits are visible, "123" while the yellow keys are.
    EXPECT_EQ(bar->toggleButton()->title(ui::ControlState::Normal), std::optional<std::string>("Keys"));
    harness_->tap(ViewQuery::id("terminal.digit.7"));
    harness_->tap(ViewQuery::id("terminal.digit.0"));
    // 55 and 48 are the character codes of '7' and '0'; the virtual key stays 0 for digits.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"char 55 0", "char 48 0"}));
    harness_->savePng("terminal-portrait-toolbar-digits-pad");
    harness_->tap("Keys");
    EXPECT_FALSE(bar->showsDigits());
    EXPECT_EQ(bar->toggleButton()->title(ui::ControlState::Normal), std::optional<std::string>("123"));
}

TEST_F(TerminalToolbarsTest, PopoversPassTheirChoicesOnAndHomeAsksOnlyFromTheBar) {
    auto bar = KXAPortraitToolbarViewController::create();
    showBar(bar);
    // Cut, copy, paste: the choice goes on as the manager's key action and the popover goes.
    harness_->tap("Edit");
    // The pointer is tested before it is used, and ASSERT ends the test here because the lines
    // below go through the same popover.
    ASSERT_TRUE(bar->clipboardPopover() && bar->clipboardPopover()->isPopoverVisible());
    harness_->savePng("terminal-cut-copy-pad");
    harness_->tap("Paste");
    EXPECT_FALSE(bar->clipboardPopover()->isPopoverVisible());
    harness_->tap("Edit");
    harness_->tap("Undo");
    // Read once after both choices, which also shows that they were passed on in the order of the
    // taps and that opening the popover logs nothing itself.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"key keyboardControlVAction", "key keyboardControlZAction"}));

    // Options: help keeps the popover, statistics and settings close it.
    harness_->tap("More");
    ASSERT_TRUE(bar->optionsPopover()->isPopoverVisible());
    harness_->tap("Help");
    EXPECT_TRUE(bar->optionsPopover()->isPopoverVisible());
    harness_->tap("Network Statistics");
    EXPECT_FALSE(bar->optionsPopover()->isPopoverVisible());
    harness_->tap("More");
    harness_->tap("Settings");
    EXPECT_FALSE(bar->optionsPopover()->isPopoverVisible());
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"help", "stats", "settings"}));

    // Asked to warn, the bar's home asks first; the options' Home does not.
    bar->setWarnBeforeDismissingToHome(true);
    harness_->tap("App Home");
    ASSERT_TRUE(bar->homeSheet());
    EXPECT_EQ(bar->homeSheet()->title(), "Return to the App Home?");
    EXPECT_EQ(bar->homeSheet()->actionSheetStyle(), platform::ui::ActionSheetStyle::BlackOpaque);
    // While the question is up the delegate has heard nothing; the home call comes only with
    // "Yes".
    EXPECT_TRUE(takeLog().empty());
    harness_->savePng("terminal-home-question-pad");
    harness_->tap("Yes");
    harness_->pump();
    EXPECT_EQ(takeLog(), std::vector<std::string>{"home"});
    // The warning is still switched on here, so a "home" logged without an answer shows that this
    // path does not ask.
    harness_->tap("More");
    harness_->tap("Home");
    EXPECT_EQ(takeLog(), std::vector<std::string>{"home"});
    EXPECT_TRUE(bar->optionsPopover()->isPopoverVisible()) << "the options stay until the session goes";
    // Choosing Home left the options open, so they are closed by hand before the bar's own button
    // is tried again.
    bar->hideAllPopovers();
    EXPECT_FALSE(bar->optionsPopover()->isPopoverVisible());
    bar->setWarnBeforeDismissingToHome(false);
    harness_->tap("App Home");
    EXPECT_EQ(takeLog(), std::vector<std::string>{"home"});
}

TEST_F(TerminalToolbarsTest, TheIndicatorFollowsTheHeartbeatsQualityFromAnyThread) {
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    auto bar = KXALandscapeToolbarViewController::create();
    showBar(bar);
    ASSERT_TRUE(bar->networkIndicator());
    // Before the first heartbeat notification there is no quality to show, and the indicator
    // reports its unknown value.
    EXPECT_EQ(bar->networkIndicator()->barCount(), KXANetworkIndicator::kUnknown);
    for (const int quality : {3, 0}) {
        // The post happens on a thread of its own, and join ends it before the next quality is
        // sent, so 3 and 0 cannot overtake each other.
        std::thread([quality] {
            platform::NotificationCenter::defaultCenter().post(KXAHeartbeat::kNetworkStatusNotification, nullptr,
                                                               platform::Value::dictionary({{KXAHeartbeat::kQualityValueKey, quality}}));
        }).join();
        // The count may change only after the posting thread has ended, so the test runs the loop
        // until it matches instead of reading it once.
        ASSERT_TRUE(harness_->runUntil([&] { return bar->networkIndicator()->barCount() == quality; }, 2)) << quality;
    }
    // The landscape bar's keyboard button puts the keyboard away through the manager.
    int hides = 0;
    // Hiding goes through this callback and not through the delegate, which is why a counter is
    // used and not the log.
    bar->setHideKeyboard([&] { ++hides; });
    harness_->tap("Hide");
    harness_->pump();
    EXPECT_EQ(hides, 1);
    harness_->tap("Edit");
    harness_->savePng("terminal-cut-copy-landscape-bar-pad");
}

TEST_F(TerminalToolbarsTest, TheNavigationBarsKeyboardButtonAsksForTheKeyboard) {
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    auto bar = KXALandscapeNavbarViewController::create();
    showBar(bar);
    harness_->tap("Keyboard");
    harness_->tap("App Home");
    // No warning was asked for on this bar, so home is logged straight after the keyboard request.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"keyboard up", "home"}));
}

TEST_F(TerminalToolbarsTest, ADraggingBarMovesItsPanelKeepingTheGrabbedPointUnderTheFinger) {
    auto root = ui::View::create({0, 0, 768, 1024});
    auto panel = ui::View::create({100, 200, 300, 240});
    panel->setBackgroundColor(ui::Color(0.2, 0.2, 0.2, 1));
    // The bar covers the panel's full width and its top 44 points, so a finger 20 below the
    // panel's top edge lands on it.
    auto bar = KXANavigationBar::create({0, 0, 300, 44});
    panel->addSubview(bar);
    root->addSubview(panel);
    auto window = harness_->show(root);
    {
        ui::input::Finger finger(window, {150, 220});  // 50, 20 into the panel
        // After this move the panel's origin would be (130, 240), the finger less the grabbed 50,
        // 20. Two moves are made so that an offset wrongly added up between them would show in the
        // end.
        finger.moveTo({180, 260});
        finger.moveTo({250, 300});
        finger.lift();
    }
    harness_->pump();
    // The last finger position less the grabbed point gives the origin: 250 - 50 = 200 and 300 -
    // 20 = 280. The size must stay 300 by 240.
    EXPECT_EQ(panel->frame(), ui::Rect(200, 280, 300, 240));
}

}  // namespace
