#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/datagrid/datagrid/F2DataGridControllerCommandDelegate.h"
#include "src/datagrid/datagrid/F2DataGridReloadListener.h"
#include "src/markets/MonSv/F2MonSvCoreDelegate.h"
#include "src/markets/MonSv/F2MonSvOption.h"
#include "src/markets/ui/MonSv/F2MonSvSettingsDelegate.h"
#include "src/markets/ui/MonSv/F2MonSvView.h"
#include "src/markets/ui/MonSv/F2MonSvViewModel.h"
#include "src/markets/ui/MonSv/F2MonSvViewSelectionDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"

class F2ActionItem;
class F2DataGrid;
class F2GridViewData;
class F2ModalLoadingView;
class F2MonSvCore;
class F2MonSvViewSelectionController;
class F2PopoverController;
class F2SegmentedControl;
struct F2MonSvControlsConfig;
namespace platform::ui {
class BarButtonItem;
class NavigationController;
}

// One monitor-service component as a data grid: its own core asks for the component's layouts,
// the screen shows the current layout's grid, a segmented toggle switches between the layout's
// grids, "Views" between layouts, the settings button edits the options, a timed refresh every
// 30 s re-asks the grid shown, and a row's "grid_link" opens that grid on a new screen. Options
// the user chose that differ from the layout's own live in `userOptions` (nothing is stored).
// The base of the component screens, whose hooks are the virtual functions below. Main thread.
// docs/markets.md.
class F2MonSvGridViewController : public F2ViewController,
                                  public F2MonSvCoreDelegate,
                                  public F2MonSvViewSelectionDelegate,
                                  public F2MonSvSettingsDelegate,
                                  public F2DataGridControllerCommandDelegate,
                                  public F2DataGridReloadListener,
                                  public F2PopoverControllerDelegate {
public:
    static constexpr const char* kLoadingText = "Loading...";
    static constexpr const char* kLayoutsErrorText = "Error loading intial views";
    static constexpr const char* kLayoutDetailsErrorText = "Error loading view";
    static constexpr const char* kGridErrorText = "error loading data";

    // What a screen is opened with: a fixed layout and grid are kept only when both are given;
    // grid options become the first user options (a linked screen inherits its parent's).
    struct Init {
        std::string title = {};
        std::string componentID = {};
        std::optional<std::string> security = {};
        std::optional<std::string> layoutID = {};
        std::optional<std::string> gridID = {};
        std::optional<std::vector<F2MonSvOption>> gridOptions = {};
        std::shared_ptr<const F2MonSvControlsConfig> controlsConfig = {};
        bool requestGridData = true;
    };

    template <class T = F2MonSvGridViewController>
    static std::shared_ptr<T> create(const std::shared_ptr<F2UserContext>& userContext, Init init) {
        auto screen = std::make_shared<T>(userContext);
        screen->initWith(std::move(init));
        return screen;
    }

    explicit F2MonSvGridViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2MonSvGridViewController() override;

    // --- Hooks (the base behaviour in comments).
    virtual void setupWithUserContext(const std::string& title, const std::string& componentID,
                                      const std::optional<std::string>& security);
    // Toggle, settings once options come, views once several exist (by the configuration).
    virtual void setupControls();
    // The layout's options, each replaced by the user's option of its id (appended at the end).
    virtual std::vector<F2MonSvOption> gridOptions() const;
    virtual bool shouldLoadReceivedLayoutDetails(const std::shared_ptr<F2MarketViewData>& gridData,
                                                 const std::optional<std::string>& gridID,
                                                 const std::optional<std::string>& gridName,
                                                 const std::vector<F2MonSvOption>& options, platform::Date requestDate);
    virtual void loadGrid(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                          const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options);
    virtual void updateLabelsWithOptions(const std::vector<F2MonSvOption>& /*options*/) {}
    // Whether the title becomes the current layout's name; a screen titled with what it shows
    // (one analyst's coverage) keeps its own.
    virtual bool titleFollowsLayoutName() const { return true; }
    // The model the data grid shows for a grid's data (the data itself; the sortable screens wrap it).
    virtual std::shared_ptr<F2GridViewData> gridDataProxyWithData(const std::shared_ptr<F2MarketViewData>& gridData);
    virtual bool shouldShowAccessoryViewForInterfaceOrientation(platform::ui::InterfaceOrientation /*orientation*/) { return true; }
    // How far the accessory view has slid up out of sight (0 to its height); the grid container
    // follows it up.
    virtual double accessorySlide() const { return 0; }
    // A link (layout id, grid id, title) into a component: a base screen by default.
    virtual void performControllerCommandWithComponentID(const std::string& componentID, const std::string& layoutID,
                                                         const std::string& gridID, const std::string& title);
    virtual std::shared_ptr<const F2MonSvControlsConfig> controlsConfigForCommandWithComponentID(const std::string& componentID) const;
    virtual void onSettings(const std::shared_ptr<platform::Object>& sender);

    // --- For subclasses.
    void addToggleGrid();
    void addSettingsDialog();
    void addSettingsDialogIfOptions() { m_shouldShowSettingsDialogIfOptions = true; }
    void addViewsDialog();
    void addViewsDialogIfMultipleLayouts() { m_shouldShowViewsDialogIfMultipleLayouts = true; }
    void setAccessoryView(const std::shared_ptr<platform::ui::View>& view);
    void setAccessoryViewHeight(double height);
    double accessoryViewHeight() const;
    void showGrid(const std::string& gridID, bool hideWhileLoading);
    std::string preferredGridID(const std::string& fallback) const;
    void requestGridData();
    void updateUserOptions(const std::vector<F2MonSvOption>& options);
    virtual void showLoadingView();
    void hideLoadingView();
    void showErrorView(const std::string& text);
    void pushViewControllerCommand(const std::shared_ptr<platform::ui::ViewController>& controller);
    void changeLayout(const std::optional<std::string>& layoutID);
    void toggleGrid(std::uint32_t segment);
    void selectView();
    void presentDialog(const std::shared_ptr<platform::ui::ViewController>& content, const std::shared_ptr<platform::Object>& sender);
    void dismissDialog();

    const std::vector<F2MonSvOption>& userOptions() const { return m_userOptions; }
    void setLayoutID(std::optional<std::string> layoutID) { m_layoutID = std::move(layoutID); }
    void setGridID(std::optional<std::string> gridID) { m_gridID = std::move(gridID); }
    const std::optional<std::string>& layoutID() const { return m_layoutID; }
    const std::optional<std::string>& gridID() const { return m_gridID; }
    const std::shared_ptr<F2MonSvCore>& core() const { return m_core; }
    const std::shared_ptr<F2DataGrid>& dataGrid() const { return m_dataGrid; }
    const std::shared_ptr<F2SegmentedControl>& toggleGridControl() const { return m_toggleGridControl; }
    const std::shared_ptr<F2ModalLoadingView>& modalLoadingView() const { return m_modalLoadingView; }
    std::shared_ptr<platform::ui::BarButtonItem> viewsButton();
    const std::shared_ptr<F2ActionItem>& settingsItem() const { return m_settingsItem; }
    bool settingsDialogAdded() const { return m_settingsDialogAdded; }
    bool viewsDialogAdded() const { return m_viewsDialogAdded; }
    const std::optional<std::string>& refreshGridID() const { return m_refreshGridID; }
    const std::shared_ptr<platform::ui::ViewController>& presentedDialog() const { return m_dialog; }
    F2MonSvViewModel& viewModel();
    // The view chosen last, else the component's default view once the layouts are known.
    const std::optional<F2MonSvView>& selectedView();

    // --- F2MonSvCoreDelegate.
    void didGetLayoutsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::optional<std::string>& gridID,
                                   const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                   platform::Date requestDate) override;
    void didNotGetLayouts() override;
    void didGetLayoutDetailsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::optional<std::string>& gridID,
                                         const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                         platform::Date requestDate) override;
    void didNotGetLayoutDetails() override;
    void didGetGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                        const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                        platform::Date requestDate) override;
    void didNotGetGridData(const std::string& gridID) override;

    // --- Views, settings, links, reloads, popovers.
    void viewSelectionControllerDidApply(F2MonSvViewSelectionController& controller) override;
    void viewSelectionControllerDidCancel(F2MonSvViewSelectionController& controller) override;
    void reloadWithOptions(const std::vector<F2MonSvOption>& options) override;
    void performControllerCommand(const std::string& command) override;
    bool respondsToCommandArgs() const override { return true; }
    void performControllerCommandArgs(const std::vector<std::string>& commandAndArgs) override;
    void performControllerCommand(const std::string& componentID, const std::vector<std::string>& args) override;
    void dataGridDidFinishReload(F2DataGrid& grid) override;
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;

    // --- The platform's and the base's.
    bool shouldAutoRefresh() const override { return true; }
    bool usesMarketData() const override { return true; }
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    void marketDataLockStatusWasChanged(int status) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

