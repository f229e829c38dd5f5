/*
 * Connects a transport with its manager in two directions that find the manager differently.
 * Outgoing transactions use the raw pointer stored by startTransportInterface, while replies and
 * failures look the manager up in the factory by server type. The member versions of the reply
 * methods only add this object's server type and forward to the static ones, which need no
 * transport object.
 */
#include "src/transport/appframe/TransportInterface.h"

#include <exception>
#include <utility>

#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"

TransportInterface::TransportInterface(const std::string& serverType) : serverType_(serverType) {}

TransportInterface::~TransportInterface() = default;

void TransportInterface::startTransportInterface(TransactionManager& manager) {
    manager_.store(&manager);
}

// Affects posting only: later transactions are refused with false, while replies still reach a
// manager that remains registered in the factory.
void TransportInterface::stopTransportInterface() {
    manager_.store(nullptr);
}

bool TransportInterface::postTransactionRequest(std::shared_ptr<TransactionRequest> transaction) {
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // clears the member in between.
    TransactionManager* manager = manager_.load();
    if (manager == nullptr) return false;
    return manager->startTransaction(std::move(transaction));
}

std::string TransportInterface::getRequestKey(std::shared_ptr<const Request> request) const {
    return getSerialisedRequest(std::move(request));
}

void TransportInterface::processResponse(std::shared_ptr<Request> request, const void* data, std::size_t length) const {
    processResponse(serverType_, std::move(request), data, length);
}

void TransportInterface::processResponseError(std::shared_ptr<TransactionResult> result) const {
    processResponseError(serverType_, std::move(result));
}

namespace {

// The manager registered under the server type, kept alive for one delivery; empty (and the
// delivery dropped) when none is registered, as after log-off.
std::shared_ptr<TransactionManager> transportInterfaceFindManager(const std::string& serverType) {
    try {
        return TransactionManagerFactory::getFactory()->findInstance(serverType);
    } catch (const std::exception& e) {
        // A failed lookup becomes null here, so the exception does not escape into the transport
        // callback that delivers the reply.
        KXLOG_ERROR(KXConsoleCategory::LOG, "No transaction manager for %s: %s", serverType, e.what());
        return nullptr;
    }
}

}  // namespace

void TransportInterface::processResponse(const std::string& serverType, std::shared_ptr<Request> request,
                                         const void* data, std::size_t length) {
    if (auto manager = transportInterfaceFindManager(serverType)) {
        manager->processResponse(std::move(request), data, length, serverType);
    }
}

void TransportInterface::processResponseError(const std::string& serverType, std::shared_ptr<TransactionResult> result) {
    if (auto manager = transportInterfaceFindManager(serverType)) {
        manager->notifyTransactionFinished(std::move(result));
    }
}
