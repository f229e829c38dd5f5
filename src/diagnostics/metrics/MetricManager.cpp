#include "src/diagnostics/metrics/MetricManager.h"

#include <cmath>

#include "platform/foundation/Date.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricUsageSender.h"
#include "src/foundation/logging/KXConsole.h"

namespace F2Metric {

MetricManager::MetricManager(const std::string& databaseName, const std::string& databaseKey, DeviceType deviceType,
                             std::shared_ptr<Tarvo::Sender> sender)
    : database_(std::make_shared<MetricDatabase>(databaseName, databaseKey)),
      sender_(std::make_shared<MetricSender>(database_, deviceType, sender)),
      usageSender_(std::make_shared<MetricUsageSender>(database_, sender)) {}

MetricManager::~MetricManager() {
    setIsBeingWiped(true);
    sender_->cancel();
    usageSender_->cancel();
}

void MetricManager::addEvent(const std::shared_ptr<MetricEvent>& event) {
    if (!event || isBeingWiped()) return;
    try {
        database_->addEvents({event});
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::METRICS, "MetricManager::addEvent: %s", e.what());
        return;
    }
    if (event->type == MetricTypeError) process();
}

void MetricManager::process() {
    if (isBeingWiped()) return;
    sender_->process();
    usageSender_->process();
}

void MetricManager::setIsBeingWiped(bool wiped) {
    std::lock_guard guard(wipeMutex_);
    isBeingWiped_ = wiped;
}

bool MetricManager::isBeingWiped() const {
    std::lock_guard guard(wipeMutex_);
    return isBeingWiped_;
}

void MetricManager::kxaWipeDatabase() {
    setIsBeingWiped(true);
    sender_->cancel();
    usageSender_->cancel();
    database_->kxaDisconnectAndWipeDatabase();
}

void MetricManager::deleteAllData() { database_->deleteAllData(); }

void MetricManager::wipeDatabase(const std::string& name) { MetricDatabase::wipeDatabase(name); }

std::shared_ptr<MetricEvent> MetricManager::fabricateEvent(MetricType type) {
    switch (type) {
        case MetricTypeEvent: return std::make_shared<MetricEvent>();
        case MetricTypeError: return std::make_shared<MetricErrorEvent>();
        case MetricTypeException: return std::make_shared<MetricExceptionEvent>();
        case MetricTypeUsage: return std::make_shared<MetricUsageEvent>();
    }
    return nullptr;
}

namespace {

std::shared_ptr<MetricEvent> madeNow(MetricType type, const std::string& name) {
    auto event = MetricManager::fabricateEvent(type);
    event->timeStamp = static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970));
    event->setMetricName(name);
    return event;
}

}  // namespace

std::shared_ptr<MetricEvent> MetricManager::createEvent(const std::string& name) { return madeNow(MetricTypeEvent, name); }
std::shared_ptr<MetricEvent> MetricManager::createUsageEvent(const std::string& name) {
    return madeNow(MetricTypeUsage, name);
}
std::shared_ptr<MetricEvent> MetricManager::createErrorEvent(const std::string& name) {
    return madeNow(MetricTypeError, name);
}

}  // namespace F2Metric
