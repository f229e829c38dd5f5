/*
 * Builds the three kinds of report request, sends them through one shared data requester and turns
 * each outcome into a call on the delegate. Every public method follows the same path: create the
 * request, prepare it with its parameters, then give send one callback for a reply and one for a
 * failure. Both callbacks capture the delegate by shared pointer, which is what keeps it alive
 * while the call is under way. The requester is set once at construction, and calls share no other
 * state.
 */
#include "src/quote/PIB/F2PIBCoreService.h"

#include <functional>
#include <utility>

#include "src/dataservices/Request/F2DataRequester.h"
#include "src/quote/PIB/F2PIBCoreServiceDelegate.h"
#include "src/quote/PIB/F2PIBGenerateAndSendReportRequest.h"
#include "src/quote/PIB/F2PIBTopicDetailsRequest.h"
#include "src/quote/PIB/F2PIBTopicsRequest.h"

std::shared_ptr<F2DataRequester> F2PIBCoreService::makeDataRequester(std::shared_ptr<TarvoTransport> transport,
                                                                     const std::shared_ptr<KXATarvoManager>& tarvoManager) {
    // A null result can still be given to the constructor: send then fails each request instead of
    // dereferencing it.
    if (!transport || !tarvoManager) return nullptr;
    return F2DataRequester::create(std::move(transport), tarvoManager);
}

F2PIBCoreService::F2PIBCoreService(std::shared_ptr<F2DataRequester> requester) : requester_(std::move(requester)) {}

void F2PIBCoreService::send(const std::shared_ptr<F2ServiceRequest>& request,
                            std::function<void(const platform::Value& response)> reply,
                            std::function<void(int failCode)> failure) {
    if (!requester_) {
        // This failure runs on the caller's own thread, before the request method returns, and not
        // later on the requester's queue. A generate call reports it through F2PIBCore as
        // kErrorCodeNotDelivered.
        failure(F2DataRequester::FailCodeTransport);
        return;
    }
    // The reply's date and flag and the requester's own error text are dropped here; the delegate
    // gets this class's fixed texts instead.
    requester_->execute(
        request, [reply](const F2DataRequester::Request&, const platform::Value& response, platform::Date, bool) { reply(response); },
        [failure](const F2DataRequester::Request&, const std::string&, int code) { failure(code); });
}

void F2PIBCoreService::requestTopicsForSecurity(const std::string& parseKey, bool fetchUserTemplate,
                                                std::shared_ptr<F2PIBCoreServiceDelegate> delegate) {
    // Without a delegate nobody could receive the answer, so nothing is sent.
    if (!delegate) return;
    auto request = F2PIBTopicsRequest::create();
    request->prepareF2PIBTopicsRequest(parseKey, fetchUserTemplate);
    send(
        request,
        [delegate](const platform::Value& response) {
            // The delegate gets the inner object, so didGetTopicsReponse finds "topic" directly in
            // it. A reply without the key counts as the same failure as no reply.
            if (const auto* body = response.find(F2PIBTopicsRequest::kReplyKey))
                delegate->didGetTopicsReponse(*body);
            else
                delegate->didNotGetTopics(kTopicsFailure);
        },
        [delegate](int) { delegate->didNotGetTopics(kTopicsFailure); });
}

void F2PIBCoreService::requestTopicDetailsForSecurity(const std::string& parseKey, const std::optional<std::string>& ticker,
                                                      const std::optional<std::string>& exchange,
                                                      const std::vector<std::string>& topicIds,
                                                      std::shared_ptr<F2PIBCoreServiceDelegate> delegate) {
    if (!delegate) return;
    auto request = F2PIBTopicDetailsRequest::create();
    request->prepareF2PIBTopicDetailsRequest(parseKey, ticker, exchange, topicIds);
    send(
        request,
        [delegate](const platform::Value& response) {
            // Only the presence of the reply key is tested here; didGetTopicDetailsResponse looks
            // for the "topicDetails" list inside it.
            if (const auto* body = response.find(F2PIBTopicDetailsRequest::kReplyKey))
                delegate->didGetTopicDetailsResponse(*body);
            else
                delegate->didNotGetTopicDetails(kTopicDetailsFailure);
        },
        [delegate](int) { delegate->didNotGetTopicDetails(kTopicDetailsFailure); });
}

void F2PIBCoreService::generateAndSendReportForSecurity(const std::string& parseKey,
                                                        const std::vector<std::shared_ptr<F2PIBTopicDetails>>& topicDetails,
                                                        std::shared_ptr<F2PIBCoreServiceDelegate> delegate) {
    if (!delegate) return;
    auto request = F2PIBGenerateAndSendReportRequest::create();
    request->prepareF2PIBGenerateAndSendReportRequest(parseKey, topicDetails);
    // Unlike the two requests above, this one passes the fail code on, because F2PIBCore uses it
    // to tell a report request that was not delivered from one that was answered badly.
    send(
        request,
        [delegate](const platform::Value& response) {
            // The request's success test lets only these two through.
            if (const auto* body = response.find(F2PIBGenerateAndSendReportRequest::kReplyKey))
                delegate->didGetGenerateAndSendReportReponse(*body);
            else if (const auto* error = response.find(F2PIBGenerateAndSendReportRequest::kErrorReplyKey))
                delegate->didGetGenerateAndSendReportErrorResponse(*error);
        },
        [delegate](int code) { delegate->didNotGetGenerateAndSendReport(kGenerateFailure, code); });
}
