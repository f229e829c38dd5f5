#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewCellAction.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButtonCollectionView.h"
#include "platform/ui/Button.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "tests/tables/TablesTestSupport.h"

using tables_test::TableScope;

namespace {

std::shared_ptr<F2TableViewCellAction> namedAction(const std::string& title, std::vector<std::string>& ran) {
    auto action = F2TableViewCellAction::action();
    action->title = title;
    action->block = [&ran, title](F2TableViewCellSwipeButton&) { ran.push_back(title); };
    return action;
}

}  // namespace

TEST(SwipeButtonsTest, OneActionClosesTheCellThenRuns) {
    TableScope scope;
    std::vector<std::string> ran;
    EXPECT_FALSE(F2TableViewCellSwipeButton::swipeButtonWithActions({}));
    auto action = namedAction("Archive", ran);
    auto button = F2TableViewCellSwipeButton::swipeButtonWithActions({action});
    EXPECT_EQ(button->title(), "ARCHIVE");
    EXPECT_EQ(action->title, "ARCHIVE");

    auto cell = F2TableViewCell::create();
    auto root = platform::ui::View::create({0, 0, 320, 568});
    cell->setFrame({0, 100, 320, 44});
    root->addSubview(cell);
    scope.harness().show(root);
    cell->setRightSwipeButtonItems({button});
    button->setParentCell(cell);
    cell->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
    scope.harness().pump();
    // The action runs once the cell has closed, and sees it closed.
    std::vector<unsigned> statesSeen;
    std::weak_ptr<F2TableViewCell> weakCell = cell;
    action->block = [&](F2TableViewCellSwipeButton&) {
        ran.push_back(action->title);
        if (auto c = weakCell.lock()) statesSeen.push_back(c->swipeState());
    };
    scope.harness().tap(button);
    scope.harness().advance(0.5);
    EXPECT_EQ(cell->swipeState(), F2TableViewCell::kSwipeClosed);
    EXPECT_EQ(ran, (std::vector<std::string>{"ARCHIVE"}));
    EXPECT_EQ(statesSeen, (std::vector<unsigned>{F2TableViewCell::kSwipeClosed}));

    // The button does not keep its cell; once the cell is gone, a tap does nothing.
    cell->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
    scope.harness().pump();
    root->removeFromSuperview();
    root.reset();
    cell.reset();
    scope.harness().pump();
    EXPECT_TRUE(weakCell.expired());
    button->didTap();
    scope.harness().advance(0.5);
    EXPECT_EQ(ran.size(), 1u);
}

TEST(SwipeButtonsTest, SeveralActionsOfferASheet) {
    TableScope scope;
    std::vector<std::string> ran;
    auto button = F2TableViewCellSwipeButton::swipeButtonWithActions(
        {namedAction("Move", ran), namedAction("Rename", ran), namedAction("Flag", ran)});
    EXPECT_EQ(button->title(), "MORE");
    auto cell = F2TableViewCell::create();
    auto root = platform::ui::View::create({0, 0, 320, 568});
    cell->setFrame({0, 100, 320, 44});
    root->addSubview(cell);
    root->addSubview(button);
    scope.harness().show(root);
    cell->setRightSwipeButtonItems({button});
    button->setParentCell(cell);
    cell->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
    button->didTap();
    scope.harness().pump();
    auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    std::vector<std::string> titles;
    for (const auto& entry : sheet->buttons()) titles.push_back(entry->button()->title(platform::ui::ControlState::Normal).value_or(""));
    EXPECT_EQ(titles, (std::vector<std::string>{"Move", "Rename", "Flag"}));
    EXPECT_EQ(cell->swipeState(), F2TableViewCell::kSwipeRightButtons);  // open while the sheet shows
    scope.harness().tap("Rename");
    scope.harness().advance(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"Rename"}));
    EXPECT_EQ(cell->swipeState(), F2TableViewCell::kSwipeClosed);
}

TEST(SwipeButtonsTest, StripLaysButtonsOutFromEitherSide) {
    TableScope scope;
    auto strip = F2TableViewCellSwipeButtonCollectionView::create({0, 0, 320, 44});
    strip->layoutIfNeeded();
    EXPECT_EQ(strip->totalWidth(), 0);
    auto first = F2TableViewCellSwipeButton::createDeleteSwipeButton();
    auto second = F2TableViewCellSwipeButton::createClearSwipeButton();
    strip->addSwipeButton(first);
    strip->addSwipeButton(second);
    strip->addSwipeButton(F2TableViewCellSwipeButton::create(), 2);  // past the last: ignored
    strip->setLayoutRightToLeft(true);
    strip->setNeedsLayout();
    strip->layoutIfNeeded();
    EXPECT_EQ(strip->buttonItems().size(), 2u);
    EXPECT_EQ(strip->totalWidth(), 110);
    EXPECT_EQ(first->frame().x(), 265);
    EXPECT_EQ(second->frame().x(), 210);

    auto narrow = F2TableViewCellSwipeButtonCollectionView::create({0, 0, 120, 44});
    for (int i = 0; i < 3; ++i) narrow->addSwipeButton(F2TableViewCellSwipeButton::create());
    narrow->layoutIfNeeded();
    EXPECT_EQ(narrow->buttonWidth(), 40);

    second->setTitle("");
    EXPECT_FALSE(second->titleExists());
    ASSERT_TRUE(second->titleLabel());
    EXPECT_EQ(second->titleLabel()->text(), "");
}
