#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

namespace F2Metric {

// The kind of a metric event.
enum MetricType : std::int32_t {
    MetricTypeEvent = 0,      // a named event of a feature
    MetricTypeError = 1,      // an error event: recording one starts a send at once
    MetricTypeException = 2,  // sent grouped like 0 and 1; nothing records one today
    MetricTypeUsage = 3,      // a usage event of a usage category, sent one by one
};

// One recorded occurrence, kept until the metrics service has it: name, kind, time (whole
// seconds) and optional JSON metadata, with two derived values the database stores: the payload
// size (bytes of name and compact metadata) and the content hash (MD5 hex of name, kind and
// compact metadata), by which equal events are counted together. Not locked: filled by one
// thread, then handed on.
class MetricEvent {
public:
    MetricEvent() = default;
    virtual ~MetricEvent() = default;
    MetricEvent(const MetricEvent&) = default;
    MetricEvent& operator=(const MetricEvent&) = default;

    void setMetricName(const std::string& name);
    const std::string& metricName() const { return metricName_; }
    void setMetaData(const Json::Value& metaData);
    const Json::Value& metaData() const { return metaData_; }
    // Styled or compact; trailing line ends removed; "null" for no metadata.
    void metaDataAsJSONString(std::string& out, bool styled) const;
    // Text that does not parse leaves no metadata; the caches are dirty either way.
    void setMetaDataFromJSONString(const std::string& text);

    std::int32_t payloadSize() const;
    const std::string& hash() const;
    void updateCaches() const;
    bool cachesDirty() const { return cachesDirty_; }
    void setCachesDirty() { cachesDirty_ = true; }

    std::uint64_t eventID = 0;
    MetricType type = MetricTypeEvent;
    std::int64_t timeStamp = 0;

protected:
    explicit MetricEvent(MetricType kind) : type(kind) {}

private:
    std::string metricName_;
    Json::Value metaData_;
    mutable bool cachesDirty_ = false;
    mutable std::int32_t payloadSize_ = 0;
    mutable std::string hash_;
};

class MetricErrorEvent : public MetricEvent {
public:
    MetricErrorEvent() : MetricEvent(MetricTypeError) {}
};

class MetricExceptionEvent : public MetricEvent {
public:
    MetricExceptionEvent() : MetricEvent(MetricTypeException) {}
};

class MetricUsageEvent : public MetricEvent {
public:
    MetricUsageEvent() : MetricEvent(MetricTypeUsage) {}
};

// The stored events of one hash while they are sent.
struct MetricEventGroup {
    std::int32_t type = 0;
    std::string metricName;
    std::string metaData;  // the metadata text as stored
    std::vector<std::pair<std::uint64_t, std::int64_t>> times;  // (event id, time stamp), oldest first
    std::string hash;
};

// (time stamp, count) per distinct time stamp, ascending.
void groupEventTimes(const std::vector<std::pair<std::uint64_t, std::int64_t>>& events,
                     std::vector<std::pair<std::int64_t, std::int32_t>>& out);

// Compact JSON text as the metrics write it: no spaces, members by key, no line end.
std::string compactJson(const Json::Value& value);

}  // namespace F2Metric
