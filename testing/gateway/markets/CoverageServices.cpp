/*
 * Answers JSON coverage requests from a fixed table of companies. One shared object serves two
 * application ids, and each request passes through answer(), which records the body, checks the
 * envelope, applies the script set for that kind and then builds the reply. Ids, price moves and
 * events are computed from the table, so the same requests in the same order give the same values.
 * The request log, scripts, extra users and grid step share one mutex, which answer() holds for
 * its whole run.
 */
#include "testing/gateway/markets/CoverageServices.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "testing/gateway/GatewayJson.h"

namespace testgateway {

namespace {

struct CoveredCompany {
    const char* security;
    const char* name;
    const char* sector;
    const char* banker;
    double last;
};

// The row order matters: it is the order of the ungrouped grid and of demoCompanies(), and a row's
// index feeds coverageMove(), so inserting or reordering rows changes the values of the companies
// after them.
const std::vector<CoveredCompany>& coveredCompanies() {
    static const std::vector<CoveredCompany> companies = {
        {"ABC US Equity", "ABC Corp", "Technology", "J. Hale", 142.10},   {"IBM US Equity", "Intl Business Mach", "Technology", "R. Okafor", 131.55},
        {"VOD LN Equity", "Vodafone Group", "Telecoms", "J. Hale", 92.38}, {"BMW GR Equity", "Bayer Motoren Werk", "Autos", "S. Lind", 88.02},
        {"SONY JP Equity", "Sony Group", "Technology", "R. Okafor", 61.40}, {"NESN SW Equity", "Nestle SA", "Staples", "S. Lind", 104.90},
    };
    return companies;
}

Reply coverageReply(const Json::Value& out) { return Reply::ofText(GatewayJson::write(out)); }

// An error travels as an ordinary text reply whose object holds just "error"; silence is the
// separate case where answer() returns no reply.
Reply coverageError(const std::string& message) {
    Json::Value out(Json::objectValue);
    out["error"] = message;
    return coverageReply(out);
}

// Reads the text as UTC, since timegm ignores the local time zone. Parsing stops after the
// seconds, so "2014-03-05T14:30:00.000Z" gives its six fields and the rest is ignored; text with
// fewer fields, the empty text included, gives nullopt.
std::optional<std::time_t> coverageUtcSeconds(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) != 6) return std::nullopt;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return timegm(&parts);
}

std::string coverageNumber(double value, bool sign = false) {
    char text[48];
    std::snprintf(text, sizeof text, sign ? "%+.2f" : "%.2f", value);
    return text;
}

// "n" is present in each cell, as null when there is no number, while "p" appears only with a
// parse key, as {"i":[{"y":"parsekey","t":key}]}.
Json::Value coverageCell(const std::string& text, std::optional<double> number = std::nullopt, const std::string& parseKey = {}) {
    Json::Value cell(Json::objectValue);
    cell["t"] = text;
    cell["n"] = number ? Json::Value(*number) : Json::Value(Json::nullValue);
    if (!parseKey.empty()) {
        Json::Value property(Json::objectValue);
        property["y"] = "parsekey";
        property["t"] = parseKey;
        cell["p"]["i"].append(property);
    }
    return cell;
}

// A deterministic move for company c at request s (−1..1).
double coverageMove(std::size_t company, int step) {
    // The unsigned products wrap, which gives a hash of company and step with no stored state. The
    // remainder 0..2000 maps to −1..1 in steps of 0.001: a remainder of 1500 gives 0.5.
    std::uint32_t h = static_cast<std::uint32_t>(company * 2246822519u) ^ static_cast<std::uint32_t>(step * 3266489917u + 668265263u);
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return (static_cast<double>(h % 2001u) - 1000.0) / 1000.0;
}

