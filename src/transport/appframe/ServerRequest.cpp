#include "src/transport/appframe/ServerRequest.h"

#include <cstring>

ServerRequest::ServerRequest(std::shared_ptr<const Request> request) : request_(request) {}

ServerRequest::~ServerRequest() = default;

bool ServerRequest::isResponseEqual(const char* first, std::size_t firstLength, const char* second,
                                    std::size_t secondLength) const {
    if (firstLength != secondLength) return false;
    if (firstLength == 0) return true;
    return std::memcmp(first, second, firstLength) == 0;
}
