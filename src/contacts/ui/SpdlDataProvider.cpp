#include "src/contacts/ui/SpdlDataProvider.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/contacts/F2ContactHandlerCallbackBridge.h"
#include "src/contacts/ui/ContactDataProviderDelegate.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

namespace {

using MSG::cContact;

// The statistics rows 24 to 29: their to and from counters.
constexpr std::pair<cContact::Statistic, cContact::Statistic> kStatistics[] = {
    {cContact::MsgsComposed, cContact::MsgsReceived}, {cContact::MsgsRepliedTo, cContact::MsgsRepliedFrom},
    {cContact::ZqChatsTo, cContact::ZqChatsFrom},     {cContact::ZqPostsTo, cContact::ZqPostsFrom},
    {cContact::RunsTo, cContact::RunsFrom},           {cContact::TmsgsTo, cContact::TmsgsFrom},
};

bool statisticRow(std::int32_t rowId) { return rowId >= ContactRowMsgsComposed && rowId <= ContactRowTmsgs; }
bool scrapedRow(std::int32_t rowId) { return rowId >= ContactRowScrapedTotal && rowId <= ContactRowScrapedPool; }
cContact::Statistic scrapedStatistic(std::int32_t rowId) {
    return static_cast<cContact::Statistic>(cContact::ScrapedTotalNumber + (rowId - ContactRowScrapedTotal));
}

bool hasDate(const cContact::Date3& date) { return date[0] > 0 || date[1] > 0 || date[2] > 0; }
std::string dateText(const cContact::Date3& date) {
    return std::to_string(date[0]) + "/" + std::to_string(date[1]) + "/" + std::to_string(date[2]);
}

// The text field of a row id (the caller holds the entry's lock), or null for other ids.
const std::string* textField(const cContact& c, std::int32_t rowId) {
    switch (rowId) {
    case ContactRowEmail2: return &c.getEmail2();
    case ContactRowEmail3: return &c.getEmail3();
    case ContactRowMSG9: return &c.getBanner();
    case ContactRowProfileTitle: return &c.getProfileTitle();
    case ContactRowProfileSuffix: return &c.getProfileSuffix();
    case ContactRowProfilePostTitle: return &c.getProfilePostTitle();
    case ContactRowProfileJobTitle: return &c.getProfileJobTitle();
    case ContactRowProfilePhone: return &c.getProfilePhone();
    case ContactRowProfileEmail: return &c.getProfileEmail();
    case ContactRowBusinessPhone1: return &c.getBusinessPhone1();
    case ContactRowBusinessPhone2: return &c.getBusinessPhone2();
    case ContactRowCellPhone: return &c.getCellPhone();
    case ContactRowFaxPhone: return &c.getFaxPhone();
    case ContactRowHomePhone1: return &c.getHomePhone1();
    case ContactRowHomePhone2: return &c.getHomePhone2();
    case ContactRowOtherPhone: return &c.getOtherPhone();
    case ContactRowAssistant: return &c.getAssistant();
    case ContactRowDepartment: return &c.getDepartment();
    case ContactRowJobTitle: return &c.getJobtitle();
    case ContactRowManager: return &c.getManager();
    case ContactRowNickname: return &c.getNickname();
    case ContactRowOffice: return &c.getOffice();
    case ContactRowPartner: return &c.getPartner();
    case ContactRowWebpage: return &c.getWebpage();
    case ContactRowPriority: return &c.getPriority();
    case ContactRowCategory: return &c.getCategory();
    case ContactRowNotes: return &c.getNotes();
    default: return nullptr;
    }
}

}  // namespace

std::shared_ptr<SpdlDataProvider> SpdlDataProvider::initWithContact(std::shared_ptr<const MSG::cContact> contact,
                                                                    std::shared_ptr<MSG::cContactHandler> handler,
                                                                    std::weak_ptr<F2UserContext> userContext) {
    auto provider = ContactDataProvider::make<SpdlDataProvider>(std::move(contact), std::move(handler), std::move(userContext));
    if (provider->mContactHandler) {
        provider->mContactHandlerCallbackBridge = F2ContactHandlerCallbackBridge::create(
            provider->mContactHandler, std::static_pointer_cast<F2ContactHandlerCallbackBridgeDelegate>(provider), false);
    }
    return provider;
}

