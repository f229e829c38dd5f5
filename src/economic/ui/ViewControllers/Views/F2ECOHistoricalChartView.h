#pragma once

#include <memory>

#include "src/economic/ui/ViewControllers/Views/F2LoadingErrorView.h"

class F2SeeMoreTableSectionHeader;

// The history panel's view: the "Historical Chart" header (43 high) over the chart's content
// view; it asks for 200 points at any width.
class F2ECOHistoricalChartView : public F2LoadingErrorView {
public:
    static constexpr double kHeight = 200;
    static constexpr const char* kTitle = "Historical Chart";

    static std::shared_ptr<F2ECOHistoricalChartView> create(const platform::ui::Rect& frame = {});
    using F2LoadingErrorView::F2LoadingErrorView;

    const std::shared_ptr<F2SeeMoreTableSectionHeader>& seeMoreHeader() const { return seeMoreHeader_; }
    void layoutSubviews() override;
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;

private:
    std::shared_ptr<F2SeeMoreTableSectionHeader> seeMoreHeader_;
};
