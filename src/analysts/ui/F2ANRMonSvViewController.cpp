/*
 * Runs a grid screen whose columns can be sorted from their headers and whose panel above the grid
 * slides away as the grid scrolls. Each loaded grid is wrapped in an F2ANRMarketViewData; a header
 * tap opens a sort screen, and applying it updates the stored options, the provider's arrow and
 * the wrapped data before one reload. The panel follows the grid's content offset through an
 * observer, which is taken off while the screen itself moves the grid, during rotation and after a
 * link is opened. Popups and timers reach the screen through weak pointers, so they do not keep it
 * alive.
 */
#include "src/analysts/ui/F2ANRMonSvViewController.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "src/analysts/F2ANRDateRange.h"
#include "src/analysts/ui/F2ANRDataGridDataProvider.h"
#include "src/analysts/ui/F2ANRMarketViewData.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/datagrid/F2DataGridController.h"
#include "src/datagrid/datasources/F2GridSortViewController.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/tablegrid/F2TableGridFixedRowCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverContainerView.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/shell/popover/F2PopoverController.h"

namespace ui = platform::ui;

namespace {

std::string anrUpper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

F2ANRMonSvViewController::~F2ANRMonSvViewController() {
    // Ends the observation and a pending tooltip timer with the screen; their callbacks hold weak
    // pointers and would find nothing to act on.
    removeGridContentOffsetObserver();
    if (m_tooltipTimer) m_tooltipTimer->invalidate();
}

void F2ANRMonSvViewController::setupWithUserContext(const std::string& title, const std::string& componentID,
                                                    const std::optional<std::string>& security) {
    // The lines below use m_dataGrid and its controller unchecked, so both must exist once the
    // base setup has returned.
    F2MonSvGridViewController::setupWithUserContext(title, componentID, security);
    m_sortOptions = GridSortOptions{};
    auto provider = F2ANRDataGridDataProvider::create();
    provider->setEnableHeaderSelection(true);
    // Header taps come back to didSelectHeaderCell through this delegate.
    provider->setHeaderSelectionDelegate(std::weak_ptr<F2DataGridDataHeaderSelectionDelegate>(sharedAs<F2ANRMonSvViewController>()));
    m_dataGrid->dataGridController()->setDataProvider(provider);
    m_dateRange = std::make_shared<F2ANRDateRange>();
    m_addedAsContentOffsetObserver = false;
    // Sort types remembered per column belong to the previous setup; a kept one would preselect
    // the wrong type for a new grid's column of the same number.
    m_columnSortTypeCache.clear();
    m_hidesAccessoryViewOnScroll = true;
}

void F2ANRMonSvViewController::viewDidLoad() {
    F2MonSvGridViewController::viewDidLoad();
    // Lets even a grid with few rows be pulled, which yields the offset changes that slide the
    // panel.
    if (auto grid = m_dataGrid->gridView()) grid->setAlwaysBounceVertical(true);
}

void F2ANRMonSvViewController::viewDidAppear(bool animated) {
    F2MonSvGridViewController::viewDidAppear(animated);
    // Puts back the observer that openGridLink removed when it pushed another screen.
    addGridContentOffsetObserver();
}

// --- Grid data ------------------------------------------------------------------------------

std::shared_ptr<F2ANRMarketViewData> F2ANRMonSvViewController::makeSortedData(const std::shared_ptr<F2MarketViewData>& gridData) {
    return F2ANRMarketViewData::create(gridData);
}

// Every grid loaded is wrapped and sorted by the sort in force (refreshes keep the user's sort).
std::shared_ptr<F2GridViewData> F2ANRMonSvViewController::gridDataProxyWithData(const std::shared_ptr<F2MarketViewData>& gridData) {
    // The wrapper is both kept and handed to the grid as its model, so a later sort through
    // m_sortedData changes what the grid shows on its next reload.
    m_sortedData = makeSortedData(gridData);
    if (m_sortedData) m_sortedData->sortWithSortOptions(m_sortOptions);
    return m_sortedData;
}

void F2ANRMonSvViewController::loadGrid(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                                        const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options) {
    F2MonSvGridViewController::loadGrid(gridData, gridID, gridName, options);
}

// --- Sorting --------------------------------------------------------------------------------

bool F2ANRMonSvViewController::isNonSortableColumn(const std::string& headerText) {
    // The whole heading must match once upper-cased: "1 Yr Rtn" is refused sorting, while a longer
    // heading that merely contains "RETURN" is not.
    static constexpr const char* kNonSortableColumns[] = {"RETURN", "BENCHMARK", "OUTPERFORM", "1 YR RTN", "BARR"};
    const std::string name = anrUpper(headerText);
    return std::any_of(std::begin(kNonSortableColumns), std::end(kNonSortableColumns), [&](const char* n) { return name == n; });
}

std::int32_t F2ANRMonSvViewController::cachedSortTypeForColumn(int column) const {
    auto found = m_columnSortTypeCache.find(column);
    // The fallback looks the same as a remembered absolute ascending type, so a caller that must
    // tell them apart asks hasCachedSortTypeForColumn first.
    return found == m_columnSortTypeCache.end() ? GridSortTypeAbsoluteAscending : found->second;
}

void F2ANRMonSvViewController::didSelectHeaderCell(F2GridView&, F2TableGridHeaderCell& cell) {
    // Deselecting comes first, so that each early return below leaves the header without a
    // highlight.
    cell.setSelected(false, true);
    if (dynamic_cast<F2TableGridFixedRowCell*>(&cell) != nullptr) return;
    const std::string text = cell.textLabel() ? cell.textLabel()->text() : std::string();
    auto cellView = std::static_pointer_cast<ui::View>(cell.shared_from_this());
    // A header without text has nothing to sort by here; it brings up the ratings tooltip,
    // pointing at the tapped cell.
    if (text.empty()) {
        showRecommendationsPopover(cellView);
        return;
    }
    if (isNonSortableColumn(text)) return;
    const int column = static_cast<int>(cell.colNumber());
    std::int32_t type = GridSortTypeAbsoluteAscending;
    // The type last applied to this column wins. Otherwise a date column starts as descending,
    // which F2ANRMarketViewData answers with server order, and other columns as absolute
    // ascending.
    if (hasCachedSortTypeForColumn(column)) {
        type = cachedSortTypeForColumn(column);
    } else if (m_sortedData) {
        auto header = m_sortedData->dataForHeaderCellAtRow(0, column);
        const std::string title = header ? header->stringValue.value_or("") : "";
        if (title == "Date" || title == "As of") type = GridSortTypeAbsoluteDescending;
    }
    // These options only preset the sort screen; the grid is not sorted until they are applied
    // there.
    showSortOptions(GridSortOptions{column, GridSortOptionWithinGroups, type}, cellView, false);
}

void F2ANRMonSvViewController::showSortOptions(GridSortOptions options, const std::shared_ptr<ui::View>& fromCell, bool isNumeric) {
    // A non-null m_sortViewController means a sort screen was opened and not yet cleared. Off the
    // pad a further request is ignored; on the pad it either closes the visible popover or, if
    // that popover is no longer the visible one, drops the leftovers and opens a new one.
    if (m_sortViewController) {
        if (!onPad()) return;
        // A second header tap closes the open sort popover.
        if (m_sortPopover && F2PopoverController::visiblePopover() == m_sortPopover) {
            m_sortPopover->dismissPopoverAnimated(true);
            m_sortPopover.reset();
            m_sortViewController.reset();
            return;
        }
        m_sortPopover.reset();
        m_sortViewController.reset();
    }
    m_sortViewController = F2GridSortViewController::create(userContext(), options, isNumeric, false);
    m_sortViewController->setDelegate(std::weak_ptr<F2GridSortViewControllerDelegate>(sharedAs<F2ANRMonSvViewController>()));
    auto navigation = ui::NavigationController::create(m_sortViewController);
    // A popover needs a cell to point at, so without one the pad also gets the full presentation.
    // m_sortPopover then stays null, by which dismissSortScreen tells the two cases apart.
    if (onPad() && fromCell) {
        m_sortPopover = F2PopoverController::presentViewController(navigation, fromCell);
        if (m_sortPopover) m_sortPopover->setDelegate(std::weak_ptr<F2PopoverControllerDelegate>(sharedAs<F2MonSvGridViewController>()));
    } else {
        presentViewController(navigation, true);
    }
}

void F2ANRMonSvViewController::dismissSortScreen() {
    if (m_sortPopover) {
        m_sortPopover->dismissPopoverAnimated(true);
        m_sortPopover.reset();
    } else if (m_sortViewController) {
        dismissViewController(true);
    }
    // Cleared in both cases; otherwise the next header tap would be taken for one made while the
    // screen is open.
    m_sortViewController.reset();
}

void F2ANRMonSvViewController::sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController&, GridSortOptions options) {
    // Remembered under its column, so that the next tap on that header offers the same type again.
    setCachedSortType(options.sortType, options.sortColumn);
    dismissSortScreen();
    // Kept for gridDataProxyWithData, which sorts the next loaded grid by it.
    m_sortOptions = options;
    // The provider draws the arrow and the data orders the rows. Both get the options before
    // reloadView, so the redrawn headers and rows agree.
    if (auto provider = std::dynamic_pointer_cast<F2ANRDataGridDataProvider>(m_dataGrid->dataGridController()->dataProvider()))
        provider->setSortOptions(options);
    if (m_sortedData) m_sortedData->sortWithSortOptions(options);
    m_dataGrid->reloadView();
}

