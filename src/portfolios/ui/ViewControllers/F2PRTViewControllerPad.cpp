/*
 * Turns the portfolio's view state into one flat grid table that reads as an expandable tree. The
 * set of expanded row ids is the shared state: a tap flips an id, reloadGridWithFlash rebuilds the
 * whole table from the model, and the cell and selection methods consult the same set. The table
 * holds an optional holdings section, then the totals, then the groups, so the delegate methods
 * ask isTotalsSection instead of relying on a fixed index. Around the grid, a switch swaps it with
 * the heat map, and popovers feed changed settings and sorting back into a rebuild.
 */
#include "src/portfolios/ui/ViewControllers/F2PRTViewControllerPad.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/datasources/F2GridSortViewController.h"
#include "src/datagrid/gridview/F2GridTunables.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/portfolios/Model/F2PrtViewStateModel.h"
#include "src/portfolios/Model/PrtParameters.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "src/portfolios/ui/Model/F2PRTDataSource.h"
#include "src/portfolios/ui/Model/F2PRTRowWrapper.h"
#include "src/portfolios/ui/Model/F2TableGridPRTRow.h"
#include "src/portfolios/ui/Model/F2TableGridPRTSection.h"
#include "src/portfolios/ui/ViewControllers/F2PRTBenchmarksViewController.h"
#include "src/portfolios/ui/Views/F2PRTTitleView.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"
#include "src/uihelpers/OvenView/F2OvenPieView.h"

namespace ui = platform::ui;
using platform::ui::IndexPath;

// Construction takes two steps because buildItems hands out weak pointers to the screen, which
// requires a shared pointer to own it already. Calling buildItems from the constructor would come
// too early.
std::shared_ptr<F2PRTViewControllerPad> F2PRTViewControllerPad::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                       const std::string& title, const std::string& viewKey) {
    auto screen = std::make_shared<F2PRTViewControllerPad>(userContext, title, viewKey);
    screen->buildItems();
    return screen;
}

F2PRTViewControllerPad::F2PRTViewControllerPad(const std::shared_ptr<F2UserContext>& userContext, const std::string& title,
                                               const std::string& viewKey)
    : F2PRTViewController(userContext, title, viewKey, true) {
    m_doesGridExpand = true;
}

