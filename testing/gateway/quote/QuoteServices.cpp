/*
 * Answers two kinds of demo quote request from invented prices that are repeatable per security
 * rather than from market data. install registers one shared object with the gateway under two
 * application ids, and the handlers pass the request body to transactionAnswer, which writes '|'
 * separated text, or to quoteLineAnswer, which writes JSON. Both first record the body, then apply
 * any scripted answer or fault, and then advance the security's walk through stepWalk. The walks
 * are shared, so a request to one service also moves the price the other reports next. Values
 * outside the walk, such as volume, come from a hash of the security name and stay the same
 * between requests. One mutex covers all this state and is held for the whole of an answer.
 */
#include "testing/gateway/quote/QuoteServices.h"

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "testing/gateway/DemoSeries.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

constexpr std::int64_t kQuoteDay = 86400;
constexpr std::int64_t kQuoteSessionStart = 14 * 3600 + 1800;  // 14:30 UTC
constexpr std::int64_t kQuoteSessionEnd = 21 * 3600;          // 21:00 UTC

// The result depends on the bytes of the text alone, so a security keeps its volume and other
// seeded figures from run to run, which std::hash does not promise.
std::uint64_t quoteSeed(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// The format must consume exactly one double. Callers pass "%+.2f" for changes, so that a rise
// carries an explicit plus sign.
std::string quoteMoney(double value, const char* format = "%.2f") {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "1,234,567" for a whole number.
std::string quoteGrouped(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the count of digits still to come is a multiple of three: for
        // 1234567 that is before index 1 (six left) and index 4 (three left). The test on i keeps
        // a comma from leading the text.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return value < 0 ? "-" + out : out;
}

std::string quoteHms(std::int64_t seconds) {
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: -1 becomes 86399, printed as 23:59:59.
    const std::int64_t tod = ((seconds % kQuoteDay) + kQuoteDay) % kQuoteDay;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(tod / 3600), static_cast<int>(tod / 60 % 60),
                  static_cast<int>(tod % 60));
    return text;
}

// The size is compared first because the subtraction is unsigned and would wrap around for a text
// shorter than the suffix.
bool quoteEndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A null name leaves the "name" member out of the object altogether.
Json::Value quoteValue(const char* name, const char* type, const std::string& text) {
    Json::Value value(Json::objectValue);
    if (name) value["name"] = name;
    value["typeName"] = type;
    value["textValue"] = text;
    return value;
}

Json::Value quoteItems(std::initializer_list<Json::Value> values) {
    Json::Value group(Json::objectValue);
    // The array is created before the loop, so an empty list still gives "items" as [] and not as
    // a missing member.
    group["items"] = Json::Value(Json::arrayValue);
    for (const auto& value : values) group["items"].append(value);
    return group;
}

// The ADRs of the demo and their home listings.
const std::map<std::string, std::string>& quoteAdrs() {
    static const std::map<std::string, std::string> adrs = {{"DEF US Equity", "DEF LN Equity"},
                                                            {"GHI US Equity", "GHI GR Equity"}};
    return adrs;
}

}  // namespace

QuoteServices::QuoteServices(const Passkey&) {}

std::shared_ptr<QuoteServices> QuoteServices::install(TestGateway& gateway) {
    // make_shared constructs the object from outside the class and so needs a public constructor;
    // the Passkey argument marks that constructor as meant for install.
    auto services = std::make_shared<QuoteServices>(Passkey{});
    gateway.setServiceHandler(kTransactionApplicationId, services,
                              [](QuoteServices& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
                                  return Reply::ofText(self.transactionAnswer(request.bodyText()));
                              });
    gateway.setServiceHandler(kQuoteLineApplicationId, services,
                              [](QuoteServices& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
                                  auto answer = self.quoteLineAnswer(request.bodyText());
                                  // An empty optional is handed on to the gateway as no reply,
                                  // which is how the "silent" fault travels out of
                                  // quoteLineAnswer.
                                  if (!answer) return std::nullopt;
                                  return Reply::ofText(*answer);
                              });
    return services;
}

// Returns a copy made under the lock, so the caller can go through it while handlers keep
// appending.
std::vector<std::string> QuoteServices::transactionRequests() const {
    std::lock_guard lock(mQuoteMutex);
    return mTransactionRequests;
}

std::vector<std::string> QuoteServices::quoteLineRequests() const {
    std::lock_guard lock(mQuoteMutex);
    return mQuoteLineRequests;
}

