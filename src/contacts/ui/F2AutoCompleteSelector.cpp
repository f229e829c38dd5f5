/*
 * Turns typed text into autocomplete queries and their replies into table rows, once for a phone
 * directory and once for sales prospects. A search builds one query, remembers it as the latest
 * and hands it to the injected sender, or else to a service made on first use; the reply comes
 * back through the delegate methods and fills one shared record list. Rows, taps, paging and
 * presence read that list by position, so it is updated before the end of a search is reported.
 * The subclasses choose the context and extra keys and decide what a row shows and what a tap
 * reports.
 */
#include "src/contacts/ui/F2AutoCompleteSelector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/app/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCQuery.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCSection.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCService.h"
#include "src/shell/User/F2UserContext.h"

namespace {

// A missing field and a field of another type both give an empty string, so a malformed record
// still makes a row.
std::string autoCText(const platform::Value& record, const char* key) {
    const auto* value = record.find(key);
    return value && value->isString() ? *value->string() : std::string();
}

}  // namespace

F2AutoCompleteSelector::F2AutoCompleteSelector(std::weak_ptr<F2UserContext> userContext, std::string context,
                                               std::vector<std::string> extraKeys)
    : F2SearchableContactSelector(std::move(userContext)), m_context(std::move(context)), m_extraKeys(std::move(extraKeys)) {}

F2AutoCompleteSelector::~F2AutoCompleteSelector() = default;

// Walks the key and value entries of the record's extraData array. The first entry that has both
// the key and a value decides the result, even when that value is unusable; a later entry with the
// same key is not consulted.
std::optional<std::uint32_t> F2AutoCompleteSelector::extraValue(const platform::Value& record, const std::string& key) {
    const auto* extra = record.find("extraData");
    const auto* entries = extra ? extra->arrayPtr() : nullptr;
    if (!entries) return std::nullopt;
    for (const auto& entry : *entries) {
        const auto* name = entry.find("key");
        const auto* value = entry.find("value");
        if (!name || !name->isString() || *name->string() != key || !value) continue;
        // Outside input: only a whole number that fits a 32-bit id counts.
        if (value->isInteger()) {
            // Read as signed 64-bit so that both bounds are checked before narrowing: 4294967295
            // passes, while -1 and 4294967296 give nothing instead of wrapping round to another
            // id.
            const std::int64_t n = value->intValue();
            if (n < 0 || n > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
            return static_cast<std::uint32_t>(n);
        }
        if (value->isReal()) {
            const double d = value->doubleValue();
            // Here 7.0 counts as 7 and 7.5 gives nothing. The range has to be tested before the
            // cast, since converting a non-finite or out-of-range double to an integer is
            // undefined.
            if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > std::numeric_limits<std::uint32_t>::max())
                return std::nullopt;
            return static_cast<std::uint32_t>(d);
        }
        // Text is not parsed: a value of "42" held as a string gives nothing.
        return std::nullopt;
    }
    return std::nullopt;
}

void F2AutoCompleteSelector::search(const std::string& text) {
    F2SearchableContactSelector::search(text);
    search(text, 0);
}

// Records already held stay in place until the reply arrives, so the rows do not vanish while the
// user types. Empty text is the exception: it clears them and finishes at once, without a query.
void F2AutoCompleteSelector::search(const std::string& text, std::size_t offset) {
    m_searchText = text;
    setHasMoreResults(false);
    if (text.empty()) {
        m_emptySearchText = true;
        // With no latest query, a late failure of an earlier one cannot match and is ignored too.
        m_latestQuery.reset();
        m_lookupResults.clear();
        finishSearch();
        return;
    }
    m_emptySearchText = false;
    auto query = F2MobAutoCQuery::create(text, m_context);
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    // On a phone a new search asks for 0 + 10 records, and the next page, with 10 held, asks for
    // 10 + 10 = 20.
    query->setMaxResults(static_cast<std::int64_t>(offset) + (pad ? kPadPage : kPhonePage));
    for (const auto& key : m_extraKeys) query->addExtraKey(key);
    // Stored before sending, so that a sender that answers at once finds its query to be the
    // latest.
    m_latestQuery = query;
    if (m_querySender) {
        m_querySender(query);
        return;
    }
    // Made at the first query and not in the constructor, since shared_from_this works only once a
    // shared_ptr owns the selector. Later queries reuse this service with the transport it was
    // given here.
    if (!m_dataService) {
        const auto context = userContext();
        m_dataService = F2MobAutoCService::create(std::dynamic_pointer_cast<F2AutoCompleteSelector>(shared_from_this()),
                                                  context ? context->transport() : nullptr);
    }
    m_dataService->getDataForQuery(query);
}

