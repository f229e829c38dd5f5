/*
 * Drives a scrolling grid made of sections: it rebuilds them from the data source, lays out those
 * on screen and keeps the headers in place while the content scrolls. layoutSubviews is the
 * centre: it first rebuilds if a reload was asked for or the row or section counts differ, then
 * has the visible sections lay out their cells. Cells that leave the screen go to a reuse cache
 * shared by the sections, from which dequeCellWithIdentifier hands them out again. Touches on
 * cells come in here and become highlights and delegate calls, and the last part presents header,
 * sections and rows to accessibility readers.
 */
#include "src/datagrid/gridview/F2GridView.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Transaction.h"
#include "src/datagrid/gridview/F2GridDelegateProxy.h"
#include "src/datagrid/gridview/F2GridSection.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/datagrid/gridview/F2GridViewInternalStateDelegate.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"

using platform::ui::IndexPath;
using platform::ui::Point;
using platform::ui::Rect;

namespace {

constexpr const char* kRowSeparatorImage = "grid_row_separator.png";

// Frames change without implicit animations inside.
class ActionsDisabled {
public:
    // The destructor commits what is begun here, so an early return cannot leave the transaction
    // open. Scopes may nest: reloadData holds one while the layout it forces opens another.
    ActionsDisabled() {
        platform::ui::Transaction::begin();
        platform::ui::Transaction::setDisableActions(true);
    }
    ~ActionsDisabled() { platform::ui::Transaction::commit(); }
    ActionsDisabled(const ActionsDisabled&) = delete;
    ActionsDisabled& operator=(const ActionsDisabled&) = delete;
};

// Runs for headers on each layout pass, so an unchanged top returns before the frame is set again.
void setTop(platform::ui::View& view, double top) {
    Rect frame = view.frame();
    if (frame.y() == top) return;
    frame.origin.y = top;
    view.setFrame(frame);
}

}  // namespace

// Use this rather than the constructor: until setUp has run there is no header mask and no
// delegate proxy, and layoutSubviews stops after the scroll view's own part.
std::shared_ptr<F2GridView> F2GridView::create(const Rect& frame) {
    auto grid = std::make_shared<F2GridView>(frame);
    grid->setUp();
    return grid;
}

F2GridView::F2GridView(const Rect& frame) : ScrollView(frame) {}

F2GridView::~F2GridView() = default;

