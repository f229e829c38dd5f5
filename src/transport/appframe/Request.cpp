#include "src/transport/appframe/Request.h"

#include "src/transport/appframe/ServerRequest.h"

Request::Request() = default;

Request::~Request() = default;

bool Request::isSimilarRequest(std::shared_ptr<const Request> /*other*/, const TransportInterface& /*transport*/) const {
    return false;
}

std::string Request::getCachedRequestString(const std::string& serverType) const {
    std::lock_guard<std::mutex> guard(rememberedMutex_);
    if (cachedRequestStringType_ == serverType) return cachedRequestString_;
    return {};
}

std::shared_ptr<const ServerRequest> Request::getCachedServerRequest(const std::string& serverType) const {
    std::lock_guard<std::mutex> guard(rememberedMutex_);
    if (cachedServerRequestType_ == serverType) return cachedServerRequest_;
    return nullptr;
}

void Request::setCachedServerRequest(std::shared_ptr<const ServerRequest> serverRequest,
                                     const std::string& serverType) const {
    // The old server request (if any) is released after the lock: its destructor runs no code of
    // ours, but nothing is gained by running it under the lock.
    std::shared_ptr<const ServerRequest> previous;
    {
        std::lock_guard<std::mutex> guard(rememberedMutex_);
        previous = std::move(cachedServerRequest_);
        cachedServerRequest_ = std::move(serverRequest);
        cachedServerRequestType_ = serverType;
    }
}

void Request::setCachedRequestString(const std::string& requestString, const std::string& serverType) const {
    std::lock_guard<std::mutex> guard(rememberedMutex_);
    cachedRequestString_ = requestString;
    cachedRequestStringType_ = serverType;
}