void F2ANRMonSvViewController::sortOptionsViewControllerDidCancel(F2GridSortViewController&) { dismissSortScreen(); }

void F2ANRMonSvViewController::popoverControllerDidDismissPopover(F2PopoverController& popover) {
    // Pointer identity picks out the sort popover; other popovers are left to the base class.
    // Closing it by a tap outside is a cancel, so the sort options stay as they were.
    if (m_sortPopover.get() == &popover) {
        m_sortPopover.reset();
        m_sortViewController.reset();
        return;
    }
    F2MonSvGridViewController::popoverControllerDidDismissPopover(popover);
}

// --- The ratings tooltip --------------------------------------------------------------------

void F2ANRMonSvViewController::showRecommendationsPopover(const std::shared_ptr<ui::View>& hotspot) {
    if (!m_tooltipView)
        m_tooltipView = F2EducationPopoverContainerView::create(
            view(), std::weak_ptr<F2EducationPopoverActionDelegate>(sharedAs<F2ANRMonSvViewController>()));
    // A tooltip that is still showing is kept as it is; a second tap only restarts its time below.
    if (m_tooltipView->subviews().empty()) {
        auto popover = F2EducationPopover::create(kTooltipKey, platform::Value::dictionary({{"displayText", platform::Value(kTooltipText)}}));
        m_tooltipView->showSinglePopover(popover, hotspot, false);
    }
    // Without this the timer of an earlier tap would go off during the new period and hide the
    // tooltip too soon.
    if (m_tooltipTimer) m_tooltipTimer->invalidate();
    std::weak_ptr<F2ANRMonSvViewController> weak = sharedAs<F2ANRMonSvViewController>();
    m_tooltipTimer = platform::RunLoop::main().scheduleTimer(kTooltipSeconds, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->hideRecommendationsPopover();
    });
}

