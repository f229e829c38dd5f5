/*
 * Shows the results of several contact selectors on one borrowed table, a section per selector in
 * their given order, and fills in the photos of the rows. Search text fans out to the selectors;
 * their answers come back through the delegate calls, which compare the rows with those last drawn
 * and reload only on a difference. Photos take a chain of requests, each answer being cached and
 * written onto the matching visible cells before the next step is asked for. The table is held
 * weakly and can be given up or lost to another owner, so methods look it up anew and cope with
 * its absence. The photo caches carry no lock and rely on main-thread use.
 */
#include "src/contacts/ui/F2ContactSelectionSearchController.h"

#include "platform/app/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Window.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/F2PeopleDataService.h"
#include "src/people/API/F2PeopleKxdpQuery.h"
#include "src/people/Model/F2Person.h"
#include "src/people/Model/PersonPresence.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2EmptyContactsListCell.h"
#include "src/contacts/ui/F2TableHandover.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/contacts/ui/F2SearchableContactSelector.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

constexpr const char* kSeeMoreReuse = "SeeMore";

}  // namespace

std::shared_ptr<F2ContactSelectionSearchController> F2ContactSelectionSearchController::initWithContactSelectors(
    Selectors selectors, const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<TableView>& tableView) {
    // The services are attached after make_shared, not in the constructor, because their setters
    // call shared_from_this, which throws until a shared_ptr owns the controller. Activation comes
    // last, so the cells of the first reload already have services to ask for photos.
    auto controller = std::make_shared<F2ContactSelectionSearchController>(std::move(selectors), userContext);
    const auto& hooks = F2ContactsHooks::shared();
    if (hooks.makePeopleCore && userContext) controller->setPeopleCore(hooks.makePeopleCore(userContext));
    if (hooks.makePeopleDataService && userContext)
        controller->setPeopleDataService(hooks.makePeopleDataService(controller, userContext));
    if (tableView) controller->becomeActiveFor(tableView);
    return controller;
}

// Takes no table: the caller has to follow up with becomeActiveFor before any rows appear. Text
// typed before that is kept and searched on activation.
std::shared_ptr<F2ContactSelectionMessageInputSearchController> F2ContactSelectionMessageInputSearchController::initWithContactSelectors(
    Selectors selectors, const std::shared_ptr<F2UserContext>& userContext) {
    auto controller = std::make_shared<F2ContactSelectionMessageInputSearchController>(std::move(selectors), userContext);
    const auto& hooks = F2ContactsHooks::shared();
    if (hooks.makePeopleCore && userContext) controller->setPeopleCore(hooks.makePeopleCore(userContext));
    if (hooks.makePeopleDataService && userContext)
        controller->setPeopleDataService(hooks.makePeopleDataService(controller, userContext));
    return controller;
}

F2ContactSelectionSearchController::F2ContactSelectionSearchController(Selectors selectors,
                                                                       const std::shared_ptr<F2UserContext>& userContext)
    : m_contactSelectors(std::move(selectors)), m_userContext(userContext) {
    // Heard on the main thread, where the caches live; the token goes with the controller.
    m_memoryWarning = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kDidReceiveMemoryWarningNotification, [this](const platform::Notification&) {
            // Cells keep the image they already show. The next populateCellPhoto misses the cache
            // and starts again from the first request of the chain.
            m_imageForPhotoId.clear();
            m_uuidForNameId.clear();
            m_photoIdForUuid.clear();
            m_photoIdForPeopleId.clear();
            m_uuidForPeopleId.clear();
        });
}

F2ContactSelectionSearchController::~F2ContactSelectionSearchController() {
    // Inside a destructor a virtual call resolves to this class's own version, so a subclass's
    // stopMonitoring would not run here.
    stopMonitoring();
    if (const auto table = m_tableView.lock()) {
        m_watchDelegate.reset();
        m_watchDataSource.reset();
        table->setDelegate({});
        table->setDataSource({});
    }
    for (const auto& selector : m_contactSelectors) {
        selector->setDelegate({});
        selector->setPhotoPopulator({});
    }
}

