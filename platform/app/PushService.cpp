/*
 * Hands out a push token kept in the device home and passes notifications to the shared
 * Application, with in-memory records of registrations and deliveries. A registration uses up the
 * pending failure if there is one, otherwise reads or creates the token; it then records the
 * attempt and queues the answer. The mutex is held only while the records are touched, not during
 * file work or calls into Application.
 */
#include "platform/app/PushService.h"

#include <exception>
#include <mutex>
#include <utility>

#include "platform/app/Application.h"
#include "platform/app/SystemFolderFile.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Error.h"
#include "platform/security/Random.h"

namespace platform {

namespace {

constexpr const char* kPushTokenFile = "pushDeviceToken";
constexpr std::size_t kPushTokenSize = 32;
constexpr const char* kPushErrorDomain = "PushServiceErrorDomain";

}  // namespace

struct PushService::Impl {
    mutable std::mutex recordsMutex;  // guards every field below
    std::optional<Error> nextFailure;
    std::vector<Registration> registrations;
    std::vector<Value> deliveries;

    void reset() {
        std::lock_guard lock(recordsMutex);
        nextFailure.reset();
        registrations.clear();
        deliveries.clear();
    }
};

PushService::PushService() : impl_(std::make_unique<Impl>()) {}
PushService::~PushService() = default;

PushService& PushService::shared() {
    // Never destroyed: a registration may still be answered on the main queue while the process exits.
    static auto* service = new PushService();
    return *service;
}

void PushService::resetForTesting() { shared().impl_->reset(); }

Data PushService::deviceToken() const {
    // The System folder is the one the keychain key lives in: the device's, not the application's.
    auto path = DeviceHome::current().keychainKey().parent_path() / kPushTokenFile;
    // A stored token of any length other than 32 bytes fails the check and is replaced by a newly
    // made one.
    return SystemFolderFile::readOrCreate(
        path, [] { return security::randomBytes(kPushTokenSize); },
        [](const Data& bytes) { return bytes.size() == kPushTokenSize; });
}

void PushService::registerDevice() {
    std::optional<Error> failure;
    {
        std::lock_guard lock(impl_->recordsMutex);
        failure = std::move(impl_->nextFailure);
        // Moving from an optional leaves it engaged, so this reset is what limits the failure to
        // one registration.
        impl_->nextFailure.reset();
    }
    Data token;
    if (!failure) {
        try {
            token = deviceToken();
        } catch (const std::exception& e) {
            // An exception from the token file is turned into the same kind of failure answer as
            // one set with setFailure, so registerDevice's caller does not see it thrown.
            failure = Error(kPushErrorDomain, 1, Value::dictionary({{std::string(Error::kLocalizedDescriptionKey), e.what()}}));
        }
    }
    {
        std::lock_guard lock(impl_->recordsMutex);
        // Recorded before the answer is queued, so the attempt is already in registrations() when
        // the application hears of it.
        impl_->registrations.push_back({Date::now(), failure.has_value()});
    }
    // The block runs after this method may have returned, so it owns the error and the token.
    dispatch::Queue::main()->async([failure = std::move(failure), token = std::move(token)] {
        if (failure) {
            Application::shared().failRemoteNotificationRegistration(*failure);
        } else {
            Application::shared().receiveDeviceToken(token);
        }
    });
}

void PushService::setFailure(Error error) {
    std::lock_guard lock(impl_->recordsMutex);
    impl_->nextFailure = std::move(error);
}

std::vector<PushService::Registration> PushService::registrations() const {
    std::lock_guard lock(impl_->recordsMutex);
    return impl_->registrations;
}

void PushService::deliver(Value userInfo) {
    {
        std::lock_guard lock(impl_->recordsMutex);
        impl_->deliveries.push_back(userInfo);
    }
    // Called after the lock is released: the mutex is not recursive, and a handler that asked for
    // deliveries() under it would deadlock. The record is made first, so such a handler finds this
    // notification in the list.
    Application::shared().deliverRemoteNotification(userInfo);
}

void PushService::deliver(Value userInfo, FetchCompletion completion) {
    {
        std::lock_guard lock(impl_->recordsMutex);
        impl_->deliveries.push_back(userInfo);
    }
    Application::shared().deliverRemoteNotification(userInfo, std::move(completion));
}

std::vector<Value> PushService::deliveries() const {
    std::lock_guard lock(impl_->recordsMutex);
    return impl_->deliveries;
}

}  // namespace platform
