/*
 * Shows one monitor-service grid at a time, with a toggle between grids, a settings button and a
 * views button. The core fetches layouts, layout details and grids, and its answers load the data
 * grid or put up an error. m_userOptions holds what the user changed, and gridOptions lays it over
 * the layout's own options for the requests. The requested IDs tell which layout answers still
 * count, and the refresh IDs what a refresh asks for. initWith must run before the view loads,
 * because viewDidLoad and the later methods use the data grid and the core it creates.
 */
#include "src/markets/ui/MonSv/F2MonSvGridViewController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"
#include "src/markets/ui/MonSv/F2MonSvControlsConfig.h"
#include "src/markets/ui/MonSv/F2MonSvSettingsViewController.h"
#include "src/markets/ui/MonSv/F2MonSvViewSelectionController.h"
#include "src/markets/ui/MonSv/F2SegueMonSv.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/uihelpers/Utility/F2ActionSheetTargetAction.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace ui = platform::ui;
using ui::Rect;

namespace {
constexpr double kStatusBarStripHeight = 20;
constexpr int kToggleStyle = 4;
constexpr int kMarketDataLockRequired = 1;
}  // namespace

bool F2MonSvGridViewController::onPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

F2MonSvGridViewController::F2MonSvGridViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

F2MonSvGridViewController::~F2MonSvGridViewController() = default;

void F2MonSvGridViewController::initWith(Init init) {
    // The two IDs are taken as a pair; one without the other is ignored. With them the screen is
    // tied to that layout and grid, and the answers are handled differently further down.
    if (init.layoutID && init.gridID) {
        m_layoutID = std::move(init.layoutID);
        m_gridID = std::move(init.gridID);
    }
    m_controlsConfig = std::move(init.controlsConfig);
    m_requestGridData = init.requestGridData;
    setupWithUserContext(init.title, init.componentID, init.security);
    // This comes last because setupWithUserContext clears m_userOptions; options set earlier would
    // be lost.
    if (init.gridOptions) m_userOptions = std::move(*init.gridOptions);
}

void F2MonSvGridViewController::setupWithUserContext(const std::string& title, const std::string& componentID,
                                                      const std::optional<std::string>& security) {
    setTitle(title);
    m_dataGrid = F2DataGrid::create();
    // The data grid and the core belong to this screen, so they get weak pointers back to it;
    // owning ones would keep the screen alive for good.
    m_dataGrid->setCommandDelegate(std::weak_ptr<F2DataGridControllerCommandDelegate>(sharedAs<F2MonSvGridViewController>()));
    m_dataGrid->setReloadListener(std::weak_ptr<F2DataGridReloadListener>(sharedAs<F2MonSvGridViewController>()));
    std::shared_ptr<F2DataRequester> requester;
    // Without a user or a tarvo manager the requester stays null, and the core is created all the
    // same.
    if (const auto context = userContext(); context && context->tarvoManager()) {
        requester = F2DataRequester::create(context->transport(), context->tarvoManager());
    }
    m_core = F2MonSvCore::create(std::move(requester), F2MarketViewData::maker(),
                                 std::weak_ptr<F2MonSvCoreDelegate>(sharedAs<F2MonSvGridViewController>()), componentID, security);
    m_modalLoadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    // A show straight after a hide (a new grid asked while the last one fades out) continues the
    // fade from where it is instead of jumping.
    m_modalLoadingView->setAnimationOptions(ui::ViewAnimationOptions::BeginFromCurrentState | ui::ViewAnimationOptions::CurveLinear);
    // Starts as an empty list, to which addSettingsDialog appends its button on the phone.
    stackItem()->setToolbarItems(F2AppStackItem::BarItems{});
    if (onPad()) {
        stackItem()->setHidesTimestamp(false);
        stackItem()->setHidesActionBar(false);
    }
    m_userOptions.clear();
}

// --- Controls.

void F2MonSvGridViewController::setupControls() {
    // The toggle is built at once, though hidden. The settings and the views depend on what the
    // core answers, so their buttons can come later, through addSettingsIfOptionsArrived and
    // showOrEnableViews.
    const bool toggle = !m_controlsConfig || m_controlsConfig->showToggle;
    const bool settings = !m_controlsConfig || m_controlsConfig->showSettings;
    const bool views = !m_controlsConfig || m_controlsConfig->showViews;
    if (toggle) addToggleGrid();
    if (settings) addSettingsDialogIfOptions();
    if (views) addViewsDialogIfMultipleLayouts();
}

void F2MonSvGridViewController::addToggleGrid() {
    m_toggleGridControl = F2SegmentedControl::create(Rect{5, 0, 100, 35});
    m_toggleGridControl->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin);
    m_toggleGridControl->setStyle(kToggleStyle);
    m_toggleGridControl->setDefaultTitleColor(UIColorF2Theme::F2white());
    m_toggleGridControl->setAccessibilityIdentifier("MonSvGridToggle");
    // The control is a member of this screen; a callback that owned the screen would close a
    // circle that nothing frees.
    std::weak_ptr<F2MonSvGridViewController> weak = sharedAs<F2MonSvGridViewController>();
    m_toggleGridControl->setDidSelectSegment([weak](F2SegmentedControl&, std::uint32_t segment) {
        if (auto self = weak.lock()) self->toggleGrid(segment);
    });
    m_selectedToggleGridIndex = 0;
    // No grids are known yet. updatePresentedLabelsWithTimestamp shows the toggle when there are
    // at least two and the market data lock allows it.
    m_toggleGridControl->setHidden(true);
    layoutToggleGrid();
}

