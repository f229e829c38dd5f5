/*
 * Drives the hint queue on the fixture's virtual clock and checks when hints appear, in which
 * order they follow each other and which closes count. Hints get into the queue in two ways:
 * registered with the manager and matched by a pushed context, or handed to the queue directly
 * with enqueue(), which needs no matching query. Half a second has to pass after the last addition
 * before the first hint shows, so the tests advance the clock before they read shown(). The
 * outcome is read from shown(), waiting() and each hint's displayCount().
 */
#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverContainerView.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/hints/F2EducationPopoverMode.h"
#include "src/home/hints/F2EducationPopoverPresenter.h"
#include "src/home/hints/F2EducationPopoverQueue.h"
#include "src/home/hints/F2EducationPopoverView.h"
#include "src/home/hints/F2EducationTurnedOffMessageView.h"
#include "tests/home/hints/HintsTestSupport.h"

namespace {

using platform::Value;

class EducationQueueTest : public hints_test::HintsTest {
protected:
    std::shared_ptr<F2EducationPopoverQueue> queue() const { return manager_->queue(); }
    // Skips the manager's matching: the popover is not registered and needs no contextQuery. The
    // context is there to supply the owner, whose anchors map resolves the hint's anchorId.
    void enqueue(const std::shared_ptr<F2EducationPopover>& popover) {
        queue()->enqueue(popover, F2EducationPopoverContext::create("A", owner_), F2EducationPopoverMode::create());
    }
    // Builds a hint without registering it. A missing anchorId becomes "top", a visible view, so a
    // test that says nothing about anchors cannot have its hint skipped for want of a view.
    std::shared_ptr<F2EducationPopover> loose(const std::string& key, Value fields = Value::dictionary()) {
        if (fields["anchorId"].isNull()) fields["anchorId"] = "top";
        return F2EducationPopover::create(key, fields);
    }
};

TEST_F(EducationQueueTest, HintsShowHalfASecondAfterTheLastAdditionThenOneAfterAnother) {
    auto first = add("First", "*/A", Value::dictionary({{"showOrder", 1}}));
    auto second = add("Second", "*/A", Value::dictionary({{"showOrder", 2}}));
    add("Third", "*/A", Value::dictionary({{"showOrder", 3}}));
    push("A");
    harness_->advance(0.3);
    manager_->reEvaluateContext();  // matches the same hints: the step moves to 0.5 s from now
    // By now 0.75 s have passed since the push but only 0.45 s since the re-evaluation. Had the
    // step kept its first time, the hint would have appeared at 0.5 s and the next line would
    // fail.
    harness_->advance(0.45);
    EXPECT_EQ(shown(), "-");
    harness_->advance(0.05);
    EXPECT_EQ(shown(), "First");
    EXPECT_EQ(waiting(), "Second,Third");

    tapPopover();
    EXPECT_EQ(shown(), "Second") << "the next hint follows a close at once";
    EXPECT_EQ(first->displayCount(), 1);
    tapPopover();
    EXPECT_EQ(shown(), "Third");
    EXPECT_EQ(second->displayCount(), 1);
    tapPopover();
    EXPECT_EQ(shown(), "-");
    EXPECT_FALSE(queue()->presenter()->isPresenting());
}

TEST_F(EducationQueueTest, ActionHintGoesToTheFrontOnceAndKeepsItsPlaceInAFullQueue) {
    auto action = loose("Action", Value::dictionary({{"action", "go"}}));
    enqueue(loose("W1"));
    enqueue(loose("W2"));
    enqueue(action);
    // The same object is queued a second time, and the expected list still holds "Action" once,
    // ahead of the two hints that were added earlier.
    enqueue(action);
    EXPECT_EQ(waiting(), "Action,W1,W2");

    queue()->dequeueAll();
    for (std::size_t i = 0; i < F2EducationPopoverQueue::kMaxQueued; ++i) enqueue(loose("Q" + std::to_string(i)));
    // With Q0 to the last Q filling the queue, one more plain hint pushes out Q0, which leaves Q1
    // at the front and Extra at the back.
    enqueue(loose("Extra"));
    ASSERT_EQ(queue()->waiting().size(), F2EducationPopoverQueue::kMaxQueued);
    EXPECT_EQ(queue()->waiting().front().popover->key(), "Q1") << "appending drops the oldest";
    EXPECT_EQ(queue()->waiting().back().popover->key(), "Extra");

    // dequeueAll() removed the action hint earlier, so this is a new entry in a full queue. Room
    // is made by dropping Q1, the oldest of the others. Dropping whatever stands at the front
    // after the insertion would lose the action hint itself.
    enqueue(action);
    ASSERT_EQ(queue()->waiting().size(), F2EducationPopoverQueue::kMaxQueued);
    EXPECT_EQ(queue()->waiting()[0].popover->key(), "Action") << "the action hint does not drop itself";
    EXPECT_EQ(queue()->waiting()[1].popover->key(), "Q2") << "the oldest other entry goes instead";
    harness_->advance(0.5);
    EXPECT_EQ(shown(), "Action");
}

TEST_F(EducationQueueTest, AutomaticCloseCountsOnceAndIsCancelledWithTheQueue) {
    // A maxDisplayCount of -1 lets the hint show again although it has been counted once, which
    // the second half of the test needs.
    auto timed = add("Timed", "*/A", Value::dictionary({{"autoDismiss", 4}, {"maxDisplayCount", -1}}));
    auto stays = add("Stays", "*/B", Value::dictionary({{"maxDisplayCount", -1}}));
    push("A");
    harness_->advance(0.5);
    ASSERT_EQ(shown(), "Timed");
    harness_->advance(3.9);
    EXPECT_EQ(shown(), "Timed");
    // 3.9 s and 0.1 s make up the 4 s of autoDismiss, measured from the moment the hint appeared
    // and not from the push.
    harness_->advance(0.1);
    EXPECT_EQ(shown(), "-");
    EXPECT_EQ(timed->displayCount(), 1);
    EXPECT_TRUE(manager_->lastPopoverFullyPresentedTime().has_value());

    // Shown again, then cleared by a context change before its time: the pending close goes
    // with it and never counts the hint that replaces it.
    manager_->resetDueToUserSignOut();
    push("A");
    harness_->advance(0.5);
    ASSERT_EQ(shown(), "Timed");
    manager_->popContext("A");
    push("B");
    harness_->advance(0.5);
    ASSERT_EQ(shown(), "Stays");
    // Long enough for the 4 s close of "Timed" to have come due. Had it outlived its hint, it
    // would have closed "Stays" and raised one of the counts below.
    harness_->advance(10);
    EXPECT_EQ(shown(), "Stays") << "a hint without automatic close stays until tapped";
    EXPECT_EQ(stays->displayCount(), 0);
    EXPECT_EQ(timed->displayCount(), 1);
}

TEST_F(EducationQueueTest, HintsWhoseViewCannotBeShownAreSkipped) {
    struct Case {
        const char* anchor;
        bool warned;
    };
    // A view that exists but is hidden or off the screen is passed over silently. The warning is
    // for anchors that lead to no view: a name the owner lacks, a name it has with a null value,
    // and a dotted name whose first part exists but whose second does not.
    for (const auto& c : std::vector<Case>{{"hidden", false}, {"offscreen", false}, {"missing", true}, {"nothing", true},
                                           {"top.missing", true}}) {
        SCOPED_TRACE(c.anchor);
        // Removes the "Next" left on screen by the case before, so that each case starts with
        // nothing shown.
        queue()->dequeueAll();
        auto skipped = loose("Skipped", Value::dictionary({{"anchorId", c.anchor}}));
        enqueue(skipped);
        enqueue(loose("Next"));
        harness_->advance(0.5);
        EXPECT_EQ(shown(), "Next") << "the next hint shows at once";
        EXPECT_EQ(skipped->displayCount(), 0);
        // The log keeps growing over all cases, so the text searched for ends in the anchor's
        // name. "found for missing" does not match the message for "top.missing", because the name
        // follows "for " directly.
        const bool warned =
            logText().find(std::string("Ignoring tooltip: Skipped, no hotspot view found for ") + c.anchor) !=
            std::string::npos;
        EXPECT_EQ(warned, c.warned);
    }
}

TEST_F(EducationQueueTest, BarButtonItemPointsAtItsView) {
    auto bar = platform::ui::NavigationBar::create();
    bar->setFrame({0, 20, 768, 44});
    auto item = platform::ui::NavigationItem::create("Home");
    auto customize = platform::ui::BarButtonItem::create("Customize");
    item->setRightBarButtonItem(customize);
    bar->pushNavigationItem(item, false);
    root_->addSubview(bar);
    // The bar has to be laid out before its item is used as an anchor; the assertion below makes
    // sure that the item has a view by then.
    harness_->pump();
    // The anchor is the bar item, which is not a view itself, so the hint has to be placed by the
    // item's view().
    owner_->anchors["customize"] = customize;
    ASSERT_NE(customize->view(), nullptr);

    enqueue(loose("Bar", Value::dictionary({{"anchorId", "customize"}})));
    harness_->advance(0.5);
    ASSERT_EQ(shown(), "Bar");
    const auto hotspot = customize->view()->convertRect(customize->view()->bounds(), nullptr);
    const auto box = popoverView()->convertRect(popoverView()->boxView()->frame(), nullptr);
    EXPECT_NEAR(box.y(), hotspot.maxY() + 8, 1) << "the box hangs below the button";
}

// A hint waits until the screen it points at is the one on top: a page presented over that screen
// (here a sheet laid over the window, as the pad's form sheets are) holds the hint back before it
// shows, and takes a shown hint back down, uncounted, until the page has gone. Whichever came
// first, a tap outside the hint on show closes it and counts it once.
TEST_F(EducationQueueTest, AHintWaitsWhileAPageLiesOverItsScreen) {
    const auto window = root_->window();
    ASSERT_NE(window, nullptr);
    // Covers the whole window and is added to the window, not to root_, so it lies over the screen
    // without being part of it.
    auto page = platform::ui::View::create(window->bounds());
    auto hint = add("Hint", "*/A", Value::dictionary({{"maxDisplayCount", -1}}));
    // The point is in the bottom left corner of the 768 by 1024 window, far from the hint near
    // "top". A failed ASSERT in here leaves only the lambda, and the test goes on after the call.
    const auto tapOutsideTheHint = [&] {
        ASSERT_EQ(shown(), "Hint");
        const int before = hint->displayCount();
        harness_->tapAt({5, 1019});
        EXPECT_EQ(shown(), "-");
        EXPECT_EQ(hint->displayCount(), before + 1);
    };
    for (const bool pageFirst : {true, false}) {
        SCOPED_TRACE(pageFirst ? "the page, then the hint's time" : "the hint, then the page");
        // The round before left context "A" pushed, so each round starts from a reset and pushes
        // it anew.
        manager_->resetDueToUserSignOut();
        if (pageFirst) window->addSubview(page);
        push("A");
        harness_->advance(0.5);
        if (!pageFirst) {
            ASSERT_EQ(shown(), "Hint");
            window->addSubview(page);
            // The page sends the queue no message of its own here; one check interval is the time
            // allowed for the cover to be noticed, and likewise for its removal below.
            harness_->advance(F2EducationPopoverQueue::kCoverCheckInterval);
        }
        EXPECT_EQ(shown(), "-");
        EXPECT_EQ(waiting(), "Hint");
        EXPECT_FALSE(queue()->presenter()->isPresenting());
        harness_->advance(5);
        EXPECT_EQ(shown(), "-") << "still covered";
        // Kept because the hint object lives through both rounds and its count carries over from
        // the first, so the check has to be relative.
        const int counted = hint->displayCount();

        page->removeFromSuperview();
        harness_->advance(F2EducationPopoverQueue::kCoverCheckInterval);
        EXPECT_EQ(hint->displayCount(), counted) << "taking a hint down does not count it";
        tapOutsideTheHint();
    }
    // Closed before the page came, the hint stays closed.
    manager_->resetDueToUserSignOut();
    push("A");
    harness_->advance(0.5);
    tapOutsideTheHint();
    window->addSubview(page);
    harness_->advance(1);
    page->removeFromSuperview();
    harness_->advance(1);
    EXPECT_EQ(shown(), "-");
    EXPECT_EQ(waiting(), "");
}

TEST_F(EducationQueueTest, CloseForEverTurnsHintsOffAndShowsTheMessageForThreeSeconds) {
    auto first = add("First", "*/A", Value::dictionary({{"showOrder", 1}}));
    add("Second", "*/A", Value::dictionary({{"showOrder", 2}}));
    push("A");
    harness_->advance(0.5);
    ASSERT_EQ(shown(), "First");
    ASSERT_NE(popoverView()->dismissAllButton(), nullptr) << "no close recorded yet: the button is offered";

    harness_->tap(popoverView()->dismissAllButton());
    EXPECT_EQ(shown(), "-");
    EXPECT_EQ(waiting(), "");
    EXPECT_EQ(first->displayCount(), 0) << "the hint on screen is not counted";
    EXPECT_FALSE(manager_->arePopoversEnabled());
    auto message = harness_->require<F2EducationTurnedOffMessageView>(
        testing_support::ViewQuery::kindOf("F2EducationTurnedOffMessageView"));
    const auto onScreen = message->convertRect(message->bounds(), nullptr);
    // The message is 300 by 100 in a 768 by 1024 window: (768 - 300) / 2 = 234 and (1024 - 100) /
    // 2 = 462.
    EXPECT_EQ(onScreen, platform::ui::Rect(234, 462, 300, 100)) << "centred on the root view";
    EXPECT_NE(harness_->find(testing_support::ViewQuery::text("Hints have been disabled.\nConfigure in Settings")),
              nullptr);
    EXPECT_TRUE(queue()->presenter()->isPresenting());

    // Queued while the message stands: the deferred step finds the presenter busy.
    enqueue(loose("Late"));
    // Well past the half second after which "Late" would have shown, yet 0.1 s short of the
    // message's 3 s. The second advance below completes them.
    harness_->advance(2.9);
    EXPECT_EQ(shown(), "-");
    EXPECT_TRUE(queue()->presenter()->isPresenting());
    // A tap on the message does not count the hint shown before it.
    harness_->tapAt({384, 512});
    EXPECT_EQ(first->displayCount(), 0);
    harness_->advance(0.1);
    EXPECT_FALSE(queue()->presenter()->isPresenting());
    EXPECT_TRUE(queue()->presenter()->container()->isHidden());

    push("A");
    harness_->advance(1);
    EXPECT_EQ(shown(), "-") << "hints stay off";
}

}  // namespace
