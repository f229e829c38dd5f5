/*
 * Answers a grid from plain fields, logs what it asks, and shows it in a window so that tests can
 * compare the two. ShownGrid wires source, delegate and grid together and runs a first layout
 * pass, in which the grid calls back into FixtureSource. Tests then scroll or change fields and
 * read the outcome through cellAt and frameOf. The counters, cell addresses and events pile up
 * over the fixture's life, as nothing here clears them.
 */
#include "tests/datagrid/GridViewTestSupport.h"

#include "platform/ui/Label.h"
#include "src/datagrid/gridview/F2GridDelegateProxy.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "testing/harness/ScreenHarness.h"

namespace gridview_test {

std::string FixtureSource::name(std::size_t section, std::size_t row, std::size_t column) {
    return std::to_string(section) + "." + std::to_string(row) + "." + std::to_string(column);
}

std::size_t FixtureSource::numberOfRowsForGridView(F2GridView&, std::size_t section) {
    // A section past the list counts as empty instead of reading beyond the vector: with rows
    // {10}, section 0 gives 10 and section 1 gives 0.
    return section < rows.size() ? rows[section] : 0;
}

std::size_t FixtureSource::numberOfColumnsForGridView(F2GridView&, std::size_t) { return columns; }

std::shared_ptr<F2GridViewCell> FixtureSource::cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                                          std::size_t section) {
    ++cellsAsked;
    auto cell = F2GridViewCell::createOrDequeueFromGridView(grid);
    // Only the address is kept, so the set does not keep a cell alive. cellsAsked grows on each
    // call but this set only for an address not met before; the gap between them shows cells
    // coming back.
    distinctCells.insert(cell.get());
    auto key = std::make_tuple(section, row, column);
    // The count comes first because indexing a map inserts an empty text for a missing key, which
    // would then hide the default name on the next call.
    auto text = texts.count(key) ? texts[key] : name(section, row, column);
    cell->setText(text);
    // The text goes to the cell as well as to its label because cellAt reads the cell's own.
    cell->textLabel()->setText(text);
    return cell;
}

double FixtureSource::widthForColumn(F2GridView&, std::size_t) { return columnWidth; }

double FixtureSource::heightForRow(F2GridView&, std::size_t row, std::size_t section) {
    // The key is section first although the arguments come row first: {1, 3} lists row 3 of
    // section 1.
    auto it = heights.find({section, row});
    return it == heights.end() ? rowHeight : it->second;
}

std::size_t FixtureSource::numberOfSectionsInGridView(F2GridView&) { return rows.size(); }

double FixtureSource::heightForSectionHeader(F2GridView&, std::size_t section) {
    return section < headerHeights.size() ? headerHeights[section] : 0;
}

std::shared_ptr<platform::ui::View> FixtureSource::headerViewForSection(F2GridView&, std::size_t section) {
    // Follows the same limits as heightForSectionHeader, so a view exists just where the height is
    // positive: headerHeights {0, 25} gives a view for section 1 and null for sections 0 and 2.
    if (section >= headerHeights.size() || headerHeights[section] <= 0) return nullptr;
    auto header = platform::ui::View::create({0, 0, 10, 10});
    header->setAccessibilityIdentifier("header " + std::to_string(section));
    return header;
}

void FixtureSource::updateCell(F2GridView&, F2GridViewCell&, const platform::ui::IndexPath& path) {
    updated.push_back(path);
}

bool FixtureSource::gridVIewCellShouldSpill(F2GridView&, std::size_t row, std::size_t column, std::size_t section) {
    return spilling.count({section, row, column}) > 0;
}

std::string pathName(const platform::ui::IndexPath& path) {
    return FixtureSource::name(path.indexAt(0), path.indexAt(1), path.indexAt(2));
}

bool RecordingDelegate::willHighlightCellAtIndexPath(F2GridView&, const platform::ui::IndexPath& path) {
    // Logged before the answer, so a refused highlight is in the events too.
    events.push_back("highlight? " + pathName(path));
    return allowHighlight;
}

bool RecordingDelegate::willSelectCellAtIndexPath(F2GridView&, const platform::ui::IndexPath& path) {
    events.push_back("select? " + pathName(path));
    return allowSelect;
}

void RecordingDelegate::didSelectCellAtIndexPath(F2GridView&, const platform::ui::IndexPath& path) {
    events.push_back("selected " + pathName(path));
}

// Source and delegate are set before the grid is shown, and the closing layout pass lets cellAt
// and frameOf be used as soon as the constructor returns. A height of 0 or less leaves the grid
// without a header view.
ShownGrid::ShownGrid(std::shared_ptr<FixtureSource> fixture, platform::ui::Rect frame, double gridHeaderHeight)
    : harness(std::make_unique<testing_support::ScreenHarness>()),
      source(std::move(fixture)),
      delegate(std::make_shared<RecordingDelegate>()),
      grid(F2GridView::create(frame)) {
    grid->setDataSource(source);
    grid->setDelegate(delegate);
    if (gridHeaderHeight > 0) {
        auto header = platform::ui::View::create({0, 0, 0, gridHeaderHeight});
        grid->setGridHeaderView(header);
    }
    auto root = platform::ui::View::create({0, 0, 320, 480});
    root->addSubview(grid);
    harness->show(root);
    grid->layoutIfNeeded();
}

// The grid is detached and this reference to it dropped while the harness still exists.
ShownGrid::~ShownGrid() {
    grid->removeFromSuperview();
    grid.reset();
    harness.reset();
}

void ShownGrid::scrollTo(platform::ui::Point offset) {
    grid->delegateProxy()->willBeginDragging(*grid);
    grid->setContentOffset(offset);
    grid->layoutIfNeeded();
}

std::string ShownGrid::cellAt(std::size_t section, std::size_t row, std::size_t column) const {
    auto cell = grid->visibleCellAtIndexPath({section, row, column});
    // A cell laid out without a text also reads "-", so "-" alone does not prove that the place is
    // empty.
    return cell && cell->text() ? *cell->text() : "-";
}

platform::ui::Rect ShownGrid::frameOf(std::size_t section, std::size_t row, std::size_t column) const {
    auto cell = grid->visibleCellAtIndexPath({section, row, column});
    // The negative size marks a missing cell, which a cell at the origin or with an empty frame
    // could not be mistaken for.
    return cell ? cell->frame() : platform::ui::Rect{-1, -1, -1, -1};
}

}  // namespace gridview_test
