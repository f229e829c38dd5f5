/*
 * Drives a contact table lent to it: index paths go through the sections to positions in a sorted
 * contact list, rows are drawn from there, and a tap hands the contact and its presence to a
 * callback. becomeActiveFor takes a table and resignBeingActive gives it back; while m_tableView
 * is empty, reloads and presence subscriptions are skipped. When scrolling settles,
 * refreshVisibleContactData asks for missing photos and renews the presence subscription for the
 * rows on screen. Answers land in the shared image cache or m_presenceDictionary and lead to one
 * delayed reload. The photo ids being fetched are kept in m_photoLookupSet under
 * m_photoLookupMutex.
 */
#include "src/contacts/ui/F2ContactSelectionListController.h"

#include "platform/foundation/Bundle.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "src/contacts/F2ContactHandlerCallbackBridge.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2EmptyContactsListCell.h"
#include "src/contacts/ui/F2TableHandover.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/transport/Communication/Requests/PEOPLE/PeoplePhotoRequest.h"
#include "src/transport/Communication/Responses/PEOPLE/PeoplePhotoResponse.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

using namespace platform::ui;

namespace {


// The side index's letters: the bundle's translation of the alphabet, its ASCII letters only (the
// index is one byte a letter), the alphabet itself when none is left.
std::string listAlphabet() {
    const std::string key = F2ContactSelectionSections::kAlphabet;
    std::string letters;
    for (const char c : platform::Bundle::main().localizedString(key))
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) letters.push_back(c);
    return letters.empty() ? key : letters;
}

// System 7.0 mishandles a table's side index (taps land on the wrong section), so there it has none.
bool listSideIndexBroken() { return F2DeviceSystemMajorVersion() == 7 && F2DeviceSystemMinorVersion() == 0; }

// Ids of zero or below become 0, which callers read as "no photo"; a plain cast would turn -1 into
// 4294967295 and request it. The contact is locked only for this read.
std::uint32_t listPhotoIdOf(const MSG::cContact& contact) {
    cLockableGuard guard(contact);
    const std::int32_t id = contact.getProfilePhotoId();
    return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

}  // namespace

// Creation takes two steps because the photo callback and the address-book bridge need a shared
// pointer to the list, which does not exist yet inside the constructor. A list made with the
// constructor alone has neither of them.
std::shared_ptr<F2ContactSelectionListController> F2ContactSelectionListController::initWithContacts(
    std::shared_ptr<F2SortedContactList> contacts, SelectionCallback callback, const std::shared_ptr<F2UserContext>& userContext,
    std::shared_ptr<MSG::cContactHandler> contactHandler) {
    // A handler passed in wins over the message manager's. It may still be null afterwards: then
    // no bridge is made, contact details are not requested and setSelectedPersonage finds nobody.
    if (!contactHandler && userContext && userContext->messageManager()) contactHandler = userContext->messageManager()->contactHandler();
    auto list = std::make_shared<F2ContactSelectionListController>(std::move(contacts), std::move(callback), userContext,
                                                                   std::move(contactHandler));
    list->m_photoCallback = CocoaTransactionCallback::create(list, &F2ContactSelectionListController::photoResponse, true);
    if (list->m_contactHandler)
        list->mContactHandlerCallbackBridge = F2ContactHandlerCallbackBridge::create(
            list->m_contactHandler, std::static_pointer_cast<F2ContactHandlerCallbackBridgeDelegate>(list), false);
    return list;
}

// A null list is replaced by an empty one, so m_contacts can be used without a test. m_sections is
// built from m_contacts, so the class must declare m_contacts first: members are initialised in
// declaration order, not in the order written here.
F2ContactSelectionListController::F2ContactSelectionListController(std::shared_ptr<F2SortedContactList> contacts,
                                                                   SelectionCallback callback,
                                                                   const std::shared_ptr<F2UserContext>& userContext,
                                                                   std::shared_ptr<MSG::cContactHandler> contactHandler)
    : m_contactSelectionCallback(std::move(callback)),
      m_contacts(contacts ? std::move(contacts) : F2SortedContactList::create({}, true)),
      m_contactHandler(std::move(contactHandler)),
      m_sections(m_contacts->contacts(), listAlphabet()),
      m_userContext(userContext) {}

