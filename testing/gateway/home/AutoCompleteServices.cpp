/*
 * Answers two autocomplete protocols from fixed demo tables: a text format of length-prefixed
 * pairs, and a JSON format for people and sales contacts. install() registers one shared object
 * for both applications, so a single mutex guards the recorded bodies and the scripted replies of
 * both. Each request is recorded first, then answered by the scripted reply if one is set, and
 * otherwise computed from the tables. Both computed paths select rows with the same word-prefix
 * match and emit them in table order, so reordering a table changes the replies.
 */
#include "testing/gateway/home/AutoCompleteServices.h"

#include <json/json.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/flights/FlightServices.h"
#include "testing/gateway/restaurants/RestaurantServices.h"

namespace testgateway {

namespace {

// Both columns take part in matching, and the ticker is split at its spaces. An entry of "us"
// therefore selects each row whose ticker has US as its second word, whatever the issuer's name.
struct DemoSecurity {
    const char* ticker;
    const char* name;
};
// Fictitious issuers.
constexpr DemoSecurity kSecurities[] = {
    {"AAPL US Equity", "Orchard Devices Inc"},
    {"AAL US Equity", "Alder Air Lines Group"},
    {"ABC US Equity", "ABC Holdings Corp"},
    {"ACME US Equity", "Acme Widget Works Inc"},
    {"XYZ US Equity", "XYZ Industrial Co"},
    {"NOVA LN Equity", "Nova Energy PLC"},
    {"KRON GR Equity", "Kronwerk Maschinen AG"},
    {"SAKU JP Equity", "Sakura Motors Co Ltd"},
    {"MAPL CN Equity", "Maple Rail Ltd"},
    {"INDU Index", "Industrial Average Index"},
    {"BM500 Index", "Broad Market 500 Index"},
    {"EURUSD Curncy", "Euro Dollar Spot"},
    {"CL1 Comdty", "Crude Oil Front Future"},
};

// A row offered under the heading FUNCTIONS, but only when the request carries an FN field.
struct DemoFunction {
    const char* mnemonic;
    const char* description;
    const char* runCommand;  // empty: the mnemonic itself
};
constexpr DemoFunction kFunctions[] = {
    {"WEI", "World Equity Indices", ""},
    {"NEWS", "News Headlines", ""},
    {"CHART", "Price Chart", ""},
    {"HIST", "Historical Prices", "CHART HIST"},
    {"MSG", "Messages", ""},
    {"SETTINGS", "Settings", ""},
    {"ALRT", "Alerts", ""},
};

// Serves both protocols: the pair reply's PEOPLE rows and the JSON reply's records. Only the name
// is matched, so typing a firm or an id finds nobody.
struct DemoPerson {
    const char* id;
    const char* name;
    const char* firm;
    // The directory ids a people picker asks for as extra keys: a user id (a number, none, or
    // text for the record that carries a malformed one) and the directory name id.
    const char* uuid;
    // Unlike the user id this is a plain number in every row, so it appears whenever it is asked
    // for.
    long long nameId;
};
// The news search's groups (context "NSE"; "NSE" and a heading: that group alone).
struct DemoNewsRow {
    // Compared exactly, including case, with the text that follows "NSE" in the context. It is
    // also sent back as the row's FH value.
    const char* heading;
    const char* keyword;
    const char* description;
};
constexpr DemoNewsRow kNewsRows[] = {
    {"KEYWORDS", "OIL", "Oil"},
    {"KEYWORDS", "OIL PRICES", "Oil prices"},
    {"KEYWORDS", "CHIPS", "Chips"},
    {"TOPICS", "OIL", "Oil and Gas"},
    {"TOPICS", "OILPROD", "Oil Production"},
    {"TOPICS", "TECH", "Technology"},
    {"TOPICS", "EARNINGS", "Company Earnings"},
    {"WIRES", "KZN", "Kestrolan News"},
    {"WIRES", "RTR", "Demo Wire Service"},
    {"WIRES", "DJN", "Demo Dow News"},
    {"TICKERS", "XOM US Equity", "Demo Oil Corp"},
    {"TICKERS", "IBM US Equity", "Demo Machines Corp"},
    {"STNI", "OILHOT", "Hot Oil Stories"},
    {"STNI", "TECHHOT", "Hot Technology Stories"},
};

// The four rows cover the user id's cases: two numeric, one absent and one text that is not a
// number. Changing them changes which branches of the JSON reply can be reached.
constexpr DemoPerson kPeople[] = {
    {"PEOPLE 1001", "Dana Whitfield", "Northbridge Capital", "7001", 101},
    {"PEOPLE 1002", "Lena Ortiz", "Harbour Bank (Europe)", "7002", 102},
    {"PEOPLE 1003", "Amir Castell", "Greyfield Partners", nullptr, 103},
    {"PEOPLE 1004", "Avery Holm", "Orchard Devices Inc", "n/a", 104},
};

// The sales contacts of the prospect picker (context "KXG_SALES_CONTACTS"); 0: the record lacks it.
struct DemoProspect {
    const char* name;
    const char* firm;
    long long contactNum;
    long long prospectNum;
};
constexpr DemoProspect kProspects[] = {
    {"Acme Buyer", "Acme Widget Works Inc", 31, 41},
    {"Acme Lead", "Acme Widget Works Inc", 32, 0},
    {"Birch Treasurer", "Birchwood Holdings", 33, 43},
};

std::string upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char holding a non-ASCII byte can have.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Upper-cases before splitting on whitespace, which makes matching case-insensitive. Blank text
// gives an empty list.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(upper(text));
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Each word of the entry starts some word of the texts.
bool matches(const std::string& entry, std::initializer_list<const char*> texts) {
    const auto wanted = words(entry);
    // Without this, a blank entry would pass the loop below with nothing to check and select every
    // row.
    if (wanted.empty()) return false;
    std::vector<std::string> have;
    for (const char* text : texts) {
        for (auto& word : words(text)) have.push_back(std::move(word));
    }
    for (const auto& word : wanted) {
        bool found = false;
        for (const auto& candidate : have) {
            // A prefix test: a candidate shorter than the word compares unequal. With "oil pr",
            // OIL and PR are each looked up separately, so "Oil Production" matches, and word
            // order does not matter.
            if (candidate.compare(0, word.size(), word) == 0) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

// Appends key, byte count and value, each followed by a bar: "SEC" with "AAPL US Equity" becomes
// "SEC|14|AAPL US Equity|". The count is in bytes, not characters, and lets a value contain a bar
// itself.
void pair(std::string& out, const char* key, const std::string& value) {
    out += key;
    out += '|';
    out += std::to_string(value.size());
    out += '|';
    out += value;
    out += '|';
}

// The fields of the pair request after "1|"; nothing when it does not read.
std::optional<std::map<std::string, std::string>> readRequest(const std::string& body) {
    if (body.compare(0, 2, "1|") != 0) return std::nullopt;
    std::map<std::string, std::string> fields;
    // Starts just past "1|". For "1|EN|3|oil|" the key ends at 4 and the length at 6, the value
    // fills 7 to 9, the closing bar is at 10, and the next key would start at 11.
    std::size_t at = 2;
    while (at < body.size()) {
        const auto keyEnd = body.find('|', at);
        if (keyEnd == std::string::npos) return std::nullopt;
        const std::string key = body.substr(at, keyEnd - at);
        const auto lengthEnd = body.find('|', keyEnd + 1);
        if (lengthEnd == std::string::npos || lengthEnd == keyEnd + 1) return std::nullopt;
        const std::string lengthText = body.substr(keyEnd + 1, lengthEnd - keyEnd - 1);
        // Checked digit by digit because strtoul would otherwise accept signs, leading spaces and
        // trailing text.
        for (char c : lengthText) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        }
        const std::size_t length = std::strtoul(lengthText.c_str(), nullptr, 10);
        // The value must be followed by its closing bar inside the body, so a truncated last field
        // rejects the whole request.
        if (lengthEnd + 1 + length >= body.size() || body[lengthEnd + 1 + length] != '|') return std::nullopt;
        // A repeated key keeps its last value.
        fields[key] = body.substr(lengthEnd + 1, length);
        at = lengthEnd + 2 + length;
    }
    // EN is mandatory, which lets the caller use at("EN") without a check. Its value may still be
    // empty; such an entry matches no table row here.
    if (!fields.count("EN")) return std::nullopt;
    return fields;
}

}  // namespace

// Both handlers are registered with the same object, so the returned pointer gives a test access
// to what either application received and lets it script either reply.
std::shared_ptr<AutoCompleteServices> AutoCompleteServices::install(TestGateway& gateway) {
    auto services = std::make_shared<AutoCompleteServices>();
    gateway.setServiceHandler(kAutoCompleteApplication, services,
                              [](AutoCompleteServices& self, const GatewayFrame& request, const SessionInfo&) {
                                  return std::optional<Reply>(Reply::ofText(self.autoComplete(request.bodyText())));
                              });
    gateway.setServiceHandler(kMobAutoCApplication, services,
                              [](AutoCompleteServices& self, const GatewayFrame& request, const SessionInfo&) {
                                  return std::optional<Reply>(Reply::ofText(self.mobAutoC(request.bodyText())));
                              });
    return services;
}

std::string AutoCompleteServices::autoComplete(const std::string& body) {
    {
        // The lock covers only the recording and the scripted reply. The computed answer is made
        // after it is released, since it reads only the request and constant tables.
        std::lock_guard lock(stateMutex_);
        autoCompleteRequests_.push_back(body);
        // Tested after recording, so requests answered by a scripted reply still show up in
        // autoCompleteRequests().
        if (autoCompleteRaw_) return *autoCompleteRaw_;
    }
    return answerAutoComplete(body);
}

std::string AutoCompleteServices::mobAutoC(const std::string& body) {
    {
        std::lock_guard lock(stateMutex_);
        mobAutoCRequests_.push_back(body);
        if (mobAutoCRaw_) return *mobAutoCRaw_;
    }
    return answerMobAutoC(body);
}

std::string AutoCompleteServices::answerAutoComplete(const std::string& body) {
    const auto fields = readRequest(body);
    if (!fields) return "7|Malformed autocomplete request|";
    const std::string& entry = fields->at("EN");
    const auto fn = fields->find("FN");
    // The restaurant guide's contexts answer only their own rows.
    if (fn != fields->end()) {
        // The first service that returns a value ends the search, even if its reply holds no rows.
        // Only when both decline does the general lookup below run.
        if (auto own = RestaurantServices::answerAutoComplete(fn->second, entry)) return *own;
        if (auto own = FlightServices::answerAutoComplete(fn->second, entry)) return *own;
    }
    // "0|" opens a successful reply and stands alone when nothing matches, whereas the malformed
    // case above opens with "7|".
    std::string reply = "0|";
    // A group of the news search alone ("NSETOPICS"): its rows only.
    if (fn != fields->end() && fn->second.size() > 3 && fn->second.compare(0, 3, "NSE") == 0) {
        // "NSETOPICS" leaves "TOPICS"; with the entry "oil" that yields OIL and OILPROD. An
        // unknown heading yields a bare "0|", as does "NSEPEOPLE", because people are not in the
        // news table.
        const std::string heading = fn->second.substr(3);
        for (const auto& row : kNewsRows) {
            if (heading != row.heading || !matches(entry, {row.keyword, row.description})) continue;
            pair(reply, "FH", row.heading);
            pair(reply, "FK", row.keyword);
            pair(reply, "FD", row.description);
        }
        return reply;
    }
    for (const auto& security : kSecurities) {
        if (!matches(entry, {security.ticker, security.name})) continue;
        pair(reply, "SEC", security.ticker);
        pair(reply, "DES", security.name);
    }
    // A request without FN gets securities only. This return also protects the later dereference
    // of fn.
    if (fn == fields->end()) return reply;
    for (const auto& function : kFunctions) {
        if (!matches(entry, {function.mnemonic, function.description})) continue;
        pair(reply, "FH", "FUNCTIONS");
        pair(reply, "FK", function.mnemonic);
        pair(reply, "FD", function.description);
        // FR is written only when the command differs from the mnemonic: HIST carries "CHART
        // HIST", the others have no FR pair.
        if (*function.runCommand != '\0') pair(reply, "FR", function.runCommand);
    }
    if (fn->second == "NSE") {
        for (const auto& row : kNewsRows) {
            if (!matches(entry, {row.keyword, row.description})) continue;
            pair(reply, "FH", row.heading);
            pair(reply, "FK", row.keyword);
            pair(reply, "FD", row.description);
        }
        for (const auto& person : kPeople) {
            if (!matches(entry, {person.name})) continue;
            pair(reply, "FH", "PEOPLE");
            pair(reply, "FK", person.id);
            pair(reply, "FD", std::string(person.name) + " (" + person.firm + ")");
        }
    }
    return reply;
}

// Checks the shape first (error 2), then the context (error 3). Other fields of the wrong type are
// treated as absent instead of failing the request. An empty query matches nobody and still gets a
// normal section with an empty record list.
std::string AutoCompleteServices::answerMobAutoC(const std::string& body) {
    const auto parsed = GatewayJson::parse(body);
    if (!parsed || !parsed->isObject() || !(*parsed)["autocompleteRequest"].isObject()) {
        return R"({"error":{"errorCode":2,"errorMsg":"Malformed request"}})";
    }
    const Json::Value& request = (*parsed)["autocompleteRequest"];
    const std::string context = request["context"].isString() ? request["context"].asString() : std::string();
    if (context != "FON" && context != "KXG_SALES_CONTACTS") {
        return R"({"error":{"errorCode":3,"errorMsg":"Unknown context"}})";
    }
    const std::string query = request["queryString"].isString() ? request["queryString"].asString() : std::string();
    const Json::Value& max = request["maxResults"];
    // -1 means no limit; it stands for a missing, non-integral, zero or negative maxResults.
    const long limit = max.isIntegral() && max.asInt64() >= 1 ? static_cast<long>(max.asInt64()) : -1;
    // With extra keys asked, the extra data is a list of {key, value} of those keys.
    std::vector<std::string> extraKeys;
    if (request["extraKeys"].isArray())
        for (const auto& key : request["extraKeys"])
            if (key.isString()) extraKeys.push_back(key.asString());
    // Follows the order of the requested keys, not that of the values, and repeats a key asked
    // twice. Unknown keys and null values are left out, so asking "Acme Lead" for ContactNum and
    // ProspectNum returns only ContactNum 32.
    const auto extraList = [&](const std::vector<std::pair<std::string, Json::Value>>& values) {
        Json::Value list(Json::arrayValue);
        for (const auto& key : extraKeys)
            for (const auto& [name, value] : values)
                if (name == key && !value.isNull()) {
                    Json::Value entry(Json::objectValue);
                    entry["key"] = name;
                    entry["value"] = value;
                    list.append(entry);
                }
        return list;
    };
    // Created as an array so that no matches are written as an empty list and not as null.
    Json::Value records(Json::arrayValue);
    bool more = false;
    if (context == "KXG_SALES_CONTACTS") {
        for (const auto& prospect : kProspects) {
            if (!matches(query, {prospect.name, prospect.firm})) continue;
            // Tested after the match, so "more" is set only if a further matching row exists. For
            // "acme", a limit of 1 returns Acme Buyer with more true; a limit of 2 returns both
            // rows with more false.
            if (limit >= 0 && static_cast<long>(records.size()) >= limit) {
                more = true;
                break;
            }
            Json::Value record(Json::objectValue);
            record["keyword"] = prospect.name;
            record["description"] = prospect.firm;
            record["extraData"] = extraList(
                {{"ContactNum", prospect.contactNum ? Json::Value(Json::Int64(prospect.contactNum)) : Json::Value()},
                 {"ProspectNum", prospect.prospectNum ? Json::Value(Json::Int64(prospect.prospectNum)) : Json::Value()}});
            records.append(record);
        }
        Json::Value section(Json::objectValue);
        section["heading"] = "Prospects";
        section["section"] = "prospects";
        section["more"] = more;
        section["record"] = records;
        Json::Value reply(Json::objectValue);
        reply["autocompleteResults"]["autocompleteResult"].append(section);
        return GatewayJson::write(reply);
    }
    for (const auto& person : kPeople) {
        if (!matches(query, {person.name})) continue;
        if (limit >= 0 && static_cast<long>(records.size()) >= limit) {
            more = true;
            break;
        }
        Json::Value record(Json::objectValue);
        // Extra keys change the record's layout: without them it holds id, name and an extraData
        // object with the firm; with them it holds name, firm and the key list.
        record["keyword"] = extraKeys.empty() ? Json::Value(person.id) : Json::Value(person.name);
        record["description"] = extraKeys.empty() ? Json::Value(person.name) : Json::Value(person.firm);
        if (extraKeys.empty()) {
            record["extraData"]["firm"] = person.firm;
        } else {
            // Stays null for a person without a user id, which makes extraList drop the key.
            Json::Value uuid;
            if (person.uuid) {
                const std::string text = person.uuid;
                // Text made only of digits is sent as a number ("7001" becomes 7001), anything
                // else as a string ("n/a"). A digit text in the table must be non-empty and fit a
                // long long, because stoll throws otherwise.
                uuid = text.find_first_not_of("0123456789") == std::string::npos ? Json::Value(Json::Int64(std::stoll(text)))
                                                                                 : Json::Value(text);
            }
            record["extraData"] = extraList({{"uuid", uuid}, {"nameId", Json::Value(Json::Int64(person.nameId))}});
        }
        records.append(record);
    }
    Json::Value section(Json::objectValue);
    section["heading"] = "People";
    section["section"] = "people";
    section["more"] = more;
    section["record"] = records;
    Json::Value reply(Json::objectValue);
    reply["autocompleteResults"]["autocompleteResult"].append(section);
    return GatewayJson::write(reply);
}

// The text is sent as given for every later request until replaced; nullopt brings back the
// computed answers. An empty string still counts as a scripted reply.
void AutoCompleteServices::setAutoCompleteReply(std::optional<std::string> raw) {
    std::lock_guard lock(stateMutex_);
    autoCompleteRaw_ = std::move(raw);
}

void AutoCompleteServices::setMobAutoCReply(std::optional<std::string> raw) {
    std::lock_guard lock(stateMutex_);
    mobAutoCRaw_ = std::move(raw);
}

// Returns a copy taken under the lock, so the caller can read it while further requests arrive.
std::vector<std::string> AutoCompleteServices::autoCompleteRequests() const {
    std::lock_guard lock(stateMutex_);
    return autoCompleteRequests_;
}

std::vector<std::string> AutoCompleteServices::mobAutoCRequests() const {
    std::lock_guard lock(stateMutex_);
    return mobAutoCRequests_;
}

}  // namespace testgateway
