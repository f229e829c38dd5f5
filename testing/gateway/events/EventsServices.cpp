/*
 * Plays a calendar of company events whose dates move with the current UTC day. Rows are built on
 * demand from a table of event templates crossed with a table of securities, and a key such as
 * "ABC-3" names the symbol and the template index, so a detail request can rebuild its event
 * without any stored state. The same key names the transcript document given to the document
 * server. Requests pass through answer, which records them and picks a list, detail or error
 * reply. Recorded requests, the fault and held replies are shared under one mutex, and replies
 * held back by "hold" go out when releaseHeld is called.
 */
#include "testing/gateway/events/EventsServices.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>

#include "platform/foundation/Date.h"
#include "testing/gateway/DocumentServer.h"
#include "testing/gateway/GatewayJson.h"

namespace testgateway {

namespace {

// Marks a figure that has no value yet. rowFor sends it as it stands, so the client receives this
// number and not a missing member.
constexpr double kNotSet = -999998.98;
constexpr std::int64_t kDay = 86400;

// One demo event of a security, placed relative to the gateway's day.
struct Template {
    // Days from midnight UTC of the current day. detailReply treats negative values as past and
    // adds replay details; 0 is not past, whatever the hour.
    int dayOffset;
    int secondsOfDay;  // -1: no market time (a calendar date)
    const char* type;
    const char* other;
    const char* period;
    const char* confirmation;
    // 10 gives the event a final transcript and a document, 8 and 9 an expected one, and other
    // values none.
    int transcriptStatus;
    // Sent whole in list rows, while detailReply tests the bit of value 2: 2, 3 and 6 give the
    // event a Suid, 0 and 1 do not.
    int validUrl;
    // When false, the four numbers below are ignored and the row has no EarningsRelease.
    bool figures;
    // Surprise is a percentage of the estimate: (1.25 - 1.20) / 1.20 gives 4.167, and (0.95 -
    // 1.05) / 1.05 gives -9.524.
    double actual, estimate, surprise, guidance;
};

// The position of an entry is part of its event key, so inserting or reordering entries changes
// what existing keys mean. Some positions also have special handling: 5 and 7 in detailReply, and
// the last one in rowFor.
constexpr std::array<Template, 14> kTemplates{{
    {-200, 21 * 3600, "ER", "", "Q1", "Confirmed", 10, 3, true, 1.25, 1.20, 4.167, kNotSet},
    {-200, 22 * 3600, "EC", "", "Q1", "Confirmed", 10, 2, false, 0, 0, 0, 0},
    {-40, 21 * 3600, "ER", "", "Q2", "Confirmed", 9, 6, true, 0.95, 1.05, -9.524, 1.1},
    {-40, 22 * 3600, "EC", "", "Q2", "Confirmed", 8, 0, false, 0, 0, 0, 0},
    {-10, -1, "CD", "Cash dividend 0.24 USD", "", "Confirmed", 0, 1, false, 0, 0, 0, 0},
    {0, 14 * 3600 + 1800, "CP", "Global Technology Conference", "", "Estimated", 0, 0, false, 0, 0, 0, 0},
    {0, -1, "SM", "Annual Shareholder Meeting", "", "Confirmed", 0, 0, false, 0, 0, 0, 0},
    {1, 13 * 3600, "GU", "Full-year guidance update", "", "Estimated", 0, 2, false, 0, 0, 0, 0},
    {21, 21 * 3600, "ER", "", "Q3", "Estimated", 0, 0, true, kNotSet, 1.32, kNotSet, kNotSet},
    {21, 22 * 3600, "EC", "", "Q3", "Estimated", 0, 0, false, 0, 0, 0, 0},
    {35, -1, "SD", "Stock dividend 2 for 1", "", "", 0, 0, false, 0, 0, 0, 0},
    {90, 12 * 3600, "SR", "Quarterly sales results", "", "Estimated", 0, 0, false, 0, 0, 0, 0},
    {150, 15 * 3600, "MA", "Acquisition of DEF Corp", "", "", 0, 0, false, 0, 0, 0, 0},
    {250, -1, "XX", "", "", "", 0, 0, false, 0, 0, 0, 0},
}};

struct Security {
    const char* ticker;
    const char* symbol;
    const char* name;
};

// Order matters here too: listReply takes the first two entries as the contents of the list
// "USR:1".
constexpr std::array<Security, 3> kSecurities{{
    {"ABC US Equity", "ABC", "ABC Corp"},
    {"XYZ US Equity", "XYZ", "XYZ Holdings"},
    {"AAPL US Equity", "AAPL", "Apple Inc"},
}};

const char* const kLargeList = "U1001";
// largeList cycles through these with a literal 9, which has to match the number of entries.
constexpr const char* kLargeTypes[] = {"ER", "EC", "GU", "CP", "SR", "MA", "CD", "SD", "SM"};

std::int64_t gatewayDay() {
    const auto now = static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970));
    // Rounds down to midnight UTC. The double remainder keeps the result right for negative times:
    // for -1 the remainder becomes 86399 and the day starts at -86400, where a plain % would give
    // 0.
    return now - ((now % kDay) + kDay) % kDay;
}