// The grid: a title section, the column names and the companies, grouped by `criterion` ("SECTOR",
// "BANKER") into top-group rows, with the width hints a server gives.
Json::Value coverageGrid(const std::string& criterion, double days, int step) {
    // The order here must match the order in which memberRow appends its cells, because the names
    // and width hints below pair columns and cells by index.
    const std::vector<std::pair<std::string, std::string>> columns = {{"Company", "HEADER"}, {"Sector", "TEXT"}, {"Banker", "TEXT"},
                                                                      {"Last", "DEFAULT"},   {"% Chg", "CHANGE"}, {"Events", "DEFAULT"}};
    std::vector<Json::Value> rows;
    auto memberRow = [&](std::size_t c, Json::Value path) {
        const auto& company = coveredCompanies()[c];
        // The range widens the move up to 30 days, so the factor ends at 11. For 6 days it is 3: a
        // raw 0.5 becomes 1.5 %, and 142.10 becomes 144.2315, shown as "144.23" while "n" keeps
        // the unrounded value.
        const double move = coverageMove(c, step) * (1.0 + std::min(days, 30.0) / 3.0);
        const double last = company.last * (1.0 + move / 100.0);
        Json::Value row(Json::objectValue);
        row["path"] = std::move(path);
        row["cells"].append(coverageCell(company.name, std::nullopt, company.security));
        row["cells"].append(coverageCell(company.sector));
        row["cells"].append(coverageCell(company.banker));
        row["cells"].append(coverageCell(coverageNumber(last), last));
        row["cells"].append(coverageCell(coverageNumber(move, true) + "%", move));
        row["cells"].append(coverageCell("3", 3.0));
        rows.push_back(std::move(row));
    };
    // Any other criterion, the empty one included, gives the flat list below instead of an error.
    if (criterion == "SECTOR" || criterion == "BANKER") {
        std::vector<std::string> keys;
        for (const auto& company : coveredCompanies()) {
            const std::string key = criterion == "SECTOR" ? company.sector : company.banker;
            // Groups keep the order in which the table first names them, for SECTOR Technology,
            // Telecoms, Autos, Staples; that position becomes the first number of the path.
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
        for (std::size_t g = 0; g < keys.size(); ++g) {
            Json::Value heading(Json::objectValue);
            heading["path"].append(static_cast<int>(g));
            heading["cells"].append(coverageCell(keys[g]));
            // Empty cells bring the heading up to the full column count, so the width loop finds a
            // cell for each column in heading rows too.
            for (std::size_t c = 1; c < columns.size(); ++c) heading["cells"].append(coverageCell(""));
            rows.push_back(std::move(heading));
            int member = 0;
            for (std::size_t c = 0; c < coveredCompanies().size(); ++c) {
                const auto& company = coveredCompanies()[c];
                // keys[g] is a std::string, so this compares text and not the pointers of the
                // table's literals.
                if ((criterion == "SECTOR" ? company.sector : company.banker) != keys[g]) continue;
                Json::Value path(Json::arrayValue);
                path.append(static_cast<int>(g));
                // Counts only the companies that matched, so paths have no gaps: under SECTOR the
                // three Technology companies get [0,0], [0,1] and [0,2], although they are rows 0,
                // 1 and 4 of the table.
                path.append(member++);
                memberRow(c, std::move(path));
            }
        }
    } else {
        for (std::size_t c = 0; c < coveredCompanies().size(); ++c) {
            Json::Value path(Json::arrayValue);
            // Rows outside any group share the path [-1].
            path.append(-1);
            memberRow(c, std::move(path));
        }
    }

    Json::Value names(Json::objectValue);
    Json::Value nameRow(Json::objectValue);
    Json::Value data(Json::objectValue);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        Json::Value title(Json::objectValue);
        title["type"] = "TITLE";
        names["columns"].append(title);
        nameRow["cells"].append(coverageCell(columns[c].first));
        std::size_t widest = 0, longest = 0;
        // Finds the row with the longest text, in bytes. The hint is that row's index among the
        // data rows, not a length, and a tie keeps the earlier row: ungrouped, "Intl Business
        // Mach" and "Bayer Motoren Werk" both have 18 bytes, so Company gets 1. The column's own
        // name is not measured.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::size_t length = rows[r]["cells"][static_cast<int>(c)]["t"].asString().size();
            if (length > longest) longest = length, widest = r;
        }
        Json::Value column(Json::objectValue);
        column["type"] = columns[c].second;
        column["widestCell"] = static_cast<Json::UInt64>(widest);
        data["columns"].append(column);
    }
    names["rows"].append(nameRow);
    data["rows"] = Json::Value(Json::arrayValue);
    // Moves the rows out, so this has to come after the width loop has read them.
    for (auto& row : rows) data["rows"].append(std::move(row));
    Json::Value out(Json::objectValue);
    out["sections"].append(names);
    out["sections"].append(data);
    return out;
}

