#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/mail/MSGManager/MSGTypes.h"
#include "src/mail/MSGManager/cLockable.h"

namespace Json {
class Value;
}

namespace MSG {

using ContactID = std::string;

// A postal address of an address-book entry.
struct Address {
    std::string street1, street2, street3, city, state, code, country;
    Address() = default;
    explicit Address(const Json::Value& json);
    bool empty() const;
    // The lines joined; a null separator means a line break.
    std::string concatenate(const char* separator = nullptr) const;
};

// One entry of a user's address book: a person or a group. Only the address-book handler changes
// it; readers of the detail fields hold its lock across their reads.
class cContact : public cLockable {
public:
    using Date3 = std::array<std::int16_t, 3>;
    enum Statistic {
        MsgsComposed, MsgsReceived, MsgsRepliedTo, MsgsRepliedFrom, ZqChatsTo, ZqChatsFrom, ZqPostsTo, ZqPostsFrom,
        RunsTo, RunsFrom, TmsgsTo, TmsgsFrom, ScrapedTotalNumber, ScrapedBond, ScrapedCds, ScrapedCdx,
        ScrapedCdxTranche, ScrapedCdoMtge, ScrapedIndex, ScrapedMuni, ScrapedLcds, ScrapedLoan, ScrapedPool,
        StatisticCount
    };

    cContact(ContactID id, const Json::Value& shortRecord);

    void update(const Json::Value& shortRecord);
    void updateDetails(const Json::Value& details);

    // Never change: no lock.
    const ContactID& getContactId() const { return contactId_; }
    UUID getUUID() const { return uuid_; }
    bool isKestrolanUser() const { return uuid_ != 0u; }

    // Take the lock themselves.
    std::string getAlias() const;
    std::string getFirstName() const;
    std::string getLastName() const;
    std::string getFullName() const;
    std::string getEmail() const;
    bool isGroup() const;
    bool hasDetails() const;
    std::int64_t getPeopleId() const;
    std::int32_t getFonId() const;
    std::string getBadge() const;
    std::int64_t getBadgeExpiry() const;
    // Badges come from directory look-ups, never from the address book's own records.
    void setBadge(const std::string& badge, std::int64_t expiry);

    // The caller holds the lock.
    const std::string& getEmail2() const;
    const std::string& getEmail3() const;
    const std::string& getFirmName() const;
    const std::string& getBusinessPhone1() const;
    const std::string& getBusinessPhone2() const;
    const std::string& getCellPhone() const;
    const std::string& getFaxPhone() const;
    const std::string& getHomePhone1() const;
    const std::string& getHomePhone2() const;
    const std::string& getOtherPhone() const;
    Date3 getBirthday() const;
    Date3 getAnniversary() const;
    const std::string& getAssistant() const;
    const std::string& getDepartment() const;
    const std::string& getJobtitle() const;
    const std::string& getManager() const;
    const std::string& getNickname() const;
    const std::string& getOffice() const;
    const std::string& getPartner() const;
    const std::string& getWebpage() const;
    const std::string& getBanner() const;
    const std::string& getPriority() const;
    const std::string& getCategory() const;
    const std::string& getNotes() const;
    std::int32_t getProfilePhotoId() const;
    const std::string& getProfileTitle() const;
    const std::string& getProfileSuffix() const;
    const std::string& getProfilePostTitle() const;
    const std::string& getProfileJobTitle() const;
    const std::string& getProfileOrganisation() const;
    Address getProfileAddressRaw() const;
    const std::string& getProfilePhone() const;
    const std::string& getProfileEmail() const;
    std::int32_t getStatistic(Statistic which) const;
    std::int32_t getMsgsComposed() const { return getStatistic(MsgsComposed); }
    std::int32_t getMsgsReceived() const { return getStatistic(MsgsReceived); }
    std::int32_t getMsgsRepliedTo() const { return getStatistic(MsgsRepliedTo); }
    std::int32_t getMsgsRepliedFrom() const { return getStatistic(MsgsRepliedFrom); }
    std::int32_t getZqChatsTo() const { return getStatistic(ZqChatsTo); }
    std::int32_t getZqChatsFrom() const { return getStatistic(ZqChatsFrom); }
    std::int32_t getZqPostsTo() const { return getStatistic(ZqPostsTo); }
    std::int32_t getZqPostsFrom() const { return getStatistic(ZqPostsFrom); }
    std::int32_t getRunsTo() const { return getStatistic(RunsTo); }
    std::int32_t getRunsFrom() const { return getStatistic(RunsFrom); }
    std::int32_t getTmsgsTo() const { return getStatistic(TmsgsTo); }
    std::int32_t getTmsgsFrom() const { return getStatistic(TmsgsFrom); }
    std::int32_t getScrapedTotalNumber() const { return getStatistic(ScrapedTotalNumber); }
    std::int32_t getScrapedBond() const { return getStatistic(ScrapedBond); }
    std::int32_t getScrapedCds() const { return getStatistic(ScrapedCds); }
    std::int32_t getScrapedCdx() const { return getStatistic(ScrapedCdx); }
    std::int32_t getScrapedCdxTranche() const { return getStatistic(ScrapedCdxTranche); }
    std::int32_t getScrapedCdoMtge() const { return getStatistic(ScrapedCdoMtge); }
    std::int32_t getScrapedIndex() const { return getStatistic(ScrapedIndex); }
    std::int32_t getScrapedMuni() const { return getStatistic(ScrapedMuni); }
    std::int32_t getScrapedLcds() const { return getStatistic(ScrapedLcds); }
    std::int32_t getScrapedLoan() const { return getStatistic(ScrapedLoan); }
    std::int32_t getScrapedPool() const { return getStatistic(ScrapedPool); }
    const std::vector<std::shared_ptr<const cContact>>& getGroupMembers() const;
    std::int32_t getTotalGroupMembers() const;
    std::string getWorkAddress() const;
    std::string getHomeAddress() const;
    std::string getOtherAddress() const;

private:
    const ContactID contactId_;
    std::string alias_;
    const UUID uuid_;
    std::string email_;
    bool isGroup_ = false;
    bool hasDetails_ = false;
    std::string firstName_, lastName_;
    std::int32_t peopleId_ = 0;
    // The full record's fields, made on its first arrival: most entries of a large address book
    // never get details, and a short entry stays small.
    struct Details {
        std::string firmName;
        std::string email2, email3;
        std::string businessPhone1, businessPhone2, cellPhone, faxPhone, homePhone1, homePhone2, otherPhone;
        Address workAddress, homeAddress, otherAddress;
        Date3 birthday{0, 0, 0}, anniversary{0, 0, 0};
        std::string assistant, department, jobtitle, manager, nickname, office, partner, webpage, banner, category,
            priority, notes;
        std::int32_t profilePhotoId = 0;
        std::string profileTitle, profileFirstName, profileMiddleName, profileLastName, profileSuffix, profilePostTitle,
            profileJobTitle, profileOrganisation;
        Address profileAddress;
        std::string profilePhone, profileEmail;
        std::array<std::int32_t, StatisticCount> statistics{};
        std::vector<std::shared_ptr<const cContact>> members;
        std::int32_t memberCount = 0;
    };
    const Details& details() const;
    std::unique_ptr<Details> details_;
    std::int32_t fonId_ = 0;
    std::string badge_;
    std::int64_t badgeExpiry_ = 0;
};

}  // namespace MSG
