/*
 * Shows the portfolio one level at a time: either a flat list of all holdings, or the total and
 * children of m_currentNode. Drilling in or out changes that node and calls reloadGridWithFlash,
 * which finds the node again in the current tree by its id, builds and sorts the table, and
 * refreshes the back button. The holdings and grouping lists share one grid but keep separate sort
 * options and scroll positions. The heat map has its own current node, and updateDisplayedPieNode
 * carries the level across when the two views swap.
 */
#include "src/portfolios/ui/ViewControllers/F2PRTViewControllerPhone.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transition.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/portfolios/Model/F2PRTSelectedBenchmarkModel.h"
#include "src/portfolios/Model/F2PrtViewStateModel.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "src/portfolios/ui/Model/F2PRTDataSource.h"
#include "src/portfolios/ui/Model/F2PRTRowWrapper.h"
#include "src/portfolios/ui/Model/F2TableGridPRTRow.h"
#include "src/portfolios/ui/Model/F2TableGridPRTSection.h"
#include "src/portfolios/ui/ViewControllers/F2PRTBenchmarksViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/bars/F2BarButtonItemBack.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/OvenView/F2OvenPieView.h"

namespace ui = platform::ui;
using platform::ui::IndexPath;

// buildItems runs after construction because its handlers need weak pointers to a screen that a
// shared pointer already owns.
std::shared_ptr<F2PRTViewControllerPhone> F2PRTViewControllerPhone::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                           const std::string& title, const std::string& viewKey) {
    auto screen = std::make_shared<F2PRTViewControllerPhone>(userContext, title, viewKey);
    screen->buildItems();
    return screen;
}

F2PRTViewControllerPhone::F2PRTViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext, const std::string& title,
                                                   const std::string& viewKey)
    : F2PRTViewController(userContext, title, viewKey, false) {}

void F2PRTViewControllerPhone::buildItems() {
    // The screen keeps the buttons and the buttons keep their handlers, so the handlers hold the
    // screen weakly to avoid a cycle that would never be freed.
    const std::weak_ptr<F2PRTViewControllerPhone> weak = sharedAs<F2PRTViewControllerPhone>();
    m_btnRelated = ui::BarButtonItem::create("View", ui::BarButtonItemStyle::Bordered, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->showRelatedOptions();
    });
    F2NavigationItemAdditions::f2AddRightBarButtonItem(*navigationItem(), m_btnRelated, 0);
    m_fakeBackButton = F2BarButtonItemBack::backItemWithTitle(std::string("Back"), [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->didTapBack();
    });
    const F2ActionItemF2Toolbar::Target target = weak;
    m_benchmarksItem = F2ActionItemF2Toolbar::benchmarkItemTarget(target, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->showBenchmark(nullptr);
    });
    m_benchmarksItem->setEnabled(false);
    m_prefItem = F2ActionItemF2Toolbar::optionsItemTarget(target, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->showPreferences(nullptr);
    });
    // Comes last because it wraps m_prefItem and m_benchmarksItem, which have to exist by then.
    updateToolbarItems();
}