int yearOf(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm.tm_year + 1900;
}

std::string iso(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &tm);
    return text;
}

// "yyyy-MM-ddTHH:mm:ss[.SSS](Z|±hh:mm)" as the client sends its range ends; none otherwise.
std::optional<std::int64_t> readRfc3339(const Json::Value& value) {
    if (!value.isString()) return std::nullopt;
    const std::string text = value.asString();
    std::tm tm{};
    int consumed = 0;
    // %n is not counted in the result, so 6 means that all the date and time fields were read;
    // consumed then tells where the fraction or zone begins.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec,
                    &consumed) != 6)
        return std::nullopt;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm takes the fields as UTC, so the time zone of the machine has no influence.
    std::int64_t seconds = static_cast<std::int64_t>(timegm(&tm));
    std::size_t at = static_cast<std::size_t>(consumed);
    // Fractions of a second are skipped, not rounded.
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int hours = 0, minutes = 0;
        if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &hours, &minutes) != 2) return std::nullopt;
        // A zone ahead of UTC has to be subtracted: 14:30:00+01:00 gives an offset of 3600 and
        // becomes 13:30:00 UTC. With "Z" or no zone the time stays as read.
        const int offset = (hours * 3600 + minutes * 60) * (text[at] == '+' ? 1 : -1);
        seconds -= offset;
    }
    return seconds;
}

// Keeps the event time as a number beside the finished row, so that listReply can filter and sort
// without reading the date text back.
struct DemoEvent {
    std::int64_t at;
    Json::Value row;
};

// Builds the list row of one template for one security. The index must lie within kTemplates;
// detailReply checks this before calling, since its index comes from the client.
Json::Value rowFor(const Security& security, std::size_t index, std::int64_t day) {
    const auto& t = kTemplates[index];
    // max turns the -1 of a calendar date into midnight, so such an event sorts first on its day.
    // MarketTime below tells the client that the hour means nothing.
    const std::int64_t at = day + t.dayOffset * kDay + std::max(0, t.secondsOfDay);
    Json::Value row(Json::objectValue);
    row["Key"] = std::string(security.symbol) + "-" + std::to_string(index);
    row["EventType"] = t.type;
    row["DateTime"]["Value"] = iso(at);
    row["DateTime"]["MarketTime"] = t.secondsOfDay >= 0 ? "Specified" : "Not Specified";
    row["Description"]["Other"] = t.other;
    if (t.figures) {
        auto& figures = row["Description"]["EarningsRelease"];
        // The year is that of the event, not of today: in mid-December the entry 21 days ahead
        // already carries the next year.
        figures["Year"] = yearOf(at);
        figures["Actual"] = t.actual;
        figures["Estimate"] = t.estimate;
        figures["Surprise"] = t.surprise;
        figures["Guidance"] = t.guidance;
    }
    if (*t.period) {
        row["Period"] = t.period;
        row["Year"] = yearOf(at);
    }
    if (*t.confirmation) row["Confirmation"] = t.confirmation;
    row["TranscriptStatus"] = t.transcriptStatus;
    row["ValidUrl"] = t.validUrl;
    // One company name the service sent as a number: the client leaves it out.
    if (std::string(security.symbol) == "XYZ" && index == kTemplates.size() - 1) row["Company"]["Name"] = 42;
    else row["Company"]["Name"] = security.name;
    row["Company"]["Ticker"] = security.ticker;
    return row;
}