void F2MonSvGridViewController::layoutToggleGrid() {
    if (!m_toggleGridControl) return;
    const double width = view()->bounds().width();
    Rect frame = m_toggleGridControl->frame();
    if (onPad()) {
        // The toggle takes half the view less 12, and its wrapper adds the 12 back, leaving 6 on
        // each side. A view 768 wide gives 768 / 2 - 12 = 372 for the toggle and 384 for the
        // wrapper; below 224 the minimum of 100 applies.
        frame = Rect{6, 7, std::max(100.0, width / 2 - 12), frame.height()};
        m_toggleGridControl->setFrame(frame);
        auto wrapper = F2ActionItem::create(0);
        wrapper->setFrame(Rect{0, 0, frame.width() + 12, frame.height() + 10});
        wrapper->addSubview(m_toggleGridControl);
        stackItem()->setLeftActionItems(F2AppStackItem::ActionItems{wrapper});
    } else {
        frame = Rect{6, 6, std::max(100.0, width - 12), frame.height()};
        m_toggleGridControl->setFrame(frame);
        // A hidden toggle gets no strip above the grid. When it is to be shown,
        // updatePresentedLabelsWithTimestamp calls this method again and the strip is made then.
        if (!m_toggleGridControl->isHidden()) {
            setAccessoryView(m_toggleGridControl);
            // setAccessoryView has just made the strip as high as the toggle itself, so the
            // margins must be added after it. A toggle 35 high ends at 6 + 35 = 41, and the strip
            // becomes 45.
            setAccessoryViewHeight(frame.maxY() + 4);
        }
    }
}

void F2MonSvGridViewController::addSettingsDialog() {
    std::weak_ptr<F2MonSvGridViewController> weak = sharedAs<F2MonSvGridViewController>();
    auto action = [weak](ui::Control& sender, const ui::Event*) {
        // The sender goes along because onSettings gives it to the popover as the place to open
        // from on the pad.
        if (auto self = weak.lock()) self->onSettings(sender.shared_from_this());
    };
    if (onPad()) {
        m_settingsItem = F2ActionItemF2Toolbar::prefItemTarget(weak, action);
        // The pad's right action items are replaced as a whole, while the phone's toolbar items
        // below are extended.
        stackItem()->setRightActionItems(F2AppStackItem::ActionItems{m_settingsItem});
    } else {
        m_settingsItem = F2ActionItemF2Toolbar::settingsItemTarget(weak, action);
        // Also where the toolbar is the composite one (the screen beside a pinned list).
        m_settingsItem->setItemAppearsInCompositeToolbar(true);
        // The items are copied, extended and set back, so the ones already in the toolbar stay.
        auto items = stackItem()->toolbarItems();
        items.push_back(ui::BarButtonItem::createWithCustomView(m_settingsItem));
        stackItem()->setToolbarItems(items);
    }
    m_settingsItem->setAccessibilityIdentifier("MonSvSettings");
    // Keeps addSettingsIfOptionsArrived from adding a second button when options come with several
    // answers.
    m_settingsDialogAdded = true;
}

void F2MonSvGridViewController::addViewsDialog() {
    std::weak_ptr<F2MonSvGridViewController> weak = sharedAs<F2MonSvGridViewController>();
    auto button = ui::BarButtonItem::create("Views", ui::BarButtonItemStyle::Bordered, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->selectView();
    });
    // The list of views is built from the core's layouts, so the button waits until
    // showOrEnableViews runs after an answer.
    button->setEnabled(false);
    navigationItem()->setRightBarButtonItem(button);
    m_viewsDialogAdded = true;
}

std::shared_ptr<ui::BarButtonItem> F2MonSvGridViewController::viewsButton() {
    // Some other button may stand on the right of the bar; it counts as the views button just when
    // addViewsDialog has put it there.
    return m_viewsDialogAdded ? navigationItem()->rightBarButtonItem() : nullptr;
}

bool F2MonSvGridViewController::hasMultipleViews() const {
    const auto layouts = m_core->layouts();
    // Two layouts are enough for a choice, and so is a single layout node with two or more
    // children. One node with one child leaves nothing to choose.
    if (layouts.size() > 1) return true;
    return std::any_of(layouts.begin(), layouts.end(), [](const auto& node) { return node && node->children().size() > 1; });
}

void F2MonSvGridViewController::showOrEnableViews() {
    // A button added here is enabled by the line below in the same call. The flag
    // m_viewsDialogAdded keeps later answers from adding another.
    if (!m_viewsDialogAdded && m_shouldShowViewsDialogIfMultipleLayouts && hasMultipleViews()) addViewsDialog();
    if (auto button = viewsButton()) button->setEnabled(true);
}

