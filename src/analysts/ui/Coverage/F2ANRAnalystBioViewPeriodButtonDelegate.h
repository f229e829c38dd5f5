#pragma once

#include <memory>

namespace platform {
class Object;
}

// Told of a tap on the analyst head's period button (the button is the sender).
class F2ANRAnalystBioViewPeriodButtonDelegate {
public:
    virtual ~F2ANRAnalystBioViewPeriodButtonDelegate() = default;
    virtual void selectPeriod(const std::shared_ptr<platform::Object>& sender) = 0;
};
