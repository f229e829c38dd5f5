#pragma once

#include <string>

// What the lock screen asks (the lock run level).
class F2LockViewControllerDelegate {
public:
    virtual ~F2LockViewControllerDelegate() = default;
    // Whether the password matches the stored hash for the user; answered at once. The offline
    // guess limit (F2PasswordGuessLimit) is the delegate's to count.
    virtual bool unlockWithUsername(const std::string& username, const std::string& password) = 0;
    virtual void logoffAndWipeData() = 0;
};
