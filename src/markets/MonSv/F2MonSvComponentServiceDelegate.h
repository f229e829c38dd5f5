#pragma once

#include <string>

namespace platform {
class Value;
}

// What the component service reports, on the thread the data requester answers on (the stored
// answer inside the request call, the live answer and failures on a background queue).
class F2MonSvComponentServiceDelegate {
public:
    virtual ~F2MonSvComponentServiceDelegate() = default;
    // The "componentsResponse" object.
    virtual void didGetComponentsReponse(const platform::Value& componentsResponse) = 0;
    virtual void didEncounterError(const std::string& message, int failCode) = 0;
};
