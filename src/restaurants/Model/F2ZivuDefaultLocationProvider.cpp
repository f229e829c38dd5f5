/*
 * Asks the service for the default city, matches the reply to its request, and keeps the last
 * chosen city in a storage context. The pending request does two jobs: it holds back a second
 * request and identifies the reply that belongs to this provider.
 */
#include "src/restaurants/Model/F2ZivuDefaultLocationProvider.h"

#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/restaurants/Model/F2ZivuCityAutocompleteEntry.h"

std::shared_ptr<F2ZivuDefaultLocationProvider> F2ZivuDefaultLocationProvider::initWithDelegate(
    std::weak_ptr<F2ZivuDefaultLocationProviderDelegate> delegate, std::shared_ptr<F2KeyValueStore> storage) {
    auto provider = std::make_shared<F2ZivuDefaultLocationProvider>();
    provider->m_delegate = std::move(delegate);
    provider->m_storage = std::move(storage);
    if (provider->m_storage) provider->m_storageDict = provider->m_storage->contextWithName(kContextName);
    // With no store, or a context that is no dictionary, an empty one takes its place, so later
    // lookups and writes still work in memory.
    if (!provider->m_storageDict.isDictionary()) provider->m_storageDict = platform::Value::dictionary();
    return provider;
}

void F2ZivuDefaultLocationProvider::requestIfNeeded() {
    // After a finished reply that brought no city both members are empty, so the next call asks
    // again.
    if (m_defaultLocation || m_requestDefaultLocation) return;
    m_requestDefaultLocation = F2ZivuRequest::getDefaultLocationWithDelegate(weak_from_this());
}

std::shared_ptr<F2ZivuCityAutocompleteEntry> F2ZivuDefaultLocationProvider::lastChosenLocation() const {
    const platform::Value* stored = m_storageDict.find(kChosenCityKey);
    return stored ? F2ZivuCityAutocompleteEntry::fromArchive(*stored) : nullptr;
}

void F2ZivuDefaultLocationProvider::setChosenLocation(const F2ZivuCityAutocompleteEntry& entry) {
    // The whole dictionary is written back, so other keys read from the context at creation stay
    // in it.
    m_storageDict[kChosenCityKey] = entry.archive();
    if (m_storage) m_storage->updateContext(kContextName, m_storageDict);
}

void F2ZivuDefaultLocationProvider::responseDefaultLocation(const F2ZivuResponse& response,
                                                            const std::shared_ptr<F2ZivuCityAutocompleteEntry>& entry) {
    if (!response || !m_requestDefaultLocation || response->request() != m_requestDefaultLocation) return;
    // An unfinished response leaves the request in place, so a later one for the same request
    // still matches.
    if (response->isFinished()) m_requestDefaultLocation.reset();
    if (response->isGood() && entry) {
        // Stored before the delegate is called, so defaultLocation() already returns the city
        // inside the callback.
        m_defaultLocation = entry;
        if (const auto delegate = m_delegate.lock()) delegate->defaultLocationProvider(*this, entry);
    }
}