void F2PRTViewControllerPad::buildItems() {
    if (auto item = stackItem()) {
        item->setHidesActionBar(false);
        item->setMasterViewTitle(std::string("All Portfolios"));
    }
    // Only the portfolio name goes in at this point; updateTitle replaces the title view once the
    // benchmark or the exceptions are to be shown.
    navigationItem()->setTitleView(F2PRTTitleView::titleViewWithTitle(m_portfolioName, std::nullopt, std::nullopt));
    // The screen owns the items and the items own their handlers, so a strong pointer captured
    // here would form a cycle and keep the screen alive for good. Each handler locks the weak
    // pointer and does nothing once the screen is gone.
    const std::weak_ptr<F2PRTViewControllerPad> weak = sharedAs<F2PRTViewControllerPad>();
    const F2ActionItemF2Toolbar::Target target = weak;
    m_prefItem = F2ActionItemF2Toolbar::prefItemTarget(target, [weak](ui::Control& sender, const ui::Event*) {
        if (auto self = weak.lock()) self->showPreferences(sender.sharedAs<ui::View>());
    });
    const auto news = [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->showNews();
    };
    const auto events = [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->showEVTS();
    };
    m_newsItem = F2ActionItemF2Toolbar::viewNewsItemTarget(target, news);
    // News and events each exist twice, with and without a title, sharing one handler.
    // layoutForOrientation picks which of the pair goes into the bar.
    m_newItemWithoutTitle = F2ActionItemF2Toolbar::viewNewsItemTitle("", target, news);
    m_EVTSItem = F2ActionItemF2Toolbar::viewEVTSItemTarget(target, events);
    m_EVTSItemWithoutTitle = F2ActionItemF2Toolbar::viewEVTSItemTitle("", target, events);
    m_benchmarksItem = F2ActionItem::itemWithTitle("Benchmarks", target, [weak](ui::Control& sender, const ui::Event*) {
        if (auto self = weak.lock()) self->showBenchmark(sender.sharedAs<ui::View>());
    });
    // Stays disabled until updateBenchmarksItemState runs through enableBenchmarksItemWhenReady.
    m_benchmarksItem->setEnabled(false);
    const auto itemFrame = m_benchmarksItem->frame();
    // The switch has two segments, so it takes twice the width of the benchmarks item: an item 90
    // wide gives a switch 180 wide at the same height.
    m_toggleHeatmapControl = F2SegmentedControl::create({0, 0, 2 * itemFrame.size.width, itemFrame.size.height});
    m_toggleHeatmapControl->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin);
    std::vector<KXSegmentedControl::Item> segments;
    segments.emplace_back(std::string(kTableTitle));
    segments.emplace_back(std::string(kHeatmapTitle));
    m_toggleHeatmapControl->setItems(std::move(segments));
    // Selected before the handler is attached below, so setting up the switch cannot call
    // toggleFromSwitch. Segment 0 agrees with viewDidLoad, which leaves the heat map hidden.
    m_toggleHeatmapControl->setSelectedSegment(0);
    m_toggleHeatmapControl->setStyle(2);
    m_toggleHeatmapControl->setDidSelectSegment([weak](F2SegmentedControl&, std::uint32_t) {
        if (auto self = weak.lock()) self->toggleFromSwitch();
    });
    // The action bar holds action items only: a holder of the switch's own size carries it, the
    // switch filling it from its origin.
    auto wrapper = F2ActionItem::create(0);
    wrapper->setFrame(m_toggleHeatmapControl->frame());
    wrapper->addSubview(m_toggleHeatmapControl);
    if (auto item = stackItem()) {
        item->setLeftActionItems(F2AppStackItem::ActionItems{wrapper});
        // A starting set with titles; layoutForOrientation replaces the right-hand items on later
        // layout passes, so a change to this list has to be made there too.
        item->setRightActionItems(F2AppStackItem::ActionItems{m_prefItem, m_benchmarksItem, m_EVTSItem, m_newsItem});
    }
}

void F2PRTViewControllerPad::viewDidLoad() {
    // The base goes first: the code below uses the view and m_gridView without checking them.
    F2PRTViewController::viewDidLoad();
    const auto background = UIColorF2Theme::gridBackgroundColor().value_or(ui::Color::black());
    view()->setBackgroundColor(background);
    m_gridView->setBackgroundColor(background);
    auto frame = m_gridView->frame();
    frame.origin.x = kGridInset;
    // The width shrinks by the same inset that moves the origin, which keeps the right edge on the
    // view's edge: in a view 1024 wide the grid starts at 10 and is 1014 wide.
    frame.size.width = view()->bounds().size.width - kGridInset;
    m_gridView->setFrame(frame);

    const auto mode = F2GridUI::currentMode();
    // One header view is built here and handed out again by headerViewForSection; its height is
    // also what heightForSectionHeader reports.
    m_aggregationHeader = ui::View::create({0, 0, 320, kF2GridTunableSectionHeaderHeight});
    if (auto pattern = ui::Image::named("global_section_hdr_btn_normal.png")) m_aggregationHeader->setBackgroundColor(ui::Color::patternWithImage(pattern));
    m_aggregationHeaderLabel = ui::Label::create(m_aggregationHeader->bounds());
    m_aggregationHeaderLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_aggregationHeaderLabel->setTextColor(UIColorF2Theme::F2amber());
    // Starting text, shown until a refresh with changed parameters brings the name of the first
    // aggregation.
    m_aggregationHeaderLabel->setText("GICS SECTORS");
    m_aggregationHeaderLabel->setFont(m_firstColFont);
    const double inset = F2GridUI::widthColumnPaddingForMode(mode);
    // The left inset is taken off the width as well, so the label ends with the header: an inset
    // of 8 in a header 320 wide leaves a label of 312. The flexible width set above lets it follow
    // when the header is resized.
    m_aggregationHeaderLabel->setFrame({inset, 0, m_aggregationHeader->bounds().size.width - inset, m_aggregationHeader->bounds().size.height});
    m_aggregationHeaderLabel->setBackgroundColor(ui::Color::clear());
    F2AccessibilityUtil::markAsTerminalElement(*m_aggregationHeaderLabel, m_aggregationHeaderLabel->text(), ui::accessibility_trait::kHeader);
    m_aggregationHeader->addSubview(m_aggregationHeaderLabel);

    m_expandedImage = ui::Image::named("grid_expanded_indicator.png");
    m_expansionImage = ui::Image::named("grid_expansion_indicator.png");
    // Black-tinted copies serve as the highlighted images that createOrCellFromGrid puts on the
    // first column's cells.
    m_expandedImageHighlighted = UIImageF2Utils::imageWithOverlayColor(m_expandedImage, ui::Color::black());
    m_expansionImageHighlighted = UIImageF2Utils::imageWithOverlayColor(m_expansionImage, ui::Color::black());

    // The heat map starts hidden to match the switch on "Table"; toggleFromSwitch compares the
    // segment with these hidden flags, so the two have to start in agreement.
    m_pieView->setHidden(true);
    view()->addSubview(m_pieView);
    view()->addSubview(m_gridView);
    updateToolbarItems();
}