void F2MonSvGridViewController::addSettingsIfOptionsArrived(const std::vector<F2MonSvOption>& options) {
    if (m_shouldShowSettingsDialogIfOptions && !m_settingsDialogAdded && !options.empty()) addSettingsDialog();
}

// --- Life cycle and layout.

void F2MonSvGridViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The flags are cleared before setupControls, because that is where buttons may be added and
    // noted; the CDX screen adds its settings button there. Clearing them afterwards would allow a
    // second one.
    m_viewsDialogAdded = m_settingsDialogAdded = false;
    m_shouldShowViewsDialogIfMultipleLayouts = m_shouldShowSettingsDialogIfOptions = false;
    setupControls();
    m_gridContainer = ui::View::create(view()->bounds());
    // The height is left out of the mask because layoutForOrientation works it out from the strips
    // above the grid.
    m_gridContainer->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    view()->addSubview(m_gridContainer);
    m_dataGrid->ensureGridViewExists();
    if (auto grid = m_dataGrid->gridView()) {
        grid->setFrame(m_gridContainer->bounds());
        grid->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        grid->setBackgroundColor(view()->backgroundColor());
        m_gridContainer->addSubview(grid);
    }
    m_behindStatusBarView = ui::View::create(Rect{0, 0, view()->bounds().width(), kStatusBarStripHeight});
    m_behindStatusBarView->setBackgroundColor(ui::Color::black());
    m_behindStatusBarView->setHidden(true);
    view()->addSubview(m_behindStatusBarView);
    const auto context = userContext();
    // The present status is applied once after setupControls has made the toggle, so it starts out
    // right even if no change of status is ever reported.
    if (context && context->marketDataLockManager()) marketDataLockStatusWasChanged(context->marketDataLockManager()->status());
}

void F2MonSvGridViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Coming back to a screen that has its layouts sends no request; the data already held is just
    // drawn again.
    if (!m_core->hasLayouts()) {
        showLoadingView();
        m_core->requestLayouts();
    }
    m_dataGrid->reloadView();
    if (!onPad()) {
        const bool landscape = ui::isLandscape(interfaceOrientation());
        if (auto navigation = navigationController()) {
            // layoutForOrientation does the same on each layout pass. Doing it here too sets the
            // bars before the screen is seen.
            navigation->setNavigationBarHidden(landscape, false);
            followOrientationWithToolbar(*navigation, landscape);
        }
    }
}

void F2MonSvGridViewController::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    layoutForOrientation(interfaceOrientation());
}

void F2MonSvGridViewController::layoutForOrientation(ui::InterfaceOrientation orientation) {
    // The parts are stacked downwards and top carries the next free height: the status bar strip,
    // the accessory strip, then the grid with the rest. Before viewDidLoad has made the container
    // there is nothing to place.
    if (!m_gridContainer) return;
    const Rect bounds = view()->bounds();
    const bool showAccessory = shouldShowAccessoryViewForInterfaceOrientation(orientation);
    if (m_accessoryViewContainer) m_accessoryViewContainer->setHidden(!showAccessory);
    const bool accessoryShown = m_accessoryViewContainer && showAccessory && m_accessoryViewContainer->frame().height() > 0;
    double top = 0;
    if (!onPad()) {
        const bool landscape = ui::isLandscape(orientation);
        if (auto navigation = navigationController()) {
            navigation->setNavigationBarHidden(landscape, false);
            followOrientationWithToolbar(*navigation, landscape);
        }
        // Asked after the bar has been set above, so it gives the present state. Without a
        // navigation controller the bar counts as not hidden and no black strip is shown.
        const bool barHidden = navigationController() ? navigationController()->isNavigationBarHidden() : false;
        m_behindStatusBarView->setHidden(!barHidden);
        if (barHidden) {
            m_behindStatusBarView->setFrame(Rect{0, 0, bounds.width(), kStatusBarStripHeight});
            // The accessory strip may have been added later and can slide up under the status bar,
            // so the black strip is brought above it.
            view()->bringSubviewToFront(m_behindStatusBarView.get());
            top = kStatusBarStripHeight;
        }
    }
    if (m_accessoryViewContainer) {
        Rect frame = m_accessoryViewContainer->frame();
        // Kept between 0 and the strip's height, so the strip can slide out completely but leaves
        // no gap. With top 20, a strip 45 high and a slide of 15, the strip lies at 5 and the grid
        // starts at 20 + 45 - 15 = 50; in a view 300 high the grid gets 250.
        const double slide = accessoryShown ? std::clamp(accessorySlide(), 0.0, frame.height()) : 0.0;
        m_accessoryViewContainer->setFrame(Rect{0, top - slide, bounds.width(), frame.height()});
        if (accessoryShown) top += frame.height() - slide;
    }
    const Rect gridFrame{0, top, bounds.width(), std::max(0.0, bounds.height() - top)};
    if (m_gridContainer->frame() != gridFrame) m_gridContainer->setFrame(gridFrame);
    // Setting the grid's frame reloads it; a layout pass at the same frame would only redraw every
    // cell for nothing (layout passes come often: each bar shown or hidden, each rotation step).
    if (auto grid = m_dataGrid->gridView(); grid && grid->frame() != m_gridContainer->bounds()) {
        // The data grid is told of the size through its own setter rather than the view's frame,
        // and after the container has its final frame, whose bounds are used here.
        m_dataGrid->setGridFrame(m_gridContainer->bounds());
    }
    if (m_toggleGridControl && !onPad()) {
        Rect frame = m_toggleGridControl->frame();
        // The toggle's mask lets its margins stretch and not its width, so the width has to be set
        // here when the view's width changes.
        m_toggleGridControl->setFrame(Rect{6, 6, std::max(100.0, bounds.width() - 12), frame.height()});
    }
}

