/*
 * Answers JSON requests about demo alerts kept in the queue service, and makes a scripted price
 * move. install() connects one instance to the gateway, fills the queues and watches preference
 * writes. answer() records a request, finds the user's owner id and either plays a scripted
 * failure or passes the request to handle(). A preference write that allows definition 4101 sets a
 * due time; the mover thread then runs triggerPriceMove(), which queues an alert and records the
 * pushes. m_mutex guards this class's own state and is not held during calls to the queue or
 * preference services.
 */
#include "testing/gateway/alerts/AlertServices.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <json/json.h>

#include "platform/foundation/Clock.h"
#include "testing/gateway/DemoSeries.h"
#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/PreferenceServices.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

// 2025-12-18 14:30:00 UTC: the demo alerts' times count from here.
constexpr long kDemoBase = 1766068200;
const char* const kApps[3] = {"ALRT", "NLRT", "ECO"};

// Used both when a user is stored and when one is looked up, so names match in any letter case.
// The unsigned char parameter matters: std::tolower is undefined for negative values.
std::string alertServicesLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Written in UTC with fixed zero milliseconds: kDemoBase gives "2025-12-18T14:30:00.000+00:00".
// gmtime_r fills a local struct, so concurrent calls do not share a buffer.
std::string alertServicesDate(long seconds) {
    const std::time_t t = seconds;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S.000+00:00", &tm);
    return buffer;
}

// Gives names such as "NOTIFICATIONS.ALRT.0". The part before the application is 14 characters
// long, and AlertContentRequest cuts the application out by that length, so a new prefix needs a
// change there too.
std::string alertServicesQueue(const std::string& app, const std::string& dial) {
    return "NOTIFICATIONS." + app + "." + dial;
}

Json::Value alertServicesStrings(std::initializer_list<const char*> texts) {
    Json::Value array(Json::arrayValue);
    for (const char* text : texts) array.append(text);
    return array;
}

// The metadata goes in as JSON text inside a string, not as a nested object, so a reader has to
// parse twice. An empty display text and lists that are not arrays leave their members out
// altogether; the default arguments are null values and so add nothing.
std::string alertServicesEntry(const Json::Value& metadata, long time, const std::string& displayText,
                               const Json::Value& securities = Json::Value(), const Json::Value& definitions = Json::Value()) {
    Json::Value entry(Json::objectValue);
    entry["timestamp"] = alertServicesDate(time);
    entry["itemMetaData"] = GatewayJson::write(metadata);
    if (!displayText.empty()) entry["displayText"] = displayText;
    if (securities.isArray()) entry["securityList"] = securities;
    if (definitions.isArray()) entry["alertDefinitionIds"] = definitions;
    return GatewayJson::write(entry);
}

Json::Value alertServicesMarket(const std::string& hex, const std::string& ticker, const char* brief,
                                const std::string& sentiment, const std::string& note) {
    Json::Value meta(Json::objectValue);
    meta["alcfAlertIdHex"] = hex;
    meta["priceTriggerInfo"]["sentiment"] = sentiment;
    Json::Value security(Json::objectValue);
    security["parsekeyTicker"] = ticker;
    // The first word of the ticker makes the name: "ABC US Equity" gives "ABC Holdings". A ticker
    // without a space is used whole.
    security["securityName"] = ticker.substr(0, ticker.find(' ')) + " Holdings";
    // A null brief leaves the member out rather than writing an empty text, as the DEF LN Equity
    // entry does.
    if (brief) security["briefTicker"] = brief;
    security["displayTicker"] = ticker;
    meta["securities"].append(security);
    if (!note.empty()) meta["note"] = note;
    return meta;
}

Json::Value alertServicesNews(const std::string& suid, const std::string& cluster, const std::string& preview) {
    Json::Value meta(Json::objectValue);
    meta["Suid"] = suid;
    meta["ClassNum"] = 3;
    meta["PreviewText"] = preview;
    meta["WireName"] = "Demo Wire";
    meta["WireMnemonic"] = "DWR";
    meta["WireNum"] = 25;
    meta["ClusterId"] = cluster;
    return meta;
}