void F2PRTViewControllerPad::viewWillLayoutSubviews() {
    F2PRTViewController::viewWillLayoutSubviews();
    layoutForOrientation();
}

// Lays out for the orientation passed in rather than the one the screen reports, so the result
// doesn't depend on when the screen's own value changes during the rotation.
void F2PRTViewControllerPad::willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    F2PRTViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    layoutForOrientation(orientation);
}

void F2PRTViewControllerPad::layoutForOrientation() { layoutForOrientation(ui::Screen::main().interfaceOrientation()); }

void F2PRTViewControllerPad::layoutForOrientation(ui::InterfaceOrientation orientation) {
    const bool landscape = ui::isLandscape(orientation);
    // The view is asked for its split controller only once it is loaded; before that the items
    // keep their titles.
    const auto split = isViewLoaded() ? F2SplitViewController::f2SplitViewController(view()) : nullptr;
    // Titles are dropped only when all three conditions hold: landscape, a split controller around
    // the view, and its layout equal to 1. In portrait the titled items are used whatever the
    // split's layout is.
    const bool beside = landscape && split && split->currentLayout() == 1;
    if (auto item = stackItem())
        item->setRightActionItems(F2AppStackItem::ActionItems{m_prefItem, m_benchmarksItem, beside ? m_EVTSItemWithoutTitle : m_EVTSItem,
                                                              beside ? m_newItemWithoutTitle : m_newsItem});
}

void F2PRTViewControllerPad::onBenchmarksChanged() {
    updateTitle();
    updateBenchmarksItemState();
}

// Rebuilds the title view from scratch. With a benchmark named "Index A" the second text is "vs
// Index A"; without one it is passed as absent rather than as an empty string.
void F2PRTViewControllerPad::updateTitle() {
    const auto benchmark = selectedBenchmarkName();
    navigationItem()->setTitleView(F2PRTTitleView::titleViewWithTitle(
        m_portfolioName, benchmark ? std::optional<std::string>("vs " + *benchmark) : std::nullopt, exceptionsText()));
}

void F2PRTViewControllerPad::updateBenchmarksItemState() { enableBenchmarksItemWhenReady(m_benchmarksItem.get()); }

void F2PRTViewControllerPad::toggleFromSwitch() {
    // The switch is created in buildItems, before the view loads, so the grid and the heat map may
    // not exist yet.
    if (!m_toggleHeatmapControl || !m_gridView || !m_pieView) return;
    const auto segment = m_toggleHeatmapControl->selectedSegment();
    // Acting only on a disagreement makes repeated calls harmless: choosing segment 1 while the
    // heat map is already visible meets neither condition and toggles nothing.
    if ((segment == 0 && m_gridView->isHidden()) || (segment == 1 && m_pieView->isHidden())) toggleContent();
}

