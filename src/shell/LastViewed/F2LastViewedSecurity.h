#pragma once

#include <memory>
#include <string>

#include "src/foundation/F2WeakList/F2WeakList.h"

class F2KeyValueStore;
class F2LastViewedSecurity;

namespace platform {
class Object;
}

// Told when the last viewed security is set. Observers are platform objects that also derive
// from this interface.
class F2LastViewedSecurityObserver {
public:
    virtual ~F2LastViewedSecurityObserver() = default;
    virtual void lastViewedSecurityDidChange(F2LastViewedSecurity& lastViewedSecurity) = 0;
};

// The security the user looked at last, kept in the user's key-value store (not mirrored to the
// server) so that it survives a restart; a new user starts with "AAPL US Equity". Observers are
// told synchronously, on the setter's thread, every time it is set. Main thread.
class F2LastViewedSecurity {
public:
    static constexpr const char* kContext = "F2LastViewedSecurityContext";
    static constexpr const char* kKey = "F2LastViewedSecurityKey";
    static constexpr const char* kDefaultTicker = "AAPL US Equity";

    static std::shared_ptr<F2LastViewedSecurity> create(std::shared_ptr<F2KeyValueStore> keyValueStore);

    const std::string& ticker() const { return ticker_; }
    // Stores and notifies, also when the security is the same as before.
    void setTicker(const std::string& ticker);

    void addObserver(const std::shared_ptr<platform::Object>& observer);
    void removeObserver(const std::shared_ptr<platform::Object>& observer);

    explicit F2LastViewedSecurity(std::shared_ptr<F2KeyValueStore> keyValueStore);

private:
    std::string ticker_;
    F2WeakList observers_;
    std::shared_ptr<F2KeyValueStore> keyValueStore_;
};
