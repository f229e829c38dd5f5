#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/web/ui/RuzU/RuzUModule.h"
#include "src/web/ui/RuzU/RuzUModuleDelegate.h"

class TarvoTransport;

// "transport": the page's own gateway requests ("makeRequest" with "appId" and "requestData"),
// and listeners of the connection ("registerOnConnected", "registerOnDisconnected"), answered at
// once when the state already holds and at every change to it, newest first.
class RuzUTransportModule final : public platform::Object, public RuzUModule, public TarvoTransportStateRunningObserver {
public:
    static std::shared_ptr<RuzUTransportModule> create(const std::shared_ptr<TarvoTransport>& transport);
    explicit RuzUTransportModule(const std::shared_ptr<TarvoTransport>& transport);

    void makeRequest(const std::shared_ptr<RuzUAction>& call);
    void registerListener(const std::shared_ptr<RuzUAction>& call, bool whenConnected);
    void runningStateDidStart() override { setConnected(true); }
    void runningStateDidStop() override { setConnected(false); }
    void setConnected(bool connected);
    bool connected() const;

private:
    std::weak_ptr<TarvoTransport> transport_;
    mutable std::mutex connectionMutex_;  // guards connected_ and both listener lists
    bool connected_ = false;
    std::vector<std::weak_ptr<RuzUAction>> connectedListeners_;
    std::vector<std::weak_ptr<RuzUAction>> disconnectedListeners_;
};

// "log": "debug", "log", "warn", "error" write "RuzU: <message>" in the RUZU category. No answer.
class RuzULogModule final : public RuzUModule {
public:
    RuzULogModule();
};

// "init": "setTitle" sets the host screen's title. No answer.
class RuzUInitModule final : public RuzUModule {
public:
    RuzUInitModule();
};

// "navigation": "pushPage" ("pageName", "data") pushes a page of the package and answers with the
// data the pushed page returns; "pop" ("data") closes this page with data for the page beneath;
// "runCommand" ("commandLine") runs a command as pushed from the page; "unlockMarketData" asks
// for market data and answers every time market data is acquired afterwards. Made with `create`.
class RuzUNavigationModule final : public RuzUModule, public RuzUPopPageDelegate, public std::enable_shared_from_this<RuzUNavigationModule> {
public:
    static std::shared_ptr<RuzUNavigationModule> create();
    void didPopWithData(const std::optional<platform::Value>& data) override;
    // A market-data status change: 2 (acquired) answers the unlock listeners.
    void marketDataStatusChanged(int status);

protected:
    void delegateChanged() override;

private:
    RuzUNavigationModule();
    std::shared_ptr<RuzUAction> pushAction_;
    // Main thread only, so no lock: the actions run there and the lock manager posts its
    // notification there.
    std::vector<std::weak_ptr<RuzUAction>> unlockListeners_;
    platform::ObserverToken marketDataObservation_;
};
