#pragma once

// The history fields of a release and the value the service sends for "no value at this date".
inline constexpr const char* kF2ECOChartActualFieldId = "PR296";
inline constexpr const char* kF2ECOChartSurveyFieldId = "PR291";
inline constexpr const char* kF2ECOChartRevisedFieldId = "PR005";
inline constexpr const char* kF2ECONoDataValue = "-999998";
inline constexpr double kF2ECONoDataNumber = -999998.0;
