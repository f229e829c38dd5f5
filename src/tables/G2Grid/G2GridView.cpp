/*
 * Shows a tree of rows through a flat collection view. For each section a record lists the shown
 * cells row after row, N cells to a row, and an item number is a position in that record. The
 * record is filled when the collection view first counts the items, grown by expandRow and shrunk
 * by collapseRow. Callbacks from the collection view turn item paths into row and column through
 * the record, then ask the data source or the delegate. Column headers have a separate list,
 * filled as the layout asks for their spans.
 */
#include "src/tables/G2Grid/G2GridView.h"

#include <algorithm>

#include "platform/ui/CollectionReusableView.h"
#include "src/tables/G2Grid/G2GridNotFound.h"
#include "src/tables/G2Grid/G2GridTrace.h"
#include "src/tables/G2Grid/G2GridViewCell.h"
#include "src/tables/G2Grid/G2GridViewDataSource.h"
#include "src/tables/G2Grid/G2GridViewDelegate.h"
#include "src/tables/G2Grid/G2GridViewLayout.h"

using platform::ui::AutoresizingMask;
using platform::ui::CollectionView;
using platform::ui::CollectionViewScrollPosition;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::Size;

// Construction takes two steps because setUp passes this view on as a shared pointer, which cannot
// be had before make_shared has returned. A view made by the constructor alone has no collection
// view yet.
std::shared_ptr<G2GridView> G2GridView::create(const Rect& frame) {
    auto view = std::make_shared<G2GridView>(frame);
    view->setUp();
    return view;
}

G2GridView::G2GridView(const Rect& frame) : View(frame) {}

G2GridView::~G2GridView() = default;

void G2GridView::setUp() {
    // The layout comes first because the collection view is created with it. This view then serves
    // as delegate of both and as data source of the collection view.
    collectionViewLayout_ = G2GridViewLayout::create();
    auto self = sharedAs<G2GridView>();
    collectionViewLayout_->setDelegate(std::static_pointer_cast<G2GridViewLayoutDelegate>(self));
    collectionView_ = CollectionView::create(bounds(), collectionViewLayout_);
    collectionView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    collectionView_->setDelegate(std::static_pointer_cast<platform::ui::CollectionViewDelegate>(self));
    collectionView_->setDataSource(std::static_pointer_cast<platform::ui::CollectionViewDataSource>(self));
    collectionView_->setAllowsSelection(true);
    // A selected row is N selected items, so single selection could not hold even one row with
    // several columns.
    collectionView_->setAllowsMultipleSelection(true);
    collectionView_->setDirectionalLockEnabled(true);
    // Header containers start as empty views; viewForSupplementaryElement puts the data source's
    // view inside them.
    auto plain = [](const std::string&) { return platform::ui::CollectionReusableView::create(); };
    collectionView_->registerSupplementaryViewClass(G2GridViewSectionHeaderViewKind, kSectionHeaderContainerIdentifier, plain);
    collectionView_->registerSupplementaryViewClass(G2GridViewColumnHeaderViewKind, kColumnHeaderContainerIdentifier, plain);
    addSubview(collectionView_);
}

// Records and conversions.

std::vector<G2GridViewIndexPath>* G2GridView::sectionRecord(std::uint32_t section) {
    // Null for a section that has no record yet. The pointer stays valid only until the outer
    // vector is resized or cleared.
    return section < cellsIndexPathsMapping_.size() ? &cellsIndexPathsMapping_[section] : nullptr;
}

// Binary search, so the array must be sorted by G2GridViewIndexPath::compare; anything that edits
// a record has to keep that order. lower_bound gives the first entry not less than p, which may be
// a different cell, hence the second comparison for equality.
std::optional<std::size_t> G2GridView::searchGridViewIndexPath(const G2GridViewIndexPath& p,
                                                               const std::vector<G2GridViewIndexPath>& array) {
    auto it = std::lower_bound(array.begin(), array.end(), p, [](const G2GridViewIndexPath& a, const G2GridViewIndexPath& b) {
        return G2GridViewIndexPath::compare(a, b) < 0;
    });
    if (it == array.end() || G2GridViewIndexPath::compare(*it, p) != 0) return std::nullopt;
    return static_cast<std::size_t>(it - array.begin());
}

