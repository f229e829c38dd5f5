#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/analysts/ui/F2ANRAnalyticsSummaryProtocol.h"
#include "src/analysts/ui/Overview/F2ANROverviewViewController.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"

class F2ANRAnalyticsSummaryViewController;
class F2WidgetHeader;

// The pad quote column's "ANALYST RECOMMENDATIONS" panel: a widget header ("See More" opens the
// analyst list), a 20-point banner with the caption "Consensus as of …", the consensus chart on
// the left half (a tap or the maximise button opens the full-screen chart) and the summary grid on
// the right (a tap opens the analyst list). Nothing is asked
// for until the column reports the panel in view; the chart is built once the summary reports its
// options, as of their last "as_of_date". Main thread only.
class F2ANROverviewViewControllerPad : public F2ANROverviewViewController,
                                       public F2ANRAnalyticsSummaryProtocol,
                                       public F2QuoteViewControllerScrollDelegate {
public:
    static constexpr const char* kTitle = "ANALYST RECOMMENDATIONS";
    static constexpr double kHeaderHeight = 30;
    static constexpr double kBannerHeight = 20;

    static std::shared_ptr<F2ANROverviewViewControllerPad> initWithTicker(const std::string& ticker,
                                                                          const std::shared_ptr<F2UserContext>& userContext,
                                                                          const std::string& security);
    using F2ANROverviewViewController::F2ANROverviewViewController;
    ~F2ANROverviewViewControllerPad() override;

    // The panel lays itself out once, for the quote's column, which is as wide as the screen held
    // upright: its view starts that size whichever way the device is held.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void recreateChart();

    // F2ANRChartProtocol.
    void chartDidUpdate(bool firstTime) override;
    // F2ANRAnalyticsSummaryProtocol.
    void didGetOptions(const std::vector<F2MonSvOption>& options) override;
    // F2QuoteViewControllerScrollDelegate: the summary asks for its grid the first time.
    void onScrollViewAppear() override;

    const std::shared_ptr<F2ANRAnalyticsSummaryViewController>& summaryView() const { return m_summaryView; }
    const std::shared_ptr<F2WidgetHeader>& header() const { return m_header; }
    double top() const { return m_top; }

protected:
    std::optional<platform::Date> summaryMinAsOfDate() const override;
    std::optional<platform::Date> summaryMaxAsOfDate() const override;

private:
    double addWidgetHeader();
    void addTopBannerView();
    void addPanelsInFrame(const platform::ui::Rect& frame);

    std::shared_ptr<F2ANRAnalyticsSummaryViewController> m_summaryView;
    std::shared_ptr<F2WidgetHeader> m_header;
    std::shared_ptr<platform::ui::View> m_topBannerView;
    double m_top = 0;
};
