#pragma once

#include "src/chart/plots/Plot.h"

namespace Kestrolan::Mobile::UI {

// One stacked column per point: sell (red) from the top, then hold (yellow), buy (green) to
// the bottom, each as its share of the column.
class RecommendationBlocks : public Plot {
public:
    RecommendationBlocks(const std::shared_ptr<Util::Timeseries>& buy, const std::shared_ptr<Util::Timeseries>& sell,
                         const std::shared_ptr<Util::Timeseries>& hold, double minimum, double maximum);
    void Render(Renderer& renderer) override;

private:
    std::shared_ptr<Util::Timeseries> buyShare_;
    std::shared_ptr<Util::Timeseries> holdShare_;
    std::shared_ptr<Util::Timeseries> sellShare_;
};

}  // namespace Kestrolan::Mobile::UI