void F2GridView::setUp() {
    if (setUpDone_) return;
    setUpDone_ = true;
    rowSeparator_ = platform::ui::Image::named(kRowSeparatorImage);
    setBounces(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setDirectionalLockEnabled(true);
    setMultipleTouchEnabled(false);
    setExclusiveTouch(false);
    setIsAccessibilityElement(false);
    setShouldGroupAccessibilityChildren(true);
    setAccessibilityIdentifier("DataGrid");

    // The mask starts with no height and takes the grid header's height in setGridHeaderView. It
    // is made before the background colour is set below, so that it receives the same colour.
    headerMask_ = platform::ui::View::create(Rect{0, 0, bounds().width(), 0});
    headerMask_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    headerMask_->layer()->setZPosition(kHeaderMaskZ);
    addSubview(headerMask_);
    setBackgroundColor(UIColorF2Theme::gridBackgroundColor());

    proxy_ = F2GridDelegateProxy::create();
    proxy_->setHardDirectionLock(true);
    // The base class's setter is named explicitly because the grid's own setDelegate takes the
    // grid delegate. Scroll events therefore reach the proxy, which is given the actual delegate
    // separately.
    ScrollView::setDelegate(proxy_);
}

void F2GridView::setDataSource(std::weak_ptr<F2GridViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }

// The delegate is kept twice: here for the highlight and selection questions, and in the proxy.
// The proxy must exist already, so setUp has to come first.
void F2GridView::setDelegate(std::weak_ptr<F2GridViewDelegate> delegate) {
    delegate_ = delegate;
    proxy_->setActualDelegate(std::move(delegate));
}

void F2GridView::setBackgroundColor(std::optional<platform::ui::Color> color) {
    ScrollView::setBackgroundColor(color);
    if (headerMask_) headerMask_->setBackgroundColor(color);
}

// Both sticky flags must be set and the layout vertical. In another layout the setter does nothing
// and layoutSubviews clears both flags.
bool F2GridView::staticFirstColumnAndRow() const {
    return sectionLayout_ == F2GridSectionLayoutVertical && stickyColumn_ && stickyHeader_;
}

void F2GridView::setStaticFirstColumnAndRow(bool value) {
    if (sectionLayout_ != F2GridSectionLayoutVertical) return;
    stickyColumn_ = value;
    stickyHeader_ = value;
}

bool F2GridView::hardDirectionLock() const { return proxy_->hardDirectionLock(); }

void F2GridView::setHardDirectionLock(bool lock) { proxy_->setHardDirectionLock(lock); }

std::size_t F2GridView::rowCount() const {
    std::size_t count = 0;
    for (const auto& section : sections_) count += section->rows().size();
    return count;
}

// Sections may differ in their number of columns, and the largest counts: sections of 4 and 7
// columns give 7. No sections give 0.
std::size_t F2GridView::columnCount() const {
    std::size_t count = 0;
    for (const auto& section : sections_) count = std::max(count, section->columns().size());
    return count;
}

// Null when there is no grid header or when it does not implement the state interface, so callers
// test the result before each use.
F2GridViewInternalStateDelegate* F2GridView::headerStateDelegate() const {
    return dynamic_cast<F2GridViewInternalStateDelegate*>(gridHeaderView_.get());
}

void F2GridView::setGridHeaderView(std::shared_ptr<platform::ui::View> header) {
    if (gridHeaderView_) gridHeaderView_->removeFromSuperview();
    gridHeaderView_ = std::move(header);
    if (!gridHeaderView_) {
        // Without a header the mask covers nothing (it would hide the first rows).
        Rect mask = headerMask_->frame();
        mask.size.height = 0;
        headerMask_->setFrame(mask);
    }
    if (gridHeaderView_) {
        setTop(*gridHeaderView_, 0);
        gridHeaderView_->layer()->setZPosition(kGridHeaderZ);
        addSubview(gridHeaderView_);
        Rect mask = headerMask_->frame();
        mask.size.height = gridHeaderView_->frame().height();
        headerMask_->setFrame(mask);
        if (sectionLayout_ != F2GridSectionLayoutVertical) {
            gridHeaderView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
        }
    }
    // The rebuild comes between placing the header and widening it: the sections start below the
    // header's height, while the content width used afterwards is known only once they are built.
    reloadData();
    if (gridHeaderView_) {
        Rect frame = gridHeaderView_->frame();
        frame.size.width = contentSize().width;
        gridHeaderView_->setFrame(frame);
        bringSubviewToFront(gridHeaderView_.get());
        F2AccessibilityUtil::markAsGroupingElement(*gridHeaderView_, "Header");
    }
}

// Without a data source the grid counts one section, and haveContentChanged then expects no rows
// in it.
std::size_t F2GridView::sectionCountFromDataSource() {
    auto dataSource = dataSource_.lock();
    return dataSource ? dataSource->numberOfSectionsInGridView(*this) : 1;
}

// Works synchronously: the flag is raised before the layout is forced, so that layoutSubviews
// finds it and the sections are rebuilt before this returns.
void F2GridView::reloadData() {
    ActionsDisabled noActions;
    needsReload_ = true;
    setNeedsLayout();
    layoutIfNeeded();
}

// Compares only the number of sections and the rows in each. Changed values, columns or row
// heights go unnoticed here and need reloadData, reloadDataForCells or resizeRowsAtIndices.
bool F2GridView::haveContentChanged() {
    if (sectionCountFromDataSource() != sections_.size()) {
        KXLOG_WARN(KXConsoleCategory::FRAMEWORK,
                   "Number of sections in the grid don't match number of sections in the data source.");
        return true;
    }
    auto dataSource = dataSource_.lock();
    for (const auto& section : sections_) {
        std::size_t rows = dataSource ? dataSource->numberOfRowsForGridView(*this, section->sectionIdx()) : 0;
        if (rows != section->rows().size()) {
            KXLOG_WARN(KXConsoleCategory::FRAMEWORK,
                       "Number of rows in the grid don't match number of rows in the data source.");
            return true;
        }
    }
    return false;
}

// Runs at the start of every layout pass and mostly ends at the first test. A rebuild replaces all
// sections; their cells are laid out afterwards by layoutSubviews, not here.
void F2GridView::reloadDataIfNeeded() {
    if (!needsReload_ && !haveContentChanged()) return;
    auto self = sharedAs<F2GridView>();
    ++rebuildCount_;
    // The header hears of the reload while sections_ still holds the old sections, so widths or
    // heights it asks the grid for now are the old ones.
    if (auto state = headerStateDelegate()) state->didReloadDataInGridView(*this);
    std::size_t count = sectionCountFromDataSource();
    // The order matters: the cells cached earlier are dropped first, then the cells of the old
    // sections are queued, ready for the new sections to take over.
    reuseCache_.clear();
    enqueueVisibleCellsForReuse();

    bool vertical = sectionLayout_ == F2GridSectionLayoutVertical;
    double headerHeight = gridHeaderView_ ? gridHeaderView_->frame().height() : 0;
    // The running start of the next section. In the vertical layout, a header 34 high and sections
    // 100 and 80 high start the sections at 34 and 134, and the content becomes 214 high.
    double offset = gridHeaderView_ ? (vertical ? headerHeight : gridHeaderView_->frame().width()) : 0;
    double contentWidth = 0;
    double contentHeight = 0;
    auto dataSource = dataSource_.lock();
    sections_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<platform::ui::View> header;
        if (dataSource) {
            header = dataSource->headerViewForSection(*this, i);
            if (header) {
                Rect frame = header->frame();
                frame.size.height = dataSource->heightForSectionHeader(*this, i);
                header->setFrame(frame);
            }
        }
        auto section = F2GridSection::create(self, i, std::move(header), offset);
        if (vertical) {
            contentWidth = std::max(contentWidth, section->frame().width());
            contentHeight += section->frame().height();
            offset = section->bottom();
        } else {
            contentHeight = std::max(contentHeight, section->frame().height());
            contentWidth += section->frame().width();
            offset = section->right();
        }
        sections_.push_back(std::move(section));
    }
    // Only a header without a width is stretched to the content here; one that already has a width
    // keeps it.
    if (gridHeaderView_ && gridHeaderView_->frame().width() == 0) {
        Rect frame = gridHeaderView_->frame();
        frame.size.width = contentWidth;
        gridHeaderView_->setFrame(frame);
    }
    setContentSize({contentWidth, headerHeight + contentHeight});
    needsReload_ = false;
    if (gridHeaderView_) bringSubviewToFront(gridHeaderView_.get());
}

