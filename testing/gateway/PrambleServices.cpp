/*
 * Answers the JSON requests of a demo security-list service from fixed tables and keeps in memory
 * what a test reads or steers: the bodies received, the securities added per list, one source made
 * to fail and a silence switch. A gateway frame reaches answer() through the handler that
 * install() sets. answer() holds the mutex from recording the body until the reply is built, so
 * the accessors, which take the same mutex, see a request either fully handled or not at all. A
 * body is an object with exactly one member, whose name picks the branch. Errors travel as
 * ordinary text replies; nullopt means no reply.
 */
#include "testing/gateway/PrambleServices.h"

#include <json/json.h>

#include <algorithm>
#include <utility>

#include "testing/gateway/GatewayJson.h"

namespace testgateway {

namespace {

// The part of `lid` before the colon must be the key of the source that holds the list, because a
// putSecuritiesRequest finds the source by that prefix.
struct DemoList {
    const char* name;
    const char* lid;
};

struct DemoSource {
    const char* label;
    const char* code;
    std::vector<DemoList> lists;
};

// Each code listed here needs an entry in demoSources(): getSourcesRequest looks it up with at(),
// which throws for a missing key.
const std::map<std::string, std::vector<std::string>>& demoSourcesByApp() {
    static const std::map<std::string, std::vector<std::string>> sources{
        {"NSE", {"IDX", "USR", "SEC"}}, {"RSE", {"COV", "USR"}}, {"MOBILE-PRT", {"ABM", "BIX"}}, {"5336", {"USR", "MON"}}};
    return sources;
}

// Headers can be asked for any source in this table, whatever the application name: "BMK" and "LP"
// answer although no application lists them.
const std::map<std::string, DemoSource>& demoSources() {
    static const std::map<std::string, DemoSource> sources{
        {"IDX", {"Equity Indices", "IDX", {{"Major US", "IDX:1"}, {"Europe", "IDX:2"}, {"Asia Pacific", "IDX:3"}}}},
        {"USR", {"My Lists", "USR", {{"Watchlist", "USR:1"}, {"Technology", "USR:2"}}}},
        {"SEC", {"Sectors", "SEC", {}}},
        {"COV", {"Research Coverage", "COV", {{"Banks", "COV:1"}, {"Energy", "COV:2"}}}},
        {"BMK", {"Benchmarks", "BMK", {{"Global Equity", "BMK:1"}}}},
        // The portfolio benchmarks ("MOBILE-PRT").
        {"ABM", {"Alpha Benchmark", "ABM", {{"Alpha Global Equity", "ABM:1"}, {"Alpha US Growth", "ABM:2"}}}},
        {"BIX", {"Indices", "BIX", {{"ABC Index", "BIX:1"}}}},
        {"MON", {"Monitors", "MON", {{"Trading Desk", "MON:1"}}}},
        {"LP", {"Desk Lists", "LP", {{"Desk List", "LP:815"}}}},
    };
    return sources;
}

// The sources whose lists accept added securities, per application name: the user's own lists
// everywhere, the monitors' desk lists ("LP:<id>") for the monitors ("5336").
const std::vector<std::string>& writableSources(const std::string& appName) {
    static const std::vector<std::string> common{"USR"};
    static const std::vector<std::string> monitors{"USR", "LP"};
    // An unknown application name falls back to the common sources here, whereas getSourcesRequest
    // gives it an empty list.
    return appName == "5336" ? monitors : common;
}

// Codes in use: 1 malformed or unknown request, 2 unknown source or list, 3 failure set by a test,
// 4 list that takes no additions.
Reply errorReply(int code, const std::string& message) {
    Json::Value out(Json::objectValue);
    out["error"]["code"] = code;
    out["error"]["message"] = message;
    return Reply::ofText(GatewayJson::write(out));
}

}  // namespace

std::shared_ptr<PrambleServices> PrambleServices::install(TestGateway& gateway) {
    auto services = std::make_shared<PrambleServices>(Passkey());
    gateway.setServiceHandler(kApplicationId, services, [](PrambleServices& self, const GatewayFrame& request, const SessionInfo&) {
        return self.answer(request.bodyText());
    });
    // The caller has to keep this pointer, as the gateway's hold on the services is only weak.
    return services;
}

PrambleServices::PrambleServices(const Passkey&) {}

std::vector<std::string> PrambleServices::requests() const {
    std::lock_guard guard(prambleMutex_);
    return requests_;
}

// Holds one source at a time; a second call replaces the first.
void PrambleServices::setFailingSource(const std::string& source) {
    std::lock_guard guard(prambleMutex_);
    failingSource_ = source;
}

void PrambleServices::setSilent(bool silent) {
    std::lock_guard guard(prambleMutex_);
    silent_ = silent;
}

std::vector<std::string> PrambleServices::securitiesOfList(const std::string& lid) const {
    std::lock_guard guard(prambleMutex_);
    // find() instead of operator[] keeps a read from creating an entry; an unknown list and one
    // without additions both give an empty vector.
    auto found = added_.find(lid);
    return found == added_.end() ? std::vector<std::string>{} : found->second;
}

std::optional<Reply> PrambleServices::answer(const std::string& body) {
    std::lock_guard guard(prambleMutex_);
    // Recorded before any check, so silenced and malformed requests show up in requests() too.
    requests_.push_back(body);
    if (silent_) return std::nullopt;
    const auto parsed = GatewayJson::parse(body);
    if (!parsed || !parsed->isObject() || parsed->size() != 1) return errorReply(1, "Malformed request");
    const std::string kind = parsed->getMemberNames().front();
    const Json::Value& request = (*parsed)[kind];
    if (!request.isObject() || !request["appName"].isString()) return errorReply(1, "Malformed request");
    const std::string appName = request["appName"].asString();
    Json::Value out(Json::objectValue);

    if (kind == "getSourcesRequest") {
        Json::Value sources(Json::arrayValue);
        auto codes = demoSourcesByApp().find(appName);
        if (codes != demoSourcesByApp().end()) {
            for (const auto& code : codes->second) {
                Json::Value source(Json::objectValue);
                source["label"] = demoSources().at(code).label;
                source["source"] = code;
                sources.append(source);
            }
        }
        out["getSourcesResponse"]["sources"] = sources;
    } else if (kind == "getHeadersRequest") {
        if (!request["source"].isString()) return errorReply(1, "Malformed request");
        const std::string code = request["source"].asString();
        auto source = demoSources().find(code);
        // Checked before the failing source, so a code outside the table gets error 2 even when it
        // is set to fail.
        if (source == demoSources().end()) return errorReply(2, "Unknown source " + code);
        if (code == failingSource_) return errorReply(3, "Headers unavailable for " + code);
        Json::Value headers(Json::arrayValue);
        for (const auto& list : source->second.lists) {
            Json::Value header(Json::objectValue);
            header["name"] = list.name;
            header["lid"] = list.lid;
            headers.append(header);
        }
        out["getHeadersResponse"]["listHdr"] = headers;
    } else if (kind == "putSecuritiesFilterRequest") {
        Json::Value sources(Json::arrayValue);
        for (const auto& code : writableSources(appName)) sources.append(code);
        out["putSecuritiesFilterResponse"]["sources"] = sources;
    } else if (kind == "putSecuritiesRequest") {
        if (!request["lid"].isString() || !request["parseKey"].isArray()) return errorReply(1, "Malformed request");
        const std::string lid = request["lid"].asString();
        // "LP:815" gives "LP". Without a colon find() returns npos and the whole text is taken;
        // the list check below then refuses it, since every demo lid has a colon.
        const std::string sourceCode = lid.substr(0, lid.find(':'));
        auto source = demoSources().find(sourceCode);
        bool known = false;
        if (source != demoSources().end()) {
            for (const auto& list : source->second.lists) known = known || lid == list.lid;
        }
        if (!known) return errorReply(2, "Unknown list " + lid);
        const auto& writable = writableSources(appName);
        // Existence comes first, then permission: "IDX:9" gets error 2, "IDX:1" error 4. "LP:815"
        // is taken from "5336" but gets error 4 from "NSE".
        if (std::find(writable.begin(), writable.end(), sourceCode) == writable.end()) return errorReply(4, "List " + lid + " accepts no additions");
        // Keys are appended in request order and repeats are kept; entries that are not strings
        // are skipped without failing the request.
        for (const auto& key : request["parseKey"]) {
            if (key.isString()) added_[lid].push_back(key.asString());
        }
        out["putSecuritiesResponse"]["lid"] = lid;
    } else {
        return errorReply(1, "Unknown request");
    }
    return Reply::ofText(GatewayJson::write(out));
}

}  // namespace testgateway