SpdlDataProvider::SpdlDataProvider(std::shared_ptr<const MSG::cContact> contact, std::shared_ptr<MSG::cContactHandler> handler,
                                   std::weak_ptr<F2UserContext> userContext)
    : m_contact(std::move(contact)), mContactHandler(std::move(handler)), m_userContext(std::move(userContext)) {}

SpdlDataProvider::~SpdlDataProvider() {
    {
        std::lock_guard lock(providerMutex_);
        setDelegate({});
        m_contact.reset();
    }
    mContactHandlerCallbackBridge.reset();
}

std::string SpdlDataProvider::name() const {
    if (!m_contact) return {};
    return m_contact->isGroup() ? m_contact->getAlias() : m_contact->getFullName();
}

std::string SpdlDataProvider::firm() const {
    if (!m_contact) return {};
    cLockableGuard guard(*m_contact);
    return m_contact->getFirmName();
}

std::string SpdlDataProvider::alias() const { return m_contact ? m_contact->getAlias() : std::string(); }
std::string SpdlDataProvider::email() const { return m_contact ? m_contact->getEmail() : std::string(); }
std::string SpdlDataProvider::contactId() const { return m_contact ? m_contact->getContactId() : std::string(); }
std::int64_t SpdlDataProvider::uuid() const { return m_contact ? m_contact->getUUID().value : 0; }
bool SpdlDataProvider::isGroup() const { return m_contact && m_contact->isGroup(); }

std::int32_t SpdlDataProvider::photoID() const {
    if (!m_contact) return 0;
    cLockableGuard guard(*m_contact);
    return m_contact->getProfilePhotoId();
}

std::shared_ptr<const MSG::cPersonage> SpdlDataProvider::obtainPersonage() const {
    if (!m_contact) return nullptr;
    return std::make_shared<MSG::cPersonage>(m_contact);
}

void SpdlDataProvider::determineWhichRowsToShow() {
    clearRows();
    const auto contact = m_contact;
    if (!contact) return;
    const cContact& c = *contact;
    if (c.isGroup()) {
        cLockableGuard guard(c);
        if (!c.getGroupMembers().empty()) appendRow(ContactSectionGroupMembers, ContactRowGroupMember);
    }
    if (!c.getEmail().empty()) appendRow(ContactSectionEmails, ContactRowEmail);

    cLockableGuard guard(c);
    const auto textRow = [&](std::int32_t section, std::int32_t rowId) {
        if (!textField(c, rowId)->empty()) appendRow(section, rowId);
    };
    textRow(ContactSectionEmails, ContactRowEmail2);
    textRow(ContactSectionEmails, ContactRowEmail3);
    textRow(ContactSectionMSG9, ContactRowMSG9);
    textRow(ContactSectionDetails, ContactRowProfileTitle);
    textRow(ContactSectionDetails, ContactRowProfileSuffix);
    textRow(ContactSectionDetails, ContactRowProfilePostTitle);
    textRow(ContactSectionJob, ContactRowProfileJobTitle);
    if (!c.getProfileAddressRaw().empty()) appendRow(ContactSectionAddresses, ContactRowProfileAddress);
    if (!c.getProfileEmail().empty() && c.getProfileEmail() != c.getEmail())
        appendRow(ContactSectionEmails, ContactRowProfileEmail);
    if (!c.getProfilePhone().empty() && c.getProfilePhone() != c.getBusinessPhone1())
        appendRow(ContactSectionPhones, ContactRowProfilePhone);
    for (std::int32_t id = ContactRowBusinessPhone1; id <= ContactRowOtherPhone; ++id) textRow(ContactSectionPhones, id);
    if (!c.getWorkAddress().empty()) appendRow(ContactSectionAddresses, ContactRowWorkAddress);
    if (!c.getHomeAddress().empty()) appendRow(ContactSectionAddresses, ContactRowHomeAddress);
    if (!c.getOtherAddress().empty()) appendRow(ContactSectionAddresses, ContactRowOtherAddress);
    for (std::int32_t id = ContactRowMsgsComposed; id <= ContactRowTmsgs; ++id) {
        const auto& [to, from] = kStatistics[id - ContactRowMsgsComposed];
        if (c.getStatistic(to) > 0 || c.getStatistic(from) > 0) appendRow(ContactSectionStatistics, id);
    }
    auto& statistics = m_sectionRows[ContactSectionStatistics];
    if (!statistics.empty()) statistics.insert(statistics.begin(), ContactRowStatisticsHeading);
    for (std::int32_t id = ContactRowScrapedTotal; id <= ContactRowScrapedPool; ++id)
        if (c.getStatistic(scrapedStatistic(id)) > 0) appendRow(ContactSectionScrapedPrices, id);
    if (hasDate(c.getAnniversary())) appendRow(ContactSectionDetails, ContactRowAnniversary);
    if (hasDate(c.getBirthday())) appendRow(ContactSectionDetails, ContactRowBirthday);
    for (std::int32_t id = ContactRowAssistant; id <= ContactRowCategory; ++id) textRow(ContactSectionDetails, id);
    textRow(ContactSectionNotes, ContactRowNotes);
}

