/*
 * Drives the choice of report topics and the request for a report, and publishes its state through
 * key-value observation. After start, the service answers with topics, which fill the list and
 * trigger a request for their details; the details reply or an error ends the loading phase.
 * Selection changes and replies pass through recompute, which derives the counts and whether a
 * report can be generated. generateReport saves the choice, sends the chosen details and forwards
 * the outcome to the caller's delegate. The controller must be owned by a shared_ptr, since it
 * passes itself to the service.
 */
#include "src/quote/ui/PIB/F2PIBController.h"

#include <set>
#include <utility>

#include "src/foundation/Utility/Security.h"
#include "src/quote/PIB/F2PIBService.h"
#include "src/quote/PIB/F2PIBTopic.h"
#include "src/quote/PIB/F2PIBTopicDetails.h"
#include "src/quote/ui/PIB/F2PIBSettings.h"
#include "src/quote/ui/PIB/F2PIBTopicDetailsListModel.h"
#include "src/quote/ui/PIB/F2PIBTopicListItem.h"
#include "src/quote/ui/PIB/F2PIBTopicListModel.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserverEvent.h"

using platform::Value;

std::shared_ptr<F2PIBController> F2PIBController::initWithSecurity(std::shared_ptr<Security> security,
                                                                   std::shared_ptr<F2PIBService> service,
                                                                   std::shared_ptr<F2PIBSettings> settings) {
    return std::make_shared<F2PIBController>(std::move(security), std::move(service), std::move(settings));
}

// The details model exists from the start, so it is used without null tests; the topic list stays
// null until the first topics reply.
F2PIBController::F2PIBController(std::shared_ptr<Security> security, std::shared_ptr<F2PIBService> service,
                                 std::shared_ptr<F2PIBSettings> settings)
    : security_(std::move(security)),
      service_(std::move(service)),
      settings_(std::move(settings)),
      topicDetailsListModel_(std::make_shared<F2PIBTopicDetailsListModel>()) {}

F2PIBController::~F2PIBController() = default;

platform::Value F2PIBController::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "securityName") return Value(securityName_);
    // Observers learn whether the list exists, not its contents. The error key likewise gives just
    // the code, or an empty value when there is no error.
    if (keyPath == "topicsListModel") return Value(topicsListModel_ != nullptr);
    if (keyPath == "loadingTopics") return Value(loadingTopics_);
    if (keyPath == "sendingRequest") return Value(sendingRequest_);
    if (keyPath == "canGenerateReport") return Value(canGenerateReport_);
    if (keyPath == "error") return error_ ? Value(static_cast<std::int64_t>(error_->code)) : Value();
    if (keyPath == "numTopicsSelected") return Value(static_cast<std::int64_t>(numTopicsSelected_));
    if (keyPath == "numTopicsTotal") return Value(static_cast<std::int64_t>(numTopicsTotal_));
    if (keyPath == "requestToken") return Value(requestToken_);
    return {};
}

void F2PIBController::setBool(const char* key, bool& field, bool value) {
    // The field changes before the notification, so an observer that reads it back sees the new
    // value. The notification goes out even if old and new are equal.
    const bool old = std::exchange(field, value);
    observable_.didChangeValueForKey(key, Value(old), Value(value));
}

void F2PIBController::setCount(const char* key, std::uint64_t& field, std::uint64_t value) {
    const auto old = std::exchange(field, value);
    observable_.didChangeValueForKey(key, Value(static_cast<std::int64_t>(old)), Value(static_cast<std::int64_t>(value)));
}

void F2PIBController::recompute() {
    // With 8 topics and 3 selected, the totals become 8 and 3 and a report is possible once
    // loading has ended. Without a list both counts are 0 and no report can be made. Call this
    // after any change to the list or to loadingTopics_, or the published values go stale.
    const auto selected = topicsListModel_ ? topicsListModel_->selectedTopicIDs().size() : 0;
    setCount("numTopicsTotal", numTopicsTotal_, topicsListModel_ ? topicsListModel_->numberOfItemsInSection(0) : 0);
    setCount("numTopicsSelected", numTopicsSelected_, selected);
    setBool("canGenerateReport", canGenerateReport_, !loadingTopics_ && selected > 0);
}

void F2PIBController::start() {
    setBool("loadingTopics", loadingTopics_, true);
    recompute();
    securityObserver_ = std::make_unique<F2KVObserver>();
    if (security_) {
        // The observer belongs to the controller, so its callback holds the controller weakly to
        // avoid a cycle.
        std::weak_ptr<F2PIBController> weak = weak_from_this();
        securityObserver_->observeKeyPath("name", security_, [weak](const F2KVObserverEvent& event) {
            auto self = weak.lock();
            if (!self) return;
            const std::string old = std::exchange(self->securityName_, event.valueNew().stringValue());
            self->observable_.didChangeValueForKey("securityName", Value(old), Value(self->securityName_));
        });
    }
    // Missing settings count the same as an empty saved choice.
    const bool noSavedChoice = !settings_ || settings_->selectedTopicIDs().empty();
    if (service_) service_->fetchTopicsForSecurity(security_, noSavedChoice, shared_from_this());
}

