/*
 * Turns typed text into contact rows. A search filters the list on the worker queue and hands the
 * outcome to setFiltered on the main queue, which stores the rows, ends the search and renews the
 * presence subscription. The search count links the two halves, so an answer is applied only while
 * its number is still current. Cells, selection and deDup work on m_filteredContacts, while an
 * address book update replaces m_contacts and runs the current text again.
 */
#include "src/contacts/ui/F2SearchableSPDLSelector.h"

#include <algorithm>
#include <cstring>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Thread.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "src/contacts/F2ContactHandlerCallbackBridge.h"
#include "src/contacts/F2ContactListBlockComparator.h"
#include "src/contacts/F2ContactListBlockFilter.h"
#include "src/contacts/F2SPDLSearch.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/User/F2UserContext.h"


// The callback bridge is attached here and not in the constructor because it needs a shared_ptr to
// the selector, which exists only after make_shared returns. With a null handler there is no
// bridge, and cellForRow then skips its request for contact details.
std::shared_ptr<F2SearchableSPDLSelector> F2SearchableSPDLSelector::initWithSelectionCallback(
    SelectionCallback callback, std::shared_ptr<F2SortedContactList> contacts, std::shared_ptr<MSG::cContactHandler> handler,
    std::weak_ptr<F2UserContext> userContext) {
    auto selector = std::make_shared<F2SearchableSPDLSelector>(std::move(callback), std::move(contacts), handler,
                                                               std::move(userContext));
    if (handler)
        selector->m_contactHandlerCallbackBridge = F2ContactHandlerCallbackBridge::create(
            handler, std::static_pointer_cast<F2ContactHandlerCallbackBridgeDelegate>(selector), false);
    return selector;
}

// A null contact list becomes an empty one, since m_contacts is dereferenced without a check both
// here and in the worker block. Its comparator is kept so that contactsUpdated can sort later
// lists the same way.
F2SearchableSPDLSelector::F2SearchableSPDLSelector(SelectionCallback callback, std::shared_ptr<F2SortedContactList> contacts,
                                                   std::shared_ptr<MSG::cContactHandler> handler,
                                                   std::weak_ptr<F2UserContext> userContext)
    : F2SearchableContactSelector(std::move(userContext)),
      m_contacts(contacts ? std::move(contacts) : F2SortedContactList::create({}, true)),
      m_contactsComparator(m_contacts->comparator()), m_contactHandler(std::move(handler)),
      m_selectionCallback(std::move(callback)),
      m_workerQueue(platform::dispatch::Queue::serial(kWorkerQueueLabel)) {}

F2SearchableSPDLSelector::~F2SearchableSPDLSelector() = default;

void F2SearchableSPDLSelector::search(const std::string& text) {
    F2SearchableContactSelector::search(text);
    // The number is checked twice, before filtering and before applying. If "a", "ab" and "abc"
    // become searches 1, 2 and 3 while 1 is already filtering, 1 is dropped in apply, 2 returns
    // without filtering because the count is 3, and 3 alone reaches setFiltered.
    const std::uint32_t number = ++_searchCount;
    m_currenrtSearchText = text;
    std::weak_ptr<F2SearchableSPDLSelector> weak = std::static_pointer_cast<F2SearchableSPDLSelector>(shared_from_this());
    // The block carries its own pointer to the list, so the worker does not read m_contacts, which
    // contactsUpdated may replace on the main thread meanwhile. The weak pointer lets a queued
    // search lapse once the selector is gone.
    m_workerQueue->async([weak, number, contacts = m_contacts, filter = F2SPDLSearch::filterForText(text),
                          comparator = F2SPDLSearch::comparatorForText(text)] {
        const auto self = weak.lock();
        if (!self) return;
        if (self->searchCount() != number) {
            KXLOG_INFO(KXConsoleCategory::MESSAGE, "Search count not equal dropping no redundant search");
            return;
        }
        std::shared_ptr<F2SortedContactList> filtered = contacts->subsetWithFilter(*filter, comparator);
        // A newer search may have started while this one was filtering: its answer alone ends the
        // search, or an older text's rows would show (and count as final) until it arrives.
        auto apply = [weak, number, filtered] {
            const auto strong = weak.lock();
            if (strong && strong->searchCount() == number) strong->setFiltered(filtered);
        };
        platform::dispatch::Queue::main()->async(std::move(apply));
    });
}

