/*
 * Merges the row lists of several child providers into one list per section and sends each
 * question about a row to the child that owns its id. Rows travel down in two steps:
 * determineWhichRowsToShow has the children rebuild their lists, then refreshSections copies those
 * ids into m_sectionRows, fills m_idDict and drops repeats. Table calls turn a position into an
 * owner and an id and finish in that child. Events climb the other way, because the composite is
 * its children's delegate. Until a first refreshSections has filled m_idDict, no row has an owner.
 */
#include "src/contacts/ui/CompositeDataProvider.h"

#include <set>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "platform/ui/TableView.h"
#include "src/mail/MSGManager/cPersonage.h"

// Children are shared and may outlive the composite, so each is detached from it here.
CompositeDataProvider::~CompositeDataProvider() {
    for (const auto& child : m_dataProviders) child->setDelegate({});
}

// weak_from_this yields the ContactDataProvider base, which is unrelated to the delegate
// interface, so the pointer is cast down to the composite and then converted up to its other base.
// The result is empty while no shared_ptr owns the object, as during construction.
std::weak_ptr<ContactDataProviderDelegate> CompositeDataProvider::selfAsDelegate() {
    std::shared_ptr<ContactDataProviderDelegate> self = std::dynamic_pointer_cast<CompositeDataProvider>(weak_from_this().lock());
    return self;
}

// The order of calls sets precedence, since every lookup walks the children from first to last. A
// new child's rows join the card only at the next refreshSections.
void CompositeDataProvider::appendDataProvider(const std::shared_ptr<ContactDataProvider>& child) {
    if (!child) return;
    child->setDelegate(selfAsDelegate());
    m_dataProviders.push_back(child);
}

// The outside delegate stays with the composite; children get the composite itself. Wiring them
// again also reaches children appended before a shared_ptr owned this object, when selfAsDelegate
// was still empty.
void CompositeDataProvider::setDelegate(std::weak_ptr<ContactDataProviderDelegate> delegate) {
    ContactDataProvider::setDelegate(std::move(delegate));
    const auto self = selfAsDelegate();
    for (const auto& child : m_dataProviders) child->setDelegate(self);
}

// Null both for an id that no child has listed and for an owner that is gone, as the map holds
// weak references.
std::shared_ptr<ContactDataProvider> CompositeDataProvider::ownerOfRowID(std::int32_t rowId) const {
    const auto it = m_idDict.find(rowId);
    return it == m_idDict.end() ? nullptr : it->second.lock();
}

// The getter points to a virtual member, so each call reaches the child's override. An empty
// string counts as not knowing: answers "", "A", "B" give "A", and the third child is not asked.
template <typename T>
T CompositeDataProvider::firstText(T (ContactDataProvider::*getter)() const) const {
    for (const auto& child : m_dataProviders) {
        T text = ((*child).*getter)();
        if (!text.empty()) return text;
    }
    return {};
}

// Zero stands for unknown, so answers 0, 0, 7 give 7. The test is for non-zero, not positive, so a
// negative number would count as an answer.
template <typename T>
T CompositeDataProvider::firstNonZero(T (ContactDataProvider::*getter)() const) const {
    for (const auto& child : m_dataProviders) {
        const T value = ((*child).*getter)();
        if (value != 0) return value;
    }
    return 0;
}

std::string CompositeDataProvider::name() const { return firstText(&ContactDataProvider::name); }
std::string CompositeDataProvider::firm() const { return firstText(&ContactDataProvider::firm); }
std::string CompositeDataProvider::alias() const { return firstText(&ContactDataProvider::alias); }
std::string CompositeDataProvider::email() const { return firstText(&ContactDataProvider::email); }
std::string CompositeDataProvider::badge() const { return firstText(&ContactDataProvider::badge); }
std::string CompositeDataProvider::outCode() const { return firstText(&ContactDataProvider::outCode); }
std::string CompositeDataProvider::jobTitle() const { return firstText(&ContactDataProvider::jobTitle); }
std::string CompositeDataProvider::contactId() const { return firstText(&ContactDataProvider::contactId); }
std::int64_t CompositeDataProvider::uuid() const { return firstNonZero(&ContactDataProvider::uuid); }
std::int32_t CompositeDataProvider::fonid() const { return firstNonZero(&ContactDataProvider::fonid); }
std::uint32_t CompositeDataProvider::peopleid() const { return firstNonZero(&ContactDataProvider::peopleid); }
std::int32_t CompositeDataProvider::photoID() const { return firstNonZero(&ContactDataProvider::photoID); }

