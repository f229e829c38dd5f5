#include "src/shell/Location/F2LocationService.h"

#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ThreadChecker.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

constexpr auto kLocationCategory = static_cast<KXConsoleCategory>(38);
constexpr int kConnectionAuthenticated = 4;

std::string textOf(const platform::Data& data) { return std::string(data.begin(), data.end()); }

platform::Data dataOf(const std::string& text) { return platform::Data(text.begin(), text.end()); }

// Runs `block` on the main queue, holding the service weakly.
void onMainWith(std::weak_ptr<F2LocationService> weak, std::function<void(F2LocationService&)> block) {
    platform::dispatch::Queue::main()->async([weak = std::move(weak), block = std::move(block)] {
        if (auto self = weak.lock()) block(*self);
    });
}

void logTransportError(std::int32_t applicationId, const platform::Data& payload, int code) {
    KXLOG_ERROR(kLocationCategory, "error recieved:appid %d, data: %@, error code:%d", applicationId, textOf(payload),
                code);
}

}  // namespace

std::shared_ptr<F2LocationService> F2LocationService::create(std::weak_ptr<F2UserContext> userContext,
                                                             std::shared_ptr<TarvoTransport> transport) {
    platform::assertMainThread("F2LocationService::create");
    auto service = std::make_shared<F2LocationService>(std::move(userContext), std::move(transport));
    std::weak_ptr<F2LocationService> weak = service;
    service->locationManager_->setDelegate(std::static_pointer_cast<platform::location::LocationManagerDelegate>(service));
    platform::NotificationCenter::defaultCenter().addObserver(
        service, platform::UserDefaults::didChangeNotification, [weak](const platform::Notification&) {
            // Posted on whichever thread changed the defaults.
            onMainWith(weak, [](F2LocationService& self) { self.userDefaultsDidChange(); });
        });
    return service;
}

F2LocationService::F2LocationService(std::weak_ptr<F2UserContext> userContext, std::shared_ptr<TarvoTransport> transport)
    : transport_(std::move(transport)),
      locationManager_(platform::location::LocationManager::create()),
      userContext_(std::move(userContext)) {}