void F2MonSvGridViewController::followOrientationWithToolbar(ui::NavigationController& navigation, bool landscape) {
    // Only a toolbar this screen hid comes back in portrait.
    if (landscape && !navigation.isToolbarHidden()) {
        navigation.setToolbarHidden(true, false);
        // This runs on each layout pass. On the second pass in landscape the toolbar is already
        // hidden, neither branch applies, and the flag stays set for the return to portrait.
        m_hidToolbar = true;
    } else if (!landscape && m_hidToolbar) {
        navigation.setToolbarHidden(false, false);
        m_hidToolbar = false;
    }
}

void F2MonSvGridViewController::setAccessoryView(const std::shared_ptr<ui::View>& accessory) {
    // The container is made at its first use with height 0, which layoutForOrientation treats as
    // not shown.
    if (!m_accessoryViewContainer) {
        m_accessoryViewContainer = ui::View::create(Rect{0, 0, view()->bounds().width(), 0});
        m_accessoryViewContainer->setBackgroundColor(view()->backgroundColor());
        m_accessoryViewContainer->setOpaque(true);
        m_accessoryViewContainer->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin);
        view()->addSubview(m_accessoryViewContainer);
    }
    for (const auto& subview : m_accessoryViewContainer->subviews()) subview->removeFromSuperview();
    // A null accessory brings the container back to height 0 rather than removing it, so the grid
    // moves up at the next layout pass and the container can be used again.
    setAccessoryViewHeight(accessory ? accessory->frame().height() : 0);
    if (accessory) m_accessoryViewContainer->addSubview(accessory);
}

void F2MonSvGridViewController::setAccessoryViewHeight(double height) {
    if (!m_accessoryViewContainer) return;
    Rect frame = m_accessoryViewContainer->frame();
    // An unchanged height asks for no new layout pass.
    if (frame.height() == height) return;
    m_accessoryViewContainer->setFrame(Rect{frame.x(), frame.y(), frame.width(), height});
    // Only the strip's own frame has changed so far; layoutForOrientation moves the grid below it.
    view()->setNeedsLayout();
}

double F2MonSvGridViewController::accessoryViewHeight() const {
    return m_accessoryViewContainer ? m_accessoryViewContainer->frame().height() : 0;
}

platform::InterfaceOrientationMask F2MonSvGridViewController::supportedInterfaceOrientations() const {
    return onPad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::AllButUpsideDown;
}

void F2MonSvGridViewController::marketDataLockStatusWasChanged(int status) {
    // Remembered even when there is no toggle, because updatePresentedLabelsWithTimestamp reads it
    // when grids arrive later.
    m_toggleLockedHidden = status == kMarketDataLockRequired;
    if (!m_toggleGridControl) return;
    if (m_toggleLockedHidden) {
        m_toggleGridControl->setHidden(true);
    } else {
        // Lifting the lock does not by itself show the toggle: with fewer than two grids there is
        // nothing to switch between.
        m_toggleGridControl->setHidden(m_core->grids().size() < 2);
    }
}

// --- Options.

std::vector<F2MonSvOption> F2MonSvGridViewController::gridOptions() const {
    // Starts from the layout's options and replaces those the user changed, matched by optionID. A
    // replaced option moves to the end: layout options A, B, C with a user's B give A, C, B, so
    // callers must not rely on the layout's order.
    std::vector<F2MonSvOption> options = m_core->currentLayoutOptions();
    for (const F2MonSvOption& user : m_userOptions) {
        auto found = std::find_if(options.begin(), options.end(), [&](const F2MonSvOption& o) { return o.optionID == user.optionID; });
        // An option the present layout does not have is left out of the result but stays in
        // m_userOptions, so it counts again for a layout that has it.
        if (found == options.end()) continue;
        options.erase(found);
        options.push_back(user);
    }
    return options;
}

void F2MonSvGridViewController::updateUserOptions(const std::vector<F2MonSvOption>& chosen) {
    // Keeps just the choices that differ from the layout's own values. If the layout has A = 1 and
    // B = 2 and the choice is A = 1 and B = 3, only B = 3 is kept. Setting an option back to the
    // layout's value thus ends the user's change, and options the layout does not have are
    // dropped.
    std::vector<F2MonSvOption> kept;
    for (const F2MonSvOption& layout : m_core->currentLayoutOptions()) {
        auto found = std::find_if(chosen.begin(), chosen.end(), [&](const F2MonSvOption& o) { return o.optionID == layout.optionID; });
        if (found == chosen.end()) continue;
        if (found->values != layout.values) kept.push_back(*found);
    }
    m_userOptions = std::move(kept);
}

// --- Core answers.