std::vector<DemoEvent> eventsOfSecurity(const Security& security, std::int64_t day) {
    std::vector<DemoEvent> events;
    for (std::size_t i = 0; i < kTemplates.size(); ++i) {
        const auto& t = kTemplates[i];
        // This time repeats the formula in rowFor and must stay equal to it, or events would be
        // filtered and sorted by a time other than the one they show.
        events.push_back({day + t.dayOffset * kDay + std::max(0, t.secondsOfDay), rowFor(security, i, day)});
    }
    return events;
}

// Null means that the ticker is unknown. Otherwise the pointer leads into the constant table and
// stays valid.
const Security* securityOfTicker(const std::string& ticker) {
    for (const auto& s : kSecurities) {
        if (ticker == s.ticker) return &s;
    }
    return nullptr;
}

const Security* securityOfSymbol(const std::string& symbol) {
    for (const auto& s : kSecurities) {
        if (symbol == s.symbol) return &s;
    }
    return nullptr;
}

// The large portfolio: kLargeListMatches events spread over the asked range, types in turn.
std::vector<DemoEvent> largeList(std::int64_t start, std::int64_t end) {
    std::vector<DemoEvent> events;
    // At least one day, so an empty or reversed range still spreads its events. When start equals
    // end, the last event falls at most 86399 seconds after start, which listReply still counts as
    // inside the range.
    const std::int64_t span = std::max<std::int64_t>(end - start, kDay);
    for (int i = 0; i < EventsServices::kLargeListMatches; ++i) {
        // Multiplying before dividing keeps the spacing even; the first event falls exactly on
        // start and the last one before start + span.
        const std::int64_t at = start + span * i / EventsServices::kLargeListMatches;
        Json::Value row(Json::objectValue);
        row["Key"] = std::string(kLargeList) + "-" + std::to_string(i);
        row["EventType"] = kLargeTypes[i % 9];
        row["DateTime"]["Value"] = iso(at);
        row["DateTime"]["MarketTime"] = "Specified";
        row["Description"]["Other"] = "Portfolio event " + std::to_string(i + 1);
        row["Confirmation"] = "Confirmed";
        row["Company"]["Name"] = "Holding " + std::to_string(i % 40 + 1);
        row["Company"]["Ticker"] = "H" + std::to_string(i % 40 + 1) + " US Equity";
        events.push_back({at, std::move(row)});
    }
    return events;
}

