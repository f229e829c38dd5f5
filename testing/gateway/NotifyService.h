#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;

// The demo notification service: it answers push-token registrations (application 311) and holds
// the private key that matches the certificate the client encrypts device tokens with.
class NotifyService : public std::enable_shared_from_this<NotifyService> {
public:
    static constexpr std::int32_t kApplicationId = 311;

    struct Registration {
        std::string name;
        std::string encodedForService;
        std::string bytes;                              // as sent: lower-case hex, empty to withdraw
        std::optional<std::vector<std::uint8_t>> token;  // decrypted; nothing when withdrawn or unreadable
    };

    // Serves application 311 on `gateway`: each registration is recorded and answered "0"; a
    // request that is no registration gets "1|Bad request".
    static std::shared_ptr<NotifyService> install(TestGateway& gateway);
    std::vector<Registration> registrations() const;
    // While set, a withdrawal (empty "bytes") is refused with "1|Cannot Log Out" and not recorded.
    void setRefuseWithdrawal(bool refuse);

    // The device token inside a registration's "bytes" (lower-case hex of an RSA PKCS#1 v1.5
    // block); nothing when it does not decrypt.
    static std::optional<std::vector<std::uint8_t>> decryptToken(const std::string& hexBytes);

private:
    mutable std::mutex mRegistrationsMutex;  // guards mRegistrations and mRefuseWithdrawal
    std::vector<Registration> mRegistrations;
    bool mRefuseWithdrawal = false;
};

}  // namespace testgateway
