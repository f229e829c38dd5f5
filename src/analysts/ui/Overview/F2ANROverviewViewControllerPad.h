#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/analysts/ui/F2ANRAnalyticsSummaryProtocol.h"
#include "src/analysts/ui/F2ANRChartProtocol.h"
#include "src/analysts/ui/Landing/F2ANRDatePickerDelegate.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ANRAnalyticsSummaryViewController;
class F2ANRChartViewController;
class F2ANRFullscreenChartViewController;
class F2WidgetHeader;
namespace platform::ui {
class Button;
class Label;
class View;
}  // namespace platform::ui

// The pad quote column's "ANALYST RECOMMENDATIONS" panel: a widget header ("See More" opens the
// analyst list), a 20-point banner with the caption "Consensus as of …", the consensus chart on
// the left half (a tap or the maximise button opens the full-screen chart) and the summary grid on
// the right (a tap opens the analyst list). Nothing is asked
// for until the column reports the panel in view; the chart is built once the summary reports its
// options, as of their last "as_of_date". Main thread only.
class F2ANROverviewViewControllerPad : public F2ViewController,
                                       public F2ANRChartProtocol,
                                       public F2ANRAnalyticsSummaryProtocol,
                                       public F2QuoteViewControllerScrollDelegate,
                                       public F2ANRDatePickerDelegate {
public:
    static constexpr const char* kTitle = "ANALYST RECOMMENDATIONS";
    static constexpr double kHeaderHeight = 30;
    static constexpr double kBannerHeight = 20;

    static std::shared_ptr<F2ANROverviewViewControllerPad> initWithTicker(const std::string& ticker,
                                                                          const std::shared_ptr<F2UserContext>& userContext,
                                                                          const std::string& security);
    using F2ViewController::F2ViewController;
    ~F2ANROverviewViewControllerPad() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void presentLandingViewController();
    void showMaximisedChart();
    void recreateChart();
    void setChartInteractionEnabled(bool enabled);

    // F2ANRChartProtocol.
    void chartDidUpdate(bool firstTime) override;
    void chartDidNotUpdate(std::int32_t failCode, bool firstTime) override;
    // F2ANRAnalyticsSummaryProtocol.
    void didGetOptions(const std::vector<F2MonSvOption>& options) override;
    // F2QuoteViewControllerScrollDelegate: the summary asks for its grid the first time.
    void onScrollViewAppear() override;

    void onDateChanged(platform::Date date) override { cachedAsOfDate = date; }
    std::optional<platform::Date> cachedAsOfDate;

    const std::shared_ptr<F2ANRAnalyticsSummaryViewController>& summaryView() const { return m_summaryView; }
    const std::shared_ptr<F2ANRChartViewController>& chartView() const { return m_chartView; }
    const std::shared_ptr<platform::ui::Label>& consensusLabel() const { return m_consensusLabel; }
    const std::shared_ptr<platform::ui::Label>& noChartDataLabel() const { return m_noChartDataLabel; }
    const std::shared_ptr<F2WidgetHeader>& header() const { return m_header; }
    const std::shared_ptr<platform::ui::Button>& maximizeButton() const { return m_maximizeButton; }
    const std::shared_ptr<platform::ui::View>& chartOverlay() const { return m_chartOverlay; }
    const std::shared_ptr<F2ANRFullscreenChartViewController>& fullScreenChartView() const { return m_fullScreenChartView; }
    bool isChartFullScreen() const { return m_isChartFullScreen; }
    double top() const { return m_top; }

private:
    double addWidgetHeader();
    void addTopBannerView();
    void addConsensusLabel();
    void addNoChartDataLabel();
    void addMaximizeButton();
    void addPanelsInFrame(const platform::ui::Rect& frame);

    std::string m_ticker;
    std::string m_security;
    std::shared_ptr<F2ANRAnalyticsSummaryViewController> m_summaryView;
    std::shared_ptr<F2ANRChartViewController> m_chartView;
    std::shared_ptr<F2WidgetHeader> m_header;
    std::shared_ptr<platform::ui::View> m_topBannerView;
    std::shared_ptr<platform::ui::Label> m_consensusLabel;
    std::shared_ptr<platform::ui::Label> m_noChartDataLabel;
    double m_top = 0;
    std::shared_ptr<platform::ui::Button> m_maximizeButton;
    std::shared_ptr<platform::ui::View> m_chartOverlay;
    std::shared_ptr<F2ANRFullscreenChartViewController> m_fullScreenChartView;
    bool m_isChartFullScreen = false;
};
