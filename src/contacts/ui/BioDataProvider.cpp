/*
 * Feeds a contact card from two sources: the message person it was opened for and a profile
 * fetched from the people directory. A request goes out by people id or user id, and the answer
 * returns through didGetKxdpData, which checks that it belongs to this person. An accepted profile
 * fills gaps in the person's data, rebuilds the rows and tells the delegate. Until then the
 * profile is absent, so there are no rows and no row values. The data service must be set before
 * details are requested.
 */
#include "src/contacts/ui/BioDataProvider.h"

#include "src/people/API/F2PeopleDataService.h"
#include "src/people/API/F2PeopleKxdpQuery.h"
#include "src/contacts/ui/ContactDataProviderDelegate.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

namespace {

// The directory writes "NA" for a field it does not have.
bool present(const std::string& text) { return !text.empty() && text != "NA"; }

}  // namespace

std::shared_ptr<BioDataProvider> BioDataProvider::initWithMessagePerson(std::shared_ptr<KXAMessagePerson> person,
                                                                        std::shared_ptr<F2UserContext> userContext) {
    // The provider must already be owned by a shared_ptr before the service is attached, because
    // setDataService calls shared_from_this().
    auto provider = ContactDataProvider::make<BioDataProvider>(std::move(person), userContext);
    const auto& hooks = F2ContactsHooks::shared();
    // Without the hook the provider still works from the message person, but requestDetails()
    // sends nothing.
    if (hooks.makePeopleDataService) {
        // Passed weakly, so this reference does not keep the card's provider alive.
        std::weak_ptr<F2PeopleDataServiceDelegate> delegate = provider;
        provider->setDataService(hooks.makePeopleDataService(delegate, userContext));
    }
    return provider;
}

BioDataProvider::BioDataProvider(std::shared_ptr<KXAMessagePerson> person, std::shared_ptr<F2UserContext> userContext)
    : m_person(std::move(person)), m_userContext(userContext) {}

void BioDataProvider::setDataService(std::shared_ptr<F2PeopleDataService> service) {
    m_dataService = std::move(service);
    // A null service is accepted and simply turns requests off.
    if (m_dataService)
        m_dataService->setDelegate(std::static_pointer_cast<BioDataProvider>(shared_from_this()));
}

std::string BioDataProvider::name() const {
    const std::string own = m_person ? m_person->name() : std::string();
    // The person's own name wins, even over a different one in the profile. The profile's name is
    // used only when the own name is empty and a profile has arrived.
    return !own.empty() || !m_f2Person ? own : m_f2Person->name;
}

std::string BioDataProvider::email() const {
    const std::string own = m_person ? m_person->email() : std::string();
    return !own.empty() || !m_f2Person ? own : m_f2Person->email;
}

std::int64_t BioDataProvider::uuid() const {
    const std::uint32_t own = m_person ? m_person->uuid().value : 0u;
    // Zero means no user id, so only then does the profile's id stand in.
    return own > 0 || !m_f2Person ? own : m_f2Person->uuid;
}

std::string BioDataProvider::firm() const { return m_person ? m_person->firm() : std::string(); }
std::string BioDataProvider::jobTitle() const { return m_f2Person ? m_f2Person->jobTitle : std::string(); }
std::int32_t BioDataProvider::photoID() const { return m_f2Person ? static_cast<std::int32_t>(m_f2Person->photoId) : 0; }
std::int32_t BioDataProvider::fonid() const { return m_person ? static_cast<std::int32_t>(m_person->fonId()) : 0; }
std::uint32_t BioDataProvider::peopleid() const {
    return m_person ? static_cast<std::uint32_t>(m_person->peopleId()) : 0u;
}

std::shared_ptr<const MSG::cPersonage> BioDataProvider::obtainPersonage() const {
    return m_person ? m_person->personage() : nullptr;
}

void BioDataProvider::determineWhichRowsToShow() {
    // Rows are rebuilt from nothing, so a second profile neither duplicates rows nor leaves stale
    // ones behind.
    clearRows();
    if (!m_f2Person) return;
    const F2Person& p = *m_f2Person;
    // A field that is empty or "NA" gets no row, so a profile with only a phone shows a single
    // row.
    if (present(p.jobTitle)) appendRow(ContactSectionJob, ContactRowProfileJobTitle);
    if (present(p.email)) appendRow(ContactSectionEmails, ContactRowProfileEmail);
    if (present(p.phone)) appendRow(ContactSectionPhones, ContactRowProfilePhone);
    if (present(p.organizationAddress)) appendRow(ContactSectionAddresses, ContactRowProfileAddress);
    if (present(p.birthday)) appendRow(ContactSectionDetails, ContactRowBirthday);
}

