#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "platform/foundation/KeyValueObserving.h"
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2VirtualListUpdates.h"

// The one person a search may suggest: messages from, to or with them, on the server.
class F2MessageSearchSuggestion {
public:
    static std::shared_ptr<F2MessageSearchSuggestion> suggestion() { return std::make_shared<F2MessageSearchSuggestion>(); }
    F2TarvoMsgPersonage personage;
    // "Messages With|From|To <name>".
    std::string displayTextWithFilter(const F2MessageFilter& filter) const;
    F2MessageFilter::Ptr filterWithExistingFilter(const F2MessageFilter& filter) const;
};

// Looks the typed word up as an alias of the owner's address book (off the main thread) and keeps
// a one-row suggestion list, changed in `processPendingUpdates`. Observable key
// "hasPendingUpdates". The contacts lookup is the owner's contacts queue (by alias, the short
// record, none when unknown); it runs on a low-priority queue.
class F2ContactsTarvoQ;

class F2MessageSearchSuggestionProvider : public platform::KeyValueObserving,
                                          public std::enable_shared_from_this<F2MessageSearchSuggestionProvider> {
public:
    using ContactLookup = std::function<std::optional<Json::Value>(const std::string& alias)>;
    static std::shared_ptr<F2MessageSearchSuggestionProvider> providerWithContactLookup(ContactLookup lookup) {
        return std::make_shared<F2MessageSearchSuggestionProvider>(std::move(lookup));
    }
    explicit F2MessageSearchSuggestionProvider(ContactLookup lookup) : lookup_(std::move(lookup)) {}
    // Over the owner's contacts queue (held weakly: a queue that is gone finds nobody).
    static std::shared_ptr<F2MessageSearchSuggestionProvider> providerWithContactsTarvoQ(std::weak_ptr<F2ContactsTarvoQ> contacts);

    // Trimmed, one word, upper case; none for several words or nothing.
    static std::optional<std::string> normalisedSearchText(const std::optional<std::string>& text);
    void setSearchText(const std::optional<std::string>& text);
    const std::optional<std::string>& searchText() const { return searchText_; }
    const std::vector<std::shared_ptr<F2MessageSearchSuggestion>>& suggestions() const { return suggestions_; }
    bool hasPendingUpdates() const { return pending_ != Pending::None; }
    // Lookups asked and not yet answered on the main queue.
    std::size_t lookupsInFlight() const { return lookupsInFlight_; }
    F2VirtualListUpdates processPendingUpdates();

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    enum class Pending { None, NoResult, Contact };
    void setPending(Pending pending, Json::Value contact = {});
    void processLookupResult(const std::optional<Json::Value>& contact);

    platform::KeyValueObservable observable_;
    const ContactLookup lookup_;
    std::optional<std::string> searchText_;
    std::vector<std::shared_ptr<F2MessageSearchSuggestion>> suggestions_;
    Pending pending_ = Pending::None;
    Json::Value pendingContact_;
    std::size_t lookupsInFlight_ = 0;
};
