#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "src/markets/Markets/F2MarketMonitorsListModel.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2Segue;
class F2TableView;

// The Markets app's root: one section per group of market monitors (its name in upper case), one
// row per monitor (long name, short name). A row opens the monitor: a view-library view on the
// market view screen, a component on its monitor-service screen. Phone: the list fills the screen
// and forgets its selection when it comes back. Pad ("All Markets"): the master column; the first
// monitor opens by itself and the selection follows what the detail area shows. Main thread.
class F2MarketsListViewController : public F2ViewController,
                                    public platform::ui::TableViewDataSource,
                                    public F2TableViewDelegate,
                                    public F2MarketMonitorsListModelObserver {
public:
    static constexpr const char* kCellIdentifier = "Markets";

    // Pushes the list on a Markets stack not set up yet (and on the pad opens the first monitor).
    static std::shared_ptr<F2Segue> launchSegue();
    // The pad's or the phone's list, by the device.
    static std::shared_ptr<F2MarketsListViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    // The model's requests go through this user's transport.
    static std::shared_ptr<F2MarketMonitorsListModel> makeModel(const std::shared_ptr<F2UserContext>& userContext);

    F2MarketsListViewController(const std::shared_ptr<F2UserContext>& userContext, bool pad);
    ~F2MarketsListViewController() override;

    bool isPad() const { return m_pad; }
    const std::shared_ptr<F2MarketMonitorsListModel>& model() const { return m_monitorsListModel; }
    const std::shared_ptr<const F2MarketMonitor>& currentMonitor() const { return m_currentMonitor; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::optional<std::string>& initialViewKey() const { return m_initialViewKey; }
    void setInitialViewKey(std::optional<std::string> key) { m_initialViewKey = std::move(key); }

    void selectDefaultItemAnimated(bool animated);
    void refreshMarketSelectedForViewKey();
    void setMarketSelectedForViewKey(const std::optional<std::string>& viewKey);
    void refreshMarketSelectedForComponentId(const std::string& componentID);

    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didTapRowAtIndexPath(F2TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void observedObjectDidChange(F2MarketMonitorsListModel& model) override;

private:
    std::shared_ptr<const F2MarketMonitor> monitorAt(const platform::ui::IndexPath& indexPath) const;
    void openMonitor(const std::shared_ptr<const F2MarketMonitor>& monitor, bool animated);
    void selectCurrent();
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated);

    bool m_pad;
    std::shared_ptr<F2MarketMonitorsListModel> m_monitorsListModel;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<const F2MarketMonitor> m_currentMonitor;
    std::optional<std::string> m_initialViewKey;
};

class F2MarketsListViewControllerPhone : public F2MarketsListViewController {
public:
    explicit F2MarketsListViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext)
        : F2MarketsListViewController(userContext, false) {}
};

class F2MarketsListViewControllerPad : public F2MarketsListViewController {
public:
    explicit F2MarketsListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext)
        : F2MarketsListViewController(userContext, true) {}
};
