#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class TarvoTransport;

// "Load again when the transport next starts" for a browse-tree load. AfterFailure: a failed load
// is logged as an error ("Failed to download My Pages: %@"), kept, and from then on the transport's running
// start calls `reload` on the main thread while the failure is held. Always: every running start
// calls it (observe from the start). Main thread.
class F2NewsTransportStartRetry : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    enum class When { AfterFailure, Always };
    static std::shared_ptr<F2NewsTransportStartRetry> create(std::weak_ptr<TarvoTransport> transport, When when = When::AfterFailure);
    F2NewsTransportStartRetry(std::weak_ptr<TarvoTransport> transport, When when);
    // What a transport start runs while a failure is held; bind it weakly to its owner.
    void setReload(std::function<void()> reload) { m_reload = std::move(reload); }

    // A load begins: the earlier failure is forgotten.
    void loadStarted() { m_downloadError.reset(); }
    void loadFailed(const platform::Error& error);

    void transportDidConnect();
    void runningStateDidStart() override;
    void startObservingConnectivity();
    void stopObservingConnectivity();

    const std::optional<platform::Error>& downloadError() const { return m_downloadError; }
    bool isObservingConnectivity() const { return m_isObservingConnectivity; }

private:
    std::weak_ptr<TarvoTransport> m_transport;
    When m_when;
    std::function<void()> m_reload;
    std::optional<platform::Error> m_downloadError;
    bool m_isObservingConnectivity = false;
};
