// The "Sort Parameters" screen: what it shows for the options it opens with, how each choice
// edits them, and what reaches the delegate with "Apply", "Clear Sort" and "Cancel".

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/datagrid/datasources/F2GridSortViewController.h"
#include "src/datagrid/datasources/F2GridSortViewControllerDelegate.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::IndexPath;

// Stores the options of each apply and counts the cancels, so a test can check that exactly one of
// the two outcomes reached the delegate, and how often.
struct RecordingSortDelegate : F2GridSortViewControllerDelegate {
    std::vector<GridSortOptions> applied;
    int cancelled = 0;
    void sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController&, GridSortOptions options) override {
        applied.push_back(options);
    }
    void sortOptionsViewControllerDidCancel(F2GridSortViewController&) override { ++cancelled; }
};

class SortOptionsScreenTest : public ::testing::Test {
protected:
    // Presents the screen inside a navigation controller over an empty root, so that tests can
    // later see it dismissed through the root's presentedViewController. The presentation is not
    // animated and the harness is pumped before returning, so the table can be read straight away.
    void open(GridSortOptions options, bool isNumeric, bool includeGroups,
              testing_support::ScreenHarness::Options device = {}) {
        harness_ = std::make_unique<testing_support::ScreenHarness>(device);
        context_ = F2UserContext::create({});
        root_ = std::make_shared<platform::ui::ViewController>();
        harness_->show(root_);
        screen_ = F2GridSortViewController::create(context_, options, isNumeric, includeGroups);
        screen_->setDelegate(delegate_);
        root_->presentViewController(platform::ui::NavigationController::create(screen_), false);
        harness_->pump();
    }
    void TearDown() override {
        // The screen and its presenter are released before the harness. The resets are harmless on
        // empty pointers, so a test may call this itself and the framework can call it again
        // afterwards. The delegate is kept, with what it has recorded.
        screen_.reset();
        root_.reset();
        harness_.reset();
    }
    // The rows' texts with a "*" on the checked ones, section by section.
    std::vector<std::vector<std::string>> shown() const {
        std::vector<std::vector<std::string>> sections;
        auto table = screen_->tableView();
        for (std::size_t s = 0; s < table->numberOfSections(); ++s) {
            auto& rows = sections.emplace_back();
            for (std::size_t r = 0; r < table->numberOfRows(s); ++r) {
                // Reads the cells the table really hands out, so texts and checkmarks are those of
                // the screen and not of its options.
                auto cell = table->cellForRow(IndexPath{s, r});
                const bool checked = cell->accessoryType() == platform::ui::TableViewCellAccessoryType::Checkmark;
                rows.push_back(cell->textLabel()->text() + (checked ? "*" : ""));
            }
        }
        return sections;
    }
    // Sections are counted as shown, so their numbers shift with the flags given to open: the
    // direction is section 2 with groups and a numeric column, 1 with groups alone, and 0 with
    // neither.
    void choose(std::size_t section, std::size_t row) {
        screen_->tableView()->tapRow(IndexPath{section, row});
        harness_->pump();
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<platform::ui::ViewController> root_;
    std::shared_ptr<F2GridSortViewController> screen_;
    std::shared_ptr<RecordingSortDelegate> delegate_ = std::make_shared<RecordingSortDelegate>();
};

TEST_F(SortOptionsScreenTest, OpensOnASortingSettingAndAppliesTheChoices) {
    // Column 4 comes in with a sort type but with sorting off. The type still decides the
    // checkmarks, "Relative" and "Ascending", while "Sort Within Groups" stays unchecked.
    open({4, GridSortOptionNone, GridSortTypeRelativeAscending}, true, true);
    EXPECT_EQ(screen_->title(), "Sort Parameters");
    EXPECT_EQ(shown(), (std::vector<std::vector<std::string>>{
                           {"Sort Within Groups"}, {"Absolute", "Relative*"}, {"Ascending*", "Descending"}, {"Clear Sort"}}));
    EXPECT_TRUE(std::filesystem::exists(harness_->savePng("datagrid-sort-parameters")));

    choose(1, 0);  // Absolute
    choose(2, 1);  // Descending
    // The two choices combine into one sort type: "Absolute" replaces the relative half and
    // "Descending" the ascending half. Going back to "Relative" must then leave the descending
    // half alone.
    EXPECT_EQ(screen_->sortOptions().sortType, GridSortTypeAbsoluteDescending);
    choose(1, 1);  // Relative keeps the direction
    EXPECT_EQ(screen_->sortOptions().sortType, GridSortTypeRelativeDescending);
    choose(0, 0);  // Sort Within Groups
    EXPECT_EQ(shown(), (std::vector<std::vector<std::string>>{
                           {"Sort Within Groups*"}, {"Absolute", "Relative*"}, {"Ascending", "Descending*"}, {"Clear Sort"}}));
    EXPECT_TRUE(delegate_->applied.empty()) << "choices stay on the screen until applied";

    harness_->tap("Apply");
    ASSERT_EQ(delegate_->applied.size(), 1u);
    // The column is still the 4 that came in; the tap on "Sort Within Groups" is what replaced the
    // option that meant no sort.
    EXPECT_EQ(delegate_->applied[0], (GridSortOptions{4, GridSortOptionWithinGroups, GridSortTypeRelativeDescending}));
    EXPECT_FALSE(root_->presentedViewController());
}

TEST_F(SortOptionsScreenTest, ApplyingOptionsThatCameInUnsortedHandsBackASortOverAllRows) {
    // Default options carry no sort and nothing is chosen here, yet applying turns the option into
    // a sort over all rows, on column 0 in relative ascending order.
    open({}, true, true);
    harness_->tap("Apply");
    ASSERT_EQ(delegate_->applied.size(), 1u);
    EXPECT_EQ(delegate_->applied[0], (GridSortOptions{0, GridSortOptionAllRows, GridSortTypeRelativeAscending}));
}

TEST_F(SortOptionsScreenTest, GroupsToggleBackAndClearSortAppliesAtOnce) {
    open({1, GridSortOptionWithinGroups, GridSortTypeAbsoluteAscending}, false, true);
    // Not numeric: no "Absolute"/"Relative"; the sign handling stays as it came.
    EXPECT_EQ(shown(), (std::vector<std::vector<std::string>>{{"Sort Within Groups*"}, {"Ascending*", "Descending"}, {"Clear Sort"}}));
    // Tapping the checked row unchecks it, which falls back to sorting all rows and not to no
    // sort.
    choose(0, 0);
    EXPECT_EQ(screen_->sortOptions().sortOption, GridSortOptionAllRows);
    choose(1, 1);
    // Without the "Absolute" and "Relative" section, "Clear Sort" is section 2. No tap on "Apply"
    // follows, so the delegate call and the dismissal checked below come from this row alone.
    choose(2, 0);  // Clear Sort
    ASSERT_EQ(delegate_->applied.size(), 1u);
    // Clearing changes only the option. The column, the absolute handling it came with and the
    // descending direction chosen just before are all handed back.
    EXPECT_EQ(delegate_->applied[0], (GridSortOptions{1, GridSortOptionNone, GridSortTypeAbsoluteDescending}));
    EXPECT_FALSE(root_->presentedViewController());
}

TEST_F(SortOptionsScreenTest, CancelOnPhonesOnly) {
    open({}, false, false);
    // With neither groups nor a numeric column, the direction and "Clear Sort" are the two
    // sections left.
    EXPECT_EQ(shown(), (std::vector<std::vector<std::string>>{{"Ascending*", "Descending"}, {"Clear Sort"}}));
    ASSERT_TRUE(screen_->navigationItem()->leftBarButtonItem());
    harness_->tap("Cancel");
    EXPECT_EQ(delegate_->cancelled, 1);
    EXPECT_TRUE(delegate_->applied.empty());
    EXPECT_FALSE(root_->presentedViewController());

    // Closes the phone's screen and harness before a tablet one is opened in the same test.
    TearDown();
    open({}, true, false, testing_support::ScreenHarness::Options::pad());
    EXPECT_FALSE(screen_->navigationItem()->leftBarButtonItem());
}

}  // namespace
