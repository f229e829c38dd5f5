/*
 * Drives a contact picker whose rows come from two inputs, a sorted contact list and the latest
 * presence report. Loading the view builds the table and subscribes to the contacts' ids. Each
 * report then replaces the presence map, rebuilds three vectors of positions in the contact list
 * and reloads the table, which finds its rows through those vectors. A tap goes into a pending
 * set, is passed to the delegate and is then dropped, so lasting marks on rows come from the id
 * and alias vectors that the owner fills.
 */
#include "src/chat/ui/F2MultipleContactSelectionViewController.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/chat/ui/F2ZQContactCellView.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/contacts/ui/F2TableHandover.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/F2Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

// Indexed by section number, so the order must match the cases in indices() and the length must
// match numberOfSections().
constexpr const char* kSectionTitles[3] = {"AVAILABLE", "IDLE", "GROUP"};

}  // namespace

std::shared_ptr<F2MultipleContactSelectionViewController> F2MultipleContactSelectionViewController::initWithContacts(
    std::shared_ptr<F2SortedContactList> contacts, const std::shared_ptr<F2UserContext>& userContext, bool tableInformation) {
    return std::make_shared<F2MultipleContactSelectionViewController>(std::move(contacts), userContext, tableInformation);
}

// The count label exists only when tableInformation is true, so code that uses it must accept
// null. With nothing chosen yet it starts as "0 selected (max 100 people)".
F2MultipleContactSelectionViewController::F2MultipleContactSelectionViewController(
    std::shared_ptr<F2SortedContactList> contacts, const std::shared_ptr<F2UserContext>& userContext, bool tableInformation)
    : F2ViewController(userContext), m_contacts(std::move(contacts)) {
    if (tableInformation) {
        m_tableInformationLabel = F2Label::create(platform::ui::Rect(0, 0, 320, 20));
        m_tableInformationLabel->setTextAlignment(platform::ui::TextAlignment::Center);
        if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(10)) m_tableInformationLabel->setFont(*font);
        m_tableInformationLabel->setTextColor(UIColorF2Theme::F2gray2());
        m_tableInformationLabel->setBackgroundColor(UIColorF2Theme::F2gray11());
    }
    updateSelectedCount();
}

// The table is copied to a local because forgetTable() empties the member. The watches are dropped
// before the delegate and data source are cleared, so this teardown is not taken for a handover.
// If another controller already has the table, the member is null and the new owner's settings
// stay untouched.
F2MultipleContactSelectionViewController::~F2MultipleContactSelectionViewController() {
    stopMonitoring();
    const auto table = m_tableView;
    forgetTable();
    if (table) {
        table->setDelegate({});
        table->setDataSource({});
    }
}

void F2MultipleContactSelectionViewController::forgetTable() {
    m_watchDelegate.reset();
    m_watchDataSource.reset();
    m_tableView.reset();
}

// Unsubscribes by raw pointer, which also works from the destructor, where no shared pointer to
// this object can be had any more.
void F2MultipleContactSelectionViewController::stopMonitoring() {
    if (const auto context = userContext(); context && context->peoplePresenceService()) {
        context->peoplePresenceService()->unsubscribe(this);
    }
}

// Swaps the old subscription for one with the current ids. It does not rebuild the sections: the
// reload shows the rows of the last report until gotPresence() brings a new one.
void F2MultipleContactSelectionViewController::refreshUserPresence() {
    stopMonitoring();
    std::vector<std::uint32_t> uuids;
    if (m_contacts) {
        for (const auto& contact : m_contacts->contacts()) {
            // An id of 0 counts as no id and is left out, as in rebuildSections(). The narrowing
            // to 32 bits must stay the same as in the lookups there and in cellForRow(), or the
            // keys would not match.
            if (contact && contact->getUUID() != 0) uuids.push_back(static_cast<std::uint32_t>(contact->getUUID()));
        }
    }
    const auto context = userContext();
    if (context && context->peoplePresenceService()) {
        context->peoplePresenceService()->subscribe(sharedAs<F2MultipleContactSelectionViewController>(), uuids);
    }
    if (m_tableView) m_tableView->reloadData();
}

// The new map replaces the old one rather than being merged, so a person missing from it leaves
// the list. The sections are rebuilt before the reload because the row counts are read from them.
void F2MultipleContactSelectionViewController::gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) {
    m_presenceDictionary = presence;
    rebuildSections();
    if (m_tableView) m_tableView->reloadData();
}