Json::Value alertServicesEco(long long alertType, long long scheduleId, bool surprise, long time) {
    Json::Value meta(Json::objectValue);
    meta["revised"] = "180K";
    meta["prior"] = "175K";
    // The cast selects JsonCpp's 64-bit integer constructor, which a plain long long may not match
    // on every platform.
    meta["alertType"] = Json::Int64(alertType);
    meta["countryCalendarCode"] = "US";
    meta["securityName"] = "Change in Nonfarm Payrolls";
    meta["surveyStdDeviation"] = "25K";
    meta["actual"] = "210K";
    meta["releaseDatetime"] = alertServicesDate(time);
    meta["surveyHigh"] = "240K";
    meta["surveyLow"] = "150K";
    // Left out unless asked for, so entries with and without a surprise can both be seeded.
    if (surprise) meta["surprise"] = "1.2";
    meta["survey"] = "185K";
    meta["scheduleId"] = Json::Int64(scheduleId);
    meta["country"] = "United States";
    meta["surveyMean"] = "186K";
    meta["observationPeriod"] = "Nov";
    return meta;
}

}  // namespace

AlertServices::AlertServices(const Passkey&, std::shared_ptr<QueueServices> queues,
                             std::shared_ptr<PreferenceServices> preferences, std::string pushDir)
    : m_queues(std::move(queues)), m_preferences(std::move(preferences)), m_pushDir(std::move(pushDir)) {}

// The flag is set under the mutex so that the mover cannot test it and then start waiting without
// seeing the change. The lock is released before join(), because the mover needs it to leave its
// wait. The thread uses a plain this pointer, so it must have ended before the members go. It is
// not joinable if no move was ever scheduled.
AlertServices::~AlertServices() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_moverWake.notify_all();
    if (m_mover.joinable()) m_mover.join();
}

std::shared_ptr<AlertServices> AlertServices::install(TestGateway& gateway, std::shared_ptr<QueueServices> queues,
                                                      std::shared_ptr<PreferenceServices> preferences, std::string pushDir) {
    // preferences is copied here, not moved, because it is used again below to add the observer.
    auto services = std::make_shared<AlertServices>(Passkey{}, std::move(queues), preferences, std::move(pushDir));
    // The scripted move once its time has come, until it has been made: the mover looks only now
    // and then.
    gateway.addWorkInFlight(services, [weak = std::weak_ptr<AlertServices>(services)]() -> std::size_t {
        const auto self = weak.lock();
        if (!self) return 0;
        std::lock_guard lock(self->m_mutex);
        // Counts one for a move that is due and one for a move being made. A move whose time lies
        // ahead counts as nothing, so the delay itself is not work in flight.
        const bool due = self->m_priceMoveDue > 0 && platform::Clock::now().secondsSince1970 >= self->m_priceMoveDue;
        return (due ? 1 : 0) + (self->m_moving ? 1 : 0);
    });
    gateway.setServiceHandler(kApplicationId, services,
                              [](auto& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
                                  const auto text = self.answer(request.bodyText(), session.user);
                                  // No text means no reply at all, which is how Script::Silent
                                  // works; an empty text is still sent as a reply.
                                  if (!text) return std::nullopt;
                                  return Reply::ofText(*text);
                              });
    services->addUser(QueueServices::kDemoUser, kDemoOwner);
    services->seed();
    // Without a preference service no observer is added and deviceAllows() always refuses, so the
    // mover never starts and triggerPriceMove() sends no pushes.
    if (preferences) {
        std::weak_ptr<AlertServices> weak = services;
        preferences->addWriteObserver([weak](std::int32_t owner, const PreferenceServices::Preference& preference) {
            auto self = weak.lock();
            // rfind with position 0 is a prefix test. It matches both the "enabled" and the
            // "rules" preference, so the check runs whichever of the two is written last. Writes
            // that are not for one device are ignored.
            if (self && preference.deviceSpecific && preference.name.rfind("notifications.alrt.filter", 0) == 0) {
                self->onPreferenceWrite(owner, preference.deviceId);
            }
        });
    }
    return services;
}

