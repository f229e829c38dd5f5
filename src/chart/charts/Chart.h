#pragma once

#include <array>
#include <memory>
#include <string>

#include "src/chart/axes/Axis.h"
#include "src/chart/engine/Widget.h"

namespace Kestrolan::Mobile::UI {

class Axes;
class Plots;
class Plot;
class Legend;
class LayoutManager;

// Named plots and selection plots with four axis groups around them; pans and zooms
// horizontally. A cached layer of the plots is dropped by every change of what they show.
class Chart : public Widget, public Panable, public Zoomable, public Animatable {
public:
    Chart();
    ~Chart() override;

    void Render(Renderer& renderer) override;
    void SetView(const Rectangle& view) override;
    float GetMaximumPanLeft() const override;
    float GetMaximumPanRight() const override;
    void Pan(float dx, float dy) override;
    bool CanZoom() override { return true; }
    void Zoom(const Point& centre, float dx, float dy) override;
    void ZoomOut() override;
    virtual float GetZoom() const;
    virtual void SetZoom(float zoom);
    virtual float GetPan() const;
    virtual void SetPan(float pan);
    void EndAnimation() override;

    void AddAxis(const std::shared_ptr<Axis>& axis);
    void AddPlot(const std::string& name, const std::shared_ptr<Plot>& plot);
    void AddPlot(const std::string& name, const std::shared_ptr<Plot>& plot, int);
    void AddSelection(const std::string& name, const std::shared_ptr<Plot>& plot);
    std::shared_ptr<Plot> GetPlot(const std::string& name) const;
    std::shared_ptr<Plot> RemovePlot(const std::string& name);
    void ShowPlot(const std::string& name);
    void HidePlot(const std::string& name);
    Axes& GetAxes(Axis::Orientation orientation) const;
    const std::shared_ptr<Plots>& GetPlots() const { return plots_; }
    const std::shared_ptr<Plots>& GetSelections() const { return selections_; }
    std::shared_ptr<Legend> GetLegend() const { return legend_; }

    virtual void AutoFitHeightForWidth();
    virtual void ShowTrackingA(const Point& point);
    virtual void ShowTrackingB(const Point& point);
    virtual void HideTracking();
    bool NeedsLayout() const;
    void DrawAxes(Renderer& renderer);
    bool HasLayer() const { return layer_ != nullptr; }

protected:
    void DropLayer() { layer_.reset(); }
    void MoveHorizontally(float leftShift, float rightShift);

    std::array<std::shared_ptr<Axes>, 4> axes_;
    std::shared_ptr<Plots> plots_;
    std::shared_ptr<Plots> selections_;
    std::shared_ptr<Legend> legend_;
    std::shared_ptr<LayoutManager> layoutManager_;
    std::shared_ptr<Renderer> layer_;
};

}  // namespace Kestrolan::Mobile::UI
