#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/location/LocationManager.h"

class F2Locator;

constexpr const char* kF2LocatorErrorDomain = "F2LocatorErrorDomain";
constexpr int kF2LocationUserDeniedError = -100;

// Told once how a lookup ended.
class F2LocatorDelegate {
public:
    virtual ~F2LocatorDelegate() = default;
    virtual void locatorReceivedLocation(F2Locator& locator, const platform::location::Location& location) = 0;
    virtual void locatorReceivedError(F2Locator& locator, const platform::Error& error) = 0;
};

// Finds the device's position once, with a wanted accuracy and a time-out. Cached fixes a minute
// old or older are passed over; denied access ends with kF2LocationUserDeniedError; the time-out
// ends with an error of domain "F2Locator", code 1. The caller keeps the locator until its
// delegate has been told. Thread of creation (its run loop).
class F2Locator : public platform::location::LocationManagerDelegate, public std::enable_shared_from_this<F2Locator> {
public:
    static constexpr double kMaximumFixAge = 60;

    static std::shared_ptr<F2Locator> currentLocationWithAccuracy(double accuracy, double timeout,
                                                                  std::weak_ptr<F2LocatorDelegate> delegate);
    static std::shared_ptr<F2Locator> create(double accuracy);
    ~F2Locator() override;

    void setDelegate(std::weak_ptr<F2LocatorDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2LocatorDelegate> delegate() const { return delegate_.lock(); }
    double accuracy() const { return accuracy_; }
    // The manager of the running (or timed-out) lookup; none when done or idle.
    const std::shared_ptr<platform::location::LocationManager>& manager() const { return manager_; }

    void startWithTimeout(double timeout);
    void cancelTimeout();
    void fireTimeout();

    void didUpdateToLocation(platform::location::LocationManager& manager,
                             const platform::location::Location& newLocation,
                             const std::optional<platform::location::Location>& oldLocation) override;
    void didFailWithError(platform::location::LocationManager& manager, const platform::Error& error) override;

    explicit F2Locator(double accuracy);

private:
    void dropManager();

    double accuracy_;
    std::shared_ptr<platform::location::LocationManager> manager_;
    std::weak_ptr<F2LocatorDelegate> delegate_;
};