void AlertServices::seed() {
    const std::int32_t owner = kDemoOwner;
    for (const char* app : kApps) {
        // Three applications with dials 0 to 5 make 18 queues, the same range that
        // BackfillAlertRequest accepts.
        for (int dial = 0; dial < 6; ++dial) m_queues->addQueue(owner, alertServicesQueue(app, std::to_string(dial)));
    }
    const std::string alrt0 = alertServicesQueue("ALRT", "0");
    // The price in the text comes from the series' reference price instead of a literal.
    // Definition id "4101" is the one GetAlertDefinitions lists for this ticker and the one the
    // mover triggers.
    m_queues->putItem(owner, alrt0, "ALRT-0001",
                      alertServicesEntry(alertServicesMarket("4A01", "ABC US Equity", "ABC", "POSITIVE", "Breakout watch"),
                                         kDemoBase + 600,
                                         "ABC US Equity Last Price " + DemoSeries::money(DemoSeries::referencePrice("ABC US Equity")) +
                                             " crossed above 100.00",
                                         alertServicesStrings({"ABC US Equity"}), alertServicesStrings({"4101"})));
    m_queues->putItem(owner, alrt0, "ALRT-0002",
                      alertServicesEntry(alertServicesMarket("4A02", "XYZ US Equity", "XYZ", "NEGATIVE", ""),
                                         kDemoBase + 500,
                                         "XYZ US Equity Last Price " + DemoSeries::money(DemoSeries::referencePrice("XYZ US Equity")) +
                                             " crossed below 40.00",
                                         alertServicesStrings({"XYZ US Equity"}), alertServicesStrings({"4102"})));
    m_queues->putItem(owner, alrt0, "ALRT-0003",
                      alertServicesEntry(alertServicesMarket("4A03", "DEF LN Equity", nullptr, "POSITIVE", ""),
                                         kDemoBase + 400, "DEF LN Equity Volume above 2,000,000",
                                         alertServicesStrings({"DEF LN Equity"})));
    // These two go into the archive of the same queue, which a BackfillAlertRequest for ALRT dial
    // 0 releases. They are dated 24 and 25 hours before the demo base.
    m_queues->archiveItem(owner, alrt0, "", "ALRT-0004",
                          alertServicesEntry(alertServicesMarket("4A04", "ABC US Equity", "ABC", "POSITIVE", ""),
                                             kDemoBase - 86400, "ABC US Equity Last Price 98.10 crossed above 98.00"));
    m_queues->archiveItem(owner, alrt0, "", "ALRT-0005",
                          alertServicesEntry(alertServicesMarket("4A05", "XYZ US Equity", "XYZ", "NEGATIVE", ""),
                                             kDemoBase - 90000, "XYZ US Equity Last Price 41.90 crossed below 42.00"));
    const std::string nlrt0 = alertServicesQueue("NLRT", "0");
    m_queues->putItem(owner, nlrt0, "NLRT-0001",
                      alertServicesEntry(alertServicesNews("S-1001", "C-100", "ABC raises outlook"), kDemoBase + 300,
                                         "ABC raises full-year outlook"));
    // Shares cluster "C-100" with the story before it, while the next story has a cluster of its
    // own, so the queue holds both a group and a single.
    m_queues->putItem(owner, nlrt0, "NLRT-0002",
                      alertServicesEntry(alertServicesNews("S-1002", "C-100", "ABC outlook: analysts react"),
                                         kDemoBase + 700, "Analysts react to ABC's new outlook"));
    m_queues->putItem(owner, nlrt0, "NLRT-0003",
                      alertServicesEntry(alertServicesNews("S-1003", "C-101", "*ABC CEO TO SPEAK AT 3PM"), kDemoBase + 800,
                                         "*ABC CEO TO SPEAK AT 3PM"));
    const std::string eco0 = alertServicesQueue("ECO", "0");
    // Schedule ids 17 and 18 of these two entries are the ids listed in the ECO alert definition.
    // The first has a surprise value, the second none.
    m_queues->putItem(owner, eco0, "ECO-0001",
                      alertServicesEntry(alertServicesEco(4, 17, true, kDemoBase + 200), kDemoBase + 200,
                                         "US Nonfarm Payrolls 210K vs 185K expected", alertServicesStrings({"NFP TCH Index"})));
    m_queues->putItem(owner, eco0, "ECO-0002",
                      alertServicesEntry(alertServicesEco(2, 18, false, kDemoBase + 100), kDemoBase + 100,
                                         "US Unemployment Rate release", alertServicesStrings({"USURTOT Index"})));
    // This and the next two entries fill one queue per application at a dial other than 0.
    m_queues->putItem(owner, alertServicesQueue("ALRT", "3"), "ALRT-0006",
                      alertServicesEntry(alertServicesMarket("4A06", "GHI US Equity", "GHI", "POSITIVE", ""),
                                         kDemoBase + 650, "GHI US Equity unusual volume"));
    m_queues->putItem(owner, alertServicesQueue("NLRT", "2"), "NLRT-0004",
                      alertServicesEntry(alertServicesNews("S-1004", "C-102", "Sector roundup"), kDemoBase + 350,
                                         "Sector roundup: technology leads"));
    m_queues->putItem(owner, alertServicesQueue("ECO", "1"), "ECO-0003",
                      alertServicesEntry(alertServicesEco(3, 19, false, kDemoBase + 50), kDemoBase + 50,
                                         "Euro-area CPI flash estimate"));
    const std::string alrt5 = alertServicesQueue("ALRT", "5");
    // Two damaged entries at dial 5. This one cannot be parsed, so AlertContentRequest answers
    // "Unknown alert" for it; the next parses but lacks its timestamp, so its content is returned
    // with a null one.
    m_queues->putItem(owner, alrt5, "ALRT-0007", "this entry is not JSON");
    m_queues->putItem(owner, alrt5, "ALRT-0008",
                      R"({"itemMetaData":"{\"alcfAlertIdHex\":\"4A08\"}","displayText":"An entry without its time"})");
}