void F2GridView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (!setUpDone_) return;
    // Holds the grid for the whole pass, since the data source and header callbacks below could
    // release its last other owner.
    auto keep = sharedAs<F2GridView>();
    // While this lives, cells queued for reuse are not trimmed, so a cell that leaves one section
    // stays available to the sections laid out after it. The destructor trims on any way out, and
    // the optional lets the pass end it early.
    struct PruneAtEnd {
        F2GridView& grid;
        explicit PruneAtEnd(F2GridView& g) : grid(g) { grid.deferCachePrune_ = true; }
        ~PruneAtEnd() {
            grid.deferCachePrune_ = false;
            grid.pruneGridCellCache();
        }
    };
    std::optional<PruneAtEnd> pruneAtEnd(std::in_place, *this);
    // Has to precede the loop below, because it may replace every section in sections_.
    reloadDataIfNeeded();
    {
        ActionsDisabled noActions;
        bool first = true;
        double headerBottom = gridHeaderFrame().maxY();
        for (const auto& section : sections_) {
            if (!section->isVisible()) continue;
            section->layoutSection();
            const auto& header = section->headerView();
            if (header) {
                if (first) {
                    double top = headerBottom;
                    // The next section's edge pushes the header up. With the grid header ending at
                    // 234, a section header 32 high and a section bottom of 250, 234 + 32 passes
                    // 250, so the top becomes 218.
                    if (top + header->frame().height() > section->bottom()) top = section->bottom() - header->frame().height();
                    setTop(*header, top);
                } else {
                    // Sections after the first visible one keep their header at their own top
                    // edge.
                    setTop(*header, section->frame().y());
                }
            }
            // Sections off screen have skipped this line, so "first" means the first one on
            // screen, whether or not it has a header.
            first = false;
        }
    }
    pruneAtEnd.reset();
    if (sectionLayout_ != F2GridSectionLayoutVertical) {
        stickyColumn_ = false;
        stickyHeader_ = false;
    }
    Rect bounds = this->bounds();
    // The header and its mask are subviews of the scrolling content. To stand still on screen they
    // must be moved to the current scroll offset on each pass.
    if (stickyHeader_) {
        if (gridHeaderView_) setTop(*gridHeaderView_, bounds.y());
        setTop(*headerMask_, bounds.y());
    }
    Rect mask = headerMask_->frame();
    if (stickyColumn_) mask.origin.x = bounds.x();
    mask.size.width = contentSize().width;
    if (mask != headerMask_->frame()) headerMask_->setFrame(mask);
    // Called at the end of each pass, also when the layout had another cause than scrolling, so
    // didScrollTo may bring the same bounds again.
    if (auto state = headerStateDelegate()) state->didScrollTo(*this, bounds);
    // New cells are added during the pass and may end up after the header. Looking at the last
    // subview first spares a reordering when the header is still in front.
    if (gridHeaderView_ && subviews().back() != gridHeaderView_) bringSubviewToFront(gridHeaderView_.get());
}

