#pragma once

#include <memory>

namespace Kestrolan::Mobile::UI {
class MultiChart;
}

// A holder of one multi-chart.
struct F2ECOMultiChart {
    std::shared_ptr<Kestrolan::Mobile::UI::MultiChart> multiChart;
};