// An id that matches no company would yield the first company's events; answer() therefore calls
// this only after it has found the id in the table.
Json::Value coverageEvents(const std::string& companyId) {
    Json::Value events(Json::arrayValue);
    std::size_t index = 0;
    for (std::size_t c = 0; c < coveredCompanies().size(); ++c)
        if (CoverageServices::companyIdFor(coveredCompanies()[c].security) == companyId) index = c;
    const auto& company = coveredCompanies()[index];
    const char* types[] = {"Earnings Release", "M&A Rumour", "Rating Change"};
    const char* sentiments[] = {"SENTIMENT_POSITIVE", "SENTIMENT_NEGATIVE", "SENTIMENT_NEUTRAL"};
    const char* times[] = {"2014-03-05T14:30:00.000Z", "2014-03-03T09:00:00.000Z", nullptr};
    for (int e = 0; e < 3; ++e) {
        Json::Value event(Json::objectValue);
        event["eventType"] = types[e];
        event["eventDesc"] = std::string(company.name) + (e == 0 ? " beats estimates" : e == 1 ? " said to weigh a bid" : " rating reviewed");
        // The null time leaves the key out altogether instead of sending an empty or null value.
        if (times[e]) event["eventTime"] = times[e];
        event["sentiment"] = sentiments[e];
        events.append(event);
    }
    return events;
}

}  // namespace

// Both ids get the same object, so a script, the request log and the grid step hold across the two
// applications.
std::shared_ptr<CoverageServices> CoverageServices::install(TestGateway& gateway) {
    auto services = std::make_shared<CoverageServices>(Passkey());
    for (const std::int32_t appId : {kApplicationId, kViewDataApplicationId}) {
        gateway.setServiceHandler(appId, services, [](CoverageServices& self, const GatewayFrame& request, const SessionInfo& session) {
            return self.answer(request.bodyText(), session.user);
        });
    }
    return services;
}

// Public so that std::make_shared can reach it; the key's private constructor still keeps creation
// inside the class.
CoverageServices::CoverageServices(const Passkey&) {}

const std::vector<std::string>& CoverageServices::demoCompanies() {
    static const std::vector<std::string> securities = [] {
        std::vector<std::string> out;
        for (const auto& company : coveredCompanies()) out.emplace_back(company.security);
        return out;
    }();
    return securities;
}

// The id depends only on the bytes of the security, and it has at most nine digits after "EQ",
// without zero padding. There is no way back from it: look-ups hash each table entry again and
// compare.
std::string CoverageServices::companyIdFor(const std::string& security) {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a, as the quote demo seeds a security
    for (const unsigned char c : security) hash = (hash ^ c) * 1099511628211ULL;
    return "EQ" + std::to_string(hash % 1000000000ULL);
}

// The script holds for every later request of the kind until another is set; Normal ends it. The
// kind is the request name without "Request", such as "viewData".
void CoverageServices::setScript(const std::string& kind, Script script) {
    std::lock_guard lock(coverageMutex_);
    scripts_[kind] = script;
}

std::vector<std::string> CoverageServices::requests() const {
    std::lock_guard lock(coverageMutex_);
    return requests_;
}

// Works on the copy that requests() returns, so the mutex is not held here and must not be: it is
// not recursive. The test is a text search for the quoted name anywhere in the body, so a body
// that answer() refused as malformed can match too.
std::vector<std::string> CoverageServices::requestsOfKind(const std::string& kind) const {
    std::vector<std::string> out;
    for (const std::string& body : requests())
        if (body.find("\"" + kind + "Request\"") != std::string::npos) out.push_back(body);
    return out;
}

void CoverageServices::addCoveringUser(const std::string& user) {
    std::lock_guard lock(coverageMutex_);
    coveringUsers_.push_back(user);
}

