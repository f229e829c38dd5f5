#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "src/mail/MSGManager/MSGTypes.h"
#include "src/mail/MSGManager/cPersonage.h"

class F2SpdlDataProvider;
class KXAMessageManager;
namespace MSG {
class LookupUserAction;
class cContact;
class cContactHandler;
}  // namespace MSG

// The one object by which the application passes a person around: built from a user id, an
// e-mail address, an address-book entry or alias, a directory id or a typed text, and completed
// by a directory look-up when only its user id is known. Main thread.
class KXAMessagePerson : public std::enable_shared_from_this<KXAMessagePerson> {
public:
    using UpdatedCallback = std::function<void()>;
    // The address-book card's provider of an entry and the personage it makes of it. The contacts
    // feature sits above this engine, so it installs the maker; an empty provider means none.
    struct SpdlCard {
        std::shared_ptr<F2SpdlDataProvider> provider;
        std::shared_ptr<const MSG::cPersonage> personage;
    };
    using SpdlCardMaker = std::function<SpdlCard(const std::shared_ptr<const MSG::cContact>& contact,
                                                 const std::shared_ptr<MSG::cContactHandler>& handler)>;
    static void setSpdlCardMaker(SpdlCardMaker maker);
    static constexpr int kMaxLookupRetries = 6;
    static constexpr double kLookupRetrySeconds = 5;

    explicit KXAMessagePerson(const MSG::cPersonage& personage);
    static std::shared_ptr<KXAMessagePerson> initWithPersonage(const MSG::cPersonage& personage, bool fetchDetails = false,
                                                               UpdatedCallback callback = {},
                                                               std::shared_ptr<KXAMessageManager> manager = {});

    static std::shared_ptr<KXAMessagePerson> personWithUUID(MSG::UUID uuid, const std::string& name);
    static std::shared_ptr<KXAMessagePerson> personWithUUID(MSG::UUID uuid, const std::string& name, bool fetchDetails,
                                                            UpdatedCallback callback,
                                                            std::shared_ptr<KXAMessageManager> manager);
    static std::shared_ptr<KXAMessagePerson> personWithUUID(MSG::UUID uuid,
                                                            const std::shared_ptr<KXAMessageManager>& manager,
                                                            UpdatedCallback callback);
    static std::shared_ptr<KXAMessagePerson> personWithUUIDString(const std::string& text,
                                                                  const std::shared_ptr<KXAMessageManager>& manager,
                                                                  UpdatedCallback callback);
    static std::shared_ptr<KXAMessagePerson> personWithEmail(const std::string& email,
                                                             const std::shared_ptr<KXAMessageManager>& manager);
    static std::shared_ptr<KXAMessagePerson> personWithEmail(const std::string& email, const std::string& name);
    static std::shared_ptr<KXAMessagePerson> personWithFonId(std::int32_t fonId, const std::string& name);
    static std::shared_ptr<KXAMessagePerson> personWithPeopleId(std::uint32_t peopleId, const std::string& name);
    static std::shared_ptr<KXAMessagePerson> personWithContact(const std::shared_ptr<const MSG::cContact>& contact,
                                                               const std::shared_ptr<KXAMessageManager>& manager);
    static std::shared_ptr<KXAMessagePerson> personWithSpdl(const std::string& alias,
                                                            const std::shared_ptr<KXAMessageManager>& manager);
    static std::shared_ptr<KXAMessagePerson> personWithString(const std::string& text,
                                                              const std::shared_ptr<KXAMessageManager>& manager,
                                                              UpdatedCallback callback);

    MSG::UUID uuid() const;
    void setUuid(MSG::UUID uuid);
    std::string name() const;
    void setName(const std::string& name);
    std::string alias() const;
    void setAlias(const std::string& alias);
    std::string email() const;
    void setEmail(const std::string& email);
    std::string firm() const;
    void setFirm(const std::string& firm);
    std::string jobTitle() const;
    void setJobTitle(const std::string& jobTitle);
    int type() const;
    int state() const;
    int presence() const;
    std::int64_t fonId() const;
    void setFonId(std::int64_t fonId);
    std::string badge() const;
    void setBadge(const std::string& badge);
    std::string outCode() const;
    void setOutCode(const std::string& outCode);
    std::int64_t peopleId() const;
    void setPeopleId(std::int64_t peopleId);
    bool badgeExpired() const;
    bool hasPeopleId() const { return peopleId() > 0; }
    bool fetching() const;
    // The card provider the person was made from, when it was made from an address-book entry.
    std::shared_ptr<F2SpdlDataProvider> spdlProvider() const;
    std::shared_ptr<MSG::cPersonage> personage() const;
    // Shares the caller's personage: changes through either side are seen by both.
    void setPersonage(std::shared_ptr<MSG::cPersonage> personage);

    std::string displayable() const;
    std::string displayableFrom() const;
    std::string displayableTo() const;
    std::string description() const;

    bool isEqual(const KXAMessagePerson& other) const;
    // Consistent with isEqual: every person with a key hashes alike, one without by identity.
    std::size_t hash() const;

    void lookupUserInfo();
    void handleLookupResponse(const std::shared_ptr<std::vector<MSG::cPersonage>>& persons);

private:
    mutable std::recursive_mutex personMutex_;  // guards every field below
    std::shared_ptr<MSG::cPersonage> personage_;
    std::shared_ptr<MSG::LookupUserAction> lookup_;
    unsigned lookupRetries_ = 0;
    bool fetching_ = false;
    UpdatedCallback updatedCallback_;
    std::shared_ptr<F2SpdlDataProvider> spdlProvider_;
    std::weak_ptr<KXAMessageManager> manager_;
};
