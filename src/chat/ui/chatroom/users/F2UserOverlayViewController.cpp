/*
 * Lists a room's participants in a table, grouped by the presence last reported for them. The
 * participants are handed in once, at construction; a presence report replaces presence_, from
 * which setupOnlineTabSections rebuilds sections_, five lists of indexes into contacts_. The table
 * sees just the non-empty lists, so its rows and headers go from section number to list through
 * shownSection, and rows then reach their participant through trueIndexForIndexPath and
 * findContactAt. When a scroll comes to rest, the subscription is renewed for the rows in view.
 */
#include "src/chat/ui/chatroom/users/F2UserOverlayViewController.h"

#include <cstdio>
#include <limits>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/ui/F2ZQContactCellView.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2TableHandover.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

F2UserOverlayViewController::F2UserOverlayViewController(std::vector<std::shared_ptr<const ChatRoomUser>> contacts,
                                                         const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), contacts_(std::move(contacts)) {}

// The table is kept in a local because forgetTable clears the member. Ending the watches first
// keeps the two empty assignments below from being taken for a handover. If another object has
// already taken the table, tableView_ is null and that object's delegate and data source stay in
// place.
F2UserOverlayViewController::~F2UserOverlayViewController() {
    stopMonitoring();
    const auto table = tableView_;
    forgetTable();
    if (table) {
        table->setDelegate({});
        table->setDataSource({});
    }
}

void F2UserOverlayViewController::forgetTable() {
    watchDelegate_.reset();
    watchDataSource_.reset();
    tableView_.reset();
}

void F2UserOverlayViewController::loadView() { setView(platform::ui::View::create(platform::ui::Rect(0, 0, 320, 220))); }

void F2UserOverlayViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    tableView_ = F2TableView::create(view()->frame());
    tableView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    tableView_->setShowsVerticalScrollIndicator(true);
    tableView_->setAllowsMultipleSelectionDuringEditing(true);
    tableView_->setIndependantHighlightColorEnabled(true);
    const auto self = sharedAs<F2UserOverlayViewController>();
    tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    std::weak_ptr<F2UserOverlayViewController> weak = self;
    // The watch starts after the screen has set itself, so its own two assignments do not count as
    // a handover. With several base classes the address of a base part can differ from this, hence
    // the casts to the very types the table was given.
    auto [watchDelegate, watchDataSource] = F2TableHandover::watch(
        *tableView_, static_cast<const platform::ui::TableViewDataSource*>(this), static_cast<const platform::ui::TableViewDelegate*>(this),
        [weak] {
            if (const auto screen = weak.lock()) screen->forgetTable();
        });
    watchDelegate_ = std::move(watchDelegate);
    watchDataSource_ = std::move(watchDataSource);
    view()->addSubview(tableView_);
    setTitle("Contacts");
    // On a fresh screen no report has come and no row is visible, so this first subscription
    // carries an empty uuid list.
    refreshUserPresenceList();
}

void F2UserOverlayViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Hides the bar again after a contact card pushed by didSelect has shown it.
    if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
    if (tableView_) {
        if (const auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, animated);
    }
}

// The result indexes both sections_ and kSectionTitles, so lists and titles must keep the same
// order. Status 4 gives 1, "IDLE"; 0 or any status not named here gives 4, "UNKNOWN".
std::size_t F2UserOverlayViewController::sectionForStatus(int status) {
    switch (status) {
        case 2:
        case 5: return 0;
        case 4: return 1;
        case 3: return 2;
        case 1: return 3;
        default: return 4;
    }
}

// Takes the index of a list in sections_, not the table's section number; it is not checked and
// must be below 5. Three participants in list 1 give "IDLE (3)".
std::string F2UserOverlayViewController::sectionTitle(std::size_t list) const {
    char text[64];
    std::snprintf(text, sizeof text, "%s (%i)", kSectionTitles[list], static_cast<int>(sections_[list].size()));
    return text;
}

