// The pad's status capsule: its width follows the text, a long message scrolls like a ticker and
// starts over, and toasts are shown one after another with a tap opening the shown one.

#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/userviews/statusbar/F2StatusBarPad.h"
#include "src/shell/userviews/toolbars/F2ToolbarPad.h"
#include "src/theme/Toast/F2ToastNotification.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/shell/userviews/launcher/LauncherRig.h"

namespace {

using launcher_test::LauncherRig;
using platform::Device;

// The override records the segue and does not pass it on to the base class, so a tap on the
// capsule opens nothing and can be counted.
class RecordingStack : public F2AppStackController {
public:
    using F2AppStackController::F2AppStackController;
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override {
        performed.push_back(segue);
        (void)animated;
    }
    std::vector<std::shared_ptr<F2Segue>> performed;
};

class TitledToast : public F2ToastNotification {
public:
    // The title is moved into its member before the segue is made from that member. This relies on
    // the declaration order of the two members below; the parameter itself no longer holds the
    // text by then.
    explicit TitledToast(std::string title) : title_(std::move(title)), segue_(F2Segue::segueWithApp(title_)) {}
    std::optional<std::string> toastTitle() const override { return title_; }
    // Returns the same object on each call, so a test can tell by pointer which toast's segue was
    // performed.
    std::shared_ptr<F2Segue> toastSegue() const override { return segue_; }

private:
    std::string title_;
    std::shared_ptr<F2Segue> segue_;
};

// Adds nothing but its type, which lets a test dismiss chat toasts by class while plain titled
// ones stay.
class ChatToast : public TitledToast {
public:
    using TitledToast::TitledToast;
};

// Has somewhere to go but nothing to say, which separates being the shown toast from having a
// message on display.
class UntitledToast : public F2ToastNotification {
public:
    std::optional<std::string> toastTitle() const override { return std::nullopt; }
    std::shared_ptr<F2Segue> toastSegue() const override { return segue_; }

private:
    std::shared_ptr<F2Segue> segue_ = F2Segue::segueWithApp("Alerts");
};

// A pad toolbar hosting the capsule, on screen, with an app stack that records its segues.
struct PadBarRig : LauncherRig {
    PadBarRig() : LauncherRig(Device::Idiom::Pad) {
        stack = std::make_shared<RecordingStack>(add("News"), context);
        bar = F2StatusBarPad::statusBarWithUserContext(context, stack);
        toolbar->setFrame({0, 980, 768, 44});
        toolbar->setStatusBar(bar);
        screen->setBackgroundColor(platform::ui::Color::white(0.2));
        screen->addSubview(toolbar);
        harness.show(screen);
        // Layout follows a request a moment later, so a short step is needed before anything is
        // measured. The tests do the same after a new message.
        harness.advance(0.01);
    }
    // Both edges are in the coordinates of the view that holds the label. The left one is 5 at
    // rest and goes negative while the text scrolls.
    double labelLeft() const { return bar->messageLabel()->frame().x(); }
    double labelRight() const { return bar->messageLabel()->frame().maxX(); }
    // Gives an empty string when there is no message, so tests that need to tell the two apart ask
    // the bar itself.
    std::string shown() const { return bar->message().value_or(""); }

