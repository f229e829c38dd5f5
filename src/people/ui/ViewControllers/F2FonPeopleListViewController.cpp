/*
 * Shows people in a table, either handed in ready or gathered from records fetched by user id. The
 * factories all go through make, which wires up the people core and presence service; the fetches
 * start in viewDidLoad, and their answers and failures meet in gatheredListChanged, which decides
 * when the rows may appear. Cells are drawn from m_people plus the photo and presence maps, and a
 * photo that is missing there is requested while its row is being drawn. The answer callbacks then
 * update cells on screen directly, and the maps serve rows drawn later.
 */
#include "src/people/ui/ViewControllers/F2FonPeopleListViewController.h"

#include <algorithm>
#include <set>

#include "platform/ui/NavigationController.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/tables/F2TableView/F2TableView.h"

using platform::ui::IndexPath;

std::shared_ptr<F2FonPeopleListViewController> F2FonPeopleListViewController::initWithPeople(
    std::vector<F2FonContactInfo> people, const std::string& title, const std::shared_ptr<KXAMessageManager>& messageManager,
    const std::shared_ptr<F2UserContext>& userContext) {
    return make(std::move(people), title, messageManager, userContext);
}

// Wraps each person in an entry with an empty note, so both kinds of list share the same row type
// and drawing code.
std::shared_ptr<F2FonPeopleListViewController> F2FonPeopleListViewController::initWithPeople(
    const std::vector<F2FonPerson>& people, const std::string& title, const std::shared_ptr<KXAMessageManager>& messageManager,
    const std::shared_ptr<F2UserContext>& userContext) {
    std::vector<F2FonContactInfo> entries;
    for (const auto& person : people) entries.push_back({person, ""});
    return make(std::move(entries), title, messageManager, userContext);
}

// Starts with no rows and leaves the fetching to viewDidLoad. An empty id list counts as complete
// at once, since no answer will come to complete it.
std::shared_ptr<F2FonPeopleListViewController> F2FonPeopleListViewController::initWithUuids(
    std::vector<std::uint32_t> uuids, const std::string& title, const std::shared_ptr<KXAMessageManager>& messageManager,
    const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = make({}, title, messageManager, userContext);
    // The count has to be read before the move on the next line, which leaves uuids without its
    // contents.
    screen->m_expectedFonServiceResponses = uuids.size();
    screen->m_uuids = std::move(uuids);
    screen->m_complete = screen->m_uuids.empty();
    return screen;
}

// The delegate is set here and not in the constructor because it needs the shared pointer to the
// screen, which exists only once make_shared has returned. Without a makePeopleCore hook the core
// stays null and the list works without fetching records or photos; without a user context there
// is likewise no presence service.
std::shared_ptr<F2FonPeopleListViewController> F2FonPeopleListViewController::make(
    std::vector<F2FonContactInfo> people, const std::string& title, const std::shared_ptr<KXAMessageManager>& messageManager,
    const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2FonPeopleListViewController>(std::move(people), messageManager, userContext);
    screen->setTitle(title);
    screen->stackItem()->setHidesMasterViewWhenNotRoot(false);
    const auto& hooks = F2ContactsHooks::shared();
    screen->m_peopleCore = hooks.makePeopleCore ? hooks.makePeopleCore(userContext) : nullptr;
    if (screen->m_peopleCore) screen->m_peopleCore->setDelegate(screen);
    screen->m_presenceService = userContext ? userContext->peoplePresenceService() : nullptr;
    return screen;
}

F2FonPeopleListViewController::F2FonPeopleListViewController(std::vector<F2FonContactInfo> people,
                                                             const std::shared_ptr<KXAMessageManager>& messageManager,
                                                             const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_people(std::move(people)), m_messageManager(messageManager) {}

// Ends the presence subscription and clears the table's two back references, as the table is
// shared and may outlive this screen.
F2FonPeopleListViewController::~F2FonPeopleListViewController() {
    if (m_presenceService) m_presenceService->unsubscribe(this);
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>());
    }
}

