#include "src/diagnostics/metrics/MetricUsageSender.h"

#include <json/writer.h>

#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricEvent.h"
#include "src/foundation/logging/KXConsole.h"

namespace F2Metric {

namespace {

constexpr std::int32_t kUsageMetricsApplicationId = 301;

std::string styledJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    return Json::writeString(builder, value);
}

std::string metaMember(const Json::Value& meta, const char* key) {
    if (!meta.isObject()) return {};
    const Json::Value& value = meta[key];
    return value.isString() ? value.asString() : std::string();
}

}  // namespace

MetricUsageSender::MetricUsageSender(std::shared_ptr<MetricDatabase> database, std::shared_ptr<Tarvo::Sender> sender)
    : database_(std::move(database)), sender_(std::move(sender)) {}

MetricUsageSender::~MetricUsageSender() { cancel(); }

std::int32_t MetricUsageSender::status() const {
    std::lock_guard guard(usageSenderMutex_);
    return status_;
}

std::string MetricUsageSender::usageRequestText(const std::vector<MetricUsageEvent>& events) {
    Json::Value items(Json::arrayValue);
    for (const auto& event : events) {
        Json::Value values(Json::arrayValue);
        const auto add = [&values](const char* key, const std::string& value) {
            Json::Value pair(Json::objectValue);
            pair["key"] = key;
            pair["value"] = value;
            values.append(pair);
        };
        add("eventType", event.metricName());
        add("eventName", metaMember(event.metaData(), "eventName"));
        add("eventArg", metaMember(event.metaData(), "eventArg"));
        add("localOffsetSeconds", metaMember(event.metaData(), "localOffsetSeconds"));
        add("context", metaMember(event.metaData(), "context"));
        add("ts", std::to_string(event.timeStamp));
        Json::Value item(Json::objectValue);
        item["metricCat"] = 1;
        item["values"] = values;
        items.append(item);
    }
    Json::Value request(Json::objectValue);
    request["metricItems"] = items;
    request["versionNum"] = 1;
    Json::Value root(Json::objectValue);
    root["UsageMetricRequest"] = request;
    return compactJson(root) + "\n";
}

void MetricUsageSender::process() {
    const bool ready = sender_ && sender_->isConnected();
    std::lock_guard guard(usageSenderMutex_);
    if (status_ == 3) {
        KXLOG_INFO(KXConsoleCategory::METRICS, "Metrics are blocked. Not allowed to send until restart");
        KXLOG_INFO(KXConsoleCategory::METRICS, "Will not send metrics. Reason: blocked");
        return;
    }
    if (status_ == 2) {
        if (blockedAttempts_ <= kBlockedAttempts - 1) {
            ++blockedAttempts_;
            KXLOG_INFO(KXConsoleCategory::METRICS, "Metrics are blocked. Not allowed to send. Attempt: %d",
                       blockedAttempts_);
            KXLOG_INFO(KXConsoleCategory::METRICS, "Will not send metrics. Reason: blocked");
            return;
        }
        blockedAttempts_ = 0;
        KXLOG_INFO(KXConsoleCategory::METRICS, "Attempt to re-send blocked metrics");
    }
    if (busy_) {
        KXLOG_INFO(KXConsoleCategory::METRICS, "Will not send metrics. Reason: already trying to send");
        return;
    }
    if (!ready) {
        KXLOG_INFO(KXConsoleCategory::METRICS, "Will not send metrics. Reason: disconnected");
        return;
    }
    KXLOG_INFO(KXConsoleCategory::METRICS, "Will send metrics.");
    busy_ = true;
    eventIds_.clear();
    request_.reset();
    processBatch();
}

void MetricUsageSender::processBatch() {
    KXLOG_DEBUG(KXConsoleCategory::METRICS, "Processing a new batch of metrics");
    std::vector<MetricUsageEvent> events;
    try {
        database_->getEvents(events, MetricTypeUsage, Unsent, kBatchLimit);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::METRICS, "MetricUsageSender::processBatch: %s", e.what());
    }
    std::size_t bytes = 0;
    std::size_t count = 0;
    for (const auto& event : events) {
        std::string meta;
        event.metaDataAsJSONString(meta, false);
        bytes += meta.size() + event.metricName().size();
        if (bytes >= kByteLimit) {
            KXLOG_INFO(KXConsoleCategory::METRICS, "Reached limit: %d", static_cast<int>(kByteLimit));
            break;
        }
        ++count;
    }
    events.resize(count);
    if (events.empty()) {
        finish();
        return;
    }
    for (const auto& event : events) eventIds_.push_back(event.eventID);
    database_->markEventIDsAsInFlight(eventIds_);
    std::weak_ptr<MetricUsageSender> weak = weak_from_this();
    request_ = sender_->createWithCallback(
        kUsageMetricsApplicationId, usageRequestText(events),
        [weak](const Json::Value& reply) {
            if (auto self = weak.lock()) self->onReply(reply);
        },
        [weak](Tarvo::Sender::Error error) {
            if (auto self = weak.lock()) self->onError(error);
        });
    request_->send();
}

void MetricUsageSender::finish() {
    busy_ = false;
    eventIds_.clear();
    request_.reset();
}

void MetricUsageSender::onReply(const Json::Value& reply) {
    KXLOG_DEBUG(KXConsoleCategory::METRICS, "Response: \n%s\n", styledJson(reply).c_str());
    const Json::Value* code =
        reply.isObject() && reply.isMember("UsageMetricResponse") ? &reply["UsageMetricResponse"] : nullptr;
    if (code && code->isInt()) {
        const std::int32_t value = code->asInt();
        std::lock_guard guard(usageSenderMutex_);
        if (value == 0) {
            if (busy_) {
                database_->markEventIDsAsSent(eventIds_);
                finish();
            }
            status_ = 0;
        } else {
            status_ = value;
            if (busy_) {
                database_->markEventIDsAsUnsend(eventIds_);
                finish();
            }
            KXLOG_INFO(KXConsoleCategory::METRICS, "Backend indicates an abnormal state. Return code: %d", value);
        }
        return;
    }
    {
        std::lock_guard guard(usageSenderMutex_);
        if (busy_) {
            database_->markEventIDsAsUnsend(eventIds_);
            finish();
        }
    }
    KXLOG_WARN(KXConsoleCategory::METRICS, "Didn't get a valid UsageMetricResponse: \n%s", styledJson(reply).c_str());
}

void MetricUsageSender::onError(Tarvo::Sender::Error error) {
    KXLOG_INFO(KXConsoleCategory::METRICS, "Response error with value : %d", static_cast<int>(error));
    std::lock_guard guard(usageSenderMutex_);
    if (busy_) {
        database_->markEventIDsAsUnsend(eventIds_);
        finish();
    }
}

void MetricUsageSender::cancel() {
    std::lock_guard guard(usageSenderMutex_);
    if (!busy_) return;
    busy_ = false;
    if (request_) request_->cancel();
    request_.reset();
    try {
        database_->markEventIDsAsUnsend(eventIds_);
    } catch (const std::exception&) {
    }
    eventIds_.clear();
}

}  // namespace F2Metric
