#pragma once

#include <cstdint>
#include <memory>

class F2FilePrivilegeRequestDelegate;
class F2TransactionRequest;

extern const char* const kF2FilePrivilegeRequestDomain;  // "kF2FilePrivilegeRequestDomain"

// Asks the service whether the user holds the file privilege ("fileIsEnabled" on application 201,
// never from the cache).
class F2FilePrivilegeRequest {
public:
    static constexpr std::int32_t kApplicationId = 201;
    static std::shared_ptr<F2TransactionRequest> filePrivilegeRequestWithDelegate(
        std::weak_ptr<F2FilePrivilegeRequestDelegate> delegate);
};
