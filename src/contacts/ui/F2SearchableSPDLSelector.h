#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/contacts/F2ContactHandlerCallbackBridgeDelegate.h"
#include "src/contacts/ui/F2SearchableContactSelector.h"

namespace MSG {
class cContactHandler;
}
namespace platform::dispatch {
class Queue;
}
class F2ContactHandlerCallbackBridge;
class F2ContactListComparator;
class F2ContactListFilter;
class F2SortedContactList;

// The user's address book as a people source ("SPDL" for internal users, else "Contacts"): the
// text is a prefix, ignoring case, of alias, first, last or full name, or e-mail. Filtering runs
// on a serial worker queue; a search that is no longer the latest when its turn comes is dropped.
// Results: exact alias (any case) first, then by alias bytes.
class F2SearchableSPDLSelector : public F2SearchableContactSelector, public F2ContactHandlerCallbackBridgeDelegate {
public:
    using SelectionCallback = std::function<void(const ContactPtr& contact, int presence)>;
    static constexpr const char* kWorkerQueueLabel = "com.kestrolan.mobile.everplace.searchable.spdl";

    static std::shared_ptr<F2SearchableSPDLSelector> initWithSelectionCallback(
        SelectionCallback callback, std::shared_ptr<F2SortedContactList> contacts,
        std::shared_ptr<MSG::cContactHandler> handler, std::weak_ptr<F2UserContext> userContext);
    F2SearchableSPDLSelector(SelectionCallback callback, std::shared_ptr<F2SortedContactList> contacts,
                             std::shared_ptr<MSG::cContactHandler> handler, std::weak_ptr<F2UserContext> userContext);
    ~F2SearchableSPDLSelector() override;

    void search(const std::string& text) override;
    std::size_t resultCount() const override;
    std::shared_ptr<F2SortedContactList> filteredContacts() const { return m_filteredContacts; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelectIndex(std::size_t index) override;
    std::optional<UuidList> deDup(platform::ui::TableView& table, const UuidList& claimed) override;
    std::optional<std::string> displayName() const override;
    void startMonitoring() override { refreshUserPresence(); }
    void refreshUserPresence();
    void setFiltered(std::shared_ptr<F2SortedContactList> filtered);
    void setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact) override { m_selectedContact = contact; }
    void setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) override;
    std::uint32_t searchCount() const { return _searchCount.load(); }

    // Bridge (on the handler's thread).
    bool takesContactDetails() const override { return true; }
    bool takesContactsUpdated() const override { return true; }
    void bridgeContactsUpdated(const ContactList& contacts) override { contactsUpdated(contacts); }
    void bridgeContactDetailsReceived(const ContactPtr& contact) override { contactDetailsReceived(contact); }
    void contactsUpdated(const ContactList& contacts);
    void contactDetailsReceived(const ContactPtr& contact);

    // The matching and the result order of a text.
    static std::shared_ptr<F2ContactListFilter> filterForText(const std::string& text);
    static std::shared_ptr<F2ContactListComparator> comparatorForText(const std::string& text);

private:
    std::shared_ptr<const MSG::cContact> m_selectedContact;
    std::shared_ptr<F2SortedContactList> m_contacts;
    std::shared_ptr<MSG::cContactHandler> m_contactHandler;
    std::shared_ptr<F2SortedContactList> m_filteredContacts;
    SelectionCallback m_selectionCallback;
    std::shared_ptr<F2ContactHandlerCallbackBridge> m_contactHandlerCallbackBridge;
    std::string m_currenrtSearchText;
    std::shared_ptr<platform::dispatch::Queue> m_workerQueue;
    std::atomic<std::uint32_t> _searchCount{0};
};
