#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/chart/ui/F2MultiChartControllerDelegate.h"
#include "src/economic/ui/ViewControllers/F2VariableHeightViewController.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace Kestrolan::Mobile::Util {
class OHLC;
}
namespace Tarvo::Tick {
class Manager;
}
namespace platform {
class Timer;
}
namespace platform::ui {
class ActivityIndicatorView;
class Label;
}
class F2ChartFetcherRange;
class F2InteractiveChartDecorator;
class F2MultiChartController;

// The price history of a release's ticker as one red "Latest" line: monthly bars over 5 years
// (phone) or 10 (pad) from the user's bar cache and the server. A forced fetch shows a spinner and
// "Loading..." and fades the chart while its bars may still change; cached data only after a
// forced fetch says "Showing Cached Data"; no bars say "No Data Available". A fetch that reports
// nothing for 15 s is given up: the spinner stops, "Loading..." goes and the chart shows fully.
// Fixed height. Nothing opens it yet (the release screen shows the release's own history).
class F2ECOChartViewController : public F2ViewController, public F2MultiChartControllerDelegate, public F2VariableHeightViewController {
public:
    static constexpr double kFetchTimeoutSeconds = 15;
    static constexpr double kFadedAlpha = 0.4;
    static constexpr int kMonthlyBars = 5;
    static constexpr int kCustomRange = 9;
    static constexpr const char* kNoDataText = "No Data Available";
    static constexpr const char* kLoadingText = "Loading...";
    static constexpr const char* kCachedText = "Showing Cached Data";
    static constexpr const char* kTimeoutLog = "ECO Chart: View controller's fetchRange timed out!";

    static std::shared_ptr<F2ECOChartViewController> initWithTicker(std::string ticker, const std::shared_ptr<F2UserContext>& userContext);
    using F2ViewController::F2ViewController;
    ~F2ECOChartViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    bool usesMarketData() const override { return true; }

    void fetchRange(const std::shared_ptr<F2ChartFetcherRange>& range, bool force);
    void chartFetchSecurityUpdate(const Kestrolan::Mobile::Util::OHLC& bars, bool cached);
    void chartFetchCompleted(std::int32_t dataSource);
    void animateToAlpha(double alpha);
    void showCachedDataLabel();

    void chartControllerWillUpdate(F2MultiChartController&) override {}
    void chartControllerDidUpdate(F2MultiChartController& controller) override;

    static int numberOfYearsToFetch();
    const std::string& ticker() const { return ticker_; }
    const std::shared_ptr<F2MultiChartController>& controller() const { return controller_; }
    const std::shared_ptr<platform::ui::Label>& noDataLabel() const { return noDataLabel_; }
    const std::shared_ptr<platform::ui::Label>& loadingLabel() const { return loadingLabel_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& loadingIndicator() const { return loadingIndicator_; }
    bool isFetching() const { return isFetching_; }
    std::int32_t dataSource() const { return dataSource_; }
    std::shared_ptr<platform::ui::View> chartView() const;

private:
    void endFetch();

    std::string ticker_;
    std::shared_ptr<Tarvo::Tick::Manager> tickManager_;
    std::shared_ptr<F2MultiChartController> controller_;
    std::shared_ptr<F2InteractiveChartDecorator> chartDecorator_;
    std::shared_ptr<platform::ui::Label> noDataLabel_, loadingLabel_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> loadingIndicator_;
    bool isFetching_ = false;
    bool isForced_ = false;
    std::shared_ptr<platform::Timer> isFetchingTimer_;
    std::int32_t dataSource_ = 0;
};