// Starts from empty lists, so a second run adds no duplicates, and keeps the order of contacts_
// within a list. A participant without a report is left out, while one reported with an unknown
// status goes to the last list.
void F2UserOverlayViewController::setupOnlineTabSections() {
    for (auto& section : sections_) section.clear();
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        const auto& user = contacts_[i] ? contacts_[i]->user() : nullptr;
        if (!user) continue;
        const auto entry = presence_.find(static_cast<std::uint32_t>(user->uuid()));
        if (entry == presence_.end()) continue;
        sections_[sectionForStatus(entry->second.presence)].push_back(i);
    }
    reloadTable();
}

// Counts past empty lists: with sizes 2, 0, 1, 0, 0, section 0 is list 0, section 1 is list 2 and
// section 2 is null. The pointer is to an element of sections_ itself, which titleForHeader relies
// on.
const std::vector<std::size_t>* F2UserOverlayViewController::shownSection(std::size_t section) const {
    std::size_t seen = 0;
    for (const auto& list : sections_) {
        if (list.empty()) continue;
        if (seen++ == section) return &list;
    }
    return nullptr;
}

// Turns a place in the table into a position in contacts_: if the second list shown holds 3 and 7,
// section 1, row 1 gives 7.
std::size_t F2UserOverlayViewController::trueIndexForIndexPath(const platform::ui::IndexPath& indexPath) const {
    const auto* list = shownSection(indexPath.section());
    return list && indexPath.row() < list->size() ? (*list)[indexPath.row()] : 0;
}

std::shared_ptr<const ChatRoomUser> F2UserOverlayViewController::findContactAt(std::size_t index) const {
    return index < contacts_.size() ? contacts_[index] : nullptr;
}

// Passes plain this, so it also works from the destructor, where a shared pointer to the screen
// can no longer be had.
void F2UserOverlayViewController::stopMonitoring() {
    if (const auto context = userContext(); context && context->peoplePresenceService()) context->peoplePresenceService()->unsubscribe(this);
}

void F2UserOverlayViewController::refreshUserPresenceList() {
    const auto context = userContext();
    if (!context || !context->peoplePresenceService()) return;
    stopMonitoring();
    std::vector<std::uint32_t> uuids;
    if (tableView_) {
        for (const auto& path : tableView_->indexPathsForVisibleRows()) {
            const auto contact = findContactAt(trueIndexForIndexPath(path));
            if (contact && contact->user()) uuids.push_back(static_cast<std::uint32_t>(contact->user()->uuid()));
        }
    }
    context->peoplePresenceService()->subscribe(std::static_pointer_cast<F2PeoplePresenceSubscriber>(sharedAs<F2UserOverlayViewController>()),
                                                uuids);
}

// The report replaces the former map whole, so a participant it does not name leaves the table.
// The first reload happens at once inside setupOnlineTabSections, the second after kRedrawDelay.
void F2UserOverlayViewController::gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) {
    presence_ = presence;
    setupOnlineTabSections();
    timedRedraw();
}

void F2UserOverlayViewController::timedRedraw() {
    // A burst of reports gives one more reload.
    const auto generation = ++redrawGeneration_;
    std::weak_ptr<F2UserOverlayViewController> weak = sharedAs<F2UserOverlayViewController>();
    platform::RunLoop::main().performAfter(kRedrawDelay, [weak, generation] {
        const auto self = weak.lock();
        // Three calls within 0.1 seconds queue blocks numbered, say, 1, 2 and 3; the counter
        // stands at 3 when they run, so the first two do nothing. The weak pointer lets the screen
        // go away while a block waits.
        if (self && self->redrawGeneration_ == generation) self->reloadTable();
    });
}

void F2UserOverlayViewController::reloadTable() {
    if (tableView_) tableView_->reloadData();
}

// Must count by the same rule as shownSection, or the table would ask for sections that have no
// list.
std::size_t F2UserOverlayViewController::numberOfSections(platform::ui::TableView&) {
    std::size_t n = 0;
    for (const auto& list : sections_) n += list.empty() ? 0 : 1;
    return n;
}