void F2FonPeopleListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto root = view();
    m_tableView = F2TableView::create(root->bounds(), platform::ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    auto self = sharedAs<F2FonPeopleListViewController>();
    m_tableView->setDelegate(std::static_pointer_cast<F2TableViewDelegate>(self));
    m_tableView->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    root->addSubview(m_tableView);
    // The requests go out after the table is in place, so an answer can reload it. A list built
    // from people has no ids here and asks for nothing.
    if (m_peopleCore) {
        for (const auto uuid : m_uuids) m_peopleCore->requestPeopleFONDataForUuid(uuid);
    }
    // For a list built from people this subscribes to their presence. A list built from ids
    // normally has no rows yet, so gatheredListChanged calls it again on completion.
    refreshUserPresence();
}

// Keeps one record per id, in order of first arrival. If 9 answers, then 5, then 9 again, the
// array stays 9, 5 with the newer data in the first place. A list that was not built from ids
// ignores the answer, because gathering would replace the people it was given.
void F2FonPeopleListViewController::didGetDataModelForUuid(F2PeopleCore&, const F2FonInfo& info, std::uint32_t uuid, platform::Date) {
    if (m_uuids.empty()) return;
    const auto known = std::find_if(m_fonPeopleResponseArray.begin(), m_fonPeopleResponseArray.end(),
                                    [uuid](const auto& entry) { return entry.first == uuid; });
    if (known != m_fonPeopleResponseArray.end()) known->second = info.target;
    else m_fonPeopleResponseArray.emplace_back(uuid, info.target);
    gatheredListChanged();
}

// A failure doesn't say which id it belongs to, so only the expected count goes down. With three
// ids, two records and one failure, the count drops from 3 to 2, matches the two records and the
// list is shown. The check against zero keeps the unsigned count from wrapping round to a huge
// value.
void F2FonPeopleListViewController::peopleCoreDidNotGetDataModel(F2PeopleCore&) {
    if (m_uuids.empty()) return;
    if (m_expectedFonServiceResponses > 0) --m_expectedFonServiceResponses;
    gatheredListChanged();
}

void F2FonPeopleListViewController::gatheredListChanged() {
    // Shown once every id has answered; a later record of an id shown already replaces its row.
    if (!m_complete && m_fonPeopleResponseArray.size() < m_expectedFonServiceResponses) return;
    // Remembers whether this call is the one that completes the list. m_complete then stays true,
    // so later records rebuild the rows without being counted again, and presence is asked for
    // once on completion instead of after each late record.
    const bool completes = !m_complete;
    m_complete = true;
    // Rebuilding from the gathered records discards picture ids that didGetPhotoId wrote into
    // m_people. They survive in m_photoIdForUuid, which cellForRow consults for a person without a
    // picture id.
    m_people.clear();
    for (const auto& entry : m_fonPeopleResponseArray) m_people.push_back({entry.second, ""});
    if (m_tableView) m_tableView->reloadData();
    if (completes && isViewLoaded()) refreshUserPresence();
}

// Replaces the previous subscription with one for the current people, which is why it unsubscribes
// first. Id 0 is left out and a repeated id is sent once, in row order: 7, 0, 7, 3 becomes 7, 3.
void F2FonPeopleListViewController::refreshUserPresence() {
    if (!m_presenceService) return;
    m_presenceService->unsubscribe(this);
    std::vector<std::uint32_t> uuids;
    std::set<std::uint32_t> seen;
    for (const auto& entry : m_people)
        if (const auto& p = entry.info; p.uuid > 0 && seen.insert(p.uuid).second) uuids.push_back(p.uuid);
    m_presenceService->subscribe(sharedAs<F2FonPeopleListViewController>(), uuids);
}

std::size_t F2FonPeopleListViewController::numberOfRows(platform::ui::TableView&, std::size_t) { return m_people.size(); }

std::optional<double> F2FonPeopleListViewController::heightForRow(platform::ui::TableView&, const IndexPath&) {
    return static_cast<double>(F2ContactCellView::F2ContactCellViewHeight);
}

