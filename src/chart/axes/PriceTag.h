#pragma once

#include "src/chart/axes/Axis.h"

namespace Kestrolan::Mobile::Util {
class NumberFormatter;
}

namespace Kestrolan::Mobile::UI {

class Plot;

// A pointed label at the height of a plot's first open (Left) or last valid close (others).
class PriceTag : public ValueAxis {
public:
    PriceTag(Orientation orientation, std::shared_ptr<FontMetrics> font, int colour, double minimum, double maximum,
             std::shared_ptr<Plot> plot, std::shared_ptr<Util::NumberFormatter> formatter);
    void Render(Renderer& renderer) override;
    float GetPreferredWidth() override;
    float GetFilthyAdvance(int n);
    const std::shared_ptr<Plot>& GetPlot() const { return plot_; }

private:
    std::shared_ptr<Plot> plot_;
    std::shared_ptr<Util::NumberFormatter> formatter_;
    float cachedWidth_ = -1;
};

}  // namespace Kestrolan::Mobile::UI