// The record comes whole from one child and is not blended, so it may come from a different child
// than name() or uuid().
std::shared_ptr<const MSG::cPersonage> CompositeDataProvider::obtainPersonage() const {
    for (const auto& child : m_dataProviders)
        if (auto personage = child->obtainPersonage()) return personage;
    return nullptr;
}

std::optional<std::string> CompositeDataProvider::valueForSection(std::int32_t section, std::int32_t rowId) const {
    const auto owner = ownerOfRowID(rowId);
    return owner ? owner->valueForSection(section, rowId) : std::nullopt;
}

std::optional<std::string> CompositeDataProvider::keyForSection(std::int32_t section, std::int32_t rowId) const {
    const auto owner = ownerOfRowID(rowId);
    return owner ? owner->keyForSection(section, rowId) : std::nullopt;
}

void CompositeDataProvider::selectedForSection(std::int32_t section, std::int32_t rowId) {
    if (const auto owner = ownerOfRowID(rowId)) owner->selectedForSection(section, rowId);
}

// Group members and news have one owner found through a marker id, and the table row itself is
// passed on as the id: row 2 of the news section gives the owner of ContactRowNewsHeadline and 2.
// Elsewhere the merged list turns the row into a fact id. A position outside the card gives a null
// owner, which callers must test.
std::pair<std::shared_ptr<ContactDataProvider>, std::int32_t> CompositeDataProvider::routeForIndexPath(
    const platform::ui::IndexPath& indexPath) const {
    const std::size_t section = indexPath.section();
    const auto row = static_cast<std::int32_t>(indexPath.row());
    if (section == ContactSectionGroupMembers) return {ownerOfRowID(ContactRowGroupMember), row};
    if (section == ContactSectionNews) return {ownerOfRowID(ContactRowNewsHeadline), row};
    if (section >= ContactSectionCount) return {nullptr, 0};
    const RowList& rows = m_sectionRows[section];
    if (indexPath.row() >= rows.size()) return {nullptr, 0};
    return {ownerOfRowID(rows[indexPath.row()]), rows[indexPath.row()]};
}

std::optional<std::string> CompositeDataProvider::valueForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const {
    const auto [owner, rowId] = routeForIndexPath(indexPath);
    return owner ? owner->valueForSection(static_cast<std::int32_t>(indexPath.section()), rowId) : std::nullopt;
}

// A group member's key is asked for by its index; all other sections go through the merged list
// and the row id found there.
std::optional<std::string> CompositeDataProvider::keyForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const {
    const std::size_t section = indexPath.section();
    if (section == ContactSectionGroupMembers) {
        const auto owner = ownerOfRowID(ContactRowGroupMember);
        return owner ? owner->keyForSection(ContactSectionGroupMembers, static_cast<std::int32_t>(indexPath.row()))
                     : std::nullopt;
    }
    if (section >= ContactSectionCount || indexPath.row() >= m_sectionRows[section].size()) return std::nullopt;
    return keyForSection(static_cast<std::int32_t>(section), m_sectionRows[section][indexPath.row()]);
}

// Members are counted by their owner, because the merged list holds row ids and not the people.
// The count is 0 until some child has listed ContactRowGroupMember.
std::size_t CompositeDataProvider::numberOfRows(platform::ui::TableView& tableView, std::size_t section) {
    if (section == ContactSectionGroupMembers) {
        const auto owner = ownerOfRowID(ContactRowGroupMember);
        return owner ? owner->numberOfRows(tableView, section) : 0;
    }
    return section < ContactSectionCount ? m_sectionRows[section].size() : 0;
}

void CompositeDataProvider::didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    const auto [owner, rowId] = routeForIndexPath(indexPath);
    if (owner) owner->selectedForSection(static_cast<std::int32_t>(indexPath.section()), rowId);
}

void CompositeDataProvider::requestDetails() {
    for (const auto& child : m_dataProviders) child->requestDetails();
}

// The children must finish rebuilding before the merge, which reads their lists as they stand.
// m_idDict survives, so an id keeps its owner across rebuilds.
void CompositeDataProvider::determineWhichRowsToShow() {
    clearRows();
    for (const auto& child : m_dataProviders) child->determineWhichRowsToShow();
    refreshSections();
}

// Copies ids in child order, repeats included. An id listed by two children appears twice here,
// and both entries resolve to the same owner.
void CompositeDataProvider::refreshSection(std::size_t section) {
    RowList& merged = m_sectionRows[section];
    merged.clear();
    for (const auto& child : m_dataProviders) {
        for (const std::int32_t rowId : child->rowsInSection(section)) {
            merged.push_back(rowId);
            // Assignment lets the biography take the birthday even from an earlier child, while
            // try_emplace leaves an existing owner in place, so a later child cannot take it back.
            if (rowId == ContactRowBirthday && child->isBioDataProvider()) m_idDict[rowId] = child;
            else m_idDict.try_emplace(rowId, child);
        }
    }
}