// Everything that knows this object by address is detached here: the presence service, the delayed
// reload, the table and the photo callback. The watches are dropped before the table's delegate
// and data source are cleared, so that this clearing is not reported back to the list.
F2ContactSelectionListController::~F2ContactSelectionListController() {
    stopMonitoring();
    platform::RunLoop::main().cancelPerforms(this);
    if (m_tableView) {
        m_watchDelegate.reset();
        m_watchDataSource.reset();
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
    }
    if (m_photoCallback) m_photoCallback->deRegisterTarget();
}

// --- Selection controller.

void F2ContactSelectionListController::becomeActiveFor(const std::shared_ptr<TableView>& tableView) {
    // A null table, or a call while already active, changes nothing. Moving to another table
    // therefore takes resignBeingActive first.
    if (isActive() || !tableView) return;
    const auto self = shared_from_this();
    m_tableView = tableView;
    tableView->setTableHeaderView(nullptr);
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    // The watches are members of this list, so a strong pointer in their closure would keep the
    // list alive through itself.
    const std::weak_ptr<F2ContactSelectionListController> weak = self;
    // The casts matter: with several base classes, this object seen as a data source and as a
    // delegate can have two different addresses, and the watch needs the ones that belong to those
    // roles.
    auto [watchDelegate, watchDataSource] = F2TableHandover::watch(
        *tableView, static_cast<const TableViewDataSource*>(this), static_cast<const TableViewDelegate*>(this), [weak] {
            if (const auto list = weak.lock()) list->forgetTable();
        });
    m_watchDelegate = std::move(watchDelegate);
    m_watchDataSource = std::move(watchDataSource);
    // The reload comes first so that the visible rows examined next are those of this list's
    // contacts, not of whatever the table showed before.
    reloadTable();
    refreshVisibleContactData();
}

// Drops only this list's side and leaves the table untouched, because when a watch calls this the
// table may already serve another owner.
void F2ContactSelectionListController::forgetTable() {
    m_watchDelegate.reset();
    m_watchDataSource.reset();
    m_tableView.reset();
}

void F2ContactSelectionListController::resignBeingActive() {
    platform::RunLoop::main().cancelPerforms(this);
    // forgetTable empties m_tableView, so this copy is what still reaches the table for the
    // clearing below. By then the watches are gone and do not see it.
    const auto table = m_tableView;
    forgetTable();
    if (!table) return;
    table->setTableHeaderView(nullptr);
    table->setDelegate({});
    table->setDataSource({});
}

// Also runs from the destructor, so it passes the plain pointer; shared_from_this would throw
// there. If the user context is already gone there is nothing to unsubscribe from.
void F2ContactSelectionListController::stopMonitoring() {
    if (const auto context = m_userContext.lock())
        if (const auto& service = context->peoplePresenceService()) service->unsubscribe(this);
}

// Only remembers the contact; the row is selected when cellForRow draws it, hence the redraw.
void F2ContactSelectionListController::setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact) {
    m_selectedContact = contact;
    timedRedraw();
}

// The alias is tried first, then the user id; an empty alias or an id of 0 is not looked up. A
// null personage or one without a match clears the selection.
void F2ContactSelectionListController::setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) {
    ContactPtr contact;
    if (personage && m_contactHandler) {
        if (!personage->alias.empty()) contact = m_contactHandler->GetContactByAlias(personage->alias);
        if (!contact && personage->uuid != 0) contact = m_contactHandler->GetContactByUUID(personage->uuid);
    }
    setSelectedContact(contact);
}

void F2ContactSelectionListController::setInSearchMode(bool inSearchMode) {
    if (m_inSearchMode == inSearchMode) return;
    m_inSearchMode = inSearchMode;
    if (m_tableView) m_tableView->reloadData();  // the side index comes or goes
}

void F2ContactSelectionListController::reloadContacts(std::shared_ptr<F2SortedContactList> contacts) {
    m_contacts = contacts ? std::move(contacts) : F2SortedContactList::create({}, true);
    m_selectedContact.reset();
    // The sections yield positions in the contact list, so they must be rebuilt whenever
    // m_contacts is replaced; old ones would point at the wrong people or past the end.
    m_sections = F2ContactSelectionSections(m_contacts->contacts(), listAlphabet());
    refreshVisibleContactData();
    timedRedraw();
}

