/*
 * Offers two independent sources for a search's starting city: a default requested from the
 * service and a choice read from storage. requestIfNeeded starts the exchange,
 * responseDefaultLocation receives its outcome, and the delegate hears only of a good reply that
 * carries a city. Which source takes precedence is left to the caller.
 */
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "src/restaurants/API/F2ZivuRequest.h"

class F2KeyValueStore;
class F2ZivuCityAutocompleteEntry;
class F2ZivuDefaultLocationProvider;

// Called from within responseDefaultLocation with a city that is never null; a failed request is
// not reported here.
class F2ZivuDefaultLocationProviderDelegate {
public:
    virtual ~F2ZivuDefaultLocationProviderDelegate() = default;
    virtual void defaultLocationProvider(F2ZivuDefaultLocationProvider& provider,
                                         const std::shared_ptr<F2ZivuCityAutocompleteEntry>& defaultLocation) = 0;
};

// The city a search starts from: the user's default city from the service, and the city chosen
// last, kept in the key-value store context "zivuCityProvider" (wiped with the store). Main thread.
class F2ZivuDefaultLocationProvider : public F2ZivuRequestDelegate,
                                      public std::enable_shared_from_this<F2ZivuDefaultLocationProvider> {
public:
    static constexpr const char* kContextName = "zivuCityProvider";
    static constexpr const char* kChosenCityKey = "zivuCityProviderChosenCity";

    // Creates the provider under a shared_ptr, which requestIfNeeded relies on to pass a weak
    // reference to itself. The storage may be null; a chosen city then lasts only as long as the
    // provider.
    static std::shared_ptr<F2ZivuDefaultLocationProvider> initWithDelegate(std::weak_ptr<F2ZivuDefaultLocationProviderDelegate> delegate,
                                                                           std::shared_ptr<F2KeyValueStore> storage);

    void requestIfNeeded();
    // Null until a good reply has brought a city.
    const std::shared_ptr<F2ZivuCityAutocompleteEntry>& defaultLocation() const { return m_defaultLocation; }
    std::shared_ptr<F2ZivuCityAutocompleteEntry> lastChosenLocation() const;
    void setChosenLocation(const F2ZivuCityAutocompleteEntry& entry);
    // A city that has already arrived is not announced again to the new delegate, which can read
    // it from defaultLocation().
    void setDelegate(std::weak_ptr<F2ZivuDefaultLocationProviderDelegate> delegate) { m_delegate = std::move(delegate); }

    bool responds(Method method) const override { return method == Method::DefaultLocation; }
    void responseDefaultLocation(const F2ZivuResponse& response, const std::shared_ptr<F2ZivuCityAutocompleteEntry>& entry) override;

private:
    std::weak_ptr<F2ZivuDefaultLocationProviderDelegate> m_delegate;
    std::shared_ptr<F2ZivuCityAutocompleteEntry> m_defaultLocation;
    // Set while a reply is awaited, and compared by identity with the request named in each
    // response.
    std::shared_ptr<F2TransactionRequest> m_requestDefaultLocation;
    std::shared_ptr<F2KeyValueStore> m_storage;
    // Read from the store once, at creation, and a dictionary from then on.
    platform::Value m_storageDict;
};
