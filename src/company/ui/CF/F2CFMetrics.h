#pragma once

class F2Metrics;

// The filings usage metrics: an event and a usage event of type 13 ("COMPANY_FILINGS") each.
class F2CFMetrics {
public:
    static constexpr int kUsageType = 13;
    static constexpr const char* kListOpened = "MOBILE_CF_LIST_OPENED";
    static constexpr const char* kItemOpened = "MOBILE_CF_ITEM_OPENED";
    F2CFMetrics() = delete;
    static void logCFListOpenedWithMetrics(F2Metrics* metrics);
    static void logCFItemOpenedWithMetrics(F2Metrics* metrics);
};
