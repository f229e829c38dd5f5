/*
 * Builds the names under which alert actions are counted. Most are fixed strings, while the
 * suggestion, push and volume events append their argument, so each setting has a name of its own.
 * Nothing is stored or sent here.
 */
#pragma once

#include <string>

// The usage events of the alerts feature: each answers the event name of one user action.
class F2AlertsMetrics {
public:
    static std::string metricsRun() { return "ALERTS_RUN_ALERTS"; }
    static std::string metricsStar() { return "ALERTS_STAR_ALERT"; }
    static std::string metricsShare() { return "ALERTS_SHARE_ALERT"; }
    static std::string metricsSearch() { return "ALERTS_SEARCH_ALERTS"; }
    static std::string metricsSuggested(bool on) { return std::string("ALERTS_SUGGESTED_ALERTS_") + (on ? "ON" : "OFF"); }
    static std::string metricsNLRTDetail() { return "ALERTS_VIEW_ALERT_DETAIL_NLRT"; }
    static std::string metricsALRTDetail() { return "ALERTS_VIEW_ALERT_DETAIL_ALRT"; }
    static std::string metricsECODetail() { return "ALERTS_VIEW_ALERT_DETAIL_ECO"; }
    static std::string metricsNLRTFilter() { return "ALERTS_SELECT_FILTER_NLRT"; }
    static std::string metricsALRTFilter() { return "ALERTS_SELECT_FILTER_ALRT"; }
    static std::string metricsECOFilter() { return "ALERTS_SELECT_FILTER_ECO"; }
    static std::string metricsStarredFilter() { return "ALERTS_SELECT_FILTER_STARRED"; }
    // The app text goes in unchanged after the state: true with "phone" gives
    // ALERTS_PUSH_NOTIFICATIONS_ON_phone.
    static std::string metricsPush(bool on, const std::string& app) {
        return std::string("ALERTS_PUSH_NOTIFICATIONS_") + (on ? "ON" : "OFF") + "_" + app;
    }
    // The level is written in decimal, so 3 gives ALERTS_SELECT_VOLUME_LEVEL_3.
    static std::string metricsVolume(int level) { return "ALERTS_SELECT_VOLUME_LEVEL_" + std::to_string(level); }
};
