/*
 * Turns named mail actions into event names and passes them to an abstract sink. The short inline
 * methods choose a constant and forward it to logEvent or, where the view matters, to
 * logEventFromView, and the sink then hears it in two forms. The object does not own its sink, so
 * either may be destroyed first.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

// Where the mail screens' usage events go: the application's metrics service (the screen
// library adapts it).
class F2MessageMetricsSink {
public:
    virtual ~F2MessageMetricsSink() = default;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEventWithString(const std::string& name, const std::string& text) = 0;
    // The argument is nullopt for an event without a view; otherwise it holds the same view text
    // that logEventWithString gets.
    virtual void logUsageEvent(int type, const std::string& name, const std::optional<std::string>& argument) = 0;
};

// These strings are sent as they stand, so changing one changes the name under which the sink
// receives the event.
extern const char* const kF2MetricsEventMessageList;                 // "MSG_LIST"
extern const char* const kF2MetricsEventMessageListOffline;          // "MSG_LIST_OFFLINE"
extern const char* const kF2MetricsEventMessageSearchFromContact;    // "MSGS_FROM"
extern const char* const kF2MetricsEventMessageSearchToContact;      // "MSGS_TO"
extern const char* const kF2MetricsEventMessageSearchLocal;          // "MSGS_LOCAL"
extern const char* const kF2MetricsEventMessageSearchAction;         // "MSGS_ACTION"
extern const char* const kF2MetricsEventMessageSearchActionOffline;  // "MSGS_ACTION_OFFLINE"
extern const char* const kF2MetricsEventMessageFilterUnread;         // "MSG_FILTER_UNREAD"
extern const char* const kF2MetricsEventMessageFilterStarred;        // "MSG_FILTER_STARRED"
extern const char* const kF2MetricsEventMessageFilterAttachment;     // "MSG_FILTER_ATTACHMENT"
extern const char* const kF2MetricsEventMessageSamePerson;           // "MSG_SAME_PERSON"
extern const char* const kF2MetricsEventMessageSimilarSubject;       // "MSG_SIMILAR_SUBJECT"
extern const char* const kF2MetricsEventMessageMove;                 // "MSG_MOVE"
extern const char* const kF2MetricsEventMessageLabel;                // "MSG_LABEL"
extern const char* const kF2MetricsEventMessageStar;                 // "MSG_STAR"

// The mail screens' usage events: each is recorded once as an event and once as a usage event of
// type 6 ("MSG"); the "FromView" ones carry the view ("list", "cell", "reader", "header").
class F2MessageMetrics {
public:
    static constexpr int kUsageTypeMessage = 6;

    // An expired or empty pointer is accepted: the object still works, and its log calls do
    // nothing.
    static std::shared_ptr<F2MessageMetrics> metricsWithF2Metrics(std::weak_ptr<F2MessageMetricsSink> metrics);
    explicit F2MessageMetrics(std::weak_ptr<F2MessageMetricsSink> metrics) : metrics_(std::move(metrics)) {}

    void logListConnected(bool connected);
    void logSearchFromPerson() { logEvent(kF2MetricsEventMessageSearchFromContact); }
    void logSearchToPerson() { logEvent(kF2MetricsEventMessageSearchToContact); }
    void logSearchLocal() { logEvent(kF2MetricsEventMessageSearchLocal); }
    void logSearchActionConnected(bool connected);
    void logFilterUnread() { logEvent(kF2MetricsEventMessageFilterUnread); }
    void logFilterStarred() { logEvent(kF2MetricsEventMessageFilterStarred); }
    void logFilterAttachment() { logEvent(kF2MetricsEventMessageFilterAttachment); }
    void logSamePersonFromView(const std::string& view) { logEventFromView(kF2MetricsEventMessageSamePerson, view); }
    void logSimilarSubjectFromView(const std::string& view) { logEventFromView(kF2MetricsEventMessageSimilarSubject, view); }
    void logMoveFromView(const std::string& view) { logEventFromView(kF2MetricsEventMessageMove, view); }
    void logLabelFromView(const std::string& view) { logEventFromView(kF2MetricsEventMessageLabel, view); }
    void logStarFromView(const std::string& view) { logEventFromView(kF2MetricsEventMessageStar, view); }

    // Public, so a name without a method of its own can be logged too and takes the same double
    // route.
    void logEvent(const std::string& name);
    // The view is sent as given, without a check against the known names, so a misspelt one would
    // be recorded as another view.
    void logEventFromView(const std::string& name, const std::string& view);

private:
    // Weak, so holding this object does not keep the metrics service alive; each log call locks it
    // afresh.
    std::weak_ptr<F2MessageMetricsSink> metrics_;
};
