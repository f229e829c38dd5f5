/*
 * Turns the loader's rows into what a grid view asks for: cells, colours, links, header titles,
 * column widths. A reply enters at marketDataUpdatedDataCells(), which empties the caches, takes
 * the rows through setRows(), works out widths and column types again and then tells the delegate.
 * The grid's calls afterwards read rows_, sections_ and those caches, so that order must hold.
 * Header titles and types come from the first column model of the loader's view data. Objects need
 * setUp() before use, which create() runs ahead of the first load.
 */
#include "src/datagrid/market/F2MarketDataSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/text/Strings.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/gridview/F2GridTextSizes.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/links/F2GridLink.h"
#include "src/datagrid/market/F2MarketCellSizes.h"
#include "src/datagrid/market/F2MarketDataSection.h"
#include "src/datagrid/market/F2MarketDataSourceDelegate.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/foundation/kxcpplib/viewlib/ColumnGroup.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"

namespace {

namespace trait = platform::ui::accessibility_trait;

// The header row of a component: the model's depth less the component's depth from the bottom.
long headerRowOf(const ColumnComponent& component, int depth) {
    // Row 0 is the top. With a depth of 3, a component 3 from the bottom is on row 0 and one 1
    // from the bottom on row 2, the row bottomHeaderRow() gives.
    return static_cast<long>(depth) - component.depthFromBottom();
}

// Appends the components of `components` on header row `row`, walking into groups above it and
// stopping the list at the first component below it.
void addComponentsForRow(long row, const std::vector<std::shared_ptr<ColumnComponent>>& components, int depth,
                         std::vector<std::shared_ptr<ColumnComponent>>& result) {
    for (const auto& component : components) {
        if (!component) continue;
        const long at = headerRowOf(*component, depth);
        if (at == row) {
            result.push_back(component);
        } else if (at < row) {
            // A plain column above the wanted row adds nothing, so the result can have fewer
            // entries than the grid has columns, and an index into it is a place on that header
            // row.
            if (const auto* group = dynamic_cast<const ColumnGroup*>(component.get())) {
                addComponentsForRow(row, group->childColumnComponents(), depth, result);
            }
        } else {
            // Ends the walk of this list alone; the caller goes on with the components after the
            // group it walked into.
            return;
        }
    }
}

// A plain column counts as 1 and a group as the sum of its children, so a group of two columns and
// a subgroup of three gives 5. A group without children gives 0, which callers must expect.
int countBottomLeafNodes(const ColumnComponent& component) {
    const auto* group = dynamic_cast<const ColumnGroup*>(&component);
    if (!group) return 1;
    int leaves = 0;
    for (const auto& child : group->childColumnComponents()) {
        if (child) leaves += countBottomLeafNodes(*child);
    }
    return leaves;
}

// Adds up the titles of the plain columns at any depth below `components`. The names of the groups
// themselves are not measured, so a long group title does not widen the result.
template <class TitleWidth>
double realWidthOfBottomLevelLeafs(const std::vector<std::shared_ptr<ColumnComponent>>& components,
                                   const TitleWidth& titleWidth) {
    double width = 0;
    for (const auto& component : components) {
        if (!component) continue;
        if (const auto* group = dynamic_cast<const ColumnGroup*>(component.get())) {
            width += realWidthOfBottomLevelLeafs(group->childColumnComponents(), titleWidth);
        } else {
            width += titleWidth(component->name());
        }
    }
    return width;
}

}  // namespace

// Stores the delegate and no more: shared_from_this() can't be used until a shared_ptr owns the
// object, so the loader and observers wait for setUp().
F2MarketDataSource::F2MarketDataSource(const Passkey&, std::weak_ptr<F2MarketDataSourceDelegate> delegate)
    : delegate_(std::move(delegate)) {}

// Does not run setUp() either, so rawData_ is null at first. parameters(), viewData() and
// sortOptions() answer with empty values then, while viewKey() and refreshData() need the loader.
F2MarketDataSource::F2MarketDataSource(Subclass, std::weak_ptr<F2MarketDataSourceDelegate> delegate)
    : delegate_(std::move(delegate)) {}

std::shared_ptr<F2MarketDataSource> F2MarketDataSource::create(const std::string& viewKey, std::int32_t appId,
                                                               std::weak_ptr<F2MarketDataSourceDelegate> delegate,
                                                               Parameters parameters) {
    auto dataSource = std::make_shared<F2MarketDataSource>(Passkey{}, std::move(delegate));
    dataSource->setUp(viewKey, appId, std::move(parameters));
    // Comes after setUp(), so that the delegate link and the loading observer are in place when
    // the first load starts.
    dataSource->refreshData();
    return dataSource;
}