std::optional<std::string> SpdlDataProvider::memberText(std::size_t index) const {
    const cContact& c = *m_contact;
    cLockableGuard guard(c);
    const auto& members = c.getGroupMembers();
    if (index >= members.size()) return std::string("...");
    const auto& member = members[index];
    if (!member) return std::nullopt;
    const std::string first = member->getFirstName(), last = member->getLastName(), alias = member->getAlias();
    if (!first.empty() || !last.empty()) {
        std::string text = first + " " + last;
        if (!alias.empty()) text += " (" + alias + ")";
        return text;
    }
    return alias.empty() ? member->getEmail() : alias;
}

std::optional<std::string> SpdlDataProvider::valueForSection(std::int32_t section, std::int32_t rowId) const {
    if (!m_contact) return std::nullopt;
    if (section == ContactSectionGroupMembers) return rowId < 0 ? std::nullopt : memberText(static_cast<std::size_t>(rowId));
    const cContact& c = *m_contact;
    if (rowId == ContactRowEmail) return c.getEmail();
    cLockableGuard guard(c);
    if (const std::string* text = textField(c, rowId)) return *text;
    if (statisticRow(rowId)) {
        const auto& [to, from] = kStatistics[rowId - ContactRowMsgsComposed];
        return std::to_string(c.getStatistic(to)) + " sent / " + std::to_string(c.getStatistic(from)) + " received";
    }
    if (scrapedRow(rowId)) return std::to_string(c.getStatistic(scrapedStatistic(rowId)));
    switch (rowId) {
    case ContactRowProfileAddress: return c.getProfileAddressRaw().concatenate("\n");
    case ContactRowWorkAddress: return c.getWorkAddress();
    case ContactRowHomeAddress: return c.getHomeAddress();
    case ContactRowOtherAddress: return c.getOtherAddress();
    case ContactRowAnniversary: return dateText(c.getAnniversary());
    case ContactRowBirthday: return dateText(c.getBirthday());
    default: return std::nullopt;
    }
}

std::optional<std::string> SpdlDataProvider::getToStatsValueForRow(std::int32_t rowId) const {
    if (!m_contact || !statisticRow(rowId)) return std::nullopt;
    cLockableGuard guard(*m_contact);
    return std::to_string(m_contact->getStatistic(kStatistics[rowId - ContactRowMsgsComposed].first));
}

std::optional<std::string> SpdlDataProvider::getFromStatsValueForRow(std::int32_t rowId) const {
    if (!m_contact || !statisticRow(rowId)) return std::nullopt;
    cLockableGuard guard(*m_contact);
    return std::to_string(m_contact->getStatistic(kStatistics[rowId - ContactRowMsgsComposed].second));
}