void F2PRTViewControllerPhone::viewDidLoad() {
    F2PRTViewController::viewDidLoad();
    const auto bounds = view()->bounds();
    // The container groups labels, switch and grid, so toggleContent can hide them together and a
    // drill animates them as one. The heat map is its sibling and stays outside both effects.
    m_gridContainerView = ui::View::create(bounds);
    m_gridContainerView->setBackgroundColor(ui::Color::black());
    m_gridContainerView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    const auto font = UIFontF2Theme::F2avenirHeavyStd(13);
    const double width = bounds.size.width;
    // The two labels share one row: this one takes a fixed width at the right, the benchmark label
    // gets the rest. Their autoresizing masks keep each on its own side when the width changes.
    m_exceptionsLabel = ui::Label::create(ui::Rect{width - kExceptionsWidth, 0, kExceptionsWidth, kLabelHeight});
    m_exceptionsLabel->setBackgroundColor(UIColorF2Theme::F2black());
    m_exceptionsLabel->setTextColor(UIColorF2Theme::F2red());
    m_exceptionsLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin);
    m_exceptionsLabel->setTextAlignment(ui::TextAlignment::Right);
    if (font) m_exceptionsLabel->setFont(*font);
    m_benchmarksLabel = ui::Label::create(ui::Rect{0, 0, width - kExceptionsWidth, kLabelHeight});
    m_benchmarksLabel->setBackgroundColor(UIColorF2Theme::F2black());
    m_benchmarksLabel->setTextColor(UIColorF2Theme::F2white());
    m_benchmarksLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleRightMargin);
    m_benchmarksLabel->setTextAlignment(ui::TextAlignment::Left);
    if (font) m_benchmarksLabel->setFont(*font);

    m_segmentedControl = F2SegmentedControl::create({0, kLabelHeight, width, kControlHeight});
    const double scale = ui::Screen::main().scale();
    auto frame = m_segmentedControl->frame();
    // Centres the switch on a whole device pixel so its edges stay sharp. In a width of 320 a
    // switch 295 wide would start at 12.5: at scale 2 that is pixel 25 and stays, at scale 1 it
    // rounds to 13.
    frame.origin.x = std::round((width - frame.size.width) * 0.5 * scale) / scale;
    m_segmentedControl->setFrame(frame);
    m_segmentedControl->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin);
    m_segmentedControl->setStyle(1);
    std::vector<KXSegmentedControl::Item> segments;
    segments.emplace_back(std::string(kAllSecuritiesTitle));
    segments.emplace_back(std::string(kByGroupingTitle));
    m_segmentedControl->setItems(std::move(segments));
    // Mirrors the current mode before the handler is attached, so setting up the switch cannot
    // call setShowingHoldings.
    m_segmentedControl->setSelectedSegment(m_isShowingHoldings ? 0 : 1);
    const std::weak_ptr<F2PRTViewControllerPhone> weak = sharedAs<F2PRTViewControllerPhone>();
    m_segmentedControl->setDidSelectSegment([weak](F2SegmentedControl&, std::uint32_t segment) {
        if (auto self = weak.lock()) self->setShowingHoldings(segment == 0);
    });
    const double top = kLabelHeight + kControlHeight;
    // The grid fills what the label row and the switch leave over; showHideHoldingsButton later
    // moves it as those controls come and go.
    m_gridView->setFrame({0, top, width, bounds.size.height - top});
    m_gridContainerView->addSubview(m_benchmarksLabel);
    m_gridContainerView->addSubview(m_exceptionsLabel);
    m_gridContainerView->addSubview(m_segmentedControl);
    m_gridContainerView->addSubview(m_gridView);
    view()->addSubview(m_gridContainerView);
    view()->addSubview(m_pieView);
    m_pieView->setHidden(true);
    // Earlier calls may have come before the labels existed and skipped them, so their texts are
    // filled in here.
    onBenchmarksChanged();
}

void F2PRTViewControllerPhone::viewWillAppear(bool animated) {
    F2PRTViewController::viewWillAppear(animated);
    layoutForOrientation();
}

void F2PRTViewControllerPhone::viewWillLayoutSubviews() {
    F2PRTViewController::viewWillLayoutSubviews();
    layoutForOrientation();
}

void F2PRTViewControllerPhone::layoutForOrientation() {
    const bool landscape = ui::isLandscape(ui::Screen::main().interfaceOrientation());
    // The bars depend on the orientation alone, so they are set even when the view isn't loaded
    // yet and the rest is skipped.
    if (auto item = stackItem()) {
        item->setHidesNavigationBar(landscape);
        item->setHidesToolbar(landscape);
    }
    if (!isViewLoaded() || !m_gridContainerView) return;
    // From system version 7 the status bar lies over the content, so landscape keeps it clear.
    const double inset = landscape && F2DeviceSystemMajorVersion() >= 7 ? 20 : 0;
    const auto bounds = view()->bounds();
    // The container moves down and shrinks by the same inset: a view 320 high with an inset of 20
    // gives a container at 20 that is 300 high.
    m_gridContainerView->setFrame({0, inset, bounds.size.width, bounds.size.height - inset});
    auto frame = m_gridView->frame();
    // Only the height is recomputed; the origin set by viewDidLoad or showHideHoldingsButton is
    // kept. A grid starting at 60 in a container 300 high becomes 240 high.
    frame.size.height = m_gridContainerView->bounds().size.height - frame.origin.y;
    m_gridView->setFrame(frame);
}

