/*
 * Tests a tree of table, sections and rows, first by itself and then behind a static table view
 * that shows it. The tests start from a small two-section tree, change it through the model and
 * read the view's counts back, which tells whether and when a change reached the view. An animated
 * edit shows at once, while a row added quietly waits for a reload. The last test works from the
 * other side: it asks the view and its delegate proxy for heights, header views, taps and menu
 * actions, and expects answers taken from the model. A TableScope is made first in every test and
 * outlives the tables and views made after it.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "src/tables/F2Table/F2StaticTableView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewDelegateProxy.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "tests/tables/TablesTestSupport.h"

using platform::ui::IndexPath;
using tables_test::TableScope;

namespace {

// The callbacks capture the raw log pointer, so the vector has to outlive the row and any view
// that can still tap or reload it. With no log the row gets no callbacks at all. Both callbacks
// dereference the title, which is why the row is made from a titled cell.
std::shared_ptr<F2TableRow> row(const std::string& title, std::vector<std::string>* log = nullptr) {
    auto r = F2TableRow::rowWithCell(F2TableViewCell::cellWithTitle(title));
    if (log) {
        r->didSelect = [log](F2TableRow& tapped) { log->push_back("select " + *tapped.title()); };
        r->didReload = [log](F2TableRow& shown) { log->push_back("reload " + *shown.title()); };
    }
    return r;
}

// Section 0 is titled and holds a and b; section 1 has no title and holds c. The counts 2 and 1
// differ, so a test that reads the wrong section fails. Adding a section returns it, which allows
// the chained addRow.
std::shared_ptr<F2Table> twoSections(std::vector<std::string>* log = nullptr) {
    auto table = F2Table::tableWithTitle(std::string("Form"));
    auto first = table->addSection(F2TableSection::sectionWithTitle(std::string("First")));
    first->addRow(row("a", log));
    first->addRow(row("b", log));
    table->addSection(F2TableSection::sectionWithTitle(std::nullopt))->addRow(row("c", log));
    return table;
}

}  // namespace

TEST(TableModelTest, EdgesOfTheTree) {
    TableScope scope;
    auto table = twoSections();
    EXPECT_FALSE(table->sectionAtIndex(2));
    EXPECT_FALSE(table->sectionAtIndex(0)->rowAtIndex(2));
    // A null section is refused with an empty result and takes no place in the tree; the next
    // section added therefore still lands at index 2.
    EXPECT_FALSE(table->addSection(nullptr));
    // An index past the end is pulled back to the end: with two sections present, 1000 becomes 2.
    auto third = table->addSection(F2TableSection::sectionWithTitle(std::string("Third")), 1000, false);
    EXPECT_EQ(table->sectionAtIndex(2), third);
    EXPECT_EQ(third->parentTable(), table);
    // Three sections occupy indexes 0 to 2, so 3 is the first index out of range and the removal
    // is ignored.
    table->removeSectionAtIndex(3, true);
    EXPECT_EQ(table->sectionCount(), 3u);
    std::vector<std::string> order;
    for (const auto& section : *table) order.push_back(section->title().value_or("-"));
    EXPECT_EQ(order, (std::vector<std::string>{"First", "-", "Third"}));

    auto flat = F2TableRow::rowWithCell(F2TableViewCell::create());
    EXPECT_EQ(flat->cellHeight, 44);
    EXPECT_EQ(F2TableRow::rowWithCell(F2TableViewCell::create(), 60)->cellHeight, 60);
    auto loose = F2TableSection::sectionWithTitle(std::nullopt);
    // The section belongs to no table, so even an animated add has no view to tell. The row links
    // to its section, while every lookup that goes further up the tree comes back empty.
    auto orphan = loose->addRow(row("x"), true);
    EXPECT_FALSE(orphan->parentTable());
    EXPECT_FALSE(orphan->tableView());
    EXPECT_FALSE(orphan->viewController());
    EXPECT_FALSE(orphan->userContext());
    EXPECT_EQ(orphan->parentSection(), loose);
    loose->removeRow(orphan, true);
    EXPECT_FALSE(orphan->parentSection());

    // A set reaching past the end removes nothing, and every row keeps its section.
    auto kept = loose->addRow(row("y"));
    loose->removeRowsInIndexSet({0, 1}, false);
    EXPECT_EQ(loose->rowCount(), 1u);
    EXPECT_EQ(kept->parentSection(), loose);
    loose->removeRowsInIndexSet({0}, false);
    EXPECT_EQ(loose->rowCount(), 0u);
    EXPECT_FALSE(kept->parentSection());
}

// A section taken out of a shown table still names that table, but it is no longer one of the
// view's sections: rows added to it or removed from it, animated or not, leave the view alone.
TEST(TableModelTest, ASectionOutsideTheShownTableLeavesTheViewAlone) {
    TableScope scope;
    auto table = twoSections();
    auto view = F2StaticTableView::create(table);
    auto taken = table->sectionAtIndex(0);
    // Section 0 leaves the view, and the untitled section with row c moves up to index 0.
    table->removeSection(taken, true);
    ASSERT_EQ(view->numberOfSections(), 1u);
    EXPECT_EQ(taken->parentTable(), table);
    auto added = taken->addRow(row("late"), true);
    EXPECT_EQ(taken->rowCount(), 3u);
    // The row still finds the view through its section's link to the table, so having a table view
    // does not prove that a row is on screen.
    EXPECT_EQ(added->tableView(), view);
    taken->removeRow(added, true);
    // With "late" gone, a and b are left. Index 0 removes a, then b slides down to index 0 and
    // goes with the set.
    taken->removeRowAtIndex(0, true);
    taken->removeRowsInIndexSet({0}, true);
    EXPECT_EQ(taken->rowCount(), 0u);
    EXPECT_EQ(view->numberOfSections(), 1u);
    EXPECT_EQ(view->numberOfRows(0), 1u);
}

TEST(TableModelTest, ShownModelTellsItsTableView) {
    TableScope scope;
    auto table = twoSections();
    auto view = F2StaticTableView::create(table);
    EXPECT_EQ(table->tableView(), view);
    EXPECT_EQ(view->numberOfRows(0), 2u);
    // A row added without animation waits for the caller's reload; with animation it shows.
    table->sectionAtIndex(0)->addRow(row("quiet"));
    EXPECT_EQ(view->numberOfRows(0), 2u);
    // The reload brings the view level with the model at three rows, so the animated insert that
    // follows adds exactly one and gives four.
    view->reloadData();
    table->sectionAtIndex(0)->addRow(row("loud"), true);
    EXPECT_EQ(view->numberOfRows(0), 4u);
    table->sectionAtIndex(0)->removeRowAtIndex(0, true);
    EXPECT_EQ(view->numberOfRows(0), 3u);
    // Sections reload without animation and insert with it.
    table->addSection(F2TableSection::sectionWithTitle(std::nullopt));
    EXPECT_EQ(view->numberOfSections(), 3u);
    table->addSection(F2TableSection::sectionWithTitle(std::nullopt), 0, true);
    EXPECT_EQ(view->numberOfSections(), 4u);
    // Both indexes count positions before the removal. The tree is new, First, c's section, new;
    // taking 0 and 3 together leaves the two original sections. Removing 0 first and then 3 would
    // run past the end.
    table->removeSectionsInIndexSet({0, 3}, true);
    EXPECT_EQ(view->numberOfSections(), 2u);
}

TEST(TableModelTest, StaticTableAnswersFromTheModel) {
    TableScope scope;
    std::vector<std::string> log;
    auto table = twoSections(&log);
    auto spaced = table->sectionAtIndex(1);
    spaced->headerHeight = 12;
    spaced->footerText = std::string("A note long enough to wrap onto a second line in a narrow table, and a third.");
    auto view = F2StaticTableView::create(table);
    view->setFrame({0, 0, 320, 400});
    view->reloadData();
    auto proxy = view->f2Delegate();
    // A spacer for a height without a title; a title keeps the proxy's themed header.
    EXPECT_EQ(proxy->heightForHeader(*view, 1), 12);
    EXPECT_TRUE(proxy->viewForHeader(*view, 1));
    EXPECT_EQ(proxy->viewForHeader(*view, 1)->frame().height(), 12);
    // The spacer lets the table's own (themed) background show: no light band on a dark table.
    EXPECT_EQ(proxy->viewForHeader(*view, 1)->backgroundColor(), platform::ui::Color::clear());
    EXPECT_EQ(proxy->heightForHeader(*view, 0), 20);
    auto font = UIFontF2Theme::F2kestrolanUnicodeI(11);
    ASSERT_TRUE(font);
    // The expected height is measured here with the same font, at a width of 290 and with
    // practically unlimited height, so the text wraps but is not cut. The footer adds 10 to that.
    double wrapped = NSStringF2Sizing::sizeWithFont(*spaced->footerText, *font, {290, 1e9}, platform::ui::LineBreakMode::WordWrap, 0).height;
    EXPECT_DOUBLE_EQ(*proxy->heightForFooter(*view, 1), wrapped + 10);
    EXPECT_EQ(view->tableFooterView()->frame().size, (platform::ui::Size{100, 10}));
    auto custom = platform::ui::View::create({0, 0, 320, 33});
    // A header view set on the section wins over its headerHeight: the height becomes the view's
    // own 33 instead of 12.
    spaced->headerView = custom;
    EXPECT_EQ(proxy->viewForHeader(*view, 1), custom);
    EXPECT_EQ(proxy->heightForHeader(*view, 1), 33);
    // A row the model no longer has takes no room until the view catches up.
    EXPECT_EQ(view->heightForRow(*view, IndexPath{0, 99}), std::optional<double>(0.0));

    auto cell = view->cellForRow(IndexPath{0, 1});
    EXPECT_EQ(log.front(), "reload a");
    // Loading the cells has logged reloads by now. Clearing here keeps them out of the tap check
    // further down.
    log.clear();
    EXPECT_EQ(cell, table->sectionAtIndex(0)->rowAtIndex(1)->cell());
    view->tapRow(IndexPath{0, 1});
    // A row whose cell has selection style None can be tapped without its didSelect running, so of
    // the two taps only b is logged.
    table->sectionAtIndex(0)->rowAtIndex(0)->cell()->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    view->tapRow(IndexPath{0, 0});
    // Only the select entries are compared, so the check does not depend on how often rows are
    // reloaded in between.
    std::erase_if(log, [](const std::string& entry) { return entry.rfind("select", 0) != 0; });
    EXPECT_EQ(log, (std::vector<std::string>{"select b"}));
    EXPECT_EQ(table->sectionAtIndex(0)->rowAtIndex(1)->indexPath, (IndexPath{0, 1}));

    // Copyable text is what makes a row offer the menu: row c has it, row a does not. Paste is
    // turned down even for c, and copy puts the text on the general pasteboard.
    table->sectionAtIndex(1)->rowAtIndex(0)->menuControllerCopyableText = std::string("ACME 101.25");
    EXPECT_FALSE(proxy->shouldShowMenu(*view, IndexPath{0, 0}));
    EXPECT_TRUE(proxy->shouldShowMenu(*view, IndexPath{1, 0}));
    EXPECT_FALSE(proxy->canPerformAction(*view, "paste:", IndexPath{1, 0}));
    proxy->performAction(*view, "copy:", IndexPath{1, 0});
    EXPECT_EQ(platform::ui::Pasteboard::general()->string(), "ACME 101.25");

    // Made grouped it keeps its model behaviour.
    auto grouped = F2StaticTableView::create(twoSections(), platform::ui::TableViewStyle::Grouped);
    EXPECT_EQ(grouped->tableStyle(), 1);
    EXPECT_EQ(grouped->numberOfRows(0), 2u);
}