// The controller must already be owned by a shared_ptr when a core is set, since shared_from_this
// throws otherwise. Passing null is allowed: photos are then served from the caches alone, as each
// request checks for the core first.
void F2ContactSelectionSearchController::setPeopleCore(std::shared_ptr<F2PeopleCore> core) {
    m_peopleCore = std::move(core);
    if (m_peopleCore) m_peopleCore->setDelegate(std::static_pointer_cast<F2PeopleCoreDelegate>(shared_from_this()));
}

void F2ContactSelectionSearchController::setPeopleDataService(std::shared_ptr<F2PeopleDataService> service) {
    m_peopleDataService = std::move(service);
    if (m_peopleDataService)
        m_peopleDataService->setDelegate(std::static_pointer_cast<F2PeopleDataServiceDelegate>(shared_from_this()));
}

// --- Taking the table and giving it up.

void F2ContactSelectionSearchController::becomeActiveFor(const std::shared_ptr<TableView>& tableView) {
    // A second call while a table is held does nothing, even for a different table;
    // resignBeingActive has to come first to move to another one.
    if (isActive() || !tableView) return;
    const auto self = shared_from_this();
    for (const auto& selector : m_contactSelectors) {
        selector->setDelegate(std::static_pointer_cast<F2SearchableContactSelectorDelegate>(self));
        selector->setPhotoPopulator(std::static_pointer_cast<F2ContactCellViewPhotoPopulator>(self));
        // Replays the text that updateSearchText kept while there was no table.
        if (!m_searchText.empty()) selector->search(m_searchText);
    }
    // Set only after the searches have started, so an answer that arrives within search() finds no
    // table and draws nothing. The reload at the end of this method shows whatever it brought.
    m_tableView = tableView;
    tableView->setTableHeaderView(nullptr);
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    const std::weak_ptr<F2ContactSelectionSearchController> weak = self;
    // The callback holds the controller weakly, so it neither keeps it alive nor touches it after
    // its end. It runs forgetTable rather than resignBeingActive because the table's delegate and
    // data source may by then belong to someone else and must not be cleared.
    auto [watchDelegate, watchDataSource] = F2TableHandover::watch(
        *tableView, static_cast<const TableViewDataSource*>(this), static_cast<const TableViewDelegate*>(this), [weak] {
            if (const auto controller = weak.lock()) controller->forgetTable();
        });
    m_watchDelegate = std::move(watchDelegate);
    m_watchDataSource = std::move(watchDataSource);
    startMonitoring();
    setupTableViewForNoContacts();
    // Unconditional, unlike the reload after a selector's update: the table may still show its
    // former owner's rows, and m_shownRows may describe a table given up earlier.
    reloadTable(*tableView);
}

// Lets go of the table without touching its delegate or data source; resignBeingActive adds that
// part.
void F2ContactSelectionSearchController::forgetTable() {
    m_watchDelegate.reset();
    m_watchDataSource.reset();
    m_tableView.reset();
}

void F2ContactSelectionSearchController::resignBeingActive() {
    // The strong pointer is taken before forgetTable resets the weak one. Forgetting first also
    // ends the watches, so clearing the delegate and data source below is not reported back as a
    // handover.
    const auto table = m_tableView.lock();
    forgetTable();
    if (!table) return;
    table->setDelegate({});
    table->setDataSource({});
}

void F2ContactSelectionSearchController::startMonitoring() {
    for (const auto& selector : m_contactSelectors) selector->startMonitoring();
}

void F2ContactSelectionSearchController::stopMonitoring() {
    for (const auto& selector : m_contactSelectors) selector->stopMonitoring();
}

void F2ContactSelectionSearchController::setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact) {
    for (const auto& selector : m_contactSelectors) selector->setSelectedContact(contact);
}

