#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/app/ApplicationDelegate.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

namespace platform {

struct Error;

// The stand-in for the operating system's push service: it hands out the device token and
// delivers remote notifications, and records what it was asked so tests can look.
//
// The device token is 32 random bytes made once per device home and kept in its System folder
// (mode 0600, beside the keychain key: the device's part of the home, never the application's),
// so it stays the same across restarts of one installation and differs between installations.
// Thread-safe.
class PushService {
public:
    struct Registration {
        Date requestedAt;
        bool failed = false;
    };

    static PushService& shared();
    // Forgets the records and a pending failure, as a new process would.
    static void resetForTesting();

    // Answers asynchronously on the main queue: Application::receiveDeviceToken with the token,
    // or Application::failRemoteNotificationRegistration when a failure was set or the token
    // could not be kept. (`register` is a reserved word.)
    void registerDevice();
    // The next registration (only that one) fails with `error`.
    void setFailure(Error error);
    std::vector<Registration> registrations() const;

    // The token of the current device home, made on first use. Throws std::runtime_error when
    // the home cannot be written.
    Data deviceToken() const;

    // A remote notification arriving: Application::deliverRemoteNotification (on the main thread).
    void deliver(Value userInfo);
    void deliver(Value userInfo, FetchCompletion completion);
    std::vector<Value> deliveries() const;

    PushService();
    ~PushService();
    PushService(const PushService&) = delete;
    PushService& operator=(const PushService&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