void AlertServices::addUser(const std::string& userName, std::int32_t owner) {
    std::lock_guard lock(m_mutex);
    m_ownersByUser[alertServicesLower(userName)] = owner;
}

// A script stays in force for every matching request until it is replaced or set to Normal, which
// removes it. The key may also be "<request>:<text argument>", and answer() lets that form win
// over the plain name.
void AlertServices::setScript(const std::string& requestName, Script script, const std::string& errorText) {
    std::lock_guard lock(m_mutex);
    if (script == Script::Normal) {
        m_scripts.erase(requestName);
    } else {
        m_scripts[requestName] = {script, errorText};
    }
}

std::vector<std::string> AlertServices::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> AlertServices::requestNames() const {
    std::lock_guard lock(m_mutex);
    return m_requestNames;
}

// Counts every request received, including scripted ones and those of unknown users. Bodies
// without a usable name count under the empty name.
std::size_t AlertServices::countRequests(const std::string& requestName) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count(m_requestNames.begin(), m_requestNames.end(), requestName));
}

// Null is accepted: triggerPriceMove() then still queues its alert but moves no price.
void AlertServices::setPriceMoves(std::shared_ptr<DemoSeries::Moves> moves) {
    std::lock_guard lock(m_mutex);
    m_priceMoves = std::move(moves);
}

std::vector<std::string> AlertServices::pushes() const {
    std::lock_guard lock(m_mutex);
    return m_pushes;
}

