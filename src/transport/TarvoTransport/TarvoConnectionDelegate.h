#pragma once

#include <memory>

#include "src/transport/TarvoTransport/TarvoConnectionState.h"

class TarvoConnection;
class TarvoTransaction;

namespace platform {
struct Error;
}

// What the connection reports, to its one owner (the transport). Calls come on the connection's
// thread, except tarvoConnectionDidFailSending and tarvoConnectionDidSend from enqueue (the
// caller's thread: a frame refused, or written at once by the caller) and
// tarvoConnectionDidChangeState from setAuthenticated (the caller's thread). The connection holds
// no lock of its own while it calls.
class TarvoConnectionDelegate {
public:
    virtual ~TarvoConnectionDelegate() = default;

    virtual void tarvoConnectionDidChangeState(TarvoConnection& connection, TarvoConnectionState state) = 0;
    // The frame of `transaction` was written completely.
    virtual void tarvoConnectionDidSend(TarvoConnection& connection,
                                        const std::shared_ptr<TarvoTransaction>& transaction) = 0;
    // `code` 1: not sent because the connection is not connected or went down.
    virtual void tarvoConnectionDidFailSending(TarvoConnection& connection,
                                               const std::shared_ptr<TarvoTransaction>& transaction, int code) = 0;
    // An inbound frame, expanded and checked.
    virtual void tarvoConnectionDidReceive(TarvoConnection& connection,
                                           const std::shared_ptr<TarvoTransaction>& transaction) = 0;
    // Every second, from the connection's thread.
    virtual void tarvoConnectionTimerRang(TarvoConnection& connection) = 0;
    virtual void tarvoConnectionReachabilityDidChangeToNone(TarvoConnection& connection) = 0;
    virtual void tarvoConnectionReachabilityDidChangeToWifi(TarvoConnection& connection) = 0;
    virtual void tarvoConnectionReachabilityDidChangeToWWan(TarvoConnection& connection) = 0;
    // Domain TarvoTransportErrorDomain: code 1 a stream failed, code 2 a denied certificate.
    virtual void tarvoConnectionErrorOccurred(TarvoConnection& connection, const platform::Error& error) = 0;
};
