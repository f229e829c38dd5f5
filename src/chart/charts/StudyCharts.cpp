/*
 * Fills three study panes, RSI, DMI and MACD, from series that the study has already computed.
 * Each constructor passes its arguments to Build, which reads the range and font of the axis,
 * takes the series by index and wraps them in plots, selection markers, price tags and legend
 * cells, registered through AddPlot, AddSelection and AddAxis. All plots, markers and tags of a
 * pane get the same lo and hi, so they share one scale. That range is read once, at the start of
 * Build, so the axis needs its minimum and maximum before the chart is constructed.
 */
#include "src/chart/charts/StudyCharts.h"

#include <string>

#include "src/chart/axes/PriceTag.h"
#include "src/chart/legends/LegendAxis.h"
#include "src/chart/legends/LegendCell.h"
#include "src/chart/plots/DiscretePlot.h"
#include "src/chart/plots/Line.h"
#include "src/chart/plots/Spread.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/studies/Study.h"

namespace Kestrolan::Mobile::UI {

namespace {
// All 32 bits set, 0xFFFFFFFF: opaque white in ARGB.
constexpr int kWhite = -1;
// 0xFF868686 is larger than the largest int, so it is written unsigned and cast; the bits stay the
// same and the int is negative.
constexpr int kGrey = static_cast<int>(0xFF868686u);
// Works on the unsigned bits so that the alpha byte is masked like the others. With the mask
// 0x80FFFFFF, opaque 0xFF868686 becomes 0x80868686, about half transparent; a colour whose alpha
// is 0x7F or less ends with alpha 0.
int And(int colour, unsigned mask) { return static_cast<int>(static_cast<unsigned>(colour) & mask); }
}  // namespace

RSIChart::RSIChart(Util::RSI& study, const AxisPtr& axis, FormatterPtrN& formatter, int overBoughtColour,
                   int overSoldColour, int overBought, int overSold, bool showAnnotations, bool showLegends) {
    Build(study, axis, formatter, overBoughtColour, overSoldColour, overBought, overSold, showAnnotations, showLegends);
}

void RSIChart::Build(Util::RSI& study, const AxisPtr& axis, FormatterPtrN& formatter, int overBoughtColour,
                     int overSoldColour, int overBought, int overSold, bool showAnnotations, bool showLegends) {
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    const auto font = axis->GetFontMetrics();
    const auto& rsi = study.GetSeries(0);
    // Spread compares two series, so each fixed level is wrapped as a series of the same length as
    // rsi.
    auto soldLevel = std::make_shared<Util::SingleValueTimeseries>(overSold, rsi->GetLength());
    auto boughtLevel = std::make_shared<Util::SingleValueTimeseries>(overBought, rsi->GetLength());
    // Colour 0 has alpha 0, so one of the two colours is fully transparent. This spread pairs rsi
    // with the oversold level; the next pairs it with the overbought level and has the transparent
    // colour in the other position.
    AddPlot("OVERBOUGHTSPREAD", std::make_shared<Spread>(0, And(overSoldColour, 0x80FFFFFF), rsi, soldLevel, lo, hi));
    AddPlot("OVERSOLDSPREAD", std::make_shared<Spread>(And(overBoughtColour, 0x80FFFFFF), 0, rsi, boughtLevel, lo, hi));
    AddPlot("OVERBOUGHT", std::make_shared<SingleValueLine>(overBoughtColour, overBought, lo, hi));
    AddPlot("OVERSOLD", std::make_shared<SingleValueLine>(overSoldColour, overSold, lo, hi));
    // Kept in a variable because the price tag below is tied to this plot, not to the series.
    auto line = std::make_shared<Line>(kWhite, rsi, lo, hi);
    AddPlot("RSI", line);
    // Built whatever showAnnotations says; the flag only decides whether the tag is added at the
    // end. The legend and showLegends work the same way.
    auto tag = std::make_shared<PriceTag>(axis->GetOrientation(), font, kWhite, lo, hi, line, formatter);
    AddSelection("RSISC", std::make_shared<SelectionCrossHairs>(kWhite, rsi, lo, hi));
    AddSelection("RSISD", std::make_shared<SelectionDot>(kWhite, 1.5f, rsi, lo, hi));
    auto legend = std::make_shared<LegendAxis>(font, kGrey);
    // A study with period 14 gets the label "RSI(14)".
    legend->AddCell(std::make_shared<LegendCell>("RSI(" + std::to_string(study.GetPeriod()) + ")", font, rsi, formatter,
                                                 kWhite, false));
    AddAxis(axis);
    if (showAnnotations) AddAxis(tag);
    if (showLegends) AddAxis(legend);
}

DMIChart::DMIChart(Util::DMI& study, const AxisPtr& axis, FormatterPtrN& formatter, int plusColour, int minusColour,
                   int adxColour, int adxrColour, int shadingMask, bool showADX, bool showADXR, bool showAnnotations,
                   bool showLegends) {
    Build(study, axis, formatter, plusColour, minusColour, adxColour, adxrColour, shadingMask, showADX, showADXR,
          showAnnotations, showLegends);
}

void DMIChart::Build(Util::DMI& study, const AxisPtr& axis, FormatterPtrN& formatter, int plusColour,
                     int minusColour, int adxColour, int adxrColour, int shadingMask, bool showADX, bool showADXR,
                     bool showAnnotations, bool showLegends) {
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    const auto font = axis->GetFontMetrics();
    // The index order is a contract with the study: 0 is ADX, 1 is ADXR, 2 is minus and 3 is plus.
    // Minus comes before plus; a mix-up would still compile and would swap the colours and labels
    // of the two lines.
    const auto& adx = study.GetSeries(0);
    const auto& adxr = study.GetSeries(1);
    const auto& minus = study.GetSeries(2);
    const auto& plus = study.GetSeries(3);
    const auto mask = static_cast<unsigned>(shadingMask);
    // Adds a tag for a plot at once, or does nothing when annotations are off. It captures by
    // reference, so it must not outlive this call of Build.
    auto tagFor = [&](int colour, const std::shared_ptr<Plot>& plot) {
        if (showAnnotations)
            AddAxis(std::make_shared<PriceTag>(axis->GetOrientation(), font, colour, lo, hi, plot, formatter));
    };
    // Added before any plot because tagFor adds tags along the way; this keeps the axis first, the
    // tags after it and the legend last.
    AddAxis(axis);
    // The caller chooses the shading strength through the mask: 0x40FFFFFF turns 0xFF00FF00 into
    // 0x4000FF00, the same green at about a quarter alpha.
    AddPlot("DMISPREAD", std::make_shared<Spread>(And(plusColour, mask), And(minusColour, mask), plus, minus, lo, hi));
    // Uses the ADXR series even when showADXR is false, so series 1 is needed whatever the flags
    // are.
    AddSelection("SL", std::make_shared<SelectionLine>(kWhite, adxr, lo, hi));
    AddSelection("+DMISD", std::make_shared<SelectionDot>(plusColour, 1.5f, plus, lo, hi));
    AddSelection("-DMISD", std::make_shared<SelectionDot>(minusColour, 1.5f, minus, lo, hi));
    auto plusLine = std::make_shared<Line>(plusColour, plus, lo, hi);
    AddPlot("+DMI", plusLine);
    tagFor(plusColour, plusLine);
    auto minusLine = std::make_shared<Line>(minusColour, minus, lo, hi);
    AddPlot("-DMI", minusLine);
    tagFor(minusColour, minusLine);
    // Filled step by step, since the optional blocks below add their own cells; that is why it is
    // registered only at the end.
    auto legend = std::make_shared<LegendAxis>(font, kGrey);
    legend->AddCell(std::make_shared<LegendCell>("+DMI(" + std::to_string(study.GetPeriod()) + ")", font, plus,
                                                 formatter, plusColour, false));
    legend->AddCell(std::make_shared<LegendCell>("-DMI", font, minus, formatter, minusColour, false));
    // With the flag off ADX gets no plot, marker, legend cell or tag, so nothing refers to a
    // hidden line. The ADXR block follows the same pattern.
    if (showADX) {
        auto line = std::make_shared<Line>(adxColour, adx, lo, hi);
        AddPlot("ADX", line);
        AddSelection("ADXSD", std::make_shared<SelectionDot>(adxColour, 1.5f, adx, lo, hi));
        legend->AddCell(std::make_shared<LegendCell>("ADX", font, adx, formatter, adxColour, false));
        tagFor(adxColour, line);
    }
    if (showADXR) {
        auto line = std::make_shared<Line>(adxrColour, adxr, lo, hi);
        AddPlot("ADXR", line);
        AddSelection("ADXRSD", std::make_shared<SelectionDot>(adxrColour, 1.5f, adxr, lo, hi));
        legend->AddCell(std::make_shared<LegendCell>("ADXR", font, adxr, formatter, adxrColour, false));
        tagFor(adxrColour, line);
    }
    if (showLegends) AddAxis(legend);
}

MACDChart::MACDChart(Util::MACD& study, const AxisPtr& axis, FormatterPtrN& formatter, int macdColour,
                     int signalColour, int histogramColour, int shadingMask, bool showAnnotations, bool showLegends) {
    Build(study, axis, formatter, macdColour, signalColour, histogramColour, shadingMask, showAnnotations, showLegends);
}

void MACDChart::Build(Util::MACD& study, const AxisPtr& axis, FormatterPtrN& formatter, int macdColour,
                      int signalColour, int histogramColour, int shadingMask, bool showAnnotations, bool showLegends) {
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    const auto font = axis->GetFontMetrics();
    // Index order expected from the study: 0 is the MACD line, 1 the signal line, 2 their
    // histogram.
    const auto& macd = study.GetSeries(0);
    const auto& signal = study.GetSeries(1);
    const auto& histogram = study.GetSeries(2);
    const auto mask = static_cast<unsigned>(shadingMask);
    const auto o = axis->GetOrientation();
    // The first colour belongs to the first series and the second to the second, so colours and
    // series have to be swapped together. Both colours go through the caller's mask, as in the DMI
    // pane.
    AddPlot("MACDSPREAD",
            std::make_shared<Spread>(And(signalColour, mask), And(macdColour, mask), signal, macd, lo, hi));
    // The same colour is passed for both colour arguments, so up and down bars do not differ in
    // colour.
    auto diff = std::make_shared<UpDownHistogram>(histogramColour, histogramColour, histogram, 0.0, lo, hi);
    AddPlot("MACDDIFF", diff);
    auto diffTag = std::make_shared<PriceTag>(o, font, histogramColour, lo, hi, diff, formatter);
    auto macdLine = std::make_shared<Line>(macdColour, macd, lo, hi);
    AddPlot("MACD", macdLine);
    auto macdTag = std::make_shared<PriceTag>(o, font, macdColour, lo, hi, macdLine, formatter);
    auto signalLine = std::make_shared<Line>(signalColour, signal, lo, hi);
    AddPlot("SIGNAL", signalLine);
    auto signalTag = std::make_shared<PriceTag>(o, font, signalColour, lo, hi, signalLine, formatter);
    // The cross hairs follow the histogram, while the two lines get dots in their own colours.
    AddSelection("MACDDIFFSC", std::make_shared<SelectionCrossHairs>(kWhite, histogram, lo, hi));
    AddSelection("MACDSC", std::make_shared<SelectionDot>(macdColour, 1.5f, macd, lo, hi));
    AddSelection("SIGNALSC", std::make_shared<SelectionDot>(signalColour, 1.5f, signal, lo, hi));
    AddAxis(axis);
    // The tags are made next to their plots but registered here, after the axis, in the order
    // signal, MACD, difference. Without annotations they are simply dropped when Build returns.
    if (showAnnotations) {
        AddAxis(signalTag);
        AddAxis(macdTag);
        AddAxis(diffTag);
    }
    auto legend = std::make_shared<LegendAxis>(font, kGrey);
    // Fast period 12, slow period 26 and signal period 9 give "MACD(12, 26)" here and "Signal(9)"
    // in the next cell.
    legend->AddCell(std::make_shared<LegendCell>("MACD(" + std::to_string(study.GetFastPeriod()) + ", " +
                                                     std::to_string(study.GetSlowPeriod()) + ")",
                                                 font, macd, formatter, macdColour, false));
    legend->AddCell(std::make_shared<LegendCell>("Signal(" + std::to_string(study.GetSignalPeriod()) + ")", font,
                                                 signal, formatter, signalColour, false));
    legend->AddCell(std::make_shared<LegendCell>("Difference", font, histogram, formatter, histogramColour, false));
    if (showLegends) AddAxis(legend);
}

}  // namespace Kestrolan::Mobile::UI
