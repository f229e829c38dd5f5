/*
 * Declares three chart panes that differ in their study type and colours but share one pattern:
 * the public constructor takes everything the pane needs and a private Build turns it into the
 * contents of the Chart base.
 */
#pragma once

#include "src/chart/charts/Chart.h"

namespace Kestrolan::Mobile::Util {
// Forward declarations are enough here, as these types appear only behind references and shared
// pointers; code that calls their members needs the full definitions.
class RSI;
class DMI;
class MACD;
class NumberFormatter;
}  // namespace Kestrolan::Mobile::Util

namespace Kestrolan::Mobile::UI {

class ValueAxis;
using AxisPtr = std::shared_ptr<ValueAxis>;
using FormatterPtrN = std::shared_ptr<Util::NumberFormatter>;

// The oscillator panes, filled once by their constructors. Kept together here.
class RSIChart : public Chart {
public:
    RSIChart(Util::RSI& study, const AxisPtr& axis, FormatterPtrN& formatter, int overBoughtColour, int overSoldColour,
             int overBought, int overSold, bool showAnnotations, bool showLegends);

private:
    // Takes the constructor's arguments unchanged and in the same order. Several neighbouring
    // parameters are plain ints, so a swapped pair would compile without an error.
    void Build(Util::RSI& study, const AxisPtr& axis, FormatterPtrN& formatter, int overBoughtColour,
               int overSoldColour, int overBought, int overSold, bool showAnnotations, bool showLegends);
};

class DMIChart : public Chart {
public:
    DMIChart(Util::DMI& study, const AxisPtr& axis, FormatterPtrN& formatter, int plusColour, int minusColour,
             int adxColour, int adxrColour, int shadingMask, bool showADX, bool showADXR, bool showAnnotations,
             bool showLegends);

private:
    // shadingMask is ANDed with the plus and minus colours for the shaded spread only; the lines
    // keep their full colours.
    void Build(Util::DMI& study, const AxisPtr& axis, FormatterPtrN& formatter, int plusColour, int minusColour,
               int adxColour, int adxrColour, int shadingMask, bool showADX, bool showADXR, bool showAnnotations,
               bool showLegends);
};

class MACDChart : public Chart {
public:
    MACDChart(Util::MACD& study, const AxisPtr& axis, FormatterPtrN& formatter, int macdColour, int signalColour,
              int histogramColour, int shadingMask, bool showAnnotations, bool showLegends);

private:
    // Here shadingMask applies to the spread between the MACD and signal lines, not to the
    // histogram.
    void Build(Util::MACD& study, const AxisPtr& axis, FormatterPtrN& formatter, int macdColour, int signalColour,
               int histogramColour, int shadingMask, bool showAnnotations, bool showLegends);
};

}  // namespace Kestrolan::Mobile::UI
