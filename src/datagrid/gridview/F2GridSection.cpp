/*
 * Lays out one section of a grid. The constructor asks the data source for every row height and
 * column width and fixes the frames; each layoutSection pass then finds the rows and columns on
 * screen, gives back the cells outside them and fetches the ones still lacking. Cells hold plain
 * pointers to the rows and columns kept here, so those vectors must not be rebuilt or moved while
 * cells are linked. cells_ stays sorted by row and then column, which the binary searches rely on.
 * discard cuts the links before the frames go.
 */
#include "src/datagrid/gridview/F2GridSection.h"

#include <algorithm>
#include <tuple>
#include <cstdio>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"

using platform::ui::Rect;

namespace {
constexpr double kSeparatorHeight = 2;

// Row decides first and column breaks ties, so (1, 9) comes before (2, 0). Insertions and lookups
// must share this order.
bool keyLess(const F2GridSection::VisibleCell& entry, std::pair<std::size_t, std::size_t> key) {
    return entry.row < key.first || (entry.row == key.first && entry.column < key.second);
}
}  // namespace

std::shared_ptr<F2GridSection> F2GridSection::create(const std::shared_ptr<F2GridView>& grid, std::size_t sectionIdx,
                                                     std::shared_ptr<platform::ui::View> header, double offset) {
    return std::make_shared<F2GridSection>(grid, sectionIdx, std::move(header), offset);
}

F2GridSection::F2GridSection(const std::shared_ptr<F2GridView>& grid, std::size_t sectionIdx,
                             std::shared_ptr<platform::ui::View> header, double offset)
    : grid_(grid), sectionIdx_(sectionIdx), headerView_(std::move(header)) {
    if (headerView_) grid->addSubview(headerView_);
    bool vertical = grid->sectionLayout() == F2GridSectionLayoutVertical;
    double headerHeight = headerView_ ? headerView_->frame().height() : 0;
    // Starts with the header's height and no width; the two layout calls below grow it. With
    // offset 100, a header of 30 and two rows of 20 in a vertical layout, the rows start at 130
    // and 150 and the height ends at 70.
    frame_ = vertical ? Rect{0, offset, 0, headerHeight} : Rect{offset, 0, 0, headerHeight};

    auto dataSource = grid->dataSource();
    // Rows go before columns because a column copies the section's height, which is complete only
    // once the rows are added. A missing data source gives a count of 0, which keeps both calls
    // from using it.
    layoutRowCount(dataSource ? dataSource->numberOfRowsForGridView(*grid, sectionIdx_) : 0, headerHeight);
    layoutColumnsCount(dataSource ? dataSource->numberOfColumnsForGridView(*grid, sectionIdx_) : 0, headerHeight);
    // The full width is known only after the columns are laid out, so the rows get it here.
    for (auto& row : rows_) row.setWidth(frame_.width());
    if (headerView_) {
        // In a vertical layout the header spans the grid's bounds even if the columns are
        // narrower; otherwise it is as wide as its section.
        double width = vertical ? grid->bounds().width() : frame_.width();
        headerView_->setFrame(Rect{frame_.origin, {width, headerHeight}});
    }
}

F2GridSection::~F2GridSection() {
    if (!discarded_) discard();
}

void F2GridSection::layoutRowCount(std::size_t count, double headerOffset) {
    auto grid = grid_.lock();
    auto dataSource = grid ? grid->dataSource() : nullptr;
    rows_.clear();
    // Reserving the exact count means the vector never reallocates while it is filled.
    rows_.reserve(count);
    double y = frame_.y() + headerOffset;
    for (std::size_t i = 0; i < count; ++i) {
        double height = dataSource->heightForRow(*grid, i, sectionIdx_);
        // The width of 1 is a placeholder until the constructor sets the real one.
        rows_.emplace_back(Rect{frame_.x(), y, 1, height});
        rows_.back().setNumber(i);
        frame_.size.height += height;
        y += height;
    }
}

