#pragma once

#include <memory>
#include <vector>

class Security;

// The securities that stand in while the user has chosen none: "AAPL:US" always, and "GOOG:US"
// after it on a tablet. Each call makes new objects (type 1, not in terminal form).
class SecurityiOSAppAdditions {
public:
    SecurityiOSAppAdditions() = delete;
    static std::vector<std::shared_ptr<Security>> defaultSecurities();
    // The first of defaultSecurities().
    static std::shared_ptr<Security> defaultSecurity();
};
