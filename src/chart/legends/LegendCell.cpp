/*
 * Measures and draws legend entries and works out the figure each kind shows. Render draws the
 * swatch and then GetText, which formats whatever the virtual GetValue returns, so a cell kind
 * changes its figure by overriding GetValue alone. The figure comes from the cell's own series or
 * from the visible range of a shared plot. Widths are worked out separately by
 * CalculatePreferredWidth, which has to run before GetPreferredWidth gives a usable number.
 */
#include "src/chart/legends/LegendCell.h"

#include <cmath>
#include <limits>

#include "src/chart/engine/DigitAdvances.h"
#include "src/chart/engine/Numbers.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/plots/Plot.h"
#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::UI {

LegendCell::LegendCell(std::string name, std::shared_ptr<FontMetrics> font,
                       std::shared_ptr<Util::NumberFormatter> formatter, int colour)
    : name_(std::move(name)), font_(std::move(font)), formatter_(std::move(formatter)), colour_(colour) {}

LegendCell::LegendCell(std::string name, std::shared_ptr<FontMetrics> font, std::shared_ptr<Util::Timeseries> series,
                       std::shared_ptr<Util::NumberFormatter> formatter, int colour, bool sorted)
    : name_(std::move(name)),
      font_(std::move(font)),
      series_(std::move(series)),
      formatter_(std::move(formatter)),
      colour_(colour),
      sorted_(sorted) {}

float LegendCell::GetPreferredHeight() { return font_ ? font_->GetTotalHeight() : 0; }

// Estimates a text's width as n times the advance of '0', without measuring the text itself.
// Callers pass a byte count, so a multi-byte character counts more than once.
float LegendCell::GetFilthyAdvance(int n) {
    const float digitWidth = legendCellZeroAdvance().get([this] { return font_ ? font_->GetAdvance('0') : 0.0f; });
    return static_cast<float>(n) * digitWidth;
}

double LegendCell::GetValue() {
    if (!series_) return kNaN;
    const int length = series_->GetLength();
    // An index outside the series is not an error: it falls through to the newest value, as no
    // selection does.
    if (selected_ >= 0 && selected_ < length) return series_->GetValue(selected_);
    if (length == 0) return kNaN;
    return series_->GetValue(length - 1);
}

std::string LegendCell::GetText() {
    if (!series_) return name_;
    return name_ + " " + (formatter_ ? formatter_->Format(GetValue()) : std::string());
}

void LegendCell::Render(Renderer& renderer) {
    if (!font_) return;
    const float space = font_->GetAdvance(' ');
    const float capital = font_->GetCapitalHeight();
    const float descent = font_->GetDescent();
    renderer.SetFillColour(colour_);
    // The swatch is a square of 0.6 times the capital height: a capital height of 10 gives a side
    // of 6. Its corners are floored to whole coordinates.
    const float s = std::floor(static_cast<float>(static_cast<double>(capital) * 0.6));
    const float b = std::floor(view_.bottom + descent - (capital - s) * 0.5f);
    const float top = std::floor(b - s);
    const float x0 = std::floor(view_.left + space);
    renderer.FillRectangle(Rectangle(x0, top, x0 + s, b));
    renderer.SetColour(static_cast<int>(0xff868686u));
    renderer.DrawString(GetText(), x0 + s + space, view_.bottom);
}

void LegendCell::CalculatePreferredWidth() {
    // A width once found is kept, so values added to the series later do not widen the cell.
    if (preferredWidth_ != -1) return;
    if (!series_) {
        preferredWidth_ = GetFilthyAdvance(static_cast<int>((" " + name_ + " ").size())) + 7;
        return;
    }
    const int length = series_->GetLength();
    // The width stays at -1, so the next call tries again once the series has values.
    if (length == 0) return;
    float widest = -1;
    for (int i = 0; i < length; ++i) {
        // Each value is formatted because the longest text need not belong to the largest number.
        // Name "Vol" with value text "12.5M" makes 12 characters, hence 12 digit widths plus 7.
        const std::string t = " " + name_ + "   " + (formatter_ ? formatter_->Format(series_->GetValue(i)) : "");
        const float w = GetFilthyAdvance(static_cast<int>(t.size())) + 7;
        if (w > widest) widest = w;
    }
    preferredWidth_ = widest;
}