std::optional<std::string> AlertServices::answer(const std::string& body, const std::string& user) {
    const auto parsed = GatewayJson::parse(body);
    std::string name;
    // A request is an object with exactly one member, whose key names it:
    // {"GetAlertDefinitions":"ALRT"} has the name GetAlertDefinitions. Anything else leaves the
    // name empty.
    if (parsed && parsed->isObject() && parsed->size() == 1) name = parsed->getMemberNames().front();
    std::int32_t owner = 0;
    std::pair<Script, std::string> script{Script::Normal, {}};
    {
        std::lock_guard lock(m_mutex);
        // Body and name are added together, so the same index in requests() and requestNames()
        // means the same request. This comes before the user check, so refused requests are
        // recorded too.
        m_requests.push_back(body);
        m_requestNames.push_back(name);
        const auto found = m_ownersByUser.find(alertServicesLower(user));
        // An unknown user is refused before scripts are looked at, so a script cannot take effect
        // for one.
        if (found == m_ownersByUser.end()) return GatewayJson::error("Unknown user");
        owner = found->second;
        // The script is copied out so that the mutex can be released before handle() calls the
        // queue service.
        if (const auto s = m_scripts.find(name); s != m_scripts.end()) script = s->second;
        // A script for one text argument of a request ("GetAlertDefinitions:NLRT") wins.
        if (!name.empty() && (*parsed)[name].isString()) {
            // A non-empty name implies that parsing gave an object, so the dereference above
            // holds. For {"GetAlertDefinitions":"NLRT"} the key looked up is
            // "GetAlertDefinitions:NLRT".
            const auto s = m_scripts.find(name + ":" + (*parsed)[name].asString());
            if (s != m_scripts.end()) script = s->second;
        }
    }
    // Silent gives no reply, while Empty gives a reply without content. Each script other than
    // Normal returns here, so handle() does not run and the queues stay as they are.
    switch (script.first) {
        case Script::Error: return GatewayJson::error(script.second);
        case Script::Silent: return std::nullopt;
        case Script::NoMember: return std::string("{}");
        case Script::NotJson: return std::string("this is not JSON");
        case Script::Empty: return std::string();
        case Script::Normal: break;
    }
    if (name.empty()) return GatewayJson::error("Malformed request");
    return handle(name, body, owner);
}

