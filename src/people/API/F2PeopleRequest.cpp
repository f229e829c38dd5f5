/*
 * Turns one request text into a sender callback and brings its outcome to the caller's handlers on
 * the main queue. prepareWithRequest builds and stores the callback, start hands it off, and the
 * two static functions turn a refusal in a reply or a sender error into an error of one shared
 * domain. Preparing comes before starting: start with nothing prepared can only report a
 * connection failure.
 */
#include "src/people/API/F2PeopleRequest.h"

#include <json/value.h>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/people/API/F2PeopleDataService.h"
#include "src/people/API/F2PeopleDataServiceDelegate.h"
#include "src/people/Model/F2PeopleJsonReads.h"

F2PeopleRequest::F2PeopleRequest(std::shared_ptr<Tarvo::Sender> sender) : m_sender(std::move(sender)) {}

F2PeopleRequest::~F2PeopleRequest() = default;

void F2PeopleRequest::prepareWithRequest(const std::string& request, OnSuccess onSuccess, OnFailure onFailure) {
    // Stored before the sender check, because start reports a missing sender through this handler.
    m_onFailure = onFailure;
    if (!m_sender) return;
    m_req = m_sender->createWithCallback(
        F2PeopleDataService::kAppId, request,
        [onSuccess](const Json::Value& reply) {
            // The converted reply is held by a shared pointer, so the queued block does not depend
            // on the callback's argument, which is only a reference.
            auto value = std::make_shared<platform::Value>(platform::JsonSerialization::fromJsonCpp(reply));
            platform::dispatch::Queue::main()->async([onSuccess, value] { onSuccess(*value); });
        },
        [onFailure](Tarvo::Sender::Error kind) { platform::dispatch::Queue::main()->async([onFailure, kind] { onFailure(kind); }); });
}

void F2PeopleRequest::start() {
    // Once sent, the request lives in its handlers (which the sender keeps until it answers), not
    // in itself: nothing is left to hold it when the answer has been delivered.
    auto prepared = std::move(m_req);
    // The handler may own this request; left in the member it would form a cycle that keeps both
    // alive.
    auto onFailure = std::move(m_onFailure);
    if (prepared) {
        prepared->send();
    } else if (onFailure) {
        platform::dispatch::Queue::main()->async([onFailure] { onFailure(Tarvo::Sender::ConnectionError); });
    }
}

std::optional<platform::Error> F2PeopleRequest::responseErrorFromJson(const platform::Value& reply) {
    namespace R = F2PeopleJsonReads;
    // A reply that is not a dictionary counts as stating no refusal.
    const auto* info = reply.isDictionary() ? reply.find("ErrorInfo") : nullptr;
    if (!info || info->isNull()) return std::nullopt;
    return platform::Error(F2PeopleDataService::kErrorDomain, R::int32(*info, "ErrorCode"),
                           platform::Value::dictionary({{F2PeopleDataService::kErrorDomain, R::string(*info, "ErrorMessage")}}));
}

platform::Error F2PeopleRequest::transportError(Tarvo::Sender::Error kind) {
    return platform::Error(F2PeopleDataService::kErrorDomain, static_cast<int>(kind));
}
