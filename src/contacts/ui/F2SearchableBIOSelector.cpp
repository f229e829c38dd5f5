/*
 * Searches people profiles page by page and shows them as contact cells. A search records its
 * query and offset and passes them to the data service; the answer is checked against that record
 * before it touches the results. The result list is shared state: cells, selection, removal of
 * duplicates and presence subscriptions all read it, so a change to it is followed by news to the
 * owner or a table reload.
 */
#include "src/contacts/ui/F2SearchableBIOSelector.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "src/people/API/F2PeopleDataService.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2SearchableBIOSelector> F2SearchableBIOSelector::initWithSelectionCallback(
    SelectionCallback callback, const std::shared_ptr<F2UserContext>& userContext) {
    auto selector = std::make_shared<F2SearchableBIOSelector>(std::move(callback), userContext);
    const auto& hooks = F2ContactsHooks::shared();
    if (hooks.makePeopleDataService && userContext) selector->setDataService(hooks.makePeopleDataService(selector, userContext));
    return selector;
}

F2SearchableBIOSelector::F2SearchableBIOSelector(SelectionCallback callback, const std::shared_ptr<F2UserContext>& userContext)
    : F2SearchableContactSelector(userContext), m_selectionCallback(std::move(callback)) {}

// Needs a selector already owned by a shared pointer, since shared_from_this fails inside a
// constructor. That is why the factory above attaches the service after construction.
void F2SearchableBIOSelector::setDataService(std::shared_ptr<F2PeopleDataService> service) {
    m_dataService = std::move(service);
    if (m_dataService)
        m_dataService->setDelegate(std::dynamic_pointer_cast<F2PeopleDataServiceDelegate>(shared_from_this()));
}

void F2SearchableBIOSelector::search(const std::string& text) {
    // The base call raises the searching flag, which didFinishSearching lowers again.
    F2SearchableContactSelector::search(text);
    search(text, 0);
}

void F2SearchableBIOSelector::search(const std::string& text, int offset) {
    m_searchText = text;
    // Lowered while a page is on its way, so that fetchNextPageOfResults does nothing until the
    // answer raises it and the same page is not asked for twice.
    setHasMoreResults(false);
    // Empty text never reaches the service: the results go, the search ends at once, and the
    // presence refresh then subscribes to an empty list of ids.
    if (text.empty()) {
        m_emptySearchText = true;
        m_latestQuery.reset();
        m_lookupResults.clear();
        didFinishSearching();
        refreshUserPresence();
        return;
    }
    m_emptySearchText = false;
    m_latestQuery = F2PeopleSearchQuery(text);
    m_latestOffset = offset;
    // Without a service no answer will ever come, so the search is ended here; otherwise the
    // searching flag would stay up.
    if (m_dataService) m_dataService->findPeopleForQuery(*m_latestQuery, offset);
    else didFinishSearching();
}

void F2SearchableBIOSelector::fetchNextPageOfResults() {
    if (hasMoreResults()) search(m_searchText, static_cast<int>(m_lookupResults.size()));
}

void F2SearchableBIOSelector::didFindPeople(const std::vector<std::shared_ptr<KXAMessagePerson>>& people, int total,
                                            const F2PeopleSearchQuery& query, int offset) {
    // If "an" is followed by "ann", a late answer for "an" no longer equals the latest query and
    // is dropped. The same happens to an answer for offset 0 once offset 10 has been asked for.
    if (m_emptySearchText || !m_latestQuery || !(query == *m_latestQuery) || offset != m_latestOffset) return;
    // Offset 0 starts a new list, while later offsets add to the one held.
    if (offset == 0) {
        m_lookupResults.clear();
        setHasMoreResults(false);
    }
    for (const auto& person : people)
        if (person) m_lookupResults.push_back(person);
    setHasMoreResults(static_cast<int>(m_lookupResults.size()) < total);
    didFinishSearching();
    if (const auto owner = delegate()) owner->deDup();
    // Comes last so that people removed as duplicates by then are not subscribed to.
    refreshUserPresence();
}

void F2SearchableBIOSelector::failedToFindPeople(const F2PeopleSearchQuery& query, int offset, const platform::Error&) {
    if (!m_latestQuery || !(query == *m_latestQuery) || offset != m_latestOffset) return;
    if (offset != 0) return;  // a later page keeps what is held
    // After a failed first page the people still held belong to an earlier search, so they must
    // not stay under the new text.
    m_lookupResults.clear();
    didFinishSearching();
}

