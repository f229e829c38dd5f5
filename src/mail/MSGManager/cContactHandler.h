#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cQueueHandler.h"

namespace Json {
class Value;
}

namespace MSG {

// One user's address book (speed-dial list), kept from the user's "CONTACTS" queue: look-ups by
// id, alias, user id and e-mail, details on demand, and listeners of details and of the list.
class cContactHandler : public cQueueHandler {
public:
    static constexpr std::int32_t kApplicationId = 203;
    using ContactPtr = std::shared_ptr<const cContact>;
    using ContactList = std::vector<ContactPtr>;
    using DetailsCallback = std::function<void(const ContactPtr& contact)>;
    using ContactsUpdatedCallback = std::function<void(const std::shared_ptr<const ContactList>& contacts)>;

    static std::shared_ptr<cContactHandler> create(std::shared_ptr<Tarvo::Q::Manager> manager, UUID owner,
                                                   NewDataFunc newData, ErrorFunc error,
                                                   MessageContentReadyFunc contentReady);
    using cQueueHandler::cQueueHandler;

    void Connect() override;
    void Reset() override {}
    void InvokeNewDataCallback() override;
    void Backfill();

    void RequestContactDetails(const ContactID& id, int limitMembers, bool immediate);
    void RegisterContactDetailsCallback(const void* owner, DetailsCallback callback);
    void UnregisterContactDetailsCallback(const void* owner);
    void RegisterContactsUpdatedCallback(const void* owner, ContactsUpdatedCallback callback);
    void UnregisterContactsUpdatedCallback(const void* owner);

    ContactPtr GetContact(const ContactID& id) const;
    ContactPtr GetContactByAlias(const std::string& alias) const;
    ContactPtr GetContactByUUID(UUID uuid) const;
    ContactPtr GetContactByEmail(const std::string& email) const;
    void GetContacts(ContactList& out) const;
    void GetContactIDs(std::vector<ContactID>& out) const;
    void GetContactIDs(std::vector<ContactID>& out, const std::string& search) const;

    void OnResyncWithReason(int reason);
    void AddOrUpdateContact(const std::string& id, const std::string& enrichment);
    void RemoveContact(const std::string& id);
    void LookupContactResponse(const Json::Value& request, const Json::Value& reply);
    void UpdateContactDetails(const ContactID& id, const Json::Value& value);
    void NotifyContactsChangedSubscribers();

private:
    void AddAutoIndexPaths();
    void addOrUpdateLocked(const std::string& id, const Json::Value& record);

    std::map<ContactID, std::shared_ptr<cContact>> contacts_;
    std::map<const void*, DetailsCallback> detailsListeners_;
    std::map<const void*, ContactsUpdatedCallback> listListeners_;
};

}  // namespace MSG
