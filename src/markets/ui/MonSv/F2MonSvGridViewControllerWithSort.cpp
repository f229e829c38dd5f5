/*
 * Lets a grid be sorted by tapping a column header. A tap in didSelectHeaderCell is checked
 * against m_sortedData and passed to showSortOptions, which opens the dialog; the dialog reports
 * back through the delegate methods. Applying a choice stores it in m_sortOptions, hands it to the
 * data provider, sorts the rows and reloads the view. m_sortOptions also orders freshly loaded
 * data in gridDataProxyWithData, so it has to be reset before a different grid loads.
 */
#include "src/markets/ui/MonSv/F2MonSvGridViewControllerWithSort.h"

#include "platform/ui/NavigationController.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/datagrid/F2DataGridController.h"
#include "src/datagrid/datagrid/F2ExtendedDataGridDataProvider.h"
#include "src/datagrid/datasources/F2GridSortViewController.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/marketview/F2ExtendedMarketViewData.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/datagrid/tablegrid/F2TableGridFixedRowCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/shell/popover/F2PopoverController.h"

namespace ui = platform::ui;

void F2MonSvGridViewControllerWithSort::setupWithUserContext(const std::string& title, const std::string& componentID,
                                                             const std::optional<std::string>& security) {
    // m_dataGrid is used unchecked below, so it must exist once the base call returns.
    F2MonSvGridViewController::setupWithUserContext(title, componentID, security);
    setDefaultSort();
    auto provider = F2ExtendedDataGridDataProvider::create();
    provider->setEnableHeaderSelection(true);
    // The provider is reached through m_dataGrid, which this controller holds, so a weak reference
    // back keeps the two from owning each other.
    provider->setHeaderSelectionDelegate(std::weak_ptr<F2DataGridDataHeaderSelectionDelegate>(sharedAs<F2MonSvGridViewControllerWithSort>()));
    m_dataGrid->dataGridController()->setDataProvider(provider);
    m_columnSortTypeCache.clear();
}

// Keeps the grid as tall as its container. Position and width are carried over from the current
// frame, and the frame is set only when the heights differ, so a layout pass that changes nothing
// does not trigger another resize.
void F2MonSvGridViewControllerWithSort::viewDidLayoutSubviews() {
    F2MonSvGridViewController::viewDidLayoutSubviews();
    if (auto grid = m_dataGrid->gridView(); grid && m_gridContainer) {
        ui::Rect frame = grid->frame();
        if (frame.height() != m_gridContainer->bounds().height()) {
            m_dataGrid->setGridFrame(ui::Rect{frame.x(), frame.y(), frame.width(), m_gridContainer->bounds().height()});
        }
    }
}

// The fallback applies to columns without an entry. didSelectHeaderCell tests for an entry first
// and starts such columns from the relative ascending type instead.
std::int32_t F2MonSvGridViewControllerWithSort::cachedSortTypeForColumn(int column) const {
    auto found = m_columnSortTypeCache.find(column);
    return found == m_columnSortTypeCache.end() ? GridSortTypeAbsoluteAscending : found->second;
}

// Cached types are keyed by column index, and the same index can mean another column in another
// grid, so they are dropped together with the sort.
void F2MonSvGridViewControllerWithSort::onLoadedGridIDChanged() {
    setDefaultSort();
    m_columnSortTypeCache.clear();
    // A provider of another type yields null from the cast and is left alone.
    if (auto provider = std::dynamic_pointer_cast<F2ExtendedDataGridDataProvider>(m_dataGrid->dataGridController()->dataProvider())) {
        provider->setSortOptions(m_sortOptions);
    }
}

void F2MonSvGridViewControllerWithSort::loadGrid(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                                                 const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options) {
    // m_lastLoadedGridID starts empty and an empty optional differs from every string, so the
    // first load resets too. Reloading the same ID keeps the chosen sort. The reset precedes the
    // base load because gridDataProxyWithData sorts by m_sortOptions.
    if (m_lastLoadedGridID != gridID) onLoadedGridIDChanged();
    m_lastLoadedGridID = gridID;
    F2MonSvGridViewController::loadGrid(gridData, gridID, gridName, options);
}

// Wraps the incoming data and sorts the wrapper before returning it. The same object stays in
// m_sortedData, so a later choice in the dialog can re-sort it in place without loading again.
std::shared_ptr<F2GridViewData> F2MonSvGridViewControllerWithSort::gridDataProxyWithData(const std::shared_ptr<F2MarketViewData>& gridData) {
    m_sortedData = F2ExtendedMarketViewData::create(gridData);
    m_sortedData->sortWithSortOptions(m_sortOptions);
    return m_sortedData;
}

void F2MonSvGridViewControllerWithSort::performControllerCommandWithComponentID(const std::string& componentID,
                                                                                const std::string& layoutID, const std::string& gridID,
                                                                                const std::string& title) {
    Init init;
    init.title = title;
    init.componentID = componentID;
    init.layoutID = layoutID;
    init.gridID = gridID;
    init.controlsConfig = controlsConfigForCommandWithComponentID(componentID);
    pushViewControllerCommand(create<F2MonSvGridViewControllerWithSort>(userContext(), std::move(init)));
}

