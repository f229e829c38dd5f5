/*
 * Searches the device address book on a serial worker queue and shows one row for each email
 * address of the people found. search() numbers each request, newFilteredResult() filters a copy
 * of the book on the worker, and searchComplete() stores the outcome on the main thread. From the
 * address counts stored there, cellForRow() and didSelectIndex() turn a table row back into a
 * person and an address. Whether the book may be used is kept in m_ableToUseDeviceContacts, which
 * is worked out again when the book changes.
 */
#include "src/mail/ui/compose/F2SearchableDeviceContactSelector.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/ThreadChecker.h"
#include "platform/text/Strings.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/ui/compose/F2MessageComposeSettings.h"
#include "src/settings/F2Settings/F2SettingsStore.h"

namespace ui = platform::ui;
using platform::contacts::AddressBook;
using platform::contacts::AddressBookPerson;

namespace {

// Any script's capitals and small letters alike ("é" finds "Émile").
bool hasPrefix(const std::string& text, const std::string& prefix) {
    using platform::text::CompareOptions;
    // Anchored ties the match to the start of the text: "mar" finds "Maria" but not "Omar".
    return platform::text::rangeOf(text, prefix, CompareOptions::caseInsensitive | CompareOptions::anchored).location == 0;
}

}  // namespace

std::shared_ptr<F2SearchableDeviceContactSelector> F2SearchableDeviceContactSelector::initWithCallback(
    SelectionCallback callback, std::shared_ptr<F2SettingsStore> store, std::weak_ptr<F2UserContext> userContext) {
    auto selector = std::make_shared<F2SearchableDeviceContactSelector>(std::move(callback), std::move(store), std::move(userContext));
    std::weak_ptr<F2SearchableDeviceContactSelector> weak = selector;
    // Registered here and not in the constructor, because a weak pointer to the selector exists
    // only once a shared_ptr owns it. The destructor uses the kept token to unregister.
    selector->m_changeCallback = AddressBook::shared().addChangeCallback([weak] {
        if (auto self = weak.lock()) self->addressBookChanged();
    });
    return selector;
}

F2SearchableDeviceContactSelector::F2SearchableDeviceContactSelector(SelectionCallback callback, std::shared_ptr<F2SettingsStore> store,
                                                                     std::weak_ptr<F2UserContext> userContext)
    : F2SearchableContactSelector(std::move(userContext)),
      m_selectionCallback(std::move(callback)),
      m_store(std::move(store)),
      m_workerQueue(platform::dispatch::Queue::serial(kWorkerQueueLabel)) {
    auto& book = AddressBook::shared();
    // Access is asked for before it is read. The value below is a first reading that
    // addressBookChanged() can replace. allowedBySettings() asserts the main thread, so the
    // selector must be created there.
    book.requestAccess();
    m_ableToUseDeviceContacts = allowedBySettings() && book.isAccessible();
}

F2SearchableDeviceContactSelector::~F2SearchableDeviceContactSelector() {
    if (m_changeCallback) AddressBook::shared().removeChangeCallback(m_changeCallback);
}

bool F2SearchableDeviceContactSelector::allowedBySettings() const {
    platform::assertMainThread("F2SearchableDeviceContactSelector::allowedBySettings");
    const F2MessageComposeSettings settings(m_store);
    // Without a valid stored value the device contacts count as allowed.
    if (settings.validOSForKey(F2MessageComposeSettings::kIncludeDeviceContacts))
        return settings.boolForKey(F2MessageComposeSettings::kIncludeDeviceContacts);
    return true;
}

void F2SearchableDeviceContactSelector::addressBookChanged() {
    // The user's "IncludeDeviceContacts" answer still holds after the book changed.
    std::weak_ptr<F2SearchableDeviceContactSelector> weak =
        std::static_pointer_cast<F2SearchableDeviceContactSelector>(shared_from_this());
    // The book may announce from any thread; the settings store is read on the main thread only.
    platform::dispatch::Queue::main()->async([weak] {
        const auto self = weak.lock();
        if (!self) return;
        const bool allowed = self->allowedBySettings();
        // The flag is written on the worker queue because newFilteredResult() reads it there; the
        // queue is serial, so the two never overlap. Searches queued earlier still use the old
        // value.
        self->m_workerQueue->async([weak, allowed] {
            if (auto strong = weak.lock()) strong->m_ableToUseDeviceContacts = allowed && AddressBook::shared().isAccessible();
        });
    });
}

std::string F2SearchableDeviceContactSelector::titleForPerson(const AddressBookPerson& person) {
    // "Ann" and "Lee" give "Ann Lee", and one name alone is used as it is. The organization serves
    // only when both are empty, and it may be empty too.
    if (!person.firstName.empty() && !person.lastName.empty()) return person.firstName + " " + person.lastName;
    if (!person.firstName.empty()) return person.firstName;
    if (!person.lastName.empty()) return person.lastName;
    return person.organization;
}

