// The screen base: the timed auto-refresh on the virtual clock and the transport's running state,
// the locked-data overlays following the market-data lock, the creation line, the accessibility
// identifier and presenting over a presented screen.

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "platform/ui/View.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "testing/harness/ScreenHarness.h"
#include "testing/support/TempDir.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

using shell_frame_test::TestApp;

// Opts in to the timed refresh and records each one, but never completes it. The tests call
// `refreshCompleted()` or `refreshFailed()` themselves, and so decide when the next interval
// begins.
class RefreshingScreen : public F2ViewController {
public:
    RefreshingScreen(const std::shared_ptr<F2UserContext>& context, bool marketData)
        : F2ViewController(context), marketData_(marketData) {}
    bool shouldAutoRefresh() const override { return true; }
    bool usesMarketData() const override { return marketData_; }
    bool overridesRefresh() const override { return true; }
    void refresh(bool byUser) override {
        // The base implementation runs first, so the base's own handling of a refresh stays in
        // play and the record is only an addition.
        F2ViewController::refresh(byUser);
        refreshes.push_back(byUser);
    }
    // One entry for each refresh, true when it counts as the user's. The size gives the number of
    // refreshes and the last entry the kind of the latest.
    std::vector<bool> refreshes;

private:
    bool marketData_;
};

// A screen of its own class that nothing else distinguishes.
class LayoutlessScreen : public F2ViewController {
public:
    using F2ViewController::F2ViewController;
};

class F2ViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell_frame_test::setStoredUser(4242, 7);
        // The test keeps the lock manager it hands to the context, so a later `setStatus` on
        // `locks_` reaches the screens made from that context.
        locks_ = F2MarketDataLockManager::create(nullptr);
        context_ = F2UserContext::create({.marketDataLockManager = locks_});
        app_ = std::make_shared<TestApp>(context_, "Markets");
        // An unchecked cast: the app's stack must really be the phone controller, or every later
        // use of `stack_` is undefined.
        stack_ = std::static_pointer_cast<F2AppStackControllerPhone>(app_->appStack());
    }

    // Makes the screen the content of the stack and brings the stack on screen. For this class the
    // appearance already causes a first refresh, which is still uncompleted on return.
    std::shared_ptr<RefreshingScreen> show(bool marketData) {
        auto screen = std::make_shared<RefreshingScreen>(context_, marketData);
        stack_->setViewController(screen, false);
        harness_.show(stack_);
        return screen;
    }

    // Declared first and so destroyed last: the stack, app and context release their references
    // while the harness is still there.
    testing_support::ScreenHarness harness_;
    std::shared_ptr<F2MarketDataLockManager> locks_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<TestApp> app_;
    std::shared_ptr<F2AppStackControllerPhone> stack_;
};

