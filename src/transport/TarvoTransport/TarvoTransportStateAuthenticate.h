#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/transport/TarvoTransport/TarvoTransportState.h"

// Gets a connection to the gateway and proves who the user is: a full login with user name,
// password and V-Fob code, or a re-login with the session secret of an earlier login, answered
// through a challenge. On success the connection gets the secret for signing and is marked
// authenticated, the authentication observers hear of it and the Startup state follows; on failure
// the observers hear why and the AuthFailed or Disconnected state follows.
//
// The login details handed to observers carry the password and the V-Fob code; nothing here ever
// writes them, or the secret, to a log line.
class TarvoTransportStateAuthenticate : public TarvoTransportState {
public:
    enum Substate : unsigned {
        SubstateLoginToSend = 0,
        SubstateLoginSent = 1,
        SubstateChallengeToRequest = 2,
        SubstateChallengeRequested = 3,
        SubstateReloginSent = 4,
    };
    // Seconds in one substate before the state gives up.
    static constexpr double kStepTimeout = 30;
    // The refusal observers hear when a login reply says "0" but cannot be read (broken
    // separators, lengths or numbers beyond the reply or their type, text that is not UTF-8); the
    // failure reason says what was wrong.
    static constexpr const char* kUnreadableLoginReply = "The login reply from Kestrolan could not be read";

    // Full login.
    static std::shared_ptr<TarvoTransportStateAuthenticate> authenticateWithUsername(const std::string& username,
                                                                                     const std::string& password,
                                                                                     const std::string& vfob);
    // Re-login with the session secret.
    static std::shared_ptr<TarvoTransportStateAuthenticate> authenticateWithUsername(const std::string& username,
                                                                                     const std::string& sharedSecret);
    // Re-login, then unlock market data with the password.
    static std::shared_ptr<TarvoTransportStateAuthenticate> authenticateAndUnlockWithUsername(
        const std::string& username, const std::string& password, const std::string& sharedSecret);

    unsigned state() const { return mState; }
    void setState(unsigned state);
    // Sends the login (substate 0) or asks for the challenge (substate 2); otherwise nothing.
    void authenticate();

    // Called once, on the transport's thread, when the connection is lost during this attempt: before
    // the state hands over to the reconnecting Disconnected state when a re-login is possible, or
    // with the observers' authenticationStateDidFailNoConnection when none is.
    std::function<void()> didFailNoConnectionCallback() const { return mDidFailNoConnectionCallback; }
    void setDidFailNoConnectionCallback(std::function<void()> callback) {
        mDidFailNoConnectionCallback = std::move(callback);
    }

    const std::string& username() const { return mUsername; }
    // Why the state gave up for want of a gateway, for a person to read (observers may ask while
    // they hear of the failure): the connection's reason ("gateway certificate refused (...)",
    // "the gateway did not complete a TLS handshake", "the gateway cannot be reached (...)"), or
    // "no answer from the gateway within 30 s" when a step timed out, or what was wrong with a
    // login reply that could not be read. Empty otherwise.
    const std::string& failureReason() const { return mFailureReason; }

    TarvoTransportTransitionPtr tarvoTransportStateDidBecomeActive() override;
    TarvoTransportTransitionPtr tarvoTransportConnectionDidChangeState(int connectionState) override;
    TarvoTransportTransitionPtr tarvoTransportConnectionDidFailSending(const Transaction& transaction,
                                                                      int code) override;
    TarvoTransportTransitionPtr tarvoTransportConnectionTimerRang() override;
    TarvoTransportTransitionPtr tarvoTransportConnectionDidReceive(const Transaction& transaction) override;

    struct Passkey;
    TarvoTransportStateAuthenticate(const Passkey&, unsigned substate, std::string username,
                                    std::optional<std::string> password, std::optional<std::string> vfob,
                                    std::optional<std::string> sharedSecret);

private:
    TarvoTransportTransitionPtr failed(const std::string& error);
    TarvoTransportTransitionPtr giveUp(const char* error);
    TarvoTransportTransitionPtr receiveLoginReply(const Transaction& reply);
    TarvoTransportTransitionPtr receiveChallengeReply(const Transaction& reply);
    TarvoTransportTransitionPtr receiveReloginReply(const Transaction& reply);
    void makeConnection();
    void logMessage(const std::string& text) const;

    unsigned mState = SubstateLoginToSend;
    bool mNeedsReconnect = false;
    // This state asked a connection it found down to open, and the connection has not yet
    // reported CONNECTING: a DISCONNECTED report until then is that of the close before.
    bool mAwaitingOpen = false;
    std::string mUsername;
    std::optional<std::string> mPassword;
    std::optional<std::string> mVfob;
    std::optional<std::string> mSharedSecret;
    platform::Date mLastStateChangeTime;
    std::function<void()> mDidFailNoConnectionCallback;
    std::string mFailureReason;
};