// Passing null works because popoverActionClose ignores its argument and empties the whole
// container.
void F2ANRMonSvViewController::hideRecommendationsPopover() { popoverActionClose(nullptr); }

void F2ANRMonSvViewController::popoverActionClose(const std::shared_ptr<F2EducationPopover>&) {
    // No container exists before the first tooltip, yet rotation asks for hiding regardless. The
    // loop below reads the subviews afresh on each turn, since each removal shortens the list.
    if (!m_tooltipView) return;
    while (!m_tooltipView->subviews().empty()) m_tooltipView->subviews().back()->removeFromSuperview();
    m_tooltipView->setHidden(true);
}

// --- As-of range ----------------------------------------------------------------------------

std::optional<platform::Date> F2ANRMonSvViewController::maxAsOfDate() const {
    if (!m_dateRange || !m_core) return std::nullopt;
    // The local keeps the definitions alive while the raw pointer taken from it is in use.
    const auto defs = m_core->optionDefs();
    return m_dateRange->maxAsOfDateFromOptionDefList(defs.get());
}

std::optional<platform::Date> F2ANRMonSvViewController::minAsOfDate() const {
    if (!m_dateRange || !m_core) return std::nullopt;
    // Held in a local for the same reason as in maxAsOfDate.
    const auto defs = m_core->optionDefs();
    return m_dateRange->minAsOfDateFromOptionDefList(defs.get());
}

// --- Row commands ---------------------------------------------------------------------------

std::vector<std::string> F2ANRMonSvViewController::commandPieces(const std::string& command) {
    // Splits at commas, single quotes and square brackets and trims each piece: "ANR['12', '34']"
    // gives ANR, 12 and 34. Empty pieces are dropped, so a blank argument moves the later ones
    // forward: "ANR['', '34']" gives just ANR and 34.
    std::vector<std::string> pieces;
    std::string piece;
    auto flush = [&] {
        const auto first = piece.find_first_not_of(" \t\r\n");
        if (first != std::string::npos) {
            const auto last = piece.find_last_not_of(" \t\r\n");
            pieces.push_back(piece.substr(first, last - first + 1));
        }
        piece.clear();
    };
    for (char c : command) {
        if (c == ',' || c == '\'' || c == '[' || c == ']') flush();
        else piece += c;
    }
    // Text after the last separator has nothing behind it to trigger a flush, so it is stored
    // here.
    flush();
    return pieces;
}