// Bounds are checked on both section and item, so a path from before a collapse or reload that now
// lies past the end gives nullopt.
std::optional<G2GridViewIndexPath> G2GridView::gridViewIndexPathWith(const IndexPath& itemIndexPath) const {
    const std::size_t s = itemIndexPath.section();
    if (s >= cellsIndexPathsMapping_.size() || itemIndexPath.item() >= cellsIndexPathsMapping_[s].size()) return std::nullopt;
    return cellsIndexPathsMapping_[s][itemIndexPath.item()];
}

// The reverse of gridViewIndexPathWith. A cell that is not in the record, such as one in a
// collapsed row, gets kG2GridNotFound as its item instead of an empty result, so test the item
// before using the path.
IndexPath G2GridView::collectionViewIndexPathWith(const G2GridViewIndexPath& p) const {
    std::optional<std::size_t> found;
    if (p.section() < cellsIndexPathsMapping_.size()) found = searchGridViewIndexPath(p, cellsIndexPathsMapping_[p.section()]);
    return IndexPath{p.section(), found ? *found : kG2GridNotFound};
}

// The key is built as header row first, then cell index, just as spansNumberOfColumnsForCellIndex
// stores it. All column headers are in section 0, and one the layout has not asked about yet is
// not found.
IndexPath G2GridView::headerIndexPathForCellIndex(std::uint32_t cellIndex, std::uint32_t headerRow) const {
    auto it = headerPositions_.find(IndexPath{headerRow, cellIndex});
    return IndexPath{0, it == headerPositions_.end() ? kG2GridNotFound : it->second};
}

// An unknown item gives an empty path, which elsewhere stands for the root above the top-level
// rows.
IndexPath G2GridView::rowForIndexPath(const IndexPath& itemIndexPath) const {
    auto p = gridViewIndexPathWith(itemIndexPath);
    return p ? p->rowPath() : IndexPath{};
}

// Searches for the cell in column 0, so the result is the row's first item and the result plus N
// is the first item after the row's own cells.
std::optional<std::size_t> G2GridView::rowPosition(const IndexPath& row, std::uint32_t section) const {
    if (section >= cellsIndexPathsMapping_.size()) return std::nullopt;
    return searchGridViewIndexPath(G2GridViewIndexPath(0, row, section), cellsIndexPathsMapping_[section]);
}

// Public operations.

void G2GridView::reloadData() {
    // numberOfItems fills only empty records, so they must be emptied before the collection view
    // reloads and counts again. This also forgets which rows were expanded: after a reload only
    // top-level rows are shown.
    cellsIndexPathsMapping_.clear();
    // The header list and its lookup map describe the same numbering and have to be cleared
    // together.
    headersIndexPathsMapping_.clear();
    headerPositions_.clear();
    collectionViewLayout_->invalidateLayout();
    collectionView_->reloadData();
}

void G2GridView::updateLayout() { collectionViewLayout_->invalidateLayout(); }

