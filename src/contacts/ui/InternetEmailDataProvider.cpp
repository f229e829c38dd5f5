#include "src/contacts/ui/InternetEmailDataProvider.h"

#include "platform/dispatch/Queue.h"
#include "src/contacts/ui/ContactDataProviderDelegate.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"

std::shared_ptr<InternetEmailDataProvider> InternetEmailDataProvider::initWithMessagePerson(
    std::shared_ptr<KXAMessagePerson> person) {
    return ContactDataProvider::make<InternetEmailDataProvider>(std::move(person));
}

std::string InternetEmailDataProvider::name() const { return m_person ? m_person->name() : std::string(); }
std::string InternetEmailDataProvider::email() const { return m_person ? m_person->email() : std::string(); }

std::shared_ptr<const MSG::cPersonage> InternetEmailDataProvider::obtainPersonage() const {
    return m_person ? m_person->personage() : nullptr;
}

void InternetEmailDataProvider::determineWhichRowsToShow() {
    clearRows();
    if (!email().empty()) appendRow(ContactSectionEmails, ContactRowEmail);
}

std::optional<std::string> InternetEmailDataProvider::valueForSection(std::int32_t, std::int32_t rowId) const {
    if (rowId != ContactRowEmail) return std::nullopt;
    return email();
}

void InternetEmailDataProvider::selectedForSection(std::int32_t, std::int32_t rowId) {
    const std::string address = email();
    if (rowId != ContactRowEmail || address.empty()) return;
    if (const auto d = delegate()) d->launchComposeControllerWithEmailAddress(address);
}

void InternetEmailDataProvider::requestDetails() {
    if (email().empty()) return;
    std::weak_ptr<ContactDataProvider> weak = weak_from_this();
    platform::dispatch::Queue::main()->async([weak] {
        if (const auto self = weak.lock())
            if (const auto d = self->delegate()) d->dataUpdated();
    });
}