// Null when the sections have no such row. That can happen between a change of contacts and the
// delayed table reload, so callers test the result.
F2ContactSelectionListController::ContactPtr F2ContactSelectionListController::findContactAtIndexPath(const IndexPath& indexPath) const {
    const auto position = m_sections.positionOf(indexPath.section(), indexPath.row());
    return position ? m_contacts->contactAtIndex(*position) : nullptr;
}

// --- Redraws.

void F2ContactSelectionListController::timedRedraw() {
    auto& loop = platform::RunLoop::main();
    // Each call drops the waiting reload and starts the delay again, so a burst of answers costs
    // one reload, kRedrawDelay after the last of them. The plain pointer given with the new one is
    // only the key for this cancelling; the weak pointer tells whether the list still exists.
    loop.cancelPerforms(this);
    if (!m_tableView) return;
    const std::weak_ptr<F2ContactSelectionListController> weak = shared_from_this();
    loop.performAfter(kRedrawDelay, [weak] {
        if (const auto list = weak.lock()) list->reloadTable();
    }, this);
}

void F2ContactSelectionListController::reloadTable() {
    if (!m_tableView) return;
    m_tableView->reloadData();
    setupTableViewForNoContacts();
}

void F2ContactSelectionListController::setupTableViewForNoContacts() {
    if (!m_tableView) return;
    if (m_contacts->count() > 0) {
        m_tableView->setTableHeaderView(nullptr);
        return;
    }
    // A header already in place is kept, so repeated reloads of an empty list do not build a new
    // hint each time.
    if (!m_tableView->tableHeaderView()) m_tableView->setTableHeaderView(F2EmptyContactsListCell::cellWithMessage(kEmptyHint));
}

// --- Presence.

void F2ContactSelectionListController::gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) {
    // The new map replaces the old one whole: a contact missing from it goes back to status 0 and
    // the badge of its address-book entry.
    m_presenceDictionary = presence;
    timedRedraw();
}

void F2ContactSelectionListController::refreshUserPresence() {
    const auto context = m_userContext.lock();
    const auto service = context ? context->peoplePresenceService() : nullptr;
    if (!service) return;
    // The old subscription goes first, so rows scrolled off screen are no longer followed. Without
    // a table or usable ids the list then stays unsubscribed. With visible user ids 12, 0 and 40,
    // only 12 and 40 are subscribed.
    service->unsubscribe(this);
    if (!m_tableView) return;
    std::vector<std::uint32_t> uuids;
    for (const auto& indexPath : m_tableView->indexPathsForVisibleRows())
        if (const auto contact = findContactAtIndexPath(indexPath); contact && contact->getUUID().value != 0)
            uuids.push_back(contact->getUUID().value);
    if (!uuids.empty()) service->subscribe(std::static_pointer_cast<F2PeoplePresenceSubscriber>(shared_from_this()), uuids);
}

// --- Photos.

std::set<std::uint32_t> F2ContactSelectionListController::photosInFlight() const {
    std::lock_guard lock(m_photoLookupMutex);
    return m_photoLookupSet;
}

// The id enters the set before the request starts and leaves it in photoResponse, or below if
// nothing was started. An id left behind would block later requests for that photo. If two rows
// share photo 77, the first call inserts it and the second returns at once.
void F2ContactSelectionListController::requestPhoto(std::uint32_t photoId, std::uint32_t uuid) {
    if (photoId == 0) return;
    {
        std::lock_guard lock(m_photoLookupMutex);
        if (!m_photoLookupSet.insert(photoId).second) return;  // one request per photo id at a time
    }
    // The lock is released before starting, because photoResponse takes the same mutex and the
    // answer may come before the start call returns.
    bool started = false;
    // A starter, when set, takes the place of the transaction; returning false means no answer
    // will come, and the id is freed.
    if (m_photoStarter) {
        started = m_photoStarter(photoId, uuid);
    } else if (const auto manager = TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME)) {
        manager->startTransaction(PeoplePhotoRequest::create(photoId, static_cast<std::int32_t>(uuid)), m_photoCallback, true, true,
                                  false, true, 3000);
        started = true;
    }
    if (!started) {
        std::lock_guard lock(m_photoLookupMutex);
        m_photoLookupSet.erase(photoId);
    }
}

