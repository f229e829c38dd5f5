/*
 * Takes in three kinds of metric request, checks them strictly and answers with a scripted result.
 * The handler in install() picks readUsage(), readTrak() or readGrouped() by the member found in
 * the JSON; each fills a list and, on failure, a reason. Under the mutex it then counts the
 * request, takes the next scripted answer and, for code 0, keeps the items or hits in memory.
 * Accepted data also goes to files through appendLines() when a folder is set. The reply's form
 * depends on the kind of request, and the getters return copies made under the same mutex.
 */
#include "testing/gateway/diagnostics/MetricsService.h"

#include <filesystem>
#include <fstream>

#include <json/writer.h>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

// Defined here and not in a shared place, so install() is the way to a new service while
// make_shared can still call the constructor.
struct MetricsService::Passkey {};

namespace {

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // No indentation puts the whole value on one line, which the .jsonl files rely on: one record
    // per line.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// Accepts a date with milliseconds and a zero offset of either sign: 23 characters of date and
// time plus 6 of offset make 29. It tests the form, not whether the month or hour is in range.
bool isDate(const std::string& text) {
    if (text.size() != 29 || (text.compare(23, 6, "+00:00") != 0 && text.compare(23, 6, "-00:00") != 0)) return false;
    // A 'd' stands for any digit; every other character must match as it is.
    static const char kForm[] = "dddd-dd-ddTdd:dd:dd.ddd";
    for (std::size_t i = 0; i < 23; ++i) {
        if (kForm[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != kForm[i]) return false;
    }
    return true;
}

}  // namespace

// The gateway is kept for the scripted DropConnection, which closes its sessions.
MetricsService::MetricsService(const Passkey&, TestGateway& gateway, std::string metricsDir)
    : gateway_(gateway), metricsDir_(std::move(metricsDir)) {}

// An item is valid with exactly six key and value pairs in the order of kKeys. Items are appended
// as they pass, so after a failure the list may hold the earlier ones; the caller must drop it
// when false comes back. An empty metricItems array is valid.
bool MetricsService::readUsage(const Json::Value& root, std::vector<UsageItem>& items, std::string& reason) {
    static const char* const kKeys[] = {"eventType", "eventName", "eventArg", "localOffsetSeconds", "context", "ts"};
    const Json::Value& request = root["UsageMetricRequest"];
    // A missing member reads as JSON null from a const value, so this first test covers an absent
    // request too, and it must come before the members are looked up.
    if (!request.isObject() || !request["metricItems"].isArray() || !request["versionNum"].isInt() ||
        request["versionNum"].asInt() != 1) {
        reason = "usage request without metricItems or versionNum 1";
        return false;
    }
    for (const auto& item : request["metricItems"]) {
        if (!item.isObject() || !item["metricCat"].isInt() || item["metricCat"].asInt() != 1 ||
            !item["values"].isArray() || item["values"].size() != 6) {
            reason = "usage item without metricCat 1 and six values";
            return false;
        }
        std::string fields[6];
        for (Json::ArrayIndex i = 0; i < 6; ++i) {
            const Json::Value& pair = item["values"][i];
            // Position counts as much as name: the pair at index 5 must be "ts", even if all six
            // keys are present in another order.
            if (!pair.isObject() || !pair["key"].isString() || pair["key"].asString() != kKeys[i] ||
                !pair["value"].isString()) {
                reason = std::string("usage value ") + kKeys[i] + " missing or out of order";
                return false;
            }
            fields[i] = pair["value"].asString();
        }
        // The time stamp travels as text, so its digits are checked here and the string is kept
        // unconverted.
        if (fields[5].empty() || fields[5].find_first_not_of("0123456789") != std::string::npos) {
            reason = "ts is not a decimal string";
            return false;
        }
        items.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
    }
    return true;
}

// Flattens the nested request: each element of "times" becomes one Hit that repeats its entry's
// id, meta and type. An entry with two times gives two hits, while a count of 3 stays one hit with
// count 3. As in readUsage(), hits read before a failure remain in the list.
bool MetricsService::readGrouped(const Json::Value& root, std::vector<Hit>& hits, std::string& reason) {
    const Json::Value& request = root["MetricRequest"];
    if (!request.isObject() || !request["deviceType"].isString()) {
        reason = "metric request without deviceType";
        return false;
    }
    const std::string deviceType = request["deviceType"].asString();
    if (deviceType != "iPhone" && deviceType != "iPad" && deviceType != "iOSUnknown") {
        reason = "unknown deviceType";
        return false;
    }
    // Leaving the list out is valid and gives no hits, whereas a list that is present but empty is
    // refused. "times" below follows the same rule.
    if (!request.isMember("metricList")) return true;
    if (!request["metricList"].isArray() || request["metricList"].empty()) {
        reason = "metricList is not a non-empty array";
        return false;
    }
    for (const auto& entry : request["metricList"]) {
        if (!entry.isObject() || !entry["id"].isString() || !entry["meta"].isString() || !entry["type"].isInt() ||
            entry["type"].asInt() < 0 || entry["type"].asInt() > 2) {
            reason = "metric entry without id, meta or type 0 to 2";
            return false;
        }
        const std::string meta = entry["meta"].asString();
        // The meta member is a string that itself holds JSON, so it is parsed a second time, just
        // to check it; the Hit keeps the text.
        if (!meta.empty() && !GatewayJson::parse(meta)) {
            reason = "meta is not JSON text";
            return false;
        }
        if (!entry.isMember("times")) continue;
        if (!entry["times"].isArray() || entry["times"].empty()) {
            reason = "times is not a non-empty array";
            return false;
        }
        for (const auto& hit : entry["times"]) {
            if (!hit.isObject() || !hit["count"].isInt() || hit["count"].asInt() < 1 || !hit["time"].isString() ||
                !isDate(hit["time"].asString())) {
                reason = "hit without a positive count and a date";
                return false;
            }
            hits.push_back({entry["id"].asString(), meta, entry["type"].asInt(), hit["count"].asInt(),
                            hit["time"].asString(), deviceType});
        }
    }
    return true;
}

// Looser than readGrouped(): the time and the device type may be any string, and counts may need
// 64 bits.
bool MetricsService::readTrak(const Json::Value& root, std::vector<Hit>& hits, std::string& reason) {
    const Json::Value& request = root["TrakHitRequest"];
    const Json::Value& entries = request["trakEntry"];
    if (!request.isObject() || !entries.isArray() || entries.empty()) {
        reason = "no trakEntry";
        return false;
    }
    if (!request["deviceType"].isString()) {
        reason = "no deviceType";
        return false;
    }
    for (const Json::Value& entry : entries) {
        if (!entry.isObject() || !entry["id"].isString() || !entry["hits"].isArray() || entry["hits"].empty()) {
            reason = "a trakEntry without id or hits";
            return false;
        }
        for (const Json::Value& one : entry["hits"]) {
            if (!one.isObject() || !one["time"].isString() || !one["noHits"].isIntegral() || one["noHits"].asInt64() < 1) {
                reason = "a hit without time or noHits";
                return false;
            }
            Hit hit;
            hit.id = entry["id"].asString();
            // These entries have no meta of their own; the request's name takes its place, which
            // lets a test tell them from grouped hits.
            hit.meta = "TrakHitRequest";
            hit.count = one["noHits"].asInt64();
            hit.time = one["time"].asString();
            hit.deviceType = request["deviceType"].asString();
            hits.push_back(std::move(hit));
        }
    }
    return true;
}

std::shared_ptr<MetricsService> MetricsService::install(TestGateway& gateway, std::string metricsDir) {
    auto service = std::make_shared<MetricsService>(Passkey{}, gateway, std::move(metricsDir));
    gateway.setServiceHandler(
        kApplicationId, service,
        [](MetricsService& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            const auto root = GatewayJson::parse(request.bodyText());
            // The isObject() tests guard isMember(), which needs an object: a body may be valid
            // JSON and still be an array or a number.
            const bool usage = root && root->isObject() && root->isMember("UsageMetricRequest");
            const bool grouped = root && root->isObject() && root->isMember("MetricRequest");
            const bool trak = root && root->isObject() && root->isMember("TrakHitRequest");
            std::vector<UsageItem> items;
            std::vector<Hit> hits;
            std::string reason;
            // With several members present, usage wins over trak and trak over grouped. With none
            // of them the result is false and the reason stays empty.
            const bool valid = usage ? readUsage(*root, items, reason)
                               : trak ? readTrak(*root, hits, reason)
                                      : grouped && readGrouped(*root, hits, reason);
            Answer answer;
            {
                std::lock_guard guard(self.serviceMutex_);
                if (!valid) {
                    ++self.invalidRequests_;
                    // An invalid request gets code 1 and leaves the script untouched, so scripted
                    // answers are used up by valid requests alone.
                    answer.code = 1;
                } else if (!self.script_.empty()) {
                    answer = self.script_.front();
                    self.script_.pop_front();
                }
                // A trak request counts as a grouped one. Refused requests count too, since this
                // comes before the answer is looked at.
                if (valid) ++(usage ? self.usageRequests_ : self.groupedRequests_);
                // Each hit carries the number of its request, counted from 1. If request 1 is
                // refused and request 2 accepted, the kept hits all say 2.
                for (auto& hit : hits) hit.request = self.groupedRequests_;
                // Data is kept when the client is told it was accepted, so a batch that is refused
                // and then sent again appears once.
                if (valid && answer.kind == Scripted::Code && answer.code == 0) {
                    self.usageItems_.insert(self.usageItems_.end(), items.begin(), items.end());
                    self.hits_.insert(self.hits_.end(), hits.begin(), hits.end());
                }
            }
            // Outside the locked block because appendLines() takes the same mutex, and locking it
            // twice on one thread would hang or worse.
            if (valid && answer.kind == Scripted::Code && answer.code == 0 && !self.metricsDir_.empty()) {
                std::vector<Json::Value> lines;
                for (const auto& item : items) {
                    Json::Value line(Json::objectValue);
                    line["eventType"] = item.eventType;
                    line["eventName"] = item.eventName;
                    line["eventArg"] = item.eventArg;
                    line["localOffsetSeconds"] = item.localOffsetSeconds;
                    line["context"] = item.context;
                    line["ts"] = item.ts;
                    lines.push_back(line);
                }
                // No call for an empty list, so a request without items does not create an empty
                // file.
                if (!lines.empty()) self.appendLines("usage.jsonl", lines);
                lines.clear();
                for (const auto& hit : hits) {
                    Json::Value line(Json::objectValue);
                    line["id"] = hit.id;
                    line["meta"] = hit.meta;
                    line["type"] = static_cast<Json::Int64>(hit.type);
                    line["count"] = static_cast<Json::Int64>(hit.count);
                    line["time"] = hit.time;
                    line["deviceType"] = hit.deviceType;
                    lines.push_back(line);
                }
                if (!lines.empty()) self.appendLines("hits.jsonl", lines);
            }
            // A usage hit is answered in the '|' form: its status alone.
            if (trak && answer.kind == Scripted::Code) return Reply::ofText(std::to_string(answer.code) + "|");
            // Reached by a trak request too when the script asks for something other than a code.
            switch (answer.kind) {
                case Scripted::DropConnection: self.gateway_.closeSessions(); return std::nullopt;
                case Scripted::Malformed: return Reply::ofText("[not a reply");
                // Well-formed JSON that lacks an expected member: the usage form has a foreign
                // name, the other has a code but no message.
                case Scripted::MissingMember: return Reply::ofText(usage ? "{\"Other\":0}" : "{\"MetricResponse\":{\"code\":0}}");
                case Scripted::Code: break;
            }
            // The usage reply is a bare number, so the reason for a refusal does not reach the
            // client; the form below carries it as the message.
            if (usage) return Reply::ofText("{\"UsageMetricResponse\":" + std::to_string(answer.code) + "}");
            Json::Value response(Json::objectValue);
            response["MetricResponse"]["code"] = answer.code;
            // "Refused" marks a valid request turned down by the script; an invalid one gets the
            // reader's reason.
            response["MetricResponse"]["message"] = answer.code == 0 ? "OK" : valid ? "Refused" : reason;
            return Reply::ofText(compact(response));
        });
    return service;
}

// The lock spans the whole batch, so lines of two requests do not mix. The caller must not hold
// the mutex. Append mode keeps what earlier runs wrote.
void MetricsService::appendLines(const std::string& file, const std::vector<Json::Value>& lines) {
    // With an error code the call does not throw, and a folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(metricsDir_, ec);
    std::lock_guard guard(serviceMutex_);
    std::ofstream out(std::filesystem::path(metricsDir_) / file, std::ios::app | std::ios::binary);
    for (const auto& line : lines) out << compact(line) << "\n";
}

// Replaces whatever is left of an earlier script. Each valid request takes one answer from the
// front; once they run out, requests get the default answer again.
void MetricsService::script(std::vector<Answer> answers) {
    std::lock_guard guard(serviceMutex_);
    script_.assign(answers.begin(), answers.end());
}

std::vector<MetricsService::UsageItem> MetricsService::usageItems() const {
    std::lock_guard guard(serviceMutex_);
    return usageItems_;
}

// Hits of both grouped and trak requests, in order of arrival, as far as they were answered with
// code 0.
std::vector<MetricsService::Hit> MetricsService::hits() const {
    std::lock_guard guard(serviceMutex_);
    return hits_;
}

int MetricsService::usageRequests() const {
    std::lock_guard guard(serviceMutex_);
    return usageRequests_;
}

// Counts valid grouped and trak requests together, accepted or not.
int MetricsService::groupedRequests() const {
    std::lock_guard guard(serviceMutex_);
    return groupedRequests_;
}

// Counts bodies that are not JSON, that have none of the three known members or that failed their
// reader's checks.
int MetricsService::invalidRequests() const {
    std::lock_guard guard(serviceMutex_);
    return invalidRequests_;
}

}  // namespace testgateway
