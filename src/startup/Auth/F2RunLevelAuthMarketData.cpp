#include "src/startup/Auth/F2RunLevelAuthMarketData.h"

#include "platform/dispatch/Queue.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/Authentication/F2UsageEventRecorder.h"
#include "src/startup/Auth/CocoaTransactionManagerMarketDataAdapter.h"
#include "src/startup/Levels/F2RunLevelTarvoQ.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

void setAdapter(const std::shared_ptr<ITransactionManagerMarketDataLockAdapter>& adapter) {
    if (auto manager = TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME))
        manager->setMarketDataLockAdapter(adapter);
}

// The session's metrics as the lock manager's usage-event recorder.
class MetricsUsageRecorder : public F2UsageEventRecorder {
public:
    explicit MetricsUsageRecorder(std::weak_ptr<F2Metrics> metrics) : metrics_(std::move(metrics)) {}
    void logUsageEventWithType(int type, const std::string& eventName, const std::string& eventArg) override {
        if (auto metrics = metrics_.lock()) metrics->logUsageEventWithType(type, eventName, eventArg);
    }

private:
    std::weak_ptr<F2Metrics> metrics_;
};

}  // namespace

std::shared_ptr<F2RunLevelAuthMarketData> F2RunLevelAuthMarketData::create(F2RunLevelServices services) {
    return std::shared_ptr<F2RunLevelAuthMarketData>(new F2RunLevelAuthMarketData(std::move(services)));
}

void F2RunLevelAuthMarketData::enterFromPush() {
    if (auto transport = services_.transport.lock()) transport->addStateObserver(shared_from_this());
    auto lockManager = services_.marketDataLockManager.lock();
    if (lockManager) {
        lockManager->setLockStatusToUnknown();
        if (services_.metrics.lock()) usageRecorder_ = std::make_shared<MetricsUsageRecorder>(services_.metrics);
        lockManager->setMetrics(usageRecorder_);
        setAdapter(std::make_shared<CocoaTransactionManagerMarketDataAdapter>(lockManager));
    }
    pushLevel(F2RunLevelTarvoQ::create(services_));
}

void F2RunLevelAuthMarketData::willPop() {
    setAdapter(nullptr);
    if (auto lockManager = services_.marketDataLockManager.lock()) lockManager->setMetrics(nullptr);
    if (auto transport = services_.transport.lock()) transport->removeStateObserver(shared_from_this());
}

void F2RunLevelAuthMarketData::tarvoTransportRequestManagerDidLockTerminal(TarvoTransportRequestManager& manager) {
    (void)manager;
    std::weak_ptr<F2MarketDataLockManager> lockManager = services_.marketDataLockManager;
    platform::dispatch::Queue::main()->async([lockManager] {
        if (auto m = lockManager.lock()) m->setLockStatusToAcquired();
    });
}