std::string F2PRTViewControllerPhone::benchmarkLabelText() const {
    const auto& selected = *m_selectedBenchmarkModel;
    // A default selection has its own name source. Either name may be absent, and the label then
    // says "No Benchmark" instead of staying blank.
    const auto& name = selected.isDefaultSelected() ? selected.defaultBenchmarkName() : selected.selectedBenchmarkName();
    return name ? "Benchmark " + *name : std::string("No Benchmark");
}

// May run before viewDidLoad has created the labels, hence the checks. Absent exceptions clear
// their label, so an old text can't linger.
void F2PRTViewControllerPhone::onBenchmarksChanged() {
    if (m_benchmarksLabel) m_benchmarksLabel->setText(benchmarkLabelText());
    enableBenchmarksItemWhenReady(m_benchmarksItem.get());
    if (m_exceptionsLabel) m_exceptionsLabel->setText(exceptionsText().value_or(""));
}

// Gives the screen a Done button and wraps it in a navigation controller whose bar can show it.
// Options and benchmarks both go through here, so both end in dialogDone.
void F2PRTViewControllerPhone::present(const std::shared_ptr<ui::ViewController>& screen) {
    const std::weak_ptr<F2PRTViewControllerPhone> weak = sharedAs<F2PRTViewControllerPhone>();
    screen->navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Done, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->dialogDone();
    }));
    presentViewController(ui::NavigationController::create(screen), true);
}

void F2PRTViewControllerPhone::showPreferences(const std::shared_ptr<ui::View>&) { present(settingsViewController()); }

void F2PRTViewControllerPhone::showBenchmark(const std::shared_ptr<ui::View>&) { present(benchmarksViewController()); }

void F2PRTViewControllerPhone::dialogDone() {
    // Changed settings are applied when Done is tapped, before the dialog starts to go away.
    onSettingsChanged();
    if (auto presented = presentedViewController()) presented->dismissViewController(true);
}

void F2PRTViewControllerPhone::showRelatedOptions() {
    const std::weak_ptr<F2PRTViewControllerPhone> weak = sharedAs<F2PRTViewControllerPhone>();
    auto table = F2Table::tableWithTitle(std::nullopt);
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    // Builds one menu row for a base class method without arguments. The tap handler outlives this
    // function, so it copies the weak pointer and the method pointer rather than referring to
    // locals.
    const auto row = [&](const char* text, void (F2PRTViewController::*action)()) {
        auto entry = F2TableRow::rowWithTitle(std::nullopt, F2TableViewCell::cellWithTitle<F2TableViewCell>(text));
        entry->didSelect = [weak, action](F2TableRow&) {
            // The menu closes first, so it is already on its way out when the action shows
            // something of its own.
            if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
            if (auto self = weak.lock()) ((*self).*action)();
        };
        section->addRow(entry);
    };
    row("News", &F2PRTViewController::showNews);
    row("Events", &F2PRTViewController::showEVTS);
    table->addSection(section);
    auto options = F2TableViewController::create(userContext(), table, 0);
    options->view()->setFrame(ui::Rect{0, 0, options->view()->bounds().size.width, kRelatedOptionsHeight});
    options->setPreferredContentSize(ui::Size{F2TableViewController::kPopoverWidth, kRelatedOptionsHeight});
    if (m_btnRelated) F2PopoverController::presentViewController(options, m_btnRelated, 1u /* up */, true);
}

