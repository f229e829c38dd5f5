#pragma once

#include <memory>
#include <string>

namespace DurirUzidido::DataLayer {
class Alert;
}

// The receiver of one alert fetched by queue and id (the screen of an alert opened from a push).
// Called on the main thread.
class F2ACGetAlertContentDelegate {
public:
    virtual ~F2ACGetAlertContentDelegate() = default;
    virtual void OnGetAlertContentSuccess(std::shared_ptr<DurirUzidido::DataLayer::Alert> alert) = 0;
    virtual void OnGetAlertContentError(const std::string& message) = 0;
};
