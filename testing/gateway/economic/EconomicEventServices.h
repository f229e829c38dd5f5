#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// The demo economic event service (docs/economic.md): {"eventDetailRequest":{"scheduleId":"17"}}
// (or "18", the releases of the demo economic alerts) → {"eventDetailResponse":{"eventDetails":
// {...}}}; any other schedule {"errorResponse":{"code":1,"message":"Unknown schedule"}}.
// Scripting: "silent" leaves every request unanswered. Bodies are recorded.
class EconomicEventServices : public std::enable_shared_from_this<EconomicEventServices> {
public:
    static constexpr std::int32_t kApplicationId = 356;

    static std::shared_ptr<EconomicEventServices> install(TestGateway& gateway);

    std::vector<std::string> requests() const;
    void setFault(const std::string& fault);

    std::optional<Reply> answer(const std::string& body);

    struct Passkey;
    explicit EconomicEventServices(const Passkey&);

private:
    mutable std::mutex economicEventMutex_;  // guards the fields below
    std::vector<std::string> requests_;
    std::string fault_;
};

struct EconomicEventServices::Passkey {
private:
    Passkey() = default;
    friend class EconomicEventServices;
};

}  // namespace testgateway
