/*
 * Turns a person's directory record into the rows of a contact card and answers what each row
 * shows and does. A request goes out by id, and its answer comes back through the delegate methods
 * into recordArrived, which stores and filters the record, rebuilds the rows and then tells the
 * card. The row ids given out for details and phones are the ones that the value, key and
 * selection methods decode again, so these must change together. A failed request leaves an
 * observer behind that can start the request again.
 */
#include "src/contacts/ui/F2FonDataProvider.h"

#include "platform/network/Reachability.h"
#include "src/contacts/ui/ContactDataProviderDelegate.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/shell/User/F2UserContext.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

std::shared_ptr<F2FonDataProvider> F2FonDataProvider::initWithMessagePerson(const std::shared_ptr<KXAMessagePerson>& person,
                                                                            const std::shared_ptr<F2UserContext>& userContext) {
    auto provider = ContactDataProvider::make<F2FonDataProvider>();
    provider->m_person = person;
    provider->m_userContext = userContext;
    const auto& hooks = F2ContactsHooks::shared();
    provider->m_dataService = hooks.makePeopleCore ? hooks.makePeopleCore(userContext) : nullptr;
    // The provider hands itself over here and not in a constructor, because a shared pointer to it
    // exists only once make has returned.
    if (provider->m_dataService) provider->m_dataService->setDelegate(provider);
    return provider;
}

F2FonDataProvider::~F2FonDataProvider() = default;

std::vector<F2FonPerson> F2FonDataProvider::contactsAsPeople() const {
    std::vector<F2FonPerson> out;
    for (const auto& c : contacts()) out.push_back(c.info);
    return out;
}

// The firm is given only when the record has a location description; without one the answer is
// empty, whatever the target's own firm() would say.
std::string F2FonDataProvider::firm() const { return m_record.target.locationDesc.empty() ? std::string() : m_record.target.firm(); }

std::shared_ptr<const MSG::cPersonage> F2FonDataProvider::obtainPersonage() const { return m_person ? m_person->personage() : nullptr; }

// Sends at most one request, and the FON id wins: with fonId 0 and uuid 42 it asks by uuid, with
// both set it asks by fonId. m_hasRequested goes up only when a request is really sent, so a
// person with neither id leaves it down and a later id change can still start one.
void F2FonDataProvider::requestDetails() {
    if (!m_person || !m_dataService) return;
    const auto personage = m_person->personage();
    if (!personage) return;
    if (personage->fonId != 0) {
        m_hasRequested = true;
        m_dataService->requestPeopleFONDataForNameId(std::to_string(personage->fonId));
    } else if (personage->uuid.value != 0) {
        m_hasRequested = true;
        m_dataService->requestPeopleFONDataForUuid(personage->uuid.value);
    }
}

void F2FonDataProvider::determineWhichRowsToShow() {
    clearRows();
    // The old rows are already gone at this point, so a provider without a record shows none.
    if (!m_hasRecord) return;
    const auto& t = m_record.target;
    if (!t.altName.empty()) appendRow(ContactSectionDetails, ContactRowFonAltName);
    if (!t.deptCodeDesc.empty()) appendRow(ContactSectionDetails, ContactRowFonDepartment);
    if (!t.email.empty()) appendRow(ContactSectionEmails, ContactRowFonEmail);
    if (!t.locationDesc.empty()) appendRow(ContactSectionDetails, ContactRowFonOffice);
    if (!t.buildingFloorDesk.empty()) appendRow(ContactSectionDetails, ContactRowFonDesk);
    // A phone row's id is the base plus the number's index: the third number gets base + 2, and
    // the other methods subtract the base to get index 2 back.
    for (std::size_t i = 0; i < t.phoneNumbers.size(); ++i)
        appendRow(ContactSectionPhones, ContactRowFonPhoneBase + static_cast<std::int32_t>(i));
    // A manager entry with user id 0 gets no row, as there is nobody to open.
    if (m_record.manager && m_record.manager->uuid > 0) appendRow(ContactSectionManager, 0);
    for (std::size_t i = 0; i < colleagues().size(); ++i) appendRow(ContactSectionColleagues, 0);
    for (std::size_t i = 0; i < contacts().size(); ++i) appendRow(ContactSectionContacts, 0);
    for (std::size_t i = 0; i < m_record.directs.size(); ++i) appendRow(ContactSectionDirects, 0);
}

// The section is ignored, since the row id alone picks the field. A phone index past the numbers
// of the current record, or an id that is not listed, gives no value.
std::optional<std::string> F2FonDataProvider::valueForSection(std::int32_t, std::int32_t rowId) const {
    const auto& t = m_record.target;
    switch (rowId) {
    case ContactRowFonAltName: return t.altName;
    case ContactRowFonDepartment: return t.deptCodeDesc;
    case ContactRowFonEmail: return t.email;
    case ContactRowFonOffice: return t.office();
    case ContactRowFonDesk: return t.buildingFloorDesk;
    default: break;
    }
    if (rowId >= ContactRowFonPhoneBase) {
        const auto i = static_cast<std::size_t>(rowId - ContactRowFonPhoneBase);
        if (i < t.phoneNumbers.size()) return t.phoneNumbers[i].number;
    }
    return std::nullopt;
}

// A phone row is labelled with the type stored beside its number. Other rows, and a phone index
// past the end, fall through to the base class.
std::optional<std::string> F2FonDataProvider::keyForSection(std::int32_t section, std::int32_t rowId) const {
    if (rowId >= ContactRowFonPhoneBase) {
        const auto i = static_cast<std::size_t>(rowId - ContactRowFonPhoneBase);
        if (i < m_record.target.phoneNumbers.size()) return m_record.target.phoneNumbers[i].type;
    }
    return ContactDataProvider::keyForSection(section, rowId);
}