// Without details the photo id may not be known yet, so the details are requested first and
// contactDetailsReceived carries on from there. This is why cellForRow may call this for a contact
// whose photo id is still 0.
void F2ContactSelectionListController::fetchPhotoForContact(const ContactPtr& contact) {
    if (!contact) return;
    if (!contact->hasDetails()) {
        if (mContactHandlerCallbackBridge) mContactHandlerCallbackBridge->requestContactDetails(contact);
        return;
    }
    requestPhoto(listPhotoIdOf(*contact), contact->getUUID().value);
}

void F2ContactSelectionListController::contactDetailsReceived(const ContactPtr& contact) {
    // A contact that still has no details is dropped, not requested again, so a failed lookup
    // cannot go round in circles.
    if (!contact || !contact->hasDetails()) return;
    requestPhoto(listPhotoIdOf(*contact), contact->getUUID().value);
}

void F2ContactSelectionListController::photoResponse(const std::shared_ptr<CocoaTransactionResult>& cocoaResult) {
    const auto result = cocoaResult ? cocoaResult->getTransactionResult() : nullptr;
    const auto request = result ? std::dynamic_pointer_cast<PeoplePhotoRequest>(result->getRequest()) : nullptr;
    if (!request) return;
    bool stored = false;
    {
        std::lock_guard lock(m_photoLookupMutex);
        // Freed before the outcome is examined, so a photo whose request failed can be asked for
        // again.
        m_photoLookupSet.erase(static_cast<std::uint32_t>(request->photoId()));
        const auto reply = std::dynamic_pointer_cast<PeoplePhotoResponse>(result->getResponse());
        if (result->getErrorCode() == 0 && reply && reply->image() && !reply->image()->empty()) {
            // Directory photos come as PNG, JPEG or GIF; bytes that are no picture cache nothing
            // (the id is free for a later request).
            if (const auto image = Image::fromData(*reply->image())) {
                F2ImageCache::sharedCache()->cacheContactsImage(image, static_cast<std::uint64_t>(request->photoId()));
                stored = true;
            }
        }
    }
    // Only a stored picture causes a redraw. After a failure, cellForRow would find nothing cached
    // and request the same photo again, over and over.
    if (stored) timedRedraw();
}

void F2ContactSelectionListController::refreshVisibleContactData() {
    if (m_tableView) {
        for (const auto& indexPath : m_tableView->indexPathsForVisibleRows()) {
            const auto contact = findContactAtIndexPath(indexPath);
            // Groups are skipped because cellForRow gives them a fixed picture.
            if (!contact || contact->isGroup()) continue;
            const std::uint32_t photoId = listPhotoIdOf(*contact);
            if (photoId > 0 && !F2ImageCache::sharedCache()->findCachedContactsImage(photoId)) fetchPhotoForContact(contact);
        }
    }
    refreshUserPresence();
}

// --- Table.

std::size_t F2ContactSelectionListController::numberOfSections(TableView&) { return m_sections.sectionCount(); }

std::size_t F2ContactSelectionListController::numberOfRows(TableView&, std::size_t section) {
    const auto* info = m_sections.section(section);
    return info ? info->count : 0;
}

std::optional<std::string> F2ContactSelectionListController::titleForHeader(TableView&, std::size_t section) {
    return m_sections.sectionTitle(section);
}

std::vector<std::string> F2ContactSelectionListController::sectionIndexTitles(TableView&) {
    if (m_inSearchMode || listSideIndexBroken()) return {};
    return m_sections.sectionIndexTitles();
}

std::size_t F2ContactSelectionListController::sectionForSectionIndexTitle(TableView&, const std::string& title, std::size_t) {
    if (listSideIndexBroken()) return 0;
    return m_sections.sectionForSectionIndexTitle(title);
}

std::optional<double> F2ContactSelectionListController::heightForRow(TableView&, const IndexPath&) {
    return static_cast<double>(F2ContactCellView::F2ContactCellViewHeight);
}

