/*
 * Turns the JSON of a phone-directory record into plain structs, working downwards: the record's
 * fromJson passes nested objects and array elements to the fromJson of their own types, and single
 * members go through the typed reads of F2PeopleJsonReads. What is missing or mistyped becomes an
 * empty text, zero, false or an empty list, so a partial reply still gives a record. The remaining
 * methods derive texts from parsed data: firm and office out of one location text, and the wording
 * of an out code.
 */
#include "src/people/Model/F2FonInfo.h"

#include "platform/foundation/Value.h"
#include "src/people/Model/F2PeopleJsonReads.h"

namespace R = F2PeopleJsonReads;

namespace {

// The objects of an array member, parsed in order; other elements are skipped.
template <typename T>
std::vector<T> parseList(const platform::Value& json, std::string_view key) {
    // Stays empty when the member is missing or no array. The result can be shorter than the
    // array, so positions need not match: an object, a number and an object give two entries.
    std::vector<T> out;
    if (const auto* list = R::array(json, key))
        for (const auto& item : list->asArray())
            if (item.isDictionary()) out.push_back(T::fromJson(item));
    return out;
}

// Lets a caller run a nested fromJson without a branch: on the null value its reads find no
// dictionary and give their defaults. Use the reference only while `json` is alive.
const platform::Value& objectOrNull(const platform::Value& json, std::string_view key) {
    const auto* v = R::object(json, key);
    return v ? *v : platform::Value::null();
}

// Reads through the signed range, so the upper limit is 2^31 - 1 although the field is unsigned:
// 3000000000 gives 0, and so does -5.
std::uint32_t positiveId(const platform::Value& json, std::string_view key) {
    const auto v = R::int32(json, key);
    return v > 0 ? static_cast<std::uint32_t>(v) : 0;
}

}  // namespace

F2FonPhoneNumber F2FonPhoneNumber::fromJson(const platform::Value& json) {
    // The braces fill the fields by position, so the values must keep the order in which the
    // struct declares them; two swapped strings would still compile.
    return {R::string(json, "type"), R::string(json, "number"), R::string(json, "tieExtension"),
            R::int32(json, "displayOrder")};
}

F2FonTag F2FonTag::fromJson(const platform::Value& json) {
    return {R::int32(json, "type"), R::string(json, "tag"), R::int32(json, "count")};
}

F2FonPerson F2FonPerson::fromJson(const platform::Value& json) {
    F2FonPerson p;
    // Read without positiveId, so a negative id stays as it is here, while the two ids below turn
    // it into 0.
    p.nameid = R::int32(json, "nameid");
    p.uuid = positiveId(json, "uuid");
    p.pictureid = positiveId(json, "pictureid");
    p.name = R::string(json, "name");
    p.firstName = R::string(json, "firsTname");  // the service spells it so
    p.lastName = R::string(json, "lastName");
    p.altName = R::string(json, "altName");
    p.altFirstName = R::string(json, "altFirstName");
    p.altLastName = R::string(json, "altLastName");
    p.deptCode = R::string(json, "deptCode");
    p.deptCodeDesc = R::string(json, "deptCodeDesc");
    p.deptid = R::string(json, "deptId");
    p.deptidDesc = R::string(json, "deptIdDesc");
    p.locationCode = R::string(json, "locationCode");
    p.locationDesc = R::string(json, "locationDesc");
    p.buildingFloorDesk = R::string(json, "buildingFloorDesk");
    p.badge = R::string(json, "badge");
    p.outCode = R::string(json, "outCode");
    p.salesTeam = R::string(json, "salesTeam");
    p.salesTeamDesc = R::string(json, "salesTeamDesc");
    p.email = R::string(json, "email");
    p.hasPager = R::truth(json, "hasPager");
    // The key is singular but its value is read as an array, as with "contact" and "tag" below; a
    // lone object there gives an empty list.
    p.phoneNumbers = parseList<F2FonPhoneNumber>(json, "phoneNumber");
    return p;
}

std::string F2FonPerson::firm() const {
    const auto bar = locationDesc.find('|');
    return bar == std::string::npos ? locationDesc : locationDesc.substr(0, bar);
}

// Takes the text between the first and second '|', or up to the end when there is no second. For
// "A|B|C" the bars are at 1 and 3, so one character from position 2 is taken: "B". "A|" gives an
// empty office, since substr accepts a start equal to the length.
std::string F2FonPerson::office() const {
    const auto bar = locationDesc.find('|');
    if (bar == std::string::npos) return locationDesc;
    const auto next = locationDesc.find('|', bar + 1);
    return locationDesc.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
}

F2FonContactInfo F2FonContactInfo::fromJson(const platform::Value& json) {
    return {F2FonPerson::fromJson(objectOrNull(json, "info")), R::string(json, "note")};
}

F2FonContactList F2FonContactList::fromJson(const platform::Value& json) {
    return {R::string(json, "generalNote"), parseList<F2FonContactInfo>(json, "contact")};
}

F2FonInfo F2FonInfo::fromJson(const platform::Value& json) {
    F2FonInfo info;
    info.target = F2FonPerson::fromJson(objectOrNull(json, "target"));
    // An absent manager stays nullopt, whereas an absent target becomes a person with default
    // fields. An empty manager object still counts as a manager.
    if (const auto* manager = R::object(json, "manager")) info.manager = F2FonPerson::fromJson(*manager);
    info.msg9greeting = R::string(json, "msg9greeting");
    info.colleagues = parseList<F2FonPerson>(json, "colleagues");
    info.directs = parseList<F2FonPerson>(json, "directs");
    info.contactList = F2FonContactList::fromJson(objectOrNull(json, "contactList"));
    info.tags = parseList<F2FonTag>(json, "tag");
    info.canClickToCall = R::truth(json, "canClickToCall");
    return info;
}

const std::map<std::string, std::string>& F2FonInfo::outCodes() {
    static const std::map<std::string, std::string> codes{
        {"C", "Client/Prospect/Seminar"}, {"E", "Education"}, {"F", "Flex Schedule Off"}, {"H", "Holiday"},
        {"I", "Ill/Sick"},                {"L", "Leave"},     {"O", "Other Office"},      {"P", "Partial Day"},
        {"T", "Time Off"},                {"W", "Work From Home"}, {"Y", "In"},          {"Z", "Excused"},
    };
    return codes;
}

// The whole text must equal a key: "H" gives "Holiday", but "h" or "H1" gives none, so a caller
// with a longer code has to pass its first letter.
std::optional<std::string> F2FonInfo::outCodeText(const std::string& code) {
    const auto& codes = outCodes();
    const auto it = codes.find(code);
    if (it == codes.end()) return std::nullopt;
    return it->second;
}
