#pragma once

#include "src/chart/plots/Plot.h"

namespace Kestrolan::Mobile::UI {

// The band between two series, filled in one colour where the first lies above the second and
// another where below, split where they cross. A segment whose deciding values are equal takes
// the renderer's current fill colour.
class Spread : public Plot {
public:
    Spread(int above, int below, std::shared_ptr<Util::Timeseries> first, std::shared_ptr<Util::Timeseries> second,
           double minimum, double maximum);
    void Render(Renderer& renderer) override;

private:
    void FillSegment(Renderer& renderer, const std::shared_ptr<Path>& path, double a, double b);

    int above_;
    int below_;
    std::shared_ptr<Util::Timeseries> first_;
    std::shared_ptr<Util::Timeseries> second_;
};

}  // namespace Kestrolan::Mobile::UI
