/*
 * Fills and runs the contact table. refreshData reads the ids that match the search text, hands
 * the contacts to the organizer, builds a heading for each section and reloads; the table's
 * callbacks then read the organizer by section and row. Photos arrive indirectly: a row or a
 * details callback starts a request, the reply puts the image into the shared cache, and another
 * refresh lets the rows find it there. Objects must come from initWithMessageManager, because
 * setUp creates the table that other methods use without a check. m_contact is kept across a
 * refresh so that selectContact can mark its row again.
 */
#include "src/mail/ui/KXAContactListController.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cColorHandler.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/transport/Communication/Requests/PEOPLE/PeoplePhotoRequest.h"
#include "src/transport/Communication/Responses/PEOPLE/PeoplePhotoResponse.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/uihelpers/kxuilib/KXSectionHeading.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"
#include "src/uihelpers/kxuilib/UIColorKestrolanTerminalColors.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kContactCellIdentifier = "ContactCell";
// cellForRow finds the subviews of a reused cell by these tags and casts them statically, so a tag
// must stay with the view type that makeContactCell gives it.
enum CellTag : std::int64_t { kContactPhotoTag = 1, kContactBorderTag = 2, kContactAliasTag = 3, kContactNameTag = 4 };

// Builds the fixed parts of a row; cellForRow fills in the contact. The frames are cut for
// kRowHeight: alias from 0 to 30 and name from 30 to 50, with photo and border sharing one frame
// beside them.
std::shared_ptr<ui::TableViewCell> makeContactCell() {
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kContactCellIdentifier);
    // Rows sit on the table's black: an uncoloured alias is white.
    cell->setBackgroundColor(ui::Color::black());
    auto photo = ui::ImageView::create(ui::Rect(2, 2, 38, 45));
    photo->setTag(kContactPhotoTag);
    auto border = ui::ImageView::create(ui::Rect(2, 2, 38, 45));
    border->setImage(ui::Image::named("photo-border.png"));
    border->setTag(kContactBorderTag);
    auto alias = ui::Label::create(ui::Rect(50, 0, 250, 30));
    alias->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    alias->setFont(ui::Font::boldSystemFont(20));
    alias->setBackgroundColor(ui::Color::clear());
    alias->setTag(kContactAliasTag);
    auto name = ui::Label::create(ui::Rect(50, 30, 250, 20));
    name->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    name->setBackgroundColor(ui::Color::clear());
    name->setFont(ui::Font::systemFont(14));
    name->setAdjustsFontSizeToFitWidth(true);
    // A long name shrinks to fit its width, down to 14 * 0.7142857 = 10 points.
    name->setMinimumScaleFactor(0.7142857);
    name->setTextColor(UIColorKestrolan::kxMediumDarkGrayColor());
    name->setTag(kContactNameTag);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{photo, border, alias, name})
        cell->contentView()->addSubview(view);
    return cell;
}

// Looks the manager up anew for each request. The result can be null, which startPhotoRequest
// handles.
std::shared_ptr<TransactionManager> transactionManager() {
    return TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME);
}

}  // namespace

// Creation takes two steps because setUp calls shared_from_this, which works only once a
// shared_ptr owns the object and so cannot run in the constructor.
std::shared_ptr<KXAContactListController> KXAContactListController::initWithMessageManager(
    const std::shared_ptr<KXAMessageManager>& manager, bool showGroups) {
    auto controller = std::make_shared<KXAContactListController>(manager, showGroups);
    controller->setUp();
    return controller;
}

// Without a manager both handlers stay null. The list is then empty, and the code that uses the
// handlers checks them first.
KXAContactListController::KXAContactListController(const std::shared_ptr<KXAMessageManager>& manager, bool showGroups)
    : m_contactHandler(manager ? manager->contactHandler() : nullptr),
      m_colorHandler(manager ? manager->colorHandler() : nullptr),
      m_showGroups(showGroups) {}

void KXAContactListController::setUp() {
    auto self = std::static_pointer_cast<KXAContactListController>(shared_from_this());
    std::weak_ptr<KXAContactListController> weak = self;
    if (m_contactHandler) {
        // The callback is registered under this, the key the destructor uses to remove it. The
        // lambda holds a weak pointer, so the registration does not keep the controller alive, and
        // a call that comes after its end does nothing.
        m_contactHandler->RegisterContactDetailsCallback(this, [weak](const ContactPtr& contact) {
            if (auto controller = weak.lock()) controller->contactDetailsReceived(contact);
        });
    }
    m_photoCallback = CocoaTransactionCallback::create(self, &KXAContactListController::photoResponse, true);

    m_tableView = ui::TableView::create(ui::Rect(), ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setBackgroundColor(ui::Color::black());
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    m_tableView->setSeparatorColor(UIColorKestrolan::kxDarkGrayColor());
    m_tableView->setIndicatorStyle(ui::ScrollViewIndicatorStyle::White);
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));

    // Gives 27 index titles, A to Z and then "#". sectionForSectionIndexTitle relies on "#" being
    // the last one.
    for (char letter = 'A'; letter <= 'Z'; ++letter) m_sectionIndices.emplace_back(1, letter);
    m_sectionIndices.emplace_back("#");
    m_defaultImg = ui::Image::named("contact_icon_small.png");
    m_groupImg = ui::Image::named("group_icon_small.png");
}