void F2GridSection::layoutColumnsCount(std::size_t count, double headerOffset) {
    auto grid = grid_.lock();
    auto dataSource = grid ? grid->dataSource() : nullptr;
    columns_.clear();
    columns_.reserve(count);
    bool vertical = grid && grid->sectionLayout() == F2GridSectionLayoutVertical;
    // Widths are taken while the data source has any section; asked once per section.
    bool hasSections = count > 0 && dataSource->numberOfSectionsInGridView(*grid) != 0;
    for (std::size_t i = 0; i < count; ++i) {
        F2GridColumn column;
        column.setNumber(i);
        column.setTop(frame_.y() + headerOffset);
        column.setLeft(i == 0 ? frame_.x() : columns_.back().right());
        column.setHeight(frame_.height());
        double width = 0;
        if (!vertical) {
            width = dataSource->widthForColumn(*grid, i);
        } else if (hasSections) {
            // A negative width counts as 0 here: widths 50, -1 and 30 put the columns at 0, 50 and
            // 50 from the section's left, for a total of 80.
            width = std::max(0.0, dataSource->widthForColumn(*grid, i));
        }
        column.setWidth(width);
        columns_.push_back(std::move(column));
        frame_.size.width = columns_.back().right() - frame_.x();
    }
}

// The result is a member that the next call refills, so a caller must not keep the reference
// across calls. The binary search needs row bottoms that never decrease, which holds while heights
// are not negative.
const std::vector<std::size_t>& F2GridSection::visibleRows() {
    visibleRows_.clear();
    auto grid = grid_.lock();
    if (!grid || rows_.empty()) return visibleRows_;
    Rect bounds = grid->bounds();
    // Rows lie in order; those ending at or above the bounds' top cannot meet them.
    auto first = std::partition_point(rows_.begin(), rows_.end(),
                                      [&](const F2GridRow& row) { return row.bottom() <= bounds.minY(); });
    // With rows of 20 from y 0 and bounds from 50 to 110, rows 0 and 1 are skipped, rows 2 to 5
    // are taken, and row 6, which starts at 120, ends the walk.
    for (auto it = first; it != rows_.end(); ++it) {
        if (it->frame().intersects(bounds)) visibleRows_.push_back(it->number());
        if (it->top() > bounds.maxY()) break;
    }
    return visibleRows_;
}

const std::vector<std::size_t>& F2GridSection::visibleColumns() {
    visibleColumns_.clear();
    auto grid = grid_.lock();
    if (!grid || columns_.empty()) return visibleColumns_;
    Rect bounds = grid->bounds();
    bool pinFirst = grid->stickyColumn();
    if (pinFirst) {
        // The sticky column is listed even when its own frame is scrolled away, since layoutRow
        // moves its cells to the visible edge.
        visibleColumns_.push_back(0);
        if (columns_.front().left() > bounds.maxX()) return visibleColumns_;
    }
    auto first = std::partition_point(columns_.begin(), columns_.end(),
                                      [&](const F2GridColumn& column) { return column.right() <= bounds.minX(); });
    // Column 0 is in the list already; without this step it could be listed twice.
    if (pinFirst && first == columns_.begin()) ++first;
    for (auto it = first; it != columns_.end(); ++it) {
        if (it->frame().intersects(bounds)) visibleColumns_.push_back(it->number());
        if (it->left() > bounds.maxX()) break;
    }
    return visibleColumns_;
}

// The lists are used as ranges from their first to their last entry. For rows 2 to 4 and columns 1
// to 2, the cell at (3, 2) stays and the one at (5, 1) goes. With a sticky column the range starts
// at column 0, so laid-out cells between it and the scrolled columns stay as well.
void F2GridSection::pruneOutInvisilbeCellsWithVisibleRows(const std::vector<std::size_t>& rows,
                                                         const std::vector<std::size_t>& columns) {
    std::size_t firstRow = rows.empty() ? 0 : rows.front();
    std::size_t lastRow = rows.empty() ? 0 : rows.back();
    std::size_t firstColumn = columns.empty() ? 0 : columns.front();
    std::size_t lastColumn = columns.empty() ? 0 : columns.back();
    auto grid = grid_.lock();
    // Compacts in place, keeping the order: no allocation.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        VisibleCell& entry = cells_[i];
        bool inside = entry.row >= firstRow && entry.row <= lastRow && entry.column >= firstColumn &&
                      entry.column <= lastColumn;
        if (inside) {
            if (kept != i) cells_[kept] = std::move(entry);
            ++kept;
            continue;
        }
        // The local pointer keeps the cell alive while its row, column and superview let go of it.
        // Only the pointer is moved out, so the entry's row and column can still be read.
        auto cell = std::move(entry.cell);
        if (grid) grid->queueGridCellForReuse(cell);
        // removeCell also clears the cell's link, so a cell waiting for reuse does not point at
        // this section's frames.
        if (entry.row < rows_.size()) rows_[entry.row].removeCell(cell);
        if (entry.column < columns_.size()) columns_[entry.column].removeCell(cell);
        cell->removeFromSuperview();
    }
    // What is left past the kept entries has given up its cells, so it must go before anything
    // reads cells_ again.
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(kept), cells_.end());
}

