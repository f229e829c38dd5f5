#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/contacts/ui/ContactDataProvider.h"

class CocoaTransactionCallback;
class CocoaTransactionResult;
class FonProfileResponse;
class F2UserContext;
class KXAMessagePerson;

// The card's rows from the firm's phone directory, over the gateway's profile transaction:
// numbers, e-mail, alternative name, department and manager. Completes its person (user id,
// directory id, a fresh badge, a missing name) and tells the delegate so the other providers can
// fetch with the new ids. A profile of another person is dropped and the previous one kept. Main
// thread.
class FonDataProvider : public ContactDataProvider {
public:
    static constexpr double kFreshBadgeSeconds = 300;

    static std::shared_ptr<FonDataProvider> initWithMessagePerson(std::shared_ptr<KXAMessagePerson> person,
                                                                  std::weak_ptr<F2UserContext> userContext);
    FonDataProvider(std::shared_ptr<KXAMessagePerson> person, std::weak_ptr<F2UserContext> userContext);
    ~FonDataProvider() override;

    const std::shared_ptr<KXAMessagePerson>& person() const { return m_person; }
    const std::shared_ptr<FonProfileResponse>& profile() const { return m_fonResponse; }
    bool hasRequested() const { return m_hasRequested; }

    std::string name() const override;
    std::string email() const override;
    std::int64_t uuid() const override;
    std::string badge() const override;
    std::string firm() const override;
    std::int32_t fonid() const override;
    std::int32_t photoID() const override;
    std::shared_ptr<const MSG::cPersonage> obtainPersonage() const override;

    void determineWhichRowsToShow() override;
    std::optional<std::string> valueForSection(std::int32_t section, std::int32_t rowId) const override;
    std::optional<std::string> keyForSection(std::int32_t section, std::int32_t rowId) const override;
    void selectedForSection(std::int32_t section, std::int32_t rowId) override;
    void requestDetails() override;
    void uuidChanged(MSG::UUID uuid) override;
    void fonidChanged(std::uint32_t fonid) override;
    void onFonResponse(const std::shared_ptr<CocoaTransactionResult>& result);

    // "OFFC" reads "Work"; every word capitalised.
    static std::string phoneLabel(const std::string& type);

private:
    std::shared_ptr<KXAMessagePerson> m_person;
    std::weak_ptr<F2UserContext> m_userContext;
    bool m_hasRequested = false;
    std::shared_ptr<CocoaTransactionCallback> m_fonCallback;
    std::shared_ptr<FonProfileResponse> m_fonResponse;
};