void F2ContactSelectionSearchController::setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) {
    for (const auto& selector : m_contactSelectors) selector->setSelectedPersonage(personage);
}

// --- Searching.

void F2ContactSelectionSearchController::updateSearchText(const std::string& text) {
    m_searchText = text;
    // Without a table a typed text is only remembered, and becomeActiveFor hands it over later.
    // Empty text goes through at once: becomeActiveFor skips it, so the selectors would otherwise
    // keep working with the previous query.
    if (!isActive() && !text.empty()) return;
    for (const auto& selector : m_contactSelectors) selector->search(text);
}

// Counts results, not table rows: capping, the See More row and the loading row play no part.
std::size_t F2ContactSelectionSearchController::resultCount() const {
    std::size_t count = 0;
    for (const auto& selector : m_contactSelectors) count += selector->resultCount();
    return count;
}

bool F2ContactSelectionSearchController::isSearching() const {
    for (const auto& selector : m_contactSelectors)
        if (selector->isSearching()) return true;
    return false;
}

void F2ContactSelectionSearchController::selectTopElementInSection(std::size_t section) {
    // Takes the same path as a tap on row 0, including its bounds checks, so an empty section
    // selects nothing. Without a table the call has no effect.
    if (const auto table = tableView()) didSelect(*table, IndexPath::forRow(0, section));
}

void F2ContactSelectionSearchController::deDup() {
    if (m_contactSelectors.size() < 2) return;
    const auto table = tableView();
    // The selectors need a table to work on, so a throwaway one stands in while none is held.
    std::shared_ptr<TableView> scratch = table ? table : TableView::create();
    F2SearchableContactSelector::UuidList claimed;
    // Order decides who keeps a contact: each selector gets the ids claimed by those before it. If
    // the first keeps 11 and 12 and the second holds 12 and 13, the second is asked to drop 12 and
    // then adds 13 to the claims. A selector that returns nothing adds no claims.
    for (const auto& selector : m_contactSelectors)
        if (const auto kept = selector->deDup(*scratch, claimed)) claimed.insert(claimed.end(), kept->begin(), kept->end());
    // A selector that dropped rows reloaded the table itself.
    if (table) m_shownRows = shownRows(*table);
}

void F2ContactSelectionSearchController::contactSelectorDidUpdateResults(F2SearchableContactSelector& selector) {
    // The delegate hears of every update, even when there is no table or the rows turn out
    // unchanged.
    if (const auto d = delegate()) d->didUpdateResults(*this, selector);
    const auto table = tableView();
    if (!table) return;
    // Each typed letter asks again, and an earlier letter's answer may already show the rows a
    // later one brings. Reloading then would change nothing a person sees, but would drop the
    // touch of a finger already on a row: the answer that shows the same rows, with the same
    // status and badges, leaves them be.
    const auto shown = shownRows(*table);
    // The test for an empty optional is needed: two empty optionals compare equal, so two
    // unreadable results in a row would otherwise pass as unchanged rows.
    if (!shown || shown != m_shownRows) reloadTable(*table);
    // Only takes the hint away. Putting it up is left to setupTableViewForNoContacts, as other
    // selectors may still be searching.
    if (resultCount() != 0) table->setTableHeaderView(nullptr);
}