Json::Value listReply(const Json::Value& query) {
    const std::int64_t day = gatewayDay();
    // A missing or unreadable end falls back to about a year on either side of today, which covers
    // every template offset from -200 to 250 days.
    const auto start = readRfc3339(query["DateStart"]).value_or(day - 365 * kDay);
    const auto end = readRfc3339(query["DateEnd"]).value_or(day + 366 * kDay);
    std::vector<DemoEvent> events;
    const auto& filter = query["SecurityFilter"];
    // Single takes precedence over Pramble, and with neither the events of all securities are
    // used. An unknown ticker or list name gives an empty result, not an error.
    if (filter["Single"].isString()) {
        if (const auto* s = securityOfTicker(filter["Single"].asString())) events = eventsOfSecurity(*s, day);
    } else if (filter["Pramble"].isString()) {
        const std::string list = filter["Pramble"].asString();
        if (list == "USR:1") {
            for (const auto* s : {&kSecurities[0], &kSecurities[1]}) {
                auto more = eventsOfSecurity(*s, day);
                events.insert(events.end(), more.begin(), more.end());
            }
        } else if (list == kLargeList) {
            events = largeList(start, end);
        }
    } else {
        for (const auto& s : kSecurities) {
            auto more = eventsOfSecurity(s, day);
            events.insert(events.end(), more.begin(), more.end());
        }
    }
    // An empty set, from a missing filter or one without strings, lets every type through.
    std::set<std::string> types;
    for (const auto& code : query["EventFilters"]) {
        if (code.isString()) types.insert(code.asString());
    }
    // Whole days: an end day counts up to its last second.
    const std::int64_t endOfRange = end + kDay - 1;
    std::vector<DemoEvent> matched;
    for (auto& e : events) {
        if (e.at < start || e.at > endOfRange) continue;
        std::string type = e.row["EventType"].asString();
        // Type XX is also selected by the code UK: with the filters ER and UK, ER and XX events
        // stay while EC events are dropped.
        if (!types.empty() && !types.count(type) && !(type == "XX" && types.count("UK"))) continue;
        matched.push_back(std::move(e));
    }
    // The same template falls at the same second for every security, so ties are common. The
    // stable sort keeps them in table order, ABC-0 before XYZ-0.
    std::stable_sort(matched.begin(), matched.end(), [](const DemoEvent& a, const DemoEvent& b) { return a.at < b.at; });
    Json::Value body(Json::objectValue);
    // Set explicitly so that a search without matches sends an empty array and not a missing
    // member.
    body["Rows"] = Json::Value(Json::arrayValue);
    for (std::size_t i = 0; i < matched.size() && i < static_cast<std::size_t>(EventsServices::kRecordLimit); ++i) {
        body["Rows"].append(matched[i].row);
    }
    // Counts all matches, including those cut off by kRecordLimit, so the client can tell that the
    // rows are incomplete.
    body["TotalFound"] = static_cast<Json::Int>(matched.size());
    Json::Value reply(Json::objectValue);
    reply["EventListVX"] = body;
    return reply;
}

// Used both for the CFDocid of a detail reply and for registering the document, which keeps the
// two names in step.
std::string documentFor(const std::string& key) { return "EVTS-" + key; }