std::size_t SpdlDataProvider::numberOfRows(platform::ui::TableView& tableView, std::size_t section) {
    if (section == ContactSectionGroupMembers && m_contact && m_contact->isGroup()) {
        cLockableGuard guard(*m_contact);
        const std::size_t held = m_contact->getGroupMembers().size();
        const bool more = m_contact->getTotalGroupMembers() > 0 &&
                          static_cast<std::size_t>(m_contact->getTotalGroupMembers()) > held;
        return held + (more ? 1 : 0);
    }
    return ContactDataProvider::numberOfRows(tableView, section);
}

void SpdlDataProvider::callNumber(const std::string& number) const {
    if (number.empty()) return;
    F2PhoneNumberHandler::callPhoneNumber(number, true, m_userContext.lock());
}

void SpdlDataProvider::selectedForSection(std::int32_t section, std::int32_t rowId) {
    if (!m_contact) return;
    const cContact& c = *m_contact;
    const auto d = delegate();
    if (section == ContactSectionGroupMembers) {
        std::shared_ptr<const cContact> member;
        {
            cLockableGuard guard(c);
            const auto& members = c.getGroupMembers();
            if (rowId >= 0 && static_cast<std::size_t>(rowId) < members.size()) member = members[static_cast<std::size_t>(rowId)];
        }
        if (member && d) d->pushContactViewForPerson(std::make_shared<MSG::cPersonage>(member));
        return;
    }
    std::string text;
    switch (rowId) {
    case ContactRowEmail:
        if (d) d->launchComposeControllerWithEmailAddress(c.getEmail());
        return;
    case ContactRowEmail2:
    case ContactRowEmail3:
    case ContactRowProfileEmail: {
        {
            cLockableGuard guard(c);
            text = *textField(c, rowId);
        }
        // An empty second or third address cannot be listed; an empty profile one is skipped.
        if (d && (!text.empty() || rowId != ContactRowProfileEmail)) d->launchComposeControllerWithEmailAddress(text);
        return;
    }
    case ContactRowProfilePhone: case ContactRowBusinessPhone1: case ContactRowBusinessPhone2: case ContactRowCellPhone:
    case ContactRowHomePhone1: case ContactRowHomePhone2: case ContactRowOtherPhone: {
        {
            cLockableGuard guard(c);
            text = *textField(c, rowId);
        }
        callNumber(text);
        return;
    }
    default:
        return;
    }
}

std::string SpdlDataProvider::groupMembersTitle() const {
    std::size_t held = 0;
    std::int32_t total = 0;
    if (m_contact) {
        cLockableGuard guard(*m_contact);
        held = m_contact->getGroupMembers().size();
        total = m_contact->getTotalGroupMembers();
    }
    return "Group Members (showing " + std::to_string(held) + " of " + std::to_string(total) + ")";
}

void SpdlDataProvider::didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) {
    ContactDataProvider::didSelect(tableView, indexPath);
    reloadDataForTableView(tableView);
}

void SpdlDataProvider::reloadDataForTableView(platform::ui::TableView& tableView) {
    if (const auto label = std::dynamic_pointer_cast<platform::ui::Label>(m_sectionHeaders[ContactSectionGroupMembers]))
        label->setText(groupMembersTitle());
    tableView.reloadData();
}

void SpdlDataProvider::requestDetails() {
    if (!mContactHandler || !m_contact) return;
    platform::dispatch::Queue::global()->async([handler = mContactHandler, contact = m_contact] {
        handler->RequestContactDetails(contact->getContactId(), kMaxRequestedMembers, true);
    });
}

void SpdlDataProvider::contactDetailsReceived(const ContactPtr& contact) {
    if (!contact) return;
    {
        std::lock_guard lock(providerMutex_);
        if (!m_contact || m_contact->getContactId() != contact->getContactId()) return;
        const std::int64_t peopleId = contact->getPeopleId();
        if (peopleId != 0) {
            if (const auto d = delegate()) d->peopleidChanged(static_cast<std::uint32_t>(peopleId));
        }
    }
    // The card reads the rows on the main thread: they are rebuilt there, right before it hears.
    auto work = [self = std::static_pointer_cast<SpdlDataProvider>(shared_from_this())] {
        self->determineWhichRowsToShow();
        if (const auto d = self->delegate()) d->dataUpdated();
    };
    if (platform::isMainThread()) work();
    else platform::dispatch::Queue::main()->async(std::move(work));
}