// Adds only the direct sub-rows of the row, placed right after its own cells. Nothing happens if
// the row is not shown, has no sub-rows or there is no data source.
void G2GridView::expandRow(const IndexPath& row, std::uint32_t section) {
    auto* record = sectionRecord(section);
    if (!dataSource_ || !record) return;
    const std::size_t n = columnCount();
    auto p = rowPosition(row, section);
    if (!p) return;
    const std::size_t start = *p + n;
    // A row whose sub-rows are already shown is left as it is: expanding twice would add them twice.
    if (start < record->size() && (*record)[start].rowPath().isDescendantOf(row)) return;
    const std::uint32_t subRows = dataSource_->numberOfSubRowsForRow(*this, row, section);
    if (subRows == 0) return;
    std::vector<G2GridViewIndexPath> added;
    std::vector<IndexPath> items;
    added.reserve(subRows * n);
    std::size_t next = 0;
    IndexPath subRow;
    // With N = 3 and row [1] at items 3 to 5, start is 6. Two sub-rows then take items 6 to 11: 6
    // to 8 belong to [1,0] and 9 to 11 to [1,1].
    for (std::size_t q = start; q < start + subRows * n; ++q) {
        // The remainder is the column because each row begins at a multiple of N, and so does
        // start.
        const std::size_t column = q % n;
        if (column == 0) subRow = row.appending(next++);
        added.emplace_back(static_cast<std::uint32_t>(column), subRow, section);
        items.push_back(IndexPath{section, q});
    }
    // The record changes before the batch update, because numberOfItems answers with the record's
    // size and must already include the inserted items when the collection view counts them.
    record->insert(record->begin() + static_cast<std::ptrdiff_t>(start), added.begin(), added.end());
    G2GridTrace::write("-[G2GridView expandRow:inSection:]");
    // The check avoids building a description for each item when nobody takes the trace.
    if (G2GridTrace::enabled()) {
        for (const auto& item : items) G2GridTrace::write("ADD INDEX PATH: " + item.description());
    }
    collectionViewLayout_->invalidateLayout();
    collectionView_->performBatchUpdates([&] { collectionView_->insertItems(items); });
}

// Removes all rows below this one, at whatever depth they were expanded. It works from the record
// alone, without asking the data source. Expanding the row again brings back only its direct
// sub-rows.
void G2GridView::collapseRow(const IndexPath& row, std::uint32_t section) {
    auto* record = sectionRecord(section);
    if (!record) return;
    const std::size_t n = columnCount();
    auto p = rowPosition(row, section);
    if (!p) return;
    const std::size_t start = *p + n;
    std::vector<IndexPath> items;
    bool descendant = false;
    // Descendants stand directly after their ancestor, so the scan can stop at the first row that
    // is not one. With N = 2 and rows [0], [0,0], [0,0,0], [1], collapsing [0] starts at item 2,
    // collects items 2 to 5 and stops at 6.
    for (std::size_t q = start; q < record->size(); ++q) {
        // Tested once per row, at column 0; the answer holds for the row's other cells.
        if (q % n == 0) descendant = (*record)[q].rowPath().isDescendantOf(row);
        if (!descendant) break;
        items.push_back(IndexPath{section, q});
    }
    if (items.empty()) return;
    // The item paths were collected before this erase and so carry the old positions. The record
    // has to shrink before the batch update, as it has to grow first in expandRow.
    record->erase(record->begin() + static_cast<std::ptrdiff_t>(start),
                  record->begin() + static_cast<std::ptrdiff_t>(start + items.size()));
    G2GridTrace::write("-[G2GridView collapseRow:inSection:]");
    if (G2GridTrace::enabled()) {
        for (const auto& item : items) G2GridTrace::write("REMOVE INDEX PATH: " + item.description());
    }
    collectionViewLayout_->invalidateLayout();
    collectionView_->performBatchUpdates([&] { collectionView_->deleteItems(items); });
}

// Selects the row cell by cell, from its column 0 until the row path changes. A row that is not
// shown is skipped, and the view neither animates nor scrolls.
void G2GridView::selectRow(const IndexPath& row, std::uint32_t section) {
    auto p = rowPosition(row, section);
    if (!p) return;
    const auto& record = cellsIndexPathsMapping_[section];
    for (std::size_t i = *p; i < record.size() && record[i].rowPath() == row; ++i) {
        collectionView_->selectItem(IndexPath{section, i}, false, CollectionViewScrollPosition::None);
    }
}

void G2GridView::deselectRow(const IndexPath& row, std::uint32_t section) {
    auto p = rowPosition(row, section);
    if (!p) return;
    const auto& record = cellsIndexPathsMapping_[section];
    for (std::size_t i = *p; i < record.size() && record[i].rowPath() == row; ++i) {
        collectionView_->deselectItem(IndexPath{section, i}, false);
    }
}