void F2MonSvGridViewController::didGetLayoutsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                                          const std::optional<std::string>& gridID,
                                                          const std::optional<std::string>& gridName,
                                                          const std::vector<F2MonSvOption>& options, platform::Date requestDate) {
    // A screen tied to a layout does not use the layout that came along with the list; it asks for
    // its own and goes on in didGetLayoutDetailsWithGridData.
    if (m_layoutID) {
        m_core->requestLayoutDetails(*m_layoutID);
        return;
    }
    didGetLayoutDetailsWithGridData(gridData, gridID, gridName, options, requestDate);
    refreshCompleted();
}

void F2MonSvGridViewController::didGetLayoutDetailsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                                                const std::optional<std::string>& gridID,
                                                                const std::optional<std::string>& gridName,
                                                                const std::vector<F2MonSvOption>& options,
                                                                platform::Date requestDate) {
    if (m_gridID) {
        // For a fixed grid the data in this answer is not loaded. Its grid is asked for with the
        // options now known, unless the screen was told to wait for requestGridData().
        if (m_requestGridData) m_core->requestGrid(*m_gridID, gridOptions(), false);
    } else {
        // After showGrid, an answer for another grid is out of date and is dropped whole, labels
        // included. changeLayout clears both requested values, so a new layout is accepted with
        // whatever grid it brings.
        if (m_requestedGridId && gridID != m_requestedGridId) return;
        // The options asked for are tested against those of the answer; didGetGridData tests the
        // other way round, the answer's against the present ones.
        if (m_requestedOptions && !F2MonSvOption::optionListIsContainedInOptionList(*m_requestedOptions, options)) return;
        // The old ID is kept before it is overwritten, so the test below can tell a change of
        // layout from a repeated answer.
        m_previousLayoutId = m_currentLayoutId;
        m_currentLayoutId = m_core->currentLayoutID();
        hideLoadingView();
        if (shouldLoadReceivedLayoutDetails(gridData, gridID, gridName, options, requestDate)) {
            // A new layout stays covered until its data has been drawn; dataGridDidFinishReload
            // then takes the loading view away.
            if (m_previousLayoutId != m_currentLayoutId) showLoadingView();
            const std::string preferred = preferredGridID(gridID.value_or(""));
            // The answer carries the data of one grid. When it is the one the toggle stands on, it
            // is loaded as it is. When the answer brings the first grid and the toggle stands on
            // the second, the second is asked for instead.
            if (gridID && preferred == *gridID) {
                loadGrid(gridData, *gridID, gridName, options);
                stackItem()->setTimestamp(requestDate);
            } else if (!preferred.empty()) {
                showGrid(preferred, true);
            }
        }
    }
    // These three also run for a screen with a fixed grid, whose buttons and title depend on the
    // layout as well.
    updatePresentedLabelsWithTimestamp(requestDate);
    showOrEnableViews();
    addSettingsIfOptionsArrived(options);
}

// Accepts the answer whatever it holds. A false here would leave the grid as it is, while the
// labels and buttons would still be brought up to date.
bool F2MonSvGridViewController::shouldLoadReceivedLayoutDetails(const std::shared_ptr<F2MarketViewData>&,
                                                                const std::optional<std::string>&,
                                                                const std::optional<std::string>&,
                                                                const std::vector<F2MonSvOption>&, platform::Date) {
    return true;
}

void F2MonSvGridViewController::didGetGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                                               const std::optional<std::string>& gridName,
                                               const std::vector<F2MonSvOption>& options, platform::Date requestDate) {
    // An answer for options no longer asked for changes nothing.
    if (!F2MonSvOption::optionListIsContainedInOptionList(options, gridOptions())) return;
    // loadGrid also notes the grid's ID, so the next refresh asks for this grid.
    loadGrid(gridData, gridID, gridName, options);
    refreshCompleted();
    stackItem()->setTimestamp(requestDate);
    showOrEnableViews();
    addSettingsIfOptionsArrived(options);
}

void F2MonSvGridViewController::didNotGetLayouts() {
    // refresh and viewWillAppear ask for the layouts again as long as the core has none, so a
    // failure here does not end the screen's attempts.
    showErrorView(kLayoutsErrorText);
    refreshFailed();
}

void F2MonSvGridViewController::didNotGetLayoutDetails() {
    showErrorView(kLayoutDetailsErrorText);
    refreshFailed();
}

void F2MonSvGridViewController::didNotGetGridData(const std::string&) {
    showErrorView(kGridErrorText);
    refreshFailed();
}

