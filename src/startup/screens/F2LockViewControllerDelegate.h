#pragma once

#include <string>

// What the lock screen asks (the lock run level).
class F2LockViewControllerDelegate {
public:
    virtual ~F2LockViewControllerDelegate() = default;
    // Whether the password matches the stored hash for the user; answered at once.
    virtual bool unlockWithUsername(const std::string& username, const std::string& password) = 0;
    virtual void logoffAndWipeData() = 0;
    // The user has used up the offline guesses (F2PasswordGuessLimit, counted by the screen): the
    // stored hash is no longer checked; the delegate takes the V-Fob log-out road (secret and
    // password hash forgotten, data kept) so the next login asks for the V-Fob code.
    virtual void passwordGuessLimitReached(const std::string& username) = 0;
};
