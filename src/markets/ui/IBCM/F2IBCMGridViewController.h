#pragma once

#include <memory>
#include <string>

#include "src/datagrid/datagrid/F2DataGridControllerCommandDelegate.h"
#include "src/markets/IBCM/F2IBCMCoreDelegates.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ActionItem;
class F2DataGrid;
class F2IBCMCore;
class F2ModalLoadingView;
class F2TableSection;

// "Coverage Dashboard": the covered companies' grid for the chosen period, grouped by one of the
// user's groups, refreshed every 30 s; the action bar's group, period and news buttons are enabled
// once a grid is shown. A period or group chosen in its popover is stored and asked for at once; a
// cell's command is performed. The first grid puts the coverage summary widget's data on the stack
// item. Made with `create`. Main thread.
class F2IBCMGridViewController : public F2ViewController,
                                 public F2IBCMCoreCoverageMonitorDelegate,
                                 public F2DataGridControllerCommandDelegate {
public:
    static constexpr const char* kClassName = "F2IBCMGridViewController";
    static constexpr double kPeriodItemWidth = 100;

    static std::shared_ptr<F2IBCMGridViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                            std::shared_ptr<F2IBCMCore> core = nullptr);
    F2IBCMGridViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2IBCMCore> core);
    ~F2IBCMGridViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation from) override;
    bool shouldAutoRefresh() const override { return true; }
    bool usesMarketData() const override { return true; }
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    void marketDataLockStatusWasChanged(int status) override;

    void didGetUserGroups() override;
    void didGetCoverageMonitorData(const std::shared_ptr<F2MarketViewData>& data, platform::Date requestDate) override;
    void didNotGetCoverageMonitorData() override;
    void performControllerCommand(const std::string& command) override;

    void didTapPeriodButton();
    void didTapParametersButton();
    void didTapViewNewsButton();
    void didSelectPeriodWithIdentifier(std::int32_t period);
    void didSelectGroupWithIdentifier(const std::string& group);

    std::shared_ptr<F2TableSection> periodTableSection();
    std::shared_ptr<F2TableSection> groupsTableSection();

    const std::shared_ptr<F2IBCMCore>& core() const { return m_core; }
    const std::shared_ptr<F2DataGrid>& dataGrid() const { return m_dataGrid; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return m_loadingView; }
    const std::shared_ptr<F2ActionItem>& newsItem() const { return m_newsItem; }
    const std::shared_ptr<F2ActionItem>& periodItem() const { return m_periodItem; }
    const std::shared_ptr<F2ActionItem>& groupItem() const { return m_groupItem; }

private:
    void setup();
    void positionAllViews();
    void updateControlsLabels();
    void showSpinner();

    std::shared_ptr<F2IBCMCore> m_core;
    std::shared_ptr<F2DataGrid> m_dataGrid;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    std::shared_ptr<F2ActionItem> m_newsItem;
    std::shared_ptr<F2ActionItem> m_periodItem;
    std::shared_ptr<F2ActionItem> m_groupItem;
};
