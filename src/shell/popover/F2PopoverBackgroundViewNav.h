#pragma once

#include "src/shell/popover/F2PopoverBackgroundView.h"

// The popover background for content under a navigation bar: 2 points above the content, and the
// platform bar's own 31-point shading in the popover hidden.
class F2PopoverBackgroundViewNav : public F2PopoverBackgroundView {
public:
    static constexpr double kShadingHeight = 31;

    explicit F2PopoverBackgroundViewNav(const platform::ui::Rect& frame) : F2PopoverBackgroundView(frame, Kind::Navigation) {}
    static platform::ui::EdgeInsets contentViewInsets() { return F2PopoverBackgroundView::contentViewInsets(Kind::Navigation); }
    void layoutSubviews() override;
};