protected:
    void initWith(Init init);
    void layoutForOrientation(platform::ui::InterfaceOrientation orientation);
    void updatePresentedLabelsWithTimestamp(platform::Date date);
    void showOrEnableViews();
    void addSettingsIfOptionsArrived(const std::vector<F2MonSvOption>& options);
    bool hasMultipleViews() const;
    void layoutToggleGrid();
    void followOrientationWithToolbar(platform::ui::NavigationController& navigation, bool landscape);
    static bool onPad();

    std::shared_ptr<F2MonSvViewSelectionController> m_viewSelectionController;
    bool m_requestGridData = true;
    bool m_viewsDialogAdded = false;
    bool m_shouldShowViewsDialogIfMultipleLayouts = false;
    bool m_settingsDialogAdded = false;
    bool m_shouldShowSettingsDialogIfOptions = false;
    std::shared_ptr<F2MonSvCore> m_core;
    std::optional<std::string> m_refreshGridID;
    std::optional<std::string> m_refreshLayoutID;
    std::shared_ptr<F2DataGrid> m_dataGrid;
    std::shared_ptr<F2ModalLoadingView> m_modalLoadingView;
    std::shared_ptr<platform::ui::View> m_accessoryViewContainer;
    std::shared_ptr<F2SegmentedControl> m_toggleGridControl;
    std::shared_ptr<platform::ui::View> m_gridContainer;
    long m_selectedToggleGridIndex = 0;
    std::optional<std::string> m_currentLayoutId;
    std::optional<std::string> m_previousLayoutId;
    std::optional<std::string> m_requestedGridId;
    std::optional<std::vector<F2MonSvOption>> m_requestedOptions;
    std::shared_ptr<platform::ui::View> m_behindStatusBarView;
    std::shared_ptr<const F2MonSvControlsConfig> m_controlsConfig;
    std::vector<F2MonSvOption> m_userOptions;
    std::optional<std::string> m_layoutID;
    std::optional<std::string> m_gridID;
    std::optional<F2MonSvView> m_selectedView;
    std::optional<F2MonSvViewModel> m_viewModel;
    std::shared_ptr<F2ActionItem> m_settingsItem;
    std::shared_ptr<platform::ui::ViewController> m_dialog;
    std::shared_ptr<F2PopoverController> m_dialogPopover;
    bool m_toggleLockedHidden = false;
    bool m_hidToolbar = false;
};
