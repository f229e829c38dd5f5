#include "src/mail/MSGManager/cPersonage.h"

#include <json/json.h>

#include "platform/foundation/Date.h"
#include "src/foundation/kxcpplib/HelperFunctions.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSGManager/cContact.h"

namespace MSG {

namespace {


struct PersonNames {
    const char* uuid;
    const char* firstName;
    const char* lastName;
    const char* firmName;
    const char* emailDisplayName;
    const char* email;
    const char* alias;      // null: not read
    const char* displayAs;
    const char* flags;      // null: not read
};

void readPerson(cPersonage& p, const Json::Value& json, const PersonNames& n) {
    using namespace JsonRead;
    const Json::Value& uuid = member(json, n.uuid);
    if (hasUnsigned(uuid)) p.uuid = unsigned32(uuid);
    bool nameSet = false;
    const Json::Value& first = member(json, n.firstName);
    const Json::Value& last = member(json, n.lastName);
    if (isText(first) && isText(last)) {
        p.name = text(first) + " " + text(last);
        nameSet = true;
    }
    if (isText(member(json, n.firmName))) p.firm = text(member(json, n.firmName));
    if (!nameSet && isText(member(json, n.emailDisplayName))) {
        p.name = text(member(json, n.emailDisplayName));
        nameSet = true;
    }
    if (isText(member(json, n.email))) {
        p.email = text(member(json, n.email));
        if (!nameSet) p.name = p.email;
        nameSet = true;
    }
    if (n.alias && isText(member(json, n.alias))) p.alias = text(member(json, n.alias));
    if (!nameSet && isText(member(json, n.displayAs))) p.name = text(member(json, n.displayAs));
    if (!n.flags) return;
    const Json::Value& flags = member(json, n.flags);
    if (!flags.isArray()) return;
    for (const Json::Value& flag : flags) {
        const std::string f = text(flag);
        if (f == "TO") p.type = cPersonage::TO;
        else if (f == "CC") p.type = cPersonage::CC;
        else if (f == "BCC") p.type = cPersonage::BCC;
        else if (f == "BTO") p.type = cPersonage::BTO;
        else if (f == "READ") p.state = cPersonage::READ;
        else if (f == "REPLIED") p.state = cPersonage::REPLIED;
        else if (f == "RETRACTED") p.state = cPersonage::RETRACTED;
    }
}

}  // namespace

cPersonage::cPersonage(const Json::Value& json) {
    readPerson(*this, json,
               {"uuid", "firstName", "lastName", "firmName", "emailDisplayName", "email", "alias", "displayAs", "flags"});
}

cPersonage cPersonage::fromHeader(const Json::Value& json) {
    cPersonage p;
    readPerson(p, json,
               {"personageUuid", "personageFirstName", "personageLastName", "personageFirmName",
                "personageEmailDisplayName", "personageEmail", nullptr, "personageDisplayAs", nullptr});
    return p;
}

cPersonage::cPersonage(const std::shared_ptr<const cContact>& contact) {
    if (!contact) return;
    uuid = contact->getUUID();
    alias = contact->getAlias();
    email = contact->getEmail();
    fonId = contact->getFonId();
    peopleId = contact->getPeopleId();
    name = contact->isGroup() ? alias : contact->getFullName();
    const std::int64_t now = nowSeconds();
    if (contact->getBadgeExpiry() >= now) {
        badge = contact->getBadge();
        badgeExpiry = now + kBadgeLifetimeSeconds;
    }
}

bool cPersonage::operator==(const cPersonage& other) const {
    if (!alias.empty() && helpers::isEqualCaseInsensitive(alias, other.alias)) return true;
    if (!name.empty() && helpers::isEqualCaseInsensitive(name, other.name)) return true;
    if (!email.empty() && helpers::isEqualCaseInsensitive(email, other.email)) return true;
    return uuid != 0u && uuid == other.uuid;
}

void cPersonage::SetBadge(const std::string& text) {
    badge = text;
    badgeExpiry = nowSeconds() + kBadgeLifetimeSeconds;
}

}  // namespace MSG