// Parses the body a second time and dereferences the result unchecked, so it must be called only
// with a non-empty name that answer() took from the same body.
std::string AlertServices::handle(const std::string& name, const std::string& body, std::int32_t owner) {
    const Json::Value args = (*GatewayJson::parse(body))[name];
    const auto isApp = [](const std::string& app) { return app == "ALRT" || app == "NLRT" || app == "ECO"; };

    if (name == "BackfillAlertRequest") {
        const std::string app = args["application"].isString() ? args["application"].asString() : std::string();
        const std::string dial = args["filterDial"].isString() ? args["filterDial"].asString() : std::string();
        // The dial is text here and must be a single digit from 0 to 5, which are the queues
        // seed() creates. Other values are refused before the queue service is asked.
        if (!isApp(app) || dial.size() != 1 || dial[0] < '0' || dial[0] > '5') return GatewayJson::error("Unknown queue");
        const std::string queue = alertServicesQueue(app, dial);
        m_queues->releaseArchived(owner, queue, "", true);
        Json::Value reply(Json::objectValue);
        // For ALRT dial 0 the id is "bf-NOTIFICATIONS.ALRT.0", so repeated requests for one queue
        // get the same id.
        reply["backfillId"] = "bf-" + queue;
        return GatewayJson::answer(name, reply);
    }
    if (name == "GetAlertDefinitions") {
        // The argument is the bare application text, not an object. The reply's member name
        // depends on it, unlike the backfill reply, which reuses the request's name.
        const std::string app = args.isString() ? args.asString() : std::string();
        Json::Value definitions(Json::arrayValue);
        std::string member;
        if (app == "ALRT") {
            member = "GetAlrtAlertDefinitionsResponse";
            for (const auto& [id, ticker, condition, notes] :
                 {std::tuple{"4101", "ABC US Equity", "Last Price >= 101.00", "Breakout watch"},
                  std::tuple{"4102", "XYZ US Equity", "Last Price <= 40.00", ""}}) {
                Json::Value d(Json::objectValue);
                d["active"] = true;
                // These ids tie the definitions to the alerts: seed() puts 4101 and 4102 into its
                // first two entries, and a device filter names them as "DEF:4101".
                d["alertDefinitionId"] = id;
                d["conditions"] = alertServicesStrings({condition});
                d["securities"] = alertServicesStrings({ticker});
                d["notes"] = notes;
                definitions.append(d);
            }
        } else if (app == "NLRT") {
            member = "GetNlrtAlertDefinitionsResponse";
            Json::Value first(Json::objectValue);
            first["id"] = 501;
            first["name"] = "ABC company news";
            first["description"] = "Stories about ABC";
            definitions.append(first);
            Json::Value second(Json::objectValue);
            // This one has no description, so the list holds an example with the member and one
            // without.
            second["id"] = 502;
            second["name"] = "Energy headlines";
            definitions.append(second);
        } else if (app == "ECO") {
            member = "GetEcoAlertDefinitionsResponse";
            Json::Value d(Json::objectValue);
            // The id format differs by application: a list of texts here, a number for NLRT and a
            // single text for ALRT.
            d["ids"] = alertServicesStrings({"17", "18"});
            d["isSurvey"] = true;
            d["isRelease"] = true;
            d["tickerName"] = "NFP TCH Index";
            d["countryCode"] = "US";
            d["countryName"] = "United States";
            d["isAudio"] = false;
            d["isSurprise"] = true;
            d["isAdvanceRelease"] = false;
            definitions.append(d);
        } else {
            return GatewayJson::error("Unknown application");
        }
        Json::Value reply(Json::objectValue);
        reply["definitions"] = definitions;
        return GatewayJson::answer(member, reply);
    }
    if (name == "AlertContentRequest") {
        const std::string id = args["AlertId"].isString() ? args["AlertId"].asString() : std::string();
        const std::string queue = args["QueueName"].isString() ? args["QueueName"].asString() : std::string();
        // A local copy, which must live until the reply is built because item points into it.
        const auto items = m_queues->items(owner, queue);
        const auto item = items.find(id);
        // A missing item and an entry that is not a JSON object both end in the same "Unknown
        // alert" error.
        const auto enrichment = item == items.end() ? std::nullopt : GatewayJson::parse(item->second.enrichment);
        if (!enrichment || !enrichment->isObject()) return GatewayJson::error("Unknown alert");
        Json::Value contents(Json::objectValue);
        contents["id"] = id;
        contents["eventId"] = id;
        // Takes the part between the prefix and the last dot: in "NOTIFICATIONS.ALRT.0" the last
        // dot is at 18, so 18 - 14 = 4 characters from 14 give "ALRT".
        contents["category"] = queue.size() > 14 ? queue.substr(14, queue.rfind('.') - 14) : std::string();
        contents["timestamp"] = (*enrichment)["timestamp"];
        // The member appears only after UpdateNotifyStatusRequest has stored a flags array in the
        // entry.
        if ((*enrichment)["flags"].isArray()) contents["flags"] = (*enrichment)["flags"];
        contents["enrichment"] = item->second.enrichment;
        Json::Value reply(Json::objectValue);
        reply["AlertContents"] = contents;
        return GatewayJson::answer("AlertContentResponse", reply);
    }
    if (name == "UpdateNotifyStatusRequest") {
        const std::string id = args["id"].isString() ? args["id"].asString() : std::string();
        const std::string app = args["application"].isString() ? args["application"].asString() : std::string();
        // The dial is a number in this request, while BackfillAlertRequest takes it as text.
        const std::string dial = args["filterDial"].isIntegral() ? std::to_string(args["filterDial"].asInt64()) : "";
        const std::string queue = alertServicesQueue(app, dial);
        const auto items = m_queues->items(owner, queue);
        const auto item = items.find(id);
        auto enrichment = item == items.end() ? std::nullopt : GatewayJson::parse(item->second.enrichment);
        // If the application, item or entry does not fit, nothing is written and the client still
        // gets the same empty object as on success.
        if (isApp(app) && enrichment && enrichment->isObject()) {
            // A reference into the entry, so what apply() assigns is part of the text written back
            // below.
            Json::Value& flags = (*enrichment)["flags"];
            if (!flags.isArray()) flags = Json::Value(Json::arrayValue);
            // Removes the flag and then adds it again if asked, so it is never listed twice. A
            // missing or non-boolean argument leaves it as it was. From ["STARRED"], isInteracted
            // true and isBookmarked false lead to ["INTERACTED"].
            const auto apply = [&flags](const Json::Value& on, const char* flag) {
                if (!on.isBool()) return;
                Json::Value kept(Json::arrayValue);
                for (const auto& f : flags) {
                    if (f != flag) kept.append(f);
                }
                if (on.asBool()) kept.append(flag);
                flags = kept;
            };
            apply(args["isInteracted"], "INTERACTED");
            apply(args["isBookmarked"], "STARRED");
            // Stored under the same id with its contents carried over, so only the enrichment text
            // changes.
            m_queues->putItem(owner, queue, id, GatewayJson::write(*enrichment), item->second.contents, true);
        }
        return GatewayJson::answer(name, Json::Value(Json::objectValue));
    }
    return GatewayJson::error("Unknown request");
}

