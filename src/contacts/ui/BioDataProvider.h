#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/people/Model/F2Person.h"
#include "src/people/API/F2PeopleDataServiceDelegate.h"
#include "src/contacts/ui/ContactDataProvider.h"

class F2PeopleDataService;
class F2UserContext;
class KXAMessagePerson;

// The card's rows from the person's biography profile (phone, e-mail, organisation address, job
// title, birthday), fetched by people id or user id; also how a card learns a user id or people
// id it did not have. Without the people feature's data service it asks nothing. Main thread.
class BioDataProvider : public ContactDataProvider, public F2PeopleDataServiceDelegate {
public:
    static std::shared_ptr<BioDataProvider> initWithMessagePerson(std::shared_ptr<KXAMessagePerson> person,
                                                                  std::shared_ptr<F2UserContext> userContext);
    BioDataProvider(std::shared_ptr<KXAMessagePerson> person, std::shared_ptr<F2UserContext> userContext);

    const std::shared_ptr<KXAMessagePerson>& person() const { return m_person; }
    void setPerson(std::shared_ptr<KXAMessagePerson> person) { m_person = std::move(person); }
    const std::optional<F2Person>& profile() const { return m_f2Person; }
    bool hasRequested() const { return m_hasRequested; }
    // Replaces the data service (tests; the people feature's maker otherwise).
    void setDataService(std::shared_ptr<F2PeopleDataService> service);

    std::string name() const override;
    std::string email() const override;
    std::int64_t uuid() const override;
    std::string firm() const override;
    std::string jobTitle() const override;
    std::int32_t photoID() const override;
    std::int32_t fonid() const override;
    std::uint32_t peopleid() const override;
    std::shared_ptr<const MSG::cPersonage> obtainPersonage() const override;
    bool isBioDataProvider() const override { return true; }

    void determineWhichRowsToShow() override;
    std::optional<std::string> valueForSection(std::int32_t section, std::int32_t rowId) const override;
    void selectedForSection(std::int32_t section, std::int32_t rowId) override;
    void requestDetails() override;
    void uuidChanged(MSG::UUID uuid) override;

    void didGetKxdpData(const F2Person& person, const F2PeopleKxdpQuery& query) override;
    void failedToGetKxdpData(const F2PeopleKxdpQuery&, const platform::Error&) override {}

private:
    std::shared_ptr<KXAMessagePerson> m_person;
    std::optional<F2Person> m_f2Person;
    std::shared_ptr<F2PeopleDataService> m_dataService;
    bool m_hasRequested = false;
    std::weak_ptr<F2UserContext> m_userContext;
};