// Leaving a list saves its sort options and scroll position, and entering the other restores them.
// The steps depend on their order: save, switch the options and the flag, rebuild, then scroll.
void F2PRTViewControllerPhone::setShowingHoldings(bool showing) {
    if (showing != m_isShowingHoldings && m_gridView) {
        const auto bounds = m_gridView->bounds();
        const auto content = m_gridView->contentSize();
        ui::Point offset = m_gridView->contentOffset();
        // A grid pulled past its edge reports an offset outside the content, which must not be
        // saved. With content 1000 high in a grid of 400, an offset of -30 becomes 0 and 650
        // becomes 600. The inner max keeps the upper limit at 0 when the content is smaller than
        // the grid, as clamp needs limits in order.
        offset.x = std::clamp(offset.x, 0.0, std::max(0.0, content.width - bounds.size.width));
        offset.y = std::clamp(offset.y, 0.0, std::max(0.0, content.height - bounds.size.height));
        m_gridView->setContentOffset(offset, false);
        // The values belong to the list being left: turning holdings on means the grouping list is
        // the one to save.
        if (showing) {
            m_sortOptionsIndustries = m_sortOptions;
            m_contentOffsetIndustries = offset;
        } else {
            m_sortOptionsHoldings = m_sortOptions;
            m_contentOffsetHoldings = offset;
        }
        m_sortOptions = showing ? m_sortOptionsHoldings : m_sortOptionsIndustries;
        const ui::Point restored = showing ? m_contentOffsetHoldings : m_contentOffsetIndustries;
        m_isShowingHoldings = showing;
        // The rebuild reads both m_isShowingHoldings and m_sortOptions, so both must already
        // describe the new list.
        reloadGridWithFlash(false);
        // The saved position is restored after the rebuild, because it refers to the new list's
        // content. For a scrolling view the origin of its bounds is the scroll offset.
        m_gridView->setBounds({restored, m_gridView->bounds().size});
    } else {
        // Nothing to save when the mode is unchanged or the grid doesn't exist yet; viewDidLoad
        // picks up the flag for the switch.
        m_isShowingHoldings = showing;
    }
    // Brings the switch in line when the mode was changed from code rather than by a tap on it.
    if (m_segmentedControl) m_segmentedControl->setSelectedSegment(m_isShowingHoldings ? 0 : 1);
    updateToolbarItems();
}

void F2PRTViewControllerPhone::updateToolbarItems() {
    const std::weak_ptr<F2PRTViewControllerPhone> weak = sharedAs<F2PRTViewControllerPhone>();
    // The toggle item is made anew on each call, and its selected look is taken from the
    // container: selected means the grid is hidden.
    m_toggleItem = F2ActionItemF2Toolbar::gridHeatmapItemTarget(weak, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->toggleContent();
    });
    if (m_toggleItem) m_toggleItem->setSelected(m_gridContainerView && m_gridContainerView->isHidden());
    const auto wrap = [](const std::shared_ptr<F2ActionItem>& item) { return ui::BarButtonItem::createWithCustomView(item); };
    F2AppStackItem::BarItems items{wrap(m_prefItem)};
    // The holdings list offers only the options; benchmarks and the heat map toggle belong to the
    // grouping list.
    if (!m_isShowingHoldings) {
        items.push_back(wrap(m_benchmarksItem));
        items.push_back(wrap(m_toggleItem));
    }
    if (auto item = stackItem()) item->setToolbarItems(items);
}

// Flips the container along with what the base toggles. The refreshes come last because each of
// them reads which view is visible now.
void F2PRTViewControllerPhone::toggleContent() {
    if (m_gridContainerView) m_gridContainerView->setHidden(!m_gridContainerView->isHidden());
    F2PRTViewController::toggleContent();
    updateToolbarItems();
    showHideFakeBackButton();
    showHideHoldingsButton();
}

// Carries the level to the view that is showing, so it expects the hidden flags to be up to date.
// A visible heat map is moved to the grid's node; otherwise the grid takes over the heat map's
// node and is rebuilt.
void F2PRTViewControllerPhone::updateDisplayedPieNode() {
    if (!m_pieView || !m_gridView) return;
    if (!m_pieView->isHidden()) {
        if (m_currentNode) m_pieView->displayNodeId(m_currentNode->rowId(), false);
        return;
    }
    // No node in the heat map leaves no current node: the rebuild falls back to the root.
    const auto nodeId = m_pieView->currentNodeId();
    m_currentNode = m_rootNode && nodeId ? m_rootNode->findRowWithId(*nodeId) : nullptr;
    reloadGridWithFlash(false);
    // The grid may now list another level's rows, so the old scroll position means nothing and it
    // returns to the top left corner.
    m_gridView->scrollRectToVisible({0, 0, 10, 10}, false);
    showHideHoldingsButton();
}