std::size_t F2UserOverlayViewController::numberOfRows(platform::ui::TableView&, std::size_t section) {
    const auto* list = shownSection(section);
    return list ? list->size() : 0;
}

std::optional<std::string> F2UserOverlayViewController::titleForHeader(platform::ui::TableView&, std::size_t section) {
    const auto* list = shownSection(section);
    if (!list) return std::nullopt;
    // The distance from the first element turns the pointer back into a list index: list 2, shown
    // as section 1, gives 2 and so "AWAY".
    return sectionTitle(static_cast<std::size_t>(list - sections_.data()));
}

std::shared_ptr<platform::ui::TableViewCell> F2UserOverlayViewController::cellForRow(platform::ui::TableView& tableView,
                                                                                     const platform::ui::IndexPath& indexPath) {
    auto cell = F2ZQContactCellView::reuseOrCreateContactCell(tableView);
    const auto contact = findContactAt(trueIndexForIndexPath(indexPath));
    if (!contact || !contact->user()) return cell;
    const auto& user = contact->user();
    // A reused cell may still have style 0 from a row with a badge, so the style is set back
    // before the badge is looked at.
    cell->setStyle(1);
    cell->setTitle(user->name());
    if (const auto& title = cell->titleLabel()) {
        title->setTextColor(contact->inRoom() ? UIColorF2Theme::F2white() : UIColorF2Theme::F2graySearchText());
    }
    const auto entry = presence_.find(static_cast<std::uint32_t>(user->uuid()));
    cell->setStatus(entry != presence_.end() ? entry->second.presence : 0);
    if (entry != presence_.end() && entry->second.badge && !entry->second.badge->empty()) {
        cell->setStyle(0);
        cell->setSubtitle(*entry->second.badge);
    } else {
        cell->setSubtitle(user->customerName());
    }
    return cell;
}

std::optional<double> F2UserOverlayViewController::heightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) {
    return kRowHeight;
}

std::optional<double> F2UserOverlayViewController::heightForHeader(platform::ui::TableView&, std::size_t) { return kHeaderHeight; }

std::optional<double> F2UserOverlayViewController::heightForFooter(platform::ui::TableView&, std::size_t) {
    return std::numeric_limits<double>::min();  // no footer shows
}

bool F2UserOverlayViewController::canEdit(platform::ui::TableView& tableView, const platform::ui::IndexPath&) { return tableView.isEditing(); }

void F2UserOverlayViewController::didSelect(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) {
    const auto contact = findContactAt(trueIndexForIndexPath(indexPath));
    if (!contact || !contact->user()) return;
    const auto person = KXAMessagePerson::personWithUUID(static_cast<MSG::UUID>(contact->user()->uuid()), "");
    const auto personage = person ? person->personage() : nullptr;
    const auto context = userContext();
    if (!personage || !context) return;
    auto card = F2ContactInfoViewController::contactInfoViewControllerWithPersonage(*personage, context, context->messageManager(), true);
    if (!card) return;
    card->setShowButtonsInTable(false);
    // On a pad the card goes onto this screen's own navigation controller, whose bar
    // viewWillAppear had hidden. Elsewhere it goes onto the app stack, and the visible popover is
    // dismissed.
    if (F2ZQUI::isPad()) {
        if (const auto navigation = navigationController()) {
            navigation->pushViewController(card, true);
            navigation->setNavigationBarHidden(false, true);
        }
        return;
    }
    if (const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>())) stack->pushViewController(card, true);
    if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}

void F2UserOverlayViewController::didEndDecelerating(platform::ui::ScrollView&) { refreshUserPresenceList(); }

void F2UserOverlayViewController::didEndDragging(platform::ui::ScrollView&, bool willDecelerate) {
    // A drag that goes on to decelerate is left to didEndDecelerating, so the subscription is
    // renewed at rest and not twice for one scroll.
    if (!willDecelerate) refreshUserPresenceList();
}
