/*
 * Each function hands one fixed event name to the recorder through the local log helper, the
 * single place where a missing recorder is checked. Callers can therefore pass null when they have
 * no user context, as the airport picker does. Nothing is remembered between calls, so the caller
 * decides when an event has happened.
 */
#include "src/flights/ui/App/F2DuzMetrics.h"

#include "src/diagnostics/metrics/F2Metrics.h"

namespace F2DuzMetrics {

namespace {
// The recorder is borrowed for the length of the call and not kept here.
void log(F2Metrics* metrics, const char* event) {
    if (metrics) metrics->logEvent(event);
}
}  // namespace

void logDuzAppStart(F2Metrics* m) { log(m, "DUZ_APP_START"); }
void logDuzAppShow(F2Metrics* m) { log(m, "DUZ_APP_SHOW"); }
void logDuzFromAirportPickerShow(F2Metrics* m) { log(m, "DUZ_FROM_AIRPORT_PICKER_SHOW"); }
void logDuzToAirportPickerShow(F2Metrics* m) { log(m, "DUZ_TO_AIRPORT_PICKER_SHOW"); }
void logDuzAirportSelectFromTable(F2Metrics* m) { log(m, "DUZ_AIRPORT_SELECT_FROM_TABLE"); }
void logDuzAirportSelectWithReturnNoAC(F2Metrics* m) { log(m, "DUZ_AIRPORT_SELECT_WITH_RETURN_NO_AUTOCOMPLETE"); }
void logDuzAirportSelectWithReturnAC(F2Metrics* m) { log(m, "DUZ_FROM_SELECT_WITH_RETURN_AUTOCOMPLETE"); }
void logDuzSearchShow(F2Metrics* m) { log(m, "DUZ_SEARCH_SHOW"); }
void logDuzSearchUpdateDate(F2Metrics* m) { log(m, "DUZ_SEARCH_UPDATE_DATE"); }
void logDuzDetailsShow(F2Metrics* m) { log(m, "DUZ_DETAILS_SHOW"); }
void logDuzDetailsClassesShow(F2Metrics* m) { log(m, "DUZ_DETAILS_CLASSES_SHOW"); }
void logDuzDetailsWebsiteShow(F2Metrics* m) { log(m, "DUZ_DETAILS_WEBSITE_SHOW"); }
void logDuzDetailsCallAirline(F2Metrics* m) { log(m, "DUZ_DETAILS_CALL_AIRLINE"); }

}  // namespace F2DuzMetrics
