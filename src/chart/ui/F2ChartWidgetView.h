#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace Kestrolan::Mobile::UI {
class MultiChart;
}
namespace Kestrolan::Mobile::Util {
class Timeseries;
}
namespace platform::ui {
class ImageView;
}

// The quote widget's sparkline: a filled area under a white close line, a value scale on the
// right and a time scale below, built from the closes and their times and drawn whenever the view
// needs display.
class F2ChartWidgetView : public platform::ui::View {
public:
    using Series = std::shared_ptr<Kestrolan::Mobile::Util::Timeseries>;

    static std::shared_ptr<F2ChartWidgetView> create(const platform::ui::Rect& frame);
    // Use create (it adds the image view, which needs the view shared).
    explicit F2ChartWidgetView(const platform::ui::Rect& frame);
    ~F2ChartWidgetView() override;

    // Any thread: the chart is built on the main queue and replaces the previous one. The series
    // hold at least one value and are not changed afterwards.
    void showWithCloses(Series closes, Series times);

    void layoutSubviews() override;
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

    const std::shared_ptr<Kestrolan::Mobile::UI::MultiChart>& chart() const { return mChart; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return mImageView; }

private:
    void build(const Series& closes, const Series& times);

    std::shared_ptr<platform::ui::ImageView> mImageView;
    std::shared_ptr<Kestrolan::Mobile::UI::MultiChart> mChart;
};
