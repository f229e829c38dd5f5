/*
 * Turns typed text into rows of matching people through an asynchronous name lookup. A non-empty
 * text goes from search to the injected starter; the reply, the guard timer or the lack of a
 * starter then leads to setResults, which filters the list, tells the owner and starts the pending
 * text. Two fields mark the lookup in flight and change together: m_lookupNameAction makes search
 * park new texts, and m_lookup decides whose answer counts. Rows, taps and deDup work on
 * m_lookupResults, which may be null. Nothing is locked, so replies and timers are brought to the
 * main queue.
 */
#include "src/contacts/ui/F2SearchableKestrolanUserSelector.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "src/contacts/F2PersonageFilter.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"

// The returned starter shares ownership of the sender, so the sender lives at least as long as the
// starter. With a null sender the callback is never called, and the search ends only when its
// guard fires.
F2SearchableKestrolanUserSelector::LookupStarter F2SearchableKestrolanUserSelector::senderLookup(
    std::shared_ptr<Tarvo::Sender> sender) {
    return [sender](const std::string& text, MSG::LookupCallback callback) -> std::shared_ptr<void> {
        if (!sender) return nullptr;
        auto action = MSG::LookupNameAction::Create(sender, text, std::move(callback));
        if (action) action->Send();
        return action;
    };
}

// Instances must be owned by a shared_ptr, as here, because search calls shared_from_this, which
// throws for an object without such an owner.
std::shared_ptr<F2SearchableKestrolanUserSelector> F2SearchableKestrolanUserSelector::initWithSelectionCallback(
    SelectionCallback callback, std::weak_ptr<F2UserContext> userContext, LookupStarter starter,
    std::shared_ptr<const F2PersonageFilter> filter) {
    return std::make_shared<F2SearchableKestrolanUserSelector>(std::move(callback), std::move(userContext),
                                                               std::move(starter), std::move(filter));
}

F2SearchableKestrolanUserSelector::F2SearchableKestrolanUserSelector(SelectionCallback callback,
                                                                     std::weak_ptr<F2UserContext> userContext,
                                                                     LookupStarter starter,
                                                                     std::shared_ptr<const F2PersonageFilter> filter)
    : F2SearchableContactSelector(std::move(userContext)), m_selectionCallback(std::move(callback)),
      m_starter(std::move(starter)), m_filter(std::move(filter)) {}

void F2SearchableKestrolanUserSelector::search(const std::string& text) {
    F2SearchableContactSelector::search(text);
    if (text.empty()) {
        // Lookup numbers start at 1, so once m_lookup is 0 no late reply or guard can match it,
        // even if cancelling comes too late to stop the reply.
        m_lookupNameAction.reset();
        m_lookup = 0;
        m_pendingSearchText.reset();
        m_lookupResults = std::make_shared<MSG::PersonageList>();
        didFinishSearching();
        if (const auto owner = delegate()) owner->deDup();
        m_emptySearchText = true;
        return;
    }
    m_emptySearchText = false;
    if (m_lookupNameAction) {
        // Each new text overwrites the last: typing "a", "ab", "abc" during the first lookup runs
        // lookups for "a" and then "abc", never for "ab".
        m_pendingSearchText = text;
        return;
    }
    const std::uint64_t lookup = ++m_lookupsStarted;
    m_lookup = lookup;
    std::weak_ptr<F2SearchableKestrolanUserSelector> weak =
        std::static_pointer_cast<F2SearchableKestrolanUserSelector>(shared_from_this());
    // Only a weak pointer is captured: this object holds the action, which may hold the callback,
    // so a strong pointer could close an ownership cycle.
    auto callback = [weak, lookup](const std::shared_ptr<MSG::PersonageList>& persons) {
        platform::dispatch::Queue::main()->async([weak, lookup, persons] {
            if (const auto self = weak.lock()) self->onUserLookupResponse(lookup, persons);
        });
    };
    // The reply always comes through the main queue, never before the starter returns.
    auto action = m_starter ? m_starter(text, std::move(callback)) : nullptr;
    // The starter may return null. The placeholder keeps the handle non-null all the same, so
    // later texts are parked until the reply or the guard arrives.
    m_lookupNameAction = action ? std::move(action) : std::make_shared<int>(0);
    if (!m_starter) {
        onUserLookupResponse(lookup, nullptr);
        return;
    }
    // A lookup that never answers must not hold later texts back for ever.
    platform::dispatch::Queue::main()->after(kLookupGuardSeconds, [weak, lookup] {
        // The timer is not cancelled when a reply comes first; the number makes it harmless. If
        // lookup 3 was answered and lookup 4 is running, the guard of 3 finds 4 in m_lookup and
        // changes nothing.
        if (const auto self = weak.lock()) self->onUserLookupResponse(lookup, nullptr);
    });
}

void F2SearchableKestrolanUserSelector::onUserLookupResponse(std::uint64_t lookup,
                                                             const std::shared_ptr<MSG::PersonageList>& persons) {
    setResults(lookup, persons);
}