// Both device preferences must exist: "enabled" with the value "1", and "rules" as JSON such as
// {"allow":["DEF:4101"]}. Anything missing or malformed counts as not allowed. A rule must match
// as a whole, so "DEF:41011" does not allow 4101.
bool AlertServices::deviceAllows(std::int32_t owner, const std::string& deviceId, const std::string& definitionId) const {
    if (!m_preferences) return false;
    const auto enabled = m_preferences->preference(owner, "notifications.alrt.filter.enabled", true, deviceId);
    const auto rules = m_preferences->preference(owner, "notifications.alrt.filter.rules", true, deviceId);
    if (!enabled || enabled->value != "1" || !rules) return false;
    const auto parsed = GatewayJson::parse(rules->value);
    if (!parsed || !parsed->isObject() || !(*parsed)["allow"].isArray()) return false;
    for (const auto& rule : (*parsed)["allow"]) {
        if (rule.isString() && rule.asString() == "DEF:" + definitionId) return true;
    }
    return false;
}

// Moves the price first, then queues the alert, then records the pushes, so a client that reacts
// to the alert finds the price it names. It takes m_mutex in short steps itself and must be called
// without it.
std::string AlertServices::triggerPriceMove(const std::string& definitionId) {
    std::string id;
    {
        std::lock_guard lock(m_mutex);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "ALRT-%04d", m_nextPriceMove++);
        id = buffer;
    }
    // The alert's price is where the price went: the quote services read it from the moves.
    constexpr double kMovedPrice = 101.20;
    const std::string displayText = "ABC US Equity Last Price " + DemoSeries::money(kMovedPrice) + " crossed above 101.00";
    std::shared_ptr<DemoSeries::Moves> moves;
    {
        std::lock_guard lock(m_mutex);
        // Copying the pointer keeps the moves alive while move() runs outside the lock, even if
        // setPriceMoves() replaces them meanwhile.
        moves = m_priceMoves;
    }
    if (moves) moves->move("ABC US Equity", kMovedPrice);
    char hex[16];
    // The digits after "ALRT-" become two hex digits: "ALRT-0010" gives "4B0A".
    std::snprintf(hex, sizeof hex, "4B%02X", static_cast<unsigned>(std::stoi(id.substr(5)) & 0xFF));
    // Uses the platform clock, not kDemoBase as the seeded alerts do, so this alert carries the
    // time of the move.
    const auto now = static_cast<long>(platform::Clock::now().secondsSince1970);
    m_queues->putItem(kDemoOwner, alertServicesQueue("ALRT", "0"), id,
                      alertServicesEntry(alertServicesMarket(hex, "ABC US Equity", "ABC", "POSITIVE", "Breakout watch"),
                                         now, displayText, alertServicesStrings({"ABC US Equity"}),
                                         [&] {
                                             Json::Value ids(Json::arrayValue);
                                             ids.append(definitionId);
                                             return ids;
                                         }()),
                      {}, true);
    std::vector<std::string> devices;
    if (m_preferences) {
        for (const auto& preference : m_preferences->preferences(kDemoOwner)) {
            // Matching the "enabled" preference alone lists a device once, although it has a
            // "rules" preference as well; deviceAllows() then reads both.
            if (preference.deviceSpecific && preference.name == "notifications.alrt.filter.enabled" &&
                deviceAllows(kDemoOwner, preference.deviceId, definitionId)) {
                devices.push_back(preference.deviceId);
            }
        }
    }
    for (std::size_t i = 0; i < devices.size(); ++i) {
        Json::Value push(Json::objectValue);
        push["aps"]["alert"] = displayText;
        // Names the queue by application and dial, then the alert: "KLRT /ID ALRT.0:ALRT-0010". It
        // must agree with the queue the alert was put into above.
        push["command"] = "KLRT /ID ALRT.0:" + id;
        const std::string text = GatewayJson::write(push);
        {
            std::lock_guard lock(m_mutex);
            // Recorded even without a push directory, so pushes() works on its own. The text does
            // not name the device: two allowing devices give two equal entries.
            m_pushes.push_back(text);
        }
        if (!m_pushDir.empty()) {
            std::error_code error;
            // The error_code form does not throw, and an existing directory is no error. The file
            // is then opened for appending, so pushes of earlier runs stay in it.
            std::filesystem::create_directories(m_pushDir, error);
            std::ofstream(std::filesystem::path(m_pushDir) / "pushes.jsonl", std::ios::app) << text << "\n";
        }
    }
    return id;
}