// Payloads queue up: each one answers a single transaction request, in the order they were added,
// and computed answers resume once the queue is empty.
void QuoteServices::scriptTransactionPayload(std::string payload) {
    std::lock_guard lock(mQuoteMutex);
    mScripted.push_back(std::move(payload));
}

void QuoteServices::setQuoteLineFault(std::string fault) {
    std::lock_guard lock(mQuoteMutex);
    mQuoteLineFault = std::move(fault);
}

void QuoteServices::setQuoteLineParseKey(std::string parseKey) {
    std::lock_guard lock(mQuoteMutex);
    mQuoteLineParseKey = std::move(parseKey);
}

void QuoteServices::setClock(std::function<std::int64_t()> clock) {
    std::lock_guard lock(mQuoteMutex);
    mClock = std::move(clock);
}

// Call with mQuoteMutex held, since it reads mClock. An installed clock therefore runs under that
// lock and must not call a member that takes it, because std::mutex is not recursive.
std::int64_t QuoteServices::now() const {
    if (mClock) return mClock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string QuoteServices::sessionAt(std::int64_t secondsSince1970) {
    // Rounds down for times before 1970 too, where plain division would round towards zero: -1
    // gives (-1 - 86400 + 1) / 86400 = -1, the day before the epoch, and its time of day comes out
    // as 86399.
    const std::int64_t day = (secondsSince1970 >= 0 ? secondsSince1970 : secondsSince1970 - kQuoteDay + 1) / kQuoteDay;
    // Day 2 gives 6, a Saturday. Adding 7 before the second remainder keeps earlier days in range:
    // day -5 gives -1, then 6, also a Saturday.
    const int weekday = static_cast<int>(((day + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday; 0 Sunday
    if (weekday == 0 || weekday == 6) return "CLOS";
    const std::int64_t tod = secondsSince1970 - day * kQuoteDay;
    // Each boundary belongs to the later session: 14:30:00 is already TRAD and 21:00:00 is already
    // POST. The limits are fixed in UTC and take no account of daylight saving or holidays.
    if (tod < kQuoteSessionStart) return "PRE";
    if (tod < kQuoteSessionEnd) return "TRAD";
    return "POST";
}

void QuoteServices::setPriceMoves(std::shared_ptr<const DemoSeries::Moves> moves) {
    std::lock_guard lock(mQuoteMutex);
    mMoves = std::move(moves);
}

// Call with mQuoteMutex held. The first request for a security creates its walk, and every call
// advances it by a step. The returned reference stays valid when other securities are added,
// because std::map does not move its elements.
QuoteServices::Walk& QuoteServices::stepWalk(const std::string& security) {
    Walk& walk = mWalks[security];
    DemoSeries::step(walk, security, now(), mMoves.get());
    return walk;
}

std::string QuoteServices::transactionAnswer(const std::string& body) {
    std::lock_guard lock(mQuoteMutex);
    mTransactionRequests.push_back(body);
    // Scripted answers are taken before the body is parsed, so they also answer malformed requests
    // and leave the walk where it was.
    if (!mScripted.empty()) {
        std::string scripted = std::move(mScripted.front());
        mScripted.pop_front();
        return scripted;
    }
    // "6|COMPANY|<ticker>|F|<field>|..."
    const std::string prefix = "6|COMPANY|";
    if (body.compare(0, prefix.size(), prefix) != 0) return "7|Malformed quote request|";
    const std::size_t end = body.find('|', prefix.size());
    // The second test rejects an empty ticker, as in "6|COMPANY||". From "6|COMPANY|ABC US
    // Equity|F|" the security is "ABC US Equity"; the fields listed after it are not read, and the
    // same set of keys is sent whatever was asked for.
    if (end == std::string::npos || end == prefix.size()) return "7|Malformed quote request|";
    const std::string security = body.substr(prefix.size(), end - prefix.size());

    const Walk& walk = stepWalk(security);
    // Read once, so that the session and the times written into this answer agree.
    const std::int64_t time = now();
    const std::string session = sessionAt(time);
    const double change = walk.last - walk.open;
    const std::uint64_t seed = quoteSeed(security);
    // Lies between 1,000,000 and 50,999,999. The quote line repeats this formula for its "Volume",
    // so both must change together to keep agreeing.
    const double volume = static_cast<double>(1000000 + seed % 50000000);
    const double capMillions = static_cast<double>(500 + seed % 3000000);

    std::string out = "0|";
    // Appends "key|value|", with "F|" in front when withF is set, as in "F|DS192|Example Corp|".
    // Values are not escaped, so one containing '|' would shift every field after it.
    const auto pair = [&out](const std::string& key, const std::string& value, bool withF = false) {
        if (withF) out += "F|";
        out += key + "|" + value + "|";
    };
    pair("DS192", "Example Corp", true);
    pair("PR005", quoteMoney(walk.last));
    pair("PR051", quoteMoney(walk.open));
    pair("PR052", quoteMoney(change));
    pair("PR006", quoteMoney(walk.high));
    pair("PR007", quoteMoney(walk.low));
    pair("PR008", quoteGrouped(static_cast<std::int64_t>(volume)));
    pair("PR013", quoteHms(time));
    pair("PR024", "USD");
    pair("DS318", "Example  Corp makes   examples.", true);
    pair("HS001", quoteMoney(walk.high * 1.2));
    pair("HS003", "2019-01-02");
    pair("HS002", quoteMoney(walk.low * 0.8));
    pair("HS004", "2018-06-29");
    // Ranges from 12.50 to 32.40 in steps of 0.10, and matches the figure the quote line shows as
    // "P/E".
    pair("PR070", quoteMoney(12.5 + static_cast<double>(seed % 200) / 10.0));
    pair("RR900", "US");
    pair("RR902", quoteMoney(capMillions));
    pair("PR947", "DECIMAL", true);
    pair("PR948", "2");
    pair("PR949", "4");
    pair("PR287", session);
    const std::map<std::string, std::string> names = {
        {"PRE", "Pre Market"}, {"TRAD", "Market Open"}, {"POST", "Post Market"}, {"CLOS", "Market Closed"}};
    // at throws for a key it lacks, so a new session name in sessionAt also needs an entry in this
    // map.
    pair("PR288", names.at(session));
    const bool pre = session == "PRE";
    const bool post = session == "POST";
    // With a last price of 200, PRE gives 199.00, a change of -1.00 and -0.50 percent; POST gives
    // 200.80, +0.80 and +0.40. The value is also computed in the other sessions, but not sent
    // then.
    const double outOfSession = walk.last * (pre ? 0.995 : 1.004);
    const double outChange = outOfSession - walk.last;
    // The keys of both sessions are sent every time, with an empty value when theirs is not the
    // current one, so the layout of the answer does not vary.
    pair("PR122", pre ? quoteMoney(outOfSession) : "");
    pair("PX025", pre ? quoteMoney(outChange, "%+.2f") : "");
    pair("PX030", pre ? quoteMoney(outChange / walk.last * 100, "%+.2f") : "");
    pair("PR128", pre ? quoteGrouped(static_cast<std::int64_t>(volume / 40)) : "");
    pair("PR123", post ? quoteMoney(outOfSession) : "");
    pair("PX026", post ? quoteMoney(outChange, "%+.2f") : "");
    pair("PX029", post ? quoteMoney(outChange / walk.last * 100, "%+.2f") : "");
    pair("PR129", post ? quoteGrouped(static_cast<std::int64_t>(volume / 60)) : "");
    pair("PX184", pre || post ? quoteHms(time) : "N.A.");
    pair("ID059", "EQ" + std::to_string(seed % 1000000000ULL), true);
    return out;
}

std::optional<std::string> QuoteServices::quoteLineAnswer(const std::string& body) {
    std::lock_guard lock(mQuoteMutex);
    mQuoteLineRequests.push_back(body);
    const auto parsed = GatewayJson::parse(body);
    // The body must be known to be an object before it is indexed, as JsonCpp does not allow
    // looking up a name in an array or a plain value.
    const Json::Value* request = parsed && parsed->isObject() && (*parsed)["getQuoteLineDataRequest"].isObject()
                                     ? &(*parsed)["getQuoteLineDataRequest"]
                                     : nullptr;
    if (!request || !(*request)["parseKey"].isString()) return GatewayJson::error("Bad request");
    const std::string security = (*request)["parseKey"].asString();

    // Faults come after the request check, so a bad request gets its error even while one is set,
    // and before stepWalk, so these three do not move the price. "rcode" is handled below, in an
    // otherwise complete line; an unknown name has no effect.
    if (mQuoteLineFault == "silent") return std::nullopt;
    if (mQuoteLineFault == "noResponse") return std::string(R"({"getSomethingElse":{}})");
    if (mQuoteLineFault == "locked")
        return std::string(R"({"errorMarketDataLocked":{"message":"Market data is locked to another device"}})");

    const Walk& walk = stepWalk(security);
    const double change = walk.last - walk.open;
    const std::uint64_t seed = quoteSeed(security);
    Json::Value line(Json::objectValue);
    line["rcode"] = mQuoteLineFault == "rcode" ? 1 : 0;
    line["primaryValue"] = quoteValue("Px", "NUMERIC", quoteMoney(walk.last));
    line["secondaryValues"].append(quoteValue("Chg", "CHANGE", quoteMoney(change, "%+.2f")));
    // The change is relative to the open: from 200 to 203 it reads "+1.50%". The percent sign is
    // added afterwards because it is special inside a printf format.
    line["secondaryValues"].append(quoteValue("%Chg", "CHANGE", quoteMoney(change / walk.open * 100, "%+.2f") + "%"));
    line["primaryMetaValues"].append(quoteValue("Currency", "TEXT", "USD"));
    line["primaryMetaValues"].append(quoteValue("Time", "DATETIME", quoteHms(now())));
    line["primaryMetaValues"].append(quoteValue("Source", "TEXT", "Composite"));
    const bool index = quoteEndsWith(security, " Index");
    // Only the identity takes the substitute key; prices and seeded figures still belong to the
    // security asked for.
    line["securityIdentity"]["parseKey"] = mQuoteLineParseKey.empty() ? security : mQuoteLineParseKey;
    // The equities the analyst demo covers carry the type that qualifies with the Equity key.
    const bool covered = security == "ABC US Equity" || security == "XYZ US Equity" || security == "DEF US Equity";
    line["securityIdentity"]["securityType"] = index || covered ? 2 : 1;
    line["securityIdentity"]["kxidCompany"] = static_cast<Json::UInt64>(seed % 1000000ULL);
    line["primaryGroups"].append(quoteItems({quoteValue("Open", "NUMERIC", quoteMoney(walk.open)),
                                             quoteValue("High", "NUMERIC", quoteMoney(walk.high)),
                                             quoteValue("Low", "NUMERIC", quoteMoney(walk.low))}));
    line["primaryGroups"].append(quoteItems({quoteValue("Volume", "NUMERIC", quoteGrouped(static_cast<std::int64_t>(1000000 + seed % 50000000))),
                                             quoteValue("Avg Vol", "NUMERIC", quoteGrouped(static_cast<std::int64_t>(900000 + seed % 40000000)))}));
    line["primaryGroups"].append(quoteItems({quoteValue("52w High", "NUMERIC", quoteMoney(walk.high * 1.2)),
                                             quoteValue("52w Low", "NUMERIC", quoteMoney(walk.low * 0.8)),
                                             quoteValue("P/E", "NUMERIC", quoteMoney(12.5 + static_cast<double>(seed % 200) / 10.0)),
                                             quoteValue("Yield Chg", "INVERSE_CHANGE", "-0.05")}));
    // PRE and POST both count as "Closed" here, as only TRAD gives "Open".
    line["generalValues"].append(quoteItems({quoteValue("Status", "TEXT", sessionAt(now()) == "TRAD" ? "Open" : "Closed"),
                                             quoteValue("News", "NEWS_HEAT", std::to_string(seed % 5))}));
    if (auto adr = quoteAdrs().find(security); adr != quoteAdrs().end()) {
        Json::Value ancillary(Json::objectValue);
        // The label drops the yellow key, so "DEF LN Equity" shows as "DEF LN", while the link
        // command below keeps the full key: "DEF LN Equity Q".
        const std::string home = adr->second.substr(0, adr->second.size() - std::string(" Equity").size());
        ancillary["primaryValue"] = quoteValue(home.c_str(), "NUMERIC", quoteMoney(walk.last * 0.79));
        ancillary["secondaryValues"].append(quoteValue("Chg", "CHANGE", quoteMoney(change * 0.79, "%+.2f")));
        // The percentage is not scaled by 0.79, since the factor would apply to the change and the
        // open alike and cancel out.
        ancillary["secondaryValues"].append(quoteValue("%Chg", "CHANGE", quoteMoney(change / walk.open * 100, "%+.2f") + "%"));
        ancillary["link"]["typeName"] = "";
        ancillary["link"]["command"] = adr->second + " Q";
        line["ancillarySection"] = ancillary;
    }
    Json::Value answer(Json::objectValue);
    answer["getQuoteLineDataResponse"] = line;
    return GatewayJson::write(answer);
}

}  // namespace testgateway
