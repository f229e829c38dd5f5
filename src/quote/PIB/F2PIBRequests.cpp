// The three requests of the report-topics service.
#include "src/quote/PIB/F2PIBGenerateAndSendReportRequest.h"
#include "src/quote/PIB/F2PIBTopicDetails.h"
#include "src/quote/PIB/F2PIBTopicDetailsRequest.h"
#include "src/quote/PIB/F2PIBTopicsRequest.h"

using platform::Value;

std::shared_ptr<F2PIBTopicsRequest> F2PIBTopicsRequest::create() { return std::make_shared<F2PIBTopicsRequest>(); }

F2PIBTopicsRequest::F2PIBTopicsRequest() : F2ServiceRequest(kApplicationId) {}

// Call before sending: this builds the whole body and replaces the request's dictionary. With key
// K and the flag off, the inner dictionary is {"parseKey":K,"fetchUserTemplate":"false"}.
void F2PIBTopicsRequest::prepareF2PIBTopicsRequest(const std::string& parseKey, bool fetchUserTemplate) {
    Value body = Value::dictionary();
    // The service reads the flag as text.
    body[kRequestKey] = Value::dictionary({{"parseKey", Value(parseKey)},
                                           {"fetchUserTemplate", Value(std::string(fetchUserTemplate ? "true" : "false"))}});
    setRequestDictionary(std::move(body));
    setCanGetOfflineResponse(true);
}

// Only the presence of the reply key is tested, so a reply with an empty topic list under it still
// counts as a success.
bool F2PIBTopicsRequest::isSuccessResponse(const Value& response) const { return response.contains(kReplyKey); }

// A failure that was kept could later be served as the offline answer, so only what passes the
// success test is stored.
bool F2PIBTopicsRequest::canStoreOfflineResponse(const Value& response) const { return isSuccessResponse(response); }

std::shared_ptr<F2PIBTopicDetailsRequest> F2PIBTopicDetailsRequest::create() {
    return std::make_shared<F2PIBTopicDetailsRequest>();
}

F2PIBTopicDetailsRequest::F2PIBTopicDetailsRequest() : F2ServiceRequest(F2PIBTopicsRequest::kApplicationId) {}

void F2PIBTopicDetailsRequest::prepareF2PIBTopicDetailsRequest(const std::string& parseKey,
                                                               const std::optional<std::string>& ticker,
                                                               const std::optional<std::string>& exchange,
                                                               const std::vector<std::string>& topicIds) {
    Value inner = Value::dictionary({{"parseKey", Value(parseKey)}});
    // An absent ticker or exchange leaves its key out altogether, while one that is present but
    // empty is still sent as an empty text.
    if (ticker) inner["ticker"] = Value(*ticker);
    if (exchange) inner["exchange"] = Value(*exchange);
    // Starting from an array keeps "topicId" in the body even without ids. Ids A and B with no
    // ticker or exchange give {"parseKey":K,"topicId":["A","B"]}, in the caller's order and with
    // duplicates kept.
    Value ids = Value::array();
    for (const auto& id : topicIds) ids.append(Value(id));
    inner["topicId"] = std::move(ids);
    Value body = Value::dictionary();
    body[kRequestKey] = std::move(inner);
    setRequestDictionary(std::move(body));
    setCanGetOfflineResponse(false);
}

bool F2PIBTopicDetailsRequest::isSuccessResponse(const Value& response) const { return response.contains(kReplyKey); }

std::shared_ptr<F2PIBGenerateAndSendReportRequest> F2PIBGenerateAndSendReportRequest::create() {
    return std::make_shared<F2PIBGenerateAndSendReportRequest>();
}

F2PIBGenerateAndSendReportRequest::F2PIBGenerateAndSendReportRequest()
    : F2ServiceRequest(F2PIBTopicsRequest::kApplicationId) {}

void F2PIBGenerateAndSendReportRequest::prepareF2PIBGenerateAndSendReportRequest(
    const std::string& parseKey, const std::vector<std::shared_ptr<F2PIBTopicDetails>>& topicDetails) {
    Value topics = Value::array();
    for (const auto& details : topicDetails) {
        // Null entries are skipped, so the array sent can be shorter than the list passed in; the
        // others keep their order.
        if (!details) continue;
        // A topic the service sent without an id or a title still goes, with empty texts.
        Value topic = Value::dictionary({{"topicId", Value(details->topicID())}, {"title", Value(details->title())}});
        // The records key is sent only for an array with at least one element. Details whose
        // records are null, of another type or empty go out with just the id and the title.
        if (details->topicRecords().isArray() && details->topicRecords().size() > 0)
            topic["topicRecord"] = details->topicRecords();
        topics.append(std::move(topic));
    }
    Value body = Value::dictionary();
    body[kRequestKey] = Value::dictionary({{"parseKey", Value(parseKey)}, {"topicDetails", std::move(topics)}});
    setRequestDictionary(std::move(body));
    setCanGetOfflineResponse(false);
}

// An error reply passes this test too, so passing it does not mean that a report was accepted.
// Whoever handles the success must look at which of the two keys is there before reading a token.
bool F2PIBGenerateAndSendReportRequest::isSuccessResponse(const Value& response) const {
    return response.contains(kReplyKey) || response.contains(kErrorReplyKey);
}
