#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class TarvoTransport;

// Calls a function each time the transport becomes ready for requests (after sign-in and after
// every reconnection), from the transport's own thread, until stopped or released. The transport
// holds it weakly; it holds the transport weakly too.
class F2TransportReadyObserver : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    static std::shared_ptr<F2TransportReadyObserver> observe(const std::shared_ptr<TarvoTransport>& transport,
                                                            std::function<void()> onReady);
    F2TransportReadyObserver(std::weak_ptr<TarvoTransport> transport, std::function<void()> onReady)
        : transport_(std::move(transport)), onReady_(std::move(onReady)) {}
    ~F2TransportReadyObserver() override;

    void stop();
    void runningStateDidStart() override;

private:
    const std::weak_ptr<TarvoTransport> transport_;
    const std::function<void()> onReady_;
};