void F2PRTViewControllerPad::showHeatmap(const std::shared_ptr<ui::View>&) {
    if (!m_gridView || m_gridView->isHidden()) return;
    // The switch decides what it shows: put it on "Heatmap" first, so it flips and stays in step.
    if (m_toggleHeatmapControl) m_toggleHeatmapControl->setSelectedSegment(1);
    // If setting the segment has already run the handler, this second call finds segment and view
    // in agreement and does nothing.
    toggleFromSwitch();
    updateToolbarItems();
}

void F2PRTViewControllerPad::toggleIsExpandedRowID(std::int32_t rowId) {
    // erase returns how many ids it removed, so 0 means the row was closed and its id is inserted.
    // For id 7 the first call adds it and the second takes it out again.
    if (!m_expandedRowIds.erase(rowId)) m_expandedRowIds.insert(rowId);
}

void F2PRTViewControllerPad::prtViewStateModelRefreshSucceeded(F2PrtViewStateModel& model, bool current, bool parametersChanged,
                                                               double timestamp) {
    // Expanded ids describe the tree built from the old parameters, so they are dropped when this
    // screen's own model reports new ones; a plain data refresh leaves them in place. This comes
    // before the base call so that a rebuild started there sees the emptied set.
    if (&model == m_viewStateModel.get() && parametersChanged) {
        m_expandedRowIds.clear();
        const auto& state = m_viewStateModel->viewState();
        // The label is missing until viewDidLoad has run, and the state or its parameters may be
        // absent; in those cases the old text stays.
        if (state && state->parameters_ && m_aggregationHeaderLabel) m_aggregationHeaderLabel->setText(upperCased(state->parameters_->firstAggregation()));
    }
    F2PRTViewController::prtViewStateModelRefreshSucceeded(model, current, parametersChanged, timestamp);
}

void F2PRTViewControllerPad::reloadGridWithFlash(bool flash) {
    // Without a root node there is nothing to build, and the table from the previous reload is
    // left alone.
    const auto root = rootNodeOrShowFiltered();
    if (!root) return;
    const GridSortOptions options = m_sortOptions;
    // The tree is sorted before it is flattened, so siblings are ordered under their own parent.
    // Sorting the finished rows instead would tear children away from the group they belong to.
    root->sortChildrenUsingComparator([options](const auto& a, const auto& b) { return F2PRTRowWrapper::compareRow(a, b, options); });
    auto table = F2PRTDataSource::emptyPrtTableFromViewState(*m_viewStateModel);

    auto holdings = F2PRTDataSource::holdingsSectionFromViewState(*m_viewStateModel);
    if (!holdings->rows().empty()) {
        auto first = std::dynamic_pointer_cast<F2TableGridPRTRow>(holdings->rows().front());
        // The first holdings row acts as the parent of the others, so it doesn't count itself: 41
        // rows give it a child count of 40. That count later decides the indicator and whether the
        // row can be tapped.
        first->setChildCount(static_cast<std::int32_t>(holdings->rows().size()) - 1);
        const bool expanded = isRowExpanded(first->rowId());
        // Closed holdings stay in the section as hidden rows, unlike closed groups, whose
        // descendants are never added.
        for (const auto& row : holdings->rows())
            if (row != first) row->setHidden(!expanded);
        holdings->sortRowsUsingComparator([options](const auto& a, const auto& b) {
            return F2TableGridPRTRow::compareRow(dynamic_cast<const F2TableGridPRTRow*>(a.get()), dynamic_cast<const F2TableGridPRTRow*>(b.get()),
                                                 options);
        });
        // The sort treats the parent row like any other and may move it anywhere, so it is pulled
        // out and put back on top, above its positions.
        holdings->removeRow(first);
        holdings->insertRow(first, 0);
        // Without holdings this section is left out and the totals move up from index 1 to 0,
        // which is why other methods must not assume a section number.
        table->appendSection(holdings);
    }

    table->appendSection(totalsSectionForNode(*root));

    auto groups = F2TableGridPRTSection::create(F2TableGridPRTSection::kTypeRows);
    for (const auto& child : root->childRows()) {
        // With the filter on, a top-level group without leaf nodes is skipped together with
        // everything below it.
        if (shouldFilterZeroDataRows() && child->childLeafNodeCount() == 0) continue;
        addChildRowsFrom(child, *groups);
    }
    table->appendSection(groups);
    reloadGridWithTable(table, flash);
}

