#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

namespace platform::ui {
class ViewController;
}
class F2ModalLoadingView;

// A refused login as the login screen shows it ("Login Error" with the message).
struct F2LoginError {
    // The domain of the error value the login screen is given: code 2 a refused login, 1 a login
    // that needs the V-Fob code.
    static constexpr const char* kDomain = "com.kestrolan.mobile.authentication";
    int code = 0;
    std::string message;
    bool vfobRequired = false;
};

// What the login screen asks of the login level. `vfob` is present exactly when the screen showed
// its V-Fob field (an empty code is a code).
class F2LoginScreenActions {
public:
    virtual ~F2LoginScreenActions() = default;
    virtual void loginWithUsername(const std::string& username, const std::string& password,
                                   const std::optional<std::string>& vfob) = 0;
    virtual void logoffAndWipeData() = 0;
    virtual void sendDiagnosticsLog() = 0;
};

// The login screen as the run levels drive it. The screen itself lives above the levels; the
// composition root installs a maker (F2StartupSlots) that wraps it in this interface.
class F2LoginScreenSlot : public platform::Object {
public:
    virtual std::shared_ptr<platform::ui::ViewController> viewController() = 0;
    virtual void setActions(const std::shared_ptr<F2LoginScreenActions>& actions) = 0;
    virtual void updateUsername(const std::optional<std::string>& username, bool hasSharedSecret) = 0;
    virtual void authenticationSucceeded() = 0;
    virtual void authenticationFailed(const F2LoginError& error) = 0;
    // The screen's own loading overlay (its text can be set), or null.
    virtual std::shared_ptr<F2ModalLoadingView> loadingView() = 0;
};