void F2AutoCompleteSelector::fetchNextPageOfResults() {
    // The search switches the flag off again, so scrolling further while a reply is pending does
    // not send the same page twice.
    if (hasMoreResults()) search(m_searchText, m_lookupResults.size());
}

void F2AutoCompleteSelector::didGetAutoCompleteData(const std::vector<F2MobAutoCSection>& sections,
                                                    const std::shared_ptr<F2MobAutoCQuery>& query) {
    // A reply to a cleared text or to an older query would replace the latest results.
    if (m_emptySearchText || !query || query != m_latestQuery) return;
    m_lookupResults.clear();
    bool more = false;
    for (const auto& section : sections) {
        m_lookupResults.insert(m_lookupResults.end(), section.records.begin(), section.records.end());
        // One section with more to give is enough to offer another page.
        more = more || section.hasMore;
    }
    setHasMoreResults(more);
    finishSearch();
    // Comes last, because duplicates have to be looked for among the new records.
    if (const auto owner = delegate()) owner->deDup();
}

void F2AutoCompleteSelector::mobAutoCQueryFailed(const std::shared_ptr<F2MobAutoCQuery>& query, const platform::Error&) {
    // A failure that names no query is taken to concern the latest one. A failed next page also
    // empties the rows held so far.
    if (query && query != m_latestQuery) return;
    m_lookupResults.clear();
    finishSearch();
}

// --- The phone directory.

std::shared_ptr<F2SearchableFonSelector> F2SearchableFonSelector::initWithSelectionCallback(SelectionCallback callback,
                                                                                           std::weak_ptr<F2UserContext> userContext) {
    return std::make_shared<F2SearchableFonSelector>(std::move(callback), std::move(userContext));
}

// These extra keys are the ones read back through extraValue for rows, taps, presence and
// duplicates, so both sides have to change together.
F2SearchableFonSelector::F2SearchableFonSelector(SelectionCallback callback, std::weak_ptr<F2UserContext> userContext)
    : F2AutoCompleteSelector(std::move(userContext), "FON", {"uuid", "nameId"}), m_selectionCallback(std::move(callback)) {}

std::shared_ptr<platform::ui::TableViewCell> F2SearchableFonSelector::cellForRow(platform::ui::TableView& table,
                                                                                const platform::ui::IndexPath& indexPath) {
    auto cell = F2ContactCellView::reuseOrCreateContactCell(table);
    cell->setSearchCell(true);
    // The table may ask for a row that a shorter reply has just removed; it still gets a cell,
    // without a record's text.
    if (indexPath.row() >= m_lookupResults.size()) return cell;
    const auto& record = m_lookupResults[indexPath.row()];
    cell->setTitle(autoCText(record, "keyword"));
    cell->setSubtitle(autoCText(record, "description"));
    cell->setImage(platform::ui::Image::named("contacts_no_photo_icon.png"));
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
    const std::uint32_t uuid = extraValue(record, "uuid").value_or(0);
    cell->uuid = static_cast<std::int32_t>(uuid);
    cell->nameId = static_cast<std::int32_t>(extraValue(record, "nameId").value_or(0));
    cell->peopleId = 0;
    cell->photoId = 0;
    int status = 0;
    std::string badge;
    // An id of 0 stands for a person without a user id, who keeps status 0 and no badge.
    if (uuid != 0) {
        if (const auto it = presenceDictionary().find(uuid); it != presenceDictionary().end()) {
            status = it->second.presence;
            badge = it->second.badge.value_or("");
        }
    }
    cell->setStatus(status);
    cell->setStyle(badge.empty() ? 1 : 0);
    cell->setSubSubtitle(badge);
    return cell;
}

void F2SearchableFonSelector::didSelectIndex(std::size_t index) {
    if (index >= m_lookupResults.size() || !m_selectionCallback) return;
    const std::uint32_t nameId = extraValue(m_lookupResults[index], "nameId").value_or(0);
    if (nameId != 0) m_selectionCallback(nameId);
}

