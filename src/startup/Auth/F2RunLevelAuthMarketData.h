#pragma once

#include <memory>

#include "src/startup/RunLevel/F2RunLevelSession.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class F2UsageEventRecorder;

// Prepares the market-data lock for the session (status unknown, the session's metrics, the
// transaction layer's adapter), follows the terminal-lock report and pushes the synced-queue
// level at once.
class F2RunLevelAuthMarketData : public F2RunLevelSession, public TarvoTransportRequestManagerObserver {
public:
    static std::shared_ptr<F2RunLevelAuthMarketData> create(F2RunLevelServices services);

    void enterFromPush() override;
    void willPop() override;
    void tarvoTransportRequestManagerDidLockTerminal(TarvoTransportRequestManager& manager) override;

    std::string className() const override { return "F2RunLevelAuthMarketData"; }

private:
    explicit F2RunLevelAuthMarketData(F2RunLevelServices services) : F2RunLevelSession(std::move(services)) {}
    std::shared_ptr<F2UsageEventRecorder> usageRecorder_;
};