// Compares exact text, either the value or the label. By label, ids 8 and 45 both read "Job
// Title", so in a section listing 8 and then 45 only 8 stays.
void CompositeDataProvider::dedupSection(std::size_t section, bool byValue) {
    const auto s = static_cast<std::int32_t>(section);
    std::set<std::string> seen;
    RowList kept;
    for (const std::int32_t rowId : m_sectionRows[section]) {
        const auto text = byValue ? valueForSection(s, rowId) : keyForSection(s, rowId);
        // A row without text has nothing to compare, so it is kept rather than treated as a repeat
        // of another such row.
        if (!text) {
            kept.push_back(rowId);
            continue;
        }
        // Dropped rows count too: a text seen at any earlier position repeats.
        if (seen.insert(*text).second) kept.push_back(rowId);
    }
    m_sectionRows[section] = std::move(kept);
}

// All sections are merged before any is thinned, because dedupSection asks owners for their text
// and needs m_idDict filled. Sections not named here keep their repeats.
void CompositeDataProvider::refreshSections() {
    for (std::size_t s = 0; s < ContactSectionCount; ++s) refreshSection(s);
    for (const auto s : {ContactSectionEmails, ContactSectionPhones, ContactSectionAddresses}) dedupSection(s, true);
    for (const auto s : {ContactSectionSpare, ContactSectionJob, ContactSectionDetails}) dedupSection(s, false);
}

void CompositeDataProvider::dataUpdated() {
    // Children answer on their services' threads; the merged rows are the table's, on the main one.
    if (!platform::Thread::isMain()) {
        // The weak reference keeps a queued update from prolonging the card's life; if the card is
        // gone by then, the task does nothing. The cast is needed because dataUpdated belongs to
        // the composite, not to ContactDataProvider.
        const std::weak_ptr<ContactDataProvider> weak = weak_from_this();
        platform::dispatch::Queue::main()->async([weak] {
            if (const auto self = std::dynamic_pointer_cast<CompositeDataProvider>(weak.lock())) self->dataUpdated();
        });
        return;
    }
    // Merges before telling the delegate, so that a table reloaded in response already sees the
    // new rows. The children's lists are only read here, not rebuilt.
    refreshSections();
    if (const auto d = delegate()) d->dataUpdated();
}

// Tells all children first, then the delegate. The loop runs over a copy because a child's
// reaction could lead to appendDataProvider, which would invalidate iterators into the live
// vector.
void CompositeDataProvider::uuidChanged(MSG::UUID uuid) {
    const auto children = m_dataProviders;
    for (const auto& child : children) child->uuidChanged(uuid);
    if (const auto d = delegate()) d->uuidChanged(uuid);
}

void CompositeDataProvider::fonidChanged(std::uint32_t fonid) {
    const auto children = m_dataProviders;
    for (const auto& child : children) child->fonidChanged(fonid);
    if (const auto d = delegate()) d->fonidChanged(fonid);
}

void CompositeDataProvider::peopleidChanged(std::uint32_t peopleid) {
    const auto children = m_dataProviders;
    for (const auto& child : children) child->peopleidChanged(peopleid);
    if (const auto d = delegate()) d->peopleidChanged(peopleid);
}

// This relay and those below run on the calling thread, unlike dataUpdated, and an event is
// dropped when no delegate is left.
void CompositeDataProvider::pushContactListForArray(const std::vector<F2FonContactInfo>& people, const std::string& title) {
    if (const auto d = delegate()) d->pushContactListForArray(people, title);
}

void CompositeDataProvider::launchComposeControllerWithEmailAddress(const std::string& email) {
    if (const auto d = delegate()) d->launchComposeControllerWithEmailAddress(email);
}

void CompositeDataProvider::pushContactViewForPerson(const std::shared_ptr<const MSG::cPersonage>& personage) {
    if (const auto d = delegate()) d->pushContactViewForPerson(personage);
}

void CompositeDataProvider::launchNewsForSUID(const std::string& suid, const std::shared_ptr<F2NewsHeadlineList>& headlineList,
                                              std::uint32_t index) {
    if (const auto d = delegate()) d->launchNewsForSUID(suid, headlineList, index);
}

void CompositeDataProvider::launchNewsForPersonId(std::uint32_t personId, const std::string& name) {
    if (const auto d = delegate()) d->launchNewsForPersonId(personId, name);
}
