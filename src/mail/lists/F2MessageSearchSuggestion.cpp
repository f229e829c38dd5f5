#include "src/mail/lists/F2MessageSearchSuggestion.h"

#include <algorithm>
#include <cctype>

#include "platform/dispatch/Queue.h"
#include "src/mail/Message/Model/F2ContactsTarvoQ.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string F2MessageSearchSuggestion::displayTextWithFilter(const F2MessageFilter& filter) const {
    const auto folder = filter.folder();
    const char* direction = filter.folders().size() >= 2                                      ? "With"
                            : folder && folder->mailboxId() == kF2TarvoMsgFolderIdAllIncoming ? "From"
                                                                                              : "To";
    return std::string("Messages ") + direction + " " + personage.displayName().value_or("");
}

F2MessageFilter::Ptr F2MessageSearchSuggestion::filterWithExistingFilter(const F2MessageFilter& filter) const {
    auto out = filter.filterForSameFolders();
    out->setPersonage(personage);
    out->setSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(false));
    return out;
}

std::shared_ptr<F2MessageSearchSuggestionProvider> F2MessageSearchSuggestionProvider::providerWithContactsTarvoQ(
    std::weak_ptr<F2ContactsTarvoQ> contacts) {
    return providerWithContactLookup([contacts](const std::string& alias) -> std::optional<Json::Value> {
        const auto queue = contacts.lock();
        const auto header = queue ? queue->contactHeaderForAlias(alias) : nullptr;
        if (!header) return std::nullopt;
        return header->json();
    });
}

std::optional<std::string> F2MessageSearchSuggestionProvider::normalisedSearchText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::size_t begin = 0;
    std::size_t end = text->size();
    while (begin < end && isSpace((*text)[begin])) ++begin;
    while (end > begin && isSpace((*text)[end - 1])) --end;
    const std::string trimmed = text->substr(begin, end - begin);
    if (std::any_of(trimmed.begin(), trimmed.end(), isSpace)) return std::nullopt;
    return upper(trimmed);
}

platform::Value F2MessageSearchSuggestionProvider::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "hasPendingUpdates") return platform::Value(hasPendingUpdates());
    return {};
}

void F2MessageSearchSuggestionProvider::setPending(Pending pending, Json::Value contact) {
    const bool old = hasPendingUpdates();
    pending_ = pending;
    pendingContact_ = std::move(contact);
    observable_.didChangeValueForKey("hasPendingUpdates", platform::Value(old), platform::Value(hasPendingUpdates()));
}

void F2MessageSearchSuggestionProvider::setSearchText(const std::optional<std::string>& text) {
    auto normalised = normalisedSearchText(text);
    if (normalised && normalised == searchText_) return;
    searchText_ = normalised;
    setPending(Pending::NoResult);
    if (!normalised || !lookup_) return;
    auto self = shared_from_this();  // held until the lookup answers
    ++lookupsInFlight_;
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async([self, alias = *normalised] {
        auto contact = self->lookup_(alias);
        // Only a person: not a group, and known by user id or address.
        if (contact) {
            const Json::Value& c = *contact;
            const bool group = c.isObject() && c["isGroup"].isBool() && c["isGroup"].asBool();
            const bool hasUser = c.isObject() && c["uuid"].isInt64() && c["uuid"].asInt64() > 0;
            const bool hasEmail = c.isObject() && c["email"].isString() && !c["email"].asString().empty();
            if (!c.isObject() || group || (!hasUser && !hasEmail)) contact.reset();
        }
        platform::dispatch::Queue::main()->async([self, contact = std::move(contact)] { self->processLookupResult(contact); });
    });
}

void F2MessageSearchSuggestionProvider::processLookupResult(const std::optional<Json::Value>& contact) {
    --lookupsInFlight_;
    if (!contact) return;
    // A result for a text the user has since changed is dropped.
    const Json::Value& c = *contact;
    const std::string alias = c["alias"].isString() ? upper(c["alias"].asString()) : std::string();
    if (!searchText_ || alias != *searchText_) return;
    setPending(Pending::Contact, c);
}

F2VirtualListUpdates F2MessageSearchSuggestionProvider::processPendingUpdates() {
    F2VirtualListUpdates updates;
    if (pending_ == Pending::NoResult) {
        if (!suggestions_.empty()) {
            suggestions_.clear();
            updates.indexSetToDelete.insert(0);
        }
    } else if (pending_ == Pending::Contact) {
        const F2TarvoMsgPersonage person(pendingContact_);
        if (suggestions_.empty()) {
            auto s = F2MessageSearchSuggestion::suggestion();
            s->personage = person;
            suggestions_.push_back(std::move(s));
            updates.indexSetToInsert.insert(0);
        } else if (!suggestions_[0]->personage.isSameSenderOrRecipient(person)) {
            suggestions_[0]->personage = person;
            updates.indexSetToReload.insert(0);
        }
    }
    if (pending_ != Pending::None) setPending(Pending::None);
    return updates;
}
