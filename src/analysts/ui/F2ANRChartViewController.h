#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/text/DateComponents.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "src/analysts/history/F2MobHstRtCoreDelegate.h"
#include "src/chart/ui/F2MultiChartControllerDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ANRChartProtocol;
class F2ANRDataChartModel;
class F2LongPressGestureRecognizer;
class F2ModalLoadingView;
class F2MobHstRtCore;
class F2MultiChartControllerQuartz;

namespace Kestrolan::Mobile::UI {
class Chart;
class MultiChart;
}  // namespace Kestrolan::Mobile::UI

namespace Kestrolan::Mobile::Util {
class NumberFormatter;
}

namespace platform::ui {
class GestureRecognizer;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class TapGestureRecognizer;
}  // namespace platform::ui

// The analysts' consensus chart of one security, embedded by the overview panels and the full
// screen chart: price, consensus twelve-month target and the buy/hold/sell shares over a period
// that ends at the as-of date, with the target-minus-price spread in a second chart on request.
// One request (six fields of the historical-data service at the window's periodicity) carries
// everything; the reply becomes the consensus model and a chart built whole (docs/analysts.md).
// The time window is the user's, kept in the key-value store, so every chart starts in the window
// last used. Pan, pinch, long press and tap turn into the chart controller's pan, zoom and
// tracking. Main thread only.
class F2ANRChartViewController : public F2ViewController,
                                 public F2MultiChartControllerDelegate,
                                 public platform::ui::GestureRecognizerDelegate,
                                 public F2MobHstRtCoreDelegate {
public:
    static constexpr const char* kTimeWindowKey = "F2ANRChartTimeWindowKey";
    static constexpr const char* kTimeWindowContext = "F2ANRChartTimeWindowContext";
    static constexpr std::int32_t kDefaultTimeWindow = 2;
    static constexpr int kChartRange = 7;
    // While tracking, a pan that starts nearer than this to tracking point A moves the selection.
    static constexpr double kTrackingGrabDistance = 60.0;

    // Nothing is requested at creation. No to-date: now. A model with nodes is shown as the view
    // loads, without a request.
    static std::shared_ptr<F2ANRChartViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::string& security, bool showsPriceSpread = false,
        std::shared_ptr<F2ANRDataChartModel> chartData = nullptr, std::optional<platform::Date> toDate = std::nullopt,
        bool useTapGestureRecognizer = true);
    using F2ViewController::F2ViewController;
    ~F2ANRChartViewController() override;

    void viewDidLoad() override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // Called by the embedding screens.
    void changeChartToDate(platform::Date date, bool performRequest);
    void changeChartTimeWindow(std::int32_t window, bool performRequest);
    void updateChartFromChartModel(std::shared_ptr<F2ANRDataChartModel> model, platform::Date toDate, std::int32_t window);
    void reloadData();
    // "month/day/year" without leading zeros ("3/5/2014").
    std::string getFromDateAsString() const;
    std::string getToDateAsString() const;
    static std::string getStringFromDateComponent(const platform::text::DateComponents& components);
    // "Weekly", "Monthly" or "Quarterly".
    std::string getDataPeriodString() const;
    // The period code the window asks for (1 weekly, 2 monthly, 3 quarterly).
    std::int32_t getDataPeriod() const;
    bool isTracking() const { return m_isTracking; }

    bool legendShowsRecommendationValues() const { return m_legendShowsRecommendationValues; }
    void setLegendShowsRecommendationValues(bool shows);
    std::int32_t chartTimeWindow() const { return m_chartTimeWindow; }
    void setChartTimeWindow(std::int32_t window) { m_chartTimeWindow = window; }
    const std::shared_ptr<F2ANRDataChartModel>& chartModel() const { return m_chartModel; }
    void setChartModel(std::shared_ptr<F2ANRDataChartModel> model) { m_chartModel = std::move(model); }
    platform::Date toDate() const { return m_toDate; }
    void setToDate(platform::Date date) { m_toDate = date; }
    std::shared_ptr<F2ANRChartProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ANRChartProtocol> delegate) { m_delegate = std::move(delegate); }
    const platform::ui::Font& chartFont() const { return m_chartFont; }
    // Before the view loads.
    void setChartFont(platform::ui::Font font) { m_chartFont = std::move(font); }
    bool showsPriceSpread() const { return m_showsPriceSpread; }
    const std::string& security() const { return m_security; }
    const platform::text::DateComponents& fromDateComponent() const { return m_fromDateComponent; }
    const platform::text::DateComponents& toDateComponent() const { return m_toDateComponent; }
    // Date numbers (year × 10000 + month × 100 + day) of the components as they are.
    static std::int32_t dateNumber(const platform::text::DateComponents& components);

    const std::shared_ptr<F2MultiChartControllerQuartz>& controller() const { return m_controller; }
    const std::shared_ptr<F2MobHstRtCore>& core() const { return m_core; }
    const std::shared_ptr<F2ModalLoadingView>& modalLoadingView() const { return m_modalLoadingView; }
    const std::shared_ptr<platform::ui::PanGestureRecognizer>& gesturePan() const { return m_gesturePan; }
    const std::shared_ptr<platform::ui::PinchGestureRecognizer>& gesturePinch() const { return m_gesturePinch; }
    const std::shared_ptr<F2LongPressGestureRecognizer>& gestureLongPress() const { return m_gestureLongPress; }
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& gestureTap() const { return m_gestureTap; }

    // Gesture actions; a screen that made the chart without its own tap recognisers forwards its
    // long presses and taps to the last two.
    void didPan(platform::ui::GestureRecognizer& recognizer);
    void didPinch(platform::ui::GestureRecognizer& recognizer);
    void didLongPress(platform::ui::GestureRecognizer& recognizer);
    void didTap(platform::ui::GestureRecognizer& recognizer);

    // platform::ui::GestureRecognizerDelegate.
    bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
    bool shouldReceiveTouch(platform::ui::GestureRecognizer&, platform::ui::Touch&) override { return true; }

    // F2MultiChartControllerDelegate: nothing to do around a drawing.
    void chartControllerWillUpdate(F2MultiChartController&) override {}
    void chartControllerDidUpdate(F2MultiChartController&) override {}

    // F2MobHstRtCoreDelegate.
    void mobHstRtCoreDidGetHistRtData(F2MobHstRtCore& core, const platform::Value& fieldData,
                                      const std::string& tickerString, platform::Date requestDate) override;
    void mobHstRtCoreDidNotGetHistRtData(F2MobHstRtCore& core, int failCode) override;

    // The composition: a multi-chart of the price chart ("PRICE", 65) and, with the spread, the
    // spread chart ("PRICE_SPREAD", 35). Only with a model that holds nodes.
    std::shared_ptr<Kestrolan::Mobile::UI::MultiChart> createMultichart();
    void addBaseChartToMultichart(Kestrolan::Mobile::UI::MultiChart& multiChart, bool withTimeAxis);
    void addPriceToChart(Kestrolan::Mobile::UI::Chart& chart);
    void addTargetPriceToChart(Kestrolan::Mobile::UI::Chart& chart);
    void addRecommendationBlocksToChart(Kestrolan::Mobile::UI::Chart& chart);
    void addTimeAxesToChart(Kestrolan::Mobile::UI::Chart& chart);
    void addRecommendationsLegendToChart(Kestrolan::Mobile::UI::Chart& chart, bool showValues);
    void addPriceSpreadToMultichart(Kestrolan::Mobile::UI::MultiChart& multiChart);

    // r(v) of the legend: (v × 10 + 0.5 truncated toward zero, saturating, NaN → 0) / 10.
    static double roundedPercentage(double value);

