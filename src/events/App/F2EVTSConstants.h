#pragma once

// The usage-metrics event names of the events calendar (logged with the metrics object and as a
// usage event of type 11, "EVTS").
class F2EVTSConstants {
public:
    F2EVTSConstants() = delete;

    static constexpr int kUsageEventType = 11;
    static constexpr const char* metricsSeeMoreFromQuote() { return "EVTS_OPEN_EVENT_LIST"; }
    static constexpr const char* metricsEventListOpened() { return "EVTS_OPEN_EVENT_LIST"; }
    static constexpr const char* metricsDidOpenEvent() { return "EVTS_OPEN_EVENT_DETAILS"; }
};