void F2MonSvGridViewController::updatePresentedLabelsWithTimestamp(platform::Date date) {
    const auto grids = m_core->grids();
    if (m_toggleGridControl) {
        std::vector<KXSegmentedControl::Item> items;
        for (const auto& grid : grids) items.emplace_back(grid->name());
        m_toggleGridControl->setItems(std::move(items));
        // A new layout may have fewer grids. With the third grid chosen, index 2, and two grids
        // left, 2 >= 2 sends the toggle back to the first.
        if (m_selectedToggleGridIndex >= static_cast<long>(grids.size())) m_selectedToggleGridIndex = 0;
        // The selected index is settled before this. Should the control report the segment back,
        // toggleGrid finds the index it already has and does nothing.
        if (!grids.empty()) m_toggleGridControl->setSelectedSegment(static_cast<std::uint32_t>(m_selectedToggleGridIndex));
        // Both reasons to hide are joined here, so the arrival of grids cannot show a toggle that
        // the market data lock hides.
        const bool hidden = grids.size() < 2 || m_toggleLockedHidden;
        m_toggleGridControl->setHidden(hidden);
        if (!hidden) m_toggleGridControl->setNeedsDisplay();
        if (!onPad()) {
            // On the phone the strip is changed just when the toggle has to come or go; an answer
            // that changes neither leaves the layout alone.
            const bool isAccessory = m_toggleGridControl->superview() && m_toggleGridControl->superview() == m_accessoryViewContainer;
            if (hidden && isAccessory) {
                setAccessoryView(nullptr);
            } else if (!hidden && !isAccessory) {
                layoutToggleGrid();
            }
        }
    }
    if (auto layout = m_core->currentLayoutID()) {
        // A layout without a name, or with an empty one, leaves the title as it was.
        if (auto name = m_core->layoutNameForID(*layout); name && !name->empty() && titleFollowsLayoutName()) setTitle(*name);
        // refresh uses this as long as no grid ID is noted.
        m_refreshLayoutID = layout;
    }
    stackItem()->setTimestamp(date);
}

std::string F2MonSvGridViewController::preferredGridID(const std::string& fallback) const {
    const auto grids = m_core->grids();
    // Without a toggle, or with no segment selected, the first grid is preferred.
    long index = 0;
    if (m_toggleGridControl && m_toggleGridControl->selectedSegment() != KXSegmentedControl::kNoSegment) {
        index = static_cast<long>(m_toggleGridControl->selectedSegment());
    }
    // The toggle can still have the segments of the former layout, so the index is tested against
    // the present grids. The fallback is used when it lies beyond them, for instance when there
    // are no grids at all.
    if (index < static_cast<long>(grids.size())) return grids[static_cast<std::size_t>(index)]->nodeID();
    return fallback;
}

void F2MonSvGridViewController::showGrid(const std::string& gridID, bool hideWhileLoading) {
    const auto options = gridOptions();
    // Data the core already holds for this grid and these options is loaded at once; a request
    // follows all the same, so the shown data is brought up to date.
    if (auto cached = m_core->gridDataWithGridID(gridID, options)) loadGrid(cached, gridID, m_core->gridNameForID(gridID), options);
    m_refreshGridID = gridID;
    if (hideWhileLoading) showLoadingView();
    // Noted before the request goes out, so the test in didGetLayoutDetailsWithGridData has the
    // new values even if the core should answer at once.
    m_requestedGridId = gridID;
    m_requestedOptions = options;
    m_core->requestGrid(gridID, options, true);
}

void F2MonSvGridViewController::loadGrid(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                                         const std::optional<std::string>&, const std::vector<F2MonSvOption>& options) {
    updateLabelsWithOptions(options);
    // Missing data is passed on as null, which replaces the former grid's data instead of leaving
    // it on screen.
    m_dataGrid->loadData(gridData ? gridDataProxyWithData(gridData) : nullptr, true);
    m_refreshGridID = gridID;
}

std::shared_ptr<F2GridViewData> F2MonSvGridViewController::gridDataProxyWithData(const std::shared_ptr<F2MarketViewData>& gridData) {
    return gridData;
}

void F2MonSvGridViewController::toggleGrid(std::uint32_t segment) {
    // A tap on the segment already chosen would otherwise empty the grid and fetch it again.
    if (static_cast<long>(segment) == m_selectedToggleGridIndex) return;
    m_selectedToggleGridIndex = static_cast<long>(segment);
    // The former grid's data goes first, so it does not stand under the new segment. It has to
    // come before showGrid, which may load held data that this line would wipe out.
    m_dataGrid->loadData(nullptr, false);
    const auto grids = m_core->grids();
    if (segment < grids.size()) showGrid(grids[segment]->nodeID(), true);
}

void F2MonSvGridViewController::requestGridData() {
    // The flag stays set, so later layout details also ask for the fixed grid. The request below
    // goes out at once, and without a fixed grid just the flag changes.
    m_requestGridData = true;
    if (m_gridID) m_core->requestGrid(*m_gridID, gridOptions(), false);
}

// --- Refresh.

void F2MonSvGridViewController::refresh(bool force) {
    F2ViewController::refresh(force);
    if (!m_core->hasLayouts()) {
        m_core->requestLayouts();
        return;
    }
    // The grid comes first, so a refresh keeps the one the toggle stands on. The layout is asked
    // for when no grid ID is noted, as right after changeLayout has cleared it.
    if (m_refreshGridID) {
        m_core->requestGrid(*m_refreshGridID, gridOptions(), force);
    } else if (m_refreshLayoutID) {
        m_core->requestLayoutDetails(*m_refreshLayoutID);
    }
}

// --- Loading and errors.

void F2MonSvGridViewController::showLoadingView() {
    // Before viewDidLoad there is no container to cover, and the call does nothing.
    if (!m_gridContainer || !m_modalLoadingView) return;
    // The grid view is hidden as well as covered; hideLoadingView undoes both, so the two calls
    // belong together.
    if (auto grid = m_dataGrid->gridView()) grid->setHidden(true);
    m_modalLoadingView->showLoadingInView(m_gridContainer, kLoadingText, true);
}