void AlertServices::onPreferenceWrite(std::int32_t owner, const std::string& deviceId) {
    // Runs before the lock is taken because deviceAllows() calls the preference service.
    if (owner != kDemoOwner || !deviceAllows(owner, deviceId, "4101")) return;
    std::lock_guard lock(m_mutex);
    // One move is pending at a time, and further writes do not put it off. Once it has been made,
    // the next allowing write schedules another.
    if (m_priceMoveDue > 0 || m_stopping) return;
    m_priceMoveDue = platform::Clock::now().secondsSince1970 + kPriceMoveDelay;
    // The thread starts with the first scheduled move and is kept for later ones. It blocks on
    // m_mutex until this method returns.
    if (!m_mover.joinable()) m_mover = std::thread([this] { runMover(); });
    m_moverWake.notify_all();
}

void AlertServices::runMover() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_priceMoveDue > 0 && platform::Clock::now().secondsSince1970 >= m_priceMoveDue) {
            // Clearing the due time and setting m_moving under one lock leaves no moment in which
            // the work-in-flight count drops to zero before the move is made.
            m_priceMoveDue = 0;
            m_moving = true;
            // Released because triggerPriceMove() takes the mutex itself, and so that requests are
            // not held up meanwhile.
            lock.unlock();
            triggerPriceMove("4101");
            lock.lock();
            m_moving = false;
            // Goes back to the loop test at once, so a stop requested during the move is seen
            // without another wait.
            continue;
        }
        // The platform clock may be virtual: look again often.
        m_moverWake.wait_for(lock, std::chrono::milliseconds(50));
    }
}

}  // namespace testgateway