std::optional<Reply> CoverageServices::answer(const std::string& body, const std::string& user) {
    std::lock_guard lock(coverageMutex_);
    // Recorded before parsing, so malformed and silenced requests also show up in requests().
    requests_.push_back(body);
    const auto parsed = GatewayJson::parse(body);
    if (!parsed || !parsed->isObject() || parsed->size() != 1) return coverageError("Malformed request");
    const std::string name = parsed->getMemberNames().front();
    const Json::Value& request = (*parsed)[name];
    // The suffix "Request" has 7 characters, and the length test refuses a bare "Request", whose
    // kind would be empty. "viewDataRequest" gives the kind "viewData" and the reply key
    // "viewDataResponse".
    if (!request.isObject() || name.size() <= 7 || name.compare(name.size() - 7, 7, "Request") != 0) return coverageError("Malformed request");
    const std::string kind = name.substr(0, name.size() - 7);
    const std::string replyKey = kind + "Response";
    // count() comes first because operator[] would add an entry for each unscripted kind. Scripts
    // apply before the kind is recognised, so they outrank the checks of the request's own fields.
    switch (scripts_.count(kind) ? scripts_[kind] : Script::Normal) {
        case Script::Silent: return std::nullopt;
        case Script::Error: return coverageError("Coverage service unavailable");
        case Script::NoReplyKey: return Reply::ofText(R"({"unexpected":{}})");
        case Script::Locked: return Reply::ofText(R"({"errorMarketDataLocked":{"message":"Market data locked"}})");
        case Script::NoList: return Reply::ofText("{\"" + replyKey + "\":{}}");
        case Script::Normal: break;
    }
    // A user who covers nothing gets empty lists, not errors, from the three kinds that test this;
    // "coverageMonitor" and "viewData" answer everyone alike.
    const bool covers = user == kDemoUser || std::find(coveringUsers_.begin(), coveringUsers_.end(), user) != coveringUsers_.end();

    Json::Value out(Json::objectValue);
    if (kind == "companyDetails") {
        Json::Value companies(Json::arrayValue);
        if (covers) {
            for (const auto& company : coveredCompanies()) {
                Json::Value entry(Json::objectValue);
                entry["companyID"] = companyIdFor(company.security);
                entry["name"] = company.name;
                entry["security"] = company.security;
                companies.append(entry);
            }
        }
        out[replyKey]["companyDetails"] = companies;
    } else if (kind == "userGroups") {
        Json::Value groups(Json::arrayValue);
        if (covers) {
            // The fields are the criteria coverageGrid() groups by; "Region" has none, so its
            // entry goes out without the key.
            for (const auto& [label, field] : std::vector<std::pair<const char*, const char*>>{{"Sector", "SECTOR"}, {"Banker", "BANKER"}, {"Region", nullptr}}) {
                Json::Value group(Json::objectValue);
                group["name"] = label;
                if (field) group["ApplicableFieldForGrouping"] = field;
                groups.append(group);
            }
        }
        out[replyKey]["userGroups"] = groups;
    } else if (kind == "coverageMonitor") {
        // A missing date reads as the empty text, which does not parse and so ends in "Bad range".
        const auto start = coverageUtcSeconds(request["rangeStart"].asString());
        const auto end = coverageUtcSeconds(request["rangeEnd"].asString());
        if (!start || !end) return coverageError("Bad range");
        Json::Value spec(Json::objectValue);
        spec["name"] = "Coverage Dashboard";
        spec["rangeStart"] = request["rangeStart"];
        spec["rangeEnd"] = request["rangeEnd"];
        // Days may be fractional: six and a half days are 561600 seconds, which gives 6.5.
        // "viewData" reads a number of the same name from its "viewSpec".
        spec["rangeDays"] = static_cast<double>(*end - *start) / 86400.0;
        out[replyKey]["monitorData"] = spec;
        out[replyKey]["prambleLid"] = kDemoNewsList;
    } else if (kind == "companySpecificEvents") {
        const std::string companyId = request["companyID"].asString();
        Json::Value events(Json::arrayValue);
        if (covers) {
            for (const auto& company : coveredCompanies())
                if (companyIdFor(company.security) == companyId) events = coverageEvents(companyId);
        }
        out[replyKey]["companyEvents"]["events"] = events;
    } else if (kind == "viewData") {
        if (request["caller"].asString() != "IBCM") return coverageError("Unknown caller");
        const Json::Value& spec = request["viewSpec"];
        // Only the first group counts; a missing, empty or non-array "groups" means the flat grid.
        const std::string criterion = spec["groups"].isArray() && !spec["groups"].empty() ? spec["groups"][0]["criteria"].asString() : "";
        // The step rises with each grid built, so repeated requests show new values; each step's
        // move is drawn afresh, not added to the last. A missing "rangeDays" reads as 0, which
        // leaves the move unscaled.
        out[replyKey]["viewData"] = coverageGrid(criterion, spec["rangeDays"].asDouble(), ++gridSteps_);
    } else {
        return coverageError("Unknown request");
    }
    return coverageReply(out);
}

}  // namespace testgateway
