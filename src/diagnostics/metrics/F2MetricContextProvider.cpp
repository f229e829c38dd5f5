/*
 * Keeps four short codes for battery level, battery state, orientation and network, and joins them
 * into one context string on request. Starting reads the current values once and then registers
 * observers whose callbacks feed the same setters. The setters and the string builder share one
 * mutex, so notifications and readers may run on different threads. Callbacks reach the object
 * through weak pointers, which requires it to be owned by a shared_ptr before it is started.
 */
#include "src/diagnostics/metrics/F2MetricContextProvider.h"

#include <cstdio>

// Defined in this source file alone, so code elsewhere cannot make one and has to use create(),
// although the constructor is public for make_shared.
struct F2MetricContextProvider::Passkey {};

std::shared_ptr<F2MetricContextProvider> F2MetricContextProvider::create() {
    auto provider = std::make_shared<F2MetricContextProvider>(Passkey{});
    // Cannot move into the constructor: weak_from_this() yields an empty pointer until a
    // shared_ptr owns the object, and the observers would then never find it.
    provider->start();
    return provider;
}

F2MetricContextProvider::F2MetricContextProvider(const Passkey&) {}

F2MetricContextProvider::~F2MetricContextProvider() { stop(); }

void F2MetricContextProvider::start() {
    auto& device = platform::Device::current();
    device.setBatteryMonitoringEnabled(true);
    setBatteryLevel(device.batteryLevel());
    setBatteryState(device.batteryState());
    setOrientation(device.orientation());
    internet_ = platform::Reachability::forInternet();
    // Without a reachability object the code keeps its initial "NR".
    if (internet_) setReachability(internet_->status());
    auto& center = platform::NotificationCenter::defaultCenter();
    // The tokens are members, so callbacks holding a strong pointer could keep the provider alive
    // and its destructor, which ends the observing, from running.
    std::weak_ptr<F2MetricContextProvider> weak = weak_from_this();
    levelToken_ = center.addObserver(platform::Device::kBatteryLevelDidChangeNotification,
                                     [weak](const platform::Notification&) {
                                         if (auto self = weak.lock())
                                             self->setBatteryLevel(platform::Device::current().batteryLevel());
                                     });
    stateToken_ = center.addObserver(platform::Device::kBatteryStateDidChangeNotification,
                                     [weak](const platform::Notification&) {
                                         if (auto self = weak.lock())
                                             self->setBatteryState(platform::Device::current().batteryState());
                                     });
    orientationToken_ = center.addObserver(platform::Device::kOrientationDidChangeNotification,
                                           [weak](const platform::Notification&) {
                                               if (auto self = weak.lock())
                                                   self->setOrientation(platform::Device::current().orientation());
                                           });
    reachabilityToken_ = center.addObserver(
        platform::Reachability::kChangedNotification, [weak](const platform::Notification& notification) {
            auto self = weak.lock();
            if (!self) return;
            // The cast is unchecked and relies on this notification carrying a Reachability; a
            // null object is skipped.
            auto reachability = std::static_pointer_cast<const platform::Reachability>(notification.object);
            if (reachability) self->setReachability(reachability->status());
        });
}

// Runs again from the destructor after an explicit call. The codes are not reset, so the context
// string goes on giving the last known values.
void F2MetricContextProvider::stop() {
    levelToken_.reset();
    stateToken_.reset();
    orientationToken_.reset();
    reachabilityToken_.reset();
    platform::Device::current().setBatteryMonitoringEnabled(false);
}

void F2MetricContextProvider::setBatteryLevel(float level) {
    std::string code = "UNK";
    // Values outside 0 to 1, and NaN, which fails both comparisons, stay "UNK". One decimal is
    // kept, so 0.84 gives "0.8" and 0.96 gives "1.0".
    if (level >= 0.0f && level <= 1.0f) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(level));
        code = buffer;
    }
    // The code is worked out before locking, so the mutex is held just for the assignment.
    std::lock_guard guard(contextMutex_);
    batteryLevel_ = code;
}

void F2MetricContextProvider::setBatteryState(platform::Device::BatteryState state) {
    std::string code;
    switch (state) {
        case platform::Device::BatteryState::Unknown: code = "UN"; break;
        case platform::Device::BatteryState::Unplugged: code = "NP"; break;
        // A full battery and a charging one are reported alike.
        case platform::Device::BatteryState::Charging:
        case platform::Device::BatteryState::Full: code = "CH"; break;
        default: code = "ER";
    }
    std::lock_guard guard(contextMutex_);
    batteryState_ = code;
}

void F2MetricContextProvider::setOrientation(platform::DeviceOrientation orientation) {
    // Stays "UN" for any orientation other than the two portrait and two landscape values.
    std::string code = "UN";
    if (orientation == platform::DeviceOrientation::Portrait ||
        orientation == platform::DeviceOrientation::PortraitUpsideDown)
        code = "PO";
    else if (orientation == platform::DeviceOrientation::LandscapeLeft ||
             orientation == platform::DeviceOrientation::LandscapeRight)
        code = "LA";
    std::lock_guard guard(contextMutex_);
    orientation_ = code;
}

void F2MetricContextProvider::setReachability(platform::Reachability::Status status) {
    std::string code;
    switch (status) {
        case platform::Reachability::Status::NotReachable: code = "NR"; break;
        case platform::Reachability::Status::WiFi: code = "WF"; break;
        case platform::Reachability::Status::Mobile: code = "CL"; break;
        default: code = "ER";
    }
    std::lock_guard guard(contextMutex_);
    reachability_ = code;
}

std::string F2MetricContextProvider::currentContextString() const {
    // One lock spans the four reads, so a setter cannot change a code while the string is being
    // put together. With nothing read yet the result is "BL-UNK;BS-UN;OR-UN;CN-NR".
    std::lock_guard guard(contextMutex_);
    return "BL-" + batteryLevel_ + ";BS-" + batteryState_ + ";OR-" + orientation_ + ";CN-" + reachability_;
}