// Stores positions in m_contacts, which hold only for the order the list had at this moment; a
// reordered list needs another rebuild. Rows keep the contact list's order within each section.
void F2MultipleContactSelectionViewController::rebuildSections() {
    m_availableIndices.clear();
    m_idleIndices.clear();
    m_groupIndices.clear();
    if (!m_contacts) return;
    for (std::size_t i = 0; i < m_contacts->count(); ++i) {
        const auto contact = m_contacts->contactAtIndex(i);
        if (!contact) continue;
        const auto entry = m_presenceDictionary.find(static_cast<std::uint32_t>(contact->getUUID()));
        // For example, a list of a person with presence 2, a person with 4, a group without an
        // entry and a person with 1 gives available {0}, idle {1} and group {2}; the last person
        // is in no section. A group that has an id and a presence entry is sorted by its presence,
        // not put under GROUP.
        if (contact->getUUID() != 0 && entry != m_presenceDictionary.end()) {
            const int presence = entry->second.presence;
            if (presence == 2 || presence == 5) m_availableIndices.push_back(i);
            if (presence == 4) m_idleIndices.push_back(i);
        } else if (contact->isGroup()) {
            m_groupIndices.push_back(i);
        }
    }
}

const std::vector<std::size_t>& F2MultipleContactSelectionViewController::indices(std::size_t section) const {
    // Static, so that the reference returned for an unknown section stays valid after the call.
    static const std::vector<std::size_t> none;
    switch (section) {
        case 0: return m_availableIndices;
        case 1: return m_idleIndices;
        case 2: return m_groupIndices;
        default: return none;
    }
}

// Maps a row to a contact in two steps: with available positions {0, 3}, section 0 row 1 gives
// contact 3. A row past the end of its section gives null, which callers must check.
std::shared_ptr<const MSG::cContact> F2MultipleContactSelectionViewController::contactAt(const platform::ui::IndexPath& indexPath) const {
    const auto& rows = indices(indexPath.section());
    if (!m_contacts || indexPath.row() >= rows.size()) return nullptr;
    return m_contacts->contactAtIndex(rows[indexPath.row()]);
}

void F2MultipleContactSelectionViewController::loadView() {
    setView(platform::ui::View::create(platform::ui::Rect(0, 0, 320, 460)));
}

void F2MultipleContactSelectionViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto root = view();
    double top = 0;
    if (m_tableInformationLabel) {
        root->addSubview(m_tableInformationLabel);
        top = m_tableInformationLabel->frame().height();
    }
    const auto bounds = root->bounds();
    // With a root of 320 by 460 and the 20-high label, the table starts at 20 and is 440 high;
    // without the label it fills the root.
    m_tableView = F2TableView::create(platform::ui::Rect(0, top, bounds.width(), bounds.height() - top));
    m_tableView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setShowsVerticalScrollIndicator(true);
    const auto self = sharedAs<F2MultipleContactSelectionViewController>();
    m_tableView->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    m_tableView->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    // An owner that embeds this screen may hand its table to another controller: from then on
    // the table is theirs, and this screen neither reloads it nor clears it when it goes.
    std::weak_ptr<F2MultipleContactSelectionViewController> weakScreen = self;
    auto [watchDelegate, watchDataSource] = F2TableHandover::watch(
        *m_tableView, static_cast<const platform::ui::TableViewDataSource*>(this),
        static_cast<const platform::ui::TableViewDelegate*>(this), [weakScreen] {
            if (const auto screen = weakScreen.lock()) screen->forgetTable();
        });
    m_watchDelegate = std::move(watchDelegate);
    m_watchDataSource = std::move(watchDataSource);
    root->addSubview(m_tableView);
    // Added after the table with the same frame and resizing mask, so it lies on top and keeps
    // covering the table when the root changes size.
    m_blockerView = platform::ui::View::create(m_tableView->frame());
    m_blockerView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    m_blockerView->setBackgroundColor(UIColorF2Theme::F2black());
    m_blockerView->setAlpha(0.5);
    m_blockerView->setHidden(true);
    root->addSubview(m_blockerView);
    // Held weakly, since a strong pointer in the screen's own Cancel button would keep the screen
    // alive.
    std::weak_ptr<F2MultipleContactSelectionViewController> weak = self;
    navigationItem()->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle("Cancel", [weak](platform::ui::BarButtonItem&) {
        if (auto screen = weak.lock()) screen->requestDismiss();
    }));
    navigationItem()->setTitle("Contacts");
    // Comes last because it reloads the table and hands out a shared pointer to this screen, which
    // the constructor could not do.
    refreshUserPresence();
}

// Only tells the delegate; closing the screen is left to the owner, and without a delegate nothing
// happens.
void F2MultipleContactSelectionViewController::requestDismiss() {
    if (const auto delegate = m_delegate.lock()) delegate->selectionViewControllerWasCancelled(*this);
}

std::size_t F2MultipleContactSelectionViewController::numberOfRows(platform::ui::TableView&, std::size_t section) {
    return indices(section).size();
}

