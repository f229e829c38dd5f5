/*
 * Builds a directory profile from a reply's JSON object or from a KXAMessagePerson, and turns a
 * profile back into a KXAMessagePerson. That form is given only the two ids, name, organization
 * and email, so a profile sent through it and back loses its job title, address, phone, photo and
 * birthday.
 */
#include "src/people/Model/F2Person.h"

#include "platform/foundation/Value.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/people/Model/F2PeopleJsonReads.h"

namespace R = F2PeopleJsonReads;

std::string F2Person::joinStrings(const std::vector<std::string>& texts, const std::string& separator) {
    std::string out;
    for (const auto& text : texts) {
        if (text.empty()) continue;
        // Tests the output and not the position, so skipped texts leave no stray separator: "",
        // "A", "", "B" joined with a space give "A B".
        if (!out.empty()) out += separator;
        out += text;
    }
    return out;
}

F2Person F2Person::fromJson(const platform::Value& json) {
    F2Person p;
    p.uuid = R::uint32(json, "UUID");
    if (p.uuid == 1) p.uuid = 0;
    p.profileId = R::uint32(json, "PersonID");
    const auto s = [&](const char* key) { return R::string(json, key); };
    p.name = joinStrings({s("SocialTitleBefore"), s("FirstName"), s("MiddleName"), s("LastName"), s("NameSuffix"),
                          s("SocialTitleAfter")},
                         " ");
    // Joined on its own with spaces so that it forms one address line; when all three parts are
    // empty, the outer join drops it without a blank line.
    const auto cityLine = joinStrings({s("City"), s("State"), s("Zip")}, " ");
    p.organizationAddress = joinStrings({s("Address1"), s("Address2"), s("Address3"), cityLine, s("CountryName")}, "\n");
    p.jobTitle = s("JobTitleName");
    p.organization = s("CompanyName");
    p.phone = s("Phone");
    p.email = s("Email");
    p.photoId = R::uint32(json, "PhotoID");
    p.birthday = s("BirthDay");
    return p;
}

F2Person F2Person::fromKXAMessagePerson(const KXAMessagePerson& person) {
    F2Person p;
    p.uuid = person.uuid();
    // Tested before the cast, because a negative id turned unsigned would become a huge one.
    p.profileId = person.peopleId() > 0 ? static_cast<std::uint64_t>(person.peopleId()) : 0;
    p.name = person.name();
    p.organization = person.firm();
    p.email = person.email();
    return p;
}

std::shared_ptr<KXAMessagePerson> F2Person::makeKXAMessagePerson() const {
    MSG::cPersonage personage;
    personage.uuid = uuid;
    personage.SetPeopleId(static_cast<std::int64_t>(profileId));
    personage.name = name;
    personage.firm = organization;
    personage.email = email;
    return KXAMessagePerson::initWithPersonage(personage);
}