// The offsets and the content size answer zero before setUp has made the collection view; the
// forwarding methods after them need it to exist.
double G2GridView::xOffset() const { return collectionView_ ? collectionView_->contentOffset().x : 0; }
double G2GridView::yOffset() const { return collectionView_ ? collectionView_->contentOffset().y : 0; }
Size G2GridView::contentSize() const { return collectionView_ ? collectionView_->contentSize() : Size{0, 0}; }
std::size_t G2GridView::numberOfSections() const { return collectionView_->numberOfSections(); }
std::size_t G2GridView::numberOfItemsInSection(std::size_t section) const { return collectionView_->numberOfItems(section); }
std::vector<std::shared_ptr<platform::ui::CollectionViewCell>> G2GridView::visibleCells() const {
    return collectionView_->visibleCells();
}
std::vector<IndexPath> G2GridView::indexPathsForVisibleItems() const { return collectionView_->indexPathsForVisibleItems(); }
std::vector<IndexPath> G2GridView::indexPathsForSelectedItems() const { return collectionView_->indexPathsForSelectedItems(); }
std::optional<IndexPath> G2GridView::indexPathForItemAtPoint(platform::ui::Point point) const {
    return collectionView_->indexPathForItemAtPoint(point);
}
void G2GridView::deselectItemAtIndexPath(const IndexPath& indexPath, bool animated) { collectionView_->deselectItem(indexPath, animated); }
// The section and item edits from here on go straight to the collection view with item paths and
// leave the records as they are. Rows are added to and taken from the records by expandRow and
// collapseRow.
void G2GridView::insertSections(const std::vector<std::size_t>& sections) { collectionView_->insertSections(sections); }
void G2GridView::deleteSections(const std::vector<std::size_t>& sections) { collectionView_->deleteSections(sections); }
void G2GridView::reloadSections(const std::vector<std::size_t>& sections) { collectionView_->reloadSections(sections); }
void G2GridView::moveSection(std::size_t from, std::size_t to) { collectionView_->moveSection(from, to); }
void G2GridView::insertItemsAtIndexPaths(const std::vector<IndexPath>& paths) { collectionView_->insertItems(paths); }
void G2GridView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& paths) { collectionView_->deleteItems(paths); }
void G2GridView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths) { collectionView_->reloadItems(paths); }
void G2GridView::moveItemAtIndexPath(const IndexPath& from, const IndexPath& to) { collectionView_->moveItem(from, to); }
void G2GridView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
    collectionView_->performBatchUpdates(updates, std::move(completion));
}

std::shared_ptr<platform::ui::CollectionViewLayoutAttributes> G2GridView::layoutAttributesForItemAtIndexPath(
    const G2GridViewIndexPath& p) {
    IndexPath ip = collectionViewIndexPathWith(p);
    if (ip.item() == kG2GridNotFound) return nullptr;
    return collectionView_->layoutAttributesForItem(ip);
}

// Null if the cell is not in the record, if the collection view returns no cell for it, or if that
// cell is not a G2GridViewCell.
std::shared_ptr<G2GridViewCell> G2GridView::cellForItemAtIndexPath(const G2GridViewIndexPath& p) {
    IndexPath ip = collectionViewIndexPathWith(p);
    if (ip.item() == kG2GridNotFound) return nullptr;
    return std::dynamic_pointer_cast<G2GridViewCell>(collectionView_->cellForItem(ip));
}

std::shared_ptr<platform::ui::CollectionViewCell> G2GridView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const G2GridViewIndexPath& p) {
    return collectionView_->dequeueReusableCell(identifier, collectionViewIndexPathWith(p));
}

std::shared_ptr<platform::ui::CollectionReusableView> G2GridView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& identifier, const G2GridViewIndexPath& p) {
    return collectionView_->dequeueReusableSupplementaryView(kind, identifier, collectionViewIndexPathWith(p));
}