std::optional<std::string> BioDataProvider::valueForSection(std::int32_t, std::int32_t rowId) const {
    if (!m_f2Person) return std::nullopt;
    const F2Person& p = *m_f2Person;
    switch (rowId) {
    // The name and organization can be asked for here although determineWhichRowsToShow() adds no
    // rows for them.
    case ContactRowProfileName: return p.name;
    case ContactRowProfileJobTitle: return p.jobTitle;
    case ContactRowProfileOrganization: return p.organization;
    case ContactRowProfileAddress: return p.organizationAddress;
    case ContactRowProfilePhone: return p.phone;
    case ContactRowProfileEmail: return p.email;
    case ContactRowBirthday: return p.birthday;
    default: return std::nullopt;
    }
}

void BioDataProvider::selectedForSection(std::int32_t, std::int32_t rowId) {
    if (!m_f2Person) return;
    // The same test that decides whether the phone row exists keeps "NA" from being dialled.
    if (rowId == ContactRowProfilePhone && present(m_f2Person->phone)) {
        // The user context is held weakly, so this may pass null once the context is gone.
        F2PhoneNumberHandler::callPhoneNumber(m_f2Person->phone, true, m_userContext.lock());
    } else if (rowId == ContactRowProfileEmail && !m_f2Person->email.empty()) {
        if (const auto d = delegate()) d->launchComposeControllerWithEmailAddress(m_f2Person->email);
    }
}

void BioDataProvider::requestDetails() {
    if (!m_person || !m_dataService) return;
    const std::int64_t peopleId = m_person->peopleId();
    // The people id is preferred, but the query takes 32 bits. An id such as 0x100000001 would be
    // cut to 1 and ask for someone else, so larger ids fall through to the user id.
    if (m_person->hasPeopleId() && peopleId <= 0xFFFFFFFFll) {
        m_dataService->getKxdpDataForQuery(F2PeopleKxdpQuery::initWithPeopleId(static_cast<std::uint32_t>(peopleId)));
    } else if (m_person->uuid().value != 0) {
        m_dataService->getKxdpDataForQuery(F2PeopleKxdpQuery::initWithUuid(m_person->uuid().value));
    } else {
        // With neither id usable nothing is sent and the flag stays false, which lets
        // uuidChanged() try again once an id is known.
        return;
    }
    m_hasRequested = true;
}

void BioDataProvider::uuidChanged(MSG::UUID uuid) {
    if (!m_person) return;
    if (const auto personage = m_person->personage()) personage->uuid = uuid;
    // Only the first request counts: if one has already gone out, a later id change stores the id
    // without fetching again.
    if (!m_hasRequested) requestDetails();
}

void BioDataProvider::didGetKxdpData(const F2Person& profile, const F2PeopleKxdpQuery& query) {
    if (!m_person) return;
    const auto personage = m_person->personage();
    if (!personage) return;
    // Zero is excluded, so a query without a user id cannot match a person who has none either.
    const bool byUuid = query.uuid() != 0 && query.uuid() == m_person->uuid().value;
    const std::int64_t peopleId = m_person->peopleId();
    // The people id is tried only when the user id did not match. The range check comes before the
    // cast, so a large id cannot match by its low 32 bits.
    const bool byPeopleId = !byUuid && query.peopleId() != 0 && peopleId > 0 && peopleId <= 0xFFFFFFFFll &&
                            static_cast<std::uint32_t>(peopleId) == query.peopleId();
    if (!byUuid && !byPeopleId) return;  // an answer for another card or an older query
    // Stored before the delegate hears of any new id, so a delegate that reads back from this
    // provider already sees the profile.
    m_f2Person = profile;
    const auto d = delegate();
    // User ids 0 and 1 are no users.
    if (m_person->uuid().value == 0 && profile.uuid >= 2) {
        personage->uuid = MSG::UUID(profile.uuid);
        if (d) d->uuidChanged(MSG::UUID(profile.uuid));
    }
    if (!m_person->hasPeopleId() && profile.profileId != 0) {
        // Filled in only when the person had no people id; a known one is never overwritten.
        personage->peopleId = static_cast<std::int64_t>(profile.profileId);
        if (d) d->peopleidChanged(static_cast<std::uint32_t>(profile.profileId));
    }
    // Name and firm are likewise taken from the profile only where the person's are empty.
    if (m_person->name().empty()) m_person->setName(profile.name);
    if (personage->firm.empty()) personage->firm = profile.organization;
    // The rows must be rebuilt before dataUpdated(), or the delegate would redraw from the old
    // ones.
    determineWhichRowsToShow();
    // The delegate is looked up afresh, so a change made during the id notices above is respected.
    if (const auto current = delegate()) current->dataUpdated();
}