// Fills the cell from what is known now and requests a missing photo; the answer reaches the cell
// later through didGetImage. A row beyond the list gets a cell without a person's data instead of
// an out-of-range read.
std::shared_ptr<platform::ui::TableViewCell> F2FonPeopleListViewController::cellForRow(platform::ui::TableView& tableView,
                                                                                       const IndexPath& indexPath) {
    auto cell = F2ContactCellView::reuseOrCreateContactCell(tableView);
    cell->setStyle(0);
    if (indexPath.row() >= m_people.size()) return cell;
    const auto& entry = m_people[indexPath.row()];
    const auto& person = entry.info;
    cell->setSubtitle(entry.note);
    cell->setTitle(person.name);
    cell->setSubSubtitle(person.badge);
    cell->setOutCode(person.outCode);
    // A person with a picture id needs one lookup. One with just a user id needs two, from user id
    // to photo id and from there to the image; if either step misses, the photo id is requested
    // and didGetPhotoId goes on to fetch the image.
    if (person.pictureid >= 1) {
        const auto it = m_imageForPhotoId.find(person.pictureid);
        if (it != m_imageForPhotoId.end()) cell->setImage(it->second);
        else if (m_peopleCore) m_peopleCore->requestImageForPhotoId(person.pictureid);
    } else if (person.uuid > 0) {
        const auto id = m_photoIdForUuid.find(person.uuid);
        const auto image = id == m_photoIdForUuid.end() ? m_imageForPhotoId.end() : m_imageForPhotoId.find(id->second);
        if (image != m_imageForPhotoId.end()) cell->setImage(image->second);
        else if (m_peopleCore) m_peopleCore->requestPhotoIdForUuid(person.uuid);
    }
    const auto presence = m_presence.find(person.uuid);
    // Status 0 is set explicitly when there is no presence, so a recycled cell doesn't keep the
    // status of the person it showed before.
    cell->setStatus(presence == m_presence.end() ? 0 : presence->second.presence);
    return cell;
}

// Opens the person's card, and does nothing more than deselect the row if no personage or card can
// be made. Inside a split view with an app stack the card goes onto that stack; otherwise it is
// pushed on the navigation controller, if there is one.
void F2FonPeopleListViewController::didSelect(platform::ui::TableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    if (indexPath.row() >= m_people.size()) return;
    const auto& p = m_people[indexPath.row()].info;
    const auto person = KXAMessagePerson::personWithUUID(MSG::UUID(p.uuid), p.name);
    if (!person || !person->personage()) return;
    auto card = F2ContactInfoViewController::contactInfoViewControllerWithPersonage(*person->personage(), userContext(),
                                                                                   m_messageManager.lock(), false);
    if (!card) return;
    if (F2SplitViewController::f2SplitViewController(sharedAs<platform::ui::ViewController>()) && presentingAppStack())
        presentingAppStack()->pushViewController(card, 1, true);
    else if (const auto navigation = navigationController())
        navigation->pushViewController(card, true);
}

// The picture id is written into the rows before the image is requested, because didGetImage finds
// its row by that id. Photo id 0 is recorded too but leads to no image request.
void F2FonPeopleListViewController::didGetPhotoId(F2PeopleCore&, std::uint32_t photoId, std::uint32_t uuid, platform::Date) {
    for (auto& entry : m_people)
        if (entry.info.uuid == uuid) entry.info.setPictureid(photoId);
    m_photoIdForUuid[uuid] = photoId;
    if (photoId > 0 && m_peopleCore) m_peopleCore->requestImageForPhotoId(photoId);
}

// Hands the image to the first row with this picture id that has a cell at the moment, and stores
// it at that point. If no such cell exists nothing is stored, and cellForRow asks again when the
// row is next drawn.
void F2FonPeopleListViewController::didGetImage(F2PeopleCore&, const std::shared_ptr<platform::ui::Image>& image, std::uint32_t photoId,
                                                platform::Date) {
    if (!image || !m_tableView) return;
    for (std::size_t row = 0; row < m_people.size(); ++row) {
        if (m_people[row].info.pictureid != photoId) continue;
        const auto cell = std::dynamic_pointer_cast<F2ContactCellView>(m_tableView->cellForRow(IndexPath{0, row}));
        if (!cell) continue;
        cell->setImage(image);
        m_imageForPhotoId[photoId] = image;
        return;
    }
}

// The new map replaces the old one as a whole. Visible cells are updated in place, which avoids a
// table reload; other rows read m_presence when cellForRow draws them. The row check covers a
// table that still reports rows m_people no longer has.
void F2FonPeopleListViewController::gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) {
    m_presence = presence;
    if (!m_tableView) return;
    for (const auto& path : m_tableView->indexPathsForVisibleRows()) {
        if (path.row() >= m_people.size()) continue;
        const auto cell = std::dynamic_pointer_cast<F2ContactCellView>(m_tableView->cellForRow(path));
        const auto entry = m_presence.find(m_people[path.row()].info.uuid);
        if (cell && entry != m_presence.end()) cell->setStatus(entry->second.presence);
    }
}
