// Fuzz target for the release history's field data (the historical service's "fieldData"): the
// alignment must give four series of one length with the times ascending.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/chart/series/Timeseries.h"
#include "src/economic/Utils/F2ECOChartFilterUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fieldData = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fieldData) return 0;
    const auto series = F2ECOChartFilterUtils::buildChartSeriesFromData(*fieldData);
    if (!series.timeSeries || !series.surveySeries || !series.actualSeries || !series.revisedSeries) std::abort();
    const int n = series.timeSeries->GetLength();
    if (series.surveySeries->GetLength() != n || series.actualSeries->GetLength() != n || series.revisedSeries->GetLength() != n)
        std::abort();
    for (int i = 1; i < n; ++i)
        if (!(series.timeSeries->GetValue(i - 1) < series.timeSeries->GetValue(i))) std::abort();
    return 0;
}
