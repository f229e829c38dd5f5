#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/app/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/network/Reachability.h"

// The device context a usage event carries, "BL-<level>;BS-<state>;OR-<orientation>;CN-<network>"
// (for instance "BL-0.8;BS-CH;OR-PO;CN-WF"), kept up to date from the device's battery and
// orientation notifications and the reachability notification. Thread-safe.
class F2MetricContextProvider : public std::enable_shared_from_this<F2MetricContextProvider> {
public:
    static std::shared_ptr<F2MetricContextProvider> create();
    ~F2MetricContextProvider();

    void start();
    void stop();

    void setBatteryLevel(float level);
    void setBatteryState(platform::Device::BatteryState state);
    void setOrientation(platform::DeviceOrientation orientation);
    void setReachability(platform::Reachability::Status status);
    std::string currentContextString() const;

    struct Passkey;
    explicit F2MetricContextProvider(const Passkey&);

private:
    mutable std::mutex contextMutex_;  // guards the four codes
    std::string batteryLevel_ = "UNK";
    std::string batteryState_ = "UN";
    std::string orientation_ = "UN";
    std::string reachability_ = "NR";
    std::shared_ptr<platform::Reachability> internet_;
    platform::ObserverToken levelToken_, stateToken_, orientationToken_, reachabilityToken_;
};
