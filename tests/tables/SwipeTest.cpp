#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewCellDelegate.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButtonCollectionView.h"
#include "tests/tables/TablesTestSupport.h"

using platform::ui::GestureState;
using platform::ui::IndexPath;
using tables_test::RowsSource;
using tables_test::TableScope;

namespace {

class SwipeDelegate : public F2TableViewCellDelegate {
public:
    std::optional<bool> tableViewCellWillStartSwiping(F2TableViewCell&) override { return allow; }
    void tableViewCellDidCloseSwipeItems(F2TableViewCell&) override { ++closed; }
    bool allow = true;
    int closed = 0;
};

// A finger on one cell: the pan's translation since its last reset, as the recogniser reports it.
class Finger {
public:
    explicit Finger(F2TableViewCell& cell) : cell_(cell), pan_(platform::ui::PanGestureRecognizer::create()) {}
    void begin(double x) {
        pan_->setState(GestureState::Began);
        pan_->setTranslation({x, 0}, &cell_);
        cell_.gestureRecognizerDidPan(*pan_);
    }
    void move(double dx) {
        pan_->setTranslation({pan_->translationIn(&cell_).x + dx, 0}, &cell_);
        pan_->setState(GestureState::Changed);
        cell_.gestureRecognizerDidPan(*pan_);
    }
    void end() {
        pan_->setState(GestureState::Ended);
        cell_.gestureRecognizerDidPan(*pan_);
    }

private:
    F2TableViewCell& cell_;
    std::shared_ptr<platform::ui::PanGestureRecognizer> pan_;
};

struct SwipeTable {
    explicit SwipeTable(TableScope& scope, std::size_t rightButtons = 1) {
        platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
        source = std::make_shared<RowsSource>(std::vector<std::size_t>{3});
        source->make = [this, rightButtons](platform::ui::TableView&, const IndexPath& ip) -> std::shared_ptr<platform::ui::TableViewCell> {
            auto cell = F2TableViewCell::cellWithTitle("Message " + std::to_string(ip.row()));
            F2TableViewCell::SwipeButtons buttons;
            for (std::size_t i = 0; i < rightButtons; ++i) buttons.push_back(F2TableViewCellSwipeButton::createDeleteSwipeButton());
            for (auto& button : buttons) button->setParentCell(cell);
            cell->setRightSwipeButtonItems(buttons);
            cell->setDelegate(delegate);
            return cell;
        };
        table = scope.showTable(platform::ui::TableViewStyle::Plain, source);
    }
    std::shared_ptr<F2TableViewCell> cell(std::size_t row) {
        return std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{0, row}));
    }
    std::shared_ptr<SwipeDelegate> delegate = std::make_shared<SwipeDelegate>();
    std::shared_ptr<RowsSource> source;
    std::shared_ptr<F2TableView> table;
};

}  // namespace

TEST(SwipeTest, TheDeadZoneHoldsThenTheCellFollowsAndClosesOthers) {
    TableScope scope;
    SwipeTable t(scope);
    auto other = t.cell(1);
    other->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
    ASSERT_EQ(other->swipeTranslation(), -55);

    auto cell = t.cell(0);
    Finger finger(*cell);
    finger.begin(0);
    finger.move(-20);
    EXPECT_EQ(cell->swipeTranslation(), 0);
    EXPECT_FALSE(cell->userIsSwiping());
    finger.move(-6);
    EXPECT_EQ(cell->swipeTranslation(), -26);
    EXPECT_EQ(cell->frame().x(), -26);
    EXPECT_TRUE(cell->userIsSwiping());
    EXPECT_EQ(cell->swipeButtonsView()->superview(), t.table);
    scope.harness().advance(0.3);
    EXPECT_EQ(other->swipeState(), F2TableViewCell::kSwipeClosed);
    EXPECT_EQ(t.delegate->closed, 1);

    // No left buttons: dragging right does not move it.
    finger.move(40);
    EXPECT_EQ(cell->swipeTranslation(), 0);
}

TEST(SwipeTest, ReleaseOpensFromFortyPointsAndClosesBelowSeventyPercent) {
    struct Case {
        std::size_t buttons;
        bool startOpen;
        double drag;
        bool open;
    };
    // Closed cells open from 40 points; an open three-button cell (165 points) closes below 115.5.
    for (const Case& c : {Case{1, false, -39, false}, Case{1, false, -40, true}, Case{3, true, 55, false}, Case{3, true, 49, true}}) {
        TableScope scope;
        SwipeTable t(scope, c.buttons);
        auto cell = t.cell(0);
        if (c.startOpen) cell->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
        Finger finger(*cell);
        finger.begin(c.drag);
        finger.move(0);
        finger.end();
        scope.harness().advance(0.3);
        double full = -55.0 * static_cast<double>(c.buttons);
        EXPECT_EQ(cell->swipeTranslation(), c.open ? full : 0) << c.buttons << " " << c.drag;
        EXPECT_EQ(cell->isOpen(), c.open);
        EXPECT_EQ(cell->swipeState(), c.open ? F2TableViewCell::kSwipeRightButtons : F2TableViewCell::kSwipeClosed);
    }
}

TEST(SwipeTest, DelegateScrollingAndEditingStopSwipes) {
    TableScope scope;
    SwipeTable t(scope);
    auto cell = t.cell(0);
    t.delegate->allow = false;
    auto touch = platform::ui::Touch::create({10, 30});
    EXPECT_FALSE(cell->shouldReceiveTouch(*cell->swipeGestureRecognizer(), *touch));
    t.delegate->allow = true;
    EXPECT_TRUE(cell->shouldReceiveTouch(*cell->swipeGestureRecognizer(), *touch));
    cell->setDelegate(std::weak_ptr<F2TableViewCellDelegate>());
    EXPECT_FALSE(cell->shouldReceiveTouch(*cell->swipeGestureRecognizer(), *touch));

    cell->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
    cell->setEditing(true);
    EXPECT_EQ(cell->swipeState(), F2TableViewCell::kSwipeClosed);
    cell->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
    EXPECT_EQ(cell->swipeState(), F2TableViewCell::kSwipeClosed);
    cell->setEditing(false);

    bool completed = false;
    cell->setSwipeState(7, false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(cell->swipeTranslation(), 0);
}

TEST(SwipeTest, CloseSwipeActionsClosesEveryOpenCell) {
    TableScope scope;
    SwipeTable t(scope);
    EXPECT_FALSE(F2TableViewCell::closeSwipeActions(*t.table));
    t.cell(0)->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
    t.cell(2)->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
    EXPECT_TRUE(F2TableViewCell::closeSwipeActions(*t.table));
    scope.harness().advance(0.3);
    EXPECT_EQ(t.cell(0)->swipeTranslation(), 0);
    EXPECT_EQ(t.cell(2)->swipeState(), F2TableViewCell::kSwipeClosed);
    EXPECT_FALSE(t.cell(0)->swipeButtonsView()->superview());
    EXPECT_EQ(t.delegate->closed, 2);
}

TEST(SwipeTest, ScrollingTheTableClosesAnOpenCellAtOnce) {
    TableScope scope;
    SwipeTable t(scope);
    t.source->rows = {30};
    t.table->reloadData();
    auto cell = t.cell(1);
    cell->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
    // A vertical drag that starts on the open cell scrolls the table; the cell's pan then closes it.
    scope.harness().drag(cell, {0, -150});
    EXPECT_EQ(cell->swipeState(), F2TableViewCell::kSwipeClosed);
    EXPECT_EQ(cell->swipeTranslation(), 0);
    EXPECT_GT(t.table->contentOffset().y, 0);
}
