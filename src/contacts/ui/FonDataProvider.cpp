#include "src/contacts/ui/FonDataProvider.h"

#include "platform/foundation/Date.h"
#include "src/contacts/ui/ContactDataProviderDelegate.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/transport/Communication/Requests/FON/FonProfileRequest.h"
#include "src/transport/Communication/Responses/FON/FonProfileResponse.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

namespace {

bool fitsIn32(long long id) { return id > 0 && id <= 0xFFFFFFFFll; }

}  // namespace

std::shared_ptr<FonDataProvider> FonDataProvider::initWithMessagePerson(std::shared_ptr<KXAMessagePerson> person,
                                                                        std::weak_ptr<F2UserContext> userContext) {
    auto provider = ContactDataProvider::make<FonDataProvider>(std::move(person), std::move(userContext));
    provider->m_fonCallback = CocoaTransactionCallback::create(provider, &FonDataProvider::onFonResponse, true);
    return provider;
}

FonDataProvider::FonDataProvider(std::shared_ptr<KXAMessagePerson> person, std::weak_ptr<F2UserContext> userContext)
    : m_person(std::move(person)), m_userContext(std::move(userContext)) {}

FonDataProvider::~FonDataProvider() {
    setDelegate({});
    if (m_fonCallback) m_fonCallback->deRegisterTarget();
}

std::string FonDataProvider::phoneLabel(const std::string& type) {
    std::string text = type == "OFFC" ? "WORK" : type;
    bool wordStart = true;
    for (char& c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter) {
            if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (!wordStart && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        wordStart = c == ' ' || c == '\t' || c == '\n';
    }
    return text;
}

std::string FonDataProvider::name() const { return m_person ? m_person->name() : std::string(); }
std::string FonDataProvider::email() const { return m_person ? m_person->email() : std::string(); }
std::int64_t FonDataProvider::uuid() const { return m_person ? m_person->uuid().value : 0; }
std::string FonDataProvider::badge() const { return m_person ? m_person->badge() : std::string(); }
std::int32_t FonDataProvider::fonid() const {
    return m_person ? static_cast<std::int32_t>(static_cast<std::uint32_t>(m_person->fonId())) : 0;
}
std::string FonDataProvider::firm() const {
    if (m_fonResponse && !m_fonResponse->officeDescription().empty()) return m_fonResponse->officeDescription();
    return m_person ? m_person->firm() : std::string();
}
std::int32_t FonDataProvider::photoID() const {
    return m_fonResponse ? static_cast<std::int32_t>(static_cast<std::uint32_t>(m_fonResponse->pictureId())) : 0;
}
std::shared_ptr<const MSG::cPersonage> FonDataProvider::obtainPersonage() const {
    return m_person ? m_person->personage() : nullptr;
}

void FonDataProvider::determineWhichRowsToShow() {
    clearRows();
    if (!m_fonResponse) return;
    const FonProfileResponse& p = *m_fonResponse;
    if (!p.altFirstName().empty() || !p.altLastName().empty()) appendRow(ContactSectionDetails, ContactRowFonAltName);
    for (std::size_t n = 0; n < p.phoneNumbers().size(); ++n)
        appendRow(ContactSectionPhones, ContactRowFonPhoneBase + static_cast<std::int32_t>(n));
    if (!p.emailAddress().empty()) appendRow(ContactSectionEmails, ContactRowFonEmail);
    if (!p.department().empty()) appendRow(ContactSectionDetails, ContactRowFonDepartment);
    if (!p.managerName().empty()) appendRow(ContactSectionDetails, ContactRowFonManager);
}

std::optional<std::string> FonDataProvider::valueForSection(std::int32_t, std::int32_t rowId) const {
    if (!m_fonResponse) return std::nullopt;
    const FonProfileResponse& p = *m_fonResponse;
    if (rowId >= ContactRowFonPhoneBase) {
        const auto n = static_cast<std::size_t>(rowId - ContactRowFonPhoneBase);
        if (n >= p.phoneNumbers().size()) return std::nullopt;
        return p.phoneNumbers()[n].second;
    }
    switch (rowId) {
    case ContactRowFonEmail: return p.emailAddress();
    case ContactRowFonAltName:
        return p.altFirstName().empty() ? p.altLastName() : p.altFirstName() + " " + p.altLastName();
    case ContactRowFonDepartment: return p.department();
    case ContactRowFonManager: return p.managerName();
    default: return std::nullopt;
    }
}

std::optional<std::string> FonDataProvider::keyForSection(std::int32_t section, std::int32_t rowId) const {
    if (rowId >= ContactRowFonPhoneBase && m_fonResponse) {
        const auto n = static_cast<std::size_t>(rowId - ContactRowFonPhoneBase);
        if (n < m_fonResponse->phoneNumbers().size()) return phoneLabel(m_fonResponse->phoneNumbers()[n].first);
    }
    return ContactDataProvider::keyForSection(section, rowId);
}

void FonDataProvider::selectedForSection(std::int32_t, std::int32_t rowId) {
    if (!m_fonResponse) return;
    const FonProfileResponse& p = *m_fonResponse;
    const auto d = delegate();
    if (rowId == ContactRowFonManager) {
        const auto manager = KXAMessagePerson::personWithFonId(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(p.managerNameId())), p.managerName());
        if (d) d->pushContactViewForPerson(manager ? manager->personage() : nullptr);
    } else if (rowId == ContactRowFonEmail) {
        if (!p.emailAddress().empty() && d) d->launchComposeControllerWithEmailAddress(p.emailAddress());
    } else if (rowId >= ContactRowFonPhoneBase) {
        const auto n = static_cast<std::size_t>(rowId - ContactRowFonPhoneBase);
        if (n < p.phoneNumbers().size())
            F2PhoneNumberHandler::callPhoneNumber(p.phoneNumbers()[n].second, true, m_userContext.lock());
    }
}