// Refreshes cells in place without rebuilding sections. The paths are checked for order by
// section, row and column, which lets the sections use a quicker search; duplicates still count as
// ordered, and an unordered list is passed on as such.
void F2GridView::reloadDataForCells(const std::vector<IndexPath>& paths) {
    auto keep = sharedAs<F2GridView>();
    const auto key = [](const IndexPath& path) {
        return std::tuple{IndexPathF2GridView::gridSection(path), IndexPathF2GridView::gridRow(path),
                          IndexPathF2GridView::gridColumn(path)};
    };
    bool inOrder = true;
    for (std::size_t i = 1; inOrder && i < paths.size(); ++i) inOrder = key(paths[i - 1]) <= key(paths[i]);
    for (const auto& section : sections_) section->reloadCellsAtPaths(paths, inOrder);
    if (auto state = headerStateDelegate()) state->didReloadDataInGridView(*this);
    setNeedsLayout();
}

// Moves rows without a rebuild, one path at a time. The stored rows are shifted at once, while the
// cells on screen follow in a separate step that can be animated.
void F2GridView::resizeRowsAtIndices(const std::vector<IndexPath>& paths, bool animated) {
    auto dataSource = dataSource_.lock();
    if (!dataSource) return;
    for (const auto& path : paths) {
        std::size_t sectionIndex = IndexPathF2GridView::gridSection(path);
        std::size_t rowIndex = IndexPathF2GridView::gridRow(path);
        // A path outside the rows is skipped rather than read past the end.
        if (sectionIndex >= sections_.size() || rowIndex >= sections_[sectionIndex]->rows().size()) continue;
        // Measured against the stored height, which shiftRows then updates. A row going from 34 to
        // 54 gives 20, and the same path listed again gives 0 if the data source repeats its
        // answer.
        double delta = dataSource->heightForRow(*this, rowIndex, sectionIndex) -
                       sections_[sectionIndex]->rows()[rowIndex].height();
        for (std::size_t i = sectionIndex; i < sections_.size(); ++i) {
            if (i == sectionIndex) {
                sections_[i]->shiftRows(delta, rowIndex, true);
            } else {
                sections_[i]->shiftRows(delta, 0, false);
            }
        }
        // The closure gets its own list of shared pointers, so the sections it moves stay alive
        // even if a rebuild empties sections_ before it is released.
        auto sections = sections_;
        auto moveCells = [sections, sectionIndex, rowIndex, delta] {
            for (std::size_t i = sectionIndex; i < sections.size(); ++i) {
                if (i == sectionIndex) {
                    sections[i]->shiftVisibleCells(delta, rowIndex, true);
                } else {
                    sections[i]->shiftVisibleCells(delta, 0, false);
                }
            }
        };
        if (animated) {
            platform::ui::View::animate(kRowResizeDuration, moveCells);
        } else {
            moveCells();
        }
    }
    setNeedsLayout();
}

// The first section's columns speak for the whole grid. A grid without sections or a column past
// the end gives 0.
double F2GridView::widthForColumn(std::size_t column) const {
    if (sections_.empty() || column >= sections_.front()->columns().size()) return 0;
    return sections_.front()->columns()[column].width();
}

