#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Touch;
}

// The overlay of the phone's full-screen chart: a translucent bar that slides down from the top
// edge and one that slides up from the bottom, both over the chart. The owner puts its controls
// into the two bars. A show with auto-hide hides again 8 s after the latest show; a show without
// it, and any hide, cancel the wait. Only touches on a shown bar belong to the toolbar. Main thread only.
class F2ANRChartToolbarView : public platform::ui::View {
public:
    static constexpr double kTopBarHeight = 42;
    static constexpr double kBottomBarHeight = 31;
    static constexpr double kLandscapeShortening = 10;
    static constexpr double kAutoHideSeconds = 8;
    static constexpr double kAnimationSeconds = 0.25;

    static std::shared_ptr<F2ANRChartToolbarView> initWithFrame(const platform::ui::Rect& frame);
    explicit F2ANRChartToolbarView(const platform::ui::Rect& frame);
    ~F2ANRChartToolbarView() override;

    const std::shared_ptr<platform::ui::View>& containerTop() const { return m_containerTop; }
    const std::shared_ptr<platform::ui::View>& containerBottom() const { return m_containerBottom; }

    bool isShown() const;
    void showAnimated(bool animated) { showAnimated(animated, true); }
    void showAnimated(bool animated, bool autohide);
    void hide();
    void hideAnimated(bool animated);
    bool shouldReceiveTouch(const platform::ui::Touch& touch) const;
    void layoutSubviews() override;

    // The status-bar allowance: 20 from system version 7, else 0.
    static double statusBarAllowance();
    // The top bar's height for a toolbar of the given size.
    static double topBarHeight(platform::ui::Size size);

private:
    void build();

    std::shared_ptr<platform::ui::View> m_containerTop;
    std::shared_ptr<platform::ui::View> m_containerBottom;
};
