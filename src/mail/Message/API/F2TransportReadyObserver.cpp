/*
 * Connects a callback to the transport's running state: observe() creates and registers the
 * observer, and stop() unregisters it.
 */
#include "src/mail/Message/API/F2TransportReadyObserver.h"

#include "src/transport/TarvoTransport/TarvoTransport.h"

std::shared_ptr<F2TransportReadyObserver> F2TransportReadyObserver::observe(const std::shared_ptr<TarvoTransport>& transport,
                                                                          std::function<void()> onReady) {
    if (!transport) return nullptr;
    auto observer = std::make_shared<F2TransportReadyObserver>(transport, std::move(onReady));
    transport->addStateObserver(observer);
    // The caller must keep this pointer, or the callbacks end.
    return observer;
}

F2TransportReadyObserver::~F2TransportReadyObserver() = default;

void F2TransportReadyObserver::stop() {
    // shared_from_this() needs an owning shared_ptr, which observe() provides.
    if (const auto transport = transport_.lock()) transport->removeStateObserver(shared_from_this());
}

void F2TransportReadyObserver::runningStateDidStart() {
    if (onReady_) onReady_();
}
