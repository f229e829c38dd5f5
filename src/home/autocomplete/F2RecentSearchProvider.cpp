/*
 * Keeps a newest-first list of recent search items in memory and mirrors it to one key-value
 * context. Creation asks the delegate for the context name, then loads that context's dictionary
 * and takes the list out of it. An addition goes through insertion, deduplication, the length cap,
 * delegate notification and saving, in that order. The loaded dictionary stays in memory, so a
 * save replaces just the list's entry and writes the whole dictionary back.
 */
#include "src/home/autocomplete/F2RecentSearchProvider.h"

#include <utility>

#include "platform/foundation/ThreadChecker.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentSearchProviderDelegate.h"

std::shared_ptr<F2RecentSearchProvider> F2RecentSearchProvider::create(
    const std::shared_ptr<F2RecentSearchProviderDelegate>& delegate, std::shared_ptr<F2KeyValueStore> storage) {
    auto provider = std::make_shared<F2RecentSearchProvider>(Passkey(), delegate, std::move(storage));
    // The delegate receives the provider itself, so it can be asked only once the object exists.
    // The load below depends on this name: with no delegate or an empty name, nothing is read or
    // written.
    if (delegate) provider->contextName_ = delegate->recentSearchProviderContextName(*provider);
    if (provider->storage_ && !provider->contextName_.empty()) {
        provider->storageDictionary_ = provider->storage_->contextWithName(provider->contextName_);
        if (const platform::Value* stored = provider->storageDictionary_.find(kRecentSearchesKey)) {
            if (const auto* list = stored->arrayPtr()) provider->recentSearches_ = *list;
        }
    }
    // Saving assigns by key into this value, so it must be a dictionary even when nothing was
    // loaded.
    if (!provider->storageDictionary_.isDictionary()) provider->storageDictionary_ = platform::Value::dictionary();
    return provider;
}

F2RecentSearchProvider::F2RecentSearchProvider(const Passkey&, std::weak_ptr<F2RecentSearchProviderDelegate> delegate,
                                               std::shared_ptr<F2KeyValueStore> storage)
    : delegate_(std::move(delegate)), storage_(std::move(storage)) {}

F2RecentSearchProvider::~F2RecentSearchProvider() = default;

bool F2RecentSearchProvider::itemsAreEqual(const platform::Value& a, const platform::Value& b) {
    if (F2AutoCompleteRow::isStoredRow(a) && F2AutoCompleteRow::isStoredRow(b)) {
        // Both values must be stored rows before either is rebuilt as a row; a mixed pair falls
        // through to plain value comparison.
        return F2AutoCompleteRow::createFromValue(a)->isEqual(*F2AutoCompleteRow::createFromValue(b));
    }
    return a == b;
}

void F2RecentSearchProvider::add(const platform::Value& item) {
    platform::assertMainThread("F2RecentSearchProvider::add");
    // Inserting at the front before deduplicating makes the new copy win: adding A to [B, A] gives
    // [A, B, A], then [A, B].
    recentSearches_.insert(recentSearches_.begin(), item);
    dedupeRecentSearches();
    // A list stored longer (by another version) is brought back to the cap as well.
    if (recentSearches_.size() > kRecentSearchMaxLength) recentSearches_.resize(kRecentSearchMaxLength);
    // The delegate sees the final list in memory, but the store still holds the previous one until
    // the save below.
    if (const auto owner = delegate_.lock()) owner->recentSearchProviderDidUpdate(*this);
    saveChanges();
}

std::optional<platform::Value> F2RecentSearchProvider::last() const {
    if (recentSearches_.empty()) return std::nullopt;
    return recentSearches_.front();
}

const platform::Value& F2RecentSearchProvider::searchItemAtIndex(std::size_t index) const {
    return index < recentSearches_.size() ? recentSearches_[index] : platform::Value::null();
}

bool F2RecentSearchProvider::contains(const platform::Value& item) const {
    for (const auto& candidate : recentSearches_) {
        if (itemsAreEqual(candidate, item)) return true;
    }
    return false;
}

void F2RecentSearchProvider::dedupeRecentSearches() {
    std::vector<platform::Value> kept;
    kept.reserve(recentSearches_.size());
    for (auto& item : recentSearches_) {
        bool seen = false;
        for (const auto& earlier : kept) {
            if (itemsAreEqual(earlier, item)) {
                seen = true;
                break;
            }
        }
        // Moving is fine here because later items are compared with those in kept, not with the
        // emptied originals.
        if (!seen) kept.push_back(std::move(item));
    }
    recentSearches_ = std::move(kept);
}

void F2RecentSearchProvider::saveChanges() {
    storageDictionary_[kRecentSearchesKey] = platform::Value(platform::Value::Array(recentSearches_));
    if (storage_ && !contextName_.empty()) storage_->updateContext(contextName_, storageDictionary_);
}