TEST_F(F2ViewControllerTest, AutoRefreshFollowsTheIntervalTheForegroundAndTheScreen) {
    auto screen = show(false);
    ASSERT_EQ(screen->refreshes.size(), 1u) << "no earlier refresh: at once";
    // Completion gives the stack item its timestamp and starts the 30 s interval; the start of a
    // refresh does not.
    screen->refreshCompleted();
    EXPECT_TRUE(screen->stackItem()->timestamp().has_value());

    // 29.9 s stays just short of the 30 s interval, and the further 0.2 s makes 30.1 s, so the two
    // steps pin the limit from both sides.
    harness_.advance(29.9);
    EXPECT_EQ(screen->refreshes.size(), 1u);
    harness_.advance(0.2);
    ASSERT_EQ(screen->refreshes.size(), 2u) << "30 s after the last success";
    EXPECT_FALSE(screen->refreshes.back()) << "timed refreshes are not the user's";

    // Completing 10 s late: the next comes 30 s after that completion.
    harness_.advance(10);
    // On the virtual clock this is 40.1 s after the first completion, so the next refresh is due
    // at 70.1 s. At 70.0 s there are still two refreshes and at 70.2 s there are three. Counting
    // from the start of the previous refresh would have made it due at about 60 s.
    screen->refreshCompleted();
    harness_.advance(29.9);
    EXPECT_EQ(screen->refreshes.size(), 2u);
    harness_.advance(0.2);
    EXPECT_EQ(screen->refreshes.size(), 3u);

    // A failure refreshes again when asked at once.
    screen->refreshFailed();
    // True means that a refresh was started; the completion that follows belongs to it.
    EXPECT_TRUE(screen->refreshIfNeeded());
    screen->refreshCompleted();

    harness_.enterBackground();
    EXPECT_FALSE(screen->autoRefreshTimer()) << "the background stops the cycle";
    harness_.advance(45);
    // Taken after the 45 s in the background, so the one extra refresh below is the one made on
    // returning. 45 s exceeds the 30 s interval, which is why it comes at once and not by timer.
    const auto before = screen->refreshes.size();
    harness_.enterForeground();
    EXPECT_EQ(screen->refreshes.size(), before + 1) << "back in front after the interval: at once";

    // Completing first leaves a timed refresh pending, so the missing timer below is due to the
    // screen being replaced. The test still holds the screen, which therefore ends its cycle on
    // disappearing and not on destruction.
    screen->refreshCompleted();
    stack_->setViewController(std::make_shared<F2ViewController>(context_), false);
    harness_.pump();
    EXPECT_FALSE(screen->autoRefreshTimer()) << "no timer outlives the screen's appearance";
    EXPECT_FALSE(screen->autoRefreshActive());
}

TEST_F(F2ViewControllerTest, MarketDataLockDrivesTheOverlayAndTheRefresh) {
    auto plain = std::make_shared<RefreshingScreen>(context_, false);
    // Only loads the view. The overlays belong to view loading, so this screen need not be shown
    // to prove that it has none.
    plain->loadViewIfNeeded();
    EXPECT_FALSE(plain->deniedView()) << "a screen without market data makes no overlay";
    EXPECT_FALSE(plain->deniedFunctionView());

    auto screen = show(true);
    ASSERT_TRUE(screen->deniedView());
    screen->refreshCompleted();
    // A pending timer is required here, or its absence after the lock would prove nothing.
    ASSERT_TRUE(screen->autoRefreshTimer());

    // Status 1 is the locked case and status 2, further down, the acquired one. The loop is pumped
    // after each change, before its effect on the screen is read.
    locks_->setStatus(1);
    harness_.pump();
    EXPECT_FALSE(screen->autoRefreshTimer()) << "locked: no timed refresh";
    EXPECT_TRUE(screen->deniedView()->superview()) << "locked: the overlay covers the screen";

    const auto before = screen->refreshes.size();
    locks_->setStatus(2);
    harness_.pump();
    ASSERT_EQ(screen->refreshes.size(), before + 1);
    // Timed refreshes record false, so this flag tells the refresh caused by the lock from one
    // that merely fell due.
    EXPECT_TRUE(screen->refreshes.back()) << "market data back on an auto-refreshing screen counts as the user's";
    // The overlay's removal is given a virtual second, whereas the refresh above is expected right
    // after the pump.
    harness_.advance(1);
    EXPECT_FALSE(screen->deniedView()->superview()) << "acquired: the overlay goes";
}

