#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/diagnostics/metrics/Parsing/Entity.h"

// The grouped metric request of the metrics service (application 301) and its reply:
//     {"MetricRequest":{"deviceType":"iPhone","metricList":[{"id":name,"meta":"<compact JSON>",
//       "times":[{"count":n,"time":"1970-01-01T00:00:00.000+00:00"}],"type":0}]}}
//     {"MetricResponse":{"code":0,"message":"..."}}
// Optional arrays are left out when empty. Integers are read as signed 32-bit values.
namespace MobMetSV {

class MetricHitType : public WqsGen2::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;
    void setCount(std::int64_t count) { count_ = count; }
    void setTime(std::int64_t seconds) { time_ = seconds; }
    std::int64_t count() const { return count_; }
    std::int64_t time() const { return time_; }

private:
    std::int64_t count_ = 0;
    std::int64_t time_ = 0;
};

class MetricEntryType : public WqsGen2::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;
    void setId(std::string id) { id_ = std::move(id); }
    void setMeta(std::string meta) { meta_ = std::move(meta); }
    void setType(std::int64_t type) { type_ = type; }
    std::vector<MetricHitType>& getTimes() { return times_; }
    const std::vector<MetricHitType>& getTimes() const { return times_; }
    const std::string& id() const { return id_; }
    const std::string& meta() const { return meta_; }
    std::int64_t type() const { return type_; }

private:
    std::string id_;
    std::string meta_;
    std::vector<MetricHitType> times_;
    std::int64_t type_ = 0;
};

class MetricRequestType : public WqsGen2::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;
    void setDeviceType(std::string deviceType) { deviceType_ = std::move(deviceType); }
    const std::string& deviceType() const { return deviceType_; }
    std::vector<MetricEntryType>& getMetricList() { return metricList_; }
    const std::vector<MetricEntryType>& getMetricList() const { return metricList_; }

private:
    std::string deviceType_;
    std::vector<MetricEntryType> metricList_;
};

class MetricResponseType : public WqsGen2::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;
    std::int64_t getCode() const { return code_; }
    const std::string& message() const { return message_; }
    void setCode(std::int64_t code) { code_ = code; }
    void setMessage(std::string message) { message_ = std::move(message); }

private:
    std::string message_;
    std::int64_t code_ = 0;
};

class Service {
public:
    Service() = delete;
    // {"MetricRequest": request} in compact form, one line end after it.
    static void writeMetricRequest(const MetricRequestType& request, std::string& out);
    // False (response untouched) without "MetricResponse"; throws for a malformed one.
    static bool readMetricResponse(const Json::Value& value, MetricResponseType& response);
};

}  // namespace MobMetSV
