#include "src/people/Communications/F2TarvoSender.h"

#include <json/value.h>

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/people/Communications/F2ServiceError.h"
#include "src/people/Communications/F2TarvoSenderQuery.h"

const char* F2TarvoSenderJsonRequest::transportErrorDomain() const { return F2TransportError::kDomain; }

F2TarvoSender::F2TarvoSender(std::shared_ptr<Tarvo::Sender> sender) : sender_(std::move(sender)) {}
F2TarvoSender::F2TarvoSender(const std::shared_ptr<TarvoTransport>& transport) : sender_(Tarvo::Sender::create(transport)) {}
F2TarvoSender::~F2TarvoSender() = default;

void F2TarvoSender::doRequest(const std::shared_ptr<F2TarvoSenderJsonRequest>& request) {
    if (!request || !request->query() || !sender_) return;
    const auto body = request->query()->requestString();
    KXLOG_DEBUG(KXConsoleCategory::TARVOSENDER, "%s", body.c_str());
    std::weak_ptr<F2TarvoSenderJsonRequest> weakRequest = request;
    std::weak_ptr<F2TarvoSender> weakSelf = weak_from_this();
    // Both outcomes hop to the main queue; the request is looked up there, so a sender or a
    // request gone by then drops the answer.
    auto deliver = [weakRequest, weakSelf](std::function<void(F2TarvoSenderJsonRequest&)> handle) {
        platform::dispatch::Queue::main()->async([weakRequest, weakSelf, handle = std::move(handle)] {
            const auto self = weakSelf.lock();
            const auto req = weakRequest.lock();
            if (!self || !req) return;
            handle(*req);
            self->releaseRequest(req.get());
        });
    };
    auto handle = sender_->createWithCallback(
        request->applicationId(), body,
        [deliver](const Json::Value& reply) {
            auto value = std::make_shared<platform::Value>(platform::JsonSerialization::fromJsonCpp(reply));
            deliver([value](F2TarvoSenderJsonRequest& req) { req.handleResponse(*value); });
        },
        [deliver](Tarvo::Sender::Error kind) {
            deliver([kind](F2TarvoSenderJsonRequest& req) {
                req.failedWithError(F2TransportError::make(req.transportErrorDomain(), static_cast<int>(kind)));
            });
        });
    {
        std::lock_guard lock(requestsMutex_);
        requests_.push_back(request);
    }
    handle->send();
}

void F2TarvoSender::releaseRequest(const F2TarvoSenderJsonRequest* request) {
    std::lock_guard lock(requestsMutex_);
    std::erase_if(requests_, [&](const auto& r) { return r.get() == request; });
}

std::vector<std::shared_ptr<F2TarvoSenderJsonRequest>> F2TarvoSender::requests() const {
    std::lock_guard lock(requestsMutex_);
    return requests_;
}

void F2TarvoSender::setRequests(std::vector<std::shared_ptr<F2TarvoSenderJsonRequest>> requests) {
    std::lock_guard lock(requestsMutex_);
    requests_ = std::move(requests);
}
