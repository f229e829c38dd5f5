/*
 * Drives a pull-to-refresh control by setting the content offset of the scroll view it sits in,
 * then reads its events, label, spinner and the scroll view's insets. A pull is measured from the
 * resting offset, which is minus the top inset. Reaching 80 points starts a refresh and sends one
 * event; while it runs the control enlarges the top inset to hold the message, and ending it gives
 * the inset back. The last tests cover the two messages and the spinner view alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewRenderer.h"
#include "src/uihelpers/RefreshControl/F2ActivityIndicatorView.h"
#include "src/uihelpers/RefreshControl/F2RefreshControl.h"

namespace {

using platform::ui::EdgeInsets;
using platform::ui::Rect;

class RefreshControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        scroll_ = platform::ui::ScrollView::create(Rect(0, 0, 320, 480));
        scroll_->setContentSize({320, 2000});
        attach(scroll_);
    }

    void attach(const std::shared_ptr<platform::ui::ScrollView>& scroll) {
        // The control is created with no height at the top edge; its frame later moves up by the
        // top inset.
        control_ = F2RefreshControl::create(Rect(0, 0, scroll->bounds().width(), 0));
        control_->setDisplayMessage("Pull to check");
        control_->setRefreshMessage("Checking for messages...");
        control_->addAction(platform::ui::ControlEvents::ValueChanged,
                            [this](platform::ui::Control&, const platform::ui::Event*) { ++events_; });
        scroll->addSubview(control_);
    }

    // Takes the raw offset, not the pull. With a top inset of 64, a pull of 80 is an offset of
    // -144.
    void pullTo(double y) { scroll_->setContentOffset({0, y}); }
    std::string label() const { return control_->displayMessageLabel()->text(); }

    std::shared_ptr<platform::ui::ScrollView> scroll_;
    std::shared_ptr<F2RefreshControl> control_;
    int events_ = 0;
};

TEST_F(RefreshControlTest, APullOfEightyStartsOneRefreshAndRearmsOnlyAtRest) {
    pullTo(-78);
    pullTo(-79.9);
    EXPECT_EQ(events_, 0);
    EXPECT_FALSE(control_->isRefreshing());
    // Just short of the threshold the pins already show how far the pull has come, but nothing
    // spins until the refresh starts.
    EXPECT_EQ(control_->activity()->visiblePins(), 11);
    EXPECT_FALSE(control_->activity()->isSpinning());

    pullTo(-80);
    EXPECT_EQ(events_, 1);
    EXPECT_TRUE(control_->isRefreshing());
    EXPECT_TRUE(control_->activity()->isSpinning());
    EXPECT_EQ(label(), "Checking for messages...");

    // Passing back under 80 and over it again would count as a new pull if the control were armed
    // during a refresh.
    pullTo(-10);
    pullTo(-120);  // a second pull during the refresh
    EXPECT_EQ(events_, 1);

    control_->endRefreshing();
    EXPECT_EQ(label(), "Pull to check");
    // Waiting for the spinner to stop leaves the missing return to rest as the reason why the next
    // pull is refused.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !control_->activity()->isSpinning(); }, 5));
    pullTo(-100);
    EXPECT_EQ(events_, 1);  // not back at rest yet
    // With no inset, offset 0 is the rest position. Touching it arms the control again, so the
    // same pull to -100 now sends the second event.
    pullTo(0);
    pullTo(-100);
    EXPECT_EQ(events_, 2);
}

TEST_F(RefreshControlTest, InsetsAreRecordedAndHeldWhileRefreshing) {
    scroll_->setContentInset({64, 0, 0, 0});
    EXPECT_EQ(control_->frame(), Rect(0, -64, 320, 0));
    pullTo(-64 - 80);
    ASSERT_TRUE(control_->isRefreshing());
    // Released at a pull of 30 without section headers: the message is held 75 points down.
    pullTo(-64 - 30);
    EXPECT_EQ(scroll_->contentInset(), (EdgeInsets{64 + 75, 0, 0, 0}));
    control_->endRefreshing();
    // The held 75 points must not be recorded as the scroll view's own inset; otherwise ending
    // would leave 139 here instead of 64.
    EXPECT_EQ(scroll_->contentInset(), (EdgeInsets{64, 0, 0, 0}));
}

// One section of rows, with or without a titled header.
class RefreshRows : public platform::ui::TableViewDataSource {
public:
    explicit RefreshRows(bool header) : header_(header) {}
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 30; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return platform::ui::TableViewCell::create();
    }
    // An empty optional means no section header, which is what makes the control hold 75 points
    // instead of the pull itself.
    std::optional<std::string> titleForHeader(platform::ui::TableView&, std::size_t) override {
        return header_ ? std::optional<std::string>("Today") : std::nullopt;
    }

private:
    bool header_;
};

TEST_F(RefreshControlTest, ReleasedTablesHoldThePullWithHeadersAndSeventyFiveWithout) {
    // Both tables have an own inset of 20 and are let go at a pull of 30. With headers the top
    // becomes 20 + 30 = 50, without them 20 + 75 = 95.
    for (const auto& [header, top] : std::vector<std::pair<bool, double>>{{true, 20 + 30}, {false, 20 + 75}}) {
        auto table = platform::ui::TableView::create(Rect(0, 0, 320, 480));
        auto rows = std::make_shared<RefreshRows>(header);
        table->setDataSource(rows);
        // pullTo() scrolls whatever scroll_ points to, so it has to be switched to the new table
        // along with the control.
        scroll_ = table;
        attach(table);
        table->setContentInset({20, 0, 0, 0});
        pullTo(-20 - 80);
        ASSERT_TRUE(control_->isRefreshing());
        pullTo(-20 - 30);
        EXPECT_EQ(table->contentInset().top, top) << header;
        control_->endRefreshing();
    }
}

// While refreshing, a table with section headers keeps the message held where it was let go;
// scrolled down into the list it gets its own inset back, so the headers sit at its top.
TEST_F(RefreshControlTest, WhileRefreshingAHeaderedTableHoldsThePullOrGivesItBack) {
    auto table = platform::ui::TableView::create(Rect(0, 0, 320, 480));
    auto rows = std::make_shared<RefreshRows>(true);
    table->setDataSource(rows);
    scroll_ = table;
    attach(table);
    table->setContentInset({20, 0, 0, 0});
    pullTo(-20 - 80);
    ASSERT_TRUE(control_->isRefreshing());
    // The steps build on each other and run within one refresh. Pulls are counted from the table's
    // own inset of 20: -30 is offset -50 and holds 50, while 100 is offset 80 and returns the
    // inset to 20. After that, -10 is held afresh at 20 + 10 = 30.
    const struct {
        double pull;
        double top;
    } steps[] = {
        {-30, 50},  // held where it was let go
        {-90, 50},  // pulled further than the held message: nothing changes
        {0, 50},    // exactly at rest: nothing changes
        {100, 20},  // scrolled down into the list
        {-10, 30},
    };
    for (const auto& step : steps) {
        pullTo(-20 + step.pull);
        EXPECT_EQ(table->contentInset().top, step.top) << step.pull;
    }
    // The step to a pull of 90 is past the threshold, yet the running refresh sends no second
    // event.
    EXPECT_EQ(events_, 1);
}

TEST_F(RefreshControlTest, DisabledControlIgnoresScrollingButRecordsInsets) {
    control_->setEnabled(false);
    const auto spinnerAt = control_->activity()->center();
    pullTo(-200);
    EXPECT_EQ(events_, 0);
    EXPECT_EQ(control_->activity()->center(), spinnerAt);
    EXPECT_EQ(control_->activity()->visiblePins(), 0);
    scroll_->setContentInset({20, 0, 0, 0});
    // Insets are still tracked while the control is disabled, so its place stays right for when it
    // is enabled again.
    EXPECT_EQ(control_->frame().y(), -20);
}

TEST_F(RefreshControlTest, BeginRefreshingSendsNoEventAndKeepsTheOffset) {
    pullTo(-5);
    control_->beginRefreshing();
    EXPECT_TRUE(control_->isRefreshing());
    EXPECT_EQ(events_, 0);
    EXPECT_FALSE(control_->activity()->isSpinning());
    // A refresh begun from code holds the full 75 points at once, on top of an own inset of 0,
    // while the offset stays at -5.
    EXPECT_EQ(scroll_->contentInset().top, 75);
    EXPECT_EQ(scroll_->contentOffset().y, -5);
}

TEST(RefreshControlMessages, EitherMessageFillsTheOther) {
    auto a = F2RefreshControl::create(Rect(0, 0, 320, 0));
    a->setDisplayMessage("idle");
    // Only a missing message is filled in. The fixture sets both, and there the second setter
    // leaves the first message alone.
    EXPECT_EQ(a->refreshMessage(), "idle");
    auto b = F2RefreshControl::create(Rect(0, 0, 320, 0));
    b->setRefreshMessage("busy");
    EXPECT_EQ(b->displayMessage(), "busy");
    EXPECT_EQ(b->displayMessageLabel()->text(), "");  // not refreshing: the label waits
}

TEST(ActivityIndicatorView, ASpinnerWhoseOwnerWentAwayStops) {
    auto owner = platform::ui::View::create(Rect(0, 0, 30, 30));
    auto view = F2ActivityIndicatorView::create(Rect(0, 0, 30, 30));
    owner->addSubview(view);
    view->startAnimating();
    // Waiting for the focus pin to move on proves that the animation is really running before the
    // owner goes away.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->focusPin() > 1; }, 5));
    std::weak_ptr<F2ActivityIndicatorView> weak = view;
    owner.reset();
    view.reset();
    // A running animation may hold the view for a moment, so the release is awaited. It must not
    // keep the view alive for good.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return weak.expired(); }, 5));
}

TEST(ActivityIndicatorView, SettersClampAndARestartBeginsOpaque) {
    auto view = F2ActivityIndicatorView::create(Rect(0, 0, 30, 30));
    view->setNumberOfPins(0);
    EXPECT_EQ(view->numberOfPins(), 1);
    view->setNumberOfPins(-3);
    EXPECT_EQ(view->numberOfPins(), 1);
    view->setNumberOfPins(12);
    view->setDurationOfSpin(-1);
    EXPECT_EQ(view->durationOfSpin(), 0);
    view->setPreSpinPercentage(-0.5f);
    EXPECT_EQ(view->preSpinPercentage(), 0);
    view->setPreSpinPercentage(0.5f);
    // Half of the 12 pins set above gives 6.
    EXPECT_EQ(view->visiblePins(), 6);

    // The duration was clamped to 0 above, so a positive one is set before the animation starts.
    view->setDurationOfSpin(0.5f);
    view->startAnimating();
    platform::ui::ViewRenderer::snapshot(*view, 1);  // each drawing while spinning lowers the fade factor
    ASSERT_LT(view->startAnimateFadeFactor(), 11);
    view->stopAnimating();
    // Stopping resets the factor to 11; without that, the next start would begin partly faded.
    EXPECT_EQ(view->startAnimateFadeFactor(), 11);
    EXPECT_EQ(view->visiblePins(), 0);
    view->setAutoSpin(true);
    view->setPreSpinPercentage(1);
    // With auto spin on, reaching the full percentage starts the spinner without a call to
    // startAnimating().
    EXPECT_TRUE(view->isSpinning());
    view->stopAnimating();
}

}  // namespace
