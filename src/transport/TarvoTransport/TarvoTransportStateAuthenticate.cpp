#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/foundation/Value.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/transport/TarvoTransport/TarvoTransportPipeDecoder.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthFailed.h"
#include "src/transport/TarvoTransport/TarvoTransportStateDisconnected.h"
#include "src/transport/TarvoTransport/TarvoTransportStateStartup.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

namespace {

constexpr int kAuthenticateDefaultPort = 443;

bool authenticateEqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The payload as text, for failure details (never a payload that carries credentials: only the
// gateway's refusals are shown).
std::string authenticatePayloadText(const platform::Data& data) { return std::string(data.begin(), data.end()); }

bool authenticateIsPush(const TarvoTransaction& transaction) {
    return transaction.type == TarvoTransaction::TypePush || transaction.type == TarvoTransaction::TypePushNoAck ||
           transaction.type == TarvoTransaction::TypeMultiPush;
}

// "host" gives port 443; "host:port" splits at the first colon, the port read as a decimal integer
// (leading digits; 0 when there are none).
void authenticateSplitAddress(const std::string& address, std::string& host, int& port) {
    const auto colon = address.find(':');
    if (colon == std::string::npos) {
        host = address;
        port = kAuthenticateDefaultPort;
        return;
    }
    host = address.substr(0, colon);
    port = static_cast<int>(std::strtol(address.c_str() + colon + 1, nullptr, 10));
}

// A decimal number (an optional minus, then digits) within [low, high].
bool authenticateIsNumberWithin(std::string_view text, long long low, long long high) {
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.size() - i > 18) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (text[0] == '-') value = -value;
    return value >= low && value <= high;
}

// A key of the reply as the failure reason names it: only a plain word is repeated, so that the
// reason (which is logged and printed) never carries the gateway's bytes.
std::string authenticateKeyName(const std::string& key) {
    const bool plain = key.size() <= 40 && std::all_of(key.begin(), key.end(), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                       });
    return plain ? "\"" + key + "\"" : std::string("a field");
}

// The login details of a successful reply ("0|key|length|value|key|length|value..."), read
// strictly: a key, then a length of plain decimal digits that stays within the reply, then exactly
// that many bytes, then a '|' or the end. Keys and values are UTF-8; "uuid" and "firm" are numbers
// that fit the 32 bits they are stored in. A reply that breaks any of this is not half-read: the
// login fails with `problem` saying what was wrong.
std::optional<platform::Value> authenticateReadLoginDetails(const platform::Data& data, std::string& problem) {
    const std::string_view reply(reinterpret_cast<const char*>(data.data()), data.size());
    platform::Value details = platform::Value::dictionary();
    std::size_t at = reply.size() > 2 ? 2 : reply.size();  // past "0|"
    while (at < reply.size()) {
        const auto keyEnd = reply.find('|', at);
        if (keyEnd == std::string_view::npos) {
            problem = "a key without a value";
            return std::nullopt;
        }
        const std::string_view key = reply.substr(at, keyEnd - at);
        const auto lengthEnd = reply.find('|', keyEnd + 1);
        const std::string_view lengthText =
            reply.substr(keyEnd + 1, (lengthEnd == std::string_view::npos ? reply.size() : lengthEnd) - keyEnd - 1);
        if (key.empty() || !SafeDisplayText::isValidUtf8(key)) {
            problem = "a key that is not text";
            return std::nullopt;
        }
        const std::string keyText(key);
        const std::size_t remaining = lengthEnd == std::string_view::npos ? 0 : reply.size() - lengthEnd - 1;
        if (lengthEnd == std::string_view::npos || lengthText.empty() || lengthText.size() > 9 ||
            lengthText.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoul(std::string(lengthText)) > remaining) {
            problem = "the length of " + authenticateKeyName(keyText) + " is not a number within the reply";
            return std::nullopt;
        }
        const std::size_t length = std::stoul(std::string(lengthText));
        const std::string_view value = reply.substr(lengthEnd + 1, length);
        at = lengthEnd + 1 + length;
        if (at < reply.size() && reply[at] != '|') {
            problem = "the value of " + authenticateKeyName(keyText) + " runs on past its length";
            return std::nullopt;
        }
        ++at;
        if (!SafeDisplayText::isValidUtf8(value)) {
            problem = "the value of " + authenticateKeyName(keyText) + " is not text";
            return std::nullopt;
        }
        if ((keyText == "uuid" || keyText == "firm") &&
            !authenticateIsNumberWithin(value, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max())) {
            problem = authenticateKeyName(keyText) + " is not a number of 32 bits";
            return std::nullopt;
        }
        details[keyText] = platform::Value(std::string(value));
    }
    return details;
}

}  // namespace

