/*
 * Moves a stored row's fields into a shared request that answers from them, and ties each response
 * it creates back to itself.
 */
#include "src/transport/appframe/PersistentRequest.h"

#include <utility>

#include "src/transport/appframe/PersistentResponse.h"
#include "src/transport/appframe/ServerRequest.h"

std::shared_ptr<PersistentRequest> PersistentRequest::create(std::string source, bool cachable,
                                                             std::string serverRequestData, std::string type,
                                                             std::string cookie) {
    return std::make_shared<PersistentRequest>(std::move(source), cachable, std::move(serverRequestData),
                                               std::move(type), std::move(cookie));
}

// Four parameters are strings, so a swapped pair still compiles: keep the order source,
// server-request data, type, cookie.
PersistentRequest::PersistentRequest(std::string source, bool cachable, std::string serverRequestData,
                                     std::string type, std::string cookie)
    : cachable_(cachable),
      source_(std::move(source)),
      serverRequestData_(std::move(serverRequestData)),
      type_(std::move(type)),
      cookie_(std::move(cookie)) {}

PersistentRequest::~PersistentRequest() = default;

// Needs a shared_ptr owner, which create provides; without one shared_from_this throws
// std::bad_weak_ptr.
std::shared_ptr<Response> PersistentRequest::createResponse() const {
    return std::make_shared<PersistentResponse>(shared_from_this());
}

// Null for every server type, so the replay calls setCachedServerRequest before it asks for the
// request key.
std::shared_ptr<const ServerRequest> PersistentRequest::getServerRequest(const std::string& /*serverType*/) const {
    return nullptr;
}