// Builds a comparable picture of the table: per section the count, whether more can be fetched,
// the ids in order, and each id's status and badge. For ids 11 and 12 with statuses 1 and 0, an
// answer that turns 12 to 1 makes the pictures differ and leads to a reload. The result is empty
// when a selector's ids don't match its count, which callers treat as changed.
std::optional<std::vector<F2ContactSelectionSearchController::ShownSection>> F2ContactSelectionSearchController::shownRows(
    TableView& table) const {
    std::vector<ShownSection> sections;
    for (const auto& selector : m_contactSelectors) {
        // hasMoreResults belongs to the picture because it can add a loading row while the count
        // stays the same.
        ShownSection section{selector->resultCount(), selector->hasMoreResults(), {}, {}};
        if (section.count > 0) {
            // Nothing is claimed, so nothing is dropped: the ids of every result, in order.
            const auto ids = selector->deDup(table, {});
            if (!ids || ids->size() != section.count) return std::nullopt;
            section.uuids = *ids;
            // A presence answer changes only the status dots and badges: that too is a change.
            const auto& presence = selector->presenceDictionary();
            for (const auto uuid : section.uuids) {
                const auto it = presence.find(uuid);
                // An id without a presence entry counts as status 0 with no badge, so an answer
                // saying just that does not cause a reload.
                section.presence.emplace_back(it == presence.end() ? std::pair<int, std::optional<std::string>>{0, std::nullopt}
                                                                   : std::pair{it->second.presence, it->second.badge});
            }
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

void F2ContactSelectionSearchController::reloadTable(TableView& table) {
    // Reloads go through here so that m_shownRows matches what the table draws; calling reloadData
    // directly would leave the next comparison working from old rows.
    m_shownRows = shownRows(table);
    table.reloadData();
}

void F2ContactSelectionSearchController::contactSelectorDidFinishSearching(F2SearchableContactSelector& selector) {
    // The rows are brought up to date first, then the hint is decided. With two selectors, the
    // first to finish empty shows no hint while isSearching still finds the other one busy.
    contactSelectorDidUpdateResults(selector);
    setupTableViewForNoContacts();
}

void F2ContactSelectionSearchController::setupTableViewForNoContacts() {
    const auto table = tableView();
    if (!table) return;
    if (resultCount() != 0 || isSearching()) {
        table->setTableHeaderView(nullptr);
        return;
    }
    table->setTableHeaderView(F2EmptyContactsListCell::cellWithMessage(F2ContactSelectionSearchController::kNoResults));
}

// --- Table.

std::size_t F2ContactSelectionSearchController::numberOfSections(TableView&) { return m_contactSelectors.size(); }

std::size_t F2ContactSelectionSearchController::numberOfRows(TableView&, std::size_t section) {
    // Sections with no results still exist with 0 rows, which keeps the section number equal to
    // the selector's index throughout.
    if (section >= m_contactSelectors.size()) return 0;
    const auto& selector = m_contactSelectors[section];
    // There are three layouts. With no more-section delegate each section lists all its results.
    // With one and several selectors, a section stops at kAllSectionRows. With one and a single
    // selector, a loading row follows the results while more can be fetched: 20 results give 21
    // rows, the last at index 20.
    if (m_moreSectionDelegate.expired()) return selector->resultCount();
    if (m_contactSelectors.size() > 1) return std::min(selector->resultCount(), kAllSectionRows);
    return selector->resultCount() + (selector->hasMoreResults() ? 1 : 0);
}

std::shared_ptr<TableViewCell> F2ContactSelectionSearchController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    const std::size_t section = indexPath.section();
    const auto& selector = m_contactSelectors.at(section);
    const bool capped = !m_moreSectionDelegate.expired();
    // The last row of a section that reaches the cap is See More, so at most kAllSectionRows - 1
    // contacts show there. heightForRow and didSelect repeat this condition, and numberOfRows sets
    // the matching cap; change them together.
    if (capped && m_contactSelectors.size() > 1 && indexPath.row() + 1 >= kAllSectionRows) {
        auto cell = tableView.dequeueReusableCell(kSeeMoreReuse);
        if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, kSeeMoreReuse);
        cell->textLabel()->setText(kSeeMore);
        cell->textLabel()->setTextColor(UIColorF2Theme::F2gray2());
        const auto font = UIFontF2Theme::F2avenirBlack(11);
        cell->textLabel()->setFont(font ? *font : Font::systemFont(11));
        cell->setBackgroundColor(UIColorF2Theme::F2gray1());
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    if (!capped || indexPath.row() < selector->resultCount()) {
        auto cell = selector->cellForRow(tableView, indexPath);
        if (auto contact = std::dynamic_pointer_cast<F2ContactCellView>(cell)) populateCellPhoto(*contact);
        // A selector may return no cell; the table still gets a blank one.
        return cell ? cell : TableViewCell::create();
    }
    // Drawing the loading row is itself what asks for the next page; no scroll position is
    // checked.
    selector->fetchNextPageOfResults();
    auto loading = F2LoadingCell::loadingCell();
    loading->textLabel()->setTextColor(Color::whiteColor());
    loading->spinner()->setStyle(ActivityIndicatorViewStyle::White);
    loading->setMode(F2LoadingCell::kModeLoading);
    return loading;
}

std::optional<std::string> F2ContactSelectionSearchController::titleForHeader(TableView&, std::size_t section) {
    // A lone selector needs no heading, and an empty section gets none, so no title stands over
    // zero rows.
    if (m_contactSelectors.size() < 2 || section >= m_contactSelectors.size()) return std::nullopt;
    const auto& selector = m_contactSelectors[section];
    if (selector->resultCount() == 0) return std::nullopt;
    return selector->displayName();
}

std::optional<double> F2ContactSelectionSearchController::heightForRow(TableView& tableView, const IndexPath& indexPath) {
    const std::size_t section = indexPath.section();
    if (section >= m_contactSelectors.size()) return tableView.rowHeight();
    const bool capped = !m_moreSectionDelegate.expired();
    const bool seeMore = capped && m_contactSelectors.size() > 1 && indexPath.row() + 1 >= kAllSectionRows;
    if (seeMore || indexPath.row() >= m_contactSelectors[section]->resultCount()) return tableView.rowHeight();
    return static_cast<double>(F2ContactCellView::F2ContactCellViewHeight);
}

std::vector<std::string> F2ContactSelectionSearchController::sectionIndexTitles(TableView&) { return {}; }

void F2ContactSelectionSearchController::didSelect(TableView&, const IndexPath& indexPath) {
    const std::size_t section = indexPath.section();
    if (section >= m_contactSelectors.size()) return;
    // The lock keeps the delegate alive through the call and also serves as the test for the
    // capped layout. Without a delegate, the same row is an ordinary contact and falls through to
    // the selector.
    if (const auto more = m_moreSectionDelegate.lock(); more && m_contactSelectors.size() > 1 && indexPath.row() + 1 >= kAllSectionRows) {
        more->didSelectMoreSection(*this, section);
        return;
    }
    const auto& selector = m_contactSelectors[section];
    // Ignores taps on the loading row, whose index equals resultCount, and on rows whose results
    // have since gone.
    if (indexPath.row() < selector->resultCount()) selector->didSelectIndex(indexPath.row());
}

void F2ContactSelectionSearchController::didScroll(ScrollView& scrollView) {
    if (const auto d = delegate())
        if (const auto table = tableView()) d->tableViewDidScroll(*table);
    if (const auto window = scrollView.window()) window->endEditing(true);
}

// Leaves out the base version's endEditing, so scrolling the results does not close the keyboard.
void F2ContactSelectionMessageInputSearchController::didScroll(ScrollView&) {
    if (const auto d = delegate())
        if (const auto table = tableView()) d->tableViewDidScroll(*table);
}

void F2ContactSelectionSearchController::willBeginDragging(ScrollView&) {
    if (const auto d = delegate())
        if (const auto table = tableView()) d->tableViewWillBeginDragging(*table);
}

void F2ContactSelectionSearchController::didEndDecelerating(ScrollView&) {
    // Reloads without comparing, so the visible rows go through cellForRow again and ask once more
    // for photos not yet cached.
    if (const auto table = tableView()) reloadTable(*table);
}

// --- Photos: profile -> photo id or user id; name id -> user id; user id -> photo id -> image.

namespace {

// Returns 0 for a missing key. That works because ids start at 1 here: callers treat anything
// below 1 as no id.
template <typename Map>
std::uint32_t searchLookup(const Map& map, std::uint32_t key) {
    const auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

}  // namespace

// Needs both links, user id to photo id and photo id to image. A null result doesn't tell which
// one is missing.
std::shared_ptr<Image> F2ContactSelectionSearchController::cachedImageForUuid(std::uint32_t uuid) const {
    if (uuid < 1) return nullptr;
    const std::uint32_t photoId = searchLookup(m_photoIdForUuid, uuid);
    if (photoId < 1) return nullptr;
    const auto it = m_imageForPhotoId.find(photoId);
    return it == m_imageForPhotoId.end() ? nullptr : it->second;
}

std::shared_ptr<Image> F2ContactSelectionSearchController::cachedImageForNameId(std::uint32_t nameId) const {
    if (nameId < 1) return nullptr;
    const std::uint32_t uuid = searchLookup(m_uuidForNameId, nameId);
    return uuid >= 1 ? cachedImageForUuid(uuid) : nullptr;
}

std::shared_ptr<Image> F2ContactSelectionSearchController::cachedImageForPeopleId(std::uint32_t peopleId) const {
    if (peopleId < 1) return nullptr;
    // A known photo id settles the matter: if its image isn't cached yet the answer is null, and
    // the user id is not tried.
    if (const std::uint32_t photoId = searchLookup(m_photoIdForPeopleId, peopleId); photoId >= 1) {
        const auto it = m_imageForPhotoId.find(photoId);
        return it == m_imageForPhotoId.end() ? nullptr : it->second;
    }
    const std::uint32_t uuid = searchLookup(m_uuidForPeopleId, peopleId);
    return uuid >= 1 ? cachedImageForUuid(uuid) : nullptr;
}

// Uses the first nonzero id in the order people id, user id, name id. A miss starts only the first
// request for that id; the didGet methods carry it on. For name id 5, the answer may bring user id
// 40, then photo id 9, then the image, and the cell picks up each id on the way. On a miss the
// cell's present image is left as it is.
void F2ContactSelectionSearchController::populateCellPhoto(F2ContactCellView& cell) {
    const auto show = [&cell](const std::shared_ptr<Image>& image) { cell.contactImageView()->setImage(image); };
    if (cell.peopleId != 0) {
        const auto peopleId = static_cast<std::uint32_t>(cell.peopleId);
        if (auto image = cachedImageForPeopleId(peopleId)) show(image);
        else if (m_peopleDataService) m_peopleDataService->getKxdpDataForQuery(F2PeopleKxdpQuery::initWithPeopleId(peopleId));
    } else if (cell.uuid != 0) {
        const auto uuid = static_cast<std::uint32_t>(cell.uuid);
        if (auto image = cachedImageForUuid(uuid)) show(image);
        else if (m_peopleCore) m_peopleCore->requestPhotoIdForUuid(uuid);
    } else if (cell.nameId != 0) {
        const auto nameId = static_cast<std::uint32_t>(cell.nameId);
        if (auto image = cachedImageForNameId(nameId)) show(image);
        else if (m_peopleCore) m_peopleCore->requestPeopleFONDataForNameId(std::to_string(nameId));
    }
}

// Looks for cells when an answer arrives instead of remembering the one that asked, since a cell
// may by then show another contact or be off screen. An answer that matches no visible cell is
// still cached by the callers, but the chain pauses there until such a row is drawn again.
template <typename Match, typename Apply>
void F2ContactSelectionSearchController::forVisibleCells(Match match, Apply apply) {
    const auto table = tableView();
    if (!table) return;
    for (const auto& cell : table->visibleCells())
        if (const auto contact = std::dynamic_pointer_cast<F2ContactCellView>(cell); contact && match(*contact)) apply(*contact);
}

void F2ContactSelectionSearchController::didGetKxdpData(const F2Person& person, const F2PeopleKxdpQuery&) {
    const auto peopleId = static_cast<std::uint32_t>(person.profileId);
    const auto matches = [peopleId](const F2ContactCellView& cell) { return static_cast<std::uint32_t>(cell.peopleId) == peopleId; };
    // A photo id is preferred because it saves a step: the image can be requested directly, while
    // a user id must first be turned into a photo id. With neither, nothing is cached and the
    // chain ends.
    if (person.photoId >= 1) {
        m_photoIdForPeopleId[peopleId] = person.photoId;
        forVisibleCells(matches, [&](F2ContactCellView& cell) {
            cell.photoId = static_cast<std::int32_t>(person.photoId);
            if (m_peopleCore) m_peopleCore->requestImageForPhotoId(person.photoId);
        });
    } else if (person.uuid >= 1) {
        m_uuidForPeopleId[peopleId] = person.uuid;
        forVisibleCells(matches, [&](F2ContactCellView& cell) {
            // The id has to be written onto the cell, because didGetPhotoId finds its cells by
            // user id.
            cell.uuid = static_cast<std::int32_t>(person.uuid);
            if (m_peopleCore) m_peopleCore->requestPhotoIdForUuid(person.uuid);
        });
    }
}

void F2ContactSelectionSearchController::didGetDataModelForNameId(F2PeopleCore&, const F2FonInfo& info, const std::string& nameId,
                                                                  platform::Date) {
    const std::uint32_t uuid = info.target.uuid;
    std::uint32_t id = 0;
    try {
        // The name id comes back as text, the form in which populateCellPhoto sent it: "57"
        // becomes 57 again. stoul throws on text without a leading number or on a value too large,
        // and such an answer is dropped.
        id = static_cast<std::uint32_t>(std::stoul(nameId));
    } catch (const std::exception&) {
        return;
    }
    if (uuid < 1) return;
    m_uuidForNameId[id] = uuid;
    forVisibleCells([id](const F2ContactCellView& cell) { return static_cast<std::uint32_t>(cell.nameId) == id; },
                    [&](F2ContactCellView& cell) {
                        cell.uuid = static_cast<std::int32_t>(uuid);
                        if (m_peopleCore) m_peopleCore->requestPhotoIdForUuid(uuid);
                    });
}

void F2ContactSelectionSearchController::didGetPhotoId(F2PeopleCore&, std::uint32_t photoId, std::uint32_t uuid, platform::Date) {
    // An answer without a photo is not remembered, so the next drawing of that row asks again.
    if (photoId < 1) return;
    m_photoIdForUuid[uuid] = photoId;
    forVisibleCells([uuid](const F2ContactCellView& cell) { return static_cast<std::uint32_t>(cell.uuid) == uuid; },
                    [&](F2ContactCellView& cell) {
                        // Marks the cell so that didGetImage can match it by photo id.
                        cell.photoId = static_cast<std::int32_t>(photoId);
                        if (m_peopleCore) m_peopleCore->requestImageForPhotoId(photoId);
                    });
}

void F2ContactSelectionSearchController::didGetImage(F2PeopleCore&, const std::shared_ptr<Image>& image, std::uint32_t photoId,
                                                     platform::Date) {
    // A failed image is not cached either; storing null would change nothing for the lookups,
    // which return null for a missing entry too.
    if (!image) return;
    m_imageForPhotoId[photoId] = image;
    // Sets the image on the cells directly. A table reload would draw it as well, but would
    // disturb a touch in progress.
    forVisibleCells([photoId](const F2ContactCellView& cell) { return static_cast<std::uint32_t>(cell.photoId) == photoId; },
                    [&](F2ContactCellView& cell) { cell.contactImageView()->setImage(image); });
}