// Walks the tree depth first, adding a parent before its children, and stops at closed rows. Ids
// of expanded rows below a closed one stay in the set, so opening the parent again brings back the
// nested rows as they were.
void F2PRTViewControllerPad::addChildRowsFrom(const std::shared_ptr<F2PRTRowWrapper>& node, F2TableGridPRTSection& section) {
    auto row = gridRowForNode(*node);
    // Depth is counted from the top-level groups: a childDepth of 2 becomes 0 and gets no indent,
    // a childDepth of 4 becomes 2.
    row->setDepth(static_cast<std::int32_t>(node->childDepth()) - 2);
    row->setChildCount(static_cast<std::int32_t>(node->children().size()));
    section.appendRow(row);
    if (!isRowExpanded(row->rowId())) return;
    for (const auto& child : node->children()) addChildRowsFrom(child, section);
}

std::shared_ptr<F2MarketDataGridCell> F2PRTViewControllerPad::createOrCellFromGrid(F2GridView& grid, std::size_t row, std::size_t column,
                                                                                   std::size_t section) {
    // The tree's total sits under the aggregation header in the grid's own colours, like the groups.
    if (column != 0) return createOrDequeGeneralCellFromGrid(grid, column);
    const auto prtSection = sectionAt(section);
    auto cell = createOrDequeFirstCellFromGrid(grid, column);
    // The row index counts visible rows only, so it has to be looked up in visibleRows; using the
    // full list would pick the wrong row while holdings are closed. An index out of range yields a
    // cell without tree decoration.
    const auto gridRow = prtSection && row < prtSection->visibleRows().size()
                             ? std::dynamic_pointer_cast<F2TableGridPRTRow>(prtSection->visibleRows()[row])
                             : nullptr;
    if (!gridRow) return cell;
    const auto mode = F2GridUI::currentMode();
    double padding = F2GridUI::widthColumnPaddingForMode(mode);
    const bool expanded = isRowExpanded(gridRow->rowId());
    // Rows without children get no indicator and none of its padding. With a column padding of 8,
    // a top-level row that can unfold starts its text at 8 + 13 = 21, one that cannot at 8.
    if (expanded || gridRow->childCount() > 0) {
        if (auto image = cell->imageView()) {
            image->setImage(expanded ? m_expandedImage : m_expansionImage);
            image->setHighlightedImage(expanded ? m_expandedImageHighlighted : m_expansionImageHighlighted);
        }
        padding += kIndicatorPadding;
        cell->setPaddingImageRight(kIndicatorImagePadding);
    }
    if (gridRow->depth() > 0) {
        // Below the top level, rows without children take the plain cell font, which sets
        // positions apart from the groups around them.
        if (gridRow->childCount() == 0) cell->setFont(m_cellFont);
        padding += F2GridUI::widthOfIndentForMode(mode, static_cast<unsigned>(gridRow->depth()));
    }
    cell->setPaddingHorizontalLeft(padding);
    return cell;
}

bool F2PRTViewControllerPad::willHighlightCellAtIndexPath(F2GridView& grid, const IndexPath& path) {
    return willSelectCellAtIndexPath(grid, path);
}

// Totals never react. A row with children can be tapped to unfold, and a childless row only when
// the view state regards it as a security. A path without a portfolio row is accepted here and
// then ignored by didSelectCellAtIndexPath.
bool F2PRTViewControllerPad::willSelectCellAtIndexPath(F2GridView&, const IndexPath& path) {
    if (isTotalsSection(IndexPathF2GridView::gridSection(path))) return false;
    const auto row = std::dynamic_pointer_cast<F2TableGridPRTRow>(rowAtPath(path));
    if (!row || row->childCount() > 0) return true;
    return m_viewStateModel->viewState()->isSecurityRow(row->row());
}