// Hands the base a series of its own instead of null: GetText adds a value only when there is a
// series, and the number then comes from the derived GetValue.
PlotCell::PlotCell(std::string name, std::shared_ptr<FontMetrics> font,
                   std::shared_ptr<Util::NumberFormatter> formatter, int colour, std::shared_ptr<Plot> plot)
    : LegendCell(std::move(name), std::move(font), std::make_shared<Util::Timeseries>(), std::move(formatter), colour,
                 false),
      plot_(std::move(plot)) {}

double OpenCell::GetValue() { return plot_ ? plot_->GetOpenForCurrentRange() : kNaN; }
double HighCell::GetValue() { return plot_ ? plot_->GetHighForCurrentRange() : kNaN; }
double LowCell::GetValue() { return plot_ ? plot_->GetLowForCurrentRange() : kNaN; }

double NetChangeLegendCell::GetValue() {
    if (!plot_) return kNaN;
    const double open = plot_->GetOpenForCurrentRange();
    // Last visible close minus first visible open; a NaN on either side carries through to the
    // text.
    return plot_->GetCloseForCurrentRange() - open;
}

double PercentChangeLegendCell::GetValue() {
    if (!plot_) return kNaN;
    const double open = plot_->GetOpenForCurrentRange();
    // An open of 50 and a close of 55 give 10.
    return (plot_->GetCloseForCurrentRange() - open) / open * 100;
}

namespace {
// Sets the width from the range's low and high rather than from the present change. It runs afresh
// on each call, since the range can move. Without a plot, font or formatter the width keeps its
// earlier value.
void ChangeWidth(float& width, const std::string& name, FontMetrics* font, Util::NumberFormatter* formatter,
                 Plot* plot, bool percent) {
    if (!plot || !font || !formatter) return;
    const double low = plot->GetLowForCurrentRange(), high = plot->GetHighForCurrentRange();
    // For the net change this is the deepest fall the range allows, so the minus sign is measured
    // too: low 80 and high 100 give -20.
    const double v = percent ? (low - high) / low : low - high;
    const std::string t = " " + name + " " + formatter->Format(v);
    width = font->GetAdvance(t) + 2 * font->GetCapitalHeight();
}
}  // namespace

void NetChangeLegendCell::CalculatePreferredWidth() {
    ChangeWidth(preferredWidth_, name_, font_.get(), formatter_.get(), plot_.get(), false);
}
void PercentChangeLegendCell::CalculatePreferredWidth() {
    ChangeWidth(preferredWidth_, name_, font_.get(), formatter_.get(), plot_.get(), true);
}

SelectedValueOr::SelectedValueOr(std::string name, std::shared_ptr<FontMetrics> font,
                                 std::shared_ptr<Util::NumberFormatter> formatter, int colour,
                                 std::shared_ptr<Util::Timeseries> values, std::shared_ptr<Plot> plot)
    : LegendCell(std::move(name), std::move(font), std::move(values), std::move(formatter), colour, false),
      plot_(std::move(plot)) {}

double SelectedValueOrOpen::GetValue() {
    // Only -1 selects the range figure. A selected index past the end still goes to the base,
    // which answers with the newest value.
    if (selected_ != -1) return LegendCell::GetValue();
    return plot_ ? plot_->GetOpenForCurrentRange() : kNaN;
}
double SelectedValueOrHigh::GetValue() {
    if (selected_ != -1) return LegendCell::GetValue();
    return plot_ ? plot_->GetHighForCurrentRange() : kNaN;
}
double SelectedValueOrLow::GetValue() {
    if (selected_ != -1) return LegendCell::GetValue();
    return plot_ ? plot_->GetLowForCurrentRange() : kNaN;
}
double SelectedValueOrClose::GetValue() {
    if (selected_ != -1) return LegendCell::GetValue();
    return plot_ ? plot_->GetCloseForCurrentRange() : kNaN;
}

}  // namespace Kestrolan::Mobile::UI
