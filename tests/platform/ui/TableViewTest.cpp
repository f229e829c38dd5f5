/*
 * Drives a table view through a real window: reloads, batch updates, taps, drags, editing,
 * reordering, headers, the section index and insets. TableTestModel is both data source and
 * delegate, so its sections decide what the table loads and its calls list records the order in
 * which the table asked. The fixture puts the table at the window's origin, which makes window and
 * table coordinates equal until it scrolls. Tests change the model first and then tell the table,
 * because the table checks its updates against the model's new counts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableIndexView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

using namespace platform::ui;
using screen_test::Finger;

namespace {

// Rows named by text, in sections; counts every cell it had to make.
class TableTestModel : public TableViewDataSource, public TableViewDelegate {
public:
    // The rows the table is told about. Tests edit this directly, and the table keeps its old
    // counts until a reload or an update call follows.
    std::vector<std::vector<std::string>> sections;
    // Goes up just when the reuse queue had nothing to give, so it measures how well cells are
    // recycled.
    int cellsMade = 0;
    std::vector<std::string> calls;
    bool refuseSelection = false;

    std::size_t numberOfSections(TableView&) override { return sections.size(); }
    std::size_t numberOfRows(TableView&, std::size_t section) override { return sections[section].size(); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            cell = TableViewCell::create(TableViewCellStyle::Default, "row");
            ++cellsMade;
        }
        // Set on reused cells too, which still carry the text of the row they showed before.
        cell->textLabel()->setText(sections[ip.section()][ip.row()]);
        return cell;
    }
    void commitEditingStyle(TableView& table, TableViewCellEditingStyle style, const IndexPath& ip) override {
        calls.push_back("commit " + std::to_string(static_cast<int>(style)) + " " + std::to_string(ip.row()));
        if (style == TableViewCellEditingStyle::Delete) {
            // The model drops the row before the table hears of it: deleteRows asks for the new
            // count and throws if it does not fit.
            sections[ip.section()].erase(sections[ip.section()].begin() + static_cast<long>(ip.row()));
            table.deleteRows({ip});
        }
    }
    // Records the question before refusing, so a refused tap still leaves its willSelect in calls.
    std::optional<IndexPath> willSelect(TableView&, const IndexPath& ip) override {
        calls.push_back("willSelect " + std::to_string(ip.row()));
        if (refuseSelection) return std::nullopt;
        return ip;
    }
    void didSelect(TableView&, const IndexPath& ip) override { calls.push_back("didSelect " + std::to_string(ip.row())); }
    std::optional<IndexPath> willDeselect(TableView&, const IndexPath& ip) override {
        calls.push_back("willDeselect " + std::to_string(ip.row()));
        return ip;
    }
    void didDeselect(TableView&, const IndexPath& ip) override { calls.push_back("didDeselect " + std::to_string(ip.row())); }
};

class TableViewTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window = makeWindow();
        model = std::make_shared<TableTestModel>();
        table = TableView::create({0, 0, 320, 440});
        table->setDataSource(model);
        table->setDelegate(model);
        window->addSubview(table);
    }

    // Gives every section the same rows, "Row 0" upwards, replacing what was there. The layout
    // pass at the end makes the cells exist, so tests can ask for them or tap them at once.
    void fill(std::size_t rows, std::size_t sectionCount = 1) {
        model->sections.assign(sectionCount, {});
        for (auto& s : model->sections) {
            for (std::size_t r = 0; r < rows; ++r) s.push_back("Row " + std::to_string(r));
        }
        table->reloadData();
        table->layoutIfNeeded();
    }

    std::vector<std::string> visibleTexts() {
        std::vector<std::string> texts;
        for (auto& cell : table->visibleCells()) texts.push_back(cell->textLabel()->text());
        return texts;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<TableTestModel> model;
    std::shared_ptr<TableView> table;
};

// Sections A to F, five rows each, with their letters as the section index.
class IndexedTestModel : public TableTestModel {
public:
    std::vector<std::string> sectionIndexTitles(TableView&) override { return {"A", "B", "C", "D", "E", "F"}; }
    std::optional<std::string> titleForHeader(TableView&, std::size_t section) override {
        // Section 0 gives "A" and section 2 gives "C", the same letters as the index titles.
        return std::string(1, static_cast<char>('A' + section));
    }
};

TEST_F(TableViewTest, TheSectionIndexStaysAtTheRightEdgeAndAFingerOnItScrollsToTheSection) {
    auto indexed = std::make_shared<IndexedTestModel>();
    indexed->sections.assign(6, {"1", "2", "3", "4", "5"});
    table->setDataSource(indexed);
    table->setDelegate(indexed);
    table->reloadData();
    table->layoutIfNeeded();
    auto index = table->sectionIndexView();
    ASSERT_TRUE(index);
    ASSERT_FALSE(index->isHidden());
    EXPECT_EQ(index->frame(), (Rect{320 - TableIndexView::kWidth, 0, TableIndexView::kWidth, 440}));
    EXPECT_EQ(index->titles(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));

    // The letters stand one under the other, centred: the finger goes down on "C", then slides to "D".
    auto letterAt = [&](std::size_t i) {
        // The six lines are centred in the table's 440 points, and the middle of letter i lies i +
        // 0.5 lines below the first one's top: 2.5 lines for "C". The result is in window
        // coordinates, as Finger and tapAt take them, and is worked out anew at each call because
        // the index moves with the scrolled content.
        const double line = TableIndexView::kLineHeight;
        const double top = (440 - 6 * line) / 2;
        return index->convertPoint({TableIndexView::kWidth / 2, top + line * (static_cast<double>(i) + 0.5)}, nullptr);
    };
    Finger finger(window, letterAt(2));
    EXPECT_EQ(table->contentOffset().y, table->rectForSection(2).y());
    finger.moveTo(letterAt(3));
    EXPECT_EQ(table->contentOffset().y, table->rectForSection(3).y());
    finger.lift();
    // The section headers that came into sight lie under it, not over it.
    table->layoutIfNeeded();
    EXPECT_EQ(table->subviews().back(), index);

    // Scrolled, the index stays over the visible part; the last sections are as far as it goes.
    table->layoutIfNeeded();
    EXPECT_EQ(index->frame().y(), table->contentOffset().y);
    screen_test::tapAt(window, letterAt(5));
    // Section F has five rows, 220 points and a header, which is less than the 440 visible. It
    // cannot reach the top, so the offset stops at the end of the content.
    EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 440);

    // Six sections of five rows make 30, one short of this minimum.
    table->setSectionIndexMinimumDisplayRowCount(31);
    table->setNeedsLayout();
    table->layoutIfNeeded();
    EXPECT_TRUE(index->isHidden()) << "fewer rows than the minimum show no index";
}

TEST_F(TableViewTest, ScrollingAThousandRowsReusesAScreenfulOfCells) {
    fill(1000);
    EXPECT_EQ(table->contentSize().height, 1000 * 44);
    EXPECT_EQ(table->visibleCells().size(), 10u);  // 440 points of 44-point rows
    // A step of 89 is one point more than two rows, so the offsets run through different positions
    // within a row. At y = 89 the view spans 89 to 529 and touches rows 2 to 12, which is why 11
    // cells are allowed and not 10.
    for (double y = 0; y <= 1000 * 44 - 440; y += 89) {
        table->setContentOffset({0, y});
        table->layoutIfNeeded();
        ASSERT_LE(table->visibleCells().size(), 11u);
    }
    // The 11 cells that can show at once, and one to spare.
    EXPECT_LE(model->cellsMade, 12);
    // No layout pass follows: the visible rows and their cells must be right as soon as the offset
    // is set.
    table->setContentOffset({0, 500 * 44});
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath{0, 500}));
    EXPECT_EQ(visibleTexts().front(), "Row 500");
    // 50 points below the top of row 500 is 6 points into row 501.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 500 * 44 + 50}), (IndexPath{0, 501}));
}

TEST_F(TableViewTest, BatchUpdateMovesCellsAndSelectionWithTheirRows) {
    fill(5);
    table->selectRow(IndexPath{0, 3}, false, TableViewScrollPosition::None);
    auto row3 = table->cellForRow({0, 3});
    // The model takes its final form before the batch: "Row 1" goes, "New" comes first and "Last"
    // ends the list, which leaves six rows.
    model->sections[0].erase(model->sections[0].begin() + 1);
    model->sections[0].insert(model->sections[0].begin(), "New");
    model->sections[0].push_back("Last");
    table->beginUpdates();
    // Deletions count in the rows as they were before the batch, insertions in the rows as they
    // are after it. So 1 is the old "Row 1", and 0 and 5 are the places of "New" and "Last"; 5 - 1
    // + 2 agrees with the model's six.
    table->deleteRows({{0, 1}});
    table->insertRows({{0, 0}, {0, 5}});
    table->endUpdates();
    EXPECT_EQ(table->numberOfRows(0), 6u);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));  // old 3: one deleted above, one inserted
    // The very same cell object must follow its row, not a fresh one with equal text.
    EXPECT_EQ(table->cellForRow({0, 3}), row3);
    EXPECT_TRUE(row3->isSelected());
    EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"New", "Row 0", "Row 2", "Row 3", "Row 4", "Last"}));
}

TEST_F(TableViewTest, MismatchedBatchUpdateThrowsAndNamesTheCounts) {
    fill(3);
    model->sections[0].push_back("Extra");
    model->sections[0].push_back("Another");
    try {
        // One insertion onto three rows makes four, but the model now reports five, so the update
        // must be refused.
        table->insertRows({{0, 3}});
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("invalid number of rows in section 0"), std::string::npos) << message;
        EXPECT_NE(message.find("after the update (5)"), std::string::npos) << message;
        EXPECT_NE(message.find("before the update (3)"), std::string::npos) << message;
        EXPECT_NE(message.find("1 inserted, 0 deleted"), std::string::npos) << message;
    }
    EXPECT_EQ(table->numberOfRows(0), 3u);  // the table kept its state

    model->sections.emplace_back();
    // Reloading a section may change its rows but not the number of sections.
    EXPECT_THROW(table->reloadSections({0}), std::logic_error);  // one section more than before
    EXPECT_THROW(table->deleteRows({{0, 7}}), std::logic_error);  // no such row
}

TEST_F(TableViewTest, SectionBatchesCheckSectionCounts) {
    fill(2, 2);
    model->sections.insert(model->sections.begin() + 1, std::vector<std::string>{"A", "B", "C"});
    // The sections now hold 2, 3 and 2 rows, so five rows of 44 points lie above the first row of
    // section 2.
    table->insertSections({1});
    EXPECT_EQ(table->numberOfSections(), 3u);
    EXPECT_EQ(table->numberOfRows(1), 3u);
    EXPECT_EQ(table->rectForRow({2, 0}).y(), 5 * 44);
    model->sections.erase(model->sections.begin());
    // The model lost one section, and deleting two of three would leave one where it reports two.
    // The correct call after it works only if this failed one left the table's counts alone.
    EXPECT_THROW(table->deleteSections({0, 1}), std::logic_error);
    table->deleteSections({0});
    // The old section 0 is gone, so the inserted one with three rows has moved up to its place.
    EXPECT_EQ(table->numberOfRows(0), 3u);
}

TEST_F(TableViewTest, TapOnARowSelectsItThroughTheDelegate) {
    fill(5);
    screen_test::tapAt(window, {100, 44 * 2 + 10});
    EXPECT_EQ(model->calls, (std::vector<std::string>{"willSelect 2", "didSelect 2"}));
    EXPECT_TRUE(table->cellForRow({0, 2})->isSelected());
    model->calls.clear();
    screen_test::tapAt(window, {100, 44 * 4 + 10});
    // The new row is asked about first. The old selection is given up only once that is granted,
    // and didSelect comes last.
    EXPECT_EQ(model->calls, (std::vector<std::string>{"willSelect 4", "willDeselect 2", "didDeselect 2", "didSelect 4"}));
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 4}}));

    model->calls.clear();
    model->refuseSelection = true;
    screen_test::tapAt(window, {100, 10});
    // A refusal stops everything after the question: row 2's successor, row 4, is neither asked
    // about nor deselected.
    EXPECT_EQ(model->calls, (std::vector<std::string>{"willSelect 0"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 4}));
}

TEST_F(TableViewTest, HighlightFollowsTheFingerAndADragSelectsNothing) {
    fill(30);
    // Row 2 covers y = 88 to 132, so the finger lands on it.
    Finger finger(window, {100, 100});
    EXPECT_TRUE(table->cellForRow({0, 2})->isHighlighted());
    for (double y = 95; y >= 20; y -= 15) {
        // Time moves on between the moves, so they arrive as a drag and not all in one instant.
        loop().advance(0.016);
        finger.moveTo({100, y});
    }
    EXPECT_TRUE(table->isDragging());
    EXPECT_FALSE(table->cellForRow({0, 2})->isHighlighted());
    finger.lift();
    // The finger travelled 80 points. Asking for more than 60 leaves room for the stretch that
    // passes before a drag is recognised.
    EXPECT_GT(table->contentOffset().y, 60);
    // Runs what is still queued, so that a selection made late would also be caught.
    loop().pump();
    EXPECT_TRUE(model->calls.empty());
}

TEST_F(TableViewTest, EditingDeleteCommitsThroughTheDataSource) {
    fill(4);
    table->setEditing(true);
    loop().pump();  // the layout pass
    auto cell = table->cellForRow({0, 1});
    ASSERT_TRUE(cell->editingControl());
    EXPECT_EQ(cell->editingStyle(), TableViewCellEditingStyle::Delete);
    // The control's centre is in the cell's coordinates and has to be converted to the window's
    // for the tap.
    screen_test::tapAt(window, window->convertPointFrom(cell->editingControl()->center(), cell.get()));
    // The first tap only brings up the confirmation. The commit comes from the second tap, on the
    // button.
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    loop().pump();
    auto confirm = cell->deleteConfirmationButton();
    EXPECT_EQ(confirm->debugText(), "Delete");
    screen_test::tapAt(window, window->convertPointFrom(confirm->center(), cell.get()));
    // The first number is the Delete style as an integer, the second the row. The table does not
    // remove the row by itself: the model's commitEditingStyle calls deleteRows.
    EXPECT_EQ(model->calls, (std::vector<std::string>{"commit 1 1"}));
    EXPECT_EQ(table->numberOfRows(0), 3u);
    EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"Row 0", "Row 2", "Row 3"}));
}

TEST_F(TableViewTest, ReorderByTheUserMovesTheRowAndAccessoryTapsReachTheDelegate) {
    struct Movable : TableTestModel {
        bool canMove(TableView&, const IndexPath&) override { return true; }
        void moveRow(TableView&, const IndexPath& from, const IndexPath& to) override {
            // The text is copied before the erase, and the target index counts in the list without
            // the moved row. Moving 0 to 2 in a, b, c leaves b, c and then inserts at 2, giving b,
            // c, a.
            auto text = sections[from.section()][from.row()];
            sections[from.section()].erase(sections[from.section()].begin() + static_cast<long>(from.row()));
            sections[to.section()].insert(sections[to.section()].begin() + static_cast<long>(to.row()), text);
        }
        std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& ip) override {
            auto cell = TableTestModel::cellForRow(table, ip);
            cell->setShowsReorderControl(true);
            cell->setAccessoryType(TableViewCellAccessoryType::DetailDisclosureButton);
            return cell;
        }
        void accessoryButtonTapped(TableView&, const IndexPath& ip) override { calls.push_back("accessory " + std::to_string(ip.row())); }
    };
    auto movable = std::make_shared<Movable>();
    movable->sections = {{"a", "b", "c"}};
    table->setDataSource(movable);
    table->setDelegate(movable);
    table->layoutIfNeeded();
    // Selecting from code tells the delegate nothing; the list of calls checked at the end holds
    // only the accessory tap.
    table->selectRow(IndexPath{0, 0}, false, TableViewScrollPosition::None);
    table->setEditing(true);
    EXPECT_TRUE(table->cellForRow({0, 1})->reorderControl());
    table->moveRowByUser({0, 0}, {0, 2});
    EXPECT_EQ(movable->sections[0], (std::vector<std::string>{"b", "c", "a"}));
    // The selection belongs to the row, not the position, and goes with "a" from 0 to 2.
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_EQ(table->cellForRow({0, 2})->textLabel()->text(), "a");
    table->setEditing(false);
    loop().pump();
    auto cell = table->cellForRow({0, 1});
    auto accessory = std::dynamic_pointer_cast<Button>(cell->currentAccessoryView());
    ASSERT_TRUE(accessory);
    screen_test::tapAt(window, accessory->convertPoint({11, 11}, nullptr));
    // A tap on the accessory must not select the row as well, or willSelect and didSelect would be
    // here too.
    EXPECT_EQ(movable->calls, (std::vector<std::string>{"accessory 1"}));
}

TEST_F(TableViewTest, PlainSectionHeaderStaysPinnedOverItsRows) {
    struct Titled : TableTestModel {
        std::optional<std::string> titleForHeader(TableView&, std::size_t s) override { return "Section " + std::to_string(s); }
    };
    auto titled = std::make_shared<Titled>();
    titled->sections = {std::vector<std::string>(20, "a"), std::vector<std::string>(20, "b")};
    table->setDataSource(titled);
    table->setDelegate(titled);
    // There is no reloadData: setting the data source and laying out must be enough to load the
    // rows.
    table->layoutIfNeeded();
    // Section 0 is a 22-point header and 20 rows of 44, so section 1 starts at 902.
    EXPECT_EQ(table->rectForSection(1).y(), 22 + 20 * 44);
    table->setContentOffset({0, 300});
    table->layoutIfNeeded();
    auto header = table->headerViewForSection(0);
    ASSERT_TRUE(header);
    // Frames are in content coordinates, so a header pinned to the top of the view has the scroll
    // offset as its y.
    EXPECT_EQ(header->frame().y(), 300);
    table->setContentOffset({0, 22 + 20 * 44 - 10});  // section 0's last rows push its header up
    table->layoutIfNeeded();
    // At offset 892 only 10 points of section 0 remain. Its 22-point header must end with the
    // section at 902, and so starts at 880, above the visible top.
    EXPECT_EQ(table->headerViewForSection(0)->frame().maxY(), 22 + 20 * 44);
}

}  // namespace

TEST_F(TableViewTest, ScrollPositionsKeepToWhatTheInsetsLeaveVisible) {
    fill(100);
    // A panel covers the bottom 240 points and a bar the top 20: 180 points of rows show.
    table->setContentInset({20, 0, 240, 0});
    struct Case {
        TableViewScrollPosition position;
        std::size_t row;
        double offset;
    };
    // Rows show from offset + 20 to offset + 200. Top puts row 50's start, 2200, at the first
    // line: 2180. Middle puts its centre, 2222, 110 below the offset: 2112. Bottom puts its end,
    // 2244, at the last: 2044. Row 0 in the middle would need 22 - 110 = -88, which is held at
    // -20, the least offset the top inset allows.
    for (const Case& c : std::vector<Case>{{TableViewScrollPosition::Top, 50, 50 * 44 - 20},
                                           {TableViewScrollPosition::Middle, 50, 50 * 44 + 22 - 20 - 90},
                                           {TableViewScrollPosition::Bottom, 50, 51 * 44 - 440 + 240},
                                           {TableViewScrollPosition::Middle, 0, -20}}) {  // held at the top
        table->scrollToRow(IndexPath{0, c.row}, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.offset) << static_cast<int>(c.position) << " row " << c.row;
    }
}