// The section comes as a floating-point number. The negated comparison also turns away NaN, and
// both limits are tested before the conversion, which is undefined for values out of range. A
// section of 1.7 reads section 1.
double F2GridView::heightForRow(std::size_t row, double section) const {
    if (!(section >= 0) || section >= static_cast<double>(sections_.size())) return 0;
    const auto& rows = sections_[static_cast<std::size_t>(section)]->rows();
    return row < rows.size() ? rows[row].height() : 0;
}

// Searches from the front, so the cell queued longest ago under this identifier goes out first. It
// leaves the cache before it is prepared, and null tells the caller that no such cell is waiting.
std::shared_ptr<F2GridViewCell> F2GridView::dequeCellWithIdentifier(const std::string& identifier) {
    auto it = std::find_if(reuseCache_.begin(), reuseCache_.end(),
                           [&](const auto& cell) { return cell->identifier() == identifier; });
    if (it == reuseCache_.end()) return nullptr;
    auto cell = std::move(*it);
    reuseCache_.erase(it);
    cell->prepareForReuse();
    return cell;
}

// During a layout pass the cache may grow past its limit; the trimming then waits for the end of
// the pass.
void F2GridView::queueGridCellForReuse(const std::shared_ptr<F2GridViewCell>& cell) {
    if (!cell) return;
    reuseCache_.push_back(cell);
    if (!deferCachePrune_) pruneGridCellCache();
}

// Nothing happens up to the limit. Beyond it the oldest cells go from the front and the newest
// kReuseCacheKeep stay. That number must not exceed the cache size at this point, or the end
// iterator would fall before the beginning.
void F2GridView::pruneGridCellCache() {
    if (reuseCache_.size() <= kReuseCacheLimit) return;
    reuseCache_.erase(reuseCache_.begin(), reuseCache_.end() - static_cast<std::ptrdiff_t>(kReuseCacheKeep));
}

// Cells are collected before any section is discarded, because discard takes the views out of the
// grid without queueing them.
void F2GridView::enqueueVisibleCellsForReuse() {
    for (const auto& section : sections_) {
        for (const auto& entry : section->visibleCellMap()) reuseCache_.push_back(entry.cell);
    }
    if (!deferCachePrune_) pruneGridCellCache();
    for (const auto& section : sections_) section->discard();
    sections_.clear();
}

std::shared_ptr<F2GridViewCell> F2GridView::visibleCellAtIndexPath(const IndexPath& path) const {
    std::size_t section = IndexPathF2GridView::gridSection(path);
    if (section >= sections_.size()) return nullptr;
    return sections_[section]->cellAt(IndexPathF2GridView::gridRow(path), IndexPathF2GridView::gridColumn(path));
}

std::vector<IndexPath> F2GridView::indexPathsForVisibleCells() const {
    std::vector<IndexPath> out;
    for (const auto& section : sections_) {
        // layoutSubviews passes over sections off screen without pruning them, so they may still
        // hold cells from an earlier pass. The test keeps those out of the result.
        if (!section->isVisible()) continue;
        for (const auto& entry : section->visibleCellMap()) {
            out.push_back(IndexPathF2GridView::indexPathWithGridSection(section->sectionIdx(), entry.row, entry.column));
        }
    }
    return out;
}

std::vector<std::shared_ptr<F2GridSection>> F2GridView::visibleSections() const {
    std::vector<std::shared_ptr<F2GridSection>> out;
    for (const auto& section : sections_) {
        if (section->isVisible()) out.push_back(section);
    }
    return out;
}

// Worked out from the flags and the scroll offset rather than read from the header view, so it is
// already right early in a pass, before the view is moved.
Rect F2GridView::gridHeaderFrame() const {
    double height = gridHeaderView_ ? gridHeaderView_->frame().height() : 0;
    return Rect{0, stickyHeader_ ? bounds().y() : 0, contentSize().width, height};
}

// The part of the bounds below the grid header. With bounds at 200, 600 high, and a sticky header
// of 34, it starts at 234 and is 566 high. A header that has scrolled away completely takes
// nothing off.
Rect F2GridView::visibleCellBounds() const {
    Rect bounds = this->bounds();
    double headerBottom = gridHeaderFrame().maxY();
    if (headerBottom > bounds.y()) {
        bounds.size.height -= headerBottom - bounds.y();
        bounds.origin.y = headerBottom;
    }
    return bounds;
}

IndexPath F2GridView::indexPathForCell(const F2GridViewCell& cell) {
    return IndexPathF2GridView::indexPathWithGridSection(cell.sectionIdx(), cell.rowNumber(), cell.columnNumber());
}