std::vector<F2GridSection::VisibleCell>::iterator F2GridSection::findCell(std::size_t row, std::size_t column) {
    // lower_bound stops at the first entry not before the key, which may be a neighbour or the
    // end, so both numbers are compared before it counts as found.
    auto it = std::lower_bound(cells_.begin(), cells_.end(), std::make_pair(row, column), keyLess);
    return (it != cells_.end() && it->row == row && it->column == column) ? it : cells_.end();
}

std::vector<F2GridSection::VisibleCell>::const_iterator F2GridSection::findCell(std::size_t row,
                                                                                std::size_t column) const {
    auto it = std::lower_bound(cells_.begin(), cells_.end(), std::make_pair(row, column), keyLess);
    return (it != cells_.end() && it->row == row && it->column == column) ? it : cells_.end();
}

// Looks only among cells already laid out and never creates one; any other place gives null.
std::shared_ptr<F2GridViewCell> F2GridSection::cellAt(std::size_t row, std::size_t column) const {
    auto it = findCell(row, column);
    return it == cells_.end() ? nullptr : it->cell;
}

// Returns the cell at this place, reusing the one laid out there or asking the data source for it.
// Null means that the grid or data source is gone, an index is out of range, or there is no cell
// to show.
std::shared_ptr<F2GridViewCell> F2GridSection::layoutRow(std::size_t rowNumber, std::size_t columnNumber) {
    auto grid = grid_.lock();
    if (!grid || rowNumber >= rows_.size() || columnNumber >= columns_.size()) return nullptr;
    // Serves both as the lookup result and as the insertion point further down, so cells_ must not
    // change in between, not even through the data source call, or the iterator becomes invalid.
    auto at = std::lower_bound(cells_.begin(), cells_.end(), std::make_pair(rowNumber, columnNumber), keyLess);
    std::shared_ptr<F2GridViewCell> cell;
    if (at != cells_.end() && at->row == rowNumber && at->column == columnNumber) {
        cell = at->cell;
    } else {
        auto dataSource = grid->dataSource();
        if (!dataSource) return nullptr;
        cell = dataSource->cellForRow(*grid, rowNumber, columnNumber, sectionIdx_);
        // A data source that has no cell to give leaves the place empty.
        if (!cell) return nullptr;
        F2GridRow& row = rows_[rowNumber];
        F2GridColumn& column = columns_[columnNumber];
        // A border set by the data source is kept. By default a cell draws its right and bottom
        // edges, so neighbours don't double a line, and only outer cells add left or top. Cell (0,
        // 0) of section 1 without a header gets left, right and bottom, as the section above
        // already closes its top.
        if (cell->cellBorder() == 0) {
            F2GridCellBorder border = F2GridCellBorderRight | F2GridCellBorderBottom;
            if (columnNumber == 0) border |= F2GridCellBorderLeft;
            if (rowNumber == 0 && (sectionIdx_ == 0 || headerView_)) border |= F2GridCellBorderTop;
            cell->setCellBorder(border);
        }
        // The row's band across the column, also for a row of height 0 (a closed group), whose
        // cells must keep their place so that opening the group grows them where they are.
        cell->setFrame(Rect{column.frame().x(), row.frame().y(), column.frame().width(), row.frame().height()});
        cell->setExclusiveTouch(true);
        row.addCell(cell);
        column.addCell(cell);
        cell->setDelegate(std::static_pointer_cast<F2GridViewCellDelegate>(grid));
        cell->setSelected(false);
        // Inserting at the position found above keeps cells_ sorted without another search.
        cells_.insert(at, VisibleCell{rowNumber, columnNumber, cell});
        cell->setSectionIdx(sectionIdx_);
        // Spilling is settled once, when the cell is placed. A text 120 wide in a column of 80
        // widens the cell to 120, while a shorter text leaves the width alone; the border is
        // dropped in both cases.
        if (dataSource->gridVIewCellShouldSpill(*grid, rowNumber, columnNumber, sectionIdx_)) {
            const auto& text = cell->text();
            double textWidth = text ? platform::ui::measureText(*text, cell->textLabel()->font()).width : 0;
            Rect frame = cell->frame();
            if (textWidth > frame.width()) {
                frame.size.width = textWidth;
                cell->setFrame(frame);
            }
            cell->setCellBorder(F2GridCellBorderNone);
        }
        grid->insertSubview(cell, 0);
    }
    // Runs for cells already laid out too, because the pinned position follows the scroll. At
    // bounds x 150 the cell moves to 150; when pulled back to -20 it stays at 0.
    if (grid->stickyColumn() && columnNumber == 0) {
        Rect frame = cell->frame();
        double x = std::max(grid->bounds().x(), 0.0);
        if (frame.x() != x) {
            frame.origin.x = x;
            cell->setFrame(frame);
        }
        cell->layer()->setZPosition(F2GridView::kPinnedColumnZ);
    } else {
        // A cell may have been raised earlier as part of the pinned column, so the level is put
        // back.
        cell->layer()->setZPosition(0);
    }
    return cell;
}