void F2MarketDataSource::setUp(const std::string& viewKey, std::int32_t appId, Parameters parameters) {
    rawData_ = F2MarketsRawData::create(viewKey, appId, std::move(parameters));
    rawData_->setDelegate(std::static_pointer_cast<F2MarketsRawDataDelegate>(shared_from_this()));

    // The observers' callbacks capture a weak pointer because this object keeps their tokens: a
    // strong one would make a cycle and the data source would never be destroyed.
    std::weak_ptr<F2MarketDataSource> weak = shared_from_this();
    loadingObservation_ = rawData_->dataProvider()->addObserver(ViewLibDataProvider::kLoadingKey, [weak](bool loading) {
        if (auto self = weak.lock()) self->loadingChanged(loading);
    });
    lockObservation_ = std::make_unique<platform::ObserverToken>(platform::NotificationCenter::defaultCenter().addObserver(
        F2MarketDataLockStatusChangedNotification, [weak](const platform::Notification& notification) {
            auto self = weak.lock();
            // The poster is the lock manager: it is the status to read.
            auto manager = std::static_pointer_cast<const F2MarketDataLockManager>(notification.object);
            if (self && manager) self->marketDataLockStatusChanged(manager->status());
        }));

    const F2GridMode mode = F2GridUI::currentMode();
    // The mode is read once here for cell fonts and padding, and cellSizes_ is built with the same
    // two fonts that fontForColumn() gives the cells. Changing a font later without rebuilding
    // cellSizes_ would make the measured widths wrong for the text drawn.
    gridFont_ = F2GridUI::fontGeneralCellForMode(mode);
    firstColumnFont_ = F2GridUI::fontFirstColumnCellForMode(mode);
    columnPadding_ = static_cast<float>(F2GridUI::widthColumnPaddingForMode(mode));
    cellSizes_ = std::make_unique<F2MarketCellSizes>(firstColumnFont_, gridFont_);

    // Read, changed and written back, so that the other fields of the options keep the loader's
    // values.
    GridSortOptions options = rawData_->sortOptions();
    options.sortOption = GridSortOptionNone;
    rawData_->setSortOptions(options);

    enableSeeMore_ = true;
    autoRefreshInterval_ = kDefaultAutoRefreshInterval;
    cacheMaxWidth_ = 0;
    cacheMaxNumberOfColumns_ = 0;
}

F2MarketDataSource::~F2MarketDataSource() {
    if (refreshTimer_) refreshTimer_->invalidate();
}

const std::string& F2MarketDataSource::viewKey() const { return rawData_->viewKey(); }

void F2MarketDataSource::refreshData() {
    KXLOG_INFO(KXConsoleCategory::VIEWLIB, "refreshData: %s", viewKey().c_str());
    rawData_->reloadData();
}

// Makes the same request as refreshData(); just the log line tells a load fired by the timer from
// one asked for.
void F2MarketDataSource::autorefreshData() {
    KXLOG_INFO(KXConsoleCategory::VIEWLIB, "autorefreshFired: %s", viewKey().c_str());
    rawData_->reloadData();
}

void F2MarketDataSource::setAutoRefreshEnabled(bool enabled) {
    autoRefreshEnabled_ = enabled;
    if (enabled) {
        KXLOG_INFO(KXConsoleCategory::VIEWLIB, "autorefreshEnabled: %s", viewKey().c_str());
        // A second call to enable must not overwrite the only handle to a live timer. The running
        // timer also keeps its schedule.
        if (isAutoRefreshTimerRunning()) return;
        // The timer holds the data source: the owner switches auto-refresh off before letting go.
        auto self = shared_from_this();
        refreshTimer_ = platform::RunLoop::main().scheduleTimer(autoRefreshInterval_, true,
                                                                [self](platform::Timer&) { self->autorefreshData(); });
    } else {
        KXLOG_INFO(KXConsoleCategory::VIEWLIB, "autorefreshDisabled: %s", viewKey().c_str());
        // Invalidated before the handle is dropped, as reset() alone just gives up this object's
        // reference. Switching off twice does no harm.
        if (refreshTimer_) refreshTimer_->invalidate();
        refreshTimer_.reset();
    }
}

bool F2MarketDataSource::isAutoRefreshTimerRunning() const { return refreshTimer_ && refreshTimer_->isValid(); }

void F2MarketDataSource::setParameters(ParameterList parameters) {
    rawData_->setParameters(std::move(parameters));
    // Asks for the old data to be cleared, where refreshData() makes a plain reload.
    rawData_->reloadDataClearingOldData(true);
}

