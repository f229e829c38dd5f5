#include "src/transport/appframe/PersistentResponse.h"

#include <utility>

PersistentResponse::PersistentResponse(std::shared_ptr<const Request> request)
    : Response(std::move(request)), payload_(std::make_shared<std::vector<char>>()) {}

PersistentResponse::~PersistentResponse() = default;

void PersistentResponse::initWithPayload(const char* data, std::size_t length, const std::string& /*serverType*/) {
    auto payload = std::make_shared<std::vector<char>>();
    if (data != nullptr && length > 0) {
        payload->reserve(length);
        payload->assign(data, data + length);
    }
    payload_ = std::move(payload);
}
