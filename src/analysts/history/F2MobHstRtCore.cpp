/*
 * Forwards requests to the service and moves each outcome from the thread it arrived on to the
 * main queue, where the delegate of that moment is looked up. The core owns the service, while the
 * service and the queued tasks refer back to the core weakly, so releasing the core drops results
 * still under way.
 */
#include "src/analysts/history/F2MobHstRtCore.h"

#include <utility>

#include "platform/dispatch/Queue.h"
#include "src/analysts/history/F2MobHstRtCoreDelegate.h"
#include "src/analysts/history/F2MobHstRtCoreService.h"
#include "src/dataservices/Request/F2DataRequester.h"

std::shared_ptr<F2DataRequester> F2MobHstRtCore::makeDataRequester(std::shared_ptr<TarvoTransport> transport,
                                                                   const std::shared_ptr<KXATarvoManager>& tarvoManager) {
    return F2DataRequester::create(std::move(transport), tarvoManager);
}

std::shared_ptr<F2MobHstRtCore> F2MobHstRtCore::create(std::shared_ptr<F2DataRequester> requester) {
    // The core must be in a shared pointer before the service is made, because it is handed over
    // as the service's delegate. Requests use the service without a null check, so a core has to
    // come from here.
    auto core = std::make_shared<F2MobHstRtCore>(Passkey());
    core->service_ = F2MobHstRtCoreService::create(std::move(requester), core);
    return core;
}

F2MobHstRtCore::F2MobHstRtCore(const Passkey&) {}

F2MobHstRtCore::~F2MobHstRtCore() = default;

void F2MobHstRtCore::retrieveHistRtData(const std::string& ticker, const std::vector<std::string>& fieldIds,
                                        std::int32_t fromTime, std::int32_t toTime, std::int32_t period) {
    service_->requestHistRtData(ticker, fieldIds, fromTime, toTime, period);
}

void F2MobHstRtCore::mobHstRtCoreServiceDidGetHistRtData(F2MobHstRtCoreService&, const platform::Value& fieldData,
                                                         const std::string& tickerString, platform::Date requestDate) {
    std::weak_ptr<F2MobHstRtCore> weakSelf = weak_from_this();
    // The task captures copies, since the reference parameters may be gone when it runs. Reading
    // the delegate inside the task keeps that access on the main thread.
    platform::dispatch::Queue::main()->async([weakSelf, fieldData, tickerString, requestDate] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto delegate = self->delegate_.lock())
            delegate->mobHstRtCoreDidGetHistRtData(*self, fieldData, tickerString, requestDate);
    });
}

void F2MobHstRtCore::mobHstRtCoreServiceDidNotGetHistRtData(F2MobHstRtCoreService&, const std::string&, int failCode) {
    std::weak_ptr<F2MobHstRtCore> weakSelf = weak_from_this();
    // Only the fail code travels on; the message text ends here.
    platform::dispatch::Queue::main()->async([weakSelf, failCode] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto delegate = self->delegate_.lock()) delegate->mobHstRtCoreDidNotGetHistRtData(*self, failCode);
    });
}