F2LocationService::~F2LocationService() {
    if (isServiceStarted_) locationManager_->stopUpdatingLocation();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::weak_ptr<F2LocationService> F2LocationService::weakSelf() {
    return std::static_pointer_cast<F2LocationService>(shared_from_this());
}

bool F2LocationService::authorizationStatus() {
    using platform::location::AuthorizationStatus;
    const auto status = platform::location::LocationManager::authorizationStatus();
    return status == AuthorizationStatus::authorizedAlways || status == AuthorizationStatus::notDetermined;
}

bool F2LocationService::startAuthorization() const {
    return !isServiceStarted_ && platform::UserDefaults::standard().boolValue(kEnableKey) && authorizationStatus() &&
           (isFirstLaunch_ || platform::location::LocationManager::locationServicesEnabled());
}

bool F2LocationService::stopAuthorization() const { return isServiceStarted_; }

void F2LocationService::configureLocationManager() {
    locationManager_->setDesiredAccuracy(platform::location::kAccuracyKilometer);
    locationManager_->setDistanceFilter(500);
}

void F2LocationService::startService() {
    platform::assertMainThread("F2LocationService::startService");
    if (!startAuthorization()) {
        KXLOG_WARN(kLocationCategory, "User not eligable to submit location");
        return;
    }
    configureLocationManager();
    locationManager_->startUpdatingLocation();
    isFirstLaunch_ = false;
    isServiceStarted_ = true;
}

void F2LocationService::stopService() {
    platform::assertMainThread("F2LocationService::stopService");
    if (!stopAuthorization()) return;
    locationManager_->stopUpdatingLocation();
    isServiceStarted_ = false;
}

bool F2LocationService::hasPrivileged() const {
    return privilegeTimestamp_ > 0 &&
           platform::Date::now().secondsSince1970 - privilegeTimestamp_ < kPrivilegeLifetime;
}

platform::Data F2LocationService::generatePrivilegeRequest() {
    return dataOf(platform::JsonSerialization::write(platform::Value::dictionary({{"allowLocasvcRequest", "autofill"}})));
}

platform::Data F2LocationService::generateLocationRequest(double latitude, double longitude) {
    const platform::Value request = platform::Value::dictionary(
        {{"pullRequest", platform::Value::dictionary({{"request", platform::Value::dictionary({{"latitude", latitude},
                                                                                              {"longitude", longitude}})}})}});
    return dataOf(platform::JsonSerialization::write(request));
}

void F2LocationService::sendPrivilegeRequest(const platform::location::Location& location) {
    platform::assertMainThread("F2LocationService::sendPrivilegeRequest");
    if (hasPrivileged()) {
        sendLocation(location);
        return;
    }
    if (!transport_) return;
    auto weak = weakSelf();
    transport_->enqueueRequestForAppId(
        kApplicationId, 0, generatePrivilegeRequest(),
        [weak, location](std::int32_t, const platform::Data&, const platform::Data& response, platform::Date) {
            onMainWith(weak, [response, location](F2LocationService& self) { self.privilegeReplied(response, location); });
        },
        logTransportError);
}

void F2LocationService::privilegeReplied(const platform::Data& response, const platform::location::Location& location) {
    const std::string text = textOf(response);
    KXLOG_INFO(kLocationCategory, "request recieved: %@", text);
    platform::Value reply;
    try {
        reply = platform::JsonSerialization::parse(text);
    } catch (const std::exception& e) {
        KXLOG_WARN(kLocationCategory, "%@", std::string(e.what()));
        return;
    }
    const platform::Value* allowed = reply.isDictionary() ? reply.find("allowLocasvcResponse") : nullptr;
    if (allowed && allowed->boolValue()) {
        privilegeTimestamp_ = platform::Date::now().secondsSince1970;
        sendLocation(location);
    }
}

void F2LocationService::sendLocation(const platform::location::Location& location) {
    platform::assertMainThread("F2LocationService::sendLocation");
    const double now = platform::Date::now().secondsSince1970;
    const double age = std::trunc(now - location.timestamp.secondsSince1970);
    if (std::fabs(age) >= kMaximumFixAge) return;
    if (!(now - lastestUpdate_ > kMinimumSendInterval)) return;
    if (!transport_) return;
    auto weak = weakSelf();
    transport_->enqueueRequestForAppId(
        kApplicationId, 0, generateLocationRequest(location.latitude, location.longitude),
        [weak, now](std::int32_t, const platform::Data&, const platform::Data& response, platform::Date) {
            onMainWith(weak, [response, now](F2LocationService& self) {
                KXLOG_INFO(kLocationCategory, "data recieved: %@", textOf(response));
                // Only an answered send counts; it counts from when it was made.
                self.lastestUpdate_ = now;
            });
        },
        logTransportError);
}

void F2LocationService::tarvoTransportConnectionDidChangeState(int connectionState, int reachability) {
    (void)reachability;
    onMainWith(weakSelf(), [connectionState](F2LocationService& self) {
        if (connectionState == kConnectionAuthenticated) {
            self.startService();
        } else {
            self.stopService();
        }
    });
}

void F2LocationService::userDefaultsDidChange() {
    platform::assertMainThread("F2LocationService::userDefaultsDidChange");
    if (platform::UserDefaults::standard().boolValue(kEnableKey)) {
        // Only a change that can start the service is worth its warning.
        if (!isServiceStarted_) startService();
    } else {
        stopService();
    }
}

void F2LocationService::didUpdateLocations(platform::location::LocationManager& manager,
                                           const std::vector<platform::location::Location>& locations) {
    (void)manager;
    if (!locations.empty()) sendPrivilegeRequest(locations.back());
}

void F2LocationService::didUpdateToLocation(platform::location::LocationManager& manager,
                                            const platform::location::Location& newLocation,
                                            const std::optional<platform::location::Location>& oldLocation) {
    (void)manager, (void)oldLocation;
    sendPrivilegeRequest(newLocation);
}

void F2LocationService::didFailWithError(platform::location::LocationManager& manager, const platform::Error& error) {
    (void)manager;
    if (error.code == platform::location::kErrorDenied) stopService();
}
