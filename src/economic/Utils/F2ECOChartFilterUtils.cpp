/*
 * Turns the field arrays of a history reply into series of equal length on one time axis. The
 * points of all fields are first gathered in a map keyed by time, which lines up values of the
 * same day and sorts them; the map is then read in order, carrying each field's last value
 * forward.
 */
#include "src/economic/Utils/F2ECOChartFilterUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/text/DateFormatter.h"
#include "src/chart/series/Timeseries.h"
#include "src/economic/App/F2ECOConstants.h"

using Kestrolan::Mobile::Util::Timeseries;

namespace {

// A date may arrive as text or as a number: 20240305 and its text give the same result. Any other
// kind gives an empty text.
std::string dateText(const platform::Value& date) {
    if (const auto* text = date.string()) return *text;
    if (date.isNumber()) return std::to_string(date.intValue());
    return {};
}

}  // namespace

ECODataSeries F2ECOChartFilterUtils::buildChartSeriesFromData(const platform::Value& fieldData) {
    return buildECODataSeriesFromAlignedDictionary(buildAlignedChartSeriesDictionaryFromData(fieldData));
}

F2ECOChartFilterUtils::AlignedDictionary F2ECOChartFilterUtils::buildAlignedChartSeriesDictionaryFromData(
    const platform::Value& fieldData) {
    AlignedDictionary aligned;
    const auto* fields = fieldData.arrayPtr();
    if (!fields) return aligned;
    // Machine dates: the POSIX locale's Gregorian calendar whatever the user's, the device's zone.
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale::posix());
    formatter->setTimeZone(platform::text::TimeZone::local());
    formatter->setDateFormat("yyyyMMdd");
    for (const auto& field : *fields) {
        const auto* id = field["fieldId"].string();
        const auto* values = field["value"].arrayPtr();
        const auto* dates = field["date"].arrayPtr();
        if (!values || !dates) continue;
        // Values and dates are paired by index, so with five values and four dates the fifth value
        // is dropped.
        const std::size_t count = std::min(values->size(), dates->size());
        for (std::size_t i = 0; i < count; ++i) {
            const auto date = formatter->date(dateText((*dates)[i]));
            const double key = date ? date->secondsSince1970 : 0.0;
            const auto& raw = (*values)[i];
            std::optional<double> value;
            if (raw.isNumber() && raw.doubleValue() != kF2ECONoDataNumber) value = raw.doubleValue();
            // The entry is made before the id is looked at, so a date gets its place on the axis
            // even when its value is missing or its field is not one of the known ones. If a field
            // repeats a date, the later value replaces the earlier, even when the later one is
            // empty.
            auto& points = aligned[key];
            if (!id) continue;
            if (*id == kF2ECOChartSurveyFieldId) points.survey = value;
            else if (*id == kF2ECOChartActualFieldId) points.actual = value;
            else if (*id == kF2ECOChartRevisedFieldId) points.revised = value;
        }
    }
    return aligned;
}

ECODataSeries F2ECOChartFilterUtils::buildECODataSeriesFromAlignedDictionary(const AlignedDictionary& aligned) {
    std::vector<double> times, survey, actual, revised;
    times.reserve(aligned.size());
    survey.reserve(aligned.size());
    actual.reserve(aligned.size());
    revised.reserve(aligned.size());
    // Starting from NaN and keeping the last value, survey points of none, 2.1, none, 2.4 become
    // NaN, 2.1, 2.1, 2.4.
    double lastSurvey = NAN, lastActual = NAN, lastRevised = NAN;
    for (const auto& [time, points] : aligned) {  // the map is ordered by time
        if (points.survey) lastSurvey = *points.survey;
        if (points.actual) lastActual = *points.actual;
        if (points.revised) lastRevised = *points.revised;
        times.push_back(time);
        survey.push_back(lastSurvey);
        actual.push_back(lastActual);
        revised.push_back(lastRevised);
    }
    // The order must follow the members of ECODataSeries: they all have the same type, so a swap
    // would compile and mix up the lines.
    return {createTimeSeriesFromVector(times), createTimeSeriesFromVector(survey), createTimeSeriesFromVector(actual),
            createTimeSeriesFromVector(revised)};
}

std::shared_ptr<Timeseries> F2ECOChartFilterUtils::createTimeSeriesFromVector(const std::vector<double>& values) {
    return Timeseries::FromValues(values);
}
