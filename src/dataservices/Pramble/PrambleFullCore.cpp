#include "src/dataservices/Pramble/PrambleFullCore.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Pramble/PrambleFullCoreDelegate.h"
#include "src/dataservices/Pramble/PrambleLazyCore.h"

std::shared_ptr<PrambleFullCore> PrambleFullCore::create(std::shared_ptr<F2DataRequester> requester,
                                                         std::weak_ptr<PrambleFullCoreDelegate> delegate, unsigned appName) {
    std::shared_ptr<PrambleFullCore> core(new PrambleFullCore());
    core->m_delegate = std::move(delegate);
    core->m_core = PrambleLazyCore::create(std::move(requester), core, appName);
    return core;
}

void PrambleFullCore::refreshEverything(bool allowCached) { m_core->refreshSources(allowCached); }
bool PrambleFullCore::hasSources() const { return m_core->hasSources(); }
std::optional<std::vector<PramblePair>> PrambleFullCore::sources() const { return m_core->sources(); }
std::optional<std::vector<PramblePair>> PrambleFullCore::headersForSource(const std::string& source) const {
    return m_core->headersForSource(source);
}
std::vector<std::shared_ptr<F2PrambleItem>> PrambleFullCore::sourcesAsPrambleItemsFilteringEmptySources(bool filter) const {
    return m_core->sourcesAsPrambleItemsFilteringEmptySources(filter);
}

bool PrambleFullCore::hasFailedRequests() const {
    std::lock_guard lock(requestsMutex_);
    return !m_failedHeaderRequests.empty();
}

void PrambleFullCore::prambleLazyCoreDidGetSources(PrambleLazyCore& core, bool allowCached) {
    std::vector<std::string> codes;
    for (const auto& source : core.sources().value_or(std::vector<PramblePair>{})) codes.push_back(source.code());
    {
        std::lock_guard lock(requestsMutex_);
        m_pendingHeaderRequests = std::set<std::string>(codes.begin(), codes.end());
        m_failedHeaderRequests.clear();
    }
    // No sources start no header request, and so nothing is announced.
    for (const auto& code : codes) m_core->refreshHeadersForSource(code, allowCached);
}

bool PrambleFullCore::finishSource(const std::string& source, bool failed) {
    std::lock_guard lock(requestsMutex_);
    bool pending = m_pendingHeaderRequests.count(source) > 0;
    if (failed && pending) m_failedHeaderRequests.insert(source);
    if (!failed) m_failedHeaderRequests.erase(source);
    if (!pending) return false;
    m_pendingHeaderRequests.erase(source);
    return m_pendingHeaderRequests.empty();
}

void PrambleFullCore::prambleLazyCoreDidGetHeadersForSource(PrambleLazyCore&, const std::string& source, bool) {
    if (finishSource(source, false)) announce();
}

void PrambleFullCore::prambleLazyCoreDidFailToGetHeadersForSource(PrambleLazyCore&, const std::string& source) {
    if (finishSource(source, true)) announce();
}

// A failed sources request is not told to the delegate, and starts no header request: what the
// core holds stays as it was.
void PrambleFullCore::prambleLazyCoreDidFailToGetSources(PrambleLazyCore&) {}

void PrambleFullCore::announce() {
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->async([self] {
        if (auto delegate = self->m_delegate.lock()) delegate->prambleFullCoreDidGetEverything(*self);
    });
}