ParameterList F2MarketDataSource::parameters() const { return rawData_ ? rawData_->parameters() : ParameterList{}; }

std::shared_ptr<ViewData> F2MarketDataSource::viewData() const { return rawData_ ? rawData_->viewData() : nullptr; }

// Takes the loader's rows again after the new options are set, without a request. The column
// caches stay as they are and the delegate is not called.
void F2MarketDataSource::setSortOptions(GridSortOptions options) {
    rawData_->setSortOptions(options);
    setRows(rawData_->rows(), rawData_->sections().value_or(F2MarketsRawData::Sections{}));
}

GridSortOptions F2MarketDataSource::sortOptions() const { return rawData_ ? rawData_->sortOptions() : GridSortOptions{}; }

void F2MarketDataSource::setRows(const F2MarketsRawData::RowLists& rows, const F2MarketsRawData::Sections& sections) {
    F2MarketsRawData::RowLists previous = rows;  // `rows` may be rows_ itself
    // After the swap rows_ holds the new rows and `previous` the ones shown until now. cellSizes_
    // works from the difference, so it must be given exactly the rows it was given last.
    previous.swap(rows_);
    sections_ = sections;
    // Serves objects that have not been through setUp(), where cellSizes_ is still null.
    if (!cellSizes_) cellSizes_ = std::make_unique<F2MarketCellSizes>(firstColumnFont_, gridFont_);
    // A reply shown as the loader lays it out, in place of the rows its changes were found
    // against: only the changed cells are looked at. Otherwise every place is compared.
    if (replyChanges_ && *replyChanges_ && rawData_ && rows_ == rawData_->rows() && previous == rawData_->replacedRows()) {
        // The paths in the list are places in the loader's own layout. The two row comparisons in
        // the condition make sure that they name the same cells here; with other rows on either
        // side, a changed cell could be missed and its column keep an old width.
        cellSizes_->updateCells(previous, rows_, **replyChanges_);
    } else {
        // A sort change comes this way, as replyChanges_ is null outside a reply, and so does a
        // reply without a list of changes.
        cellSizes_->update(previous, rows_);
    }
    // The grid asks on every layout pass: counted once per rows set.
    maxCellsInARow_ = 0;
    for (const auto& list : rows_) {
        // Rows may differ in length and the longest sets the grid's column count: rows of 5, 7 and
        // 6 cells give 7 columns.
        for (const auto& row : list) maxCellsInARow_ = std::max(maxCellsInARow_, static_cast<std::size_t>(row->dataCellCount()));
    }
}

void F2MarketDataSource::loadingChanged(bool loading) {
    auto delegate = this->delegate();
    if (!delegate) return;
    if (loading) delegate->dataSourceWillUpdate(*this);
    else delegate->dataSourceDidUpdate(*this);
}

void F2MarketDataSource::marketDataLockStatusChanged(std::int32_t status) {
    // Only the step into the acquired status counts. The same status posted twice in a row loads
    // once; losing the lock and getting it back loads again.
    const bool unlocked = status == F2MarketDataLockStatusAcquired && lastLockStatus_ != F2MarketDataLockStatusAcquired;
    lastLockStatus_ = status;
    // The data the server refused while locked is asked for again; the timer is the owner's.
    if (unlocked) refreshData();
}

// ---- Loader results ----

void F2MarketDataSource::marketDataUpdatedDataCells(F2MarketsRawData& rawData, const ChangedCells& changedCells,
                                                    platform::Date requestTime) {
    // Must come first: adjustedSizeForColumn() and textForHeaderColumn() return what they find
    // cached, so entries left from the last reply would hide the new widths and titles.
    bustCaches();
    lastUpdate_ = requestTime;
    // Points at the caller's argument, so it is valid for this call alone. It is set just around
    // setRows() and cleared after it, or a later sort would read a list that is gone.
    replyChanges_ = &changedCells;
    setRows(rawData.rows(), rawData.sections().value_or(F2MarketsRawData::Sections{}));
    replyChanges_ = nullptr;
    // Needs the new rows measured, so it follows setRows(). It precedes the delegate's call
    // because a grid that reloads from there asks for widths and alignments at once.
    doPostUpdateCalculations();
    if (auto delegate = this->delegate()) {
        ChangedCells shown;
        delegate->newDataAvailableInDataSource(*this, shownChangedCells(changedCells, shown), requestTime);
    }
}

void F2MarketDataSource::marketDataRequestCompeletedWithTimestamp(F2MarketsRawData&, platform::Date timestamp) {
    KXLOG_INFO(KXConsoleCategory::VIEWLIB, "dataRefreshComplete: %s timestamp: %f", viewKey().c_str(),
               timestamp.secondsSince1970);
    if (auto delegate = this->delegate()) delegate->dataSourceRequestCompeletedWithTimestamp(*this, timestamp);
}