// Acts only on a cell that is laid out now. For another path nothing happens, and the selection is
// not remembered for when its cell appears.
void F2GridView::setSelected(bool selected, const IndexPath& path, bool animated) {
    auto cell = visibleCellAtIndexPath(path);
    if (cell) setCell(cell.get(), selected, animated);
}

// The delegate is asked for switching a highlight off as well as on, and a refusal leaves the
// cells as they are. In row mode the whole row changes together, or just this cell when it has no
// row.
void F2GridView::setCell(F2GridViewCell* cell, bool hightlighted, bool animated) {
    if (!cell) return;
    // Keeps the cell alive across the delegate call, which might make the grid let go of it.
    auto keep = cell->sharedAs<F2GridViewCell>();
    if (auto d = delegate()) {
        if (!d->willHighlightCellAtIndexPath(*this, indexPathForCell(*cell))) return;
    }
    if (selectionType_ == F2GridSelectionTypeCell) {
        cell->setHighlighted(hightlighted, animated);
    } else if (selectionType_ == F2GridSelectionTypeRow) {
        if (!cell->row()) {
            cell->setHighlighted(hightlighted, animated);
            return;
        }
        auto cells = cell->row()->cells();
        for (const auto& each : cells) each->setHighlighted(hightlighted, animated);
    }
}

namespace {
// Without a touch the point is (-1, -1), which lies outside any view whose bounds start at (0, 0),
// so callers treat it as a finger that has left.
Point touchPoint(const platform::ui::TouchSet& touches, const platform::ui::View& view) {
    if (touches.empty() || !touches.front()) return {-1, -1};
    return touches.front()->locationIn(&view);
}

bool insideBounds(const platform::ui::View& view, Point point) { return view.bounds().contains(point); }
}  // namespace

void F2GridView::touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event*, F2GridViewCell& cell) {
    setCell(&cell, true, false);
}

// In cell mode the highlight ends when the finger leaves the cell. In row mode it lasts while the
// finger is over any cell of the row, so sliding sideways keeps it. Coming back does not light it
// again.
void F2GridView::touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event*, F2GridViewCell& cell) {
    if (touches.empty()) return;
    if (selectionType_ == F2GridSelectionTypeCell) {
        if (!insideBounds(cell, touchPoint(touches, cell))) cell.setHighlighted(false, false);
    } else if (selectionType_ == F2GridSelectionTypeRow) {
        bool overRow = false;
        if (cell.row()) {
            for (const auto& each : cell.row()->cells()) {
                if (insideBounds(*each, touchPoint(touches, *each))) {
                    overRow = true;
                    break;
                }
            }
        } else {
            overRow = insideBounds(cell, touchPoint(touches, cell));
        }
        if (!overRow) setCell(&cell, false, false);
    }
}

// A finger lifted outside the cell only clears the highlight. Inside, willSelectCellAtIndexPath
// can still stop the selection; after that the highlight stays on only if the delegate handles
// selected cells.
void F2GridView::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event*, F2GridViewCell& cell) {
    auto keep = sharedAs<F2GridView>();
    cell.setHighlighted(false, false);
    if (touches.empty() || !insideBounds(cell, touchPoint(touches, cell))) {
        setCell(&cell, false, false);
        return;
    }
    IndexPath path = indexPathForCell(cell);
    auto d = delegate();
    if (d && !d->willSelectCellAtIndexPath(*this, path)) return;
    if (d && d->respondsToDidSelectCell()) {
        setSelected(true, path, false);
        // Comes last, with the path worked out beforehand, since the delegate may reload the grid
        // and replace its cells in this call.
        d->didSelectCellAtIndexPath(*this, path);
    } else {
        setCell(&cell, false, false);
    }
}

void F2GridView::touchesCancelled(const platform::ui::TouchSet&, const platform::ui::Event*, F2GridViewCell& cell) {
    setCell(&cell, false, false);
}

