#pragma once

#include "src/chart/charts/Plots.h"

namespace Kestrolan::Mobile::Util {
class BollingerBands;
class Ichimoku;
class FibonacciRetracement;
}  // namespace Kestrolan::Mobile::Util

namespace Kestrolan::Mobile::UI {

class ValueAxis;

// The studies drawn over the prices, each a named group of plots built once from the study.
// Kept together here.
class BollingerBandPlot : public Plots {
public:
    BollingerBandPlot(const Util::BollingerBands& study, const std::shared_ptr<ValueAxis>& axis);
};

class IchimokuPlot : public Plots {
public:
    IchimokuPlot(const Util::Ichimoku& study, const std::shared_ptr<ValueAxis>& axis);
};

class FibonaciRetracementPlot : public Plots {
public:
    FibonaciRetracementPlot(const Util::FibonacciRetracement& study, const std::shared_ptr<ValueAxis>& axis,
                            const std::shared_ptr<FontMetrics>& font);
};

}  // namespace Kestrolan::Mobile::UI
