#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/chart/engine/Geometry.h"
#include "src/chart/ui/F2ChartView.h"

namespace platform {
class Timer;
}

namespace Kestrolan::Mobile::UI {
class MultiChart;
class FontMetrics;
class Widget;
}  // namespace Kestrolan::Mobile::UI

namespace Kestrolan::Mobile::Util {
class Timeseries;
}

class F2MultiChartControllerDelegate;

// Installs built multi-charts in a chart view (keeping zoom and pan for the same range), turns
// gestures into pan with inertia, zoom and tracking, adds comparison lines and computes the
// visible values after every drawing. Main thread; a newly built chart is prepared on a global
// queue before it is installed, only the latest of several installs is kept, and comparisons
// added while it was prepared are carried over to it.
class F2MultiChartController : public F2ChartViewDrawingDelegate,
                               public std::enable_shared_from_this<F2MultiChartController> {
public:
    using MultiChartPtr = std::shared_ptr<Kestrolan::Mobile::UI::MultiChart>;
    static constexpr float kNotShown = std::numeric_limits<float>::max();

    static std::shared_ptr<F2MultiChartController> create(const platform::ui::Rect& frame);
    explicit F2MultiChartController(const platform::ui::Rect& frame);
    ~F2MultiChartController() override;

    void setChartView(const std::shared_ptr<F2ChartView>& view);
    const std::shared_ptr<F2ChartView>& chartView() const { return chartView_; }
    void setDelegate(const std::shared_ptr<F2MultiChartControllerDelegate>& delegate) { delegate_ = delegate; }
    const MultiChartPtr& multiChart() const { return multiChart_; }
    int range() const { return range_; }
    platform::ui::Font font() const override { return font_; }
    void setFont(const platform::ui::Font& font) override;
    const std::shared_ptr<Kestrolan::Mobile::UI::FontMetrics>& fontMetrics() const { return fontMetrics_; }
    Kestrolan::Mobile::UI::Point currentTrackingA() const { return trackingA_; }
    Kestrolan::Mobile::UI::Point currentTrackingB() const { return trackingB_; }
    bool hasZoomed() const { return hasZoomed_; }
    bool showAnnotations() const { return showAnnotations_; }
    void setShowAnnotations(bool show) { showAnnotations_ = show; }

    std::optional<double> visibleOpen, visibleHigh, visibleLow, visibleClose, visibleChangeNet, visibleChangePc;
    std::optional<platform::Date> visibleOpenTime, visibleCloseTime;

    void setMultiChart(const MultiChartPtr& multiChart, int range);
    virtual void chartCreated(const std::shared_ptr<Kestrolan::Mobile::UI::Widget>&) {}
    void tearDown() {}

    void pan(float dx, float dy);
    void panWithVelocity(float vx, float vy);
    void zoom(const Kestrolan::Mobile::UI::Point& point, float spanWidth, float spanHeight);
    void zoomOut();
    float zoom() const;
    void setZoom(float zoom);
    float pan() const;
    void setPan(float pan);
    bool canPanLeft() const;
    void autofitHeightForWidth();
    void showTrackingA(const Kestrolan::Mobile::UI::Point& point);
    void showTrackingB(const Kestrolan::Mobile::UI::Point& point);
    void hideTracking();
    bool isTracking() const { return trackingA_.x != kNotShown; }
    void updateChartView();

    void addComparison(const std::string& name, const std::shared_ptr<Kestrolan::Mobile::Util::Timeseries>& closes,
                       int colour);
    void removeComparison(const std::string& name);
    const std::vector<std::string>& comparisons() const { return comparisons_; }
    bool isScrolling() const;

    void chartViewDidLayoutSubviews(F2ChartView& view) override;
    void chartViewWillDrawInRect(F2ChartView& view, const platform::ui::Rect& rect) override;
    void chartViewDidDrawInRect(F2ChartView& view, const platform::ui::Rect& rect) override;

    // One inertia step as the timer runs it (for tests driving time by hand).
    void doPanWithVelocity();

protected:
    void doSetMultiChart(const MultiChartPtr& multiChart, int range);
    void computeVisibleValues();
    void stopScrolling();

    platform::ui::Rect frame_;
    std::shared_ptr<F2ChartView> chartView_;
    std::weak_ptr<F2MultiChartControllerDelegate> delegate_;
    MultiChartPtr multiChart_;
    int range_ = 0;
    platform::ui::Font font_;
    std::shared_ptr<Kestrolan::Mobile::UI::FontMetrics> fontMetrics_;
    Kestrolan::Mobile::UI::Point trackingA_{kNotShown, kNotShown};
    Kestrolan::Mobile::UI::Point trackingB_{kNotShown, kNotShown};
    bool hasZoomed_ = false;
    bool showAnnotations_ = false;
    std::vector<std::string> comparisons_;
    std::shared_ptr<platform::Timer> inertiaTimer_;
    double lastStep_ = 0;
    float velocityX_ = 0, velocityY_ = 0;
    std::uint64_t generation_ = 0;  // of the latest setMultiChart; main thread
    // A chart being prepared in the background, and the comparisons added meanwhile to the
    // chart it will replace (added again once it is installed).
    struct PendingComparison {
        std::string name;
        std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> closes;
        int colour;
    };
    bool preparing_ = false;
    std::vector<PendingComparison> arrivedWhilePreparing_;
};
