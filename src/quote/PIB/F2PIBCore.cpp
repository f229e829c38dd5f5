/*
 * Parses the replies of one report-topics call and passes the result to the caller's delegate. The
 * parsing runs on the queue that delivers the reply; only the finished topics, details, token or
 * error travel to the main queue. Each queued block captures a shared pointer to the core, which
 * keeps the delegate and the security alive until the block has run. All failures, whether from
 * the service, the transport or an unusable reply, meet in reportFailure, so the delegate gets
 * them in one form.
 */
#include "src/quote/PIB/F2PIBCore.h"

#include <utility>

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/quote/PIB/F2PIBServiceDelegate.h"
#include "src/quote/PIB/F2PIBTopic.h"
#include "src/quote/PIB/F2PIBTopicDetails.h"

using platform::Value;

namespace {

// A missing key and a value of another type look the same to the caller: a numeric topicId of 5
// comes back as "", not "5".
std::string textOf(const Value& object, std::string_view key) {
    const Value* v = object.find(key);
    return v && v->isString() ? *v->string() : std::string();
}

// Only a real boolean true counts; the string "true" reads as false.
bool flagOf(const Value& object, std::string_view key) {
    const Value* v = object.find(key);
    return v && v->isBool() && v->boolValue();
}

}  // namespace

std::shared_ptr<F2PIBCore> F2PIBCore::initWithSecurity(std::shared_ptr<Security> security, std::weak_ptr<F2PIBService> service,
                                                       std::shared_ptr<F2PIBServiceDelegate> delegate) {
    // The object must be owned by a shared_ptr, because the reply methods call shared_from_this()
    // for their main-queue blocks.
    return std::make_shared<F2PIBCore>(std::move(security), std::move(service), std::move(delegate));
}

F2PIBCore::F2PIBCore(std::shared_ptr<Security> security, std::weak_ptr<F2PIBService> service,
                     std::shared_ptr<F2PIBServiceDelegate> delegate)
    : security_(std::move(security)), service_(std::move(service)), delegate_(std::move(delegate)) {}

std::vector<std::shared_ptr<F2PIBTopic>> F2PIBCore::topicsFromArray(const Value& array) {
    std::vector<std::shared_ptr<F2PIBTopic>> topics;
    const auto* items = array.arrayPtr();
    // A value that is no array gives an empty list, which didGetTopicsReponse reports as a
    // failure.
    if (!items) return topics;
    for (const auto& item : *items) {
        if (!item.isDictionary()) continue;
        topics.push_back(F2PIBTopic::initWithTopicID(textOf(item, "topicId"), textOf(item, "displayName"),
                                                     textOf(item, "title"), textOf(item, "displayDetails"),
                                                     flagOf(item, "isEnabled"), flagOf(item, "hasTopicDetails")));
    }
    return topics;
}

std::vector<std::shared_ptr<F2PIBTopicDetails>> F2PIBCore::detailsFromArray(const Value& array) {
    std::vector<std::shared_ptr<F2PIBTopicDetails>> details;
    const auto* items = array.arrayPtr();
    if (!items) return details;
    for (const auto& item : *items) {
        if (!item.isDictionary()) continue;
        const Value* records = item.find("topicRecord");
        // No display name is read for details, so it is passed as absent rather than as an empty
        // text. A topicRecord that is missing or no array becomes a default Value, and the topic
        // still keeps its id and title.
        details.push_back(F2PIBTopicDetails::initWithTopicID(textOf(item, "topicId"), std::nullopt, textOf(item, "title"),
                                                             textOf(item, "displayDetails"),
                                                             records && records->isArray() ? *records : Value()));
    }
    return details;
}

platform::Error F2PIBCore::errorWithCode(int code, const std::string& description) {
    return platform::Error(kErrorDomain, code,
                           Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), Value(description)}}));
}