void F2FonDataProvider::selectedForSection(std::int32_t section, std::int32_t rowId) {
    const auto delegate = this->delegate();
    // This range test relies on the order of the section constants: manager lowest, directs
    // highest, and contacts and colleagues in between.
    if (section >= ContactSectionManager && section <= ContactSectionDirects) {
        std::vector<F2FonPerson> people;
        if (section == ContactSectionManager && m_record.manager) people = {*m_record.manager};
        if (section == ContactSectionContacts) people = contactsAsPeople();
        if (section == ContactSectionColleagues) people = colleagues();
        if (section == ContactSectionDirects) people = m_record.directs;
        // A section without people leaves the list empty, for example the manager section of a
        // record with no manager, and this bounds check then ends the call.
        if (rowId < 0 || static_cast<std::size_t>(rowId) >= people.size() || !delegate) return;
        const auto& p = people[static_cast<std::size_t>(rowId)];
        // The card opens from a personage, so a message person is built from the entry's id and
        // name to obtain one.
        const auto person = KXAMessagePerson::personWithUUID(MSG::UUID(p.uuid), p.name);
        if (person && person->personage()) delegate->pushContactViewForPerson(person->personage());
        return;
    }
    if (rowId == ContactRowFonEmail) {
        if (!m_record.target.email.empty() && delegate) delegate->launchComposeControllerWithEmailAddress(m_record.target.email);
        return;
    }
    if (rowId >= ContactRowFonPhoneBase) {
        const auto i = static_cast<std::size_t>(rowId - ContactRowFonPhoneBase);
        if (i < m_record.target.phoneNumbers.size())
            F2PhoneNumberHandler::callPhoneNumber(m_record.target.phoneNumbers[i].number, true, m_userContext.lock());
    }
}

// The id is stored before the request, because requestDetails reads it from the personage. Once a
// request has gone out, a further id is still stored but starts no second one.
void F2FonDataProvider::uuidChanged(MSG::UUID uuid) {
    if (m_person && m_person->personage()) m_person->personage()->uuid = uuid;
    if (!m_hasRequested) requestDetails();
}

void F2FonDataProvider::fonidChanged(std::uint32_t fonid) {
    if (m_person) m_person->setFonId(fonid);
    if (!m_hasRequested) requestDetails();
}

// Keeps a filtered copy of the record and fills gaps in the person from it. The filtering has to
// happen before the rows are built, because the row counts are taken from the filtered lists.
void F2FonDataProvider::setData(const F2FonInfo& info) {
    m_record = info;
    m_hasRecord = true;
    // A record without a manager filters as one whose manager has user id 0; a target with user id
    // 0 drops the colleague entries with id 0 as well.
    const auto manager = m_record.manager ? m_record.manager->uuid : 0;
    // With manager 7 and contacts 7 and 9, only 9 stays, as the manager has a section of their
    // own.
    std::erase_if(m_record.contactList.contacts, [&](const auto& c) { return c.info.uuid == manager; });
    const auto self = m_record.target.uuid;
    std::erase_if(m_record.colleagues, [&](const auto& c) { return c.uuid == self; });
    if (!m_person) return;
    const auto personage = m_person->personage();
    if (!personage) return;
    const auto& t = info.target;
    // Ids and name are taken over only where the person has none, so known values survive. Badge
    // and out code are overwritten each time, even with empty ones.
    if (personage->uuid.value == 0 && t.uuid != 0) personage->uuid = MSG::UUID(t.uuid);
    if (personage->fonId == 0 && t.nameid != 0) m_person->setFonId(t.nameid);
    if (personage->name.empty() && !t.name.empty()) m_person->setName(t.name);
    m_person->setBadge(t.badge);
    personage->SetOutCode(t.outCode);
}

// The order matters: the rows are derived from the stored record, and the delegate hears last, so
// that it finds the new record and rows if it reads them during the call.
void F2FonDataProvider::recordArrived(const F2FonInfo& info) {
    setData(info);
    determineWhichRowsToShow();
    if (const auto delegate = this->delegate()) {
        delegate->refreshUserPresence();
        delegate->dataUpdated();
    }
}

void F2FonDataProvider::didGetDataModelForNameId(F2PeopleCore&, const F2FonInfo& info, const std::string&, platform::Date) {
    recordArrived(info);
}

void F2FonDataProvider::didGetDataModelForUuid(F2PeopleCore&, const F2FonInfo& info, std::uint32_t, platform::Date) {
    recordArrived(info);
}

void F2FonDataProvider::peopleCoreDidNotGetDataModel(F2PeopleCore&) {
    // The observer holds the provider weakly, so that waiting for the network does not keep a
    // closed card's provider alive. A second failure replaces the stored token.
    std::weak_ptr<F2FonDataProvider> weak = std::static_pointer_cast<F2FonDataProvider>(shared_from_this());
    m_reachability = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Reachability::kChangedNotification, [weak](const platform::Notification& n) {
            if (const auto self = weak.lock()) self->reachabilityDidChange(n);
        });
}

void F2FonDataProvider::reachabilityDidChange(const platform::Notification& notification) {
    // A notification without a dictionary, or without a status in it, counts as not reachable.
    const auto* status = notification.userInfo.isDictionary() ? notification.userInfo.find("status") : nullptr;
    const bool reachable = status && status->intValue() != static_cast<int>(platform::Reachability::Status::NotReachable);
    // Returning here keeps the observer for the next change. It is dropped just before asking
    // again, so one failure leads to one retry, and a new failure registers a new observer.
    if (!reachable || !m_hasRecord) return;
    m_reachability.reset();
    requestDetails();
}