void F2PIBController::pibServiceDidGetTopics(const std::shared_ptr<F2PIBService>&,
                                             const std::vector<std::shared_ptr<F2PIBTopic>>& topics,
                                             const std::shared_ptr<Security>&) {
    if (!topicsListModel_) {
        // A saved choice wins over the topics' own defaults, which apply only when nothing is
        // saved. This happens on the first reply alone; later replies update the existing list and
        // do not apply the defaults again.
        std::set<std::string> defaults = settings_ ? settings_->selectedTopicIDs() : std::set<std::string>();
        if (defaults.empty())
            for (const auto& topic : topics)
                if (topic->selectByDefault()) defaults.insert(topic->topicID());
        auto list = F2PIBTopicListModel::initWithTopicsIDsToSelectByDefault(std::move(defaults));
        // The list is filled before it is announced, so observers reacting to "topicsListModel"
        // find the topics in it.
        list->updateTopics(topics);
        topicsListModel_ = list;
        observable_.didChangeValueForKey("topicsListModel", Value(false), Value(true));
    } else {
        topicsListModel_->updateTopics(topics);
    }
    topicDetailsListModel_->setTopics(topics);
    // Loading continues until every topic has its details; if they are all present already, it
    // ends here.
    setBool("loadingTopics", loadingTopics_, !topicDetailsListModel_->hasAllTopicDetails());
    recompute();
    // Details are requested for all topics, not just the selected ones, so a topic can be chosen
    // later without another request.
    std::vector<std::string> ids;
    for (const auto& topic : topics) ids.push_back(topic->topicID());
    if (service_) service_->fetchTopicsDetailsForSecurity(security_, std::nullopt, std::nullopt, ids, shared_from_this());
}

void F2PIBController::pibServiceDidUpdateTopicDetails(const std::shared_ptr<F2PIBService>&,
                                                      const std::vector<std::shared_ptr<F2PIBTopicDetails>>& details,
                                                      const std::shared_ptr<Security>&) {
    topicDetailsListModel_->addTopicDetails(details);
    if (topicsListModel_) {
        topicsListModel_->updateTopics(topicDetailsListModel_->topics());
        // This was the one details reply for these topics: what it left out will not come.
        const auto missing = topicDetailsListModel_->incompleteTopicIDs();
        topicsListModel_->setUnavailableTopicIDs(std::set<std::string>(missing.begin(), missing.end()));
    }
    // Loading ends even if some details are missing; those topics were marked unavailable above.
    // recompute has to follow, because canGenerateReport depends on this flag.
    setBool("loadingTopics", loadingTopics_, false);
    recompute();
}

// Ignored until the first topics have arrived, as there is no list to select in.
void F2PIBController::selectItem(const std::shared_ptr<F2PIBTopicListItem>& item) {
    if (!topicsListModel_) return;
    topicsListModel_->selectItem(item);
    recompute();
}

void F2PIBController::deselectItem(const std::shared_ptr<F2PIBTopicListItem>& item) {
    if (!topicsListModel_) return;
    topicsListModel_->deselectItem(item);
    recompute();
}

void F2PIBController::generateReport(std::shared_ptr<F2PIBServiceDelegate> delegate) {
    setBool("sendingRequest", sendingRequest_, true);
    recompute();
    const auto chosen = topicsListModel_ ? topicsListModel_->selectedTopicIDs() : std::set<std::string>();
    // Saved when a report is requested, not on each tap, so a selection that is never used for a
    // report is not remembered.
    if (settings_) settings_->setSelectedTopicIDs(chosen);
    std::vector<std::shared_ptr<F2PIBTopicDetails>> details;
    // Only topics whose details have arrived can contribute: with A and B chosen but details for A
    // alone, the request carries just A.
    for (const auto& d : topicDetailsListModel_->topicDetailsList())
        if (chosen.count(d->topicID())) details.push_back(d);
    // Stored before the service is called, so that a reply arriving during the call already finds
    // it.
    reportRequestDelegate_ = std::move(delegate);
    if (service_) service_->generateReportForSecurity(security_, details, shared_from_this());
}

void F2PIBController::pibServiceDidGenerateReportForSecurity(const std::shared_ptr<F2PIBService>& service,
                                                             const std::shared_ptr<Security>& security, const std::string& token) {
    // The published state is brought up to date first and the delegate is called last, so it sees
    // the new token and a finished request.
    setBool("sendingRequest", sendingRequest_, false);
    const std::string old = std::exchange(requestToken_, token);
    observable_.didChangeValueForKey("requestToken", Value(old), Value(token));
    recompute();
    if (reportRequestDelegate_) reportRequestDelegate_->pibServiceDidGenerateReportForSecurity(service, security, token);
}

void F2PIBController::pibServiceDidFinishWithError(const std::shared_ptr<F2PIBService>& service, const platform::Error& error,
                                                   const std::shared_ptr<Security>& security) {
    // The same callback serves failed fetches and failed reports, so both flags are cleared
    // whichever request it was. Topics already in the list stay selected, so a report can still be
    // possible after the error.
    setBool("loadingTopics", loadingTopics_, false);
    setBool("sendingRequest", sendingRequest_, false);
    error_ = error;
    observable_.didChangeValueForKey("error", Value(), Value(static_cast<std::int64_t>(error.code)));
    recompute();
    if (reportRequestDelegate_) reportRequestDelegate_->pibServiceDidFinishWithError(service, error, security);
}
