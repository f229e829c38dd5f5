#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/F2ANRChartProtocol.h"
#include "src/analysts/ui/Landing/F2ANRDatePickerDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ANRChartViewController;
class F2ANRFullscreenChartViewController;
namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

// What the quote's two analyst-recommendation panels (phone row, pad column panel) have in
// common: the security, the consensus chart with its caption "Consensus as of …", the no-data
// text, the maximise button and the transparent overlay whose taps open the full-screen chart, the
// as-of date last chosen, the way back from the full screen, and the analyst list. Each form
// builds its own layout and summary. Main thread only.
class F2ANROverviewViewController : public F2ViewController, public F2ANRChartProtocol, public F2ANRDatePickerDelegate {
public:
    static constexpr const char* kNoChartDataText = "No chart data available";
    static constexpr const char* kCaptionPrefix = "Consensus as of ";

    using F2ViewController::F2ViewController;
    ~F2ANROverviewViewController() override;

    void presentLandingViewController();
    void showMaximisedChart();
    // The chart state (caption, maximise button, chart taps) or the no-data state.
    void setChartInteractionEnabled(bool enabled);

    // F2ANRChartProtocol: only a failed first update shows the no-data text.
    void chartDidNotUpdate(std::int32_t failCode, bool firstTime) override;
    // The analyst list's report of the date the user picked.
    void onDateChanged(platform::Date date) override { cachedAsOfDate = date; }
    std::optional<platform::Date> cachedAsOfDate;

    const std::string& ticker() const { return m_ticker; }
    const std::string& security() const { return m_security; }
    const std::shared_ptr<F2ANRChartViewController>& chartView() const { return m_chartView; }
    const std::shared_ptr<platform::ui::Label>& consensusLabel() const { return m_consensusLabel; }
    const std::shared_ptr<platform::ui::Label>& noChartDataLabel() const { return m_noChartDataLabel; }
    const std::shared_ptr<platform::ui::Button>& maximizeButton() const { return m_maximizeButton; }
    const std::shared_ptr<platform::ui::View>& chartOverlay() const { return m_chartOverlay; }
    const std::shared_ptr<F2ANRFullscreenChartViewController>& fullScreenChartView() const { return m_fullScreenChartView; }
    bool isChartFullScreen() const { return m_isChartFullScreen; }

protected:
    // The earliest and latest as-of dates the form's summary offers (the full-screen picker's range).
    virtual std::optional<platform::Date> summaryMinAsOfDate() const = 0;
    virtual std::optional<platform::Date> summaryMaxAsOfDate() const = 0;

    void setSecurity(const std::string& ticker, const std::string& security);
    // The hidden amber caption in Avenir Heavy of that size, added to `parent`.
    void addConsensusLabel(const platform::ui::Rect& frame, double fontSize, const std::optional<platform::ui::Color>& background,
                           platform::ui::View& parent);
    // The hidden, centred no-data text sized to fit; the form places it.
    void addNoChartDataLabel(const platform::ui::Rect& frame, double fontSize);
    void addMaximizeButton(const platform::ui::Rect& frame);
    // A clear view over the chart whose taps open the full screen, added on top.
    void addChartOverlay(const platform::ui::Rect& frame, platform::ui::AutoresizingMask mask);
    void addSeparator(const platform::ui::Rect& frame, platform::ui::AutoresizingMask mask);
    // The caption reads the chart's date, sized to fit and centred in a strip of that height.
    void showCaption(double stripHeight);
    // The caption reads the chart's date, as wide as its text.
    void fitCaptionWidth(double stripHeight);
    // Back from the full screen: the chart takes the full screen's data, date and window without a
    // request, and the date is remembered; false when the panel is not coming back from it.
    bool returnFromFullScreen();

    std::string m_ticker;
    std::string m_security;
    std::shared_ptr<F2ANRChartViewController> m_chartView;
    std::shared_ptr<platform::ui::Label> m_consensusLabel;
    std::shared_ptr<platform::ui::Label> m_noChartDataLabel;
    std::shared_ptr<platform::ui::Button> m_maximizeButton;
    std::shared_ptr<platform::ui::View> m_chartOverlay;
    std::shared_ptr<F2ANRFullscreenChartViewController> m_fullScreenChartView;
    bool m_isChartFullScreen = false;

private:
    std::string captionText() const;
};
