#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "src/contacts/ui/ContactDataProvider.h"
#include "src/people/API/Core/F2PeopleCoreDelegate.h"
#include "src/people/Model/F2FonInfo.h"

class F2PeopleCore;
class F2UserContext;
class KXAMessagePerson;

// The card's provider over a person's phone-directory record: the alternative name, department,
// e-mail, office, desk and numbers, the manager, contacts, colleagues and direct reports, and the
// header's photo id, badge and out code. It fetches the record through its own phone-directory
// facade (by FON id, else by user id; an id another provider learns starts the request), replaces
// its rows with each record that arrives (a kept one first, then the live one) and, after a
// failure, asks again once the network comes back while a record is held. A number calls, the
// e-mail composes, a person opens that person's card. Main thread.
class F2FonDataProvider : public ContactDataProvider, public F2PeopleCoreDelegate {
public:
    static std::shared_ptr<F2FonDataProvider> initWithMessagePerson(const std::shared_ptr<KXAMessagePerson>& person,
                                                                    const std::shared_ptr<F2UserContext>& userContext);
    F2FonDataProvider() = default;
    ~F2FonDataProvider() override;

    const std::optional<F2FonPerson>& manager() const { return m_record.manager; }
    // The record's contacts without the manager, and its colleagues without the card's person
    // (filtered as each record arrives).
    const std::vector<F2FonContactInfo>& contacts() const { return m_record.contactList.contacts; }
    std::vector<F2FonPerson> contactsAsPeople() const;
    const std::vector<F2FonPerson>& colleagues() const { return m_record.colleagues; }
    const std::vector<F2FonPerson>& directs() const { return m_record.directs; }
    F2FonInfo& record() { return m_record; }
    const F2FonInfo& record() const { return m_record; }
    bool hasRecord() const { return m_hasRecord; }
    void setData(const F2FonInfo& info);

    // ContactDataProvider.
    std::string name() const override { return m_record.target.name; }
    std::string firm() const override;
    std::string email() const override { return m_record.target.email; }
    std::int64_t uuid() const override { return m_record.target.uuid; }
    std::int32_t fonid() const override { return m_record.target.nameid; }
    std::string badge() const override { return m_record.target.badge; }
    std::string outCode() const override { return m_record.target.outCode; }
    std::int32_t photoID() const override { return static_cast<std::int32_t>(m_record.target.pictureid); }
    std::shared_ptr<const MSG::cPersonage> obtainPersonage() const override;
    void requestDetails() override;
    void determineWhichRowsToShow() override;
    std::optional<std::string> valueForSection(std::int32_t section, std::int32_t rowId) const override;
    std::optional<std::string> keyForSection(std::int32_t section, std::int32_t rowId) const override;
    void selectedForSection(std::int32_t section, std::int32_t rowId) override;
    void uuidChanged(MSG::UUID uuid) override;
    void fonidChanged(std::uint32_t fonid) override;

    // F2PeopleCoreDelegate.
    void didGetDataModelForNameId(F2PeopleCore& core, const F2FonInfo& info, const std::string& nameId,
                                  platform::Date requestDate) override;
    void didGetDataModelForUuid(F2PeopleCore& core, const F2FonInfo& info, std::uint32_t uuid, platform::Date requestDate) override;
    void peopleCoreDidNotGetDataModel(F2PeopleCore& core) override;

protected:
    F2FonInfo m_record;

private:
    void recordArrived(const F2FonInfo& info);
    void reachabilityDidChange(const platform::Notification& notification);

    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<KXAMessagePerson> m_person;
    std::shared_ptr<F2PeopleCore> m_dataService;
    bool m_hasRecord = false;
    bool m_hasRequested = false;
    platform::ObserverToken m_reachability;
};
