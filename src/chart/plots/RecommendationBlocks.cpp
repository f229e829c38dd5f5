/*
 * Turns three series into shares of their sum and draws one stacked column per point. The
 * constructor computes the shares once, so values added to the inputs later do not reach the
 * columns. Render spreads all points over area_ horizontally and stacks each column over the
 * height of view_.
 */
#include "src/chart/plots/RecommendationBlocks.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::UI {

namespace {
// Truncation toward zero that saturates at the int limits; NaN gives 0.
int Truncate(double v) {
    // NaN and out-of-range values are caught first because converting them to int is undefined.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

RecommendationBlocks::RecommendationBlocks(const std::shared_ptr<Util::Timeseries>& buy,
                                           const std::shared_ptr<Util::Timeseries>& sell,
                                           const std::shared_ptr<Util::Timeseries>& hold, double minimum,
                                           double maximum)
    : Plot(buy, minimum, maximum),
      buyShare_(std::make_shared<Util::Timeseries>()),
      holdShare_(std::make_shared<Util::Timeseries>()),
      sellShare_(std::make_shared<Util::Timeseries>()) {
    // The buy series sets the number of columns. All three pointers must be non-null, as they are
    // read directly.
    const int n = buy->GetLength();
    for (int i = 0; i < n; ++i) {
        const double b = buy->GetValue(i);
        const double s = i < sell->GetLength() ? sell->GetValue(i) : std::nan("");
        const double h = i < hold->GetLength() ? hold->GetValue(i) : std::nan("");
        // Values 2, 1 and 1 give shares 0.5, 0.25 and 0.25. A NaN in one input, or a missing sell
        // or hold value, makes the total and so all three shares NaN.
        const double total = b + s + h;
        buyShare_->Add(b / total);
        holdShare_->Add(h / total);
        sellShare_->Add(s / total);
    }
}

void RecommendationBlocks::Render(Renderer& renderer) {
    const double left = area_.left, right = area_.right, top = view_.top, bottom = view_.bottom;
    const int n = buyShare_->GetLength();
    if (n < 1) return;
    const double W = right == left ? 0 : right - left + 1;
    // Columns take three quarters of the width and the gaps between them the rest. A width of 100
    // with 5 points gives columns of 15 and gaps of 6.25, so the last runs from 85 to 100. A
    // single point has no gap, which avoids dividing by zero.
    const double w = 0.75 * W / n;
    const double g = n > 1 ? 0.25 * W / (n - 1) : 0;
    const double p = w + g;
    const double H = bottom == top ? 0 : bottom - top + 1;
    for (int i = 0; i < n; ++i) {
        const auto x0 = static_cast<float>(left + p * i);
        const auto x1 = static_cast<float>(left + p * i + w);
        const int S = Truncate(sellShare_->GetValue(i) * H);
        const int K = Truncate(holdShare_->GetValue(i) * H);
        renderer.SetFillColour(static_cast<int>(0xFFCD2323u));
        renderer.FillRectangle(Rectangle(x0, static_cast<float>(top + S + 1), x1, static_cast<float>(top)));
        renderer.SetFillColour(static_cast<int>(0xFFCDB92Du));
        // Starts one unit inside the sell block's end and paints over it, so the order of the
        // fills matters.
        renderer.FillRectangle(
            Rectangle(x0, static_cast<float>(top + S + 1 + K), x1, static_cast<float>(top + S)));
        renderer.SetFillColour(static_cast<int>(0xFF69A423u));
        // Buy takes whatever remains down to the bottom, so truncating the other two heights
        // leaves no gap.
        renderer.FillRectangle(Rectangle(x0, static_cast<float>(bottom), x1, static_cast<float>(top + S + K)));
    }
}

}  // namespace Kestrolan::Mobile::UI