void F2GridSection::layoutSection() {
    auto grid = grid_.lock();
    if (!grid) return;
    const auto& rows = visibleRows();
    const auto& columns = visibleColumns();
    // Pruning comes first, so the grid's reuse queue is filled before the data source is asked for
    // new cells.
    pruneOutInvisilbeCellsWithVisibleRows(rows, columns);
    for (std::size_t row : rows) {
        // Columns go from right to left. Rows offer their cells to accessibility last added first,
        // so a freshly laid out row is read from left to right and takes its identifier from its
        // leftmost cell. Both lists are members, so nothing called in this loop may recompute
        // them.
        for (auto column = columns.rbegin(); column != columns.rend(); ++column) layoutRow(row, *column);
    }
    if (grid->rowSeparator()) layoutRowSeparatorsForRows(rows);
    if (headerView_ && grid->stickySectionHeader() && grid->sectionLayout() == F2GridSectionLayoutVertical) {
        headerView_->layer()->setZPosition(F2GridView::kStickySectionHeaderZ);
        Rect sticky = frameForStickySectionHeader();
        // The frame is set only when it differs, which spares needless work on passes that change
        // nothing.
        if (headerView_->frame() != sticky) headerView_->setFrame(sticky);
    }
}

void F2GridSection::layoutRowSeparatorsForRows(const std::vector<std::size_t>& rows) {
    if (rows.empty()) return;
    auto grid = grid_.lock();
    if (!grid) return;
    std::size_t first = rows.front();
    std::size_t last = rows.back();
    // Every row outside the visible run gives its separator back, not only the two next to it:
    // a scroll of a screen height or more leaves no separator behind.
    auto kept = std::remove_if(separatorRows_.begin(), separatorRows_.end(), [&](std::size_t number) {
        // The predicate does the handing back as well as the test; remove_if applies it exactly
        // once to each entry, so no separator is cached twice.
        if (number >= first && number <= last) return false;
        F2GridRow& row = rows_[number];
        if (row.separator()) {
            row.separator()->removeFromSuperview();
            // separator() returns a reference to the row's own pointer, so the copy into the cache
            // must be made before the row's pointer is cleared.
            separatorCache_.push_back(row.separator());
            row.setSeparator(nullptr);
        }
        return true;
    });
    separatorRows_.erase(kept, separatorRows_.end());
    Rect bounds = grid->bounds();
    // Follows the bounds only when they start left of 0: at x -15 the line starts at -15, at x 40
    // it starts at 0.
    double x = bounds.x() > 0 ? 0 : bounds.x();
    for (std::size_t number : rows) {
        F2GridRow& row = rows_[number];
        // The last row has no separator under it: of five rows, row 4 gets none.
        if (number + 1 == rows_.size()) continue;
        if (!row.separator()) {
            auto separator = createOrDequeueSeparatorView();
            row.setSeparator(separator);
            // Listing the rows that hold a separator lets the next pass take them back without
            // walking the whole section.
            separatorRows_.push_back(number);
            grid->addSubview(separator);
        }
        // Worked out on each pass for rows that keep their separator too, since shiftRows may have
        // moved or grown them.
        Rect frame{x, row.bottom(), row.width(), kSeparatorHeight};
        if (row.separator()->frame() != frame) row.separator()->setFrame(frame);
    }
}