// Header cells are addressed by cell index within a header row, which is translated here to their
// single running item number.
std::shared_ptr<platform::ui::CollectionReusableView> G2GridView::dequeueReusableColumnHeaderCellWithReuseIdentifier(
    const std::string& identifier, std::uint32_t cellIndex, std::uint32_t headerRow) {
    return collectionView_->dequeueReusableSupplementaryView(G2GridViewColumnHeaderViewKind, identifier,
                                                             headerIndexPathForCellIndex(cellIndex, headerRow));
}

std::shared_ptr<platform::ui::CollectionReusableView> G2GridView::dequeueReusableSectionHeaderWithReuseIdentifier(
    const std::string& identifier, std::uint32_t section) {
    // A section has one header, so the item is fixed at 0 and only the section tells headers
    // apart.
    return collectionView_->dequeueReusableSupplementaryView(G2GridViewSectionHeaderViewKind, identifier, IndexPath{section, 0});
}

void G2GridView::registerClass(CellFactory factory, const std::string& identifier) {
    collectionView_->registerCellClass(identifier, std::move(factory));
}

void G2GridView::registerClassForColumnHeaderCell(SupplementaryFactory factory, const std::string& identifier) {
    collectionView_->registerSupplementaryViewClass(G2GridViewColumnHeaderViewKind, identifier, std::move(factory));
}

void G2GridView::registerClassForSectionHeader(SupplementaryFactory factory, const std::string& identifier) {
    collectionView_->registerSupplementaryViewClass(G2GridViewSectionHeaderViewKind, identifier, std::move(factory));
}

void G2GridView::registerClassForSupplementaryViewOfKind(SupplementaryFactory factory, const std::string& kind,
                                                         const std::string& identifier) {
    collectionView_->registerSupplementaryViewClass(kind, identifier, std::move(factory));
}

// The default of 60 applies when there is no data source or it gives no answer. An answer of 0 is
// still an answer and is kept; the same goes for the default of 100 in widthForColumn.
double G2GridView::heightForRow(const IndexPath& row, std::uint32_t section) {
    auto h = dataSource_ ? dataSource_->heightForRow(*this, row, section) : std::nullopt;
    return h ? *h : 60.0;
}

double G2GridView::widthForColumn(std::uint32_t column) {
    auto w = dataSource_ ? dataSource_->widthForColumn(*this, column) : std::nullopt;
    return w ? *w : 100.0;
}

bool G2GridView::displaySectionHeaders() {
    auto d = delegate_ ? delegate_->displaySectionHeadersForGridView(*this) : std::nullopt;
    return d.value_or(false);
}

// Collection view data source.

std::size_t G2GridView::numberOfSections(CollectionView&) {
    auto answer = dataSource_ ? dataSource_->numberOfSectionsInGridView(*this) : std::nullopt;
    const std::uint32_t s = answer.value_or(1);
    // Records are created only while there are none, so counting the sections again does not lose
    // expanded rows.
    if (cellsIndexPathsMapping_.empty() && s > 0) cellsIndexPathsMapping_.resize(s);
    return s;
}

// Fills the section's record on the first count, with top-level rows only; a filled record is
// returned as it stands, including expanded rows. A section without items stays empty and
// therefore asks the data source again at each count.
std::size_t G2GridView::numberOfItems(CollectionView&, std::size_t section) {
    // Growing keeps the other sections' records but may move them, so take references into the
    // outer vector after this line.
    if (section >= cellsIndexPathsMapping_.size()) cellsIndexPathsMapping_.resize(section + 1);
    auto& record = cellsIndexPathsMapping_[section];
    if (record.empty() && dataSource_) {
        // The column count is asked here too, so that a count asked before the first layout pass
        // already flattens the rows by the right N.
        auto columns = dataSource_->numberOfColumnsForBaseGridView(*this);
        numberOfColumns_ = columns.value_or(1);
        // No columns means no items: the rows have nothing to show.
        const std::size_t n = numberOfColumns_;
        const std::size_t rows = dataSource_->numberOfSubRowsForRow(*this, IndexPath{}, static_cast<std::uint32_t>(section));
        record.reserve(rows * n);
        // Rows are laid out one after another: with N = 3, item 4 is column 1 of row [1], as 4 % 3
        // = 1 and 4 / 3 = 1.
        for (std::size_t i = 0; i < rows * n; ++i) {
            record.emplace_back(static_cast<std::uint32_t>(i % n), IndexPath{i / n}, static_cast<std::uint32_t>(section));
        }
    }
    return record.size();
}