private:
    void updateDateComponents(std::int32_t window);
    void requestChartData();
    void showLoadingIndication();
    void hideLoadingIndication();
    void initialiseGestureRecognisers();
    void doUpdateChart();
    std::shared_ptr<platform::ui::View> chartUIView() const;

    std::shared_ptr<Kestrolan::Mobile::Util::NumberFormatter> m_numberFormatter;
    bool m_showsPriceSpread = false;
    std::shared_ptr<F2MultiChartControllerQuartz> m_controller;
    bool m_isTracking = false;
    float m_initialZoom = 1;
    float m_initialPan = 0;
    platform::ui::Point m_initialCenter{};
    std::shared_ptr<platform::ui::PanGestureRecognizer> m_gesturePan;
    std::shared_ptr<platform::ui::PinchGestureRecognizer> m_gesturePinch;
    std::shared_ptr<F2LongPressGestureRecognizer> m_gestureLongPress;
    std::shared_ptr<platform::ui::TapGestureRecognizer> m_gestureTap;
    std::string m_security;
    std::shared_ptr<F2MobHstRtCore> m_core;
    platform::text::DateComponents m_fromDateComponent;
    platform::text::DateComponents m_toDateComponent;
    std::shared_ptr<F2ModalLoadingView> m_modalLoadingView;
    bool m_useGestureTap = true;

    bool m_legendShowsRecommendationValues = false;
    std::int32_t m_chartTimeWindow = kDefaultTimeWindow;
    std::shared_ptr<F2ANRDataChartModel> m_chartModel;
    platform::Date m_toDate;
    std::weak_ptr<F2ANRChartProtocol> m_delegate;
    platform::ui::Font m_chartFont;
};