std::optional<Json::Value> detailReply(const std::string& key) {
    // Splits at the last dash: "ABC-3" gives symbol ABC and index 3. Keys of the large list split
    // too, but U1001 is no symbol in the table, so they have no details.
    const auto dash = key.rfind('-');
    if (dash == std::string::npos) return std::nullopt;
    const std::string symbol = key.substr(0, dash);
    std::size_t index = 0;
    try {
        // stoul throws when there is no number or it is too large; both end as an unknown event.
        index = std::stoul(key.substr(dash + 1));
    } catch (...) {
        return std::nullopt;
    }
    const auto* security = securityOfSymbol(symbol);
    if (!security || index >= kTemplates.size()) return std::nullopt;
    // The day is worked out afresh, so a key listed before midnight UTC and opened after it shows
    // a date one day later.
    const std::int64_t day = gatewayDay();
    const auto row = rowFor(*security, index, day);
    const auto& t = kTemplates[index];
    Json::Value d(Json::objectValue);
    std::string description = t.other;
    // Events without text of their own are named from their period, such as "Q1 2025 Earnings
    // Release" for an ER entry. Template 13 has neither text nor period and keeps an empty
    // description.
    if (description.empty() && *t.period) {
        description = std::string(t.period) + " " + std::to_string(yearOf(day + t.dayOffset * kDay)) +
                      (std::string(t.type) == "EC" ? " Earnings Call" : " Earnings Release");
    }
    d["Description"] = description;
    Json::Value company(Json::objectValue);
    company["Name"] = security->name;
    company["Ticker"] = security->ticker;
    d["Companies"].append(company);
    d["DateTime"] = row["DateTime"];
    d["EventType"] = t.type;
    const std::string type = t.type;
    const bool call = type == "ER" || type == "EC" || type == "CP" || type == "GU";
    const bool past = t.dayOffset < 0;
    if (call) {
        char domestic[32];
        std::snprintf(domestic, sizeof domestic, "+1 800 555 01%02zu", index);
        // Template 7 puts a sentence where the others have a number, so clients meet a phone field
        // that cannot be dialled.
        d["DomesticPhone"] = index == 7 ? "Webcast only, see the link below" : domestic;
        d["DomesticPin"] = static_cast<Json::Int>(4711 + index);
        d["InternationalPhone"] = "+44 (0)20 1234 5678";
        // Odd indexes send 0 and even ones a real PIN, 8802 for index 2, so both cases occur among
        // the events.
        d["InternationalPin"] = index % 2 ? 0 : static_cast<Json::Int>(8800 + index);
        // Template 5 gets an ftp address, the others https.
        d["urlLive"] = index == 5 ? "ftp://events.example.test/live/" + key : "https://events.example.test/live/" + key;
        d["urlLivePin"] = 0;
        if (past) {
            d["DomesticReplayPhone"] = "+1 800 555 0199";
            d["DomesticReplayPin"] = 9876;
            d["InternationalReplayPhone"] = "+44 (0)20 1234 9999";
            d["InternationalReplayPin"] = 0;
            d["urlReplay"] = "https://events.example.test/replay/" + key;
            d["urlReplayPin"] = 0;
        }
    }
    if (t.validUrl & 2) d["Suid"] = "NEWSDEMO000" + std::to_string(index % 9 + 1);
    if (t.transcriptStatus == 10) {
        d["CFDocid"] = documentFor(key);
        d["TranscriptStatus"] = "Final";
        d["TranscriptSourceString"] = "Corrected transcript";
        d["SummaryStatus"] = "Initial";
        d["AudioStatus"] = "Final";
    } else if (t.transcriptStatus == 8 || t.transcriptStatus == 9) {
        d["TranscriptStatus"] = "Expected";
        d["SummaryStatus"] = "Expected";
        d["AudioStatus"] = "NA";
    } else {
        d["TranscriptStatus"] = "NA";
    }
    // The venue holds padded and empty text as well as normal values; for SM the city name is
    // empty although its id is set.
    if (type == "CP" || type == "SM") {
        auto& venue = d["Information"];
        venue["Address1"] = "  1 Market Street ";
        venue["Address2"] = "";
        venue["CityId"] = 12;
        venue["CityName"] = type == "CP" ? "San Francisco" : "";
        venue["StateId"] = 5;
        venue["StateName"] = "California";
        venue["StateCode"] = "CA";
        venue["CountryId"] = 1;
        venue["CountryName"] = "United States";
        venue["CountryCode"] = "US";
    }
    Json::Value reply(Json::objectValue);
    reply["EventDetailV8"] = d;
    return reply;
}

Json::Value errorReply(const std::string& message) {
    Json::Value reply(Json::objectValue);
    reply["ErrorResponse"]["Code"] = 1;
    reply["ErrorResponse"]["Message"] = message;
    return reply;
}

}  // namespace

EventsServices::EventsServices(const Passkey&) {}

