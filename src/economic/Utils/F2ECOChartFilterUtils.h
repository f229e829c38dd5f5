#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "src/economic/Utils/ECODataSeries.h"
#include "src/economic/Utils/F2ECODataPoints.h"

namespace platform {
class Value;
}


// Turns the historical service's field data (one object per field, with parallel "date" and
// "value" arrays) into the chart's form: one ascending axis of every date of every field and, per
// field, its value there or its latest earlier one (carried forward; NaN before its first).
//
// Dates are "yyyyMMdd" numbers (or their text) read as local midnight in the Gregorian calendar;
// a date that does not read files its value under time 0. A value of -999998, or one that is no
// number, counts as none. A "date" array shorter than its "value" array is read to its end only.
// Later entries of one field and date replace earlier ones. Stateless; any thread.
class F2ECOChartFilterUtils {
public:
    using AlignedDictionary = std::map<double, F2ECODataPoints>;

    static ECODataSeries buildChartSeriesFromData(const platform::Value& fieldData);
    static AlignedDictionary buildAlignedChartSeriesDictionaryFromData(const platform::Value& fieldData);
    static ECODataSeries buildECODataSeriesFromAlignedDictionary(const AlignedDictionary& aligned);
    static std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> createTimeSeriesFromVector(const std::vector<double>& values);
};