void F2MarketDataSource::marketDataRequestCachedWithTimestamp(F2MarketsRawData&, platform::Date timestamp) {
    KXLOG_INFO(KXConsoleCategory::VIEWLIB, "dataRefreshCached: %s timestamp: %f", viewKey().c_str(),
               timestamp.secondsSince1970);
}

// Only logs: the rows, sizes and caches of the last reply stay in place, so the grid can go on
// showing them.
void F2MarketDataSource::marketDataRequestFailedWithError(F2MarketsRawData&, const platform::Error& error) {
    KXLOG_INFO(KXConsoleCategory::VIEWLIB, "dataRefreshFailed: %s withError: %s", viewKey().c_str(),
               error.description().c_str());
}

// ---- Grid data source ----

std::size_t F2MarketDataSource::numberOfSectionsInGridView(F2GridView&) { return rows_.size(); }

// A section past the end has 0 rows.
std::size_t F2MarketDataSource::numberOfRowsForGridView(F2GridView&, std::size_t section) {
    return section < rows_.size() ? rows_[section].size() : 0;
}

// The section is ignored: sections share one column count, that of the longest row, so a shorter
// row has places without a cell.
std::size_t F2MarketDataSource::numberOfColumnsForGridView(F2GridView&, std::size_t) { return maxCellsInARow_; }

// One fixed height for the rows; the tallest cell that cellSizes_ keeps for a column plays no part
// here.
double F2MarketDataSource::heightForRow(F2GridView&, std::size_t, std::size_t) { return kF2GridTunableDataRowHeght; }

std::shared_ptr<F2GridViewCell> F2MarketDataSource::cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                                               std::size_t section) {
    if (section >= rows_.size() || row >= rows_[section].size() ||
        column >= static_cast<std::size_t>(rows_[section][row]->dataCellCount())) {
        KXLOG_ERROR(KXConsoleCategory::MARKETS,
                    "Market grid cell out of bounds section:%d row:%d column:%d but only have %lu sections",
                    static_cast<int>(section), static_cast<int>(row), static_cast<int>(column),
                    static_cast<unsigned long>(rows_.size()));
        // A plain cell stands in, so the grid still gets one to place. With rows of 5 and 7 cells
        // the grid has 7 columns, and columns 5 and 6 of the short row end here.
        return F2MarketDataGridCell::cell();
    }
    const auto& data = rows_[section][row]->dataCellAt(static_cast<int>(column));
    // The cell may be one used before at another place, so font, padding, borders, alignment and
    // colours are set anew below. An attribute set for some columns only would show up in others
    // after reuse.
    auto cell = F2GridViewCell::createOrDequeueFromGridView<F2MarketDataGridCell>(grid);
    cell->showData(data);
    cell->setCellHighlightedTextColor(UIColorF2Theme::F2black());
    cell->setPaddingVertical(columnPadding_);
    cell->setPaddingHorizontalLeft(columnPadding_);
    cell->setPaddingHorizontalRight(columnPadding_);
    cell->setFont(fontForColumn(column));
    cell->setContentAlignment(textAlignmentForColumn(column).value_or(platform::ui::TextAlignment::Left));
    cell->setCellBorder(column == 0 ? (F2GridCellBorderLeft | F2GridCellBorderRight | F2GridCellBorderBottom)
                                    : (F2GridCellBorderNone | F2GridCellBorderRight | F2GridCellBorderBottom));
    cell->setBackgroundColor(UIColorF2Theme::gridBackgroundColor());
    cell->setCellTextColor(column == 0 ? UIColorF2Theme::F2white() : textColorForDataCell(*data));
    const auto headerRows = numberOfHeaderRows().value_or(0);
    // The count is unsigned, so it is tested before 1 is taken off: 0 - 1 would wrap to a huge row
    // number. With 3 header rows the title is read from row 2, the lowest.
    const std::string title = headerRows > 0 ? textForHeaderColumn(column, headerRows - 1).value_or("") : "";
    const auto traits = trait::kLink | (column == 0 ? trait::kNone : trait::kUpdatesFrequently);
    if (headerRows > 0) F2AccessibilityUtil::applyTo(*cell, title, title, traits);
    else F2AccessibilityUtil::applyAddTraits(*cell, traits);
    cell->showData(data, false);
    return cell;
}