std::shared_ptr<ui::ViewController> F2ANRMonSvViewController::gridLinkViewControllerWithLayout(const std::string&, const std::string&) {
    // openGridLink takes null as no screen to open and returns without pushing.
    return nullptr;
}

void F2ANRMonSvViewController::openGridLink(const std::string& layoutID, const std::string& gridID) {
    auto screen = gridLinkViewControllerWithLayout(layoutID, gridID);
    if (!screen) return;
    pushViewControllerCommand(screen);
    // Offset changes no longer slide the panel once another screen is pushed; viewDidAppear starts
    // the watching again.
    removeGridContentOffsetObserver();
}

void F2ANRMonSvViewController::performControllerCommand(const std::string& command) {
    const auto pieces = commandPieces(command);
    // Piece 0 is the command word, which this form does not check; pieces 1 and 2 are the layout
    // and grid IDs, and further pieces are ignored.
    if (pieces.size() < 3) {
        KXLOG_WARN(KXConsoleCategory::ANR, "ANR Landing performControllerCommand has too few args");
        return;
    }
    openGridLink(pieces[1], pieces[2]);
}

void F2ANRMonSvViewController::performControllerCommandArgs(const std::vector<std::string>& commandAndArgs) {
    // front() on an empty list would be undefined.
    if (commandAndArgs.empty()) return;
    performControllerCommand(commandAndArgs.front(), std::vector<std::string>(commandAndArgs.begin() + 1, commandAndArgs.end()));
}

void F2ANRMonSvViewController::performControllerCommand(const std::string& command, const std::vector<std::string>& args) {
    if (command != "ANR") {
        KXLOG_WARN(KXConsoleCategory::ANR, "ANR given unrecognised command string - %s", command.c_str());
        // Nothing is opened on this path, so the row that was tapped must not stay selected.
        m_dataGrid->deselectLastSelectedRow();
        return;
    }
    // An argument that was not given stays apart from an empty one: the log shows "<nil>" for the
    // first and '' for the second. Either is refused.
    const std::optional<std::string> layoutID = args.size() > 0 ? std::optional<std::string>(args[0]) : std::nullopt;
    const std::optional<std::string> gridID = args.size() > 1 ? std::optional<std::string>(args[1]) : std::nullopt;
    if (layoutID && !layoutID->empty() && gridID && !gridID->empty()) {
        openGridLink(*layoutID, *gridID);
        return;
    }
    KXLOG_WARN(KXConsoleCategory::ANR, "ANR requires both layout ID and grid ID when executing controller command");
    KXLOG_WARN(KXConsoleCategory::ANR, "    layoutID: '%s' gridID: '%s'", layoutID ? layoutID->c_str() : "<nil>",
               gridID ? gridID->c_str() : "<nil>");
    m_dataGrid->deselectLastSelectedRow();
}

// --- The sliding panel ----------------------------------------------------------------------

double F2ANRMonSvViewController::topPositionForGrid() const {
    if (!ui::isLandscape(interfaceOrientation())) return 0;
    // This is the highest place the grid's top edge may slide to: 20 in landscape off the pad, 0
    // otherwise.
    return onPad() ? 0 : 20;
}

void F2ANRMonSvViewController::addGridContentOffsetObserver() {
    // Calling this repeatedly is harmless: the flag prevents a second observation. Without a panel
    // or a grid the flag stays false, so a later layout pass or appearance tries again.
    if (m_addedAsContentOffsetObserver || !m_accessoryViewContainer) return;
    auto grid = m_dataGrid->gridView();
    if (!grid) return;
    std::weak_ptr<F2ANRMonSvViewController> weak = sharedAs<F2ANRMonSvViewController>();
    m_contentOffsetObservation = grid->keyValueObservable().observe(ui::ScrollView::kContentOffsetKey, [weak](const platform::KeyValueChange&) {
        // The conditions are read at each change, so hiding the panel or turning the sliding off
        // takes effect without removing the observer.
        auto self = weak.lock();
        if (!self || !self->m_accessoryViewContainer || self->m_accessoryViewContainer->isHidden() || !self->m_hidesAccessoryViewOnScroll)
            return;
        self->tuneGridOffsetAndLocation();
    });
    m_addedAsContentOffsetObserver = true;
}

void F2ANRMonSvViewController::removeGridContentOffsetObserver() {
    if (!m_addedAsContentOffsetObserver) return;
    m_contentOffsetObservation.reset();
    m_addedAsContentOffsetObserver = false;
}

