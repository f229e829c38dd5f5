#pragma once

#include <memory>

class Security;

// Receives the recent securities of the store, most recent first, one call each. The security is
// made for the call; keep it (or copy its fields) to use it later.
class SecurityAreaCallback {
public:
    virtual ~SecurityAreaCallback() = default;
    virtual void addRecentSecurity(const std::shared_ptr<Security>& security) = 0;
};