// Refreshes a cell already made by cellForRow(). Font, padding, borders and alignment depend on
// the place and not on the value, so they are left alone; the colour, accessibility label and data
// are set again.
void F2MarketDataSource::updateCell(F2GridView&, F2GridViewCell& cell, const platform::ui::IndexPath& path) {
    const std::size_t section = path.indexAt(0);
    const std::size_t row = path.indexAt(1);
    // Paths run section, row, column. One with two parts names a row and is taken as its first
    // column.
    const std::size_t column = path.length() < 3 ? 0 : path.indexAt(2);
    // The grid asks only for cells it shows; a path outside the rows changes nothing.
    if (section >= rows_.size() || row >= rows_[section].size() ||
        column >= static_cast<std::size_t>(rows_[section][row]->dataCellCount())) {
        return;
    }
    auto* marketCell = dynamic_cast<F2MarketDataGridCell*>(&cell);
    if (!marketCell) return;
    const auto& data = rows_[section][row]->dataCellAt(static_cast<int>(column));
    // The first column keeps the white that cellForRow() gave it, whatever its data type.
    if (column != 0) marketCell->setCellTextColor(textColorForDataCell(*data));
    F2AccessibilityUtil::applyAddTraits(*marketCell,
                                        trait::kLink | (column == 0 ? trait::kNone : trait::kUpdatesFrequently));
    if (const auto headerRows = numberOfHeaderRows().value_or(0); headerRows > 0) {
        F2AccessibilityUtil::applyLabel(*marketCell, textForHeaderColumn(column, headerRows - 1).value_or(""));
    }
    marketCell->showData(data, true);
}

double F2MarketDataSource::heightForSectionHeader(F2GridView&, std::size_t section) {
    // sections_ is empty when the loader has no sections, even if rows_ holds lists, so its own
    // size is tested. A hidden section also takes no height.
    if (section >= sections_.size() || !sections_[section]->isVisible()) return 0;
    return kF2GridTunableSectionHeaderHeight;
}

std::optional<platform::ui::TextAlignment> F2MarketDataSource::textAlignmentForColumn(std::size_t column) {
    // typeOfColumn() answers DEFAULT for a column it doesn't know, so columns are left-aligned
    // when there is no header model, and numbers go right once their types are known.
    switch (typeOfColumn(column)) {
        case Column::DEFAULT:
        case Column::STRING:
        case Column::SECURITY:
            return platform::ui::TextAlignment::Left;
        default:
            return platform::ui::TextAlignment::Right;
    }
}

std::vector<std::shared_ptr<F2GridLink>> F2MarketDataSource::linksForCellInSection(F2GridView&, std::size_t section,
                                                                                   std::size_t row) {
    std::vector<std::shared_ptr<F2GridLink>> links;
    if (section >= rows_.size() || row >= rows_[section].size()) return links;
    for (const auto& text : rows_[section][row]->links()) links.push_back(F2GridLink::create(text));
    return links;
}

std::shared_ptr<F2GridLink> F2MarketDataSource::linkForGridSection(F2GridView&, std::size_t section) {
    if (section >= sections_.size()) return nullptr;
    const auto& link = sections_[section]->link();
    // An empty link counts as none, the same test that headerViewForSection() uses for its See
    // More button.
    if (!link || link->empty()) return nullptr;
    return F2GridLink::create(*link);
}

void F2MarketDataSource::didTapSeeMoreButtonInSection(std::size_t section) {
    if (auto delegate = this->delegate()) delegate->dataSourceDidSelectSection(*this, section);
}

platform::ui::Color F2MarketDataSource::textColorForDataCell(const DataCell& cell) {
    const auto bySign = [](double value, bool negated) {
        // NaN needs its own test: it compares false with everything, so it would otherwise fall
        // through as "no rise" and be painted red.
        if (std::isnan(value) || value == 0) return UIColorF2Theme::F2amber();
        // For a value of -1.5, CHANGE gives red and NEGATIVE_CHANGE, where a fall is the good
        // direction, gives green.
        const bool rise = negated ? value < 0 : value > 0;
        return rise ? UIColorF2Theme::F2green() : UIColorF2Theme::F2red();
    };
    switch (cell.type()) {
        case Column::REAL:
        case Column::PRICE: {
            // The sign is read from the text as shown, not from the number: "+1.25" is green,
            // "-1.25" red, and "1.25" or an empty text amber.
            const std::string& text = cell.displayString();
            if (!text.empty() && text[0] == '+') return UIColorF2Theme::F2green();
            if (!text.empty() && text[0] == '-') return UIColorF2Theme::F2red();
            return UIColorF2Theme::F2amber();
        }
        case Column::CHANGE:
            return bySign(cell.numericValue(), false);
        case Column::NEGATIVE_CHANGE:
            return bySign(cell.numericValue(), true);
        default:
            return UIColorF2Theme::F2amber();
    }
}