namespace {

using platform::ui::AccessibilityElement;

// Declared ahead because the overloads call each other: an item leads to a node, and a node's
// elements are items again.
void appendAccessibilityElements(const F2AccessibilityItem& item, std::vector<AccessibilityElement>& out);

// A group is read by its name, which is its identifier.
AccessibilityElement groupingElement(const std::string& name, const Rect& frame) {
    AccessibilityElement element;
    element.label = name;
    element.frame = frame;
    F2AccessibilityUtil::markAsGroupingElement(element);
    return element;
}

// A view's part, read as the platform reads views: an element stands for its subviews, a view
// offering elements of its own gives those, a grouping view names its group before its children.
void appendAccessibilityElements(const platform::ui::View& view, std::vector<AccessibilityElement>& out) {
    // Hiding covers the whole subtree: the subviews of a hidden view are not visited either.
    if (view.isHidden() || view.accessibilityElementsHidden()) return;
    if (view.isAccessibilityElement()) {
        AccessibilityElement element;
        element.label = view.accessibilityLabel();
        element.value = view.accessibilityValue();
        element.traits = view.accessibilityTraits();
        element.frame = view.accessibilityFrame();
        out.push_back(std::move(element));
        return;
    }
    auto own = view.accessibilityElements();
    if (!own.empty()) {
        out.insert(out.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
        return;
    }
    if (view.shouldGroupAccessibilityChildren()) {
        out.push_back(groupingElement(view.accessibilityIdentifier(), view.accessibilityFrame()));
    }
    for (const auto& subview : view.subviews()) appendAccessibilityElements(*subview, out);
}

void appendAccessibilityElements(F2AccessibilityProtocol& node, std::vector<AccessibilityElement>& out) {
    // Remembers where the group's own entry stands. If nothing follows it, the entry is removed
    // again, and this works upwards: a section whose rows all removed themselves disappears too.
    const std::size_t start = out.size();
    out.push_back(groupingElement(node.accessibilityIdentifier(), node.accessibilityFrame()));
    for (std::size_t i = 0; i < node.accessibilityElementCount(); ++i) {
        appendAccessibilityElements(node.accessibilityElementAtIndex(i), out);
    }
    // Rows scrolled out of view hold no cells; a long grid would read as hundreds of empty rows.
    if (out.size() == start + 1) out.pop_back();
}

void appendAccessibilityElements(const F2AccessibilityItem& item, std::vector<AccessibilityElement>& out) {
    // An item with neither a node nor a view, as given for an index out of range, adds nothing.
    if (item.node) {
        appendAccessibilityElements(*item.node, out);
    } else if (item.view) {
        appendAccessibilityElements(*item.view, out);
    }
}

}  // namespace

std::vector<AccessibilityElement> F2GridView::accessibilityElements() const {
    // Handing out a section or a row gives it its frame and container link, as a reader's asking
    // does on the device; nothing the grid shows changes.
    auto& grid = const_cast<F2GridView&>(*this);
    std::vector<AccessibilityElement> elements;
    for (std::size_t i = 0; i < grid.accessibilityElementCount(); ++i) {
        appendAccessibilityElements(grid.accessibilityElementAtIndex(i), elements);
    }
    return elements;
}

std::size_t F2GridView::accessibilityElementCount() const { return sections_.size() + (gridHeaderView_ ? 1 : 0); }

// The grid header takes index 0 when there is one, so section 0 then answers to index 1. The frame
// is set on each request because scrolling moves the section. The item holds a plain pointer,
// valid until the next rebuild drops the section.
F2AccessibilityItem F2GridView::accessibilityElementAtIndex(std::size_t index) {
    if (gridHeaderView_) {
        if (index == 0) return F2AccessibilityItem{gridHeaderView_, nullptr};
        --index;
    }
    if (index >= sections_.size()) return {};
    auto& section = sections_[index];
    section->setAccessibilityFrame(convertRect(section->frame(), nullptr));
    section->setAccessibilityContainer(F2AccessibilityItem{sharedAs<F2GridView>(), nullptr});
    return F2AccessibilityItem{nullptr, section.get()};
}

// The reverse of accessibilityElementAtIndex, with the same shift for the header. An item must
// carry either a view or a node; one with both or neither has no index, nor does a section from
// before a rebuild.
std::optional<std::size_t> F2GridView::indexOfAccessibilityElement(const F2AccessibilityItem& element) const {
    std::size_t offset = gridHeaderView_ ? 1 : 0;
    if (element.view && !element.node) {
        if (gridHeaderView_ && element.view == gridHeaderView_) return 0;
        return std::nullopt;
    }
    if (!element.node || element.view) return std::nullopt;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (sections_[i].get() == element.node) return i + offset;
    }
    return std::nullopt;
}
