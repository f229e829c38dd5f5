#include "src/diagnostics/metrics/Parsing/MobMetSV.h"

#include <json/writer.h>

namespace MobMetSV {

Json::Value MetricHitType::toJson() const {
    Json::Value value(Json::objectValue);
    value["count"] = static_cast<Json::Int64>(count_);
    value["time"] = formatDate(time_);
    return value;
}

void MetricHitType::fromJson(const Json::Value& value) {
    count_ = requiredInt(value, "count");
    parseDate(time_, requiredString(value, "time"));
}

Json::Value MetricEntryType::toJson() const {
    Json::Value value(Json::objectValue);
    value["id"] = id_;
    value["meta"] = meta_;
    if (!times_.empty()) {
        Json::Value& times = value["times"] = Json::Value(Json::arrayValue);
        for (const auto& hit : times_) times.append(hit.toJson());
    }
    value["type"] = static_cast<Json::Int64>(type_);
    return value;
}

void MetricEntryType::fromJson(const Json::Value& value) {
    id_ = requiredString(value, "id");
    meta_ = requiredString(value, "meta");
    times_.clear();
    if (value.isMember("times") && value["times"].isArray()) {
        for (const auto& item : value["times"]) {
            MetricHitType hit;
            hit.fromJson(item);
            times_.push_back(hit);
        }
    }
    type_ = requiredInt(value, "type");
}

Json::Value MetricRequestType::toJson() const {
    Json::Value value(Json::objectValue);
    value["deviceType"] = deviceType_;
    if (!metricList_.empty()) {
        Json::Value& list = value["metricList"] = Json::Value(Json::arrayValue);
        for (const auto& entry : metricList_) list.append(entry.toJson());
    }
    return value;
}

void MetricRequestType::fromJson(const Json::Value& value) {
    deviceType_ = requiredString(value, "deviceType");
    metricList_.clear();
    if (value.isMember("metricList") && value["metricList"].isArray()) {
        for (const auto& item : value["metricList"]) {
            MetricEntryType entry;
            entry.fromJson(item);
            metricList_.push_back(entry);
        }
    }
}

Json::Value MetricResponseType::toJson() const {
    Json::Value value(Json::objectValue);
    value["code"] = static_cast<Json::Int64>(code_);
    value["message"] = message_;
    return value;
}

void MetricResponseType::fromJson(const Json::Value& value) {
    message_ = requiredString(value, "message");
    code_ = requiredInt(value, "code");
}

void Service::writeMetricRequest(const MetricRequestType& request, std::string& out) {
    Json::Value root(Json::objectValue);
    root["MetricRequest"] = request.toJson();
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    out = Json::writeString(builder, root) + "\n";
}

bool Service::readMetricResponse(const Json::Value& value, MetricResponseType& response) {
    if (!value.isObject() || !value.isMember("MetricResponse")) return false;
    response.fromJson(value["MetricResponse"]);
    return true;
}

}  // namespace MobMetSV