std::shared_ptr<platform::ui::CollectionViewCell> G2GridView::cellForItem(CollectionView&, const IndexPath& indexPath) {
    auto p = gridViewIndexPathWith(indexPath);
    std::shared_ptr<G2GridViewCell> cell;
    if (p && dataSource_) cell = dataSource_->cellForItemAtGridViewIndexPath(*this, *p);
    // The collection view gets a cell in any case: a blank one stands in if the item is unknown or
    // the data source offers none.
    if (!cell) {
        cell = std::make_shared<G2GridViewCell>();
    }
    // Set each time a cell is handed out, whoever made it, so that taps on its accessory view
    // reach accessoryViewTappedForCell.
    cell->setDelegate(std::static_pointer_cast<G2GridViewCellDelegate>(sharedAs<G2GridView>()));
    return cell;
}

std::shared_ptr<platform::ui::CollectionReusableView> G2GridView::viewForSupplementaryElement(CollectionView& collectionView,
                                                                                              const std::string& kind,
                                                                                              const IndexPath& indexPath) {
    if (!dataSource_) return nullptr;
    std::shared_ptr<platform::ui::View> content;
    std::string identifier;
    if (kind == G2GridViewColumnHeaderViewKind) {
        // For column headers the item number is a position in the header list, whose entries hold
        // the header row as section and the cell index as item.
        if (indexPath.item() >= headersIndexPathsMapping_.size()) return nullptr;
        const IndexPath& entry = headersIndexPathsMapping_[indexPath.item()];
        content = dataSource_->viewForColumnHeaderAtCellIndex(*this, static_cast<std::uint32_t>(entry.item()),
                                                              static_cast<std::uint32_t>(entry.section()));
        identifier = kColumnHeaderContainerIdentifier;
    } else if (kind == G2GridViewSectionHeaderViewKind) {
        content = dataSource_->viewForSectionHeaderInSection(*this, static_cast<std::uint32_t>(indexPath.section()));
        identifier = kSectionHeaderContainerIdentifier;
    }
    // A kind not handled above also ends here. Leaving before the dequeue means that no container
    // is taken without content to put in it.
    if (!content) return nullptr;
    auto container = collectionView.dequeueReusableSupplementaryView(kind, identifier, indexPath);
    content->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // The content fills the container now, and the flexible mask makes it follow later size
    // changes.
    content->setFrame(container->bounds());
    // A reused container may still hold the content of another header. The list is copied first
    // because removing a subview changes the container's own list.
    auto old = container->subviews();
    for (auto& subview : old) subview->removeFromSuperview();
    container->addSubview(content);
    return container;
}

// Row-wide highlight and selection.

void G2GridView::forOtherItemsOfRow(const IndexPath& indexPath, const std::function<void(const IndexPath&)>& act) const {
    // Finds the row by rounding the item down to a multiple of N: with N = 3 and item 7, first is
    // 6, so act runs for 6 and 8. Item 7 is left out because the collection view has already
    // handled it.
    const std::size_t n = columnCount();
    const std::size_t i = indexPath.item();
    const std::size_t first = i - i % n;
    const std::size_t s = indexPath.section();
    const std::size_t size = s < cellsIndexPathsMapping_.size() ? cellsIndexPathsMapping_[s].size() : 0;
    // The second bound keeps the loop inside the record, so an unknown section leads to no calls.
    for (std::size_t j = first; j < first + n && j < size; ++j) {
        if (j != i) act(IndexPath{s, j});
    }
}

// Highlighting needs an explicit yes: no delegate, no answer or an unknown item all mean no.
bool G2GridView::shouldHighlight(CollectionView&, const IndexPath& indexPath) {
    auto p = gridViewIndexPathWith(indexPath);
    if (!p || !delegate_) return false;
    return delegate_->shouldHighlightRow(*this, p->rowPath(), p->section()).value_or(false);
}

