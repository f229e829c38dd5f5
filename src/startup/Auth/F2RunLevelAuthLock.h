#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/startup/RunLevel/F2RunLevelSession.h"
#include "src/startup/screens/F2LockScreenSlot.h"

// The inactivity lock: shows the lock screen for the stored user, checks the password offline
// and pops itself on a match; the level below then re-authenticates with `authenticateAndUnlock`.
// The password is kept in memory only until that call.
class F2RunLevelAuthLock : public F2RunLevelSession, public F2LockScreenActions {
public:
    static std::shared_ptr<F2RunLevelAuthLock> create(F2RunLevelServices services);

    void enterFromPush() override;

    bool unlockWithUsername(const std::string& username, const std::string& password) override;
    void logoffAndWipeData() override;
    void passwordGuessLimitReached(const std::string& username) override;
    // Whether a re-authentication was started. Forgets the kept password either way.
    bool authenticateAndUnlock();

    std::shared_ptr<F2LockScreenSlot> lockScreen() const { return lockScreen_; }
    std::string className() const override { return "F2RunLevelAuthLock"; }

private:
    explicit F2RunLevelAuthLock(F2RunLevelServices services) : F2RunLevelSession(std::move(services)) {}

    std::shared_ptr<F2LockScreenSlot> lockScreen_;
    std::optional<std::string> username_;
    std::optional<std::string> password_;
};
