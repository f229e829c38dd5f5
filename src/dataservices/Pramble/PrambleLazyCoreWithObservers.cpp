#include "src/dataservices/Pramble/PrambleLazyCoreWithObservers.h"

#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Pramble/PrambleLazyCore.h"

std::shared_ptr<PrambleLazyCoreWithObservers> PrambleLazyCoreWithObservers::create(std::shared_ptr<F2DataRequester> requester,
                                                                                   unsigned appName) {
    std::shared_ptr<PrambleLazyCoreWithObservers> wrapper(new PrambleLazyCoreWithObservers());
    wrapper->m_core = PrambleLazyCore::create(std::move(requester), std::static_pointer_cast<PrambleLazyCoreWithObservers>(wrapper->shared_from_this()),
                                              appName);
    return wrapper;
}

void PrambleLazyCoreWithObservers::refreshSources(bool allowCached) { m_core->refreshSources(allowCached); }
void PrambleLazyCoreWithObservers::refreshHeadersForSource(const std::string& source, bool allowCached) {
    m_core->refreshHeadersForSource(source, allowCached);
}
bool PrambleLazyCoreWithObservers::hasSources() const { return m_core->hasSources(); }
bool PrambleLazyCoreWithObservers::hasHeadersForSource(const std::string& source) const { return m_core->hasHeadersForSource(source); }
std::optional<std::vector<PramblePair>> PrambleLazyCoreWithObservers::sources() const { return m_core->sources(); }
std::optional<std::vector<PramblePair>> PrambleLazyCoreWithObservers::headersForSource(const std::string& source) const {
    return m_core->headersForSource(source);
}
std::vector<std::shared_ptr<F2PrambleItem>> PrambleLazyCoreWithObservers::headersForSourceAsPrambleItems(const std::string& source) const {
    return m_core->headersForSourceAsPrambleItems(source);
}
std::vector<std::shared_ptr<F2PrambleItem>> PrambleLazyCoreWithObservers::sourcesAsPrambleItemsFilteringEmptySources(bool filter) const {
    return m_core->sourcesAsPrambleItemsFilteringEmptySources(filter);
}

void PrambleLazyCoreWithObservers::prambleLazyCoreDidGetSources(PrambleLazyCore& core, bool allowCached) {
    m_observers.performSelector(&PrambleLazyCoreDelegate::prambleLazyCoreDidGetSources, core, allowCached);
}
void PrambleLazyCoreWithObservers::prambleLazyCoreDidGetHeadersForSource(PrambleLazyCore& core, const std::string& source, bool allowCached) {
    m_observers.performSelector(&PrambleLazyCoreDelegate::prambleLazyCoreDidGetHeadersForSource, core, source, allowCached);
}
void PrambleLazyCoreWithObservers::prambleLazyCoreDidFailToGetSources(PrambleLazyCore& core) {
    m_observers.performSelector(&PrambleLazyCoreDelegate::prambleLazyCoreDidFailToGetSources, core);
}
void PrambleLazyCoreWithObservers::prambleLazyCoreDidFailToGetHeadersForSource(PrambleLazyCore& core, const std::string& source) {
    m_observers.performSelector(&PrambleLazyCoreDelegate::prambleLazyCoreDidFailToGetHeadersForSource, core, source);
}