std::shared_ptr<TableViewCell> F2ContactSelectionListController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    auto cell = F2ContactCellView::reuseOrCreateContactCell(tableView);
    cell->setSearchCell(false);
    const auto contact = findContactAtIndexPath(indexPath);
    if (!contact) return cell;
    cell->setAccessoryType(TableViewCellAccessoryType::None);
    if (contact->isGroup()) {
        cell->setTitle("GROUP");
        cell->setSubtitle(contact->getAlias());
        cell->setImage(Image::named("zq_ic_contact_pchat.png"));
        // Cells are reused, so a group clears the status and third line that a person's row may
        // have left.
        cell->setStatus(0);
        cell->setSubSubtitle("");
    } else {
        cell->setStyle(1);
        cell->setSubtitle(contact->getAlias());
        cell->setTitle(contact->getFullName());
        std::string badge;
        // The badge counts through its expiry second: with expiry 1000 it still shows at 1000.9,
        // which is cut to 1000, and is gone at 1001.
        if (!contact->getBadge().empty() &&
            contact->getBadgeExpiry() >= static_cast<std::int64_t>(platform::Date::now().secondsSince1970))
            badge = contact->getBadge();
        int status = 0;
        if (const auto it = m_presenceDictionary.find(contact->getUUID().value); it != m_presenceDictionary.end()) {
            status = it->second.presence;
            // Presence overrides the address-book badge even when it carries none, so the badge
            // found above is then blanked and the firm name is shown.
            badge = it->second.badge.value_or("");
        }
        cell->setStatus(status);
        if (!badge.empty()) {
            cell->setStyle(0);
            cell->setSubSubtitle(badge);
        } else {
            cell->setStyle(1);
            cLockableGuard guard(*contact);
            cell->setSubSubtitle(contact->getFirmName());
        }
        const std::uint32_t photoId = listPhotoIdOf(*contact);
        if (auto image = photoId ? F2ImageCache::sharedCache()->findCachedContactsImage(photoId) : nullptr) {
            cell->setImage(std::move(image));
        } else {
            cell->setImage(Image::named("contacts_no_photo_icon.png"));
            // Under a dragging finger the placeholder stays and nothing is requested;
            // refreshVisibleContactData or a later redraw catches up for the rows still visible.
            if (!tableView.isDragging()) fetchPhotoForContact(contact);
        }
    }
    // A reload loses the table's own selection, so it is set again as the row is drawn. The test
    // compares addresses: an equal contact held in another object is not selected.
    if (m_selectedContact && m_selectedContact.get() == contact.get())
        tableView.selectRow(indexPath, false, TableViewScrollPosition::None);
    return cell;
}

void F2ContactSelectionListController::didSelect(TableView&, const IndexPath& indexPath) {
    // The tap replaces any selection set from outside; otherwise the next redraw would select the
    // old row again.
    m_selectedContact.reset();
    const auto contact = findContactAtIndexPath(indexPath);
    if (!contact || !m_contactSelectionCallback) return;
    const auto it = m_presenceDictionary.find(contact->getUUID().value);
    // A contact without known presence is reported with 0, the same value its cell shows as
    // status.
    m_contactSelectionCallback(contact, it == m_presenceDictionary.end() ? 0 : it->second.presence);
}

void F2ContactSelectionListController::didScroll(ScrollView& scrollView) {
    // No photo or presence requests under a moving finger: the end of the drag asks for them.
    if (!scrollView.isDragging()) refreshVisibleContactData();
    if (const auto window = scrollView.window()) window->endEditing(true);
}

void F2ContactSelectionListController::didEndDragging(ScrollView&, bool willDecelerate) {
    // If the table glides on, the refresh is left to didEndDecelerating, when the rows that remain
    // on screen are known.
    if (!willDecelerate) refreshVisibleContactData();
}

// This and the next two handlers cover movements that end without a finger being lifted: a glide,
// a scroll started by code and a jump to the top.
void F2ContactSelectionListController::didEndDecelerating(ScrollView&) { refreshVisibleContactData(); }
void F2ContactSelectionListController::didEndScrollingAnimation(ScrollView&) { refreshVisibleContactData(); }
void F2ContactSelectionListController::didScrollToTop(ScrollView&) { refreshVisibleContactData(); }