void F2PIBCore::reportFailure(int code, const std::string& text) {
    auto error = errorWithCode(code, text);
    // The error is copied into the block because the caller's text may be gone when it runs. The
    // façade is locked only then, so the delegate gets a null service if it has been released
    // meanwhile.
    platform::dispatch::Queue::main()->async([self = shared_from_this(), error] {
        if (self->delegate_) self->delegate_->pibServiceDidFinishWithError(self->service(), error, self->security_);
    });
}

void F2PIBCore::didGetTopicsReponse(const Value& response) {
    auto topics = topicsFromArray(response["topic"]);
    // An array without a single object, such as [1, 2], ends here just like an empty one.
    if (topics.empty()) {
        reportFailure(kErrorCodeFailed, kNoTopics);
        return;
    }
    platform::dispatch::Queue::main()->async([self = shared_from_this(), topics = std::move(topics)] {
        if (self->delegate_) self->delegate_->pibServiceDidGetTopics(self->service(), topics, self->security_);
    });
}

void F2PIBCore::didGetTopicDetailsResponse(const Value& response) {
    const Value* list = response.find("topicDetails");
    // Only a missing key is a failure here. An empty list is passed on as a result without
    // details, unlike in didGetTopicsReponse.
    if (!list) {
        reportFailure(kErrorCodeFailed, kNoTopicDetails);
        return;
    }
    auto details = detailsFromArray(*list);
    platform::dispatch::Queue::main()->async([self = shared_from_this(), details = std::move(details)] {
        if (self->delegate_) self->delegate_->pibServiceDidUpdateTopicDetails(self->service(), details, self->security_);
    });
}

void F2PIBCore::didGetGenerateAndSendReportReponse(const Value& response) {
    const std::string token = textOf(response, "requestToken");
    platform::dispatch::Queue::main()->async([self = shared_from_this(), token] {
        if (self->delegate_) self->delegate_->pibServiceDidGenerateReportForSecurity(self->service(), self->security_, token);
    });
}

void F2PIBCore::didGetGenerateAndSendReportErrorResponse(const Value& response) {
    const Value* code = response.find("code");
    // The number test comes first, so a code sent as the string "1" takes the general path below.
    if (code && code->isNumber() && code->doubleValue() == 1) {
        reportFailure(kErrorCodeMailLimit, kMailLimit);
        return;
    }
    const Value* description = response.find("description");
    // The service did answer, so the bad-reply code makes this kErrorCodeFailed and not
    // kErrorCodeNotDelivered. A missing description becomes kRefusedDefault, while an empty one
    // becomes kFailedDefault in the next method.
    didNotGetGenerateAndSendReport(description && description->isString() ? *description->string() : kRefusedDefault,
                                   F2DataRequester::FailCodeBadReply);
}

void F2PIBCore::didNotGetGenerateAndSendReport(const std::string& failure, int failCode) {
    // The gateway's own error reply is a failure too: the user was told the report is coming, so
    // silence here would leave them waiting for a mail that never comes.
    if (failCode == F2DataRequester::FailCodeGatewayError) {
        // The given text is dropped: F2PIBCoreService sends the same lost-connection text for
        // every fail code, and that would be wrong for a gateway that replied.
        reportFailure(kErrorCodeFailed, kFailedDefault);
        return;
    }
    // A bad reply gives -1 and any other code left here gives -2; FailCodeTransport, for example,
    // arrives as -2 with the text it came with.
    reportFailure(failCode == F2DataRequester::FailCodeBadReply ? kErrorCodeFailed : kErrorCodeNotDelivered,
                  failure.empty() ? std::string(kFailedDefault) : failure);
}

// No fail code comes with this call, so a lost connection and an unusable reply both give
// kErrorCodeFailed.
void F2PIBCore::didNotGetTopics(const std::string& failure) { reportFailure(kErrorCodeFailed, failure); }

void F2PIBCore::didNotGetTopicDetails(const std::string& failure) { reportFailure(kErrorCodeFailed, failure); }