// Detaches the controller from the parties that may outlive it: the table, which others can hold
// through tableView(), the contact handler and the photo callback.
KXAContactListController::~KXAContactListController() {
    m_title.clear();
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>());
    }
    if (m_contactHandler) m_contactHandler->UnregisterContactDetailsCallback(this);
    if (m_photoCallback) m_photoCallback->deRegisterTarget();
}

std::shared_ptr<ui::NavigationItem> KXAContactListController::navigationItem() const {
    return ui::NavigationItem::create(m_title);
}

// Rebuilds the list from nothing. Headings and organizer are cleared together, since viewForHeader
// and the row methods use the same section numbers for both.
void KXAContactListController::refreshData() {
    m_headings.clear();
    m_contactOrganizer.clearAll();
    if (m_contactHandler) {
        std::vector<MSG::ContactID> ids;
        if (m_searchText) m_contactHandler->GetContactIDs(ids, *m_searchText);
        else m_contactHandler->GetContactIDs(ids);
        for (const auto& id : ids) {
            const auto contact = m_contactHandler->GetContact(id);
            // An id may have no contact behind it; such ids are skipped, as are groups unless the
            // list was created to show them.
            if (!contact || (contact->isGroup() && !m_showGroups)) continue;
            m_contactOrganizer.addContact(contact);
        }
    }
    // The sections are read right after this call, so it has to follow the last addContact and
    // come before the headings are built.
    m_contactOrganizer.generateData();
    for (std::size_t s = 0; s < m_contactOrganizer.getSections(); ++s) {
        auto heading = KXSectionHeading::create(ui::Rect());
        heading->setText(m_contactOrganizer.getHeadingForSection(s).name);
        heading->textLabel()->setFont(ui::Font::boldSystemFont(16));
        heading->textLabel()->setTextColor(UIColorKestrolan::kxAmberColor());
        heading->textLabel()->setShadowColor(ui::Color::black());
        heading->textLabel()->setShadowOffset(ui::Size(1, 1));
        heading->textLabel()->setTextAlignment(ui::TextAlignment::Left);
        heading->setLeftGap(3);
        heading->setShowCollapseArrow(false);
        m_headings.push_back(heading);
    }
    m_tableView->reloadData();
    // Runs after reloadData because the row to select is looked up in the new sections, where the
    // contact may have moved.
    selectContact();
}

// Selects the entry the delegate asks for, or else the contact chosen earlier. Without a delegate
// nothing is selected. A requested alias that is not in the list falls back to m_contact, and that
// row is still scrolled to and announced. A contact that the search text has filtered out has no
// row, so the selection is left alone and m_contact is kept for a later refresh.
void KXAContactListController::selectContact() {
    const auto delegate = m_delegate.lock();
    if (!delegate) return;
    ContactPtr chosen;
    bool announce = false;
    if (const auto desired = delegate->desiredContact()) {
        chosen = m_contactOrganizer.search(*desired);
        if (!chosen) chosen = m_contact;
        announce = true;
    } else {
        chosen = m_contact;
    }
    std::size_t section = 0, row = 0;
    if (!chosen || !m_contactOrganizer.sectionAndIndexForContact(chosen, section, row)) return;
    const ui::IndexPath path = ui::IndexPath::forRow(row, section);
    m_tableView->selectRow(path, false, ui::TableViewScrollPosition::None);
    if (announce) {
        m_tableView->scrollToRow(path, ui::TableViewScrollPosition::Middle, false);
        // Called directly so that a requested entry takes the same path as a tap: it becomes
        // m_contact and the delegate is told. A mere restoring of the old selection skips this.
        didSelect(*m_tableView, path);
    }
}

// Clears the delegate's wish along with m_contact; if either were left, the next refresh could
// select that row again.
void KXAContactListController::clearCurrentContact() {
    m_contact.reset();
    if (const auto delegate = m_delegate.lock()) delegate->setDesiredContact(std::nullopt);
    deselectCurrentRowAnimated(false);
}

void KXAContactListController::deselectCurrentRowAnimated(bool animated) {
    if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, animated);
}