void F2MonSvGridViewController::hideLoadingView() {
    if (auto grid = m_dataGrid->gridView()) grid->setHidden(false);
    if (m_modalLoadingView) m_modalLoadingView->hideLoadingAnimated(false);
}

void F2MonSvGridViewController::showErrorView(const std::string& text) {
    if (!m_modalLoadingView) return;
    // The error takes the place of the loading text inside the same view. If that view is not up,
    // it is put up first and then turned into the error.
    if (!m_modalLoadingView->active() && m_gridContainer) {
        if (auto grid = m_dataGrid->gridView()) grid->setHidden(true);
        m_modalLoadingView->showLoadingInView(m_gridContainer, kLoadingText, false);
    }
    m_modalLoadingView->hideLoadingAndShowError(text);
}

void F2MonSvGridViewController::dataGridDidFinishReload(F2DataGrid& grid) {
    // Loading null can end in a reload too. Without this test, emptying the grid in toggleGrid or
    // reloadWithOptions could take the loading view away before the new data has come.
    if (grid.hasData()) hideLoadingView();
}

// --- Views.

F2MonSvViewModel& F2MonSvGridViewController::viewModel() {
    // Built from the core's layouts at the first call and then kept, so it should not be asked for
    // before the layouts are there.
    if (!m_viewModel) {
        m_viewModel.emplace();
        m_viewModel->updateWithLayouts(m_core->layouts(), m_core->initialLayoutID(), true);
        // A view the user has chosen already is not replaced by the default.
        if (!m_selectedView) m_selectedView = m_viewModel->defaultView();
    }
    return *m_viewModel;
}

const std::optional<F2MonSvView>& F2MonSvGridViewController::selectedView() {
    // Called for its side effect: building the model sets m_selectedView to the default view.
    // Without layouts it is put off, because a model built from none would be kept.
    if (!m_selectedView && m_core->hasLayouts()) viewModel();
    return m_selectedView;
}

void F2MonSvGridViewController::selectView() {
    auto list = F2MonSvViewSelectionController::initWithUserContext(userContext(), viewModel());
    // viewModel() has filled m_selectedView if it had a default to give, and the same default is
    // offered again when none is held.
    list->setSelectedView(m_selectedView ? m_selectedView : viewModel().defaultView());
    list->setDelegate(std::weak_ptr<F2MonSvViewSelectionDelegate>(sharedAs<F2MonSvGridViewController>()));
    m_viewSelectionController = list;
    presentDialog(ui::NavigationController::create(list), viewsButton());
}

void F2MonSvGridViewController::viewSelectionControllerDidApply(F2MonSvViewSelectionController& controller) {
    // Copied before dismissDialog, which lets go of the controller this reference points to.
    m_selectedView = controller.selectedView();
    m_dataGrid->loadData(nullptr, false);
    // The view's ID serves as the layout ID. With no view selected, null goes on and changeLayout
    // just logs it.
    changeLayout(m_selectedView ? std::optional<std::string>(m_selectedView->viewId) : std::nullopt);
    dismissDialog();
}

void F2MonSvGridViewController::viewSelectionControllerDidCancel(F2MonSvViewSelectionController&) { dismissDialog(); }

void F2MonSvGridViewController::changeLayout(const std::optional<std::string>& layoutID) {
    if (!layoutID) {
        KXLOG_WARN(KXConsoleCategory::MARKETS, "changeLayout called with null layoutID");
        return;
    }
    // The noted grid belongs to the old layout. Without it, a refresh during the change asks for
    // the new layout's details.
    m_refreshGridID.reset();
    m_refreshLayoutID = layoutID;
    // Cleared so that the answer is not dropped for bringing another grid or other options than
    // the last showGrid asked for.
    m_requestedGridId.reset();
    m_requestedOptions.reset();
    showLoadingView();
    m_core->requestLayoutDetails(*layoutID);
}

// --- Settings.

void F2MonSvGridViewController::onSettings(const std::shared_ptr<platform::Object>& sender) {
    // Just the definitions whose option the current layout uses are offered, in the order of the
    // definitions. Definitions A, B, C with layout options C and A give A, C. Without definitions
    // the dialog opens with an empty list.
    std::vector<F2MonSvOptionDef> defs;
    if (auto all = m_core->optionDefs()) {
        const auto layoutOptions = m_core->currentLayoutOptions();
        for (const F2MonSvOptionDef& def : all->list) {
            const bool used = std::any_of(layoutOptions.begin(), layoutOptions.end(),
                                          [&](const F2MonSvOption& o) { return o.optionID == def.optionID; });
            if (used) defs.push_back(def);
        }
    }
    // The dialog gets its own copy of the merged options, so m_userOptions stays as it is while
    // the dialog is open.
    auto screen = F2MonSvSettingsViewController::initWithOptionDefList(
        userContext(), std::make_shared<const F2MonSvOptionDefList>(std::move(defs)),
        std::make_shared<std::vector<F2MonSvOption>>(gridOptions()));
    screen->setDelegate(std::weak_ptr<F2MonSvSettingsDelegate>(sharedAs<F2MonSvGridViewController>()));
    presentDialog(ui::NavigationController::create(screen), sender);
}

