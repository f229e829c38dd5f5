#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;

// The auto-logging error service (application 352): records every {"triggerAlert": {"alertName",
// "logContent"}} it is sent and answers {"received": true}; anything else gets {"error": ...}.
class AutoLogErrorService {
public:
    static constexpr std::int32_t kApplicationId = 352;

    struct Alert {
        std::string alertName;
        std::string logContent;
    };

    static std::shared_ptr<AutoLogErrorService> install(TestGateway& gateway);
    std::vector<Alert> alerts() const;

private:
    mutable std::mutex alertsMutex_;  // guards alerts_
    std::vector<Alert> alerts_;
};

}  // namespace testgateway