// The collection view highlights only the touched cell; this spreads the state over the row. Items
// for which it returns no cell are passed over. The delegate is told once, for the row.
void G2GridView::didHighlight(CollectionView& collectionView, const IndexPath& indexPath) {
    forOtherItemsOfRow(indexPath, [&](const IndexPath& other) {
        if (auto cell = collectionView.cellForItem(other)) cell->setHighlighted(true);
    });
    auto p = gridViewIndexPathWith(indexPath);
    if (p && delegate_) delegate_->didHighlightRow(*this, p->rowPath(), p->section());
}

void G2GridView::didUnhighlight(CollectionView& collectionView, const IndexPath& indexPath) {
    forOtherItemsOfRow(indexPath, [&](const IndexPath& other) {
        if (auto cell = collectionView.cellForItem(other)) cell->setHighlighted(false);
    });
    auto p = gridViewIndexPathWith(indexPath);
    if (p && delegate_) delegate_->didUnhighlightRow(*this, p->rowPath(), p->section());
}

bool G2GridView::shouldSelect(CollectionView&, const IndexPath& indexPath) {
    auto p = gridViewIndexPathWith(indexPath);
    if (!p || !delegate_) return false;
    return delegate_->shouldSelectRow(*this, p->rowPath(), p->section()).value_or(false);
}

// Selects the row's other items too, so that the collection view's selection holds whole rows,
// then reports the row once.
void G2GridView::didSelect(CollectionView& collectionView, const IndexPath& indexPath) {
    forOtherItemsOfRow(indexPath, [&](const IndexPath& other) {
        collectionView.selectItem(other, false, CollectionViewScrollPosition::None);
    });
    auto p = gridViewIndexPathWith(indexPath);
    if (p && delegate_) delegate_->didSelectRow(*this, p->rowPath(), p->section());
}

// Unlike shouldSelect, the default is yes: without a delegate or an answer, a selected row can be
// deselected.
bool G2GridView::shouldDeselect(CollectionView&, const IndexPath& indexPath) {
    auto p = gridViewIndexPathWith(indexPath);
    if (!p || !delegate_) return true;
    return delegate_->shouldDeselectRow(*this, p->rowPath(), p->section()).value_or(true);
}

// Mirrors didSelect: the rest of the row has to go as well, or single cells of it would stay
// selected.
void G2GridView::didDeselect(CollectionView& collectionView, const IndexPath& indexPath) {
    forOtherItemsOfRow(indexPath, [&](const IndexPath& other) { collectionView.deselectItem(other, false); });
    auto p = gridViewIndexPathWith(indexPath);
    if (p && delegate_) delegate_->didDeselectRow(*this, p->rowPath(), p->section());
}

// Menu questions and actions concern one cell, so the delegate receives the full path with the
// column, not just the row.
bool G2GridView::shouldShowMenu(CollectionView&, const IndexPath& indexPath) {
    auto p = gridViewIndexPathWith(indexPath);
    if (!p || !delegate_) return false;
    return delegate_->shouldShowMenuForItemAtIndexPath(*this, *p).value_or(false);
}

bool G2GridView::canPerformAction(CollectionView&, const std::string& action, const IndexPath& indexPath) {
    auto p = gridViewIndexPathWith(indexPath);
    if (!p || !delegate_) return false;
    return delegate_->canPerformAction(*this, action, *p).value_or(false);
}

void G2GridView::performAction(CollectionView&, const std::string& action, const IndexPath& indexPath) {
    auto p = gridViewIndexPathWith(indexPath);
    if (p && delegate_) delegate_->performAction(*this, action, *p);
}

// Layout delegate.

double G2GridView::widthForColumn(CollectionView&, G2GridViewLayout&, std::uint32_t column) { return widthForColumn(column); }

double G2GridView::heightForRow(CollectionView&, G2GridViewLayout&, const IndexPath& row, std::uint32_t section) {
    return heightForRow(row, section);
}

