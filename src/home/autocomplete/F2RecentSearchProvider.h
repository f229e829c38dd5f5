#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class F2KeyValueStore;
class F2RecentSearchProviderDelegate;

// A plain list of recent search items, newest first, at most 30, kept under "recentSearches" in
// the key-value context the delegate names (the context's other keys are written back unchanged).
// Items are stored values (a feature stores its objects as dictionaries and rebuilds them); two
// items are equal when their values are, except that stored autocomplete rows compare as rows do
// (heading, keyword and description). Loads once, writes through on every change. Main thread.
class F2RecentSearchProvider {
public:
    static constexpr std::size_t kRecentSearchMaxLength = 30;
    static constexpr const char* kRecentSearchesKey = "recentSearches";

    // initWithDelegate:userContext: with the user context's key-value store. Asks the delegate for
    // the context name now. A null store keeps the list in memory only.
    static std::shared_ptr<F2RecentSearchProvider> create(const std::shared_ptr<F2RecentSearchProviderDelegate>& delegate,
                                                          std::shared_ptr<F2KeyValueStore> storage);

    std::size_t count() const { return recentSearches_.size(); }
    // Puts the item first, drops later equal items and those past the 30th, tells the delegate, saves.
    void add(const platform::Value& item);
    // The newest item; none when the list is empty.
    std::optional<platform::Value> last() const;
    // 0 is the newest; null past the end.
    const platform::Value& searchItemAtIndex(std::size_t index) const;
    bool contains(const platform::Value& item) const;
    // Keeps the first (newest) of equal items, in order.
    void dedupeRecentSearches();
    void saveChanges();

    static bool itemsAreEqual(const platform::Value& a, const platform::Value& b);

    struct Passkey;
    F2RecentSearchProvider(const Passkey&, std::weak_ptr<F2RecentSearchProviderDelegate> delegate,
                           std::shared_ptr<F2KeyValueStore> storage);
    ~F2RecentSearchProvider();

private:
    std::weak_ptr<F2RecentSearchProviderDelegate> delegate_;
    const std::shared_ptr<F2KeyValueStore> storage_;
    std::string contextName_;
    platform::Value storageDictionary_;
    std::vector<platform::Value> recentSearches_;
};

struct F2RecentSearchProvider::Passkey {
private:
    Passkey() = default;
    friend class F2RecentSearchProvider;
};
