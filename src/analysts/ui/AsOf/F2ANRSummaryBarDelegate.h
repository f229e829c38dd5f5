#pragma once

#include <memory>

namespace platform {
class Object;
}

// Told when the summary bar's calendar button is tapped (the button is the sender).
class F2ANRSummaryBarDelegate {
public:
    virtual ~F2ANRSummaryBarDelegate() = default;
    virtual void onDateButtonSelected(const std::shared_ptr<platform::Object>& sender) = 0;
};