// Besides answering, this stores the count in numberOfColumns_. Filled records keep the N they
// were built with, so a changed column count calls for reloadData.
std::uint32_t G2GridView::numberOfColumnsForLayout(CollectionView&) {
    auto answer = dataSource_ ? dataSource_->numberOfColumnsForBaseGridView(*this) : std::nullopt;
    numberOfColumns_ = answer.value_or(1);
    return numberOfColumns_;
}

std::uint32_t G2GridView::numberOfGridHeaderRowsForLayout(CollectionView&) {
    auto answer = dataSource_ ? dataSource_->numberOfHeaderRowsInGridView(*this) : std::nullopt;
    return answer.value_or(0);
}

// Without an answer the header row has one cell for each grid column. Asking for the columns also
// refreshes numberOfColumns_.
std::uint32_t G2GridView::numberOfColumnsInHeaderRow(CollectionView& collectionView, G2GridViewLayout&, std::uint32_t headerRow) {
    const std::uint32_t columns = numberOfColumnsForLayout(collectionView);
    auto answer = dataSource_ ? dataSource_->numberOfColumnsInHeaderRow(*this, headerRow) : std::nullopt;
    return answer.value_or(columns);
}

double G2GridView::heightOfGridHeaderRow(CollectionView&, G2GridViewLayout&, std::uint32_t headerRow) {
    auto answer = dataSource_ ? dataSource_->heightOfGridHeaderRow(*this, headerRow) : std::nullopt;
    return answer.value_or(0.0);
}

// Besides giving the span, this numbers the header cells in the order in which the layout first
// asks for them. If it asks for two cells in header row 0 and then for row 1, cell 0 of row 1
// becomes item 2.
std::uint32_t G2GridView::spansNumberOfColumnsForCellIndex(CollectionView&, G2GridViewLayout&, std::uint32_t cellIndex,
                                                           std::uint32_t headerRow) {
    IndexPath pair{headerRow, cellIndex};
    // The size before the push is the index the new entry will have. emplace refuses a pair that
    // is already known, so repeated layout passes keep the numbers and add no duplicates.
    if (headerPositions_.emplace(pair, headersIndexPathsMapping_.size()).second) headersIndexPathsMapping_.push_back(pair);
    auto answer = dataSource_ ? dataSource_->spansNumberOfColumnsForCellIndex(*this, cellIndex, headerRow) : std::nullopt;
    return answer.value_or(1);
}

std::uint32_t G2GridView::numberOfStickyColumnsForLayout(CollectionView&) {
    auto answer = delegate_ ? delegate_->numberOfStickyColumnsForGridView(*this) : std::nullopt;
    return answer.value_or(0);
}

bool G2GridView::sectionHeadersStickyForLayout(CollectionView&) {
    auto answer = delegate_ ? delegate_->sectionHeadersStickyForGridView(*this) : std::nullopt;
    return answer.value_or(false);
}

bool G2GridView::columnHeadersStickyForLayout(CollectionView&) {
    auto answer = delegate_ ? delegate_->columnHeadersStickyForGridView(*this) : std::nullopt;
    return answer.value_or(false);
}

std::optional<Size> G2GridView::sizeForSectionHeaderInSection(CollectionView&, G2GridViewLayout&, std::uint32_t section) {
    auto h = dataSource_ ? dataSource_->heightForSectionHeaderInSection(*this, section) : std::nullopt;
    // The header is as wide as this view's frame, not as the columns together. Without an answer
    // the height is 0, and the result is never empty.
    return Size{frame().width(), h.value_or(0.0)};
}

// The position is looked up at the moment of the tap, since expanding or collapsing rows moves
// cells to other items. A cell that has no index path is ignored.
void G2GridView::accessoryViewTappedForCell(G2GridViewCell& cell) {
    auto ip = collectionView_->indexPathForCell(cell);
    if (!ip) return;
    auto p = gridViewIndexPathWith(*ip);
    if (p && delegate_) delegate_->accessoryViewTappedForItemWithIndexPath(*this, *p);
}
