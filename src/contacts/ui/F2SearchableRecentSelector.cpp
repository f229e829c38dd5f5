/*
 * Matches typed text against the recent mail recipients and shows the hits as rows with alias,
 * badge and presence. A non-empty text goes from search to a background block that reads the
 * source and runs searchRecentRecipients, then back to the main queue into setResults, which
 * stores the list, has the owner remove duplicates, renews the presence subscription and starts
 * the pending text. mSearching lets one current search run at a time, while m_generation and
 * m_emptySearchText reject results that are no longer wanted. The members are touched on the main
 * thread only; the background block works on copies.
 */
#include "src/contacts/ui/F2SearchableRecentSelector.h"

#include <json/json.h>

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/shell/User/F2UserContext.h"

namespace {

// results() returns a reference, so the empty case needs a vector that outlives the call.
const std::vector<std::shared_ptr<KXAMessagePerson>>& noPersons() {
    static const std::vector<std::shared_ptr<KXAMessagePerson>> none;
    return none;
}

// Outside text: an expression that runs past its work limit counts as no match.
bool found(const platform::text::Regex& regex, const std::string& text) {
    if (text.empty()) return false;
    try {
        return regex.firstMatch(text).has_value();
    } catch (const platform::text::RegexError&) {
        return false;
    }
}

}  // namespace

std::shared_ptr<F2SearchableRecentSelector> F2SearchableRecentSelector::initWithSelectionCallback(
    SelectionCallback callback, std::weak_ptr<F2UserContext> userContext, RecipientsSource source) {
    // This default source runs on the background queue at every search, so changed settings are
    // seen by the next text. It holds the context weakly, and any missing link on the way to the
    // settings gives an empty list. A source passed in must likewise be callable off the main
    // thread.
    if (!source) {
        source = [userContext] {
            const auto context = userContext.lock();
            const auto service = context ? context->messageService() : nullptr;
            const auto settings = service ? service->settings() : nullptr;
            return settings ? settings->recentRecipients() : std::vector<Json::Value>{};
        };
    }
    return std::make_shared<F2SearchableRecentSelector>(std::move(callback), std::move(userContext), std::move(source));
}

F2SearchableRecentSelector::F2SearchableRecentSelector(SelectionCallback callback, std::weak_ptr<F2UserContext> userContext,
                                                       RecipientsSource source)
    : F2SearchableContactSelector(std::move(userContext)), m_selectionCallback(std::move(callback)),
      m_source(std::move(source)) {}

const std::vector<std::shared_ptr<KXAMessagePerson>>& F2SearchableRecentSelector::results() const {
    return m_lookupResults ? *m_lookupResults : noPersons();
}

// Uses no members, which is what lets it run on the background queue while the main thread goes on
// using the object.
std::vector<std::shared_ptr<KXAMessagePerson>> F2SearchableRecentSelector::searchRecentRecipients(
    const std::vector<Json::Value>& recipients, const std::string& text) {
    std::vector<std::shared_ptr<KXAMessagePerson>> results;
    std::shared_ptr<platform::text::Regex> regex;
    try {
        // Escaping makes the typed text literal, so "." matches a dot and not any character. The
        // leading \b ties the match to a word's start: "an" finds "Ann" and "Mary-Ann" but not
        // "Joan".
        regex = platform::text::Regex::create("\\b" + platform::text::Regex::escapedPattern(text),
                                              platform::text::Regex::Options::caseInsensitive);
    } catch (const platform::text::RegexError&) {
        // A pattern that cannot be built counts as no results, so the search still completes and
        // mSearching is cleared.
        return results;
    }
    regex->setWorkLimit(kRegexWorkLimit);
    for (const Json::Value& entry : recipients) {
        const auto person = F2MessageConverter::kxaMessagePersonFromTarvoMsgPersonage(F2TarvoMsgPersonage(entry));
        if (!person) continue;
        // The e-mail is tried whenever the name fails, including when the name ran past the work
        // limit.
        if (!found(*regex, person->name()) && !found(*regex, person->email())) continue;
        bool repeated = false;
        // The first of several equal people is kept, which preserves the source's order. Each hit
        // is compared with all those kept so far.
        for (const auto& kept : results) repeated = repeated || kept->isEqual(*person);
        if (!repeated) results.push_back(person);
    }
    return results;
}