void F2MonSvGridViewController::reloadWithOptions(const std::vector<F2MonSvOption>& options) {
    showLoadingView();
    m_dataGrid->loadData(nullptr, false);
    // Must come before the refresh, which builds its request from gridOptions() and so from
    // m_userOptions.
    updateUserOptions(options);
    refresh(true);
}

// --- Dialogs.

void F2MonSvGridViewController::presentDialog(const std::shared_ptr<ui::ViewController>& content,
                                              const std::shared_ptr<platform::Object>& sender) {
    m_dialog = content;
    // A popover needs the control it opens from. On the phone, or when there is none, as
    // viewsButton() can give null, the dialog is presented as a screen of its own.
    if (onPad() && sender) {
        m_dialogPopover = F2ActionSheetTargetAction::presentViewController(content, sender);
        // As its delegate this screen learns that the popover was closed from outside, and can let
        // go of the dialog then.
        if (m_dialogPopover) m_dialogPopover->setDelegate(std::weak_ptr<F2PopoverControllerDelegate>(sharedAs<F2MonSvGridViewController>()));
    } else {
        presentViewController(content, true);
    }
}

void F2MonSvGridViewController::dismissDialog() {
    // The popover is tested first, since m_dialog is set in both cases and tells only that some
    // dialog is open. With no dialog at all nothing is dismissed.
    if (m_dialogPopover) {
        m_dialogPopover->dismissPopoverAnimated(true);
        m_dialogPopover.reset();
    } else if (m_dialog) {
        dismissViewController(true);
    }
    m_dialog.reset();
    m_viewSelectionController.reset();
}

void F2MonSvGridViewController::popoverControllerDidDismissPopover(F2PopoverController& popover) {
    // A late notice from a popover that has since been replaced must not clear the state of the
    // new one.
    if (m_dialogPopover.get() != &popover) return;
    m_dialogPopover.reset();
    m_dialog.reset();
    m_viewSelectionController.reset();
}

// --- Links.

void F2MonSvGridViewController::performControllerCommand(const std::string& command) {
    // When the command opens nothing, the row tapped for it is deselected, so it does not stay
    // marked with no screen to show for it.
    if (!F2ViewControllerSegue::performCommand(sharedAs<ui::ViewController>(), command, true)) m_dataGrid->deselectLastSelectedRow();
}

void F2MonSvGridViewController::performControllerCommandArgs(const std::vector<std::string>& commandAndArgs) {
    if (commandAndArgs.empty()) return;
    std::vector<std::string> args;
    // Arguments end at the first empty entry. The list CDX, L, G, T, empty, X gives the component
    // CDX and the arguments L, G, T; X is dropped.
    for (std::size_t i = 1; i < commandAndArgs.size() && !commandAndArgs[i].empty(); ++i) args.push_back(commandAndArgs[i]);
    performControllerCommand(commandAndArgs[0], args);
}

void F2MonSvGridViewController::performControllerCommand(const std::string& componentID, const std::vector<std::string>& args) {
    // Layout ID, grid ID and title are all needed, in this order. Fewer arguments open nothing,
    // and further ones are ignored.
    if (args.size() < 3) return;
    performControllerCommandWithComponentID(componentID, args[0], args[1], args[2]);
}

void F2MonSvGridViewController::performControllerCommandWithComponentID(const std::string& componentID, const std::string& layoutID,
                                                                        const std::string& gridID, const std::string& title) {
    Init init;
    init.title = title;
    init.componentID = componentID;
    // With both IDs set, initWith ties the new screen to this layout and grid.
    init.layoutID = layoutID;
    init.gridID = gridID;
    init.controlsConfig = controlsConfigForCommandWithComponentID(componentID);
    pushViewControllerCommand(create(userContext(), std::move(init)));
}

std::shared_ptr<const F2MonSvControlsConfig> F2MonSvGridViewController::controlsConfigForCommandWithComponentID(
    const std::string& componentID) const {
    auto config = F2SegueMonSv::controlConfigForComponent(componentID);
    // A link to another component takes that component's controls as they are. One within the same
    // component gets them without the views button; the configuration is const, so a new one is
    // made rather than the given one changed.
    if (componentID != m_core->componentID()) return config;
    return F2MonSvControlsConfig::controlsConfigWithShowToggle(config->showToggle, config->showSettings, false);
}

void F2MonSvGridViewController::pushViewControllerCommand(const std::shared_ptr<ui::ViewController>& controller) {
    if (!onPad()) {
        // On the phone the screen goes to the stack's detail position. Without a presenting app
        // stack the phone goes on to the navigation controllers below.
        if (auto stack = presentingAppStack()) {
            stack->setOrPushDetailViewController(controller, true);
            return;
        }
    }
    // On the pad the screen sits in its app stack's own navigation controller, which is not the
    // platform's: push there, as every screen of the stack does.
    if (auto navigation = f2NavigationController(*this)) navigation->pushViewController(controller, true);
    else if (auto plain = navigationController()) plain->pushViewController(controller, true);
}