    std::shared_ptr<platform::ui::View> screen = platform::ui::View::create({0, 0, 768, 1024});
    std::shared_ptr<F2ToolbarPad> toolbar = F2ToolbarPad::toolbar();
    std::shared_ptr<RecordingStack> stack;
    std::shared_ptr<F2StatusBarPad> bar;
};

TEST(StatusBarPadTest, TheCapsuleFitsItsTextBetweenBoundsAndShowsTheConnectionWhenIdle) {
    PadBarRig rig;
    const double icons = rig.bar->iconZq()->frame().width() + rig.bar->iconMsg()->frame().width();
    // Taken before any message, to check that the right edge stays put while the width changes.
    const double right = rig.bar->frame().maxX();
    rig.bar->setConnectionIcon(1, false);
    rig.harness.advance(0.01);
    EXPECT_EQ(rig.bar->messageLabel()->text(), "Connecting");
    EXPECT_EQ(rig.bar->messageLabel()->textColor(), UIColorF2Theme::F2yellow());

    rig.bar->displayTransientMessage("Hi", std::nullopt, nullptr, 10);
    rig.harness.advance(0.01);
    // The width is that of the text, held between 80 and 210, plus 48 and the two icons. "Hi"
    // needs less than 80, so the lower bound applies.
    EXPECT_EQ(rig.bar->frame().width(), 80 + 48 + icons) << "never narrower than 80 points of text";
    EXPECT_EQ(rig.bar->frame().maxX(), right) << "the capsule grows and shrinks to the left";

    rig.bar->displayTransientMessage(std::string(120, 'W'), std::nullopt, nullptr, 10);
    rig.harness.advance(0.01);
    EXPECT_EQ(rig.bar->frame().width(), 210 + 48 + icons) << "never wider than 210 points of text";
    EXPECT_GT(rig.bar->messageLabel()->frame().width(), 210) << "the label keeps its full width, clipped";
    rig.harness.savePng("statusbar_pad_long_message");

    // The long message has most of its ten seconds left, so the connection text appears because of
    // this flag and not because the message ran out.
    rig.bar->setHideMessages(true);
    rig.harness.advance(0.01);
    EXPECT_EQ(rig.bar->messageLabel()->text(), "Connecting") << "hidden messages show the connection";
}

TEST(StatusBarPadTest, ALongMessageScrollsAtTwentyPointsASecondPausesAndStartsOver) {
    PadBarRig rig;
    rig.bar->displayTransientMessage(std::string(60, 'M') + " moved", std::nullopt, nullptr, 60);
    rig.harness.advance(0.01);
    const double width = rig.bar->messageLabel()->frame().width();
    // With more than 230 points of text the way to go is over 25 points, which takes more than
    // 1.25 seconds, so the check after one second of scrolling still finds the label moving.
    ASSERT_GT(width, 230);
    // The right edge starts at 5 plus the width and has to come down to 210 at 20 points a second.
    // A label 405 points wide travels 200 points in 10 seconds.
    const double scroll = (5 + width - 210) / 20;  // seconds until the right edge reaches 210

    rig.harness.advance(0.3);
    EXPECT_EQ(rig.labelLeft(), 5) << "still waiting for the start";
    // The first 0.2 completes the half-second wait before the start, and the following second
    // moves the label 20 points, from 5 to -15. The tolerance of half a point covers the 0.01
    // second spent earlier.
    rig.harness.advance(0.2 + 1.0);
    EXPECT_NEAR(rig.labelLeft(), 5 - 20, 0.5);
    const double start = rig.harness.elapsed();
    ASSERT_TRUE(rig.harness.advanceUntil([&] { return rig.labelRight() <= 210; }, 60, 0.02));
    // One second of scrolling was already used above, so only the rest is measured here.
    EXPECT_NEAR(rig.harness.elapsed() - start, scroll - 1.0, 0.05);
    rig.harness.advance(1.9);
    EXPECT_LE(rig.labelRight(), 210) << "paused";
    // Together with the 1.9 seconds before, this makes 2.01, just past the two-second pause.
    rig.harness.advance(0.11);
    EXPECT_NEAR(rig.labelLeft(), 5, 0.5) << "starting over at the left after two seconds";
    EXPECT_TRUE(rig.bar->isAnimatingMessage());
}

TEST(StatusBarPadTest, TheTickerLeavesTextThatFitsAloneAndNeverStartsForARemovedMessage) {
    PadBarRig rig;
    rig.bar->displayTransientMessage("Short", std::nullopt, nullptr, 60);
    // Three seconds is well past the half-second wait, so a ticker that was going to start would
    // have moved the label by now.
    rig.harness.advance(3);
    EXPECT_EQ(rig.labelLeft(), 5) << "nothing to scroll";
    rig.bar->removeTransientMessage();
    EXPECT_FALSE(rig.bar->isAnimatingMessage()) << "the ticker goes with its message";

    rig.bar->displayTransientMessage(std::string(60, 'M'), std::nullopt, nullptr, 60);
    // Still inside the half-second wait, so the start is pending and not yet running. Removing the
    // message must withdraw it, and the full second that follows goes past the time at which it
    // would have fired.
    rig.harness.advance(0.2);
    EXPECT_TRUE(rig.bar->hasPendingMarqueeStart());
    rig.bar->removeTransientMessage();
    EXPECT_FALSE(rig.bar->hasPendingMarqueeStart());
    rig.harness.advance(1);
    EXPECT_FALSE(rig.bar->isAnimatingMessage());
}

TEST(StatusBarPadTest, ToastsShowOneAfterAnotherAndATapOpensTheShownOne) {
    PadBarRig rig;
    rig.bar->didTapStatusBar();
    EXPECT_TRUE(rig.stack->performed.empty()) << "no toast, no segue";

    auto first = std::make_shared<TitledToast>("First");
    auto second = std::make_shared<TitledToast>("Second");
    auto third = std::make_shared<TitledToast>("Third");
    // The first toast is shown straight away and the other two wait, which is why the queue holds
    // two and not three.
    for (const auto& toast : {first, second, third}) EXPECT_TRUE(rig.bar->presentToast(toast));
    EXPECT_EQ(rig.shown(), "First");
    EXPECT_EQ(rig.bar->queuedToastCount(), 2u);
    // A toast has eight seconds: at 7.9 the first is still up, and at 8.1 the second has taken
    // over.
    rig.harness.advance(7.9);
    EXPECT_EQ(rig.shown(), "First");
    rig.harness.advance(0.2);
    EXPECT_EQ(rig.shown(), "Second");
    EXPECT_EQ(rig.bar->currentNotification(), second);

    rig.harness.tapAt(rig.bar, {20, 10});
    ASSERT_EQ(rig.stack->performed.size(), 1u);
    EXPECT_EQ(rig.stack->performed[0], second->toastSegue());

    rig.harness.advance(8.1);
    // A tap leaves the toast's turn running. Had it ended the second one's turn, the third would
    // have come up at the tap and its own eight seconds would be over by now.
    EXPECT_EQ(rig.shown(), "Third");
    rig.harness.advance(8.1);
    // Once the queue has run dry, both the notification and its message are gone.
    EXPECT_EQ(rig.bar->currentNotification(), nullptr);
    EXPECT_FALSE(rig.bar->message().has_value());
}

TEST(StatusBarPadTest, DismissingTheShownKindShowsTheWaitingToastAtOnce) {
    PadBarRig rig;
    auto chat = std::make_shared<ChatToast>("Chat from Bob");
    auto queuedChat = std::make_shared<ChatToast>("Chat from Ann");
    auto alert = std::make_shared<TitledToast>("Alert IBM");
    rig.bar->presentToast(chat);
    rig.bar->presentToast(queuedChat);
    rig.bar->presentToast(alert);

    // One chat toast is on display and one is waiting, and both go. The alert is of the parent
    // type, not a chat toast, so it stays and is shown without any time passing.
    rig.bar->dismissAllOfToastNotificationClass(f2ToastNotificationClass<ChatToast>());
    EXPECT_EQ(rig.bar->currentNotification(), alert);
    EXPECT_EQ(rig.bar->queuedToastCount(), 0u) << "the waiting chat toast went too";
    rig.bar->didTapStatusBar();
    ASSERT_EQ(rig.stack->performed.size(), 1u);
    EXPECT_EQ(rig.stack->performed[0], alert->toastSegue());
}

TEST(StatusBarPadTest, EveryRedrawRequestRunsWithItsOwnAnimation) {
    PadBarRig rig;
    // Animations have to take time here, otherwise there would be no moment at which the capsule
    // could be seen growing.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    const double before = rig.bar->frame().width();
    // In the same moment a message that widens the capsule, animated, and a connection change, not.
    rig.bar->displayTransientMessage(std::string(30, 'W'), std::nullopt, nullptr, 10);
    // Asks for a redraw without animation before the first one has run. If the two were merged
    // into this one, the capsule would jump to its new width and the animating check below would
    // fail.
    rig.bar->setConnectionIcon(2, false);
    rig.harness.advance(0.01);
    EXPECT_GT(rig.bar->frame().width(), before);
    EXPECT_TRUE(rig.bar->isAnimating()) << "the capsule grows in view";
    rig.harness.advance(0.3);
    EXPECT_FALSE(rig.bar->isAnimating());
}

// A toast without a title still takes its full turn: it can be tapped and it holds back the next
// one, while the capsule goes on showing the connection.
TEST(StatusBarPadTest, AToastWithoutATitleLeavesTheConnectionInViewForItsTime) {
    PadBarRig rig;
    rig.bar->setConnectionIcon(0, false);
    auto untitled = std::make_shared<UntitledToast>();
    auto next = std::make_shared<TitledToast>("Next");
    rig.bar->presentToast(untitled);
    rig.bar->presentToast(next);
    rig.harness.advance(0.01);
    EXPECT_EQ(rig.bar->messageLabel()->text(), "Connected");
    EXPECT_EQ(rig.bar->messageLabel()->textColor(), UIColorF2Theme::F2green());
    rig.harness.savePng("statusbar_pad_untitled_toast");

    rig.harness.tapAt(rig.bar, {20, 10});
    ASSERT_EQ(rig.stack->performed.size(), 1u);
    EXPECT_EQ(rig.stack->performed[0], untitled->toastSegue()) << "it is the shown toast all the same";
    // With the 0.01 above this comes to 7.81 seconds, short of the eight a toast has. The next 0.3
    // brings it to 8.11, when the waiting toast takes over.
    rig.harness.advance(7.8);
    EXPECT_EQ(rig.bar->currentNotification(), untitled);
    rig.harness.advance(0.3);
    EXPECT_EQ(rig.shown(), "Next");
}

}  // namespace