void F2MonSvGridViewControllerWithSort::didSelectHeaderCell(F2GridView&, F2TableGridHeaderCell& cell) {
    // The header cell acts as a button, so its selection is cleared at once, even when the tap
    // leads to nothing.
    cell.setSelected(false, true);
    if (dynamic_cast<F2TableGridFixedRowCell*>(&cell) != nullptr) return;
    // The first data row is read further down, so empty data has to leave here.
    if (!m_sortedData || m_sortedData->dataRows() == 0) return;
    // Header rows count from 0: with 3 of them the last is row 2, and taps on rows 0 and 1 are
    // ignored.
    const int lastHeaderRow = m_sortedData->headerRowsWithoutFixedRows() - 1;
    if (static_cast<int>(cell.rowNumber()) != lastHeaderRow) return;
    const F2GridColumnRange range = m_sortedData->dataColumnRangeForHeaderRow(cell.rowNumber(), cell.colNumber());
    // The not-found marker is tested before the location is narrowed to int and used as a column.
    if (range.location == F2GridColumnRange::kNotFound) return;
    const int column = static_cast<int>(range.location);
    // Row 0 stands for the whole column: its cell decides whether the column can be sorted, which
    // a hi-lo line cannot, and whether the dialog treats it as numeric.
    auto first = m_sortedData->dataForDataCellAtRow(0, column);
    if (!first || first->type == F2GridCellDataTypeHiLoLine) return;
    const std::int32_t type = hasCachedSortTypeForColumn(column) ? cachedSortTypeForColumn(column) : GridSortTypeRelativeAscending;
    showSortOptions(GridSortOptions{column, GridSortOptionWithinGroups, type},
                    std::static_pointer_cast<ui::View>(cell.shared_from_this()), first->isNumericTypeAndData());
}

// On the pad a header tap toggles the dialog: if its popover is visible, the tap closes it and
// opens nothing. Elsewhere a dialog that is still held makes the call return without effect, so a
// second one is never stacked on it.
void F2MonSvGridViewControllerWithSort::showSortOptions(GridSortOptions options, const std::shared_ptr<ui::View>& fromCell,
                                                        bool isNumeric) {
    if (m_sortViewController) {
        const bool popoverShown = onPad() && m_sortPopover && F2PopoverController::visiblePopover() == m_sortPopover;
        if (onPad() && popoverShown) {
            m_sortPopover->dismissPopoverAnimated(true);
            m_sortPopover.reset();
            m_sortViewController.reset();
            return;
        }
        if (!onPad()) return;
        // On the pad a dialog whose popover is gone is released and a new one opens.
        m_sortPopover.reset();
        m_sortViewController.reset();
    }
    m_sortViewController = F2GridSortViewController::create(userContext(), options, isNumeric, false);
    m_sortViewController->setDelegate(std::weak_ptr<F2GridSortViewControllerDelegate>(sharedAs<F2MonSvGridViewControllerWithSort>()));
    auto navigation = ui::NavigationController::create(m_sortViewController);
    // A popover needs a cell to point at; without one the dialog is presented modally, as it is
    // off the pad.
    if (onPad() && fromCell) {
        m_sortPopover = F2PopoverController::presentViewController(navigation, fromCell);
        if (m_sortPopover) m_sortPopover->setDelegate(std::weak_ptr<F2PopoverControllerDelegate>(sharedAs<F2MonSvGridViewController>()));
    } else {
        presentViewController(navigation, true);
    }
}

// Closes the dialog the way it was opened, by popover or modally. Releasing m_sortViewController
// at the end matters because showSortOptions takes a held one as a dialog still open.
void F2MonSvGridViewControllerWithSort::dismissSortDialog() {
    if (m_sortPopover) {
        m_sortPopover->dismissPopoverAnimated(true);
        m_sortPopover.reset();
    } else if (m_sortViewController) {
        dismissViewController(true);
    }
    m_sortViewController.reset();
}

// The type is remembered for its column so the next tap there starts from it. The options arrive
// by value, so they stay valid after dismissSortDialog releases the screen that sent them.
void F2MonSvGridViewControllerWithSort::sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController&, GridSortOptions options) {
    setCachedSortType(options.sortType, options.sortColumn);
    dismissSortDialog();
    m_sortOptions = options;
    if (auto provider = std::dynamic_pointer_cast<F2ExtendedDataGridDataProvider>(m_dataGrid->dataGridController()->dataProvider())) {
        provider->setSortOptions(options);
    }
    // Rows are sorted before the reload so that the view reads them in the new order.
    if (m_sortedData) m_sortedData->sortWithSortOptions(options);
    m_dataGrid->reloadView();
}

void F2MonSvGridViewControllerWithSort::sortOptionsViewControllerDidCancel(F2GridSortViewController&) {
    if (m_sortViewController) dismissViewController(true);
    // A screen still held here would make showSortOptions ignore later header taps off the pad.
    m_sortViewController.reset();
}

// Compares by identity, because the base class may have popovers of its own; those are passed on
// to it.
void F2MonSvGridViewControllerWithSort::popoverControllerDidDismissPopover(F2PopoverController& popover) {
    if (m_sortPopover.get() == &popover) {
        m_sortPopover.reset();
        m_sortViewController.reset();
        return;
    }
    F2MonSvGridViewController::popoverControllerDidDismissPopover(popover);
}
