#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

namespace platform::ui {
class ViewController;
}

// What the lock screen asks of the lock level.
class F2LockScreenActions {
public:
    virtual ~F2LockScreenActions() = default;
    // Whether the offline check passed.
    virtual bool unlockWithUsername(const std::string& username, const std::string& password) = 0;
    virtual void logoffAndWipeData() = 0;
    // The screen has counted the last allowed wrong password (F2PasswordGuessLimit).
    virtual void passwordGuessLimitReached(const std::string& username) = 0;
};

// The lock screen as the lock level drives it (made by the maker in F2StartupSlots).
class F2LockScreenSlot : public platform::Object {
public:
    virtual std::shared_ptr<platform::ui::ViewController> viewController() = 0;
    virtual void setActions(const std::shared_ptr<F2LockScreenActions>& actions) = 0;
};