void KXAContactListController::controllerDidAppear() {
    selectContact();
    // The wish is dropped only after selectContact has read it. From then on a refresh restores
    // the selection without scrolling or announcing it again.
    if (const auto delegate = m_delegate.lock()) delegate->setDesiredContact(std::nullopt);
}

std::size_t KXAContactListController::numberOfSections(ui::TableView&) {
    // An empty list still reports one section. It has no heading, so viewForHeader returns null
    // for it and heightForHeader gives 0.
    return std::max<std::size_t>(1, m_contactOrganizer.getSections());
}

std::size_t KXAContactListController::numberOfRows(ui::TableView&, std::size_t section) {
    return m_contactOrganizer.getCountForSection(section);
}

std::optional<double> KXAContactListController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<ui::View> KXAContactListController::viewForHeader(ui::TableView&, std::size_t section) {
    return section < m_headings.size() ? m_headings[section] : nullptr;
}

std::optional<double> KXAContactListController::heightForHeader(ui::TableView& tableView, std::size_t) {
    return m_headings.empty() ? 0.0 : tableView.sectionHeaderHeight();
}

std::vector<std::string> KXAContactListController::sectionIndexTitles(ui::TableView&) {
    return m_sectionIndices;
}

// Maps a touched index letter to a section. The first section for which
// compareKXAContacts(heading, title) is false wins, and if there is none the last section is used,
// so a letter without a section of its own still leads somewhere.
std::size_t KXAContactListController::sectionForSectionIndexTitle(ui::TableView&, const std::string& title,
                                                                  std::size_t index) {
    const std::size_t sections = m_contactOrganizer.getSections();
    if (sections == 0) return 0;
    // The last title, "#" at index 26 of 27, goes to the last section without comparing names.
    if (index + 1 == m_sectionIndices.size()) return sections - 1;
    for (std::size_t s = 0; s < sections; ++s)
        if (!compareKXAContacts(m_contactOrganizer.getHeadingForSection(s).name, title)) return s;
    return sections - 1;
}

// Fills a new or reused row. A reused cell still shows its former contact, so texts, photo and
// alias colour are set on each path, starting from the default picture. Colours are looked up by
// UUID for users of the service and by email for other people; groups keep -1, the value for no
// colour.
std::shared_ptr<ui::TableViewCell> KXAContactListController::cellForRow(ui::TableView& tableView,
                                                                       const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kContactCellIdentifier);
    if (!cell) cell = makeContactCell();
    auto content = cell->contentView();
    auto photo = std::static_pointer_cast<ui::ImageView>(content->viewWithTag(kContactPhotoTag));
    auto border = content->viewWithTag(kContactBorderTag);
    auto alias = std::static_pointer_cast<ui::Label>(content->viewWithTag(kContactAliasTag));
    auto name = std::static_pointer_cast<ui::Label>(content->viewWithTag(kContactNameTag));

    const auto contact = m_contactOrganizer.getContact(indexPath.section(), indexPath.row());
    if (!contact) {
        alias->setText("");
        alias->setTextColor(ui::Color::whiteColor());
        name->setText("");
        photo->setImage(m_defaultImg);
        return cell;
    }
    alias->setText(contact->getAlias());
    name->setText(contact->getFullName());
    photo->setImage(m_defaultImg);
    int colorCode = -1;
    if (!contact->isKestrolanUser()) {
        if (contact->isGroup()) photo->setImage(m_groupImg);
        else if (m_colorHandler) colorCode = m_colorHandler->GetColor(contact->getEmail()).color;
    } else {
        if (m_colorHandler) colorCode = m_colorHandler->GetColor(contact->getUUID()).color;
        std::int32_t photoId = 0;
        bool hasDetails = false;
        std::shared_ptr<ui::Image> cached;
        {
            // Details can arrive on another thread, so the flag and the photo id are read together
            // under the contact's lock. The inner block ends the lock before a request is started
            // below.
            cLockableGuard guard(*contact);
            hasDetails = contact->hasDetails();
            photoId = hasDetails ? contact->getProfilePhotoId() : 0;
            if (photoId > 0) cached = F2ImageCache::sharedCache()->findCachedContactsImage(static_cast<std::uint64_t>(photoId));
        }
        if (cached) {
            photo->setImage(cached);
        } else if (!tableView.isDragging()) {
            if (hasDetails && photoId > 0) {
                // Asked without looking at the photo set: the transaction manager answers a
                // request identical to one on its way with that one's reply, and a row must be
                // able to ask again for a photo whose earlier request came to nothing.
                startPhotoRequest(photoId, static_cast<std::int32_t>(contact->getUUID().value));
            } else if (!hasDetails && m_contactHandler) {
                m_contactHandler->RequestContactDetails(contact->getContactId(), 1, false);
            }
        }
    }
    alias->setTextColor(UIColorKestrolanTerminalColors::uiColorForkxColorCode(colorCode));
    // Keeps the frame picture above the photo it surrounds.
    content->bringSubviewToFront(border.get());
    return cell;
}