// The transport's running-state calls come on its own threads: they stop and start the cycle once
// on the main thread. A transport set while the screen shows takes the observation over, and the
// observation ends when the screen goes.
TEST_F(F2ViewControllerTest, RunningStateCallsOfTheScreensTransportDriveTheCycleOnTheMainThread) {
    // The screen is already showing and its cycle active before any transport is set, so the
    // changes below come from the transport calls alone.
    auto screen = show(false);
    screen->refreshCompleted();
    ASSERT_TRUE(screen->autoRefreshActive());
    const auto first = TarvoTransport::create(nullptr, false);
    const auto second = TarvoTransport::create(nullptr, false);
    screen->setTransport(first);
    EXPECT_EQ(first->observersFor<TarvoTransportStateRunningObserver>().size(), 1u);
    // Setting another transport must both leave the old one and join the new one. If the old
    // observation stayed, calls from the first transport would still stop and start the cycle.
    screen->setTransport(second);
    EXPECT_TRUE(first->observersFor<TarvoTransportStateRunningObserver>().empty()) << "the old transport is left";
    const auto observers = second->observersFor<TarvoTransportStateRunningObserver>();
    ASSERT_EQ(observers.size(), 1u);

    // Joining makes sure that the call has returned before the next check. As the main loop has
    // not been pumped since, the cycle must still be active; this separates a queued change from
    // one made directly on the calling thread.
    std::thread([&] { observers.front()->runningStateDidStop(); }).join();
    EXPECT_TRUE(screen->autoRefreshActive()) << "the call waits for the main thread";
    harness_.pump();
    EXPECT_FALSE(screen->autoRefreshActive());
    EXPECT_FALSE(screen->autoRefreshTimer());
    std::thread([&] { observers.front()->runningStateDidStart(); }).join();
    harness_.pump();
    EXPECT_TRUE(screen->autoRefreshActive());
    // Starting again does not by itself refresh: the last completion is less than 30 s old on the
    // virtual clock, so only a timer is set.
    EXPECT_TRUE(screen->autoRefreshTimer()) << "refreshed moments ago: the next one is timed";

    stack_->setViewController(std::make_shared<F2ViewController>(context_), false);
    harness_.pump();
    // The list is asked for afresh, since `observers` above was fetched while the screen was still
    // registered.
    EXPECT_TRUE(second->observersFor<TarvoTransportStateRunningObserver>().empty());
}

// The creation line names the screen's own class, written once the screen is whole; a screen shown
// in the turn it was made writes it before the lines of its appearance.
TEST_F(F2ViewControllerTest, TheCreationLineNamesTheScreensClass) {
    // Shared between the tap and the test through a `shared_ptr`, so the tap can still write
    // safely if it is called after the test's own reference has gone. The mutex lets it be called
    // from another thread while the test is searching.
    struct Lines {
        std::mutex mutex;  // guards all
        std::vector<std::string> all;
    };
    auto lines = std::make_shared<Lines>();
    kxConsole_resetForTesting();
    // INFO on standard output lets the creation and appearance lines through, and NONE keeps the
    // test from writing a log file.
    kxConsole_overrideConfig(platform::Value::dictionary(
        {{"FRAMEWORK", platform::Value::dictionary({{"stdoutLevel", "INFO"}, {"logfileLevel", "NONE"}})}}));
    kxConsole_installTap([lines](LogLevelType, const std::string& text) {
        std::lock_guard guard(lines->mutex);
        lines->all.push_back(text);
    });
    // Gives the position of the first line that contains the text, or nothing. Positions follow
    // the order in which the tap received the lines, so comparing two of them compares their
    // order.
    const auto indexOf = [&](const std::string& part) -> std::optional<std::size_t> {
        std::lock_guard guard(lines->mutex);
        for (std::size_t i = 0; i < lines->all.size(); ++i)
            if (lines->all[i].find(part) != std::string::npos) return i;
        return std::nullopt;
    };

    // Never shown, so its line cannot be prompted by an appearance; it has to come while the
    // harness runs the loop.
    auto made = std::make_shared<RefreshingScreen>(context_, false);
    // The trailing space ends the class name, so a longer name that begins the same way does not
    // match.
    const std::string madeLine = "initWithNibName " + made->className() + " ";
    EXPECT_TRUE(harness_.runUntil([&] { return indexOf(madeLine).has_value(); }, 5)) << madeLine;
    // Made and shown with no run of the loop in between, which is the case where the creation line
    // could come too late.
    auto shown = std::make_shared<LayoutlessScreen>(context_);
    stack_->setViewController(shown, false);
    harness_.show(stack_);
    const std::string shownLine = "initWithNibName " + shown->className() + " ";
    const std::string appearedLine = "viewDidAppear: " + shown->className();
    EXPECT_TRUE(harness_.runUntil([&] { return indexOf(appearedLine).has_value(); }, 5));
    // The position is dereferenced in the next check, so the test must stop here if the line is
    // missing.
    ASSERT_TRUE(indexOf(shownLine).has_value()) << shownLine;
    EXPECT_LT(*indexOf(shownLine), *indexOf(appearedLine));
    EXPECT_FALSE(indexOf("initWithNibName F2ViewController ")) << "no screen here is a plain base";

    // The tap and the configuration belong to the console as a whole, not to this test, so both
    // are undone for the tests that follow.
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
}

