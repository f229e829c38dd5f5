#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/alerts/DataLayer/IDataView.h"
#include "src/alerts/Server/Parsing/AlertContentRequestType.h"
#include "src/alerts/ui/ACDataLayerBridgeDelegates.h"
#include "src/alerts/ui/Settings/F2ACViewOptionsPresenter.h"
#include "src/alerts/ui/ViewControllers/F2AlertListDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class ACDataLayerBridge;
class F2ACCellHeightCache;
class F2ACSettingsModel;
class F2ActionItem;
class F2AlertListViewController;
class F2BlockingView;
class F2TableView;

// The root of the alerts app: "All Alerts", "Market", "Economic", "News" and "Starred". Owns the
// bridge to the alert store and one data view per row; a row opens its alert list (beside the table
// on the tablet, over it on the phone). Shows the application rows' new counts and bells, keeps the
// app's badge, covers itself while the store initialises, remembers the chosen row and the time
// each list was last left, and opens a pushed alert. Main thread only.
class F2AlertCategoryListViewController : public F2ViewController,
                                          public platform::ui::TableViewDataSource,
                                          public F2TableViewDelegate,
                                          public ACDataLayerBridgeManagerDelegate,
                                          public F2ACViewOptionsPresenter,
                                          public F2AlertListDelegate {
public:
    static constexpr std::size_t kRowCount = 5;
    static constexpr std::size_t kLastViewedCount = 4;

    static std::shared_ptr<F2AlertCategoryListViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                 const std::shared_ptr<F2ACSettingsModel>& settingsModel);
    F2AlertCategoryListViewController(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2ACSettingsModel>& settingsModel);
    ~F2AlertCategoryListViewController() override;

    // The localised title of a row; its push code (rows 1 to 3); the config of its data view.
    static std::string titleForRow(std::size_t row);
    static std::optional<unsigned> pushOptionsForRow(std::size_t row);
    static DurirUzidido::DataLayer::IDataView::Config configForRow(std::size_t row);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    void viewOptionsChanged();
    void userViewControllerDidChangeAppStack(const platform::Notification& notification);

    // --- Manager events.
    void onInitializedStarted(ACDataLayerBridge* bridge) override;
    void onInitializedCompleted(ACDataLayerBridge* bridge) override;
    void onCountsUpdated(ACDataLayerBridge* bridge) override;
    void onAlertWillRemove(ACDataLayerBridge* bridge, const DurirUzidido::DataLayer::Alert* alert) override;
    void onAlertAdded(ACDataLayerBridge* bridge, const DurirUzidido::DataLayer::Alert* alert) override;

    // --- The open list.
    void viewShown() override;
    void viewHidden() override;
    void inViewCountChanged() override;
    void setCurrentlySelectedListViewController(const std::shared_ptr<F2AlertListViewController>& list);
    std::shared_ptr<F2AlertListViewController> currentlySelectedListViewController() const { return m_currentlySelectedListViewController.lock(); }

    void updateBadgeCount();
    void updateBadgeCountExcludingView(std::size_t row, int inViewCount);
    // The badge number of the app as the rules give it now.
    std::uint32_t badgeCount() const { return m_badge; }
    void setPushedAlertRequest(const ACMobAlCatHttp::AlertContentRequestType& request);
    bool hasPushedAlertRequest() const { return m_request != nullptr; }
    void showPushedAlert();
    const std::shared_ptr<F2BlockingView>& blockingView();
    void createDataViews();
    void showInformation();
    void showViewOptions();
    // The bell of a row was tapped: its push rules, modally.
    void showPushRules(unsigned pushOptions);

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    int indentationLevel(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    std::shared_ptr<F2ACSettingsModel> settingsModel() const override { return m_settingsModel.lock(); }
    std::shared_ptr<F2UserContext> presenterUserContext() const override { return userContext(); }

    const std::shared_ptr<ACDataLayerBridge>& bridge() const { return m_bridge; }
    const std::vector<std::shared_ptr<DurirUzidido::DataLayer::IDataView>>& dataViews() const { return m_dataViews; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2ACCellHeightCache>& cellHeightCache() const { return m_cellHeightCache; }
    const std::vector<platform::Date>& lastViewedDates() const { return m_lastViewedDates; }
    int previouslySelectedRow() const { return m_previouslySelectedRow; }
    // The text a row shows now.
    std::string rowText(std::size_t row);

private:
    std::shared_ptr<F2AlertCategoryListViewController> self();
    int newCount(std::size_t row) const;
    void setBadge(std::uint32_t number);
    std::optional<std::size_t> selectedRow() const;
    void selectRow(std::size_t row, bool animated);
    void storeLastViewedDates();

    std::vector<std::shared_ptr<DurirUzidido::DataLayer::IDataView>> m_dataViews;
    std::shared_ptr<ACMobAlCatHttp::AlertContentRequestType> m_request;
    std::weak_ptr<F2ACSettingsModel> m_settingsModel;
    std::shared_ptr<F2ActionItem> m_informationActionItem;
    std::shared_ptr<F2BlockingView> m_blockingView;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2ACCellHeightCache> m_cellHeightCache;
    std::vector<platform::Date> m_lastViewedDates;
    int m_previouslySelectedRow = 0;
    std::weak_ptr<F2AlertListViewController> m_currentlySelectedListViewController;
    std::shared_ptr<ACDataLayerBridge> m_bridge;
    std::vector<platform::ObserverToken> m_observations;
    std::uint32_t m_badge = 0;
};