void F2SearchableSPDLSelector::setFiltered(std::shared_ptr<F2SortedContactList> filtered) {
    // The rows are stored before the finish is announced, so anything reacting to it that asks for
    // resultCount gets the new number. Presence comes last because it reads the uuids of these
    // rows.
    m_filteredContacts = std::move(filtered);
    didFinishSearching();
    refreshUserPresence();
}

std::size_t F2SearchableSPDLSelector::resultCount() const { return m_filteredContacts ? m_filteredContacts->count() : 0; }

std::optional<std::string> F2SearchableSPDLSelector::displayName() const {
    const auto context = userContext();
    return std::string(context && context->isInternal() ? "SPDL" : "Contacts");
}

void F2SearchableSPDLSelector::refreshUserPresence() {
    const auto context = userContext();
    const auto service = context ? context->peoplePresenceService() : nullptr;
    if (!service) return;
    // The previous subscription ends before the new one starts, as a new result can hold quite
    // different people. Contacts with uuid 0 are left out of the new list, since 0 stands for
    // having no id here.
    service->unsubscribe(this);
    std::vector<std::uint32_t> uuids;
    if (m_filteredContacts)
        for (const auto& contact : m_filteredContacts->contacts())
            if (contact && contact->getUUID().value != 0) uuids.push_back(contact->getUUID().value);
    service->subscribe(std::static_pointer_cast<F2SearchableSPDLSelector>(shared_from_this()), uuids);
}

// An index without a contact clears the selection and calls nothing. A contact without a presence
// record is reported with presence 0, the same value its cell shows as status.
void F2SearchableSPDLSelector::didSelectIndex(std::size_t index) {
    m_selectedContact.reset();
    const auto contact = m_filteredContacts ? m_filteredContacts->contactAtIndex(index) : nullptr;
    if (!contact || !m_selectionCallback) return;
    const auto record = presenceDictionary().find(contact->getUUID().value);
    m_selectionCallback(contact, record == presenceDictionary().end() ? 0 : record->second.presence);
}

// Drops the rows whose uuid is already in claimed and returns the uuids that stay. With rows 7, 0
// and 9 and claimed {9}, the rows become 7 and 0, the result is {7} and the table reloads. A uuid
// of 0 cannot be matched, so such a row stays but is not reported.
std::optional<F2SearchableContactSelector::UuidList> F2SearchableSPDLSelector::deDup(platform::ui::TableView& table,
                                                                                     const UuidList& claimed) {
    UuidList kept;
    if (!m_filteredContacts) return kept;
    F2SortedContactList::ContactList remaining;
    bool removed = false;
    for (const auto& contact : m_filteredContacts->contacts()) {
        const std::uint32_t uuid = contact ? contact->getUUID().value : 0;
        if (uuid != 0 && std::find(claimed.begin(), claimed.end(), uuid) != claimed.end()) {
            removed = true;
            continue;
        }
        remaining.push_back(contact);
        if (uuid != 0) kept.push_back(uuid);
    }
    // The kept contacts stay in result order.
    m_filteredContacts = F2SortedContactList::create(remaining, false);
    if (removed) table.reloadData();
    return kept;
}

void F2SearchableSPDLSelector::setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) {
    if (!personage || !m_contactHandler) {
        setSelectedContact(nullptr);
        return;
    }
    // The alias is tried first and the uuid is the fallback. If neither finds a contact, the null
    // result clears the selection.
    auto contact = m_contactHandler->GetContactByAlias(personage->alias);
    if (!contact) contact = m_contactHandler->GetContactByUUID(personage->uuid);
    setSelectedContact(contact);
}

void F2SearchableSPDLSelector::contactsUpdated(const ContactList& contacts) {
    // The list is built on the calling thread, which for bridge calls is the handler's, and only
    // the finished pointer is passed to the main thread.
    auto list = F2SortedContactList::create(contacts, m_contactsComparator, true);
    std::weak_ptr<F2SearchableSPDLSelector> weak = std::static_pointer_cast<F2SearchableSPDLSelector>(shared_from_this());
    auto apply = [weak, list] {
        const auto self = weak.lock();
        if (!self) return;
        self->m_contacts = list;
        self->didUpdateResults();
        // Searching the same text again brings the visible rows up to date with the new list. It
        // also raises the search count, so a filter still running over the old list cannot
        // overwrite them.
        if (!self->m_currenrtSearchText.empty()) self->search(self->m_currenrtSearchText);
    };
    if (platform::isMainThread()) apply();
    else platform::dispatch::Queue::main()->async(std::move(apply));
}