void KXAContactListController::didSelect(ui::TableView&, const ui::IndexPath& indexPath) {
    // The organizer may have no contact for this row. m_contact then becomes null and the delegate
    // is not told.
    m_contact = m_contactOrganizer.getContact(indexPath.section(), indexPath.row());
    const auto delegate = m_delegate.lock();
    if (m_contact && delegate) delegate->contactSelected(*this, m_contact);
}

void KXAContactListController::didEndDecelerating(ui::ScrollView&) {
    // Asks for the visible rows again, so those that came up during the drag can now request their
    // details and photos.
    m_tableView->reloadData();
}

void KXAContactListController::textDidChange(ui::SearchBar&, const std::string& text) {
    // Empty text means no filter, not a search for an empty string: refreshData then calls the
    // GetContactIDs overload without a search text.
    m_searchText = text.empty() ? std::nullopt : std::optional<std::string>(text);
    refreshData();
}

void KXAContactListController::searchButtonClicked(ui::SearchBar& searchBar) {
    const std::string text = searchBar.text();
    m_searchText = text.empty() ? std::nullopt : std::optional<std::string>(text);
    refreshData();
    searchBar.resignFirstResponder();
}

// Starts the photo request once a contact's details are known. It ends early without details or
// with a photo id of 0 or less. It touches no views, since it may run off the main thread; the
// table changes later, in photoResponse.
void KXAContactListController::contactDetailsReceived(const ContactPtr& contact) {
    if (!contact) return;
    std::int32_t photoId = 0;
    {
        cLockableGuard guard(*contact);
        if (!contact->hasDetails()) return;
        photoId = contact->getProfilePhotoId();
    }
    if (photoId <= 0) return;
    {
        std::lock_guard lock(m_photoLookupMutex);
        // A failed insert means that a lookup for this photo is already under way, so repeated
        // details do not start a second one. The inner block releases the mutex before
        // startPhotoRequest, which may lock it itself; std::mutex must not be locked twice by one
        // thread.
        if (!m_photoLookupSet.insert(photoId).second) return;
    }
    startPhotoRequest(photoId, static_cast<std::int32_t>(contact->getUUID().value));
}

// Starts the request and, if that fails, takes the id out of the lookup set. cellForRow calls this
// without adding the id first, which is fine because erasing an absent id does nothing.
void KXAContactListController::startPhotoRequest(std::int32_t photoId, std::int32_t uuid) {
    const auto manager = transactionManager();
    if (!manager) {
        std::lock_guard lock(m_photoLookupMutex);
        m_photoLookupSet.erase(photoId);
        return;
    }
    if (manager->startTransaction(PeoplePhotoRequest::create(photoId, uuid), m_photoCallback, true, true, false, true, 3000))
        return;
    // Not started: no reply will take the id out of the set, so a later details arrival could
    // never ask for this photo again.
    std::lock_guard lock(m_photoLookupMutex);
    m_photoLookupSet.erase(photoId);
}

// Handles the end of a photo request, whether it succeeded or not. The photo id is taken from the
// request rather than the reply, so it is known even when the reply is missing.
void KXAContactListController::photoResponse(const std::shared_ptr<CocoaTransactionResult>& cocoaResult) {
    const auto result = cocoaResult ? cocoaResult->getTransactionResult() : nullptr;
    if (!result) return;
    const auto request = std::dynamic_pointer_cast<PeoplePhotoRequest>(result->getRequest());
    if (!request) return;
    const auto photoId = static_cast<std::int32_t>(request->photoId());
    bool stored = false;
    {
        std::lock_guard lock(m_photoLookupMutex);
        // Erased before the reply is examined, so a failed lookup also frees the id and later
        // details can ask again.
        m_photoLookupSet.erase(photoId);
        const auto reply = std::dynamic_pointer_cast<PeoplePhotoResponse>(result->getResponse());
        if (result->getErrorCode() == 0 && reply && reply->image() && !reply->image()->empty()) {
            // Bytes that are no picture store nothing and refresh nothing.
            if (auto image = ui::Image::fromData(*reply->image())) {
                // Stored under the photo id, the same key cellForRow uses to find the picture.
                F2ImageCache::sharedCache()->cacheContactsImage(image, static_cast<std::uint64_t>(photoId));
                stored = true;
            }
        }
    }
    // Called after the mutex is released, because the reload can lead through cellForRow to
    // startPhotoRequest, which may lock it. Refreshing only when a picture was stored also keeps a
    // failing photo from causing reload and request in an endless round.
    if (stored) refreshData();
}
