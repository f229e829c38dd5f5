#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "src/chart/ui/F2MultiChartControllerDelegate.h"
#include "src/quote/Model/QuoteSecurityModelObserver.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ChartFetchOperation;
class F2ChartSettings;
class F2KeyValueStore;
class F2MessageDialogInterface;
class F2MultiChartController;
class QuoteSecurityModel;

namespace Kestrolan::Mobile::Util {
class OHLC;
class Timeseries;
}
namespace Kestrolan::Mobile::UI {
class MultiChart;
}
namespace Tarvo::Tick {
class Manager;
}
namespace platform {
class Timer;
}
namespace platform::text {
class DateFormatter;
}
namespace platform::ui {
class ActivityIndicatorView;
class Label;
class View;
}  // namespace platform::ui

// The colours of a chart's comparison lines, one object per fetch: a colour per comparison
// ticker, handed out in the order first asked for. By default the chart settings' palettes
// (F2QuoteColor); a test may set its own through the factory slot below.
class F2ChartComparisonColors {
public:
    virtual ~F2ChartComparisonColors() = default;
    // ARGB, alpha in the top byte.
    virtual std::uint32_t intColorForSecurity(const std::string& security) = 0;
};

// What the chart screens take from the user's session. `servicesFor` reads them from the context;
// tests give their own.
struct F2ChartScreenServices {
    std::shared_ptr<Tarvo::Tick::Manager> tickManager;
    std::shared_ptr<F2KeyValueStore> keyValueStore;
    std::shared_ptr<F2MessageDialogInterface> messageDialog;
    static F2ChartScreenServices servicesFor(const std::shared_ptr<F2UserContext>& userContext);
};

// The base of the security chart screens (phone full screen, pad panel, quote summary): one
// multi-chart controller, the security's chart settings, the fetch of the settings' range with
// its comparisons, and the loading, no-data and cached-data states over the chart. Never shown by
// itself: the subclasses add layout, buttons and gestures. Main thread only.
//
// Only the latest fetch's callbacks act: a fetch started while an older one still delivers
// cancels the older one, so another window's closes never land on this chart. The 15 s watchdog
// ends the fetching state only; the loading display stays until a callback clears it.
class F2ChartViewController : public F2ViewController,
                              public F2MultiChartControllerDelegate,
                              public QuoteSecurityModelObserver {
public:
    using ColorsFactory = std::function<std::shared_ptr<F2ChartComparisonColors>(int colorMode, int count)>;

    static constexpr double kWatchdogSeconds = 15;
    static constexpr double kCachedNoticeDelay = 1;
    static constexpr const char* kNoDataText = "No Data Available";
    static constexpr const char* kLoadingText = "Loading...";
    static constexpr const char* kCachedDataText = "Showing Cached Data";

    // Replaces the comparison colours of every chart screen (tests); empty restores the palettes.
    static void setComparisonColorsFactory(ColorsFactory factory);

    static std::shared_ptr<F2ChartViewController> initWithModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2ChartViewController> initWithModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                const std::shared_ptr<F2UserContext>& userContext,
                                                                F2ChartScreenServices services);
    // Use initWithModel (it also registers the screen with the model).
    F2ChartViewController(const std::shared_ptr<QuoteSecurityModel>& model,
                          const std::shared_ptr<F2UserContext>& userContext, F2ChartScreenServices services);
    ~F2ChartViewController() override;

    void fetch(bool force);
    void fetchRange(int range, bool force);
    void animateToAlpha(float alpha);
    void showCachedDataLabel();
    std::shared_ptr<Kestrolan::Mobile::UI::MultiChart> createMultiChart(const Kestrolan::Mobile::Util::OHLC& bars,
                                                                        const std::shared_ptr<F2ChartSettings>& settings);

    void chartControllerWillUpdate(F2MultiChartController& controller) override;
    void chartControllerDidUpdate(F2MultiChartController& controller) override;
    void observedObjectDidChange(QuoteSecurityModel& model) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    const std::shared_ptr<QuoteSecurityModel>& model() const { return model_; }
    const std::string& security() const { return security_; }
    const std::shared_ptr<F2MultiChartController>& controller() const { return controller_; }
    std::int32_t dataSource() const { return dataSource_; }
    const std::shared_ptr<F2ChartSettings>& chartSettings() const { return chartSettings_; }
    void setChartSettings(std::shared_ptr<F2ChartSettings> settings) { chartSettings_ = std::move(settings); }
    bool isFetching() const { return isFetching_; }
    bool isForced() const { return isForced_; }
    const F2ChartScreenServices& services() const { return services_; }

    std::shared_ptr<platform::ui::View> chartView() const;
    const std::shared_ptr<platform::ui::Label>& noDataLabel() const { return noDataLabel_; }
    const std::shared_ptr<platform::ui::Label>& loadingLabel() const { return loadingLabel_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& loadingIndicator() const { return loadingIndicator_; }
    const std::shared_ptr<platform::ui::Label>& rangeLabel() const { return rangeLabel_; }
    const std::shared_ptr<platform::ui::Label>& periodLabel() const { return periodLabel_; }

protected:
    // A screen of class T registered with its model.
    template <class T, class Model>
    static std::shared_ptr<T> makeScreen(const std::shared_ptr<Model>& model, const std::shared_ptr<F2UserContext>& userContext,
                                         F2ChartScreenServices services) {
        auto screen = std::make_shared<T>(model, userContext, std::move(services));
        if (model) model->addObserver(screen);
        return screen;
    }
    // Every callback of the current fetch ends the fetching state.
    void endFetching();

private:
    void securityUpdate(const Kestrolan::Mobile::Util::OHLC& bars, bool moreToCome);
    void comparisonUpdate(const std::string& ticker, const std::shared_ptr<Kestrolan::Mobile::Util::Timeseries>& closes);
    void completion(std::int32_t state);
    void watchdogFired();

    std::shared_ptr<QuoteSecurityModel> model_;
    std::string security_;
    F2ChartScreenServices services_;
    std::shared_ptr<F2MultiChartController> controller_;
    std::shared_ptr<F2ChartSettings> chartSettings_;
    std::shared_ptr<platform::text::DateFormatter> dayFormatter_;
    std::shared_ptr<platform::ui::Label> noDataLabel_;
    std::shared_ptr<platform::ui::Label> loadingLabel_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> loadingIndicator_;
    std::shared_ptr<platform::ui::Label> rangeLabel_;
    std::shared_ptr<platform::ui::Label> periodLabel_;
    bool isFetching_ = false;
    bool isForced_ = false;
    std::shared_ptr<platform::Timer> isFetchingTimer_;
    std::int32_t dataSource_ = 0;
    std::shared_ptr<F2ChartFetchOperation> operation_;
    std::shared_ptr<F2ChartComparisonColors> colors_;
};
