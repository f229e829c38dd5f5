/*
 * Draws a filled, pointed label beside a plot, at the height of one of its values, and works out
 * how wide that label must be. The width comes from formatting every value of the plot's series
 * once and is then kept, while Render formats just the value it shows. Both need the plot, the
 * font and the formatter; without them the width stays at -1 and nothing is drawn.
 */
#include "src/chart/axes/PriceTag.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "src/chart/engine/DigitAdvances.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/plots/Plot.h"
#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::UI {

PriceTag::PriceTag(Orientation orientation, std::shared_ptr<FontMetrics> font, int colour, double minimum,
                   double maximum, std::shared_ptr<Plot> plot, std::shared_ptr<Util::NumberFormatter> formatter)
    : ValueAxis(orientation, std::move(font), static_cast<int>(static_cast<std::uint32_t>(colour) | 0xFF000000u), 0,
                100, true),
      plot_(std::move(plot)),
      formatter_(std::move(formatter)) {
    // The base is built with 0 to 100, then the caller's limits replace that range, so values are
    // mapped on exactly the scale passed in.
    minimum_ = minimum;
    maximum_ = maximum;
}

float PriceTag::GetFilthyAdvance(int n) {
    const float digitWidth = priceTagZeroAdvance().get([this] { return font_ ? font_->GetAdvance(std::string("0")) : 0.0f; });
    return static_cast<float>(n) * digitWidth;
}

float PriceTag::GetPreferredWidth() {
    // -1 means not measured yet. The early exits leave it so, and a call made before the series
    // has data is followed by a fresh attempt.
    if (cachedWidth_ != -1) return cachedWidth_;
    if (!plot_ || !font_ || !formatter_) return cachedWidth_;
    const auto& series = plot_->GetSeries();
    if (!series || series->GetLength() == 0) return cachedWidth_;
    float widest = 0;
    for (int i = 0; i < series->GetLength(); ++i) {
        const float w = GetFilthyAdvance(static_cast<int>(formatter_->Format(series->GetValue(i)).size()));
        if (w > widest) widest = w;
    }
    // One space is taken up by the point, the other is margin at the flat end.
    cachedWidth_ = 2 * font_->GetAdvance(' ') + widest;
    return cachedWidth_;
}

void PriceTag::Render(Renderer& renderer) {
    if (!plot_ || !font_ || !formatter_) return;
    const double value = orientation_ == Left ? plot_->GetOpenForCurrentRange() : plot_->GetValidCloseForCurrentRange();
    if (std::isnan(value) || value == std::numeric_limits<double>::max()) return;
    // With a range of 10 to 20 and an area 200 high the ratio is 20, so a value of 15 lies 100
    // above the bottom.
    const float ratio = static_cast<float>(area_.Height() / (maximum_ - minimum_));
    const auto y = static_cast<float>(area_.bottom - static_cast<double>(ratio) * (value - minimum_));
    const float a = font_->GetAscent(), s = font_->GetAdvance(' ');
    const std::string text = formatter_->Format(value);
    std::shared_ptr<Path> path;
    if (orientation_ == Left) {
        path = renderer.BeginPath(view_.right, y);
        path->LineTo(view_.right - s, y + a / 2);
        path->LineTo(view_.left, y + a / 2);
        path->LineTo(view_.left, y - a / 2);
        path->LineTo(view_.right - s, y - a / 2);
    } else {
        path = renderer.BeginPath(view_.left, y);
        path->LineTo(view_.left + s, y + a / 2);
        path->LineTo(view_.right, y + a / 2);
        path->LineTo(view_.right, y - a / 2);
        path->LineTo(view_.left + s, y - a / 2);
    }
    path->Close();
    renderer.SetFillColour(colour_);
    renderer.FillPath(path);
    renderer.SetColour(colour_);
    renderer.DrawPath(path);
    renderer.SetColour(static_cast<int>(0xFF000000u));
    renderer.DrawString(text, view_.left + s, y + a / 2 - font_->GetDescent() / 2);
}

}  // namespace Kestrolan::Mobile::UI
