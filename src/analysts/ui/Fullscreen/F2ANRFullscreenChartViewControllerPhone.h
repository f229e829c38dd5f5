#pragma once

#include <memory>

#include "platform/ui/GestureRecognizerDelegate.h"
#include "src/analysts/ui/Fullscreen/F2ANRFullscreenChartViewController.h"

class F2ANRChartToolbarView;
class F2LongPressGestureRecognizer;
namespace platform::ui {
class TapGestureRecognizer;
}

// The phone's full-screen consensus chart: the as-of bar and the period line over the chart, and
// an overlay toolbar (security and shrink button at the top, the time-window control at the
// bottom) that a tap shows or hides; it hides itself 8 s after showing. A tap while the chart
// tracks goes to the chart. The market-data overlay covers the chart only; while data is locked
// the toolbar stays, so the shrink button is always in reach.
class F2ANRFullscreenChartViewControllerPhone : public F2ANRFullscreenChartViewController,
                                                public platform::ui::GestureRecognizerDelegate {
public:
    static constexpr double kShowToolbarDelay = 0.2;

    static std::shared_ptr<F2ANRFullscreenChartViewControllerPhone> initWithSecurity(
        const std::string& security, const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2ANRDataChartModel> chartData,
        std::int32_t chartTimeWindow, platform::Date toDate);
    using F2ANRFullscreenChartViewController::F2ANRFullscreenChartViewController;
    ~F2ANRFullscreenChartViewControllerPhone() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void chartDidNotUpdate(std::int32_t failCode, bool firstTime) override;
    void marketDataLockStatusWasChanged(int status) override;
    // The overlay lies over the chart only.
    std::shared_ptr<platform::ui::View> deniedParentView() override;

    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;
    void didTap(platform::ui::GestureRecognizer& recognizer);
    void doShowToolbar();
    void didLongPress(platform::ui::GestureRecognizer& recognizer);

    const std::shared_ptr<F2ANRChartToolbarView>& chartToolbar() const { return m_chartToolbar; }
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& gestureTap() const { return m_gestureTap; }
    const std::shared_ptr<F2LongPressGestureRecognizer>& gestureLongPress() const { return m_gestureLongPress; }

protected:
    double educationAnchorTop(const platform::ui::Rect& chartFrame) const override;

private:
    // While data is locked the toolbar stays, without auto-hide.
    void keepToolbarWhileLocked();

    std::shared_ptr<F2ANRChartToolbarView> m_chartToolbar;
    std::shared_ptr<platform::ui::TapGestureRecognizer> m_gestureTap;
    std::shared_ptr<F2LongPressGestureRecognizer> m_gestureLongPress;
};
