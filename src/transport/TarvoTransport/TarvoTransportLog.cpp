#include "src/transport/TarvoTransport/TarvoTransportLog.h"

#include <algorithm>

#include "platform/foundation/Date.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransportLogObserver.h"

namespace {

// Compared by owner, without locking: taking a strong reference under the observers' lock could
// run an observer's destructor there, and a destructor that removes itself would deadlock.
bool tarvoLogSameObserver(const std::weak_ptr<TarvoTransportLogObserver>& held,
                          const std::shared_ptr<TarvoTransportLogObserver>& observer) {
    return !held.owner_before(observer) && !observer.owner_before(held);
}

}  // namespace

std::shared_ptr<TarvoTransportLog> TarvoTransportLog::create() {
    return std::shared_ptr<TarvoTransportLog>(new TarvoTransportLog());
}

TarvoTransportLog::TarvoTransportLog() : formatter_(platform::text::DateFormatter::create()) {
    // A fixed machine format: Gregorian digits whatever the user's locale, always UTC.
    formatter_->setLocale(platform::text::Locale::posix());
    formatter_->setTimeZone(platform::text::TimeZone::utc());
    formatter_->setDateFormat("yyyy/MM/dd HH:mm:ss.SSS");
}

TarvoTransportLog::~TarvoTransportLog() = default;

void TarvoTransportLog::message(const std::string& text) {
    KXLOG_INFO(KXConsoleCategory::TRANSPORT, "%@", text);

    std::string timestamp;
    {
        std::lock_guard<std::mutex> lock(formatterMutex_);
        timestamp = formatter_->string(platform::Date::now());
    }
    {
        std::lock_guard<std::mutex> lock(eventsMutex_);
        events_.push_back(timestamp + " " + text);
        while (events_.size() > kEventsMax) events_.pop_front();
    }
    std::vector<std::shared_ptr<TarvoTransportLogObserver>> observers;
    {
        std::lock_guard<std::mutex> lock(observersMutex_);
        observers.reserve(observers_.size());
        for (const auto& weakObserver : observers_) {
            if (auto observer = weakObserver.lock()) observers.push_back(std::move(observer));
        }
    }
    for (const auto& observer : observers) observer->transportLogDidReceiveEvents(*this, text, timestamp);
}

std::vector<std::string> TarvoTransportLog::events() const {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    return {events_.begin(), events_.end()};
}

void TarvoTransportLog::addObserver(const std::shared_ptr<TarvoTransportLogObserver>& observer) {
    if (!observer) return;
    std::lock_guard<std::mutex> lock(observersMutex_);
    std::erase_if(observers_, [](const auto& weakObserver) { return weakObserver.expired(); });
    for (const auto& weakObserver : observers_) {
        if (tarvoLogSameObserver(weakObserver, observer)) return;
    }
    observers_.push_back(observer);
}

void TarvoTransportLog::removeObserver(const std::shared_ptr<TarvoTransportLogObserver>& observer) {
    std::lock_guard<std::mutex> lock(observersMutex_);
    std::erase_if(observers_, [&observer](const auto& weakObserver) {
        return weakObserver.expired() || tarvoLogSameObserver(weakObserver, observer);
    });
}
