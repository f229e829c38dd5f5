#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/contacts/AddressBook.h"
#include "src/contacts/ui/F2SearchableContactSelector.h"

class F2SettingsStore;
namespace platform::dispatch {
class Queue;
}
namespace platform::ui {
class Image;
}

// The device's own address book as a people source: one row per (person, e-mail address),
// persons matched by a case-insensitive prefix of a name, the title or an address. Searches run on
// one serial queue and work on copies of the book's records; only the latest search delivers.
// Never de-duplicated against other sources. Main thread, but for the queue's work.
class F2SearchableDeviceContactSelector : public F2SearchableContactSelector {
public:
    static constexpr const char* kWorkerQueueLabel = "com.kestrolan.mobile.everplace.searchable.device_contacts";
    static constexpr const char* kNoPhotoImage = "contacts_no_photo_icon.png";
    // Title (or address), address, photo (or the placeholder).
    struct Choice {
        std::string displayName;
        std::string email;
        std::shared_ptr<platform::ui::Image> photo;
    };
    using SelectionCallback = std::function<void(const Choice& choice)>;

    static std::shared_ptr<F2SearchableDeviceContactSelector> initWithCallback(SelectionCallback callback,
                                                                               std::shared_ptr<F2SettingsStore> store,
                                                                               std::weak_ptr<F2UserContext> userContext = {});
    F2SearchableDeviceContactSelector(SelectionCallback callback, std::shared_ptr<F2SettingsStore> store,
                                      std::weak_ptr<F2UserContext> userContext);
    ~F2SearchableDeviceContactSelector() override;

    void search(const std::string& text) override;
    std::size_t resultCount() const override { return m_totalEmailCount; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelectIndex(std::size_t index) override;
    std::optional<UuidList> deDup(platform::ui::TableView& table, const UuidList& claimed) override;
    std::optional<std::string> displayName() const override { return std::string("DEVICE CONTACTS"); }

    bool showAllContactsWhenNotSearching() const { return m_showAllContactsWhenNotSearching; }
    void setShowAllContactsWhenNotSearching(bool show) { m_showAllContactsWhenNotSearching = show; }
    bool ableToUseDeviceContacts() const { return m_ableToUseDeviceContacts; }
    void setAbleToUseDeviceContacts(bool able) { m_ableToUseDeviceContacts = able; }
    unsigned searchCount() const { return searchCount_; }
    // The serial queue the searches run on (a test can hold it to line searches up).
    const std::shared_ptr<platform::dispatch::Queue>& workerQueue() const { return m_workerQueue; }
    void addressBookChanged();

    static std::string titleForPerson(const platform::contacts::AddressBookPerson& person);
    // The (person, address) of a row; none at or past the total.
    std::optional<std::pair<std::size_t, std::size_t>> indexPathForAbsoluteIndex(std::size_t row) const;

private:
    bool allowedBySettings() const;
    std::vector<platform::contacts::AddressBookPerson> newFilteredResult(const std::string& text) const;
    void searchComplete(std::vector<platform::contacts::AddressBookPerson> persons);
    std::shared_ptr<platform::ui::Image> imageForPerson(const platform::contacts::AddressBookPerson& person) const;

    SelectionCallback m_selectionCallback;
    std::shared_ptr<F2SettingsStore> m_store;
    std::vector<platform::contacts::AddressBookPerson> m_filteredResult;
    std::vector<std::size_t> m_perUseremailCount;
    std::size_t m_totalEmailCount = 0;
    std::atomic<bool> m_showAllContactsWhenNotSearching{false};
    std::atomic<bool> m_ableToUseDeviceContacts{false};
    std::shared_ptr<platform::dispatch::Queue> m_workerQueue;
    std::atomic<unsigned> searchCount_{0};
    platform::contacts::AddressBook::CallbackId m_changeCallback = 0;
};
