#include "src/transport/appframe/Response.h"

#include <algorithm>

#include "platform/foundation/Date.h"
#include "src/foundation/kxcpplib/DataSha1.h"
#include "src/transport/appframe/Request.h"

Response::Response(std::shared_ptr<const Request> request) : request_(std::move(request)) {}

Response::~Response() = default;

void Response::setResponseData(const char* data, std::size_t length) {
    const auto hash = DataSha1::sha1Hash(reinterpret_cast<const std::uint8_t*>(data), data ? length : 0);
    std::lock_guard<std::mutex> guard(digestMutex_);
    std::copy_n(hash.begin(), std::min(hash.size(), digest_.size()), digest_.begin());
}

std::array<std::uint8_t, 20> Response::digest() const {
    std::lock_guard<std::mutex> guard(digestMutex_);
    return digest_;
}

bool Response::compareResponseData(std::shared_ptr<const Response> other) const {
    if (!other) return false;
    if (other.get() == this) return true;
    return digest() == other->digest();
}

bool Response::isStale() const {
    const int refresh = request_ ? request_->cacheRefreshTime() : 59;
    if (refresh == -1) return false;
    const long now = static_cast<long>(platform::Date::now().secondsSince1970);
    return now - getUpdateTime() > refresh;
}