// ---- Column header model ----

const F2MarketDataSource::Components* F2MarketDataSource::firstModelContent() const {
    const auto view = viewData();
    if (!view || view->columnModels().empty() || !view->columnModels().front()) return nullptr;
    // Points into the column model, which the view data owns. It holds only while the loader keeps
    // that data, so use it at once and don't store it across a reload.
    return &view->columnModels().front()->columnModelContent();
}

F2MarketDataSource::Components F2MarketDataSource::headerRowComponents(std::size_t headerRow) const {
    Components result;
    const auto* content = firstModelContent();
    if (!content) return result;
    // viewData() needs no test here, as the content just found came from its first column model.
    addComponentsForRow(static_cast<long>(headerRow), *content, viewData()->columnModels().front()->getDepth(), result);
    return result;
}

std::size_t F2MarketDataSource::bottomHeaderRow() const {
    const auto view = viewData();
    if (!view || view->columnModels().empty() || !view->columnModels().front()) return 0;
    const int depth = view->columnModels().front()->getDepth();
    // Depth 3 gives row 2, but depth 1 and no header at all both give 0. Callers that must tell
    // these apart check the depth or numberOfHeaderRows() as well.
    return depth > 0 ? static_cast<std::size_t>(depth - 1) : 0;
}

std::optional<std::size_t> F2MarketDataSource::numberOfHeaderRows() {
    const auto view = viewData();
    if (!view || view->columnModels().empty() || !view->columnModels().front()) return 0;
    // Clamped before the cast, since a negative depth would turn into a huge row count.
    return static_cast<std::size_t>(std::max(view->columnModels().front()->getDepth(), 0));
}

std::optional<std::size_t> F2MarketDataSource::numberOfHeaderColumnsInRow(std::size_t headerRow) {
    return headerRowComponents(headerRow).size();
}

std::optional<bool> F2MarketDataSource::isVisibleHeaderRow(std::size_t headerRow) {
    if (!firstModelContent()) return false;
    if (headerRow == 0) return true;
    // A lower row is shown as soon as one group above it shows its child headers: a hiding group
    // followed by a showing one gives true. A plain column met before such a group ends the search
    // with false.
    for (const auto& component : headerRowComponents(headerRow - 1)) {
        const auto* group = dynamic_cast<const ColumnGroup*>(component.get());
        if (!group) return false;
        if (!group->hideChildHeaders()) return true;
    }
    return false;
}

std::optional<double> F2MarketDataSource::widthForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                               std::size_t headerRow) {
    const auto components = headerRowComponents(headerRow);
    if (headerColumn >= components.size()) return 0.0;
    std::size_t first = 0;
    // The leaves of the components to the left give the first grid column under this header. After
    // a group of 2, a group of 3 starts at column 2 and covers columns 2, 3 and 4.
    for (std::size_t i = 0; i < headerColumn; ++i) first += static_cast<std::size_t>(countBottomLeafNodes(*components[i]));
    const int leaves = countBottomLeafNodes(*components[headerColumn]);
    // A group without columns below it takes no width.
    if (leaves < 1) return 0.0;
    double width = 0;
    for (std::size_t column = first; column < first + static_cast<std::size_t>(leaves); ++column) {
        // Adds the rounded widths the grid uses for the columns themselves, so a group's edge
        // meets the edge of its last column.
        width += widthForColumn(grid, column);
    }
    return width;
}

std::optional<std::string> F2MarketDataSource::textForHeaderColumn(std::size_t headerColumn, std::size_t headerRow) {
    // The key is row first, the other way round from the arguments. Titles are kept until
    // bustCaches(); the empty answer for a column out of range is not kept.
    const auto key = std::make_pair(headerRow, headerColumn);
    if (auto hit = cachedHeaderTitles_.find(key); hit != cachedHeaderTitles_.end()) return hit->second;
    const auto components = headerRowComponents(headerRow);
    if (headerColumn >= components.size()) return std::string();
    std::string title = F2GridUI::textForHeader(components[headerColumn]->name());
    cachedHeaderTitles_[key] = title;
    return title;
}

bool F2MarketDataSource::isGroupComponentInColumn(std::size_t headerColumn, std::size_t headerRow) {
    const auto components = headerRowComponents(headerRow);
    return headerColumn < components.size() && dynamic_cast<const ColumnGroup*>(components[headerColumn].get());
}

// ---- Column sizing ----

