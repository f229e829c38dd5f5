/*
 * Turns three finished studies into named plots. Each constructor reads the axis range once, picks
 * the study's series by position and adds plots over them under string keys. The band and line
 * studies pair each Line with a SelectionDot on the same series and in the same colour, while the
 * retracement draws one labelled level per series.
 */
#include "src/chart/plots/StudyOverlays.h"

#include "src/chart/axes/Axis.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/plots/Line.h"
#include "src/chart/plots/Spread.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/studies/Study.h"

namespace Kestrolan::Mobile::UI {

namespace {
// Colour literals such as 0xFFFF0000 exceed the range of int; the cast keeps their 32 bits, here
// as -65536.
int C(unsigned v) { return static_cast<int>(v); }
}  // namespace

BollingerBandPlot::BollingerBandPlot(const Util::BollingerBands& study, const std::shared_ptr<ValueAxis>& axis) {
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    // The study's order is middle, upper, lower; a mix-up here would swap colours and keys.
    const auto& middle = study.GetSeries(0);
    const auto& upper = study.GetSeries(1);
    const auto& lower = study.GetSeries(2);
    // Both fill colours are equal, so the band looks the same even where upper falls below lower.
    Add("BOLLSPREAD", std::make_shared<Spread>(C(0xB3404040), C(0xB3404040), upper, lower, lo, hi));
    Add("LOWERBAND", std::make_shared<Line>(C(0xFF7ECA09), lower, lo, hi));
    Add("LOWERBANDSD", std::make_shared<SelectionDot>(C(0xFF7ECA09), 2.0f, lower, lo, hi));
    Add("MIDDLEBAND", std::make_shared<Line>(C(0xFF868686), middle, lo, hi));
    Add("MIDDLEBANDSD", std::make_shared<SelectionDot>(C(0xFF868686), 2.0f, middle, lo, hi));
    Add("UPPERBAND", std::make_shared<Line>(C(0xFFB22AEB), upper, lo, hi));
    Add("UPPERBANDSD", std::make_shared<SelectionDot>(C(0xFFB22AEB), 2.0f, upper, lo, hi));
}

IchimokuPlot::IchimokuPlot(const Util::Ichimoku& study, const std::shared_ptr<ValueAxis>& axis) {
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    Add("TENKANSEN", std::make_shared<Line>(C(0xFFFF1493), study.GetSeries(0), lo, hi));
    Add("TENKANSENSD", std::make_shared<SelectionDot>(C(0xFFFF1493), 2.0f, study.GetSeries(0), lo, hi));
    Add("KIJUNSEN", std::make_shared<Line>(C(0xFFFFCF0F), study.GetSeries(1), lo, hi));
    Add("KIJUNSENSD", std::make_shared<SelectionDot>(C(0xFFFFCF0F), 2.0f, study.GetSeries(1), lo, hi));
}

FibonaciRetracementPlot::FibonaciRetracementPlot(const Util::FibonacciRetracement& study,
                                                 const std::shared_ptr<ValueAxis>& axis,
                                                 const std::shared_ptr<FontMetrics>& font) {
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    struct Level {
        const char* text;
        const char* key;
        unsigned colour;
    };
    // Row i belongs to series i of the study, so the rows must keep the study's order.
    static const Level kLevels[] = {{"100% (", "100%", 0xFFFF0000},   {"76.4% (", "76.4%", 0xFF868686},
                                    {"61.8% (", "61.8%", 0xFF30C030}, {"50.0% (", "50.0", 0xFF0000FF},
                                    {"38.2% (", "38.2%", 0xFF30C030}, {"23.6% (", "23.6%", 0xFF868686},
                                    {"0% (", "0%", 0xFFFF0000}};
    Util::DecimalNumberFormatter formatter(4, 5);
    // 7 is the number of rows in kLevels; a study with fewer series gets fewer lines.
    for (std::size_t i = 0; i < 7 && i < study.GetSeries().size(); ++i) {
        const double level = study.GetSeries(i)->GetMaximum();
        // The text opens the bracket that is closed here: a level formatted as 1.2345 in row 2
        // reads 61.8% (1.2345).
        const std::string label = kLevels[i].text + formatter.Format(level) + ")";
        Add(kLevels[i].key,
            std::make_shared<SingleValueLineWithLabel>(C(kLevels[i].colour), level, lo, hi, label, font));
    }
}

}  // namespace Kestrolan::Mobile::UI
