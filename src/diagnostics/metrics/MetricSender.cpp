#include "src/diagnostics/metrics/MetricSender.h"

#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricEvent.h"
#include "src/diagnostics/metrics/Parsing/MobMetSV.h"
#include "src/foundation/logging/KXConsole.h"

namespace F2Metric {

namespace {

constexpr std::int32_t kMetricsApplicationId = 301;

std::mutex nextBatchGateMutex;  // guards nextBatchGate
std::function<void()> nextBatchGate;

}  // namespace

void MetricSender::setNextBatchGateForTesting(std::function<void()> gate) {
    std::lock_guard lock(nextBatchGateMutex);
    nextBatchGate = std::move(gate);
}

std::string convertDeviceTypeToString(DeviceType type) {
    switch (type) {
        case DeviceTypeIPad: return "iPad";
        case DeviceTypeIPhone: return "iPhone";
        default: return "iOSUnknown";
    }
}

MetricSender::MetricSender(std::shared_ptr<MetricDatabase> database, DeviceType deviceType, std::shared_ptr<Tarvo::Sender> sender)
    : database_(std::move(database)),
      sender_(std::move(sender)),
      deviceType_(deviceType),
      deviceTypeText_(convertDeviceTypeToString(deviceType)) {}

MetricSender::~MetricSender() { cancel(); }

void MetricSender::process() {
    const bool ready = sender_ && sender_->isConnected();
    std::lock_guard guard(metricSenderMutex_);
    if (busy_ || !ready) return;
    busy_ = true;
    eventIds_.clear();
    groups_.clear();
    processBatch();
}

void MetricSender::processBatch() {
    // The batch is prepared and sent under the lock `cancel` takes: the next batch of a pass is
    // prepared on the reply thread, and a session ending meanwhile must neither find the groups
    // half changed nor be followed by a request that nothing cancels.
    std::lock_guard guard(metricSenderMutex_);
    if (!busy_) return;
    try {
        if (groups_.empty()) database_->groupEvents(groups_, Unsent, kGroupLimit);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::METRICS, "MetricSender::processBatch: %s", e.what());
        groups_.clear();
    }
    if (groups_.empty()) {
        endPass();
        return;
    }
    const std::string text = buildRequest(eventIds_);
    database_->markEventIDsAsInFlight(eventIds_);
    std::weak_ptr<MetricSender> weak = weak_from_this();
    request_ = sender_->createWithCallback(
        kMetricsApplicationId, text,
        [weak](const Json::Value& reply) {
            if (auto self = weak.lock()) self->onReply(reply);
        },
        [weak](Tarvo::Sender::Error error) {
            if (auto self = weak.lock()) self->onError(error);
        });
    // Sending under the lock is safe: an outcome is never delivered on the thread that sends.
    request_->send();
}

std::string MetricSender::buildRequest(std::vector<std::uint64_t>& ids) {
    ids.clear();
    MobMetSV::MetricRequestType request;
    request.setDeviceType(deviceTypeText_);
    while (!groups_.empty()) {
        auto group = groups_.front();
        std::size_t reported = 0;
        const bool full = buildEntry(request, *group, reported, ids);
        if (reported < group->times.size()) {
            group->times.erase(group->times.begin(), group->times.begin() + static_cast<std::ptrdiff_t>(reported));
            break;
        }
        groups_.pop_front();
        if (full) break;
    }
    std::string text;
    MobMetSV::Service::writeMetricRequest(request, text);
    return text;
}

bool MetricSender::buildEntry(MobMetSV::MetricRequestType& request, MetricEventGroup& group, std::size_t& reported,
                              std::vector<std::uint64_t>& ids) {
    MobMetSV::MetricEntryType entry;
    entry.setId(group.metricName);
    entry.setType(group.type);
    entry.setMeta(group.metaData);
    const std::size_t entries = request.getMetricList().size();
    std::size_t hits = 0;
    for (const auto& existing : request.getMetricList()) hits += existing.getTimes().size();
    std::vector<std::pair<std::int64_t, std::int32_t>> collapsed;
    groupEventTimes(group.times, collapsed);
    std::size_t position = 0;
    for (const auto& [second, count] : collapsed) {
        MobMetSV::MetricHitType hit;
        hit.setTime(second);
        hit.setCount(count);
        entry.getTimes().push_back(hit);
        // The occurrences of that second, wherever they lie in the group's order.
        for (std::size_t i = position; i < group.times.size(); ++i) {
            if (group.times[i].second == second) {
                ids.push_back(group.times[i].first);
                std::swap(group.times[i], group.times[position]);
                ++position;
            }
        }
        ++hits;
        if (512 * entries + 128 * hits > static_cast<std::size_t>(kRequestBudget)) {
            reported = position;
            request.getMetricList().push_back(entry);
            return true;
        }
    }
    reported = group.times.size();
    request.getMetricList().push_back(entry);
    return false;
}

void MetricSender::onReply(const Json::Value& reply) {
    bool accepted = false;
    try {
        MobMetSV::MetricResponseType response;
        accepted = MobMetSV::Service::readMetricResponse(reply, response) && response.getCode() == 0;
    } catch (const std::exception& e) {
        KXLOG_WARN(KXConsoleCategory::METRICS, "MetricSender: unreadable reply: %s", e.what());
    }
    // The events change status and the pass ends in one step: a kick that finds the events back
    // (or sent) also finds the sender free, instead of being turned away as "already sending".
    if (!accepted) {
        std::lock_guard guard(metricSenderMutex_);
        database_->markEventIDsAsUnsend(eventIds_);
        request_.reset();
        endPass();
        return;
    }
    const bool connected = sender_->isConnected();
    {
        std::lock_guard guard(metricSenderMutex_);
        database_->markEventIDsAsSent(eventIds_);
        eventIds_.clear();
        request_.reset();
        if (!busy_) return;  // cancelled meanwhile
        if (!connected || groups_.empty() || ++batchesSent_ > kMaxExtraBatches) {
            endPass();
            return;
        }
    }
    std::function<void()> gate;
    {
        std::lock_guard lock(nextBatchGateMutex);
        gate = nextBatchGate;
    }
    if (gate) gate();
    processBatch();
}

void MetricSender::onError(Tarvo::Sender::Error error) {
    KXLOG_ERROR(KXConsoleCategory::METRICS, "[MetricSender::_TarvoError] Response error with value : %d",
                static_cast<int>(error));
    std::lock_guard guard(metricSenderMutex_);
    database_->markEventIDsAsUnsend(eventIds_);
    request_.reset();
    endPass();
}

void MetricSender::endPass() {
    std::lock_guard guard(metricSenderMutex_);
    busy_ = false;
    batchesSent_ = 0;
    groups_.clear();
    eventIds_.clear();
}

void MetricSender::cancel() {
    std::lock_guard guard(metricSenderMutex_);
    if (!busy_) return;
    busy_ = false;
    batchesSent_ = 0;
    if (request_) request_->cancel();
    request_.reset();
    try {
        database_->markEventIDsAsUnsend(eventIds_);
    } catch (const std::exception&) {
    }
    groups_.clear();
    eventIds_.clear();
}

}  // namespace F2Metric
