#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/analysts/ui/Overview/F2ANROverviewViewController.h"

class F2ANRAnalyticsSummaryViewControllerPhone;

// The analyst recommendations of one security inside the phone quote: the caption "Consensus as
// of …" in a 20-point strip, the one-line summary (a tap opens the analyst list) and the consensus
// chart under it; a tap on the chart or its maximise button opens the full-screen chart. A chart
// whose first answer fails leaves "No chart data available" and takes no taps. The as-of date last
// chosen in the analyst list or the full-screen chart is applied again each time the panel shows.
// Main thread only.
class F2ANROverviewViewControllerPhone : public F2ANROverviewViewController {
public:
    static constexpr double kCaptionHeight = 20;
    static constexpr double kSummaryHeight = 50;

    static std::shared_ptr<F2ANROverviewViewControllerPhone> initWithTicker(const std::string& ticker,
                                                                            const std::shared_ptr<F2UserContext>& userContext,
                                                                            const std::string& security);
    using F2ANROverviewViewController::F2ANROverviewViewController;
    ~F2ANROverviewViewControllerPhone() override;

    void viewDidLoad() override;
    // Applies the remembered as-of date only: no overlay refresh, no transport observer.
    void viewWillAppear(bool animated) override;
    bool usesMarketData() const override { return true; }
    void marketDataLockStatusWasChanged(int status) override;

    // F2ANRChartProtocol.
    void chartDidUpdate(bool firstTime) override;

    const std::shared_ptr<F2ANRAnalyticsSummaryViewControllerPhone>& summaryView() const { return m_summaryView; }

protected:
    std::optional<platform::Date> summaryMinAsOfDate() const override;
    std::optional<platform::Date> summaryMaxAsOfDate() const override;

private:
    void addPanelsInFrame(const platform::ui::Rect& frame);

    std::shared_ptr<F2ANRAnalyticsSummaryViewControllerPhone> m_summaryView;
};