TEST_F(F2ViewControllerTest, AccessibilityIdentifierComesFromTheTitle) {
    auto screen = show(false);
    // An empty title gives no identifier at all, rather than the bare prefix.
    screen->setTitle("");
    EXPECT_EQ(screen->accessibilityLayerId(), std::nullopt);
    screen->setTitle("My Quotes");
    // The space is dropped and the rest appended to the prefix: "My Quotes" becomes "MyQuotes".
    EXPECT_EQ(screen->accessibilityLayerId(), "kxat.screen.MyQuotes");
    EXPECT_EQ(screen->view()->accessibilityIdentifier(), "kxat.screen.MyQuotes");
    EXPECT_TRUE(screen->view()->shouldGroupAccessibilityChildren());
    // An identifier set by hand takes the place of the one made from the title and reaches the
    // loaded view at once.
    screen->setAccessibilityLayerId(std::string("quotes"));
    EXPECT_EQ(screen->view()->accessibilityIdentifier(), "quotes");
}

TEST_F(F2ViewControllerTest, PresentingOverAPresentedScreenReplacesIt) {
    auto screen = show(false);
    auto first = std::make_shared<F2ViewController>(context_);
    auto second = std::make_shared<F2ViewController>(context_);
    screen->presentViewController(first, false);
    // The first presentation must be in place before the second is asked for, otherwise there
    // would be nothing to replace.
    harness_.pump();
    ASSERT_EQ(screen->presentedViewController(), first);
    EXPECT_EQ(first->presentingAppStack(), stack_) << "a presented screen learns the stack";

    bool done = false;
    screen->presentViewController(second, false, [&] { done = true; });
    // The replacement takes more than one step, as the first screen has to go before the second
    // comes, so the clock is advanced until the completion reports the end.
    harness_.advanceUntil([&] { return done; });
    EXPECT_TRUE(done);
    EXPECT_EQ(screen->presentedViewController(), second);
}

// The class name is the point here: it must match the name of the layout file written in the test,
// and renaming one without the other leaves the screen without its layout.
class LayoutScreen : public F2ViewController {
public:
    using F2ViewController::F2ViewController;
};

TEST(F2ViewControllerLayoutTest, TheViewComesFromTheLayoutNamedAfterTheClassWhenThereIsOne) {
    // Declared before the harness, so the directory outlasts the harness that uses it as its
    // resources.
    testing_support::TempDir bundle;
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before a view looks for it.
    std::ofstream(bundle.path() / "LayoutScreen.layout.json")
        << R"({"view": {"class": "View", "frame": [0, 0, 320, 480], "outlet": "view",
                        "subviews": [{"class": "Label", "frame": [20, 20, 280, 21], "outlet": "titleLabel",
                                      "properties": {"text": "From the layout"}}]}})";
    auto options = testing_support::ScreenHarness::Options::phone();
    options.resources = bundle.path();
    testing_support::ScreenHarness harness(options);
    shell_frame_test::setStoredUser(4242, 7);
    auto context = F2UserContext::create({});

    auto laidOut = std::make_shared<LayoutScreen>(context);
    laidOut->loadViewIfNeeded();
    // "titleLabel" is named only in the layout file, so finding it proves that the file was read.
    EXPECT_TRUE(laidOut->outlet("titleLabel"));
    // No layout named after the base class is in the directory, so its view is made in code and
    // has no outlets.
    auto inCode = std::make_shared<F2ViewController>(context);
    inCode->loadViewIfNeeded();
    EXPECT_TRUE(inCode->outlets().empty());
}

}  // namespace
