/*
 * Remembers a failed load and runs the owner's reload function when the transport starts running.
 * A failure both stores the error and registers the object as a transport observer; the start
 * callback then moves to the main queue and decides there whether to reload.
 */
#include "src/news/Model/NewsNodes/F2NewsTransportStartRetry.h"

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

std::shared_ptr<F2NewsTransportStartRetry> F2NewsTransportStartRetry::create(std::weak_ptr<TarvoTransport> transport, When when) {
    return std::make_shared<F2NewsTransportStartRetry>(std::move(transport), when);
}

F2NewsTransportStartRetry::F2NewsTransportStartRetry(std::weak_ptr<TarvoTransport> transport, When when)
    : m_transport(std::move(transport)), m_when(when) {}

void F2NewsTransportStartRetry::loadFailed(const platform::Error& error) {
    // Logged as an error although a later transport start loads again: the branch stays stale until then.
    KXLOG_ERROR(KXConsoleCategory::NEWS, "Failed to download My Pages: %s", error.localizedDescription());
    m_downloadError = error;
    startObservingConnectivity();
}

void F2NewsTransportStartRetry::transportDidConnect() {
    // With AfterFailure, a reload that calls loadStarted clears the error, so the next start does
    // nothing unless that load failed too. Without a reload function nothing happens in either
    // mode.
    if ((m_downloadError || m_when == When::Always) && m_reload) m_reload();
}

void F2NewsTransportStartRetry::runningStateDidStart() {
    std::weak_ptr<F2NewsTransportStartRetry> weak = std::static_pointer_cast<F2NewsTransportStartRetry>(shared_from_this());
    // The error is tested when the block runs, not when it is queued, so a load begun in between
    // cancels the retry. The weak pointer lets the object go in the meantime.
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->transportDidConnect();
    });
}

// The transport holds its state observers weakly: a retry that goes drops out of its list.
void F2NewsTransportStartRetry::startObservingConnectivity() {
    if (m_isObservingConnectivity) return;
    auto transport = m_transport.lock();
    // The flag stays false when the transport is gone, so a later call tries again.
    if (!transport) return;
    transport->addStateObserver(shared_from_this());
    m_isObservingConnectivity = true;
}

void F2NewsTransportStartRetry::stopObservingConnectivity() {
    if (!m_isObservingConnectivity) return;
    if (auto transport = m_transport.lock()) transport->removeStateObserver(shared_from_this());
    m_isObservingConnectivity = false;
}