std::shared_ptr<platform::ui::TableViewCell> F2SearchableBIOSelector::cellForRow(platform::ui::TableView& table,
                                                                                const platform::ui::IndexPath& indexPath) {
    auto cell = F2ContactCellView::reuseOrCreateContactCell(table);
    cell->setSearchCell(true);
    // A row past the results gets a bare cell and not null, so the table still has something to
    // show.
    if (indexPath.row() >= m_lookupResults.size()) return cell;
    const auto& person = m_lookupResults[indexPath.row()];
    const auto personage = person->personage();
    const std::string alias = person->alias();
    cell->setTitle(person->name());
    cell->setSubtitle(!alias.empty() ? alias : person->firm());
    cell->setImage(platform::ui::Image::named("contacts_no_photo_icon.png"));
    cell->peopleId = static_cast<std::int32_t>(static_cast<std::uint32_t>(person->peopleId()));
    // The cell may be a reused one, so ids are zeroed and the fields below are set on both
    // branches; otherwise values of an earlier person could remain.
    cell->uuid = 0;
    cell->nameId = 0;
    cell->photoId = 0;
    std::string badge = person->badgeExpired() ? std::string() : person->badge();
    int status = 0;
    const std::uint32_t uuid = person->uuid().value;
    if (uuid != 0) {
        cell->uuid = static_cast<std::int32_t>(uuid);
        // A presence entry overrides the person's own badge, even with nothing: if the entry has
        // no badge, the text becomes empty and the cell takes style 1 below.
        if (const auto it = presenceDictionary().find(uuid); it != presenceDictionary().end()) {
            status = it->second.presence;
            badge = it->second.badge.value_or("");
        }
    }
    cell->setStatus(status);
    if (!badge.empty()) {
        cell->setStyle(0);
        cell->setSubSubtitle(badge);
        cell->setOutCode(personage ? personage->outCode : std::string());
    } else {
        // The second line shows the alias or the firm; the third the job title either way.
        cell->setStyle(1);
        cell->setSubSubtitle(personage ? personage->jobTitle : std::string());
        cell->setOutCode("");
    }
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
    // Zero means that nobody is selected, so a person whose people id is 0 is never marked.
    if (m_selectedPeopleId != 0 && static_cast<std::uint64_t>(person->peopleId()) == m_selectedPeopleId)
        table.selectRow(indexPath, false, platform::ui::TableViewScrollPosition::None);
    return cell;
}

void F2SearchableBIOSelector::didSelectIndex(std::size_t index) {
    // The preset selection is forgotten on every tap, even when the index is out of range or there
    // is no callback.
    m_selectedPeopleId = 0;
    if (index >= m_lookupResults.size() || !m_selectionCallback) return;
    m_selectionCallback(m_lookupResults[index]->personage());
}

// Drops people whose user id is already claimed and returns the ids of those that stay. With 5
// claimed and results 5, 0 and 8, the last two stay and the answer is {8}: id 0 cannot be matched,
// so it is neither dropped nor reported.
std::optional<F2SearchableContactSelector::UuidList> F2SearchableBIOSelector::deDup(platform::ui::TableView& table,
                                                                                   const UuidList& claimed) {
    UuidList kept;
    std::vector<std::shared_ptr<KXAMessagePerson>> left;
    for (const auto& person : m_lookupResults) {
        const std::uint32_t uuid = person->uuid().value;
        if (uuid != 0 && std::find(claimed.begin(), claimed.end(), uuid) != claimed.end()) continue;
        if (uuid != 0) kept.push_back(uuid);
        left.push_back(person);
    }
    const bool removed = left.size() != m_lookupResults.size();
    m_lookupResults = std::move(left);
    // Reloading only after a removal spares the table work when nothing changed.
    if (removed) table.reloadData();
    return kept;
}

std::optional<std::string> F2SearchableBIOSelector::displayName() const {
    const auto context = userContext();
    return std::string(context && context->firmId() == 9001 ? "BIO" : "People");
}

// Replaces the presence subscription with one for the current results. The old one is ended first,
// and people without a user id are left out because presence is looked up by that id.
void F2SearchableBIOSelector::refreshUserPresence() {
    const auto context = userContext();
    const auto service = context ? context->peoplePresenceService() : nullptr;
    if (!service) return;
    service->unsubscribe(this);
    std::vector<std::uint32_t> uuids;
    for (const auto& person : m_lookupResults)
        if (person->uuid().value != 0) uuids.push_back(person->uuid().value);
    service->subscribe(std::dynamic_pointer_cast<F2SearchableBIOSelector>(shared_from_this()), uuids);
}

// A null contact clears the preset selection; cellForRow applies the new value the next time it
// builds a matching row.
void F2SearchableBIOSelector::setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact) {
    m_selectedPeopleId = contact ? static_cast<std::uint32_t>(contact->getPeopleId()) : 0;
}

void F2SearchableBIOSelector::setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) {
    m_selectedPeopleId = personage ? static_cast<std::uint32_t>(personage->peopleId) : 0;
}