std::optional<std::string> F2MultipleContactSelectionViewController::titleForHeader(platform::ui::TableView&, std::size_t section) {
    if (section >= 3) return std::nullopt;
    return std::string(kSectionTitles[section]);
}

std::optional<double> F2MultipleContactSelectionViewController::heightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) {
    return kRowHeight;
}

std::optional<double> F2MultipleContactSelectionViewController::heightForFooter(platform::ui::TableView&, std::size_t) {
    return F2DeviceSystemMajorVersion() >= 7 ? 0.01 : 0;
}

// Cells are reused, so the cover is set both ways, shown for taken rows and hidden for others;
// otherwise a dimmed cell could carry its cover to another contact.
std::shared_ptr<platform::ui::TableViewCell> F2MultipleContactSelectionViewController::cellForRow(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) {
    auto cell = F2ZQContactCellView::reuseOrCreateContactCell(tableView);
    const auto contact = contactAt(indexPath);
    if (!contact) return cell;
    if (contact->isGroup()) {
        const auto alias = contact->getAlias();
        cell->setTitle(alias);
        cell->setSubtitle("Group");
        cell->setStatus(0);
        const bool taken = std::find(m_selectedSpdls.begin(), m_selectedSpdls.end(), alias) != m_selectedSpdls.end();
        cell->setBlockerViewHidden(!taken);
        return cell;
    }
    cell->setStyle(1);
    cell->setTitle(contact->getFullName());
    const auto uuid = static_cast<std::uint32_t>(contact->getUUID());
    const auto entry = m_presenceDictionary.find(uuid);
    cell->setStatus(entry != m_presenceDictionary.end() ? entry->second.presence : 0);
    // A non-empty badge text takes the subtitle and switches to style 0; otherwise the firm name
    // is shown in style 1.
    if (entry != m_presenceDictionary.end() && entry->second.badge && !entry->second.badge->empty()) {
        cell->setStyle(0);
        cell->setSubtitle(*entry->second.badge);
    } else {
        std::string firm;
        {
            // The contact is locked only while the firm name is copied; the cell is filled from
            // the copy after the lock is released.
            cLockableGuard guard(*contact);
            firm = contact->getFirmName();
        }
        cell->setSubtitle(firm);
    }
    const bool taken = std::find(m_selectedUUids.begin(), m_selectedUUids.end(), uuid) != m_selectedUUids.end();
    cell->setBlockerViewHidden(!taken);
    return cell;
}

void F2MultipleContactSelectionViewController::didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) {
    const auto contact = contactAt(indexPath);
    if (!contact) return;
    if (m_selectedContacts.size() + m_selectedGroups.size() >= kMaximumParticipants) return;
    if (contact->isGroup()) {
        m_selectedGroups.insert(contact->getAlias());
        F2AlertView::showTitle("", kGroupWarning, "Close", {});
    } else {
        m_selectedContacts.insert(contact);
        // Dims the tapped row at once without a reload. This lasts only until the cell is next
        // filled, because cellForRow() looks at m_selectedUUids, so the owner must add the id
        // there to keep the row dimmed.
        if (auto cell = std::dynamic_pointer_cast<F2ZQContactCellView>(tableView.cellForRow(indexPath))) cell->setBlockerViewHidden(false);
    }
    // Must run before itemsSelected(), which empties the sets; a tap on one person therefore
    // leaves the label at "1 selected (max 100 people)".
    updateSelectedCount();
    itemsSelected();
}

void F2MultipleContactSelectionViewController::updateSelectedCount() {
    if (!m_tableInformationLabel) return;
    m_tableInformationLabel->setText(std::to_string(m_selectedContacts.size() + m_selectedGroups.size()) +
                                     " selected (max 100 people)");
}

void F2MultipleContactSelectionViewController::itemsSelected() {
    const auto delegate = m_delegate.lock();
    if (delegate) {
        if (!m_selectedContacts.empty() || !m_selectedGroups.empty()) {
            delegate->selectionViewControllerCompleted(*this, m_selectedContacts, m_selectedGroups);
        } else {
            delegate->selectionViewControllerWasCancelled(*this);
        }
    }
    // Cleared even without a delegate, so that the next tap starts from nothing and does not send
    // earlier choices again.
    m_selectedContacts.clear();
    m_selectedGroups.clear();
}

// The drag is passed on only below major version 7, and only while this screen still holds the
// table.
void F2MultipleContactSelectionViewController::willBeginDragging(platform::ui::ScrollView&) {
    if (F2DeviceSystemMajorVersion() >= 7) return;
    if (const auto delegate = m_delegate.lock(); delegate && m_tableView) delegate->tableViewWillBeginDragging(*m_tableView);
}
