#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/contacts/ui/ContactDataProvider.h"

class KXAMessagePerson;

// One e-mail row for a person known by an internet address only. Main thread.
class InternetEmailDataProvider : public ContactDataProvider {
public:
    static std::shared_ptr<InternetEmailDataProvider> initWithMessagePerson(std::shared_ptr<KXAMessagePerson> person);
    explicit InternetEmailDataProvider(std::shared_ptr<KXAMessagePerson> person) : m_person(std::move(person)) {}

    std::string name() const override;
    std::string email() const override;
    std::shared_ptr<const MSG::cPersonage> obtainPersonage() const override;

    void determineWhichRowsToShow() override;
    std::optional<std::string> valueForSection(std::int32_t section, std::int32_t rowId) const override;
    void selectedForSection(std::int32_t section, std::int32_t rowId) override;
    // Nothing to fetch: announces its row on the main thread.
    void requestDetails() override;

private:
    std::shared_ptr<KXAMessagePerson> m_person;
};
