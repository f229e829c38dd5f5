#pragma once

#include <memory>
#include <mutex>

class Security;
class SecurityAreaCallback;
class SecurityAreaDbImp;

// The user's current security (the one chosen last) over the store of recently chosen securities.
// Every operation runs under the object's own recursive lock, including the calls to a listing
// target. Store failures (DatabaseAccessException) reach the caller.
class SecurityArea {
public:
    // The shared instance over the process's store, made on first call.
    static std::shared_ptr<SecurityArea> getInstance();
    // Reads the most recent security as current; an empty store gets the default security, which
    // is recorded.
    static std::shared_ptr<SecurityArea> create(std::shared_ptr<SecurityAreaDbImp> store);
    ~SecurityArea();

    // Makes the security current and records it, unless it is already the current object (a
    // different object with the same parse key is recorded again).
    void setCurrentSecurity(const std::shared_ptr<Security>& security);
    // The current security; without one, a new default security (neither kept nor recorded).
    std::shared_ptr<Security> currentSecurity();
    void getRecentSecurities(SecurityAreaCallback& target);
    // Empties the store and forgets the current security.
    void clearRecentSecurities();

    struct Passkey;
    SecurityArea(const Passkey&, std::shared_ptr<SecurityAreaDbImp> store);

private:
    std::shared_ptr<SecurityAreaDbImp> store_;
    std::shared_ptr<Security> m_currentSecurity;
    std::recursive_mutex areaMutex_;  // serialises the current security and every store call
};

struct SecurityArea::Passkey {
private:
    Passkey() = default;
    friend class SecurityArea;
};