std::shared_ptr<platform::ui::ImageView> F2GridSection::createOrDequeueSeparatorView() {
    // A cached view already has its level and keeps the image it was created with; the grid's
    // separator image is read only for a new view.
    if (!separatorCache_.empty()) {
        auto view = std::move(separatorCache_.back());
        separatorCache_.pop_back();
        return view;
    }
    auto grid = grid_.lock();
    auto view = platform::ui::ImageView::create(grid ? grid->rowSeparator() : nullptr);
    view->layer()->setZPosition(F2GridView::kRowSeparatorZ);
    return view;
}

Rect F2GridSection::frameForStickySectionHeader() const {
    auto grid = grid_.lock();
    if (!grid || !headerView_) return {};
    Rect bounds = grid->bounds();
    double x = std::max(0.0, bounds.minX());
    // The header ends at the content's edge if that comes before the bounds' edge. With bounds
    // from 50 to 350 and content 320 wide, it starts at 50 and is 270 wide.
    double right = std::min(bounds.maxX(), grid->contentSize().width);
    Rect header = headerView_->frame();
    return Rect{x, header.y(), right - x, header.height()};
}

bool F2GridSection::cellsAreVisibleInBounds(const Rect& bounds) const { return bounds.intersects(frame_); }

bool F2GridSection::stickyHeaderIsVisibleInBounds(const Rect& bounds) const {
    auto grid = grid_.lock();
    if (!grid || !grid->stickySectionHeader() || grid->sectionLayout() != F2GridSectionLayoutVertical) return false;
    // Tested apart from the cells, because the header follows sideways scrolling and can still
    // show after a narrow section's cells have left the bounds.
    return bounds.intersects(frameForStickySectionHeader());
}

bool F2GridSection::isVisible() const {
    auto grid = grid_.lock();
    if (!grid) return false;
    Rect bounds = grid->visibleCellBounds();
    return cellsAreVisibleInBounds(bounds) || stickyHeaderIsVisibleInBounds(bounds);
}

// With inOrder set, paths must be sorted by section, row and column, or the binary search misses
// some. Both ways update only cells that are laid out; a path given twice updates its cell once in
// order, but twice otherwise.
void F2GridSection::reloadCellsAtPaths(const std::vector<platform::ui::IndexPath>& paths, bool inOrder) {
    auto grid = grid_.lock();
    auto dataSource = grid ? grid->dataSource() : nullptr;
    if (!dataSource) return;
    if (inOrder) {
        // Thousands of changed cells, a few dozen of them on screen: each cell on screen is
        // looked for among the paths. A copy: updating a cell may change what is laid out.
        using Key = std::tuple<std::size_t, std::size_t, std::size_t>;
        const auto key = [](const platform::ui::IndexPath& path) {
            return Key{IndexPathF2GridView::gridSection(path), IndexPathF2GridView::gridRow(path),
                       IndexPathF2GridView::gridColumn(path)};
        };
        const auto shown = cells_;
        for (const auto& entry : shown) {
            const Key wanted{sectionIdx_, entry.row, entry.column};
            const auto at = std::lower_bound(paths.begin(), paths.end(), wanted,
                                             [&](const platform::ui::IndexPath& path, const Key& k) { return key(path) < k; });
            // The search may land on the next larger path. With paths (1, 0, 3) and (1, 4, 0), the
            // cell at (1, 0, 3) is updated, while the one at (1, 2, 0) lands on (1, 4, 0) and is
            // skipped.
            if (at == paths.end() || key(*at) != wanted) continue;
            if (entry.cell) dataSource->updateCell(*grid, *entry.cell, *at);
        }
        return;
    }
    for (const auto& path : paths) {
        if (IndexPathF2GridView::gridSection(path) != sectionIdx_) continue;
        // Looked up afresh for each path, so an update that changes cells_ leaves no stale
        // iterator here.
        auto cell = cellAt(IndexPathF2GridView::gridRow(path), IndexPathF2GridView::gridColumn(path));
        if (cell) dataSource->updateCell(*grid, *cell, path);
    }
}

