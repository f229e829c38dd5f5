/*
 * Records mail usage events through a sink that is held weakly. Calls end in logEvent or
 * logEventFromView, which report the same name twice: as an event and as a usage event, with the
 * view as argument where there is one. The two calls that depend on the connection build on
 * logEvent and may add a second, offline name.
 */
#include "src/mail/Message/API/F2MessageMetrics.h"

const char* const kF2MetricsEventMessageList = "MSG_LIST";
const char* const kF2MetricsEventMessageListOffline = "MSG_LIST_OFFLINE";
const char* const kF2MetricsEventMessageSearchFromContact = "MSGS_FROM";
const char* const kF2MetricsEventMessageSearchToContact = "MSGS_TO";
const char* const kF2MetricsEventMessageSearchLocal = "MSGS_LOCAL";
const char* const kF2MetricsEventMessageSearchAction = "MSGS_ACTION";
const char* const kF2MetricsEventMessageSearchActionOffline = "MSGS_ACTION_OFFLINE";
const char* const kF2MetricsEventMessageFilterUnread = "MSG_FILTER_UNREAD";
const char* const kF2MetricsEventMessageFilterStarred = "MSG_FILTER_STARRED";
const char* const kF2MetricsEventMessageFilterAttachment = "MSG_FILTER_ATTACHMENT";
const char* const kF2MetricsEventMessageSamePerson = "MSG_SAME_PERSON";
const char* const kF2MetricsEventMessageSimilarSubject = "MSG_SIMILAR_SUBJECT";
const char* const kF2MetricsEventMessageMove = "MSG_MOVE";
const char* const kF2MetricsEventMessageLabel = "MSG_LABEL";
const char* const kF2MetricsEventMessageStar = "MSG_STAR";

std::shared_ptr<F2MessageMetrics> F2MessageMetrics::metricsWithF2Metrics(std::weak_ptr<F2MessageMetricsSink> metrics) {
    return std::make_shared<F2MessageMetrics>(std::move(metrics));
}

void F2MessageMetrics::logEvent(const std::string& name) {
    // The lock keeps the sink alive for both calls; once the sink is gone, events are dropped
    // silently.
    if (const auto metrics = metrics_.lock()) {
        metrics->logEvent(name);
        metrics->logUsageEvent(kUsageTypeMessage, name, std::nullopt);
    }
}

void F2MessageMetrics::logEventFromView(const std::string& name, const std::string& view) {
    if (const auto metrics = metrics_.lock()) {
        metrics->logEventWithString(name, view);
        metrics->logUsageEvent(kUsageTypeMessage, name, view);
    }
}

void F2MessageMetrics::logListConnected(bool connected) {
    logEvent(kF2MetricsEventMessageList);
    // The offline event comes on top of the plain one: connected false gives MSG_LIST and then
    // MSG_LIST_OFFLINE, so a count of MSG_LIST includes the offline cases.
    if (!connected) logEvent(kF2MetricsEventMessageListOffline);
}

void F2MessageMetrics::logSearchActionConnected(bool connected) {
    logEvent(kF2MetricsEventMessageSearchAction);
    if (!connected) logEvent(kF2MetricsEventMessageSearchActionOffline);
}
