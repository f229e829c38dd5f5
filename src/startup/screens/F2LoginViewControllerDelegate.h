#pragma once

#include <optional>
#include <string>

// What the login screen hands its typed values to (the login run level), in this order.
class F2LoginViewControllerDelegate {
public:
    virtual ~F2LoginViewControllerDelegate() = default;
    // The V-Fob code is none when the V-Fob field is hidden (password mode).
    virtual void loginWithUsername(const std::string& username, const std::string& password,
                                   const std::optional<std::string>& vfob) = 0;
    virtual void logoffAndWipeData() = 0;
    virtual void sendDiagnosticsLog() = 0;
};
