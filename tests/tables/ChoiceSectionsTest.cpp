/*
 * Tests the sections that let the user choose one or several list items, both on their own and
 * behind a static table view. A choice is matched by the item's code and shown as a checkmark on
 * the row's cell. The item list holds a null entry, so an item's place in the list and its row
 * differ, and the tests watch that the two are not mixed up. Taps go through the table view, while
 * choices made by code go straight to the section.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"

#include "platform/ui/Button.h"
#include "src/tables/F2Table/F2StaticTableView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableMultiSelectSection.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSingleSelectSection.h"
#include "src/tables/F2TableView/F2TableSectionSelectAllHeader.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "tests/tables/TablesTestSupport.h"

using platform::ui::IndexPath;
using platform::ui::TableViewCellAccessoryType;
using tables_test::TableScope;

namespace {

// The null sits at index 1 on purpose: "German" is item 3 but row 2. Each call makes new items, so
// nothing is shared between sections.
std::vector<std::shared_ptr<F2ListItem>> items() {
    return {F2ListItem::itemWithName(std::string("English"), std::string("en")), nullptr,
            F2ListItem::itemWithName(std::string("French"), std::string("fr")),
            F2ListItem::itemWithName(std::string("German"), std::string("de"))};
}

// One entry per row, in row order, read from the cells and not from the section's list of chosen
// items, so the two can be compared.
std::vector<bool> checks(const F2TableSection& section) {
    std::vector<bool> result;
    for (const auto& row : section) result.push_back(row->cell()->accessoryType() == TableViewCellAccessoryType::Checkmark);
    return result;
}

// Joins the codes in list order with a space after each, so "de" and "en" give "de en " with a
// trailing space. An item without a code shows as "?". Entries are dereferenced, so the list must
// hold no null.
std::string codes(const std::vector<std::shared_ptr<F2ListItem>>& list) {
    std::string result;
    for (const auto& item : list) result += item->code().value_or("?") + " ";
    return result;
}

}  // namespace

TEST(ChoiceSectionsTest, SingleChoiceMovesOneCheckmark) {
    TableScope scope;
    std::vector<std::string> picked;
    auto section = F2TableSingleSelectSection::sectionWithTitle(std::string("Language"), items(),
                                                                [&](const std::shared_ptr<F2ListItem>& item) { picked.push_back(*item->code()); });
    ASSERT_EQ(section->rowCount(), 3u);  // the null entry gets no row
    // The first item is chosen from the start, without any call to choose it.
    EXPECT_EQ(checks(*section), (std::vector<bool>{true, false, false}));
    // The item has no name and is not one from the list; the code alone finds the row.
    section->setSelectedItem(F2ListItem::itemWithName(std::nullopt, std::string("de")));
    EXPECT_EQ(checks(*section), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(section->selectedIdx, 2u);  // its row: the null entry has none
    section->setSelectedItem(F2ListItem::itemWithName(std::nullopt, std::string("xx")));
    // An unknown code leaves the earlier choice in place instead of clearing it.
    EXPECT_EQ(*section->selectedItem()->code(), "de");

    auto table = F2Table::tableWithTitle(std::nullopt);
    table->addSection(section);
    auto view = F2StaticTableView::create(table);
    view->tapRow(IndexPath{0, 0});
    view->tapRow(IndexPath{0, 0});
    // The second tap on the chosen row neither clears the choice nor is swallowed: the callback
    // runs again. "de" is absent because setting the choice from code does not call back.
    EXPECT_EQ(picked, (std::vector<std::string>{"en", "en"}));
    EXPECT_EQ(*section->selectedItem()->code(), "en");
    // The checkmark shows the choice; the table view's own row selection does not stay behind.
    EXPECT_TRUE(view->indexPathsForSelectedRows().empty());

    // New items while shown: the table view follows.
    section->setRowListItems({F2ListItem::itemWithName(std::string("Only"), std::string("o"))});
    EXPECT_EQ(view->numberOfRows(0), 1u);
}

TEST(ChoiceSectionsTest, MultipleChoiceWithSelectAll) {
    TableScope scope;
    int selectAllCalls = 0;
    std::vector<std::string> tapped;
    auto section = F2TableMultiSelectSection::sectionWithTitle(
        std::string("Sources"), items(), [&](const std::shared_ptr<F2ListItem>& item) { tapped.push_back(*item->code()); },
        [&] { ++selectAllCalls; });
    auto table = F2Table::tableWithTitle(std::nullopt);
    table->addSection(section);
    auto view = F2StaticTableView::create(table);
    // The frame is set before the header is asked for, because the header takes its width of 300
    // from it.
    view->setFrame({0, 0, 300, 400});
    section->showSelectAllWithTitle("Sources", "Pick any");
    auto header = section->selectAllHeader;
    ASSERT_TRUE(header);
    EXPECT_EQ(section->headerView, header);
    EXPECT_EQ(header->frame().size, (platform::ui::Size{300, 44})) << "as wide as the table view";
    // True means that the button offers "SELECT ALL"; it turns false once everything is chosen.
    EXPECT_TRUE(header->selectAll());

    view->tapRow(IndexPath{0, 2});
    view->tapRow(IndexPath{0, 0});
    // Chosen items stay in the order they were tapped, while the checkmarks below follow the rows.
    EXPECT_EQ(codes(section->selectedItems()), "de en ");
    EXPECT_EQ(checks(*section), (std::vector<bool>{true, false, true}));
    view->tapRow(IndexPath{0, 2});
    EXPECT_EQ(codes(section->selectedItems()), "en ");
    // The callback reports each tap, including the one that takes "de" out again.
    EXPECT_EQ(tapped, (std::vector<std::string>{"de", "en", "de"}));

    header->button()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);  // "SELECT ALL"
    EXPECT_EQ(checks(*section), (std::vector<bool>{true, true, true}));
    // Four and not three: the count follows the item list with its null entry, not the rows.
    EXPECT_EQ(section->selectedItems().size(), 4u);  // a copy of every item
    EXPECT_FALSE(header->selectAll());
    EXPECT_EQ(header->button()->title(platform::ui::ControlState::Normal), "CLEAR ALL");
    header->button()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);  // "CLEAR ALL"
    EXPECT_TRUE(section->selectedItems().empty());
    EXPECT_EQ(checks(*section), (std::vector<bool>{false, false, false}));
    // The one callback serves both directions, once for selecting and once for clearing.
    EXPECT_EQ(selectAllCalls, 2);

    // An unknown code is kept but checks nothing; a known one checks its row past the gap. Set
    // while everything is chosen, the choice brings "SELECT ALL" back.
    header->button()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);  // "SELECT ALL"
    ASSERT_FALSE(header->selectAll());
    // Unlike the single choice, this section keeps a code it does not know, and in the order
    // given.
    section->setSelectedItems({F2ListItem::itemWithName(std::nullopt, std::string("zz")), F2ListItem::itemWithName(std::nullopt, std::string("de"))});
    EXPECT_EQ(codes(section->selectedItems()), "zz de ");
    EXPECT_EQ(checks(*section), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(header->selectAll());
    section->hideSelectAll();
    EXPECT_FALSE(section->headerView);
    section->showSelectAllWithTitle("Sélection", "");
    // Hiding takes the header out of the section but keeps the object, which is used again with
    // its new title.
    EXPECT_EQ(section->selectAllHeader, header);
    EXPECT_EQ(header->titleLabel()->text(), "SÉLECTION") << "upper case beyond ASCII";
}