void F2SearchableRecentSelector::search(const std::string& text) {
    F2SearchableContactSelector::search(text);
    if (text.empty()) {
        m_pendingSearchText.reset();
        // The running block cannot be stopped, and setResults will drop its result without
        // clearing this flag. If the flag stayed set, the next text would be parked with no search
        // left to start it.
        mSearching = false;
        m_lookupResults.emplace();
        if (const auto owner = delegate()) owner->deDup();
        refreshUserPresence();
        didFinishSearching();
        m_emptySearchText = true;
        return;
    }
    m_emptySearchText = false;
    if (mSearching) {
        m_pendingSearchText = text;
        return;
    }
    mSearching = true;
    // Tells apart searches that overlap after a clear: if search 1 still runs when the text is
    // cleared and typed again, search 2 starts at once, and the late result of 1 fails the
    // comparison with 2.
    const std::uint64_t generation = ++m_generation;
    std::weak_ptr<F2SearchableRecentSelector> weak = std::static_pointer_cast<F2SearchableRecentSelector>(shared_from_this());
    // The block copies the source and the text and never locks the weak pointer itself; that
    // happens only on the main queue. The object is therefore neither used nor kept alive by the
    // background thread.
    platform::dispatch::Queue::global()->async([weak, source = m_source, text, generation] {
        auto results = searchRecentRecipients(source ? source() : std::vector<Json::Value>{}, text);
        platform::dispatch::Queue::main()->async([weak, generation, results = std::move(results)]() mutable {
            if (const auto self = weak.lock()) self->setResults(generation, std::move(results));
        });
    });
}

void F2SearchableRecentSelector::setResults(std::uint64_t generation, std::vector<std::shared_ptr<KXAMessagePerson>> results) {
    // A result of a cleared text, or of a search a newer one overtook, is not this text's.
    if (m_emptySearchText || generation != m_generation) return;
    // Cleared only for an accepted result. A rejected one leaves the flag alone, since it may by
    // now belong to a newer search.
    mSearching = false;
    m_lookupResults = std::move(results);
    if (const auto owner = delegate()) owner->deDup();
    // Runs after deDup because it subscribes for the people in results(); those the owner has
    // dropped by then are left out.
    refreshUserPresence();
    didFinishSearching();
    if (m_pendingSearchText) {
        // The copy keeps the text alive past the reset, as search receives it by reference.
        // Resetting first also stops the same text from being started twice.
        const std::string next = *m_pendingSearchText;
        m_pendingSearchText.reset();
        search(next);
    }
}

