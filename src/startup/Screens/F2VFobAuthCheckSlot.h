#pragma once

#include <memory>

class F2VFobAuthCheck;

// The hardware-token re-authentication check as the authentication and login levels use it.
class F2VFobAuthCheckSlot {
public:
    virtual ~F2VFobAuthCheckSlot() = default;
    // The check itself, handed to the user context (null until it is built).
    virtual std::shared_ptr<F2VFobAuthCheck> check() { return nullptr; }
    // A login with the V-Fob code happened now.
    virtual void userDidVFobLogin() {}
    // The stored user changed (log-off with wipe, or a login as someone else): the record of an
    // earlier V-Fob login belongs to the previous user and goes.
    virtual void userDidChange() {}
    // The application became active: show a due reminder.
    virtual void displayWarningIfRequired() {}
};

// What the check calls when the user chose to end the session to enter the code.
class F2VFobAuthCheckDelegate {
public:
    virtual ~F2VFobAuthCheckDelegate() = default;
    virtual void vfobAuthCheckShouldLogoutUser() = 0;
};
