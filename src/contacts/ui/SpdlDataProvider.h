#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "src/contacts/F2ContactHandlerCallbackBridgeDelegate.h"
#include "src/contacts/ui/ContactDataProvider.h"

namespace MSG {
class cContact;
class cContactHandler;
}  // namespace MSG
class F2ContactHandlerCallbackBridge;
class F2UserContext;

// The card's rows of one address-book entry: e-mails, phones, addresses, the copied profile,
// dates and personal fields, notes, the past 30 days' statistics, scraped-price counts and a
// group's members. Asks the handler for the full details and rebuilds its rows when they arrive
// (on the main thread, right before telling the delegate). Entry fields are read under the
// entry's lock. Without a contact handler there is no bridge and no details request.
class SpdlDataProvider : public ContactDataProvider, public F2ContactHandlerCallbackBridgeDelegate {
public:
    static constexpr int kMaxRequestedMembers = 100;

    static std::shared_ptr<SpdlDataProvider> initWithContact(std::shared_ptr<const MSG::cContact> contact,
                                                             std::shared_ptr<MSG::cContactHandler> handler,
                                                             std::weak_ptr<F2UserContext> userContext = {});
    SpdlDataProvider(std::shared_ptr<const MSG::cContact> contact, std::shared_ptr<MSG::cContactHandler> handler,
                     std::weak_ptr<F2UserContext> userContext);
    ~SpdlDataProvider() override;

    // Identity.
    std::string name() const override;
    std::string firm() const override;
    std::string alias() const override;
    std::string email() const override;
    std::string contactId() const override;
    std::int64_t uuid() const override;
    bool isGroup() const override;
    std::int32_t photoID() const override;
    std::shared_ptr<const MSG::cPersonage> obtainPersonage() const override;
    const std::shared_ptr<const MSG::cContact>& contact() const { return m_contact; }

    // Rows.
    void determineWhichRowsToShow() override;
    std::optional<std::string> valueForSection(std::int32_t section, std::int32_t rowId) const override;
    void selectedForSection(std::int32_t section, std::int32_t rowId) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void reloadDataForTableView(platform::ui::TableView& tableView);
    // The statistics columns apart: "%d" of the to / from counter of rows 24 to 29.
    std::optional<std::string> getToStatsValueForRow(std::int32_t rowId) const;
    std::optional<std::string> getFromStatsValueForRow(std::int32_t rowId) const;
    // "Group Members (showing N of M)".
    std::string groupMembersTitle() const;
    void requestDetails() override;

    // Bridge.
    bool takesContactDetails() const override { return true; }
    void bridgeContactDetailsReceived(const ContactPtr& contact) override { contactDetailsReceived(contact); }
    void contactDetailsReceived(const ContactPtr& contact);

private:
    std::optional<std::string> memberText(std::size_t index) const;
    void callNumber(const std::string& number) const;

    mutable std::mutex providerMutex_;  // guards m_contact against release while details arrive
    std::shared_ptr<const MSG::cContact> m_contact;
    std::shared_ptr<MSG::cContactHandler> mContactHandler;
    std::shared_ptr<F2ContactHandlerCallbackBridge> mContactHandlerCallbackBridge;
    std::weak_ptr<F2UserContext> m_userContext;
};