struct TarvoTransportStateAuthenticate::Passkey {};

TarvoTransportStateAuthenticate::TarvoTransportStateAuthenticate(const Passkey&, unsigned substate,
                                                                 std::string username,
                                                                 std::optional<std::string> password,
                                                                 std::optional<std::string> vfob,
                                                                 std::optional<std::string> sharedSecret)
    : mUsername(std::move(username)),
      mPassword(std::move(password)),
      mVfob(std::move(vfob)),
      mSharedSecret(std::move(sharedSecret)) {
    setState(substate);
}

std::shared_ptr<TarvoTransportStateAuthenticate> TarvoTransportStateAuthenticate::authenticateWithUsername(
    const std::string& username, const std::string& password, const std::string& vfob) {
    return std::make_shared<TarvoTransportStateAuthenticate>(Passkey{}, SubstateLoginToSend, username, password,
                                                             vfob, std::nullopt);
}

std::shared_ptr<TarvoTransportStateAuthenticate> TarvoTransportStateAuthenticate::authenticateWithUsername(
    const std::string& username, const std::string& sharedSecret) {
    return std::make_shared<TarvoTransportStateAuthenticate>(Passkey{}, SubstateChallengeToRequest, username,
                                                             std::nullopt, std::nullopt, sharedSecret);
}

std::shared_ptr<TarvoTransportStateAuthenticate> TarvoTransportStateAuthenticate::authenticateAndUnlockWithUsername(
    const std::string& username, const std::string& password, const std::string& sharedSecret) {
    return std::make_shared<TarvoTransportStateAuthenticate>(Passkey{}, SubstateChallengeToRequest, username,
                                                             password, std::nullopt, sharedSecret);
}

void TarvoTransportStateAuthenticate::setState(unsigned state) {
    mState = state;
    mLastStateChangeTime = platform::Date::now();
}

void TarvoTransportStateAuthenticate::logMessage(const std::string& text) const {
    if (transport()) transport()->logMessage(text);
}

void TarvoTransportStateAuthenticate::authenticate() {
    std::shared_ptr<TarvoConnection> connection = transport() ? transport()->connection() : nullptr;
    if (!connection) return;
    if (mState == SubstateLoginToSend) {
        setState(SubstateLoginSent);
        connection->enqueue(
            TarvoTransaction::transactionWithUsername(mUsername, mPassword.value_or(""), mVfob.value_or("")));
    } else if (mState == SubstateChallengeToRequest) {
        setState(SubstateChallengeRequested);
        connection->enqueue(TarvoTransaction::transactionWithChallenge());
    }
}

void TarvoTransportStateAuthenticate::makeConnection() {
    TarvoTransport* owner = transport();
    if (!owner) return;
    std::string host;
    int port = kAuthenticateDefaultPort;
    authenticateSplitAddress(TarvoTransportUserStore::gatewayAddress(), host, port);
    logMessage("Connecting ..... Host; " + host + " Port; " + std::to_string(port) + " Ssl; YES");
    auto connection = TarvoConnection::create(owner->deviceId(), host, port);
    owner->setConnection(connection);
    connection->setUseSsl(true);
    connection->start();
    connection->connect();
}

