#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// The hardware-token policy service (application id 313, JSON): {"promptForVfob": {}} is answered
// {"promptForVfobResponse": {"enabled", "checkInterval", "promptInterval", "expiryInterval"}} with
// the session user's policy (prompting off unless set). Tests can make it answer with an error
// object or with bytes that are no JSON. Users are matched case-blind.
class VFobPolicyService : public std::enable_shared_from_this<VFobPolicyService> {
public:
    static constexpr std::int32_t kApplicationId = 313;

    struct Policy {
        bool enabled = false;
        double checkInterval = 0;
        double promptInterval = 0;
        double expiryInterval = 0;
    };
    enum class Mode { Policy, ErrorReply, Unreadable };

    static std::shared_ptr<VFobPolicyService> install(TestGateway& gateway);

    void setPolicy(const std::string& user, Policy policy);
    void setMode(Mode mode);
    int requestCount() const;

    struct Passkey;
    explicit VFobPolicyService(const Passkey&);

private:
    std::optional<Reply> answer(const GatewayFrame& request, const SessionInfo& session);

    mutable std::mutex policyMutex_;  // guards everything below
    std::map<std::string, Policy> policies_;
    Mode mode_ = Mode::Policy;
    int requests_ = 0;
};

struct VFobPolicyService::Passkey {
private:
    Passkey() = default;
    friend class VFobPolicyService;
};

}  // namespace testgateway