void F2SearchableFonSelector::refreshUserPresence() {
    const auto context = userContext();
    const auto service = context ? context->peoplePresenceService() : nullptr;
    if (!service) return;
    // Dropping the old subscription first makes the new ids replace the old ones. With no results,
    // the selector stays unsubscribed.
    service->unsubscribe(this);
    if (m_lookupResults.empty()) return;
    std::vector<std::uint32_t> uuids;
    for (const auto& record : m_lookupResults)
        if (const std::uint32_t uuid = extraValue(record, "uuid").value_or(0); uuid != 0) uuids.push_back(uuid);
    service->subscribe(std::dynamic_pointer_cast<F2SearchableFonSelector>(shared_from_this()), uuids);
}

void F2SearchableFonSelector::finishSearch() {
    refreshUserPresence();
    didFinishSearching();
}

// Reports through didFinishSearching and not finishSearch, which would subscribe again on every
// presence update.
void F2SearchableFonSelector::gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) {
    setPresenceDictionary(presence);
    didFinishSearching();
}

// Drops the records whose user id is already claimed and returns only the newly kept ids. With 5
// claimed and records 5, 0 and 9, record 5 goes, 0 stays without claiming anything, and the result
// is just 9.
std::optional<F2SearchableContactSelector::UuidList> F2SearchableFonSelector::deDup(platform::ui::TableView& table,
                                                                                   const UuidList& claimed) {
    UuidList out = claimed;
    std::vector<platform::Value> kept;
    for (auto& record : m_lookupResults) {
        const std::uint32_t uuid = extraValue(record, "uuid").value_or(0);
        if (uuid != 0 && std::find(claimed.begin(), claimed.end(), uuid) != claimed.end()) continue;
        if (uuid != 0) out.push_back(uuid);
        kept.push_back(std::move(record));
    }
    // The records were moved out one by one, but the old vector keeps its length, so the sizes can
    // still be compared.
    const bool removed = kept.size() != m_lookupResults.size();
    m_lookupResults = std::move(kept);
    if (removed) table.reloadData();
    // The claimed list followed by the kept ids; the owner appends what it is given.
    return UuidList(out.begin() + static_cast<std::ptrdiff_t>(claimed.size()), out.end());
}

// --- The prospects.

std::shared_ptr<F2SearchableProsSelector> F2SearchableProsSelector::initWithSelectionCallback(SelectionCallback callback,
                                                                                             std::weak_ptr<F2UserContext> userContext) {
    return std::make_shared<F2SearchableProsSelector>(std::move(callback), std::move(userContext));
}

F2SearchableProsSelector::F2SearchableProsSelector(SelectionCallback callback, std::weak_ptr<F2UserContext> userContext)
    : F2AutoCompleteSelector(std::move(userContext), "KXG_SALES_CONTACTS", {"ContactNum", "ProspectNum"}),
      m_selectionCallback(std::move(callback)) {}

std::shared_ptr<platform::ui::TableViewCell> F2SearchableProsSelector::cellForRow(platform::ui::TableView& table,
                                                                                 const platform::ui::IndexPath& indexPath) {
    auto cell = F2ContactCellView::reuseOrCreateContactCell(table);
    cell->setSearchCell(true);
    if (indexPath.row() >= m_lookupResults.size()) return cell;
    const auto& record = m_lookupResults[indexPath.row()];
    cell->setTitle(autoCText(record, "keyword"));
    cell->setSubtitle(autoCText(record, "description"));
    cell->setImage(platform::ui::Image::named("contacts_no_photo_icon.png"));
    cell->setStatus(0);
    cell->setStyle(1);
    cell->setSubSubtitle("");
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
    // The cell may be a reused one that showed a person, so the ids are cleared along with the
    // status and badge.
    cell->uuid = cell->nameId = cell->peopleId = cell->photoId = 0;
    return cell;
}

void F2SearchableProsSelector::didSelectIndex(std::size_t index) {
    if (index >= m_lookupResults.size() || !m_selectionCallback) return;
    const std::uint32_t contact = extraValue(m_lookupResults[index], "ContactNum").value_or(0);
    const std::uint32_t prospect = extraValue(m_lookupResults[index], "ProspectNum").value_or(0);
    // Both numbers are needed: contact 12 with prospect 0 reports nothing.
    if (contact != 0 && prospect != 0) m_selectionCallback(contact, prospect);
}
