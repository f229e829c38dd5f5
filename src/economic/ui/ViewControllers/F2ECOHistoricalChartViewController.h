#pragma once

#include <memory>

#include "src/economic/ui/ViewControllers/F2VariableHeightViewController.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ECOChartViewModel;
class F2ECOHistoricalChartView;
class F2ECOMultiChartController;
class F2KVObserver;

// The release's history panel: mirrors its chart view model (spinner while refreshing, the error
// domain as the error text, the chart whenever new data is set). Fixed height; it follows the
// market-data lock of the base screen.
class F2ECOHistoricalChartViewController : public F2ViewController, public F2VariableHeightViewController {
public:
    static std::shared_ptr<F2ECOHistoricalChartViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                  std::shared_ptr<F2ECOChartViewModel> viewModel);
    using F2ViewController::F2ViewController;
    ~F2ECOHistoricalChartViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    bool usesMarketData() const override { return true; }

    std::shared_ptr<F2ECOHistoricalChartView> historicalChartView() const;
    const std::shared_ptr<F2ECOChartViewModel>& viewModel() const { return viewModel_; }
    const std::unique_ptr<F2ECOMultiChartController>& chartController() const { return chartController_; }

private:
    void observeViewModel();
    void updateRefreshingState();
    void updateErrorState();
    void updateChart();

    std::shared_ptr<F2ECOChartViewModel> viewModel_;
    std::unique_ptr<F2KVObserver> viewModelObserver_;
    std::unique_ptr<F2ECOMultiChartController> chartController_;
};