std::shared_ptr<platform::ui::TableViewCell> F2SearchableRecentSelector::cellForRow(platform::ui::TableView& table,
                                                                                   const platform::ui::IndexPath& indexPath) {
    auto cell = makeCell(table);
    cell->setSearchCell(true);
    const auto& persons = results();
    if (indexPath.row() >= persons.size()) return cell;
    const auto& person = persons[indexPath.row()];
    const std::string name = person->name();
    // When name and e-mail are the same string, the title is set as an address.
    if (name == person->email()) cell->setEmailTitle(name);
    else cell->setTitle(name);

    // The alias comes from the contact list, not from the recent entry. If any step of the lookup
    // fails it stays empty, and the firm fills the subtitle instead.
    std::string alias;
    if (const auto context = userContext())
        if (const auto& manager = context->messageManager())
            if (const auto handler = manager->contactHandler())
                if (const auto contact = handler->GetContactByUUID(person->uuid())) alias = contact->getAlias();
    cell->setSubtitle(alias.empty() ? person->firm() : alias);

    // Until presence for this user has arrived, the row shows status 0 and no badge.
    int status = 0;
    std::string badge;
    const auto presence = presenceDictionary().find(person->uuid().value);
    if (presence != presenceDictionary().end()) {
        status = presence->second.presence;
        badge = presence->second.badge.value_or("");
    }
    // A badge takes the third line. Without one the firm goes there only if the alias holds the
    // subtitle, so the firm is not shown twice.
    if (!badge.empty()) {
        cell->setStyle(0);
        cell->setSubSubtitle(badge);
    } else if (!alias.empty()) {
        cell->setStyle(1);
        cell->setSubSubtitle(person->firm());
    }
    cell->setStatus(status);
    if (const auto personage = person->personage()) cell->setOutCode(personage->outCode);
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
    if (usesBaseCellClass()) {
        cell->contactImageView()->setHidden(false);
        if (person->uuid().value != 0) {
            // The cell's id is signed, so ids above 2147483647 turn negative: 4294967295 becomes
            // -1. Converting back to unsigned restores the id.
            cell->uuid = static_cast<std::int32_t>(person->uuid().value);
            if (const auto populator = photoPopulator()) populator->populateCellPhoto(*cell);
        }
    } else {
        cell->contactImageView()->setHidden(true);
    }
    if (m_selectedPersonage && m_selectedPersonage->isEqual(*person))
        table.selectRow(indexPath, false, platform::ui::TableViewScrollPosition::None);
    return cell;
}

void F2SearchableRecentSelector::didSelectIndex(std::size_t index) {
    // Forgets the preset person even when the index is out of range, and does so before the
    // callback, which may set a new one.
    m_selectedPersonage.reset();
    const auto& persons = results();
    if (index < persons.size() && m_selectionCallback) m_selectionCallback(persons[index]);
}

std::optional<F2SearchableContactSelector::UuidList> F2SearchableRecentSelector::deDup(platform::ui::TableView& table,
                                                                                       const UuidList& claimed) {
    UuidList kept;
    // Before the first result the answer is an empty list, not nullopt.
    if (!m_lookupResults) return kept;
    std::vector<std::shared_ptr<KXAMessagePerson>> remaining;
    bool removed = false;
    for (const auto& person : *m_lookupResults) {
        const std::uint32_t uuid = person->uuid().value;
        // Id 0 marks a person without a user id, so such rows are never treated as duplicates and
        // their id is not reported. With 4 claimed, ids 4, 0 and 6 leave rows 0 and 6 and the
        // answer 6.
        if (uuid != 0 && std::find(claimed.begin(), claimed.end(), uuid) != claimed.end()) {
            removed = true;
            continue;
        }
        remaining.push_back(person);
        if (uuid != 0) kept.push_back(uuid);
    }
    m_lookupResults = std::move(remaining);
    // The table is reloaded only if a row went away, and after the new list is in place, so it
    // reads the shortened list.
    if (removed) table.reloadData();
    return kept;
}

void F2SearchableRecentSelector::setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) {
    // Converted to the row type so that cellForRow can compare it by isEqual; null clears the
    // preset person.
    m_selectedPersonage = personage ? KXAMessagePerson::initWithPersonage(*personage) : nullptr;
}

void F2SearchableRecentSelector::refreshUserPresence() {
    const auto context = userContext();
    const auto service = context ? context->peoplePresenceService() : nullptr;
    if (!service) return;
    // The old subscription is dropped first, so the new one covers just the current results. After
    // an empty search the new id list is empty too.
    service->unsubscribe(this);
    std::vector<std::uint32_t> uuids;
    for (const auto& person : results())
        if (person->uuid().value != 0) uuids.push_back(person->uuid().value);
    service->subscribe(std::static_pointer_cast<F2SearchableRecentSelector>(shared_from_this()), uuids);
}

void F2SearchableRecentSelector::gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) {
    didUpdateResults();
    F2SearchableContactSelector::gotPresence(service, presence);
}
