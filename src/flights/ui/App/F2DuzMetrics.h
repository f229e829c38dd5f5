#pragma once

class F2Metrics;

// The usage events of the flight app, each recorded once through F2Metrics::logEvent. A null
// recorder records nothing.
namespace F2DuzMetrics {

void logDuzAppStart(F2Metrics* metrics);
void logDuzAppShow(F2Metrics* metrics);
void logDuzFromAirportPickerShow(F2Metrics* metrics);
void logDuzToAirportPickerShow(F2Metrics* metrics);
void logDuzAirportSelectFromTable(F2Metrics* metrics);
void logDuzAirportSelectWithReturnNoAC(F2Metrics* metrics);
void logDuzAirportSelectWithReturnAC(F2Metrics* metrics);
void logDuzSearchShow(F2Metrics* metrics);
void logDuzSearchUpdateDate(F2Metrics* metrics);
void logDuzDetailsShow(F2Metrics* metrics);
void logDuzDetailsClassesShow(F2Metrics* metrics);
void logDuzDetailsWebsiteShow(F2Metrics* metrics);
void logDuzDetailsCallAirline(F2Metrics* metrics);

}  // namespace F2DuzMetrics
