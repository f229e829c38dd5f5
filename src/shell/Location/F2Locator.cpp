#include "src/shell/Location/F2Locator.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"

std::shared_ptr<F2Locator> F2Locator::currentLocationWithAccuracy(double accuracy, double timeout,
                                                                  std::weak_ptr<F2LocatorDelegate> delegate) {
    auto locator = create(accuracy);
    locator->setDelegate(std::move(delegate));
    locator->startWithTimeout(timeout);
    return locator;
}

std::shared_ptr<F2Locator> F2Locator::create(double accuracy) { return std::make_shared<F2Locator>(accuracy); }

F2Locator::F2Locator(double accuracy) : accuracy_(accuracy) {}

F2Locator::~F2Locator() {
    platform::RunLoop::current().cancelPerforms(this);
    if (manager_) {
        manager_->setDelegate({});
        manager_->stopUpdatingLocation();
    }
}

void F2Locator::startWithTimeout(double timeout) {
    if (manager_) manager_->setDelegate({});
    manager_ = platform::location::LocationManager::create();
    manager_->setDelegate(std::static_pointer_cast<platform::location::LocationManagerDelegate>(shared_from_this()));
    manager_->setDesiredAccuracy(accuracy_);
    manager_->startUpdatingLocation();
    cancelTimeout();
    std::weak_ptr<F2Locator> weak = shared_from_this();
    platform::RunLoop::current().performAfter(
        timeout,
        [weak] {
            if (auto self = weak.lock()) self->fireTimeout();
        },
        this);
}

void F2Locator::cancelTimeout() { platform::RunLoop::current().cancelPerforms(this); }

void F2Locator::fireTimeout() {
    cancelTimeout();
    if (manager_) manager_->stopUpdatingLocation();
    // The manager stays, with this locator as its delegate.
    if (auto delegate = delegate_.lock()) delegate->locatorReceivedError(*this, platform::Error("F2Locator", 1));
}

void F2Locator::dropManager() {
    manager_->stopUpdatingLocation();
    manager_->setDelegate({});
    manager_.reset();
}

void F2Locator::didUpdateToLocation(platform::location::LocationManager& manager,
                                    const platform::location::Location& newLocation,
                                    const std::optional<platform::location::Location>& oldLocation) {
    (void)oldLocation;
    if (&manager != manager_.get()) return;
    const double age = platform::Date::now().timeIntervalSince(newLocation.timestamp);
    if (age >= kMaximumFixAge) return;  // a cached fix; keep looking
    cancelTimeout();
    auto keep = shared_from_this();  // the delegate may drop the locator
    dropManager();
    if (auto delegate = delegate_.lock()) delegate->locatorReceivedLocation(*this, newLocation);
}

void F2Locator::didFailWithError(platform::location::LocationManager& manager, const platform::Error& error) {
    if (&manager != manager_.get()) return;
    cancelTimeout();
    const platform::Error reported =
        platform::location::LocationManager::authorizationStatus() == platform::location::AuthorizationStatus::denied
            ? platform::Error(kF2LocatorErrorDomain, kF2LocationUserDeniedError)
            : error;
    auto keep = shared_from_this();
    dropManager();
    if (auto delegate = delegate_.lock()) delegate->locatorReceivedError(*this, reported);
}
