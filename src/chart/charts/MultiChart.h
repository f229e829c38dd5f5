#pragma once

#include <string>
#include <vector>

#include "src/chart/charts/Chart.h"

namespace Kestrolan::Mobile::UI {

// Named charts stacked by weight sharing one plotting column and the time axis in its own
// Bottom group; pan, zoom and tracking go to every chart.
class MultiChart : public Chart {
public:
    struct ChartEntry {
        std::string name;
        std::shared_ptr<Chart> chart;
        int weight = 1;
    };

    void Render(Renderer& renderer) override;
    void SetView(const Rectangle& view) override;
    float GetMaximumPanLeft() const override;
    float GetMaximumPanRight() const override;
    void Pan(float dx, float dy) override;
    void Zoom(const Point& centre, float dx, float dy) override;
    void ZoomOut() override;
    float GetZoom() const override;
    void SetZoom(float zoom) override;
    float GetPan() const override;
    void SetPan(float pan) override;
    void BeginAnimation() override;
    void EndAnimation() override;
    void AutoFitHeightForWidth() override;
    void ShowTrackingA(const Point& point) override;
    void ShowTrackingB(const Point& point) override;
    void HideTracking() override;

    void AddChart(const std::string& name, const std::shared_ptr<Chart>& chart, int weight = 1);
    std::shared_ptr<Chart> GetChart(const std::string& name) const;
    void SetChartWeight(const std::string& name, int weight);
    void Layout();
    const std::vector<ChartEntry>& GetCharts() const { return charts_; }

private:
    std::vector<ChartEntry> charts_;
};

}  // namespace Kestrolan::Mobile::UI