void F2PRTViewControllerPhone::ovenViewWillDisplayNodeId(F2OvenView& view, const std::optional<std::string>&, bool) {
    if (&view == m_pieView.get()) showHideFakeBackButton();
}

// For the heat map the ids are compared, for the grid the node pointers. The latter works because
// reloadGridWithFlash takes both nodes from the same tree. Before the first load both are null,
// which counts as the top level and shows no back button.
bool F2PRTViewControllerPhone::isTopLevel() const {
    if (m_pieView && !m_pieView->isHidden()) return m_pieView->rootNodeId() == m_pieView->currentNodeId();
    return m_currentNode == m_rootNode;
}

void F2PRTViewControllerPhone::showHideFakeBackButton() {
    // An empty list is passed on at the top level too, which removes a back button left from a
    // deeper level.
    ui::NavigationItem::Items items;
    if (!isTopLevel() && m_fakeBackButton) items.push_back(m_fakeBackButton);
    navigationItem()->setLeftBarButtonItems(items, false);
}

void F2PRTViewControllerPhone::showHideHoldingsButton() {
    // While the heat map is showing, the container is hidden and isTopLevel answers for the heat
    // map, so the grid's controls are left as they are.
    if (!isViewLoaded() || !m_gridContainerView || (m_pieView && !m_pieView->isHidden())) return;
    const bool top = isTopLevel();
    for (const auto& control : {std::static_pointer_cast<ui::View>(m_segmentedControl), std::static_pointer_cast<ui::View>(m_benchmarksLabel),
                                std::static_pointer_cast<ui::View>(m_exceptionsLabel)})
        if (control) control->setHidden(!top);
    const auto container = m_gridContainerView->bounds();
    if (top && m_segmentedControl) {
        // At the top level the grid starts at the switch's lower edge: with that edge at 60 in a
        // container 400 high, it gets a height of 340. Below the top level the controls are hidden
        // and the grid takes the whole container.
        const double y = m_segmentedControl->frame().origin.y + m_segmentedControl->frame().size.height;
        m_gridView->setFrame({0, y, container.size.width, container.size.height - y});
    } else {
        m_gridView->setFrame(container);
    }
    // Applies the landscape inset again and fits the grid's height to the container, keeping the
    // origin just set.
    layoutForOrientation();
}

// Slides the container's new content in, from the right when going deeper and from the left when
// going back. Callers rebuild the grid first, so the new level is what slides in.
void F2PRTViewControllerPhone::pushTransition(bool fromRight) {
    if (!m_gridContainerView) return;
    auto push = ui::Transition::create(ui::Transition::kPush, fromRight ? ui::Transition::kFromRight : ui::Transition::kFromLeft);
    push->setDuration(0.3);
    push->setTimingFunction(ui::TimingFunction::easeInEaseOut());
    m_gridContainerView->layer()->addAnimation(push, "transition");
}

void F2PRTViewControllerPhone::drillIn(const std::shared_ptr<F2PRTRowWrapper>& node, bool animated) {
    // Drilling belongs to the grid, so the call is dropped while the grid or its container is
    // hidden.
    if (!m_gridView || m_gridView->isHidden() || (m_gridContainerView && m_gridContainerView->isHidden())) return;
    // The node must be set before the rebuild, which lists its children, and before the two
    // refreshes, which ask whether this is the top level.
    m_currentNode = node;
    reloadGridWithFlash(false);
    showHideFakeBackButton();
    showHideHoldingsButton();
    if (animated) pushTransition(true);
}