Column::Type F2MarketDataSource::typeOfColumn(std::size_t column) const {
    // The list is filled by doPostUpdateCalculations() and emptied by bustCaches(), so between the
    // two, or without header rows, columns are of type DEFAULT.
    if (column >= cacheBottomColumnComponentsForRows_.size()) return Column::DEFAULT;
    const auto* leaf = dynamic_cast<const Column*>(cacheBottomColumnComponentsForRows_[column].get());
    return leaf ? leaf->type() : Column::DEFAULT;
}

const platform::ui::Font& F2MarketDataSource::fontForColumn(std::size_t column) const {
    return column == 0 ? firstColumnFont_ : gridFont_;
}

// Measures the title afresh at each call; keptHeaderWidthForTitle() gets its width the same way
// but through the kept text sizes.
double F2MarketDataSource::headerRealWidthForTitle(const std::string& title) {
    const auto font = F2GridUI::fontHeaderForMode(F2GridUI::currentMode());
    return std::ceil(F2GridUI::sizeWithFont(font, F2GridUI::textForHeader(title)).width);
}

double F2MarketDataSource::realWidthForHeaderColumn(std::size_t headerColumn, std::size_t headerRow) const {
    const auto components = headerRowComponents(headerRow);
    if (headerColumn >= components.size()) return 0;
    const auto& component = components[headerColumn];
    // A group is as wide as the titles of its plain columns together; its own title is not
    // counted.
    if (const auto* group = dynamic_cast<const ColumnGroup*>(component.get())) {
        return realWidthOfBottomLevelLeafs(group->childColumnComponents(),
                                           [this](const std::string& title) { return keptHeaderWidthForTitle(title); });
    }
    return keptHeaderWidthForTitle(component->name());
}

double F2MarketDataSource::headerRealWidthForColumn(std::size_t column) const {
    const auto* content = firstModelContent();
    if (!content || content->empty()) return 0;
    // Looks at the lowest header row and measures the component's own name, without the walk into
    // groups that realWidthForHeaderColumn() makes.
    const auto components = headerRowComponents(bottomHeaderRow());
    if (components.size() < column + 1) return 0;
    return keptHeaderWidthForTitle(components[column]->name());
}

double F2MarketDataSource::keptHeaderWidthForTitle(const std::string& title) const {
    auto font = F2GridUI::fontHeaderForMode(F2GridUI::currentMode());
    // Kept sizes hold for one font. The mode is read at each call, so when it brings another
    // header font the old sizes are dropped and titles are measured again.
    if (!headerSizes_ || !(headerSizes_->font() == font)) headerSizes_ = std::make_unique<F2GridTextSizes>(std::move(font));
    return std::ceil(headerSizes_->sizeOf(F2GridUI::textForHeader(title)).width);
}

platform::ui::Size F2MarketDataSource::calculateRealSizeForColumn(std::size_t column) const {
    double width = cellSizes_ ? cellSizes_->widestInColumn(column) : 0;
    const double height = cellSizes_ ? cellSizes_->tallestInColumn(column) : 0;
    const auto view = viewData();
    const bool hasHeader = view && !view->columnModels().empty() && view->columnModels().front() &&
                           view->columnModels().front()->getDepth() > 0;
    // bottomHeaderRow() gives 0 when there is no model too, hence the separate hasHeader test. The
    // header can widen a column but adds nothing to its height.
    const double header = hasHeader ? realWidthForHeaderColumn(column, bottomHeaderRow()) : 0;
    width = std::max(width, header);
    KXLOG_DEBUG(KXConsoleCategory::GRIDS, "%p Calc. real size [sections: %d] [col: %d] [real width: %f]",
                static_cast<const void*>(this), static_cast<int>(rows_.size()), static_cast<int>(column), width);
    return {width, height};
}

platform::ui::Size F2MarketDataSource::calculateAdjustedSizeForColumn(std::size_t column) const {
    auto size = calculateRealSizeForColumn(column);
    size.width = std::max(size.width, static_cast<double>(kF2GridTunableColumnMinSize));
    // The steps run in order: minimum, title plus reserved room, padding, cap. With cells 42 wide,
    // a title of 50, 10 reserved and a padding of 4, the width is 60 + 8 = 68, given a minimum
    // below 60 and a cap above 68.
    size.width = std::max(size.width, headerRealWidthForColumn(column) + reservedWidthInHeader_);
    size.width += 2.0 * columnPadding_;
    const F2GridMode mode = F2GridUI::currentMode();
    const double cap = column == 0 ? F2GridUI::widthMaxForSecurityColumnForMode(mode)
                                   : F2GridUI::widthMaxForDataColumnForMode(mode);
    // The cap comes last and so includes the padding: text in a capped column has the cap less
    // twice the padding.
    size.width = std::min(size.width, cap);
    return size;
}

