#pragma once

#include <memory>
#include <optional>
#include <string>

// A server privilege check a package owns: the last answer at once, a new check started in the
// background when forced or due.
class TarvoWebPrivilege {
public:
    virtual ~TarvoWebPrivilege() = default;
    virtual bool enabled(bool force) = 0;
};

// What a web package needs of the signed-in user. The screen library builds it from the user
// context; tests give a small fake.
class TarvoWebPackageEnvironment {
public:
    virtual ~TarvoWebPackageEnvironment() = default;
    // Firm 9001 or 9700.
    virtual bool isInternalUser() const = 0;
    // The inactivity lock of the named function, `delayMinutes` long.
    virtual void registerLock(const std::string& function, int delayMinutes) = 0;
    // The user-wide (not device-specific) synced preference of that name; none when unset.
    virtual std::optional<std::string> syncedPreference(const std::string& name) const = 0;
    // The periodic server check of "rif" or "strq"; null when none can be made.
    virtual std::shared_ptr<TarvoWebPrivilege> makePrivilegeChecker(const std::string& checkName) = 0;
};
