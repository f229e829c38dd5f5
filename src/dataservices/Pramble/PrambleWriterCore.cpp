#include "src/dataservices/Pramble/PrambleWriterCore.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Pramble/PrambleAppName.h"
#include "src/dataservices/Pramble/PrambleLazyCore.h"
#include "src/dataservices/Pramble/PrambleWriterCoreDelegate.h"
#include "src/dataservices/Pramble/PrambleWriterCoreService.h"

std::shared_ptr<PrambleWriterCore> PrambleWriterCore::create(std::shared_ptr<F2DataRequester> requester,
                                                             std::weak_ptr<PrambleWriterCoreDelegate> delegate, unsigned appName) {
    std::shared_ptr<PrambleWriterCore> core(new PrambleWriterCore());
    core->m_delegate = std::move(delegate);
    core->m_service = PrambleWriterCoreService::create(std::move(requester), core, PrambleAppName::stringFromAppName(appName));
    return core;
}

void PrambleWriterCore::requestPutSecuritiesFilter() { m_service->requestPutSecuritiesFilter(); }

void PrambleWriterCore::putSecurities(const std::vector<std::string>& securities, const std::string& lid) {
    m_service->putSecurities(securities, lid);
}

void PrambleWriterCore::didGetPutSecuritiesFilter(const platform::Value& sources) {
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->async([self, sources] {
        if (auto delegate = self->m_delegate.lock()) delegate->PrambleWriterCoreDidGetSecuritiesFilter(*self, sources);
    });
}

void PrambleWriterCore::didPutSecuritiesForLID(const std::string& lid, const std::vector<std::string>& securities) {
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->async([self, lid, securities] {
        if (auto delegate = self->m_delegate.lock()) delegate->PrambleWriterCoreDidPutSecuritiesForLID(*self, lid, securities);
    });
}

void PrambleWriterCore::didEncounterPutSecuritiesError(const std::string& error, int failCode) {
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->async([self] {
        if (auto delegate = self->m_delegate.lock()) delegate->PrambleWriterCoreDidFailToPutSecurities(*self);
    });
    PrambleLazyCore::logError(error, failCode);
}

void PrambleWriterCore::didEncounterPutSecuritiesFilterError(const std::string& error, int failCode) {
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->async([self] {
        if (auto delegate = self->m_delegate.lock()) delegate->PrambleWriterCoreDidNotGetSecuritiesFilter(*self);
    });
    PrambleLazyCore::logError(error, failCode);
}
