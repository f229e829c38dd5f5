#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/analysts/ui/F2ANRChartProtocol.h"
#include "src/analysts/ui/Landing/F2ANRDatePickerDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ANRAnalyticsSummaryViewControllerPhone;
class F2ANRChartViewController;
class F2ANRFullscreenChartViewController;
namespace platform::ui {
class Button;
class Label;
class View;
}  // namespace platform::ui

// The analyst recommendations of one security inside the phone quote: the caption "Consensus as
// of …" in a 20-point strip, the one-line summary (a tap opens the analyst list) and the consensus
// chart under it; a tap on the chart or its maximise button opens the full-screen chart. A chart
// whose first answer fails leaves "No chart data available" and takes no taps. The as-of date last
// chosen in the analyst list or the full-screen chart is applied again each time the panel shows.
// Main thread only.
class F2ANROverviewViewControllerPhone : public F2ViewController, public F2ANRChartProtocol, public F2ANRDatePickerDelegate {
public:
    static constexpr double kCaptionHeight = 20;
    static constexpr double kSummaryHeight = 50;
    static constexpr const char* kNoChartDataText = "No chart data available";
    static constexpr const char* kCaptionPrefix = "Consensus as of ";

    static std::shared_ptr<F2ANROverviewViewControllerPhone> initWithTicker(const std::string& ticker,
                                                                            const std::shared_ptr<F2UserContext>& userContext,
                                                                            const std::string& security);
    using F2ViewController::F2ViewController;
    ~F2ANROverviewViewControllerPhone() override;

    void viewDidLoad() override;
    // Applies the remembered as-of date only: no overlay refresh, no transport observer.
    void viewWillAppear(bool animated) override;
    bool usesMarketData() const override { return true; }
    void marketDataLockStatusWasChanged(int status) override;

    void presentLandingViewController();
    void showMaximisedChart();
    void setChartInteractionEnabled(bool enabled);

    // F2ANRChartProtocol.
    void chartDidUpdate(bool firstTime) override;
    void chartDidNotUpdate(std::int32_t failCode, bool firstTime) override;

    // The analyst list's report of the date the user picked.
    void onDateChanged(platform::Date date) override { cachedAsOfDate = date; }
    std::optional<platform::Date> cachedAsOfDate;

    const std::string& ticker() const { return m_ticker; }
    const std::string& security() const { return m_security; }
    const std::shared_ptr<F2ANRAnalyticsSummaryViewControllerPhone>& summaryView() const { return m_summaryView; }
    const std::shared_ptr<F2ANRChartViewController>& chartView() const { return m_chartView; }
    const std::shared_ptr<platform::ui::Label>& consensusLabel() const { return m_consensusLabel; }
    const std::shared_ptr<platform::ui::Label>& noChartDataLabel() const { return m_noChartDataLabel; }
    const std::shared_ptr<platform::ui::Button>& maximizeButton() const { return m_maximizeButton; }
    const std::shared_ptr<platform::ui::View>& chartOverlay() const { return m_chartOverlay; }
    const std::shared_ptr<F2ANRFullscreenChartViewController>& fullScreenChartView() const { return m_fullScreenChartView; }
    bool isChartFullScreen() const { return m_isChartFullScreen; }

private:
    void addConsensusLabel();
    void addNoChartDataLabel();
    void addMaximizeButton();
    void addPanelsInFrame(const platform::ui::Rect& frame);
    void updateCaption();

    std::string m_ticker;
    std::string m_security;
    std::shared_ptr<F2ANRAnalyticsSummaryViewControllerPhone> m_summaryView;
    std::shared_ptr<F2ANRChartViewController> m_chartView;
    std::shared_ptr<platform::ui::Label> m_consensusLabel;
    std::shared_ptr<platform::ui::Label> m_noChartDataLabel;
    std::shared_ptr<platform::ui::Button> m_maximizeButton;
    std::shared_ptr<platform::ui::View> m_chartOverlay;
    std::shared_ptr<F2ANRFullscreenChartViewController> m_fullScreenChartView;
    bool m_isChartFullScreen = false;
};
