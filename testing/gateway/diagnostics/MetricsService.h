#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <json/value.h>

namespace testgateway {

class TestGateway;

// The demo metrics service (application 301). Three documents arrive:
//   {"UsageMetricRequest":{"metricItems":[{"metricCat":1,"values":[{"key":"eventType","value":...},
//     eventName, eventArg, localOffsetSeconds, context, ts — six pairs in that order]}],"versionNum":1}}
//     answered {"UsageMetricResponse":<code>};
//   {"MetricRequest":{"deviceType":"iPhone","metricList":[{"id":..,"meta":"..","times":[{"count":n,
//     "time":"yyyy-MM-ddTHH:mm:ss.SSS+00:00"}],"type":0}]}}
//     answered {"MetricResponse":{"code":<code>,"message":"..."}}.
//   {"TrakHitRequest":{"trakEntry":[{"id":"TRAK_…","hits":[{"time":"…","noHits":1}]}],"deviceType":"iPhone"}}
//     (the radio hand-over's usage hit) answered "<code>|", its hits recorded with meta "TrakHitRequest"
//     and counted with the grouped requests.
// All are validated; a document that is not valid is answered with code 1 and recorded nowhere.
// Each usage item and each grouped hit of an accepted request is recorded (in memory and, with a
// metrics folder, as a JSON line in usage.jsonl or hits.jsonl). Answers can be scripted.
class MetricsService : public std::enable_shared_from_this<MetricsService> {
public:
    static constexpr std::int32_t kApplicationId = 301;

    enum class Scripted {
        Code,           // answer with the given code (0 accepts)
        MissingMember,  // a reply without its top-level member
        Malformed,      // a reply that is no JSON object
        DropConnection, // no reply; every connection is closed
    };
    struct Answer {
        Scripted kind = Scripted::Code;
        int code = 0;
    };

    struct UsageItem {
        std::string eventType, eventName, eventArg, localOffsetSeconds, context, ts;
    };
    struct Hit {
        std::string id;
        std::string meta;
        std::int64_t type = 0;
        std::int64_t count = 0;
        std::string time;
        std::string deviceType;
        int request = 0;  // the number of the grouped request that carried it, from 1
    };

    static std::shared_ptr<MetricsService> install(TestGateway& gateway, std::string metricsDir = {});

    // Answers for the next requests, in order; afterwards every request is accepted.
    void script(std::vector<Answer> answers);
    // Usage items and hits of accepted requests.
    std::vector<UsageItem> usageItems() const;
    std::vector<Hit> hits() const;
    int usageRequests() const;
    int groupedRequests() const;
    int invalidRequests() const;

    // Validates a usage document; false with a reason for anything that is not one.
    static bool readUsage(const Json::Value& root, std::vector<UsageItem>& items, std::string& reason);
    static bool readGrouped(const Json::Value& root, std::vector<Hit>& hits, std::string& reason);
    static bool readTrak(const Json::Value& root, std::vector<Hit>& hits, std::string& reason);

    struct Passkey;
    MetricsService(const Passkey&, TestGateway& gateway, std::string metricsDir);

private:
    void appendLines(const std::string& file, const std::vector<Json::Value>& lines);

    TestGateway& gateway_;
    const std::string metricsDir_;
    mutable std::mutex serviceMutex_;  // guards every field below
    std::deque<Answer> script_;
    std::vector<UsageItem> usageItems_;
    std::vector<Hit> hits_;
    int usageRequests_ = 0;
    int groupedRequests_ = 0;
    int invalidRequests_ = 0;
};

}  // namespace testgateway
