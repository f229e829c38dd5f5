/*
 * Covers three helpers around tables: a model that maps positions to integer tags, the unchecking
 * of sibling rows, and a picker screen. The model is filled by tag and queried by position, with
 * fixed answers for anything out of range. The picker test runs in a navigation stack, because a
 * pick also goes back one screen.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/tables/F2Table/F2ItemSelectionViewController.h"
#include "src/tables/F2Table/F2TableDisplayModel.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "tests/tables/TablesTestSupport.h"

using platform::ui::IndexPath;
using platform::ui::TableViewCellAccessoryType;
using tables_test::TableScope;

// Section tags 0, 1 and 3 stand at positions 0, 1 and 2, so a mix-up of tag and position shows in
// the results.
TEST(DisplayModelTest, TagsByPosition) {
    F2TableDisplayModel model;
    model.addSection(0, std::string("Hours"));
    model.addSection(1);
    // Adding a tag that is already there makes no second section and does not give the first one a
    // title.
    model.addSection(1, std::string("ignored"));
    model.addSection(3);
    for (int row : {0, 1, 3, 4}) model.addRow(row, 1);
    // There is no section with tag 7, so the row is dropped and no section is made for it.
    model.addRow(9, 7);
    EXPECT_EQ(model.sections(), 3u);
    EXPECT_EQ(model.sectionAtSectionIndex(2), 3);
    // Section 1 holds the row tags 0, 1, 3 and 4, so position 2 gives tag 3, and position 4 is
    // already past the end.
    EXPECT_EQ(model.rowAtIndexPath(IndexPath{1, 2}), 3);
    EXPECT_EQ(model.rowAtIndexPath(IndexPath{1, 4}), F2TableDisplayModel::kNotFound);
    EXPECT_EQ(model.rowAtIndexPath(IndexPath{5, 0}), F2TableDisplayModel::kNotFound);
    EXPECT_EQ(model.sectionAtSectionIndex(-1), F2TableDisplayModel::kNotFound);
    EXPECT_EQ(model.titleForSectionAtIndex(0), "Hours");
    EXPECT_FALSE(model.titleForSectionAtIndex(1));
    // A position past the end gives an empty string, whereas an existing section without a title
    // gives no value, as for position 1.
    EXPECT_EQ(model.titleForSectionAtIndex(3), "");
    EXPECT_EQ(model.numberOfRowsInSectionAtIndex(3), 0u);
    EXPECT_EQ(model.getSection(1)->count(), 4u);
    // getSection looks up by tag, not by position.
    EXPECT_FALSE(model.getSection(7));

    F2TableDisplayModelRecord untagged, other;
    // Two records without a tag are not equal, although both are empty.
    EXPECT_FALSE(untagged.isEqual(other));
    EXPECT_FALSE(untagged.itemAtIndex(0));
    // The text is compared character by character, with its leading space; an absent title is
    // printed as (null).
    EXPECT_EQ(model.getSection(1)->description(), " title = (null), tag = 1, itesm = (0, 1, 3, 4)");
}

// All three rows start checked, so the result shows both that the others lose their mark and that
// the calling row keeps its own. The row reaches its siblings through the section it was added to.
TEST(DisplayModelTest, UncheckOtherRowsInSameSection) {
    TableScope scope;
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    for (int i = 0; i < 3; ++i) {
        auto cell = F2TableViewCell::create();
        cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
        section->addRow(F2TableRow::rowWithCell(cell));
    }
    section->rowAtIndex(1)->uncheckOtherRowsInSameSection();
    EXPECT_EQ(section->rowAtIndex(0)->cell()->accessoryType(), TableViewCellAccessoryType::None);
    EXPECT_EQ(section->rowAtIndex(1)->cell()->accessoryType(), TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(section->rowAtIndex(2)->cell()->accessoryType(), TableViewCellAccessoryType::None);
}

TEST(DisplayModelTest, ItemSelectionPicksAndGoesBack) {
    TableScope scope;
    auto oldest = F2ListItem::itemWithName(std::string("Oldest first"), std::string("asc"));
    auto newest = F2ListItem::itemWithName(std::string("Newest first"), std::string("desc"));
    auto picker = F2ItemSelectionViewController::create();
    // Chosen before there are any items, so after setItems a choice that is not in the list must
    // be gone.
    picker->setSelectedItem(F2ListItem::itemWithName(std::nullopt, std::string("zz")));
    picker->setItems({oldest, newest});
    EXPECT_FALSE(picker->selectedItem());  // not in the list
    // The name differs from the one in the list; the code "desc" is what matches and puts the mark
    // on row 1.
    picker->setSelectedItem(F2ListItem::itemWithName(std::string("Newest"), std::string("desc")));

    // A plain root controller lies underneath, so the picker has a screen to go back to.
    auto navigation = platform::ui::NavigationController::create(platform::ui::ViewController::create());
    scope.harness().show(navigation);
    navigation->pushViewController(picker, false);
    scope.harness().pump();
    auto table = picker->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->tableStyle(), 1);
    EXPECT_EQ(table->cellForRow(IndexPath{0, 1})->accessoryType(), TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(table->cellForRow(IndexPath{0, 0})->accessoryType(), TableViewCellAccessoryType::None);
    EXPECT_TRUE(std::filesystem::exists(scope.harness().savePng("tables-item-selection")));

    scope.harness().tap("Oldest first");
    scope.harness().advance(1);
    // Compares pointers: the picker hands out the item from its list, not a copy. The clock was
    // advanced first so that the pop is finished when the stack is counted.
    EXPECT_EQ(picker->selectedItem(), oldest);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // The chosen item tapped again clears the choice.
    navigation->pushViewController(picker, false);
    scope.harness().pump();
    scope.harness().tap("Oldest first");
    scope.harness().advance(1);
    EXPECT_FALSE(picker->selectedItem());
}
