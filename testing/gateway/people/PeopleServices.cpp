/*
 * Plays the server side of four gateway applications: the people directory, FON, PROS and Ring.
 * install registers the handlers, and they all lead to answer, which records the request body,
 * applies a scripted reply if one is set and otherwise hands over to the answer method of that
 * application. People come from the mail services' directory, joined by a few fixed entries, and
 * their other ids are computed from the uuid. peopleMutex_ guards what tests set and what requests
 * change: scripts, recorded bodies, flags, forwarding targets and calls.
 */
#include "testing/gateway/people/PeopleServices.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/company/ManagementServices.h"
#include "testing/gateway/mail/MailServices.h"

namespace testgateway {
namespace {

constexpr std::uint32_t kDemo = 1000;
// fonPerson writes this person out by hand, so FON requests find the uuid even when no mail
// services are given.
constexpr std::uint32_t kBeaBaker = 4343;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 0x7F become where char is signed.
std::string peopleLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Ignores ASCII case. rfind with position 0 tests the start of the text alone, and an empty prefix
// matches everything, which the directory search relies on for names left out.
bool startsWith(const std::string& text, const std::string& prefix) { return peopleLower(text).rfind(peopleLower(prefix), 0) == 0; }

// Takes three bytes as one 24-bit number and writes it as four 6-bit digits. The bytes 1, 2, 3
// make 0x010203, digits 0, 16, 8, 3, so "AQID". Empty input gives an empty string.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += {kAlphabet[(v >> 18) & 63], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    // One or two bytes may be left over; missing bits count as zero and "=" fills the group to
    // four characters. The byte 1 alone gives "AQ==", the bytes 1, 2 give "AQI=". With a length
    // divisible by three neither branch runs.
    if (i + 1 == bytes.size()) {
        const unsigned v = bytes[i] << 16;
        out += {kAlphabet[(v >> 18) & 63], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += {kAlphabet[(v >> 18) & 63], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return out;
}

// A whole number member in 0 ... 2^32 - 1, else none.
std::optional<std::uint32_t> uintMember(const Json::Value& object, const char* name) {
    // The object test comes first because looking up a name in another kind of value is an error
    // in JsonCpp. A missing member reads as null, which is not integral, so it also gives none.
    if (!object.isObject() || !object[name].isIntegral()) return std::nullopt;
    const auto v = object[name].asLargestInt();
    if (v < 0 || v > 0xFFFFFFFFLL) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

// A missing member and one that is not a string both read as empty, so callers check for empty
// text alone.
std::string textMember(const Json::Value& object, const char* name) {
    return object.isObject() && object[name].isString() ? object[name].asString() : std::string();
}

// Keeps the last three digits of the id: 1007 gives 7007 and 4343 gives 7343. Ids that differ by a
// multiple of 1000 share a photo id.
std::uint32_t photoIdOf(std::uint32_t uuid) { return 7000 + uuid % 1000; }
// For example, uuid 1007 has the people id 1107. The KxdpId lookup finds a person by computing
// this for each one and comparing.
std::uint32_t peopleIdOf(std::uint32_t uuid) { return 100 + uuid; }

// The ids are text because the search rows carry their ids as strings.
struct Outsider {
    const char* uuid;
    const char* name;
    const char* personId;
    const char* organization;
};
// These people exist for the directory search alone and are not in the mail directory, so they
// have search rows but no profile taken from here.
constexpr Outsider kOutsiders[] = {{"1", "Maria Luisa Ortega", "2001", "Outside Partners"},
                                   {"2", "Dana Whitfield", "2002", "Outside Partners"}};

}  // namespace

std::shared_ptr<PeopleServices> PeopleServices::install(TestGateway& gateway, std::shared_ptr<MailServices> mail,
                                                        SharedRequestServices* dispatcher) {
    auto services = std::make_shared<PeopleServices>(Passkey(), mail);
    // Without mail services the directory search still lists the outsiders, and FON knows
    // kBeaBaker alone.
    if (mail) {
        // Once added to the mail directory, this person also turns up in the search, profile and
        // FON answers, which read that directory on each request.
        mail->addPerson({.uuid = kCleoPark, .userName = "", .firstName = "Cleo", .lastName = "Park", .custName = "Demo Capital",
                         .email = "cleo.park@example.test", .firm = 100, .presence = "ONLINE", .badgeStatus = ""});
        mail->setPresenceCycle(kCleoPark, {"ONLINE", "AWAY", "IDLE", "OFFLINE"});
    }
    for (const auto id : {kDirectoryApplicationId, kFonApplicationId, kProsApplicationId, kRingApplicationId}) {
        // The directory application can be shared with other services. With a dispatcher, requests
        // reach this class by service name instead of through a handler for the entire application
        // id.
        if (id == kDirectoryApplicationId && dispatcher) {
            // The handler holds a weak pointer so that the dispatcher does not keep these services
            // alive. Once they are gone, lock gives null and the request gets no answer from here.
            std::weak_ptr<PeopleServices> weak = services;
            dispatcher->setServiceNameHandler("mobpplsv", [weak](const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
                const auto self = weak.lock();
                return self ? self->answer(kDirectoryApplicationId, request, session) : std::nullopt;
            });
            // Skips the gateway registration below, which would claim the application id for this
            // class as well.
            continue;
        }
        // Captures id by value because the handler runs long after the loop variable is gone.
        gateway.setServiceHandler(id, services, [id](PeopleServices& self, const GatewayFrame& request, const SessionInfo& session) {
            return self.answer(id, request, session);
        });
    }
    return services;
}

PeopleServices::PeopleServices(const Passkey&, std::shared_ptr<MailServices> mail) : mail_(std::move(mail)) {}

// The script stays in force for this application until another call replaces it; setting
// Script::Answer brings the normal replies back.
void PeopleServices::script(std::int32_t applicationId, Script script) {
    std::lock_guard lock(peopleMutex_);
    scripts_[applicationId] = script;
}

// failure is a set of bits: 1 adds the fatal error, 2 the non-fatal one, 3 both. privileged has an
// effect only while failure is 0. The three are stored under one lock, so answerPros never sees a
// mix of two calls.
void PeopleServices::setProsAnswer(bool privileged, int failure, bool unwrapped) {
    std::lock_guard lock(peopleMutex_);
    prosPrivileged_ = privileged;
    prosFailure_ = failure;
    prosUnwrapped_ = unwrapped;
}

// These flags feed the two HasAccess answers in answerRing; the requests that forward or place
// calls do not look at them.
void PeopleServices::setRingRights(bool call, bool forward) {
    std::lock_guard lock(peopleMutex_);
    ringCall_ = call;
    ringForward_ = forward;
}

// Returns a copy made under the lock, in order of arrival, so a test can read it while requests
// still come in. An application without requests gives an empty list.
std::vector<std::string> PeopleServices::bodies(std::int32_t applicationId) const {
    std::lock_guard lock(peopleMutex_);
    const auto it = bodies_.find(applicationId);
    return it == bodies_.end() ? std::vector<std::string>{} : it->second;
}

// An empty result means that no reply comes from here, which is how both the Silent script and
// another service's directory request end.
std::optional<Reply> PeopleServices::answer(std::int32_t applicationId, const GatewayFrame& request, const SessionInfo&) {
    const std::string body = request.bodyText();
    // A body that does not parse becomes an empty object, so it is still recorded and still gets
    // the error reply its application gives to an unknown request.
    const auto parsed = GatewayJson::parse(body).value_or(Json::Value(Json::objectValue));
    // Refers into parsed, or to JsonCpp's shared null value, so nothing is copied and the
    // reference holds until the method returns.
    const Json::Value& service = parsed.isObject() ? parsed["WQS-Service"] : Json::Value::nullSingleton();
    // Runs before the recording, so requests for other services on the directory application do
    // not show up in bodies.
    if (applicationId == kDirectoryApplicationId && !(service.isObject() && service["name"] == "mobpplsv"))
        return std::nullopt;
    Script script = Script::Answer;
    {
        // The block keeps the lock short for a reason: answerPros and answerRing lock peopleMutex_
        // themselves, and calling them with it held would lock the same mutex twice.
        std::lock_guard lock(peopleMutex_);
        // Stored before the script is applied, so a test can see a request that was met with
        // silence or a refusal.
        bodies_[applicationId].push_back(body);
        if (const auto it = scripts_.find(applicationId); it != scripts_.end()) script = it->second;
    }
    switch (script) {
    case Script::Silent:
        return std::nullopt;
    case Script::NotJson:
        return Reply::ofText("this is no JSON");
    case Script::WithoutMember:
        // Valid JSON that lacks the member the caller looks for, unlike the case above, which
        // already fails in parsing.
        return Reply::ofText("{}");
    // Each application reports errors in a form of its own, so a refusal has to be built for each.
    // The last return is the Ring form, the same one refuse builds in answerRing.
    case Script::Refuse:
        if (applicationId == kDirectoryApplicationId)
            return Reply::ofText(R"({"ErrorInfo":{"ErrorCode":5,"ErrorMessage":"Directory unavailable"},"Value":{"Total":0}})");
        if (applicationId == kFonApplicationId) return Reply::ofText(GatewayJson::error("FON unavailable"));
        if (applicationId == kProsApplicationId)
            return Reply::ofText(
                R"({"CheckPROSPrivilegeRequest":{"CheckPROSPrivilegeResponse":{"Failure":{"FatalErrorInfo":{"ErrorCode":7,"ErrorMessage":"PROS unavailable"}}}}})");
        return Reply::ofText(R"({"ErrorResponse":{"Rcode":3,"Emsg":"Service refused"}})");
    case Script::Answer:
        break;
    }
    std::optional<std::string> text;
    if (applicationId == kDirectoryApplicationId) text = answerDirectory(service);
    if (applicationId == kFonApplicationId) text = answerFon(parsed);
    if (applicationId == kProsApplicationId) text = answerPros();
    if (applicationId == kRingApplicationId)
        text = answerRing(service.isObject() ? service["MobRingSvcRequest"] : Json::Value::nullSingleton());
    if (!text) return std::nullopt;
    return Reply::ofText(*text);
}

// Relies on answer having checked that service is an object. A search gives a page of rows, UuId
// and KxdpId give one profile, and any other name gets an error.
std::optional<std::string> PeopleServices::answerDirectory(const Json::Value& service) {
    const Json::Value& call = service["Request"];
    const std::string name = textMember(call, "name");
    const Json::Value& parameter = call.isObject() ? call["parameter"] : Json::Value::nullSingleton();
    // A local copy that lasts for the entire method, which matters below, where found points into
    // it.
    const auto people = mail_ ? mail_->directory() : std::vector<MailServices::Person>{};
    Json::Value reply(Json::objectValue);
    if (name == "Search") {
        const std::string first = textMember(parameter, "FirstName");
        const std::string last = textMember(parameter, "LastName");
        // With a first name given, both names must match as prefixes. Without one, the last name
        // field acts as free text and is tried against the first name, the last name and "first
        // last", so a typed text with a space in it can match.
        const auto matches = [&](const std::string& f, const std::string& l) {
            if (!first.empty()) return startsWith(f, first) && startsWith(l, last);
            return startsWith(f, last) || startsWith(l, last) || startsWith(f + " " + l, last);
        };
        Json::Value rows(Json::arrayValue);
        for (const auto& p : people) {
            // Entries with no uuid or no last name are left out, since a row needs both.
            if (p.uuid == 0 || p.lastName.empty() || !matches(p.firstName, p.lastName)) continue;
            Json::Value row(Json::objectValue);
            row["Uuid"] = std::to_string(p.uuid);
            row["Name"] = p.firstName + " " + p.lastName;
            row["PersonId"] = std::to_string(peopleIdOf(p.uuid));
            row["Organization"] = p.custName;
            row["Title"] = "Analyst";
            rows.append(row);
        }
        for (const auto& o : kOutsiders) {
            const std::string full = o.name;
            const auto space = full.find(' ');
            // Splits at the first space, so in a name of three words the last two count as the
            // last name.
            if (!matches(full.substr(0, space), full.substr(space + 1))) continue;
            Json::Value row(Json::objectValue);
            row["Uuid"] = o.uuid;
            row["Name"] = o.name;
            row["PersonId"] = o.personId;
            row["Organization"] = o.organization;
            row["Title"] = "Economist";
            rows.append(row);
        }
        // End is the index after the last row wanted, and ten rows are the default. With 12
        // matches, Start 10 and no End, end is min(20, 12) = 12 and the page holds two rows.
        const auto start = uintMember(parameter, "Start").value_or(0);
        const auto end = std::min<std::uint32_t>(uintMember(parameter, "End").value_or(start + 10), rows.size());
        Json::Value page(Json::arrayValue);
        // A Start at or past the end runs no step, and the page is written as an empty array.
        for (auto i = start; i < end; ++i) page.append(rows[i]);
        // Counts all matches and not just this page, so the caller can tell whether more pages
        // follow.
        reply["Value"]["Total"] = rows.size();
        reply["Value"]["listOfData"] = page;
        return GatewayJson::write(reply);
    }
    // The two lookups differ in the parameter they read, the id they compare and the member that
    // holds the reply: UUID and "User", or PeopleId and "Kxdp".
    if (name == "UuId" || name == "KxdpId") {
        const bool byUuid = name == "UuId";
        const auto id = uintMember(parameter, byUuid ? "UUID" : "PeopleId");
        Json::Value profile(Json::objectValue);
        if (!byUuid && id && *id == 1199) {
            // A profile whose address is only a city, a postcode and a country.
            profile["PersonID"] = 1199;
            profile["FirstName"] = "Lone";
            profile["LastName"] = "Address";
            profile["City"] = "Lyon";
            profile["Zip"] = "69002";
            profile["CountryName"] = "France";
        } else if (const auto executive = byUuid || !id ? std::nullopt : ManagementServices::executiveWithPersonId(*id)) {
            // The executives the demo management service lists for every company.
            const auto space = executive->name.find(' ');
            profile["PersonID"] = static_cast<Json::UInt64>(*id);
            profile["FirstName"] = executive->name.substr(0, space);
            // The npos test is needed: npos + 1 wraps to 0, so a name of one word would otherwise
            // appear as first and last name alike.
            profile["LastName"] = space == std::string::npos ? std::string() : executive->name.substr(space + 1);
            profile["JobTitleName"] = executive->title;
            profile["City"] = "New York";
            profile["CountryName"] = "United States";
            profile["PhotoID"] = photoIdOf(*id);
        } else {
            // Stays null when the id is missing or unusable as well as when nobody matches, so all
            // these cases give the same 404 reply.
            const MailServices::Person* found = nullptr;
            for (const auto& p : people)
                if (id && (byUuid ? p.uuid == *id : peopleIdOf(p.uuid) == *id)) found = &p;
            if (!found) return std::string(R"({"ErrorInfo":{"ErrorCode":404,"ErrorMessage":"No such person"}})");
            profile["UUID"] = found->uuid;
            profile["PersonID"] = peopleIdOf(found->uuid);
            profile["FirstName"] = found->firstName;
            profile["LastName"] = found->lastName;
            profile["JobTitleName"] = "Analyst";
            profile["CompanyName"] = found->custName;
            profile["Address1"] = "1 Loopback Plaza";
            profile["City"] = "New York";
            profile["State"] = "NY";
            profile["Zip"] = "10001";
            profile["CountryName"] = "United States";
            // Built from the last three digits of the uuid: 1007 gives 100 + 7 = 107 and so "+1
            // 212 555 0107".
            profile["Phone"] = "+1 212 555 0" + std::to_string(100 + found->uuid % 1000);
            profile["Email"] = found->email;
            profile["PhotoID"] = photoIdOf(found->uuid);
            profile["BirthDay"] = "1980-01-01";
        }
        reply[byUuid ? "User" : "Kxdp"] = profile;
        return GatewayJson::write(reply);
    }
    return std::string(R"({"ErrorInfo":{"ErrorCode":400,"ErrorMessage":"Unknown request"}})");
}

// Starts with the ids computed from the uuid, then adds names and address. For a uuid nobody has,
// the result holds the ids alone.
Json::Value PeopleServices::fonPerson(std::uint32_t uuid) const {
    Json::Value person(Json::objectValue);
    person["uuid"] = uuid;
    // A nameid is normally 3000 above the uuid, so 1007 has 4007; kBeaBaker uses the uuid itself.
    // answerFon undoes this mapping, so the two must change together.
    person["nameid"] = uuid == kBeaBaker ? 4343 : 3000 + uuid;
    person["pictureid"] = photoIdOf(uuid);
    if (uuid == kBeaBaker) {
        person["name"] = "Bea Baker";
        person["firsTname"] = "Bea";
        person["lastName"] = "Baker";
        person["badge"] = "OUT: Holiday";
        person["outCode"] = "H";
        person["email"] = "bea.baker@example.invalid";
        return person;
    }
    if (mail_)
        for (const auto& p : mail_->directory())
            if (p.uuid == uuid) {
                person["name"] = p.firstName + " " + p.lastName;
                person["firsTname"] = p.firstName;
                person["lastName"] = p.lastName;
                person["email"] = p.email;
                // Three parts in one string, divided by "|": the firm, the city and the floor.
                person["locationDesc"] = p.custName + "|New York|Floor 7";
            }
    return person;
}

Json::Value PeopleServices::fonRecord(std::uint32_t uuid) const {
    Json::Value record(Json::objectValue);
    Json::Value target = fonPerson(uuid);
    target["deptCodeDesc"] = "Rates Sales";
    // The name is there because answerFon lets through only kBeaBaker and people in the mail
    // directory, and fonPerson names both.
    target["altName"] = target["name"].asString() + " (desk)";
    target["buildingFloorDesk"] = "7-42";
    const auto number = [](const char* type, const char* text, const char* tie, int order) {
        Json::Value n(Json::objectValue);
        n["type"] = type;
        n["number"] = text;
        // An empty tie leaves the member out instead of writing an empty string.
        if (*tie) n["tieExtension"] = tie;
        n["displayOrder"] = order;
        return n;
    };
    // The member does not exist yet; appending to a null value turns it into an array.
    target["phoneNumber"].append(number("OFFC", "+1-212-555-0100", "5550100", 1));
    target["phoneNumber"].append(number("CELL", "+44-20-7946-0000", "", 2));
    target["phoneNumber"].append(number("Tie-Extn", "5550100", "", 3));
    record["target"] = target;
    record["canClickToCall"] = true;
    // Only kDemo has a full set of colleagues, directs and contacts. Everyone else gets kDemo as
    // manager and none of those lists.
    if (uuid == kDemo) {
        record["manager"] = fonPerson(1007);
        // The u suffix gives all the entries one type, which the braced list in a range for needs.
        // The list includes kDemo too.
        for (const auto colleague : {kDemo, 1001u, kBeaBaker, kCleoPark}) record["colleagues"].append(fonPerson(colleague));
        for (const auto direct : {1002u, 1003u}) record["directs"].append(fonPerson(direct));
        const struct {
            std::uint32_t uuid;
            const char* note;
        } contacts[] = {{1007, "Manager: approvals"}, {1005, "Client coverage"}, {1006, "Backup on the desk"}};
        for (const auto& c : contacts) {
            Json::Value entry(Json::objectValue);
            entry["info"] = fonPerson(c.uuid);
            entry["note"] = c.note;
            record["contactList"]["contact"].append(entry);
        }
        record["contactList"]["generalNote"] = "Desk contacts";
    } else {
        record["manager"] = fonPerson(kDemo);
    }
    return record;
}

// The member present in the request names the call. If there are several, the first one tested
// here wins.
std::optional<std::string> PeopleServices::answerFon(const Json::Value& request) {
    Json::Value reply(Json::objectValue);
    if (request.isObject() && request.isMember("GetFonInfo")) {
        const Json::Value& call = request["GetFonInfo"];
        std::optional<std::uint32_t> uuid;
        // A nameid takes precedence over a uuid. 4343 is kBeaBaker, and 4000 to 4015 map to 1000
        // to 1015, so 4007 means 1007. Another number gives no person, even if a uuid was sent
        // along.
        if (const auto nameid = uintMember(call, "nameid"))
            uuid = *nameid == 4343 ? kBeaBaker : (*nameid >= 4000 && *nameid <= 4015 ? std::optional(*nameid - 3000) : std::nullopt);
        else
            uuid = uintMember(call, "uuid");
        // kBeaBaker counts as known without a directory; anyone else must be in it.
        bool known = uuid && (*uuid == kBeaBaker);
        if (uuid && mail_)
            for (const auto& p : mail_->directory()) known = known || p.uuid == *uuid;
        if (!known) return GatewayJson::error("No such person");
        reply["GetFonInfo"] = fonRecord(*uuid);
        return GatewayJson::write(reply);
    }
    if (request.isObject() && request.isMember("GetPhotoId")) {
        const auto uuid = uintMember(request["GetPhotoId"], "uuid");
        if (!uuid) return GatewayJson::error("uuid required");
        // Computed from the uuid alone, so a uuid nobody has also gets a photo id.
        reply["PhotoId"]["photoId"] = photoIdOf(*uuid);
        return GatewayJson::write(reply);
    }
    if (request.isObject() && request.isMember("ImageId")) {
        const auto photoId = uintMember(request["ImageId"], "PhotoId");
        if (!photoId) return GatewayJson::error("PhotoId required");
        const std::string broken = "these bytes are no picture";
        // The broken photo is proper base64 of plain text, so decoding the transfer works and the
        // failure comes only when the bytes are read as a picture. The other ids share one demo
        // photo.
        reply["Image"]["Image"] = *photoId == kBrokenPhotoId ? base64({broken.begin(), broken.end()})
                                                             : base64(SharedRequestServices::demoPhoto());
        return GatewayJson::write(reply);
    }
    return GatewayJson::error("unknown request");
}

// Depends only on the values from setProsAnswer; the request's content plays no part.
std::optional<std::string> PeopleServices::answerPros() {
    std::lock_guard lock(peopleMutex_);
    Json::Value response(Json::objectValue);
    // The bits are tested one by one, so a value of 3 puts both errors into the same Failure
    // object.
    if (prosFailure_ & 1) {
        response["Failure"]["FatalErrorInfo"]["ErrorCode"] = 7;
        response["Failure"]["FatalErrorInfo"]["ErrorMessage"] = "Fatal PROS failure";
    }
    if (prosFailure_ & 2) {
        response["Failure"]["NonFatalErrorInfo"]["ErrorCode"] = 3;
        response["Failure"]["NonFatalErrorInfo"]["ErrorMessage"] = "Non-fatal PROS failure";
    }
    // Success and Failure exclude each other: a failure value other than 0 leaves IsPrivileged out
    // altogether.
    if (!prosFailure_) response["Success"]["IsPrivileged"] = prosPrivileged_;
    Json::Value reply(Json::objectValue);
    if (prosUnwrapped_)
        reply["CheckPROSPrivilegeResponse"] = response;
    else
        reply["CheckPROSPrivilegeRequest"]["CheckPROSPrivilegeResponse"] = response;
    return GatewayJson::write(reply);
}

std::optional<std::string> PeopleServices::answerRing(const Json::Value& call) {
    const std::string name = textMember(call, "name");
    const Json::Value& parameter = call.isObject() ? call["parameter"] : Json::Value::nullSingleton();
    // Held to the end because the branches read and change forwarding targets and calls; an early
    // refuse releases it as well.
    std::lock_guard lock(peopleMutex_);
    Json::Value reply(Json::objectValue);
    const auto option = [](const char* type, const std::string& number, bool selected) {
        Json::Value o(Json::objectValue);
        o["Type"] = type;
        if (!number.empty()) o["DisplayNumber"] = number;
        o["IsSelected"] = selected;
        return o;
    };
    // The targets of one extension, the kept one marked; a typed tie-extension shows its number.
    const auto targets = [&](const std::string& extension) {
        // forwardTargets_ holds two kinds of key: the extension gives the chosen type, and the
        // extension with "#tie" gives the typed number. An extension never set counts as forwarded
        // to Voicemail.
        const auto it = forwardTargets_.find(extension);
        const std::string chosen = it == forwardTargets_.end() ? "Voicemail" : it->second;
        const auto tie = forwardTargets_.find(extension + "#tie");
        Json::Value list(Json::arrayValue);
        list.append(option("Voicemail", "", chosen == "Voicemail"));
        list.append(option("Mobile", "+44-20-7946-0000", chosen == "Mobile"));
        Json::Value tieEntry = option("Tie-Extension", "", chosen == "Tie-Extension");
        // Written even when empty, whereas option leaves an empty number out. The number stays on
        // show after another target is chosen, because its "#tie" entry is not removed.
        tieEntry["DisplayNumber"] = tie == forwardTargets_.end() ? "" : tie->second;
        list.append(tieEntry);
        return list;
    };
    const auto refuse = [](int code, const char* text) {
        Json::Value r(Json::objectValue);
        r["ErrorResponse"]["Rcode"] = code;
        r["ErrorResponse"]["Emsg"] = text;
        return GatewayJson::write(r);
    };
    if (name == "GetPVFRingCallControlRequest") {
        reply["GetPVFRingCallControlResponse"]["HasAccess"] = ringCall_;
    } else if (name == "GetPVFRingCallFwdRequest") {
        reply["GetPVFRingCallFwdResponse"]["HasAccess"] = ringForward_;
    } else if (name == "RingCallFwdScreenInfoRequest") {
        Json::Value from(Json::arrayValue);
        from.append(option("Desk", "2125550100", true));
        from.append(option("Second Line", "2125550101", false));
        from.append(option("Fax Line", "", false));
        reply["RingCallFwdScreenInfoResponse"]["FromNumbers"] = from;
        // The extension is that of the Desk line, the one marked as selected above.
        reply["RingCallFwdScreenInfoResponse"]["ToNumbers"] = targets("2125550100");
    } else if (name == "GetExtnCallFwdInfoRequest") {
        reply["GetExtnCallFwdInfoResponse"]["ToNumbers"] = targets(textMember(parameter, "KXExtn"));
    } else if (name == "RingSetCallFwdRequest") {
        const std::string extension = textMember(parameter, "CallFwdFromExtn");
        const std::string type = textMember(parameter, "CallFwdToType");
        // Checked before anything is stored, so a refused request leaves the earlier target in
        // place.
        if (type.empty()) return refuse(9, "No forwarding target");
        forwardTargets_[extension] = type;
        // The number is kept for this type alone. Forwarding 2125550101 to tie-extension 5550123
        // stores "Tie-Extension" under "2125550101" and "5550123" under "2125550101#tie".
        if (type == "Tie-Extension") forwardTargets_[extension + "#tie"] = textMember(parameter, "CallFwdToNum");
        // An explicit empty object, so the reply carries {} for the response and not null.
        reply["RingSetCallFwdResponse"] = Json::Value(Json::objectValue);
    } else if (name == "RingScreenInfoRequest") {
        Json::Value from(Json::arrayValue);
        const auto callable = [&](const char* type, const char* number, const char* mode, bool selected) {
            Json::Value o = option(type, number, selected);
            o["CallMode"] = mode;
            return o;
        };
        from.append(callable("Desk", "2125550100", "DESK", false));
        from.append(callable("Mobile", "+44-20-7946-0000", "CALLBACK", true));
        from.append(callable("Tie-Extn", "5550100", "DESK", false));
        reply["RingScreenInfoResponse"]["CallFromNumbers"] = from;
    } else if (name == "MakeCallRequest") {
        if (textMember(parameter, "CalleeNumber").empty()) return refuse(8, "No number to call");
        const std::string guid = "CALL-" + std::to_string(nextCall_++);
        // The value counts status polls, not time, so a test moves a call along just by asking for
        // its status.
        calls_[guid] = 0;
        reply["MakeCallResponse"]["CallGuid"] = guid;
    } else if (name == "GetCallStatusRequest") {
        const auto it = calls_.find(textMember(parameter, "CallGuid"));
        if (it == calls_.end()) return refuse(12, "Unknown call");
        const int poll = ++it->second;
        // A call ends at its fifteenth poll or at the first poll after a cancel. Since over also
        // rules out the initiating state, a call cancelled before its first poll goes straight to
        // disconnected; otherwise polls 2 to 14 report it as connected.
        const bool over = cancelled_.contains(it->first) || poll >= 15;
        reply["GetCallStatusResponse"]["CallStatus"] = poll == 1 && !over ? "CALL_INITIATING" : over ? "CALL_DISCONNECTED" : "CALL_CONNNECTED";
    } else if (name == "CancelCallRequest") {
        const std::string guid = textMember(parameter, "CallGuid");
        if (!calls_.contains(guid)) return refuse(12, "Unknown call");
        // The call stays in calls_, so a later status request reports it as disconnected instead
        // of unknown. Cancelling twice has the same result as once.
        cancelled_.insert(guid);
        reply["CancelCallResponse"]["CallGuid"] = guid;
    } else {
        return refuse(1, "Unknown request");
    }
    return GatewayJson::write(reply);
}

}  // namespace testgateway