void F2PRTViewControllerPhone::drillOutAnimated(bool animated) {
    if (m_pieView && !m_pieView->isHidden()) {
        // The heat map goes back on its own; m_currentNode stays put until updateDisplayedPieNode
        // brings the grid to the same level.
        m_pieView->goBackAnimated(animated);
    } else if (m_currentNode && m_currentNode != m_rootNode) {
        // Should the parent be null, the rebuild falls back to the root. At the root this branch
        // is skipped and only the controls are refreshed.
        m_currentNode = m_currentNode->parentRow();
        reloadGridWithFlash(false);
        if (animated) pushTransition(false);
    }
    showHideFakeBackButton();
    showHideHoldingsButton();
}

void F2PRTViewControllerPhone::reloadGridWithFlash(bool flash) {
    // Without rows the drill level is kept, so the next refresh with rows finds it again.
    m_rootNode = rootNodeOrShowFiltered();
    if (!m_rootNode) return;
    // The tree may have been rebuilt since the last call, so the old node is looked up by id
    // instead of being reused. Keeping the old pointer would show outdated rows and upset the
    // pointer comparison in isTopLevel.
    std::shared_ptr<F2PRTRowWrapper> same = m_currentNode ? m_rootNode->findRowWithId(m_currentNode->rowId()) : nullptr;
    // True only when a level was open and its id is gone. On the first load there is no current
    // node, so nothing counts as lost.
    const bool levelLost = m_currentNode && !same;
    m_currentNode = same ? same : m_rootNode;
    std::shared_ptr<F2TableGrid> table;
    if (m_isShowingHoldings) {
        // The holdings list ignores the drill level, but m_currentNode is kept for a return to the
        // grouping list.
        table = F2PRTDataSource::holdingsTableFromViewState(*m_viewStateModel);
    } else {
        table = F2PRTDataSource::emptyPrtTableFromViewState(*m_viewStateModel);
        // The total is that of the open level, so after drilling into a group it sums up that
        // group rather than the portfolio.
        table->appendSection(totalsSectionForNode(*m_currentNode));
        auto children = F2TableGridPRTSection::create(F2TableGridPRTSection::kTypeRows);
        for (const auto& child : m_currentNode->childRows()) {
            // Securities are exempt from the filter whatever their leaf count, so only groups
            // without leaf nodes disappear.
            if (shouldFilterZeroDataRows() && !child->isSecurity() && child->childLeafNodeCount() == 0) continue;
            children->appendRow(gridRowForNode(*child));
        }
        table->appendSection(children);
    }
    sortTable(*table, m_sortOptions);
    reloadGridWithTable(table, flash);
    showHideFakeBackButton();
    // A refresh that dropped the drilled-in group lands on the top level: bring its controls back.
    if (levelLost) showHideHoldingsButton();
}

std::shared_ptr<F2MarketDataGridCell> F2PRTViewControllerPhone::createOrCellFromGrid(F2GridView& grid, std::size_t, std::size_t column,
                                                                                     std::size_t section) {
    // The totals section has its own cells in all columns, so it is tested before the first
    // column's special case.
    if (isTotalsSection(section)) return createOrDequeTotalsCellFromGrid(grid, column);
    return column == 0 ? createOrDequeFirstCellFromGrid(grid, column) : createOrDequeGeneralCellFromGrid(grid, column);
}

void F2PRTViewControllerPhone::didSelectCellAtIndexPath(F2GridView& grid, const IndexPath& path) {
    const auto row = std::dynamic_pointer_cast<F2TableGridPRTRow>(rowAtPath(path));
    // A tap that opens a security ends here; the other portfolio rows go on to drilling.
    if (!row || openSecurityAtPath(path, *row)) return;
    char id[16];
    // Rows carry a numeric id while nodes are searched by text, so 42 becomes "42". The longest
    // value, -2147483648, needs 12 bytes with its terminator and fits the buffer.
    std::snprintf(id, sizeof id, "%d", row->rowId());
    const auto node = m_currentNode ? m_currentNode->findRowWithId(id) : nullptr;
    // The totals row stands for the open node itself, so tapping it would drill into the level
    // already shown; it is just deselected.
    if (node && node == m_currentNode) {
        grid.setSelected(false, path, true);
        return;
    }
    // A row no longer under the current node leaves no current node: drilling "into" nothing
    // rebuilds at the root, with the top level's controls and the push as for any drill.
    drillIn(node, true);
}
