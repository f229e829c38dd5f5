#include "src/diagnostics/metrics/MetricEvent.h"

#include <map>

#include <json/reader.h>
#include <json/writer.h>

#include "src/foundation/kxlib/F2Utils.h"

namespace F2Metric {

std::string compactJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    std::string text = Json::writeString(builder, value);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

void MetricEvent::setMetricName(const std::string& name) {
    metricName_ = name;
    cachesDirty_ = true;
}

void MetricEvent::setMetaData(const Json::Value& metaData) {
    metaData_ = metaData;
    cachesDirty_ = true;
}

void MetricEvent::metaDataAsJSONString(std::string& out, bool styled) const {
    if (styled) {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "   ";
        out = Json::writeString(builder, metaData_);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    } else {
        out = compactJson(metaData_);
    }
}

void MetricEvent::setMetaDataFromJSONString(const std::string& text) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) parsed = Json::Value();
    metaData_ = parsed;
    cachesDirty_ = true;
}

std::int32_t MetricEvent::payloadSize() const {
    updateCaches();
    return payloadSize_;
}

const std::string& MetricEvent::hash() const {
    updateCaches();
    return hash_;
}

void MetricEvent::updateCaches() const {
    if (!cachesDirty_) return;
    std::string text = metricName_ + std::to_string(static_cast<int>(type));
    payloadSize_ = static_cast<std::int32_t>(metricName_.size());
    if (!metaData_.empty()) {
        const std::string meta = compactJson(metaData_);
        payloadSize_ += static_cast<std::int32_t>(meta.size());
        text += meta;
    }
    hash_ = F2Utils::md5HashOfString(text);
    cachesDirty_ = false;
}

void groupEventTimes(const std::vector<std::pair<std::uint64_t, std::int64_t>>& events,
                     std::vector<std::pair<std::int64_t, std::int32_t>>& out) {
    out.clear();
    std::map<std::int64_t, std::int32_t> counts;
    for (const auto& [id, time] : events) ++counts[time];
    out.assign(counts.begin(), counts.end());
}

}  // namespace F2Metric