platform::ui::Size F2MarketDataSource::adjustedSizeForColumn(std::size_t column) {
    const auto key = static_cast<std::int32_t>(column);
    // A width is worked out once per column and then kept until the next reply empties the cache.
    if (auto hit = cacheAdjustedColSizes_.find(key); hit != cacheAdjustedColSizes_.end()) return hit->second;
    const auto size = calculateAdjustedSizeForColumn(column);
    cacheAdjustedColSizes_[key] = size;
    return size;
}

// Drops what depends on the last reply's rows and column model. cellSizes_ and headerSizes_ stay:
// they go by text and font, and cellSizes_ must still match the rows before setRows() replaces
// them.
void F2MarketDataSource::bustCaches() {
    cacheAdjustedColSizes_.clear();
    cachedHeaderTitles_.clear();
    cacheMaxWidth_ = 0;
    cacheMaxNumberOfColumns_ = 0;
    cacheBottomColumnComponentsForRows_.clear();
}

void F2MarketDataSource::doPostUpdateCalculations() {
    for (const auto& list : rows_) {
        if (list.empty()) continue;
        // The first row of a list stands for the whole list here, unlike maxCellsInARow_, which
        // looks at every row.
        const auto columns = static_cast<std::size_t>(list.front()->dataCellCount());
        double width = 0;
        for (std::size_t column = 0; column < columns; ++column) width += adjustedSizeForColumn(column).width;
        // The widest list wins. The maximum can only grow in this loop, so it relies on
        // bustCaches() having set it to 0, or a table that got narrower would keep its old width.
        cacheMaxWidth_ = std::max(cacheMaxWidth_, static_cast<float>(width));
        cacheMaxNumberOfColumns_ = std::max(cacheMaxNumberOfColumns_, static_cast<std::uint32_t>(columns));
    }
    if (numberOfHeaderRows().value_or(0) > 0) {
        const auto row = bottomHeaderRow();
        // Keeps the lowest header row's components by column, which is where typeOfColumn() finds
        // the types for alignment.
        cacheBottomColumnComponentsForRows_ = headerRowComponents(row);
        if (cacheBottomColumnComponentsForRows_.size() != numberOfHeaderColumnsInRow(row).value_or(0)) {
            cacheBottomColumnComponentsForRows_.clear();
        }
    }
}

double F2MarketDataSource::widthForColumn(F2GridView& grid, std::size_t column) {
    double width = adjustedSizeForColumn(column).width;
    const double available = grid.frame().size.width;
    // Spare width is shared equally: 1000 available for 800 of columns in 5 columns adds 40 to
    // each, so one of 160 becomes 200. The count is 0 until rows have arrived, and the test
    // prevents a division by it.
    if (available > cacheMaxWidth_ && cacheMaxNumberOfColumns_ != 0) {
        width += (available - cacheMaxWidth_) / cacheMaxNumberOfColumns_;
    }
    KXLOG_DEBUG(KXConsoleCategory::GRIDS, "[col: %d]  [available: %f] [max: %f] [width: %f]", static_cast<int>(column),
                available, static_cast<double>(cacheMaxWidth_), width);
    // Rounds to the nearest whole point column by column, so the sum can miss the available width
    // slightly: three columns of 33.33 become 33 each, 99 in a grid of 100.
    return std::floor(width + 0.5);
}

// ---- Section headers ----

std::shared_ptr<platform::ui::View> F2MarketDataSource::headerViewForSection(F2GridView&, std::size_t section) {
    if (section >= sections_.size()) return nullptr;
    // All rows form one sorted list: no section headers.
    if (sortOptions().sortOption == GridSortOptionAllRows) return nullptr;
    const auto& description = *sections_[section];
    // Unicode case mapping, so that accented and non-Latin titles are upper-cased too.
    const std::string title = platform::text::toUpper(description.title().value_or(""));
    // The header gets this object as its delegate and the section's index, which
    // didTapSeeMoreButtonInSectionHeaderView() reads back to know which section was tapped.
    auto header = F2SeeMoreTableSectionHeader::headerWithTitle(
        title, std::static_pointer_cast<F2SeeMoreTableSectionHeaderDelegate>(shared_from_this()),
        static_cast<std::int32_t>(section));
    // The button needs both the switch and a link that is not empty.
    header->setShowSeeMoreButton(enableSeeMore_ && description.link() && !description.link()->empty());
    header->setContentMargin(kSectionHeaderContentMargin);
    return header;
}

void F2MarketDataSource::didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader& header) {
    // The header's index is signed; a negative one is taken as section 0 so that the cast can't
    // give a huge number.
    didTapSeeMoreButtonInSection(static_cast<std::size_t>(std::max(header.sectionIndex(), 0)));
}
