#include "src/mail/MSGManager/cContact.h"

#include <json/json.h>

#include "src/mail/MSGManager/JsonRead.h"

namespace MSG {

namespace {

using JsonRead::member;

std::string textOf(const Json::Value& json, const char* key) { return JsonRead::text(member(json, key)); }

void readDate3(cContact::Date3& date, const Json::Value& array) {
    if (!array.isArray()) return;
    for (Json::ArrayIndex i = 0; i < 3 && i < array.size(); ++i)
        date[i] = static_cast<std::int16_t>(JsonRead::int32(array[i]));
}

const char* const kStatisticKeys[cContact::StatisticCount] = {
    "msgsComposed", "msgsReceived", "msgsRepliedTo", "msgsRepliedFrom", "zqChatsTo", "zqChatsFrom",
    "zqPostsTo", "zqPostsFrom", "runsTo", "runsFrom", "tmsgsTo", "tmsgsFrom", "scrapedTotalNumber",
    "scrapedBond", "scrapedCds", "scrapedCdx", "scrapedCdxTranche", "scrapedCdoMtge", "scrapedIndex",
    "scrapedMuni", "scrapedLcds", "scrapedLoan", "scrapedPool"};

}  // namespace

Address::Address(const Json::Value& json)
    : street1(textOf(json, "street1")), street2(textOf(json, "street2")), street3(textOf(json, "street3")),
      city(textOf(json, "city")), state(textOf(json, "state")), code(textOf(json, "code")),
      country(textOf(json, "country")) {}

bool Address::empty() const {
    return street1.empty() && street2.empty() && street3.empty() && city.empty() && state.empty() && code.empty() &&
           country.empty();
}

std::string Address::concatenate(const char* separator) const {
    const std::string s = separator ? separator : "\n";
    std::string out;
    for (const std::string* line : {&street1, &street2, &street3})
        if (!line->empty()) out += *line + s;
    if (!city.empty()) out += city + " ";
    if (!state.empty()) out += state + " ";
    if (!code.empty()) out += code;
    if (!country.empty()) {
        if (!city.empty() || !state.empty() || !code.empty()) out += s;
        out += country;
    }
    return out;
}

cContact::cContact(ContactID id, const Json::Value& shortRecord)
    : contactId_(std::move(id)), uuid_(JsonRead::unsigned32(member(shortRecord, "uuid"))) {
    update(shortRecord);
}

void cContact::update(const Json::Value& r) {
    cLockableGuard guard(*this);
    alias_ = textOf(r, "alias");
    firstName_ = textOf(r, "firstName");
    lastName_ = textOf(r, "lastName");
    email_ = textOf(r, "email");
    isGroup_ = JsonRead::boolean(member(r, "isGroup"));
}

void cContact::updateDetails(const Json::Value& r) {
    cLockableGuard guard(*this);
    hasDetails_ = true;
    if (!details_) details_ = std::make_unique<Details>();
    Details& d = *details_;
    alias_ = textOf(r, "alias");
    email_ = textOf(r, "email");
    isGroup_ = JsonRead::boolean(member(r, "isGroup"));
    firstName_ = textOf(r, "firstName");
    lastName_ = textOf(r, "lastName");
    d.firmName = textOf(r, "firmName");
    peopleId_ = JsonRead::int32(member(r, "peopleId"));
    d.email2 = textOf(r, "email2");
    d.email3 = textOf(r, "email3");
    d.businessPhone1 = textOf(r, "businessPhone1");
    d.businessPhone2 = textOf(r, "businessPhone2");
    d.cellPhone = textOf(r, "cellPhone");
    d.faxPhone = textOf(r, "faxPhone");
    d.homePhone1 = textOf(r, "homePhone1");
    d.homePhone2 = textOf(r, "homePhone2");
    d.otherPhone = textOf(r, "otherPhone");
    d.workAddress = Address(member(r, "workAddress"));
    d.homeAddress = Address(member(r, "homeAddress"));
    d.otherAddress = Address(member(r, "otherAddress"));
    readDate3(d.birthday, member(r, "birthday"));
    readDate3(d.anniversary, member(r, "anniversary"));
    d.assistant = textOf(r, "assistant");
    d.department = textOf(r, "department");
    d.jobtitle = textOf(r, "jobtitle");
    d.manager = textOf(r, "manager");
    d.nickname = textOf(r, "nickname");
    d.office = textOf(r, "office");
    d.partner = textOf(r, "partner");
    d.webpage = textOf(r, "webpage");
    d.banner = textOf(r, "banner");
    d.category = textOf(r, "category");
    d.priority = textOf(r, "priority");
    d.notes = textOf(r, "note");
    d.profilePhotoId = JsonRead::int32(member(r, "profilePhotoId"));
    d.profileTitle = textOf(r, "profileTitle");
    d.profileFirstName = textOf(r, "profileFirstName");
    d.profileMiddleName = textOf(r, "profileMiddleName");
    d.profileLastName = textOf(r, "profileLastName");
    d.profileSuffix = textOf(r, "profileSuffix");
    d.profilePostTitle = textOf(r, "profilePostTitle");
    d.profileJobTitle = textOf(r, "profileJobTitle");
    d.profileOrganisation = textOf(r, "profileOrganisation");
    d.profileAddress = Address(member(r, "profileAddress"));
    d.profilePhone = textOf(r, "profilePhone");
    d.profileEmail = textOf(r, "profileEmail");
    for (int i = 0; i < StatisticCount; ++i) d.statistics[i] = JsonRead::int32(member(r, kStatisticKeys[i]));
    d.members.clear();
    const Json::Value& members = member(r, "members");
    if (members.isArray()) {
        for (const Json::Value& m : members) {
            const Json::Value& id = member(m, "contactId");
            std::string idText = id.isString() ? id.asString() : (id.isIntegral() ? id.asString() : std::string());
            d.members.push_back(std::make_shared<const cContact>(std::move(idText), m));
        }
    }
    d.memberCount = JsonRead::int32(member(r, "memberCount"));
}

#define MSG_LOCKED_GETTER(type, name, field) \
    type cContact::name() const {            \
        cLockableGuard guard(*this);         \
        return field;                        \
    }
MSG_LOCKED_GETTER(std::string, getAlias, alias_)
MSG_LOCKED_GETTER(std::string, getFirstName, firstName_)
MSG_LOCKED_GETTER(std::string, getLastName, lastName_)
MSG_LOCKED_GETTER(std::string, getEmail, email_)
MSG_LOCKED_GETTER(bool, isGroup, isGroup_)
MSG_LOCKED_GETTER(bool, hasDetails, hasDetails_)
MSG_LOCKED_GETTER(std::int64_t, getPeopleId, peopleId_)
MSG_LOCKED_GETTER(std::int32_t, getFonId, fonId_)
MSG_LOCKED_GETTER(std::string, getBadge, badge_)
MSG_LOCKED_GETTER(std::int64_t, getBadgeExpiry, badgeExpiry_)
#undef MSG_LOCKED_GETTER

std::string cContact::getFullName() const {
    cLockableGuard guard(*this);
    if (isGroup_) return "<<Group>>";
    if (firstName_.empty() && lastName_.empty()) return alias_;
    return firstName_ + " " + lastName_;
}

void cContact::setBadge(const std::string& badge, std::int64_t expiry) {
    cLockableGuard guard(*this);
    badge_ = badge;
    badgeExpiry_ = expiry;
}

#define MSG_CHECKED_GETTER(type, name, field) \
    type cContact::name() const {             \
        CheckLock();                          \
        return field;                         \
    }
MSG_CHECKED_GETTER(const std::string&, getEmail2, details().email2)
MSG_CHECKED_GETTER(const std::string&, getEmail3, details().email3)
MSG_CHECKED_GETTER(const std::string&, getFirmName, details().firmName)
MSG_CHECKED_GETTER(const std::string&, getBusinessPhone1, details().businessPhone1)
MSG_CHECKED_GETTER(const std::string&, getBusinessPhone2, details().businessPhone2)
MSG_CHECKED_GETTER(const std::string&, getCellPhone, details().cellPhone)
MSG_CHECKED_GETTER(const std::string&, getFaxPhone, details().faxPhone)
MSG_CHECKED_GETTER(const std::string&, getHomePhone1, details().homePhone1)
MSG_CHECKED_GETTER(const std::string&, getHomePhone2, details().homePhone2)
MSG_CHECKED_GETTER(const std::string&, getOtherPhone, details().otherPhone)
MSG_CHECKED_GETTER(cContact::Date3, getBirthday, details().birthday)
MSG_CHECKED_GETTER(cContact::Date3, getAnniversary, details().anniversary)
MSG_CHECKED_GETTER(const std::string&, getAssistant, details().assistant)
MSG_CHECKED_GETTER(const std::string&, getDepartment, details().department)
MSG_CHECKED_GETTER(const std::string&, getJobtitle, details().jobtitle)
MSG_CHECKED_GETTER(const std::string&, getManager, details().manager)
MSG_CHECKED_GETTER(const std::string&, getNickname, details().nickname)
MSG_CHECKED_GETTER(const std::string&, getOffice, details().office)
MSG_CHECKED_GETTER(const std::string&, getPartner, details().partner)
MSG_CHECKED_GETTER(const std::string&, getWebpage, details().webpage)
MSG_CHECKED_GETTER(const std::string&, getBanner, details().banner)
MSG_CHECKED_GETTER(const std::string&, getPriority, details().priority)
MSG_CHECKED_GETTER(const std::string&, getCategory, details().category)
MSG_CHECKED_GETTER(const std::string&, getNotes, details().notes)
MSG_CHECKED_GETTER(std::int32_t, getProfilePhotoId, details().profilePhotoId)
MSG_CHECKED_GETTER(const std::string&, getProfileTitle, details().profileTitle)
MSG_CHECKED_GETTER(const std::string&, getProfileSuffix, details().profileSuffix)
MSG_CHECKED_GETTER(const std::string&, getProfilePostTitle, details().profilePostTitle)
MSG_CHECKED_GETTER(const std::string&, getProfileJobTitle, details().profileJobTitle)
MSG_CHECKED_GETTER(const std::string&, getProfileOrganisation, details().profileOrganisation)
MSG_CHECKED_GETTER(Address, getProfileAddressRaw, details().profileAddress)
MSG_CHECKED_GETTER(const std::string&, getProfilePhone, details().profilePhone)
MSG_CHECKED_GETTER(const std::string&, getProfileEmail, details().profileEmail)
MSG_CHECKED_GETTER(const std::vector<std::shared_ptr<const cContact>>&, getGroupMembers, details().members)
MSG_CHECKED_GETTER(std::int32_t, getTotalGroupMembers, details().memberCount)
#undef MSG_CHECKED_GETTER

std::int32_t cContact::getStatistic(Statistic which) const {
    CheckLock();
    return which >= 0 && which < StatisticCount ? details().statistics[which] : 0;
}

const cContact::Details& cContact::details() const {
    static const Details none;
    return details_ ? *details_ : none;
}

std::string cContact::getWorkAddress() const { return details().workAddress.concatenate(); }
std::string cContact::getHomeAddress() const { return details().homeAddress.concatenate(); }
std::string cContact::getOtherAddress() const { return details().otherAddress.concatenate(); }

}  // namespace MSG
