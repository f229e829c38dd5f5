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
    alias_ = textOf(r, "alias");
    email_ = textOf(r, "email");
    isGroup_ = JsonRead::boolean(member(r, "isGroup"));
    firstName_ = textOf(r, "firstName");
    lastName_ = textOf(r, "lastName");
    firmName_ = textOf(r, "firmName");
    peopleId_ = JsonRead::int32(member(r, "peopleId"));
    email2_ = textOf(r, "email2");
    email3_ = textOf(r, "email3");
    businessPhone1_ = textOf(r, "businessPhone1");
    businessPhone2_ = textOf(r, "businessPhone2");
    cellPhone_ = textOf(r, "cellPhone");
    faxPhone_ = textOf(r, "faxPhone");
    homePhone1_ = textOf(r, "homePhone1");
    homePhone2_ = textOf(r, "homePhone2");
    otherPhone_ = textOf(r, "otherPhone");
    workAddress_ = Address(member(r, "workAddress"));
    homeAddress_ = Address(member(r, "homeAddress"));
    otherAddress_ = Address(member(r, "otherAddress"));
    readDate3(birthday_, member(r, "birthday"));
    readDate3(anniversary_, member(r, "anniversary"));
    assistant_ = textOf(r, "assistant");
    department_ = textOf(r, "department");
    jobtitle_ = textOf(r, "jobtitle");
    manager_ = textOf(r, "manager");
    nickname_ = textOf(r, "nickname");
    office_ = textOf(r, "office");
    partner_ = textOf(r, "partner");
    webpage_ = textOf(r, "webpage");
    banner_ = textOf(r, "banner");
    category_ = textOf(r, "category");
    priority_ = textOf(r, "priority");
    notes_ = textOf(r, "note");
    profilePhotoId_ = JsonRead::int32(member(r, "profilePhotoId"));
    profileTitle_ = textOf(r, "profileTitle");
    profileFirstName_ = textOf(r, "profileFirstName");
    profileMiddleName_ = textOf(r, "profileMiddleName");
    profileLastName_ = textOf(r, "profileLastName");
    profileSuffix_ = textOf(r, "profileSuffix");
    profilePostTitle_ = textOf(r, "profilePostTitle");
    profileJobTitle_ = textOf(r, "profileJobTitle");
    profileOrganisation_ = textOf(r, "profileOrganisation");
    profileAddress_ = Address(member(r, "profileAddress"));
    profilePhone_ = textOf(r, "profilePhone");
    profileEmail_ = textOf(r, "profileEmail");
    for (int i = 0; i < StatisticCount; ++i) statistics_[i] = JsonRead::int32(member(r, kStatisticKeys[i]));
    members_.clear();
    const Json::Value& members = member(r, "members");
    if (members.isArray()) {
        for (const Json::Value& m : members) {
            const Json::Value& id = member(m, "contactId");
            std::string idText = id.isString() ? id.asString() : (id.isIntegral() ? id.asString() : std::string());
            members_.push_back(std::make_shared<const cContact>(std::move(idText), m));
        }
    }
    memberCount_ = JsonRead::int32(member(r, "memberCount"));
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
MSG_CHECKED_GETTER(const std::string&, getEmail2, email2_)
MSG_CHECKED_GETTER(const std::string&, getEmail3, email3_)
MSG_CHECKED_GETTER(const std::string&, getFirmName, firmName_)
MSG_CHECKED_GETTER(const std::string&, getBusinessPhone1, businessPhone1_)
MSG_CHECKED_GETTER(const std::string&, getBusinessPhone2, businessPhone2_)
MSG_CHECKED_GETTER(const std::string&, getCellPhone, cellPhone_)
MSG_CHECKED_GETTER(const std::string&, getFaxPhone, faxPhone_)
MSG_CHECKED_GETTER(const std::string&, getHomePhone1, homePhone1_)
MSG_CHECKED_GETTER(const std::string&, getHomePhone2, homePhone2_)
MSG_CHECKED_GETTER(const std::string&, getOtherPhone, otherPhone_)
MSG_CHECKED_GETTER(cContact::Date3, getBirthday, birthday_)
MSG_CHECKED_GETTER(cContact::Date3, getAnniversary, anniversary_)
MSG_CHECKED_GETTER(const std::string&, getAssistant, assistant_)
MSG_CHECKED_GETTER(const std::string&, getDepartment, department_)
MSG_CHECKED_GETTER(const std::string&, getJobtitle, jobtitle_)
MSG_CHECKED_GETTER(const std::string&, getManager, manager_)
MSG_CHECKED_GETTER(const std::string&, getNickname, nickname_)
MSG_CHECKED_GETTER(const std::string&, getOffice, office_)
MSG_CHECKED_GETTER(const std::string&, getPartner, partner_)
MSG_CHECKED_GETTER(const std::string&, getWebpage, webpage_)
MSG_CHECKED_GETTER(const std::string&, getBanner, banner_)
MSG_CHECKED_GETTER(const std::string&, getPriority, priority_)
MSG_CHECKED_GETTER(const std::string&, getCategory, category_)
MSG_CHECKED_GETTER(const std::string&, getNotes, notes_)
MSG_CHECKED_GETTER(std::int32_t, getProfilePhotoId, profilePhotoId_)
MSG_CHECKED_GETTER(const std::string&, getProfileTitle, profileTitle_)
MSG_CHECKED_GETTER(const std::string&, getProfileSuffix, profileSuffix_)
MSG_CHECKED_GETTER(const std::string&, getProfilePostTitle, profilePostTitle_)
MSG_CHECKED_GETTER(const std::string&, getProfileJobTitle, profileJobTitle_)
MSG_CHECKED_GETTER(const std::string&, getProfileOrganisation, profileOrganisation_)
MSG_CHECKED_GETTER(Address, getProfileAddressRaw, profileAddress_)
MSG_CHECKED_GETTER(const std::string&, getProfilePhone, profilePhone_)
MSG_CHECKED_GETTER(const std::string&, getProfileEmail, profileEmail_)
MSG_CHECKED_GETTER(const std::vector<std::shared_ptr<const cContact>>&, getGroupMembers, members_)
MSG_CHECKED_GETTER(std::int32_t, getTotalGroupMembers, memberCount_)
#undef MSG_CHECKED_GETTER

std::int32_t cContact::getStatistic(Statistic which) const {
    CheckLock();
    return which >= 0 && which < StatisticCount ? statistics_[which] : 0;
}

std::string cContact::getWorkAddress() const { return workAddress_.concatenate(); }
std::string cContact::getHomeAddress() const { return homeAddress_.concatenate(); }
std::string cContact::getOtherAddress() const { return otherAddress_.concatenate(); }

}  // namespace MSG