std::shared_ptr<EventsServices> EventsServices::install(TestGateway& gateway) {
    auto services = std::make_shared<EventsServices>(Passkey{});
    services->gateway_ = &gateway;
    gateway.setServiceHandler(kApplicationId, services,
                              [](EventsServices& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
                                  // answer locks eventsMutex_ itself, so it has to return before
                                  // the lock below is taken: a std::mutex cannot be locked twice
                                  // by the same thread.
                                  auto reply = self.answer(request.bodyText());
                                  std::lock_guard lock(self.eventsMutex_);
                                  if (!reply || self.fault_ != "hold") return reply;
                                  // The reply is turned into a complete frame now, because the ids
                                  // that tie it to its request are at hand only here. The session
                                  // index is kept so that releaseHeld can send it to the session
                                  // that asked.
                                  GatewayFrame frame;
                                  frame.type = reply->type;
                                  frame.requestType = reply->requestType;
                                  frame.messageId = request.messageId;
                                  frame.applicationId = request.applicationId;
                                  frame.applicationVersion = request.applicationVersion;
                                  frame.applicationArgument = request.applicationArgument;
                                  frame.payload = std::move(reply->payload);
                                  self.held_.push_back({std::move(frame), session.index});
                                  return std::nullopt;
                              });
    return services;
}

void EventsServices::installDocuments(DocumentServer& server) {
    for (const auto& security : kSecurities) {
        for (std::size_t i = 0; i < kTemplates.size(); ++i) {
            // Status 10 is also what makes detailReply send a CFDocid, so each id handed out has a
            // document here: templates 0 and 1 of each security.
            if (kTemplates[i].transcriptStatus != 10) continue;
            const std::string key = std::string(security.symbol) + "-" + std::to_string(i);
            server.setDocument("CF_" + documentFor(key), {.body = "%PDF-1.4\n% demo transcript of event " + key + "\n"});
        }
    }
}

std::vector<std::string> EventsServices::requests() const {
    std::lock_guard lock(eventsMutex_);
    return requests_;
}

void EventsServices::setFault(const std::string& fault) {
    std::lock_guard lock(eventsMutex_);
    fault_ = fault;
}

void EventsServices::releaseHeld() {
    std::vector<Held> held;
    TestGateway* gateway = nullptr;
    {
        std::lock_guard lock(eventsMutex_);
        // Swapping under the lock empties the list at once, so no frame is sent twice, and the
        // sending below runs without the mutex. gateway_ is a plain pointer, so the gateway must
        // still exist when this is called.
        held.swap(held_);
        gateway = gateway_;
    }
    if (!gateway) return;
    for (const auto& h : held) gateway->sendFrame(h.frame, true, 0, h.session);
}

std::size_t EventsServices::heldCount() const {
    std::lock_guard lock(eventsMutex_);
    return held_.size();
}

std::optional<Reply> EventsServices::answer(const std::string& body) {
    std::string fault;
    {
        std::lock_guard lock(eventsMutex_);
        requests_.push_back(body);
        // The fault is copied so that the reply can be built without the lock. "hold" has no
        // branch here: the normal reply is built and the handler from install keeps it back.
        fault = fault_;
    }
    if (fault == "silent") return std::nullopt;
    if (fault == "nonjson") return Reply::ofText("<html>Service unavailable</html>");
    if (fault == "error") return Reply::ofText(GatewayJson::write(errorReply("Service error")));
    const auto parsed = GatewayJson::parse(body);
    if (!parsed || !parsed->isObject()) return Reply::ofText(GatewayJson::write(errorReply("Bad request")));
    if ((*parsed)["GetEventListVX"].isObject()) return Reply::ofText(GatewayJson::write(listReply((*parsed)["GetEventListVX"])));
    if ((*parsed)["GetDetailsV8"].isObject()) {
        const auto& keys = (*parsed)["GetDetailsV8"]["Keys"];
        // Details are given for exactly one key; an empty list, several keys or a key that is no
        // string get "Unknown event".
        if (keys.isArray() && keys.size() == 1 && keys[0].isString()) {
            if (auto reply = detailReply(keys[0].asString())) return Reply::ofText(GatewayJson::write(*reply));
        }
        return Reply::ofText(GatewayJson::write(errorReply("Unknown event")));
    }
    return Reply::ofText(GatewayJson::write(errorReply("Unknown request")));
}

}  // namespace testgateway
