#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class ScrollView;
}

// The release screen's scrolling stack: the details (200 high), the chart (200) and the news at
// the height it asks for, each as wide as the scroll view; the content ends below the last.
class F2ECOEventDetailContainerView : public platform::ui::View {
public:
    static constexpr double kDetailsHeight = 200;
    static constexpr double kChartHeight = 200;

    static std::shared_ptr<F2ECOEventDetailContainerView> create(const platform::ui::Rect& frame);

    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    std::shared_ptr<platform::ui::View> ecoDetailsView, chartView, newsView;

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
};