void F2SearchableKestrolanUserSelector::setResults(std::uint64_t lookup, const std::shared_ptr<MSG::PersonageList>& persons) {
    // Only the lookup in flight may answer: a forgotten one (the text cleared, another typed) or
    // one already ended (by its reply or its guard) changes nothing.
    if (lookup != m_lookup) return;
    // Both marks must be cleared before search(next) below, or that search would see a lookup
    // still in flight and park its text again.
    m_lookupNameAction.reset();
    m_lookup = 0;
    if (m_emptySearchText) return;
    m_lookupResults = filterResults(persons);
    didFinishSearching();
    if (const auto owner = delegate()) owner->deDup();
    if (m_pendingSearchText) {
        // Copied before the reset because search takes a reference, which would otherwise refer to
        // a destroyed string.
        const std::string next = *m_pendingSearchText;
        m_pendingSearchText.reset();
        search(next);
    }
}

std::shared_ptr<MSG::PersonageList> F2SearchableKestrolanUserSelector::filterResults(
    const std::shared_ptr<MSG::PersonageList>& list) const {
    // Without a filter the same list object is passed on, null included, so a failed lookup leaves
    // m_lookupResults null. With a filter the result is a new list, never null, in the original
    // order.
    if (!m_filter) return list;
    auto kept = std::make_shared<MSG::PersonageList>();
    if (list)
        for (const auto& person : *list)
            if (m_filter->filter(person) == 1) kept->push_back(person);
    return kept;
}

std::shared_ptr<platform::ui::TableViewCell> F2SearchableKestrolanUserSelector::cellForRow(
    platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) {
    auto cell = makeCell(table);
    cell->setSearchCell(true);
    // A row beyond the current list gets a bare search cell instead of an out-of-range read.
    if (!m_lookupResults || indexPath.row() >= m_lookupResults->size()) return cell;
    const MSG::cPersonage& person = (*m_lookupResults)[indexPath.row()];
    cell->setTitle(person.name);
    cell->setSubtitle(person.alias.empty() ? person.firm : person.alias);
    // The expiry second itself still counts: at second 1000 a badge expiring at 1000 is shown and
    // one expiring at 999 is not. Without a valid badge the third line takes the firm, but only if
    // the alias has already taken the subtitle; otherwise the firm would appear twice.
    if (person.badgeExpiry >= static_cast<std::int64_t>(platform::Date::now().secondsSince1970) && !person.badge.empty()) {
        cell->setStyle(0);
        cell->setSubSubtitle(person.badge);
    } else if (!person.alias.empty()) {
        cell->setStyle(1);
        cell->setSubSubtitle(person.firm);
    }
    cell->setOutCode(person.outCode);
    if (usesBaseCellClass()) {
        // The placeholder comes first, so people with id 0, or a selector without a populator,
        // still get a picture.
        cell->setImage(platform::ui::Image::named("contacts_no_photo_icon.png"));
        cell->contactImageView()->setHidden(false);
        if (person.uuid.value != 0) {
            cell->uuid = static_cast<std::int32_t>(person.uuid.value);
            if (const auto populator = photoPopulator()) populator->populateCellPhoto(*cell);
        }
    } else {
        cell->contactImageView()->setHidden(true);
    }
    cell->setStatus(person.presence);
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
    if (m_selectedPersonage && *m_selectedPersonage == person)
        table.selectRow(indexPath, false, platform::ui::TableViewScrollPosition::None);
    return cell;
}

void F2SearchableKestrolanUserSelector::didSelectIndex(std::size_t index) {
    // Cleared before the callback, so that a person the callback sets through setSelectedPersonage
    // is kept.
    m_selectedPersonage.reset();
    if (m_lookupResults && index < m_lookupResults->size() && m_selectionCallback) m_selectionCallback((*m_lookupResults)[index]);
}

std::optional<F2SearchableContactSelector::UuidList> F2SearchableKestrolanUserSelector::deDup(platform::ui::TableView& table,
                                                                                              const UuidList& claimed) {
    UuidList kept;
    if (!m_lookupResults) return kept;
    // A new list is built because, without a filter, m_lookupResults is the very object the lookup
    // delivered and others may still hold it.
    auto remaining = std::make_shared<MSG::PersonageList>();
    bool removed = false;
    for (const auto& person : *m_lookupResults) {
        const std::uint32_t uuid = person.uuid.value;
        // With 5 and 7 claimed, results with ids 7, 0 and 9 become 0 and 9, and only 9 is
        // reported. Repeats inside this list are not removed here.
        if (uuid != 0 && std::find(claimed.begin(), claimed.end(), uuid) != claimed.end()) {
            removed = true;
            continue;
        }
        remaining->push_back(person);
        if (uuid != 0) kept.push_back(uuid);
    }
    m_lookupResults = std::move(remaining);
    if (removed) table.reloadData();
    return kept;
}