void F2SearchableSPDLSelector::contactDetailsReceived(const ContactPtr& contact) {
    if (!contact || !contact->hasDetails()) return;
    std::int32_t photoId = 0;
    {
        // The contact's lock covers just this read and is released before any work is started or
        // queued.
        cLockableGuard guard(*contact);
        photoId = contact->getProfilePhotoId();
    }
    if (photoId == 0) return;
    const std::uint32_t photo = static_cast<std::uint32_t>(photoId), uuid = contact->getUUID().value;
    std::weak_ptr<F2SearchableContactSelector> weak = weak_from_this();
    // Photo requests start on the main thread, where the transaction callback lives.
    auto start = [weak, photo, uuid] {
        if (const auto self = weak.lock()) self->fetchPhoto(photo, uuid);
    };
    if (platform::isMainThread()) start();
    else platform::dispatch::Queue::main()->async(std::move(start));
}

std::shared_ptr<platform::ui::TableViewCell> F2SearchableSPDLSelector::cellForRow(platform::ui::TableView& table,
                                                                                 const platform::ui::IndexPath& indexPath) {
    auto cell = makeCell(table);
    cell->setSearchCell(true);
    const auto contact = m_filteredContacts ? m_filteredContacts->contactAtIndex(indexPath.row()) : nullptr;
    if (!contact) return cell;
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
    // Group rows return early: they get a fixed title and icon, and take no part in presence,
    // badges or photos.
    if (contact->isGroup()) {
        cell->setTitle("GROUP");
        cell->setSubtitle(contact->getAlias());
        cell->setImage(platform::ui::Image::named("zq_ic_contact_pchat.png"));
        cell->setStatus(0);
        return cell;
    }
    // The base cell class has three text lines: name, alias and badge or firm. Other cells have no
    // place for the alias, so the badge or firm takes the subtitle, and the photo step below is
    // skipped.
    const bool exact = usesBaseCellClass();
    if (exact) cell->setSubtitle(contact->getAlias());
    cell->setTitle(contact->getFullName());

    std::string badge;
    if (contact->getBadgeExpiry() >= static_cast<std::int64_t>(platform::Date::now().secondsSince1970))
        badge = contact->getBadge();
    int status = 0;
    const std::uint32_t uuid = contact->getUUID().value;
    if (uuid != 0) {
        const auto record = presenceDictionary().find(uuid);
        if (record != presenceDictionary().end()) {
            status = record->second.presence;
            // A presence record overrides the contact's own badge even when it carries none. A
            // contact with an unexpired badge and a record without one therefore ends with an
            // empty badge and shows its firm name in style 1.
            badge = record->second.badge.value_or("");
        }
    }
    cell->setStatus(status);
    std::string third;
    if (!badge.empty()) {
        cell->setStyle(0);
        third = badge;
    } else {
        cell->setStyle(1);
        cLockableGuard guard(*contact);
        third = contact->getFirmName();
    }
    if (exact) cell->setSubSubtitle(third);
    else cell->setSubtitle(third);

    if (exact) {
        std::int32_t photoId = 0;
        {
            cLockableGuard guard(*contact);
            photoId = contact->getProfilePhotoId();
        }
        if (auto image = getPhotoIfAvailable(static_cast<std::uint32_t>(photoId))) {
            cell->setImage(std::move(image));
        } else {
            cell->setImage(platform::ui::Image::named("contacts_no_photo_icon.png"));
            // No requests start while the table is being dragged, so rows passing by keep the
            // placeholder. Otherwise a known photo id is fetched at once, and an id of 0 asks for
            // the contact's details, whose arrival in contactDetailsReceived starts the fetch.
            if (!table.isDragging()) {
                if (photoId != 0) fetchPhoto(static_cast<std::uint32_t>(photoId), uuid);
                else if (m_contactHandlerCallbackBridge) m_contactHandlerCallbackBridge->requestContactDetails(contact);
            }
        }
    }
    // The selection is matched by object, not by uuid, so another object for the same person does
    // not count as selected.
    if (m_selectedContact && m_selectedContact.get() == contact.get())
        table.selectRow(indexPath, false, platform::ui::TableViewScrollPosition::None);
    return cell;
}