double F2ANRMonSvViewController::accessorySlide() const { return m_hidesAccessoryViewOnScroll ? m_accessorySlide : 0; }

// Turns scrolling into movement of the panel and grid frames until the panel is fully hidden or
// fully shown; what is left over stays as content offset. Called by the observer for each change
// of the offset.
void F2ANRMonSvViewController::tuneGridOffsetAndLocation() {
    auto grid = m_dataGrid->gridView();
    if (!grid || !m_gridContainer || !m_accessoryViewContainer) return;
    // place sets the content offset, which would call this method again from within itself if the
    // observer were still on. The paths below run to the end, where it is added back.
    removeGridContentOffsetObserver();
    const double T = topPositionForGrid();
    const double panel = m_accessoryViewContainer->frame().height();
    const ui::Point offset = grid->contentOffset();
    const double y = offset.y;
    const double top = m_gridContainer->frame().minY();
    auto place = [&](double newTop, double newY) {
        // The slide is kept, so that every later layout pass puts panel and grid where they are now.
        m_accessorySlide = panel + T - newTop;
        // The grid always reaches the bottom of the view: in a view 600 high, a new top of 70
        // leaves it 530.
        const double height = view()->bounds().height();
        m_gridContainer->setFrame(ui::Rect{m_gridContainer->frame().minX(), newTop, m_gridContainer->frame().width(),
                                           std::max(0.0, height - newTop)});
        // Reads the container's bounds, so the container's frame has to be set first.
        m_dataGrid->setGridFrame(m_gridContainer->bounds());
        ui::Rect accessory = m_accessoryViewContainer->frame();
        // Keeps the panel's lower edge on the grid's top edge: a panel 100 high over a top of 70
        // starts at -30.
        accessory.origin.y = newTop - accessory.height();
        m_accessoryViewContainer->setFrame(accessory);
        grid->setContentOffset(ui::Point{offset.x, newY});
    };
    // Take panel 100, T 0 and top 100. At y 30 the top moves to 70 and the offset returns to 0; at
    // y 130 the top stops at 0 and the remaining 30 scrolls the rows. Pulling back from top 0 with
    // y -40 gives top 40 and offset 0, while y -130 gives top 100 and leaves -30 as the pull
    // beyond the edge.
    if (y > 0 && top > T) {
        // Scrolling up: the panel and the grid move together until the panel is gone.
        place(std::max(T, top - y), std::max(0.0, y - panel));
    } else if (y < 0 && top < panel + T) {
        // Pulled down: the panel comes back first.
        place(std::min(panel + T, top - y), std::min(0.0, y + panel));
    }
    addGridContentOffsetObserver();
}

void F2ANRMonSvViewController::viewDidLayoutSubviews() {
    // The base lays the panel and the grid out, slid as far as the scrolling took them.
    F2MonSvGridViewController::viewDidLayoutSubviews();
    // Covers a panel or grid that was not there when the screen appeared; otherwise the flag makes
    // this do nothing.
    addGridContentOffsetObserver();
    if (m_restoreOffsetAfterRotation) {
        // Cleared before the offset is set, so the restore happens once per rotation and later
        // layout passes leave the user's scrolling alone.
        m_restoreOffsetAfterRotation = false;
        auto grid = m_dataGrid->gridView();
        if (grid && m_accessoryViewContainer && !m_accessoryViewContainer->isHidden() && m_hidesAccessoryViewOnScroll)
            grid->setContentOffset(ui::Point{grid->contentOffset().x, m_rememberedYOffset});
    }
}

void F2ANRMonSvViewController::willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    if (m_hidesAccessoryViewOnScroll) {
        auto grid = m_dataGrid->gridView();
        // Read before the base class handles the rotation, while the offset is still the user's
        // own; viewDidLayoutSubviews puts it back.
        m_rememberedYOffset = grid ? grid->contentOffset().y : 0;
        m_restoreOffsetAfterRotation = true;
    }
    // Offset changes caused by the rotation must not be taken for scrolling and slide the panel.
    removeGridContentOffsetObserver();
    F2MonSvGridViewController::willRotateToInterfaceOrientation(orientation, duration);
    // The tooltip was placed against a header cell in the old orientation.
    hideRecommendationsPopover();
}

void F2ANRMonSvViewController::didRotateFromInterfaceOrientation(ui::InterfaceOrientation fromOrientation) {
    F2MonSvGridViewController::didRotateFromInterfaceOrientation(fromOrientation);
    // Does nothing if a layout pass during the rotation has already added the observer.
    addGridContentOffsetObserver();
}