void F2PRTViewControllerPad::didSelectCellAtIndexPath(F2GridView& grid, const IndexPath& path) {
    const auto row = std::dynamic_pointer_cast<F2TableGridPRTRow>(rowAtPath(path));
    // Opening a security takes precedence; only when that declines does the tap open or close the
    // row.
    if (!row || openSecurityAtPath(path, *row)) return;
    toggleIsExpandedRowID(row->rowId());
    reloadGridWithFlash(false);
    // The rebuild replaces the table, so the row is selected again without animation and then
    // deselected with it, letting the highlight fade. The path still fits because unfolding
    // changes only the rows after the tapped one.
    grid.setSelected(true, path, false);
    grid.setSelected(false, path, true);
}

double F2PRTViewControllerPad::heightForSectionHeader(F2GridView&, std::size_t section) {
    return isTotalsSection(section) && m_aggregationHeader ? m_aggregationHeader->bounds().size.height : 0;
}

std::shared_ptr<ui::View> F2PRTViewControllerPad::headerViewForSection(F2GridView&, std::size_t section) {
    return isTotalsSection(section) ? m_aggregationHeader : nullptr;
}

std::shared_ptr<F2TableGridHeaderCell> F2PRTViewControllerPad::cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                                                   std::size_t headerRow) {
    auto cell = F2PRTViewController::cellForHeaderColumn(grid, headerColumn, headerRow);
    if (!cell || !m_data) return cell;
    if (headerColumn == 0) cell->maskCorners(F2RectCornerTopLeft, {4, 4});
    // Adding 1 to the column avoids subtracting from an unsigned size that could be 0; with 6
    // columns the last one is index 5.
    if (headerColumn + 1 == m_data->columns().size()) cell->maskCorners(F2RectCornerTopRight, {4, 4});
    return cell;
}

void F2PRTViewControllerPad::showPreferences(const std::shared_ptr<ui::View>& sender) {
    auto popover = F2PopoverController::presentViewController(ui::NavigationController::create(settingsViewController()), sender ? sender : view());
    // As the popover's delegate the screen learns of the dismissal, which is when changed settings
    // are applied. Without a sender the popover is anchored to the whole view.
    if (popover) popover->setDelegate(sharedAs<F2PRTViewControllerPad>());
}

void F2PRTViewControllerPad::showBenchmark(const std::shared_ptr<ui::View>& sender) {
    auto popover = F2PopoverController::presentViewController(ui::NavigationController::create(benchmarksViewController()), sender ? sender : view());
    if (popover) popover->setDelegate(sharedAs<F2PRTViewControllerPad>());
}

// Serves the options and the benchmarks popovers alike. showSortOptions doesn't register this
// delegate, since sorting reports through its own callback.
void F2PRTViewControllerPad::popoverControllerDidDismissPopover(F2PopoverController&) { onSettingsChanged(); }

void F2PRTViewControllerPad::showSortOptions(GridSortOptions options, F2TableGridHeaderCell& cell, bool isNumeric) {
    // A second tap on a header closes the sort screen without applying. Once its popover was
    // closed by a tap outside it, the remembered screen is stale and this tap opens a new one.
    if (m_sortViewController) {
        // The popover is looked up through the sort screen, so this has to happen before the
        // pointer is reset.
        auto popover = f2PopoverController(*m_sortViewController);
        m_sortViewController.reset();
        if (popover) {
            popover->dismissPopoverAnimated(true);
            return;
        }
    }
    m_sortViewController = F2GridSortViewController::create(userContext(), options, isNumeric, false);
    m_sortViewController->setDelegate(sharedAs<F2PRTViewController>());
    F2PopoverController::presentViewController(ui::NavigationController::create(m_sortViewController), cell.sharedAs<ui::View>());
}

void F2PRTViewControllerPad::sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController& screen, GridSortOptions options) {
    if (m_sortViewController)
        if (auto popover = f2PopoverController(*m_sortViewController)) popover->dismissPopoverAnimated(true);
    // The new options must be stored before the reload, which copies them for its comparators.
    m_sortOptions = options;
    reloadGridWithFlash(false);
    // The remembered screen is released only after the work is done, as it may be the one making
    // this call. Clearing it also lets the next tap on a header open a new sort screen.
    m_sortViewController.reset();
    (void)screen;
}
