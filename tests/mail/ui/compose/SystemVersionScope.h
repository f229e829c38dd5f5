#pragma once

#include <string>

#include "platform/app/Device.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"

namespace compose_test {

// The device reports `version` for as long as this lives, then what it reported before; the
// kept version numbers follow both ways.
class SystemVersionScope {
public:
    explicit SystemVersionScope(const std::string& version) : before_(platform::Device::current().systemVersion()) { set(version); }
    ~SystemVersionScope() { set(before_); }
    SystemVersionScope(const SystemVersionScope&) = delete;
    SystemVersionScope& operator=(const SystemVersionScope&) = delete;

private:
    static void set(const std::string& version) {
        platform::Device::current().setSystemVersion(version);
        F2DeviceSystemVersionResetForTesting();
    }
    std::string before_;
};

}  // namespace compose_test