std::vector<AddressBookPerson> F2SearchableDeviceContactSelector::newFilteredResult(const std::string& text) const {
    if (!m_ableToUseDeviceContacts) return {};
    auto people = AddressBook::shared().people();  // copies: the main thread reads them later
    // Nothing typed means everyone or no one, depending on the setting; the prefix test is not
    // used for it.
    if (text.empty()) return m_showAllContactsWhenNotSearching ? people : std::vector<AddressBookPerson>{};
    std::vector<AddressBookPerson> out;
    for (auto& person : people) {
        // The full title is tested too, so "ann l" finds "Ann Lee", which neither name alone would
        // match.
        bool hit = hasPrefix(person.firstName, text) || hasPrefix(person.lastName, text) ||
                   hasPrefix(person.middleName, text) || hasPrefix(titleForPerson(person), text);
        for (std::size_t i = 0; !hit && i < person.emails.size(); ++i) hit = hasPrefix(person.emails[i], text);
        // Moving is fine because the list is a local copy and each person is added at most once.
        if (hit) out.push_back(std::move(person));
    }
    return out;
}

void F2SearchableDeviceContactSelector::search(const std::string& text) {
    F2SearchableContactSelector::search(text);
    // Makes every earlier request stale. If "a" is request 1 and "an" is request 2, the job for
    // "a" finds 2 where it expects 1 and gives up.
    const unsigned generation = ++searchCount_;
    std::weak_ptr<F2SearchableDeviceContactSelector> weak =
        std::static_pointer_cast<F2SearchableDeviceContactSelector>(shared_from_this());
    m_workerQueue->async([weak, generation, text] {
        auto self = weak.lock();
        // Checked before filtering to save the work, and again on the main thread, since a new
        // search may have begun meanwhile.
        if (!self || self->searchCount_ != generation) {
            KXLOG_INFO(KXConsoleCategory::MESSAGE, "Search count not equal dropping no redundant search");
            return;
        }
        auto persons = self->newFilteredResult(text);
        platform::dispatch::Queue::main()->async([weak, generation, persons = std::move(persons)]() mutable {
            auto strong = weak.lock();
            if (strong && strong->searchCount_ == generation) strong->searchComplete(std::move(persons));
        });
    });
}

void F2SearchableDeviceContactSelector::searchComplete(std::vector<AddressBookPerson> persons) {
    m_filteredResult = std::move(persons);
    // The counts run parallel to m_filteredResult and must be rebuilt with it, before
    // didFinishSearching() announces the new rows.
    m_perUseremailCount.clear();
    m_totalEmailCount = 0;
    for (const auto& person : m_filteredResult) {
        m_perUseremailCount.push_back(person.emails.size());
        m_totalEmailCount += person.emails.size();
    }
    didFinishSearching();
}

// Walks the counts until the row falls within one person's addresses. With counts 2, 0, 1, row 1
// is the second address of person 0 and row 2 the first address of person 2. Person 1 has no
// address and so no row; row 3 is past the end and gives nullopt.
std::optional<std::pair<std::size_t, std::size_t>> F2SearchableDeviceContactSelector::indexPathForAbsoluteIndex(std::size_t row) const {
    std::size_t before = 0;
    for (std::size_t p = 0; p < m_perUseremailCount.size(); ++p) {
        if (row < before + m_perUseremailCount[p]) return std::make_pair(p, row - before);
        before += m_perUseremailCount[p];
    }
    return std::nullopt;
}

std::shared_ptr<ui::Image> F2SearchableDeviceContactSelector::imageForPerson(const AddressBookPerson& person) const {
    if (!person.thumbnail.empty()) {
        // Thumbnail data that gives no image falls through to the placeholder.
        if (auto image = ui::Image::fromData(person.thumbnail)) return image;
    }
    return ui::Image::named(kNoPhotoImage);
}

std::shared_ptr<ui::TableViewCell> F2SearchableDeviceContactSelector::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    auto cell = F2ContactCellView::reuseOrCreateContactCell(table);
    const auto at = indexPathForAbsoluteIndex(indexPath.row());
    if (!at) {
        // A row past the results (the table asked before it reloaded): an empty cell.
        cell->setTitle("");
        cell->setSubtitle("");
        cell->setImage(nullptr);
        return cell;
    }
    const auto& person = m_filteredResult[at->first];
    cell->setTitle(titleForPerson(person));
    // The index is in range because searchComplete() took the counts from these same persons.
    cell->setSubtitle(person.emails[at->second]);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
    // During a drag the placeholder is used, which spares decoding a thumbnail for each row
    // scrolled in.
    cell->setImage(table.isDragging() ? ui::Image::named(kNoPhotoImage) : imageForPerson(person));
    return cell;
}

void F2SearchableDeviceContactSelector::didSelectIndex(std::size_t index) {
    const auto at = indexPathForAbsoluteIndex(index);
    if (!at || !m_selectionCallback) return;  // past the results: ignored
    const auto& person = m_filteredResult[at->first];
    const auto& email = person.emails[at->second];
    const auto title = titleForPerson(person);
    // A person with no name and no organization is passed on under the address, so the display
    // name is not blank just because the title is.
    m_selectionCallback({title.empty() ? email : title, email, imageForPerson(person)});
}

std::optional<F2SearchableContactSelector::UuidList> F2SearchableDeviceContactSelector::deDup(ui::TableView&, const UuidList&) {
    // Neither the table nor the given list is looked at, and the results stay as they are, even if
    // another source holds the same person.
    return std::nullopt;
}