// Takes the section's views off the grid and drops its cells without queueing them for reuse. The
// flag keeps the destructor from doing it again.
void F2GridSection::discard() {
    discarded_ = true;
    for (auto& entry : cells_) {
        // The frames go with the section: a cell kept for reuse must not point at them.
        entry.cell->setRow(nullptr);
        entry.cell->setColumn(nullptr);
        entry.cell->removeFromSuperview();
    }
    cells_.clear();
    for (auto& row : rows_) {
        if (row.separator()) row.separator()->removeFromSuperview();
    }
    if (headerView_) headerView_->removeFromSuperview();
}

// Every cell laid out at the moment, by row and then column, including any that the last pass kept
// without being on screen.
std::vector<std::shared_ptr<F2GridViewCell>> F2GridSection::visibleCells() const {
    std::vector<std::shared_ptr<F2GridViewCell>> out;
    out.reserve(cells_.size());
    for (const auto& entry : cells_) out.push_back(entry.cell);
    return out;
}

// With growFirst, fromRow gets taller and the rows after it move; without it, fromRow moves too.
// For rows of 20 at 0, 20 and 40, a delta of 10 from row 1 puts row 2 at 50 either way, while row
// 1 either spans 20 to 50 or starts at 30. The section's own frame stays as it was.
void F2GridSection::shiftRows(double delta, std::size_t fromRow, bool growFirst) {
    for (auto& row : rows_) {
        if (growFirst && row.number() == fromRow) {
            row.setHeight(row.height() + delta);
        } else if (row.number() > fromRow || (!growFirst && row.number() == fromRow)) {
            row.setTop(row.top() + delta);
        }
    }
}

// The counterpart of shiftRows for cells on screen. layoutRow does not refresh the vertical
// position of a cell already laid out, so both need the same arguments to keep cells on their
// rows.
void F2GridSection::shiftVisibleCells(double delta, std::size_t fromRow, bool growFirst) {
    for (auto& entry : cells_) {
        Rect frame = entry.cell->frame();
        if (growFirst && entry.row == fromRow) {
            frame.size.height += delta;
        } else if (entry.row > fromRow || (!growFirst && entry.row == fromRow)) {
            frame.origin.y += delta;
        } else {
            continue;
        }
        entry.cell->setFrame(frame);
    }
}

std::string F2GridSection::accessibilityIdentifier() const {
    if (!headerView_) return "Section";
    return "Section: " + headerView_->accessibilityIdentifier();
}

std::size_t F2GridSection::accessibilityElementCount() const { return rows_.size() + (headerView_ ? 1 : 0); }

F2AccessibilityItem F2GridSection::accessibilityElementAtIndex(std::size_t index) {
    if (headerView_) {
        if (index == 0) return F2AccessibilityItem{headerView_, nullptr};
        // The header takes index 0 and shifts the rows by one, so with a header index 3 is row 2.
        --index;
    }
    if (index >= rows_.size()) return {};
    F2GridRow& row = rows_[index];
    // Converted again on each request, because scrolling changes where the row appears.
    if (auto grid = grid_.lock()) row.setAccessibilityFrame(grid->convertRect(row.frame(), nullptr));
    row.setAccessibilityContainer(F2AccessibilityItem{nullptr, this});
    return F2AccessibilityItem{nullptr, &row};
}

std::optional<std::size_t> F2GridSection::indexOfAccessibilityElement(const F2AccessibilityItem& element) const {
    std::size_t offset = headerView_ ? 1 : 0;
    if (element.view && !element.node) {
        if (headerView_ && element.view == headerView_) return 0;
        return std::nullopt;
    }
    if (!element.node || element.view) return std::nullopt;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Rows are matched by address, which works because accessibilityElementAtIndex hands out
        // pointers into this same vector.
        if (&rows_[i] == element.node) return i + offset;
    }
    return std::nullopt;
}

std::string F2GridSection::description() const {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "Section %d (%f, %f, %fw, %fh)", static_cast<int>(sectionIdx_), frame_.x(),
                  frame_.y(), frame_.width(), frame_.height());
    return buffer;
}
