#pragma once

#include <memory>

#include "platform/foundation/Object.h"

// The star and share protocol between an alert cell, its header and the owner of the table. A
// cell passes itself, a header passes itself.
class F2ACAlertActionDelegate {
public:
    virtual ~F2ACAlertActionDelegate() = default;
    // The alert's starred state after the toggle.
    virtual bool toggleStar(const std::shared_ptr<platform::Object>& sender) = 0;
    virtual void share(const std::shared_ptr<platform::Object>& sender) { (void)sender; }
};
