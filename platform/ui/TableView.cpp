/*
 * Shows sections of rows from a data source inside a scroll view, keeping cells only for the rows
 * that meet the bounds. Counts, titles and heights are gathered once into sections_, and layout,
 * hit testing and scrolling all work from that geometry. Each layout pass loads it if needed,
 * recycles the cells that left, then makes and places the new ones and the headers and footers.
 * Reloads and batch updates replace the geometry; a batch also carries the selection and the
 * surviving cells over to their new index paths. Data source and delegate are called in the midst
 * of this work, so state is often settled before a call and the table holds a reference to itself.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableIndexView.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/Event.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/UpdateBatch.h"

namespace platform::ui {

namespace {

// Reuse pool key of the header and footer views the table makes for titles.
constexpr const char* kTableViewTitleViewKey = "\x01title";

}  // namespace

std::shared_ptr<TableView> TableView::create(const Rect& frame, TableViewStyle style) {
    return std::make_shared<TableView>(frame, style);
}

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::Plain ? 22 : 18),
      sectionFooterHeight_(style == TableViewStyle::Plain ? 22 : 18) {
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == TableViewStyle::Plain ? Color::whiteColor() : Color::hex(0xEFEFF4));
}

TableView::~TableView() = default;

namespace {

// Who is data source or delegate, as observers of "dataSource" and "delegate" see it: the
// object's address (0 for none), enough to tell that another object took the table.
template <class T>
Value identityOf(const std::weak_ptr<T>& object) {
    return Value(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(object.lock().get())));
}

}  // namespace

// Only marks the geometry as stale: the new source is first asked for its data at the next layout
// or at a query that calls ensureLoaded. The old identity is taken before the assignment, since
// observers are given both.
void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    const Value old = identityOf(dataSource_);
    dataSource_ = std::move(dataSource);
    loaded_ = false;
    setNeedsLayout();
    keyValueObservable().didChangeValueForKey("dataSource", old, identityOf(dataSource_));
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    const Value old = identityOf(tableDelegate_);
    // The scroll view keeps its own pointer to the same object for scrolling callbacks, so both
    // must be replaced together; this copy is made before delegate is moved from.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
    tableDelegate_ = std::move(delegate);
    // The delegate supplies heights, so geometry already built has to be measured again. Before
    // the first load there is nothing to redo, as loading will ask the new delegate.
    if (loaded_) rebuildGeometry();
    setNeedsLayout();
    keyValueObservable().didChangeValueForKey("delegate", old, identityOf(tableDelegate_));
}

void TableView::setRowHeight(double height) {
    rowHeight_ = height;
    if (loaded_) rebuildGeometry();
    setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = height;
    if (loaded_) rebuildGeometry();
    setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = height;
    if (loaded_) rebuildGeometry();
    setNeedsLayout();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) addSubview(tableHeaderView_);
    if (loaded_) rebuildGeometry();
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    if (loaded_) rebuildGeometry();
    setNeedsLayout();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 puts it behind the cells and the headers already there; layoutTableViews sends it
    // back again at each layout.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    // Only cells on display need telling here. Others receive the current separator settings from
    // configureCell when their rows come into view.
    for (auto& [ip, cell] : visibleCells_) cell->setSeparator(showsSeparatorBelowRow(ip), separatorColor_);
}

void TableView::setSeparatorColor(Color color) {
    separatorColor_ = color;
    for (auto& [ip, cell] : visibleCells_) cell->setSeparator(showsSeparatorBelowRow(ip), color);
}

bool TableView::showsSeparatorBelowRow(const IndexPath&) { return separatorStyle_ != TableViewCellSeparatorStyle::None; }

void TableView::setSeparatorInset(EdgeInsets insets) {
    separatorInset_ = insets;
    for (auto& [ip, cell] : visibleCells_) cell->setSeparatorInset(insets);
}

// Reuse.

void TableView::registerCellClass(const std::string& reuseIdentifier, CellFactory factory) {
    cellFactories_[reuseIdentifier] = std::move(factory);
}

void TableView::registerHeaderFooterViewClass(const std::string& reuseIdentifier, HeaderFooterFactory factory) {
    headerFooterFactories_[reuseIdentifier] = std::move(factory);
}

// Takes the cell pooled last, after letting it clear itself, and only with an empty pool makes one
// through the registered factory. Without a factory the result is null, which lets a data source
// create the cell itself.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& reuseIdentifier) {
    auto& pool = reusableCells_[reuseIdentifier];
    if (!pool.empty()) {
        auto cell = std::move(pool.back());
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto it = cellFactories_.find(reuseIdentifier);
    if (it == cellFactories_.end() || !it->second) return nullptr;
    auto cell = it->second(reuseIdentifier);
    if (cell) cell->ensureContentView();
    return cell;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& reuseIdentifier, const IndexPath& indexPath) {
    // This form demands a registration even when the pool holds a matching cell, so a forgotten
    // one shows up at the first call and not only once the pool runs dry.
    if (!cellFactories_.count(reuseIdentifier)) {
        throw std::logic_error("unable to dequeue a cell with identifier " + reuseIdentifier + " for " +
                               indexPath.description() + " - a cell class must be registered for the identifier");
    }
    return dequeueReusableCell(reuseIdentifier);
}

std::shared_ptr<View> TableView::dequeueReusableHeaderFooterView(const std::string& reuseIdentifier) {
    auto& pool = reusableHeaderFooters_[reuseIdentifier];
    if (!pool.empty()) {
        auto view = std::move(pool.back());
        pool.pop_back();
        // The pool holds plain views, so only those derived from TableViewHeaderFooterView are
        // told that they are being reused.
        if (auto* hf = dynamic_cast<TableViewHeaderFooterView*>(view.get())) hf->prepareForReuse();
        return view;
    }
    auto it = headerFooterFactories_.find(reuseIdentifier);
    if (it == headerFooterFactories_.end() || !it->second) return nullptr;
    return it->second(reuseIdentifier);
}

std::size_t TableView::reusableCellCount(const std::string& reuseIdentifier) const {
    auto it = reusableCells_.find(reuseIdentifier);
    return it == reusableCells_.end() ? 0 : it->second.size();
}

// Data.

void TableView::ensureLoaded() {
    if (loaded_) return;
    // Set before measuring, because the delegate may query the table while it is asked for
    // heights; those queries come back here and must not start a second load.
    loaded_ = true;
    rebuildGeometry();
}

// Asks the data source for the row count of every section, one entry per section. Without a data
// source the list is empty, which rebuildGeometry relies on when it uses ds in its section loop
// without a check.
std::vector<std::size_t> TableView::askCounts() {
    std::vector<std::size_t> counts;
    auto ds = dataSource();
    if (!ds) return counts;
    std::size_t n = ds->numberOfSections(*this);
    counts.reserve(n);
    for (std::size_t s = 0; s < n; ++s) counts.push_back(ds->numberOfRows(*this, s));
    return counts;
}

// Measures the whole table from top to bottom: header view, sections, footer view. The result is
// built in a local vector and swapped in at the end, so geometry queries made by callbacks in the
// meantime still see the previous sections. It creates no cells; that is left to
// updateVisibleCells.
void TableView::rebuildGeometry() {
    auto self = sharedAs<TableView>();
    auto ds = dataSource();
    auto dl = delegate();
    std::vector<SectionGeometry> sections;
    double y = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    // The new counts answer numberOfSections / numberOfRows while the delegate is asked for
    // heights below, as they will once the geometry is in place.
    rebuildCounts_ = askCounts();
    // Clears the temporary counts on every way out, including an exception from a callback, so
    // later count queries go back to sections_.
    struct Clear {
        std::optional<std::vector<std::size_t>>& counts;
        ~Clear() { counts.reset(); }
    } clear{rebuildCounts_};
    std::size_t n = rebuildCounts_->size();
    sections.resize(n);
    for (std::size_t s = 0; s < n; ++s) {
        SectionGeometry& g = sections[s];
        g.top = y;
        g.headerTitle = ds->titleForHeader(*this, s);
        g.footerTitle = ds->titleForFooter(*this, s);
        std::optional<double> header = dl ? dl->heightForHeader(*this, s) : std::nullopt;
        // A missing or negative height means the default. In a plain table the default applies
        // only to a section with a title, otherwise the header takes no room; a grouped table
        // keeps the space either way. Zero is a real answer and hides the header. Footers follow
        // the same rule.
        if (header && *header >= 0) {
            g.headerHeight = *header;
        } else {
            g.headerHeight = (g.headerTitle || style_ == TableViewStyle::Grouped) ? sectionHeaderHeight_ : 0;
        }
        std::optional<double> footer = dl ? dl->heightForFooter(*this, s) : std::nullopt;
        if (footer && *footer >= 0) {
            g.footerHeight = *footer;
        } else {
            g.footerHeight = (g.footerTitle || style_ == TableViewStyle::Grouped) ? sectionFooterHeight_ : 0;
        }
        std::size_t rows = (*rebuildCounts_)[s];
        g.rowTops.resize(rows);
        g.rowHeights.resize(rows);
        // Row tops are measured from the start of the section's rows, not from the table's top:
        // heights 44, 60, 44 give tops 0, 44, 104 and a rowsHeight of 148. Users of rowTops must
        // add rowsTop() to get content coordinates.
        double rowY = 0;
        for (std::size_t r = 0; r < rows; ++r) {
            std::optional<double> h = dl ? dl->heightForRow(*this, IndexPath{s, r}) : std::nullopt;
            double height = h && *h >= 0 ? *h : rowHeight_;
            g.rowTops[r] = rowY;
            g.rowHeights[r] = height;
            rowY += height;
        }
        g.rowsHeight = rowY;
        y += g.height();
    }
    sections_ = std::move(sections);
    sectionIndexTitles_ = ds ? ds->sectionIndexTitles(*this) : std::vector<std::string>{};
    if (tableFooterView_) y += tableFooterView_->frame().height();
    contentHeight_ = y;
    setContentSize({bounds().width(), contentHeight_});
    // The footer view takes its place with the geometry, not only at the next layout (which also
    // gives it the table's width): a screen that measures its table right after loading it reads
    // the footer's bottom edge.
    if (tableFooterView_) {
        Rect f = tableFooterView_->frame();
        tableFooterView_->setFrame({f.x(), contentHeight_ - f.height(), f.width(), f.height()});
    }
}

// Drops everything tied to the old index paths, including selection, an open delete button and the
// touch in progress, then measures the new data at once. Cells are not made here but at the next
// layout, or earlier if a query such as visibleCells asks for them.
void TableView::reloadData() {
    auto self = sharedAs<TableView>();
    // The map is emptied before any cell is handed back, since enqueueCell calls the delegate,
    // which may look at the table's cells. The clear puts the moved-from map into a known state.
    auto visible = std::move(visibleCells_);
    visibleCells_.clear();
    for (auto& [ip, cell] : visible) enqueueCell(cell, ip, true);
    for (auto* supplementary : {&visibleHeaders_, &visibleFooters_}) {
        for (auto& [s, entry] : *supplementary) {
            entry.view->removeFromSuperview();
            if (!entry.fromDelegate) reusableHeaderFooters_[kTableViewTitleViewKey].push_back(entry.view);
        }
        supplementary->clear();
    }
    selected_.clear();
    deleteConfirmationRow_.reset();
    touchedRow_.reset();
    // With the tracked touch forgotten, lifting that finger later selects nothing in the new data.
    rowTouch_.reset();
    loaded_ = true;
    rebuildGeometry();
    setNeedsLayout();
}

std::size_t TableView::numberOfSections() {
    // While the geometry is being rebuilt the fresh counts answer, because sections_ still
    // describes the old data.
    if (rebuildCounts_) return rebuildCounts_->size();
    ensureLoaded();
    return sections_.size();
}

std::size_t TableView::numberOfRows(std::size_t section) {
    if (rebuildCounts_) return section < rebuildCounts_->size() ? (*rebuildCounts_)[section] : 0;
    ensureLoaded();
    return section < sections_.size() ? sections_[section].rowTops.size() : 0;
}

const std::vector<std::string>& TableView::sectionIndexTitles() {
    ensureLoaded();
    return sectionIndexTitles_;
}

// Brings the section that the data source assigns to an index title to the top of the visible
// area. The inset is subtracted so the section starts below a bar covering the table: top 500 with
// an inset of 64 gives offset 436. The clamp keeps a short last section from scrolling past the
// content's end.
void TableView::scrollToSectionIndex(std::size_t index) {
    ensureLoaded();
    auto ds = dataSource();
    if (!ds || index >= sectionIndexTitles_.size()) return;
    std::size_t section = ds->sectionForSectionIndexTitle(*this, sectionIndexTitles_[index], index);
    if (section >= sections_.size()) return;
    Point offset{contentOffset().x, sections_[section].top - contentInset().top};
    offset.y = std::clamp(offset.y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset(offset);
}

// Checks against the geometry as it stands and loads nothing, so callers run ensureLoaded first.
// The section test must come first, as it guards the lookup of the rows.
bool TableView::rowExists(const IndexPath& indexPath) const {
    return indexPath.section() < sections_.size() && indexPath.row() < sections_[indexPath.section()].rowTops.size();
}

// Batch updates.

UpdateBatch& TableView::currentBatch() {
    if (!batch_) batch_ = std::make_unique<UpdateBatch>("row", "table view");
    return *batch_;
}

void TableView::beginUpdates() {
    // Only the outermost call opens a batch; inner pairs of beginUpdates and endUpdates just add
    // to it.
    if (updateDepth_++ == 0) currentBatch();
}

void TableView::endUpdates() {
    // An endUpdates without a matching begin is ignored, which also keeps the depth from dropping
    // below zero.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    // The batch leaves the member before it is applied, so changes requested by callbacks during
    // the update are recorded in a new batch and not in the one being read.
    auto batch = std::move(batch_);
    batch_.reset();
    if (batch && !batch->empty()) {
        applyBatch(*batch);
    } else if (loaded_) {
        // An empty batch still measures the rows again (screens use it to animate height changes).
        rebuildGeometry();
        updateVisibleCells();
    }
}

// Common path of the insert, delete, reload and move methods. Between beginUpdates and endUpdates
// the change is only recorded; outside them it forms a batch of its own and is applied at once, so
// the data source must already hold the new data when the method is called.
void TableView::recordUpdate(const std::function<void(UpdateBatch&)>& record) {
    record(currentBatch());
    if (updateDepth_ > 0) return;
    auto batch = std::move(batch_);
    batch_.reset();
    applyBatch(*batch);
}

void TableView::insertSections(const std::vector<std::size_t>& sections, TableViewRowAnimation) {
    recordUpdate([&](UpdateBatch& b) { b.insertSections(sections); });
}
void TableView::deleteSections(const std::vector<std::size_t>& sections, TableViewRowAnimation) {
    recordUpdate([&](UpdateBatch& b) { b.deleteSections(sections); });
}
void TableView::reloadSections(const std::vector<std::size_t>& sections, TableViewRowAnimation) {
    recordUpdate([&](UpdateBatch& b) { b.reloadSections(sections); });
}
void TableView::moveSection(std::size_t from, std::size_t to) {
    recordUpdate([&](UpdateBatch& b) { b.moveSection(from, to); });
}
void TableView::insertRows(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    recordUpdate([&](UpdateBatch& b) { b.insertRows(paths); });
}
void TableView::deleteRows(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    recordUpdate([&](UpdateBatch& b) { b.deleteRows(paths); });
}
void TableView::reloadRows(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    recordUpdate([&](UpdateBatch& b) { b.reloadRows(paths); });
}
void TableView::moveRow(const IndexPath& from, const IndexPath& to) {
    recordUpdate([&](UpdateBatch& b) { b.moveRow(from, to); });
}

// Moves the table from the old data to the new. The old counts come from sections_ and the new
// ones from the data source, so the batch has to be resolved before rebuildGeometry replaces
// sections_. The resulting map then gives each old index path its new one, or none when the row
// does not carry over.
void TableView::applyBatch(const UpdateBatch& batch) {
    auto self = sharedAs<TableView>();
    if (!loaded_) {
        // Never shown: there is nothing to update, only data to load.
        loaded_ = true;
        rebuildGeometry();
        setNeedsLayout();
        return;
    }
    std::vector<std::size_t> oldCounts;
    oldCounts.reserve(sections_.size());
    for (const auto& g : sections_) oldCounts.push_back(g.rowTops.size());
    UpdateBatch::Result result = batch.resolve(oldCounts, askCounts());

    // A new set is built because remapping in place could mix old and new paths: a row moved onto
    // a path not yet visited would be mapped twice.
    std::set<IndexPath> selected;
    for (const auto& ip : selected_) {
        if (auto mapped = result.map(ip)) selected.insert(*mapped);
    }
    selected_ = std::move(selected);
    if (deleteConfirmationRow_) deleteConfirmationRow_ = result.map(*deleteConfirmationRow_);
    // The finger's row is forgotten but its touch stays tracked, so lifting it ends the touch
    // without tapping whatever row has moved there.
    touchedRow_.reset();

    auto visible = std::move(visibleCells_);
    visibleCells_.clear();
    for (auto& [ip, cell] : visible) {
        // A cell whose row survives is filed under its new path and keeps its place on screen
        // until it is laid out; the data source is not asked for it again. The others go to the
        // reuse pool.
        if (auto mapped = result.map(ip)) {
            visibleCells_[*mapped] = cell;
        } else {
            enqueueCell(cell, ip, true);
        }
    }
    // Headers and footers are keyed by section number, which the batch may have shifted, and their
    // titles may differ, so they are taken down and made anew by updateVisibleCells.
    for (auto* supplementary : {&visibleHeaders_, &visibleFooters_}) {
        for (auto& [s, entry] : *supplementary) {
            entry.view->removeFromSuperview();
            if (!entry.fromDelegate) reusableHeaderFooters_[kTableViewTitleViewKey].push_back(entry.view);
        }
        supplementary->clear();
    }
    rebuildGeometry();
    updateVisibleCells();
}

// Layout.

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // The order matters: geometry gives contentHeight_, the content width follows a resized table,
    // the header and footer views are placed from both, and cells come last so that they are
    // chosen for the final bounds.
    ensureLoaded();
    if (contentSize().width != bounds().width()) setContentSize({bounds().width(), contentHeight_});
    layoutTableViews();
    updateVisibleCells();
}

void TableView::layoutTableViews() {
    double width = bounds().width();
    if (tableHeaderView_) {
        Rect f = tableHeaderView_->frame();
        tableHeaderView_->setFrame({0, 0, width, f.height()});
    }
    if (tableFooterView_) {
        Rect f = tableFooterView_->frame();
        tableFooterView_->setFrame({0, contentHeight_ - f.height(), width, f.height()});
    }
    if (backgroundView_) {
        // The bounds origin moves with the scroll offset, so matching the bounds keeps the
        // background still on screen while the rows pass over it.
        backgroundView_->setFrame(bounds());
        sendSubviewToBack(backgroundView_.get());
    }
    layoutSectionIndex();
}

// Brings the cells on display in line with the rows that meet the bounds. It needs loaded geometry
// and does nothing before that.
void TableView::updateVisibleCells() {
    // Callbacks below may call cellForRow or visibleCells, which lead back here; the flag makes
    // such inner calls return and read the cells placed so far.
    if (updatingCells_ || !loaded_) return;
    auto self = sharedAs<TableView>();
    updatingCells_ = true;
    // Lowers the flag even when makeCell throws, otherwise the table would never update its cells
    // again.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{updatingCells_};

    Rect visible = bounds();
    double width = visible.width();
    std::vector<IndexPath> wanted = indexPathsForRowsInRect(visible);
    std::set<IndexPath> wantedSet(wanted.begin(), wanted.end());
    // Rows that left are recycled before new cells are made, so the data source can dequeue these
    // very cells for the rows coming in and scrolling needs few new ones.
    for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
        if (wantedSet.count(it->first)) {
            ++it;
            continue;
        }
        auto cell = it->second;
        IndexPath ip = it->first;
        // Erased before enqueueCell, so the delegate hears about a cell the table no longer lists,
        // and the iterator has already moved on.
        it = visibleCells_.erase(it);
        enqueueCell(cell, ip, true);
    }
    auto dl = delegate();
    for (const auto& ip : wanted) {
        Rect frame{0, sections_[ip.section()].rowsTop() + sections_[ip.section()].rowTops[ip.row()], width,
                   sections_[ip.section()].rowHeights[ip.row()]};
        auto found = visibleCells_.find(ip);
        // A cell already on display is only moved and given its separator again; the data source
        // is not asked and its other state is left alone.
        if (found != visibleCells_.end()) {
            placeCell(*found->second, frame);
            found->second->setSeparator(showsSeparatorBelowRow(ip), separatorColor_);
            continue;
        }
        auto cell = makeCell(ip);
        placeCell(*cell, frame);
        configureCell(*cell, ip);
        // New cells go in at the bottom, just above the background view if there is one, so they
        // do not cover headers, footers or the section index.
        if (backgroundView_ && backgroundView_->superview().get() == this) {
            insertSubviewAbove(cell, backgroundView_.get());
        } else {
            insertSubview(cell, 0);
        }
        // Filed before the delegate is told, so that cellForRow already finds the cell from within
        // willDisplayCell.
        visibleCells_[ip] = cell;
        if (dl) dl->willDisplayCell(*this, *cell, ip);
    }
    updateSupplementaryViews(visible);
}

void TableView::placeCell(TableViewCell& cell, const Rect& frame) {
    // Through bounds and centre, not the frame, so that a cell slid sideways by its transform
    // stays slid while the rows are laid out again.
    Rect bounds = cell.bounds();
    cell.setBounds({bounds.origin, frame.size});
    cell.setCenter({frame.midX(), frame.midY()});
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& indexPath) {
    auto ds = dataSource();
    // A row within the reported counts must yield a cell. Null is treated as a programming error,
    // since a visible row cannot be left without one.
    std::shared_ptr<TableViewCell> cell = ds ? ds->cellForRow(*this, indexPath) : nullptr;
    if (!cell) {
        throw std::logic_error("table view failed to obtain a cell from its data source for index path " +
                               indexPath.description());
    }
    cell->ensureContentView();
    return cell;
}

// Sets a cell up for its row. A dequeued cell may still carry the state of the row it served
// before, so the off states are written too: no editing style, not selected, not highlighted, no
// delete button.
void TableView::configureCell(TableViewCell& cell, const IndexPath& indexPath) {
    auto self = sharedAs<TableView>();
    cell.tableView_ = self;
    cell.setSeparator(showsSeparatorBelowRow(indexPath), separatorColor_);
    cell.separatorInset_ = separatorInset_;
    auto dl = delegate();
    auto ds = dataSource();
    if (dl) {
        cell.setIndentationLevel(dl->indentationLevel(*this, indexPath));
        cell.setShouldIndentWhileEditing(dl->shouldIndentWhileEditing(*this, indexPath));
    }
    cell.setEditingStyle(editing_ ? editingStyleFor(indexPath) : TableViewCellEditingStyle::None);
    cell.setReorderControlAllowed(editing_ && ds && ds->canMove(*this, indexPath));
    cell.setEditing(editing_, false);
    cell.setSelected(selected_.count(indexPath) > 0, false);
    cell.setHighlighted(false, false);
    // The open delete button belongs to the row, not the cell, so it is shown again when its row
    // scrolls back into view in another cell.
    if (deleteConfirmationRow_ == indexPath) {
        auto title = dl ? dl->titleForDeleteConfirmation(*this, indexPath) : std::nullopt;
        cell.showDeleteConfirmation(title.value_or("Delete"));
    } else if (cell.showingDeleteConfirmation()) {
        cell.hideDeleteConfirmation();
    }
    cell.setNeedsLayout();
}

// Takes a cell off the table and into the pool of its identifier. A cell with an empty identifier
// is not pooled and is released unless someone else holds it. The link to the table is cut only
// after the delegate call, so the cell still knows its table during it.
void TableView::enqueueCell(const std::shared_ptr<TableViewCell>& cell, const IndexPath& indexPath, bool tellDelegate) {
    cell->removeFromSuperview();
    if (tellDelegate) {
        if (auto dl = delegate()) dl->didEndDisplayingCell(*this, *cell, indexPath);
    }
    cell->tableView_.reset();
    if (!cell->reuseIdentifier().empty()) reusableCells_[cell->reuseIdentifier()].push_back(cell);
}

// A view from the delegate wins over a title. The flag returned with the view records its origin:
// only the table's own title views go back to the title pool, and the static cast below depends on
// that. An empty entry means the section has neither.
TableView::SupplementaryEntry TableView::makeHeaderOrFooter(std::size_t section, bool header) {
    auto dl = delegate();
    std::shared_ptr<View> view = dl ? (header ? dl->viewForHeader(*this, section) : dl->viewForFooter(*this, section)) : nullptr;
    if (view) return {view, true};
    const auto& title = header ? sections_[section].headerTitle : sections_[section].footerTitle;
    if (!title) return {};
    auto& pool = reusableHeaderFooters_[kTableViewTitleViewKey];
    std::shared_ptr<TableViewHeaderFooterView> titleView;
    if (!pool.empty()) {
        titleView = std::static_pointer_cast<TableViewHeaderFooterView>(pool.back());
        pool.pop_back();
    } else {
        titleView = TableViewHeaderFooterView::create();
    }
    titleView->textLabel()->setText(*title);
    return {titleView, false};
}

// Does for headers, then footers, what updateVisibleCells does for rows: finds the sections that
// meet the visible area, removes views of the others, makes the missing ones and places them all.
void TableView::updateSupplementaryViews(const Rect& visible) {
    auto dl = delegate();
    double width = visible.width();
    for (int pass = 0; pass < 2; ++pass) {
        bool header = pass == 0;
        auto& shown = header ? visibleHeaders_ : visibleFooters_;
        std::set<std::size_t> wanted;
        for (std::size_t s = 0; s < sections_.size(); ++s) {
            const auto& g = sections_[s];
            // Sections are stored from top to bottom, so the first one starting below the visible
            // area ends the search.
            if (g.top >= visible.maxY()) break;
            if (g.top + g.height() <= visible.minY()) continue;
            // A height of zero means no view at all, even if the delegate could supply one.
            if ((header ? g.headerHeight : g.footerHeight) > 0) wanted.insert(s);
        }
        for (auto it = shown.begin(); it != shown.end();) {
            if (wanted.count(it->first)) {
                ++it;
                continue;
            }
            it->second.view->removeFromSuperview();
            if (!it->second.fromDelegate) reusableHeaderFooters_[kTableViewTitleViewKey].push_back(it->second.view);
            it = shown.erase(it);
        }
        for (std::size_t s : wanted) {
            const auto& g = sections_[s];
            auto it = shown.find(s);
            if (it == shown.end()) {
                SupplementaryEntry entry = makeHeaderOrFooter(s, header);
                // Nothing is stored for a section that has a height but no view, so its space
                // stays blank and the delegate is asked again at the next update.
                if (!entry.view) continue;
                auto view = entry.view;
                it = shown.emplace(s, std::move(entry)).first;
                addSubview(view);
                if (dl) {
                    if (header) {
                        dl->willDisplayHeaderView(*this, *view, s);
                    } else {
                        dl->willDisplayFooterView(*this, *view, s);
                    }
                }
            }
            double height = header ? g.headerHeight : g.footerHeight;
            double y = header ? g.top : g.top + g.headerHeight + g.rowsHeight;
            // For a section at 100 with a header of 22 and rows of 132, the last position is 100 +
            // 22 + 132 - 22 = 232. With the visible top at 150 the header sits at 150; at 240 it
            // stops at 232 and is pushed out with the section's last row. Above 100 it rests at
            // its own place.
            if (header && style_ == TableViewStyle::Plain) {
                // The header of the topmost section stays at the top while its rows pass under it.
                double pinned = visible.minY() + contentInset().top;
                double last = g.top + g.headerHeight + g.rowsHeight - height;
                y = std::max(g.top, std::min(pinned, last));
            }
            it->second.view->setFrame({0, y, width, height});
            // Cells made later are inserted beneath, but a pinned header must also lie above the
            // footers and other views it slides over.
            bringSubviewToFront(it->second.view.get());
        }
    }
    // The section index floats above the pinned headers as they come and go.
    if (indexView_) bringSubviewToFront(indexView_.get());
}

// Geometry queries.

Rect TableView::rectForSection(std::size_t section) {
    // The rect queries load the data if needed and work from geometry alone, so they also answer
    // for rows and sections far off screen. An index that does not exist gives an empty rect.
    ensureLoaded();
    if (section >= sections_.size()) return {};
    const auto& g = sections_[section];
    return {0, g.top, bounds().width(), g.height()};
}

Rect TableView::rectForHeaderInSection(std::size_t section) {
    ensureLoaded();
    if (section >= sections_.size()) return {};
    const auto& g = sections_[section];
    return {0, g.top, bounds().width(), g.headerHeight};
}

Rect TableView::rectForFooterInSection(std::size_t section) {
    ensureLoaded();
    if (section >= sections_.size()) return {};
    const auto& g = sections_[section];
    return {0, g.top + g.headerHeight + g.rowsHeight, bounds().width(), g.footerHeight};
}

Rect TableView::rectForRow(const IndexPath& indexPath) {
    ensureLoaded();
    if (!rowExists(indexPath)) return {};
    const auto& g = sections_[indexPath.section()];
    return {0, g.rowsTop() + g.rowTops[indexPath.row()], bounds().width(), g.rowHeights[indexPath.row()]};
}

// Finds the row under a point in content coordinates by two binary searches, first for the
// section, then for the row. Points beside the table, on a header or footer, or past the last row
// give no path.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    ensureLoaded();
    if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
    // The search finds the first section starting below the point, so the one before it contains
    // the point. With tops 0 and 254, y = 260 runs to the end and steps back to section 1.
    auto section = std::upper_bound(sections_.begin(), sections_.end(), point.y,
                                    [](double y, const SectionGeometry& g) { return y < g.top; });
    if (section == sections_.begin()) return std::nullopt;
    --section;
    double y = point.y - section->rowsTop();
    if (y < 0 || y >= section->rowsHeight) return std::nullopt;
    // Among rows with the same top the last is taken, which passes over rows of zero height:
    // heights 44, 0, 44 have tops 0, 44, 44, and y = 50 gives row 2.
    auto row = std::upper_bound(section->rowTops.begin(), section->rowTops.end(), y);
    if (row == section->rowTops.begin()) return std::nullopt;
    std::size_t r = static_cast<std::size_t>(row - section->rowTops.begin()) - 1;
    return IndexPath{static_cast<std::size_t>(section - sections_.begin()), r};
}

// Lists the rows that overlap a rectangle's vertical span; its x range plays no part. Rows that
// merely touch an edge are left out, and so are rows without height, which therefore never get a
// cell.
std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& rect) {
    ensureLoaded();
    std::vector<IndexPath> paths;
    double top = rect.minY(), bottom = rect.maxY();
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const auto& g = sections_[s];
        if (g.top >= bottom) break;
        double rowsTop = g.rowsTop();
        if (rowsTop + g.rowsHeight <= top) continue;
        // The first row whose bottom lies below the top of the rectangle.
        auto first = std::upper_bound(g.rowTops.begin(), g.rowTops.end(), top - rowsTop);
        // With tops 0, 44, 88 and the rectangle starting 50 below the rows' start, the search
        // stops at 88 and the step back gives row 1, which spans 44 to 88. A rectangle starting
        // above the rows begins with row 0.
        std::size_t r = first == g.rowTops.begin() ? 0 : static_cast<std::size_t>(first - g.rowTops.begin()) - 1;
        for (; r < g.rowTops.size(); ++r) {
            double rowTop = rowsTop + g.rowTops[r];
            if (rowTop >= bottom) break;
            if (rowTop + g.rowHeights[r] <= top || g.rowHeights[r] <= 0) continue;
            paths.push_back(IndexPath{s, r});
        }
    }
    return paths;
}

// Visible rows.

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    ensureLoaded();
    // Brought up to date first, so the answer fits the current scroll offset even when no layout
    // has run since it changed.
    updateVisibleCells();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    cells.reserve(visibleCells_.size());
    for (const auto& [ip, cell] : visibleCells_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    ensureLoaded();
    updateVisibleCells();
    std::vector<IndexPath> paths;
    paths.reserve(visibleCells_.size());
    for (const auto& [ip, cell] : visibleCells_) paths.push_back(ip);
    return paths;
}

// Gives the cell only while its row is on display; a row off screen yields null and no cell is
// made for it.
std::shared_ptr<TableViewCell> TableView::cellForRow(const IndexPath& indexPath) {
    ensureLoaded();
    updateVisibleCells();
    auto it = visibleCells_.find(indexPath);
    return it == visibleCells_.end() ? nullptr : it->second;
}

// Compares addresses, so a cell that has been recycled or was never placed by this table has no
// path.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& [ip, c] : visibleCells_) {
        if (c.get() == &cell) return ip;
    }
    return std::nullopt;
}

std::shared_ptr<View> TableView::headerViewForSection(std::size_t section) {
    // Unlike the row queries this does not load the data, so before the first load there is no
    // view to return.
    updateVisibleCells();
    auto it = visibleHeaders_.find(section);
    return it == visibleHeaders_.end() ? nullptr : it->second.view;
}

std::shared_ptr<View> TableView::footerViewForSection(std::size_t section) {
    updateVisibleCells();
    auto it = visibleFooters_.find(section);
    return it == visibleFooters_.end() ? nullptr : it->second.view;
}

void TableView::scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
    ensureLoaded();
    if (!rowExists(indexPath)) return;
    Rect r = rectForRow(indexPath);
    // None means the least scrolling that shows the row, so a row already in view need not move.
    if (position == TableViewScrollPosition::None) {
        scrollRectToVisible(r, animated);
        return;
    }
    // Example: height 400, insets 64 at the top and 50 at the bottom, row from 1000 to 1044. Top
    // gives 1000 - 64 = 936, Middle 1022 - 64 - 286 / 2 = 815, Bottom 1044 - 400 + 50 = 694. The
    // clamp then holds rows near either end within the scrollable range.
    Rect b = bounds();
    EdgeInsets inset = contentInset();
    double y = r.minY() - inset.top;
    // The middle of what the insets leave visible (a panel over the table's bottom, say).
    if (position == TableViewScrollPosition::Middle) y = r.midY() - inset.top - (b.height() - inset.top - inset.bottom) / 2;
    if (position == TableViewScrollPosition::Bottom) y = r.maxY() - b.height() + inset.bottom;
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

void TableView::scrollToNearestSelectedRow(TableViewScrollPosition position, bool animated) {
    if (auto ip = indexPathForSelectedRow()) scrollToRow(*ip, position, animated);
}

// Selection.

bool TableView::multipleSelectionNow() const {
    return editing_ ? allowsMultipleSelectionDuringEditing_ : allowsMultipleSelection_;
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    // With several rows selected this is the first in index path order, not the one chosen last.
    return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }

// The set is the record of what is selected; the cell only shows it. A row off screen changes in
// the set alone, and configureCell passes the state on when its cell is made.
void TableView::setCellSelected(const IndexPath& indexPath, bool selected, bool animated) {
    if (selected) {
        selected_.insert(indexPath);
    } else {
        selected_.erase(indexPath);
    }
    auto it = visibleCells_.find(indexPath);
    if (it != visibleCells_.end()) it->second->setSelected(selected, animated);
}

// Selection by the program, which tells the delegate nothing, in contrast to tapRow. No index path
// clears the whole selection, even when several rows may be selected.
void TableView::selectRow(const std::optional<IndexPath>& indexPath, bool animated, TableViewScrollPosition position) {
    ensureLoaded();
    if (!indexPath || !multipleSelectionNow()) {
        // A copy is walked because setCellSelected erases from the set itself. Without an index
        // path every entry differs from it, so all are deselected.
        auto previous = selected_;
        for (const auto& ip : previous) {
            if (ip != indexPath) setCellSelected(ip, false, animated);
        }
    }
    if (!indexPath || !rowExists(*indexPath)) return;
    setCellSelected(*indexPath, true, animated);
    if (position != TableViewScrollPosition::None) scrollToRow(*indexPath, position, animated);
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated) { setCellSelected(indexPath, false, animated); }

// Selection by the user: the delegate may refuse a change or redirect it to another row, and it
// hears of the result. Its answers are checked with rowExists, since it may also have changed the
// data in the meantime.
void TableView::tapRow(const IndexPath& indexPath) {
    ensureLoaded();
    if (!rowExists(indexPath)) return;
    auto self = sharedAs<TableView>();
    if (deleteConfirmationRow_) {
        // A tap anywhere while a delete button shows only puts it away.
        hideDeleteConfirmation();
        return;
    }
    if (editing_ ? !allowsSelectionDuringEditing_ : !allowsSelection_) return;
    // Records the row being tapped for the length of this call. The destructor puts back the
    // earlier value on every return, so a tap started from within a callback does not wipe the
    // outer one.
    struct TappedRow {
        std::optional<IndexPath>& slot;
        std::optional<IndexPath> outer;
        TappedRow(std::optional<IndexPath>& s, const IndexPath& ip) : slot(s), outer(s) { slot = ip; }
        ~TappedRow() { slot = outer; }
    } tapped(tappedRow_, indexPath);
    auto dl = delegate();
    bool multiple = multipleSelectionNow();
    // With multiple selection a second tap on a selected row deselects it and goes no further.
    if (multiple && selected_.count(indexPath)) {
        auto target = dl ? dl->willDeselect(*this, indexPath) : std::optional<IndexPath>(indexPath);
        if (!target || !rowExists(*target)) return;
        setCellSelected(*target, false, true);
        if (dl) dl->didDeselect(*this, *target);
        return;
    }
    auto target = dl ? dl->willSelect(*this, indexPath) : std::optional<IndexPath>(indexPath);
    if (!target || !rowExists(*target)) return;
    if (!multiple) {
        auto previous = selected_;
        for (const auto& ip : previous) {
            // Tapping the selected row again keeps it selected and still ends in didSelect,
            // without a deselection in between.
            if (ip == *target) continue;
            auto other = dl ? dl->willDeselect(*this, ip) : std::optional<IndexPath>(ip);
            // A refusal leaves that row selected beside the new one.
            if (!other) continue;
            setCellSelected(*other, false, true);
            if (dl) dl->didDeselect(*this, *other);
        }
    }
    setCellSelected(*target, true, true);
    if (dl) dl->didSelect(*this, *target);
}

std::optional<IndexPath> TableView::rowAtTouch(const TouchSet& touches) {
    if (touches.empty()) return std::nullopt;
    return indexPathForRowAtPoint(touches.front()->locationIn(this));
}

void TableView::touchesBegan(const TouchSet& touches, const Event* event) {
    (void)event;
    // One finger is followed at a time; others that land meanwhile are ignored until it lifts or
    // is cancelled.
    if (rowTouch_ || touches.empty()) return;
    if (isDecelerating()) {
        // A touch stops the content; it selects nothing.
        stopScrolling();
        return;
    }
    auto ip = rowAtTouch(touches);
    if (!ip) return;
    // A row whose cell takes no touches (a dimmed or a status row) is not chosen by a finger on it.
    if (auto cell = cellForRow(*ip); cell && !cell->isUserInteractionEnabled()) return;
    // Recorded before the selection checks below, because the lift must still reach tapRow to put
    // away an open delete button even where rows cannot be selected.
    rowTouch_ = touches.front();
    touchedRow_ = ip;
    if (editing_ ? !allowsSelectionDuringEditing_ : !allowsSelection_) return;
    if (deleteConfirmationRow_) return;
    auto self = sharedAs<TableView>();
    auto dl = delegate();
    if (dl && !dl->shouldHighlight(*this, *ip)) return;
    if (auto cell = cellForRow(*ip)) cell->setHighlighted(true, false);
    if (dl) dl->didHighlight(*this, *ip);
}

// The row is not followed while the finger moves; touchesEnded compares the row under the finger
// with the one it landed on.
void TableView::touchesMoved(const TouchSet&, const Event*) {}

void TableView::touchesEnded(const TouchSet& touches, const Event* event) {
    (void)event;
    if (!rowTouch_ || std::find(touches.begin(), touches.end(), rowTouch_) == touches.end()) return;
    auto self = sharedAs<TableView>();
    // The tracking state is cleared before any callback runs, so a delegate that reloads the table
    // or starts something new finds no touch in progress.
    auto touch = std::move(rowTouch_);
    rowTouch_.reset();
    auto ip = touchedRow_;
    touchedRow_.reset();
    if (!ip) return;
    auto cell = cellForRow(*ip);
    if (cell && cell->isHighlighted()) {
        cell->setHighlighted(false, false);
        if (auto dl = delegate()) dl->didUnhighlight(*this, *ip);
    }
    // Only a lift over the row where the finger landed counts as a tap.
    if (indexPathForRowAtPoint(touch->locationIn(this)) == ip) tapRow(*ip);
}

// Ends the touch as touchesEnded does, highlight included, but selects nothing.
void TableView::touchesCancelled(const TouchSet& touches, const Event* event) {
    (void)event;
    if (!rowTouch_ || std::find(touches.begin(), touches.end(), rowTouch_) == touches.end()) return;
    auto self = sharedAs<TableView>();
    rowTouch_.reset();
    auto ip = touchedRow_;
    touchedRow_.reset();
    if (!ip) return;
    auto cell = cellForRow(*ip);
    if (cell && cell->isHighlighted()) {
        cell->setHighlighted(false, false);
        if (auto dl = delegate()) dl->didUnhighlight(*this, *ip);
    }
}

// Editing.

TableViewCellEditingStyle TableView::editingStyleFor(const IndexPath& indexPath) {
    auto ds = dataSource();
    // The data source decides first whether the row can be edited at all; only then does the
    // delegate choose the style, with Delete when it has no preference.
    if (!ds || !ds->canEdit(*this, indexPath)) return TableViewCellEditingStyle::None;
    auto dl = delegate();
    auto style = dl ? dl->editingStyleForRow(*this, indexPath) : std::nullopt;
    return style.value_or(TableViewCellEditingStyle::Delete);
}

void TableView::setEditing(bool editing, bool animated) {
    if (editing_ == editing) return;
    auto self = sharedAs<TableView>();
    // Must come before editing_ changes, as hideDeleteConfirmation reads it to decide whether the
    // delegate is owed a didEndEditing.
    if (deleteConfirmationRow_) hideDeleteConfirmation();
    editing_ = editing;
    auto ds = dataSource();
    // Only cells on display are switched over; configureCell applies the mode to those made later.
    for (auto& [ip, cell] : visibleCells_) {
        cell->setEditingStyle(editing ? editingStyleFor(ip) : TableViewCellEditingStyle::None);
        cell->setReorderControlAllowed(editing && ds && ds->canMove(*this, ip));
        cell->setEditing(editing, animated);
    }
    setNeedsLayout();
}

void TableView::showDeleteConfirmation(const IndexPath& indexPath) {
    ensureLoaded();
    if (!rowExists(indexPath)) return;
    auto self = sharedAs<TableView>();
    if (deleteConfirmationRow_ == indexPath) return;
    // One row at most shows the button. The previous one is closed first, so the delegate hears
    // its end before the next beginning.
    if (deleteConfirmationRow_) hideDeleteConfirmation();
    auto dl = delegate();
    // The button alone counts as editing a single row. In editing mode the whole table is being
    // edited already, so neither the beginning nor the end is reported.
    if (!editing_ && dl) dl->willBeginEditing(*this, indexPath);
    // Set before the cell is fetched, since fetching may create it and configureCell then reads
    // this value.
    deleteConfirmationRow_ = indexPath;
    if (auto cell = cellForRow(indexPath)) {
        auto title = dl ? dl->titleForDeleteConfirmation(*this, indexPath) : std::nullopt;
        cell->showDeleteConfirmation(title.value_or("Delete"));
    }
}

void TableView::hideDeleteConfirmation() {
    if (!deleteConfirmationRow_) return;
    auto self = sharedAs<TableView>();
    // The path is copied and the member cleared before the delegate is told, so a query or another
    // call from the callback finds the button already gone.
    auto row = *deleteConfirmationRow_;
    deleteConfirmationRow_.reset();
    auto it = visibleCells_.find(row);
    if (it != visibleCells_.end()) it->second->hideDeleteConfirmation();
    if (!editing_) {
        if (auto dl = delegate()) dl->didEndEditing(*this, row);
    }
}

// Carries out a move made by hand: the delegate may redirect the target, the data source changes
// its data, and the table then follows with a batch of its own. moveRow has to come before
// applyBatch, which asks the data source for the new counts.
void TableView::moveRowByUser(const IndexPath& from, const IndexPath& to) {
    ensureLoaded();
    if (!rowExists(from)) return;
    auto self = sharedAs<TableView>();
    auto ds = dataSource();
    if (!ds || !ds->canMove(*this, from)) return;
    auto dl = delegate();
    IndexPath target = dl ? dl->targetIndexPathForMove(*this, from, to) : to;
    ds->moveRow(*this, from, target);
    if (target == from) return;
    UpdateBatch batch("row", "table view");
    batch.moveRow(from, target);
    applyBatch(batch);
}

void TableView::accessoryButtonTapped(TableViewCell& cell) {
    auto ip = indexPathForCell(cell);
    if (!ip) return;
    auto self = sharedAs<TableView>();
    if (auto dl = delegate()) dl->accessoryButtonTapped(*this, *ip);
}

void TableView::editingControlTapped(TableViewCell& cell) {
    auto ip = indexPathForCell(cell);
    if (!ip) return;
    auto self = sharedAs<TableView>();
    if (cell.editingStyle() == TableViewCellEditingStyle::Delete) {
        // A second tap on the same control closes the button it opened. An insert control has no
        // such step and commits at once.
        if (deleteConfirmationRow_ == ip) {
            hideDeleteConfirmation();
        } else {
            showDeleteConfirmation(*ip);
        }
    } else if (cell.editingStyle() == TableViewCellEditingStyle::Insert) {
        if (auto ds = dataSource()) ds->commitEditingStyle(*this, TableViewCellEditingStyle::Insert, *ip);
    }
}

void TableView::deleteConfirmed(TableViewCell& cell) {
    auto ip = indexPathForCell(cell);
    if (!ip) return;
    auto self = sharedAs<TableView>();
    // Both the path and the mode are noted before the commit, because the data source usually
    // deletes the row there and may also end editing.
    bool wasEditing = editing_;
    // Cleared ahead of the commit, so the batch that removes the row has no open button to carry
    // over.
    deleteConfirmationRow_.reset();
    cell.hideDeleteConfirmation();
    if (auto ds = dataSource()) ds->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, *ip);
    if (!wasEditing) {
        if (auto dl = delegate()) dl->didEndEditing(*this, ip);
    }
}

void TableView::describeProperties(std::vector<std::string>& items) const {
    ScrollView::describeProperties(items);
    if (style_ == TableViewStyle::Grouped) items.push_back("style = grouped");
    if (editing_) items.push_back("editing = YES");
}

void TableView::layoutSectionIndex() {
    std::size_t rows = 0;
    for (const auto& section : sections_) rows += section.rowTops.size();
    // The index is left out when there are no titles or too few rows in all sections together. An
    // existing view is hidden, not removed, and serves again when the conditions are met.
    if (sectionIndexTitles_.empty() || rows < sectionIndexMinimumDisplayRowCount_) {
        if (indexView_) indexView_->setHidden(true);
        return;
    }
    if (!indexView_) {
        // The table owns the index view and the view owns these callbacks, so a strong reference
        // would keep the table alive for ever.
        std::weak_ptr<TableView> weakSelf = sharedAs<TableView>();
        indexView_ = TableIndexView::create(
            [weakSelf](std::size_t index) {
                if (auto self = weakSelf.lock()) self->scrollToSectionIndex(index);
            },
            [weakSelf](bool tracking) {
                // A finger on the index moves through the sections, not the rows under it.
                if (auto self = weakSelf.lock()) self->panGestureRecognizer()->setEnabled(!tracking && self->isScrollEnabled());
            });
        addSubview(indexView_);
    }
    indexView_->setHidden(false);
    indexView_->setTitles(sectionIndexTitles_, sectionIndexColor_.value_or(tintColor()));
    indexView_->setBackgroundColor(sectionIndexBackgroundColor_.value_or(Color::clear()));
    // Fixed over the visible part of the table, whatever its scrolling.
    Rect b = bounds();
    EdgeInsets inset = contentInset();
    // Given in content coordinates, where the bounds origin moves with scrolling, so the frame has
    // to be set again at each layout to keep the column in place. The height leaves out both
    // insets and does not go below zero.
    indexView_->setFrame(Rect(b.maxX() - TableIndexView::kWidth, b.minY() + inset.top, TableIndexView::kWidth,
                              std::max(0.0, b.height() - inset.top - inset.bottom)));
    bringSubviewToFront(indexView_.get());
}

}  // namespace platform::ui
