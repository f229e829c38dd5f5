#pragma once

#include <string>

#include "src/chart/plots/Plot.h"

namespace Kestrolan::Mobile::Util {
class NumberFormatter;
}

namespace Kestrolan::Mobile::UI {

// The bubble with the net and percentage change between the two selected positions, and a
// dashed line with arrowheads marking the move.
class ChangeDisplayer : public Plot {
public:
    ChangeDisplayer(int colour, const std::shared_ptr<Util::Timeseries>& prices, double minimum, double maximum,
                    std::shared_ptr<FontMetrics>& font, const std::shared_ptr<Util::NumberFormatter>& formatter,
                    const std::shared_ptr<Util::Timeseries>& times);
    void Render(Renderer& renderer) override;
    void DrawBubble(Renderer& renderer, const Point& tip, float width, float height);
    void DrawLabels(Renderer& renderer, const Point& topLeft, float width);
    void DrawLine(Renderer& renderer, const std::string& label, double value, float x, float y, float width);

private:
    std::string DateText(int lo, int hi) const;

    int colour_;
    std::shared_ptr<FontMetrics> font_;
    std::shared_ptr<Util::NumberFormatter> formatter_;
    std::shared_ptr<Util::Timeseries> times_;
};

}  // namespace Kestrolan::Mobile::UI
