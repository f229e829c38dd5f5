#pragma once

#include <cstdint>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/foundation/Object.h"
#include "platform/location/LocationManager.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class F2UserContext;
class TarvoTransport;

// Reports the device's position to the service (application id 325) while the user's switch
// ("locasvcEnableKey") is on, the system allows location use and the connection is
// authenticated. Before it reports, it asks the server whether the user may report at all; a yes
// holds for a day (in memory only). A fix is sent when it is less than 900 s old (either way) and
// more than 300 s after the last send the server acknowledged.
//
// Main thread: the connection-state calls, the user-defaults changes and the transport's replies
// arrive on other threads and are moved to the main queue before they touch anything.
class F2LocationService : public platform::Object,
                          public TarvoTransportConnectionStateObserver,
                          public platform::location::LocationManagerDelegate {
public:
    static constexpr std::int32_t kApplicationId = 325;
    static constexpr const char* kEnableKey = "locasvcEnableKey";
    static constexpr double kPrivilegeLifetime = 86400;
    static constexpr double kMinimumSendInterval = 300;
    static constexpr double kMaximumFixAge = 900;

    static std::shared_ptr<F2LocationService> create(std::weak_ptr<F2UserContext> userContext,
                                                     std::shared_ptr<TarvoTransport> transport);
    ~F2LocationService() override;

    void startService();
    void stopService();
    // Whether the service may start now / is running (so may stop).
    bool startAuthorization() const;
    bool stopAuthorization() const;
    // Whether the system allows location use or has not decided yet.
    static bool authorizationStatus();
    // Whether the server allowed reporting less than a day ago.
    bool hasPrivileged() const;
    bool isServiceStarted() const { return isServiceStarted_; }

    void sendPrivilegeRequest(const platform::location::Location& location);
    void sendLocation(const platform::location::Location& location);
    static platform::Data generatePrivilegeRequest();
    static platform::Data generateLocationRequest(double latitude, double longitude);
    void configureLocationManager();

    // Connection state 4 (authenticated) starts the service, every other state stops it.
    void tarvoTransportConnectionDidChangeState(int connectionState, int reachability) override;
    void userDefaultsDidChange();
    void didUpdateLocations(platform::location::LocationManager& manager,
                            const std::vector<platform::location::Location>& locations) override;
    void didUpdateToLocation(platform::location::LocationManager& manager,
                             const platform::location::Location& newLocation,
                             const std::optional<platform::location::Location>& oldLocation) override;
    void didFailWithError(platform::location::LocationManager& manager, const platform::Error& error) override;

    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    void setUserContext(std::weak_ptr<F2UserContext> userContext) { userContext_ = std::move(userContext); }
    const std::shared_ptr<platform::location::LocationManager>& locationManager() const { return locationManager_; }

    F2LocationService(std::weak_ptr<F2UserContext> userContext, std::shared_ptr<TarvoTransport> transport);

private:
    std::weak_ptr<F2LocationService> weakSelf();
    void privilegeReplied(const platform::Data& response, const platform::location::Location& location);

    bool isFirstLaunch_ = true;
    bool isServiceStarted_ = false;
    std::shared_ptr<TarvoTransport> transport_;
    std::shared_ptr<platform::location::LocationManager> locationManager_;
    double lastestUpdate_ = 0;       // when the last acknowledged position was sent (seconds since 1970)
    double privilegeTimestamp_ = 0;  // when the server last allowed reporting
    std::weak_ptr<F2UserContext> userContext_;
};