void FonDataProvider::requestDetails() {
    if (!m_person) return;
    const auto personage = m_person->personage();
    if (!personage) return;
    long long id = static_cast<std::uint32_t>(personage->fonId);
    int kind = FonProfileRequest::LOOKUP_BY_ID;
    if (id == 0) {
        id = personage->uuid.value;
        kind = FonProfileRequest::LOOKUP_BY_UUID;
    }
    if (id == 0) return;
    if (const auto manager = TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME))
        manager->startTransaction(FonProfileRequest::create(id, kind), m_fonCallback, true, true, false, true, 3000);
    m_hasRequested = true;
}

void FonDataProvider::uuidChanged(MSG::UUID uuid) {
    if (!m_person) return;
    if (const auto personage = m_person->personage()) personage->uuid = uuid;
    if (!m_hasRequested) requestDetails();
}

void FonDataProvider::fonidChanged(std::uint32_t fonid) {
    if (!m_person) return;
    m_person->setFonId(fonid);
    if (!m_hasRequested) requestDetails();
}

void FonDataProvider::onFonResponse(const std::shared_ptr<CocoaTransactionResult>& cocoaResult) {
    const auto result = cocoaResult ? cocoaResult->getTransactionResult() : nullptr;
    if (!result || result->getErrorCode() != 0) return;
    auto response = std::dynamic_pointer_cast<FonProfileResponse>(result->getResponse());
    const auto personage = m_person ? m_person->personage() : nullptr;
    if (!personage) {
        m_fonResponse = std::move(response);
        return;
    }
    // An answer that is not a profile leaves no profile held: the office and photo of an earlier
    // answer would no longer be what the directory says.
    if (!response) {
        m_fonResponse.reset();
        return;
    }
    const bool byId = fitsIn32(response->id()) &&
                      static_cast<std::uint32_t>(response->id()) == static_cast<std::uint32_t>(personage->fonId);
    const bool byUuid = response->uuid() != 0 && response->uuid() == static_cast<long long>(personage->uuid.value);
    // Another person's profile (one id answering for another) would show their office and photo
    // on this card: it is dropped and the previous one kept.
    if (!byId && !byUuid) return;
    m_fonResponse = response;
    const auto d = delegate();
    if (static_cast<long long>(personage->uuid.value) != response->uuid()) {
        personage->uuid = MSG::UUID(static_cast<std::uint32_t>(response->uuid()));
        if (d) d->uuidChanged(personage->uuid);
    }
    if (m_person->fonId() != response->id()) {
        m_person->setFonId(response->id());
        if (d) d->fonidChanged(static_cast<std::uint32_t>(response->id()));
    }
    if (static_cast<double>(response->getUpdateTime()) > platform::Date::now().secondsSince1970 - kFreshBadgeSeconds)
        m_person->setBadge(response->badge());
    if (m_person->name().empty()) m_person->setName(response->firstName() + " " + response->lastName());
    determineWhichRowsToShow();
    if (const auto current = delegate()) current->dataUpdated();
}
