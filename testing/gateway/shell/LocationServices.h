#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// The location service (application id 325, JSON): {"allowLocasvcRequest": "autofill"} is
// answered {"allowLocasvcResponse": <bool>} by the user's permission (true unless set);
// {"pullRequest": {"request": {"latitude": <n>, "longitude": <n>}}} is recorded and answered {}.
// Anything else is answered {"error": "<reason>"}. Users are matched as the gateway names them.
class LocationServices : public std::enable_shared_from_this<LocationServices> {
public:
    static constexpr std::int32_t kApplicationId = 325;

    struct Report {
        std::string user;
        double latitude = 0;
        double longitude = 0;
    };

    static std::shared_ptr<LocationServices> install(TestGateway& gateway);

    void setPermission(const std::string& user, bool allowed);
    // Silences the service: requests are recorded but not answered.
    void setAnswering(bool answering);
    std::vector<Report> reports() const;
    int permissionRequests() const;

    struct Passkey;
    explicit LocationServices(const Passkey&);

private:
    std::optional<Reply> answer(const GatewayFrame& request, const SessionInfo& session);

    mutable std::mutex locationMutex_;  // guards everything below
    std::map<std::string, bool> permissions_;
    std::vector<Report> reports_;
    int permissionRequests_ = 0;
    bool answering_ = true;
};

struct LocationServices::Passkey {
private:
    Passkey() = default;
    friend class LocationServices;
};

}  // namespace testgateway