TarvoTransportTransitionPtr TarvoTransportStateAuthenticate::tarvoTransportStateDidBecomeActive() {
    TarvoTransport* owner = transport();
    if (!owner) return nullptr;
    const std::string loggedIn = owner->loggedInUsername();
    if (!loggedIn.empty() && !authenticateEqualIgnoringCase(loggedIn, mUsername)) {
        // Another user: nothing of the previous session may be reused.
        owner->setLoggedInUsername("");
        owner->setLoggedInPassword(std::nullopt);
        owner->setLoggedInSecret("");
    }
    std::shared_ptr<TarvoConnection> connection = owner->connection();
    if (connection && connection->isRunning()) {
        switch (connection->state()) {
            case TarvoConnectionState::DISCONNECTED:
                // Found down, it may be the close of the session before (a log-off's) whose
                // report is still on its way: that report is not this attempt's failure.
                mAwaitingOpen = true;
                connection->connect();
                if (!connection->isRunning()) mAwaitingOpen = false;  // no open comes
                break;
            case TarvoConnectionState::AUTHENTICATED:
                // The login is repeated on a fresh connection.
                mNeedsReconnect = true;
                connection->disconnect();
                break;
            case TarvoConnectionState::CONNECTED:
                authenticate();
                break;
            default:
                // Still opening: the CONNECTED report starts the login. (Sending now would only
                // fail, and the state would then wait for a reply that never comes.)
                break;
        }
    } else {
        makeConnection();
    }
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateAuthenticate::tarvoTransportConnectionDidChangeState(
    int connectionState) {
    if (connectionState == static_cast<int>(TarvoConnectionState::CONNECTING)) mAwaitingOpen = false;
    if (connectionState == static_cast<int>(TarvoConnectionState::CONNECTED)) {
        authenticate();
        return nullptr;
    }
    if (connectionState != static_cast<int>(TarvoConnectionState::DISCONNECTED)) return nullptr;
    if (mAwaitingOpen) {
        // Reported by the connection's thread before the open this state asked for: taken for the
        // attempt's failure, it would end the login just typed (or start a re-login with the
        // session secret of before in its place).
        logMessage("Disconnected before the connection asked for opened: the login waits for it");
        return nullptr;
    }
    if (mNeedsReconnect) {
        mNeedsReconnect = false;
        if (auto connection = transport() ? transport()->connection() : nullptr) connection->connect();
        return nullptr;
    }
    // This attempt has no connection. Whoever asked for it to be told (the unlock's "No
    // Connection" alert) is told even when the transport goes on to reconnect by itself: a re-login
    // is always possible after an unlock, so the person would otherwise never learn why nothing
    // answers. The observers hear of a failure only when no re-login is possible, as before.
    auto noConnection = std::exchange(mDidFailNoConnectionCallback, nullptr);
    if (transport() && transport()->canRelogin()) {
        if (noConnection) noConnection();
        return TarvoTransportTransition::transitionToState(TarvoTransportStateDisconnected::disconnectState());
    }
    if (mFailureReason.empty()) mFailureReason = transport() ? transport()->connectionFailureReason() : std::string();
    if (mFailureReason.empty()) mFailureReason = "the gateway cannot be reached";
    for (auto& observer : observersFor<TarvoTransportStateAuthenticateObserver>())
        observer->authenticationStateDidFailNoConnection(*this);
    if (noConnection) noConnection();
    return TarvoTransportTransition::transitionToState(TarvoTransportStateAuthFailed::authFailedState());
}

TarvoTransportTransitionPtr TarvoTransportStateAuthenticate::giveUp(const char* error) {
    if (transport() && transport()->canRelogin())
        return TarvoTransportTransition::transitionToState(TarvoTransportStateDisconnected::disconnectState());
    return failed(error);
}

TarvoTransportTransitionPtr TarvoTransportStateAuthenticate::failed(const std::string& error) {
    for (auto& observer : observersFor<TarvoTransportStateAuthenticateObserver>())
        observer->authenticationStateDidFail(*this, error);
    return TarvoTransportTransition::transitionToState(TarvoTransportStateAuthFailed::authFailedState());
}

TarvoTransportTransitionPtr TarvoTransportStateAuthenticate::tarvoTransportConnectionDidFailSending(const Transaction&,
                                                                                                  int code) {
    // Code 1 (not connected): the connection's state change says what comes next.
    if (code == TarvoConnection::kSendFailedNotConnected) return nullptr;
    return giveUp("Connection failed");
}

TarvoTransportTransitionPtr TarvoTransportStateAuthenticate::tarvoTransportConnectionTimerRang() {
    const double sinceChange = mLastStateChangeTime.timeIntervalSince(platform::Date::now());
    if (std::fabs(sinceChange) <= kStepTimeout) return nullptr;
    char line[96];
    std::snprintf(line, sizeof line, "Disconnecting, %f since switched to %u", sinceChange, mState);
    logMessage(line);
    // A gateway that accepts the connection and then says nothing (no TLS handshake, no reply)
    // reads differently from one that cannot be reached at all.
    char reason[64];
    std::snprintf(reason, sizeof reason, "no answer from the gateway within %g s", kStepTimeout);
    mFailureReason = reason;
    logMessage(std::string("Authentication failed: ") + reason);
    if (transport()) transport()->noteConnectionFailure(mFailureReason);
    return tarvoTransportConnectionDidFailSending(nullptr, 2);
}

TarvoTransportTransitionPtr TarvoTransportStateAuthenticate::tarvoTransportConnectionDidReceive(
    const Transaction& transaction) {
    if (!transaction || authenticateIsPush(*transaction)) return nullptr;
    switch (mState) {
        case SubstateLoginToSend:
        case SubstateChallengeToRequest:
            return nullptr;
        case SubstateLoginSent:
            return receiveLoginReply(transaction);
        case SubstateChallengeRequested:
            return receiveChallengeReply(transaction);
        case SubstateReloginSent:
            return receiveReloginReply(transaction);
        default:
            return failed("Unexpected connection error");
    }
}

TarvoTransportTransitionPtr TarvoTransportStateAuthenticate::receiveLoginReply(const Transaction& reply) {
    auto decoder = TarvoTransportPipeDecoder::decoderWithData(reply->data);
    if (decoder->nextToken() != "0")
        return failed("Incorrect login credentials; " + authenticatePayloadText(reply->data));

    std::string problem;
    std::optional<platform::Value> read = authenticateReadLoginDetails(reply->data, problem);
    if (!read) {
        mFailureReason = "the login reply could not be read: " + problem;
        logMessage("Authentication failed: " + mFailureReason);
        return failed(kUnreadableLoginReply);
    }
    platform::Value details = std::move(*read);
    details["password"] = platform::Value(mPassword.value_or(""));
    details["token"] = platform::Value(mVfob.value_or(""));
    std::optional<std::string> secret;
    if (const platform::Value* value = details.find("secret"))
        if (const std::string* text = value->string(); text && !text->empty()) secret = *text;

    TarvoTransport* owner = transport();
    if (!owner) return nullptr;
    owner->setLoggedInUsername(mUsername);
    owner->setLoggedInPassword(mPassword);
    owner->setLoggedInSecret(secret.value_or(""));
    if (auto connection = owner->connection()) {
        connection->setSignWithSecret(secret);
        connection->setAuthenticated();
    }
    for (auto& observer : observersFor<TarvoTransportStateAuthenticateObserver>())
        observer->authenticationStateDidAuthenticateWithLoginDetails(*this, details);
    return TarvoTransportTransition::transitionToState(TarvoTransportStateStartup::startup());
}

TarvoTransportTransitionPtr TarvoTransportStateAuthenticate::receiveChallengeReply(const Transaction& reply) {
    auto decoder = TarvoTransportPipeDecoder::decoderWithData(reply->data);
    if (decoder->nextToken() != "0") {
        for (auto& observer : observersFor<TarvoTransportStateAuthenticateObserver>())
            observer->authenticationStateDidFail(*this, "Connection error");
        if (auto connection = transport() ? transport()->connection() : nullptr) connection->disconnect();
        return TarvoTransportTransition::transitionToState(TarvoTransportStateDisconnected::disconnectState());
    }
    const std::string challenge = decoder->nextTokenWithLength();
    setState(SubstateReloginSent);
    if (auto connection = transport() ? transport()->connection() : nullptr)
        connection->enqueue(
            TarvoTransaction::transactionWithUsernameKey(mUsername, mSharedSecret.value_or(""), challenge));
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateAuthenticate::receiveReloginReply(const Transaction& reply) {
    auto decoder = TarvoTransportPipeDecoder::decoderWithData(reply->data);
    if (decoder->nextToken() != "0") {
        if (reply->isVfobRequired()) {
            for (auto& observer : observersFor<TarvoTransportStateAuthenticateObserver>())
                observer->authenticationStateDidFailNeedsVfob(*this);
            return TarvoTransportTransition::transitionToState(
                TarvoTransportStateAuthFailed::authFailedStateAndNeedsVfob());
        }
        return failed("Authentication error; " + authenticatePayloadText(reply->data));
    }
    TarvoTransport* owner = transport();
    if (!owner) return nullptr;
    owner->setLoggedInUsername(mUsername);
    owner->setLoggedInSecret(mSharedSecret.value_or(""));
    if (auto connection = owner->connection()) {
        connection->setSignWithSecret(mSharedSecret && !mSharedSecret->empty() ? mSharedSecret : std::nullopt);
        connection->setAuthenticated();
    }
    for (auto& observer : observersFor<TarvoTransportStateAuthenticateObserver>())
        observer->authenticationStateDidAuthenticate(*this);
    if (mPassword)
        return TarvoTransportTransition::transitionToState(
            TarvoTransportStateStartup::startupWithMarketDataUnlock(*mPassword));
    return TarvoTransportTransition::transitionToState(TarvoTransportStateStartup::startup());
}
