#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/TestCertificates.h"

namespace testgateway {

// A subscriber the gateway knows.
struct User {
    std::string user{};
    std::string password{};
    std::string vfob{};  // the hardware-token code the login must carry; empty: any code
    std::int32_t firm = 0;
    std::int32_t uuid = 0;
    std::string fullName{};
    std::string email{};
    bool vfobRequired = false;  // a login or re-login gets the V-Fob notice instead of a reply
};

// What a service handler answers. By default a reply (type 1, requestType 151) with the request's
// messageId, application id and argument; signed with the session's secret when the session has
// one and the application id is neither 0 nor 130; compressed when asked.
struct Reply {
    std::vector<std::uint8_t> payload{};
    std::int32_t type = 1;
    std::int32_t requestType = 151;
    std::optional<std::int32_t> applicationArgument{};  // default: the request's
    bool compress = false;

    // A default reply carrying `text`.
    static Reply ofText(std::string_view text) {
        Reply reply;
        reply.payload.assign(text.begin(), text.end());
        return reply;
    }
};

// One connection the gateway accepted.
struct SessionInfo {
    int index = 0;         // 0 for the first connection accepted, then 1, 2, ...
    std::string deviceId{};  // from the announcement
    std::string user{};    // after a login or re-login
    bool authenticated = false;
    bool open = false;
};

// The test gateway: a TLS server on loopback speaking the gateway protocol. It runs on a thread of
// its own; every method is thread-safe. Tests start it in-process on port 0.
class TestGateway {
public:
    struct Options {
        std::uint16_t port = 0;                           // 0: any free port
        std::optional<TestCertificates> certificates{};   // default: made at start for "localhost"
        std::vector<User> users{};
        bool compressReplies = false;                     // compress every reply to a service request
        bool verbose = false;                             // one line per frame on standard error (headers only)
    };

    using Handler = std::function<std::optional<Reply>(const GatewayFrame& request, const SessionInfo& session)>;

    static std::shared_ptr<TestGateway> create(Options options);
    ~TestGateway();

    // Listens on 127.0.0.1; returns the port. Throws std::runtime_error when it cannot.
    std::uint16_t start();
    void stop();
    std::uint16_t port() const;
    const TestCertificates& certificates() const;
    // Writes the CA certificate (PEM) a client must trust.
    void writeCaFile(const std::string& path) const;

    void addUser(User user);
    // Service requests on `applicationId` go to `handler`; returning nothing answers nothing.
    // Requests of an application without a handler get an error notice (requestType 158).
    void setHandler(std::int32_t applicationId, Handler handler);
    // Requests on `applicationId` go to `answer(service, request, session)` while `service` lives;
    // once the test has dropped the service they are not answered. The gateway holds it weakly.
    template <class Service, class Answer>
    void setServiceHandler(std::int32_t applicationId, const std::shared_ptr<Service>& service, Answer answer) {
        setHandler(applicationId, [weak = std::weak_ptr<Service>(service), answer = std::move(answer)](
                                      const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
            const std::shared_ptr<Service> self = weak.lock();
            if (!self) return std::nullopt;
            return answer(*self, request, session);
        });
    }

    // Called on the gateway's thread, with the user's name as the gateway knows it, each time a
    // terminal lock succeeds (the user's terminal session is now locked to the requesting device),
    // before the reply goes out. The observer must not call back into the gateway's scripting.
    using TerminalLockObserver = std::function<void(const std::string& user)>;
    void addTerminalLockObserver(TerminalLockObserver observer);

    // Work a service does on a thread of its own, beside the gateway's loop (answers it sends late,
    // scripted pushes): `inFlight` tells how many pieces it has taken on and not yet handed to the
    // gateway (sendFrame, sendPush...). A piece counts until it has been handed on, so that
    // isQuiet() finds it either there or among the gateway's own work. Asked, from any thread and
    // with no lock of the gateway held, for as long as `owner` lives.
    void addWorkInFlight(std::weak_ptr<const void> owner, std::function<std::size_t()> inFlight);

    // Every frame the gateway received, decoded, in order of arrival, over all sessions.
    std::vector<GatewayFrame> receivedFrames() const;
    // Blocks until a received frame satisfies `pred` (frames already received count), or until
    // `timeoutSeconds` of real time pass. Returns the frame.
    std::optional<GatewayFrame> waitForFrame(const std::function<bool(const GatewayFrame&)>& pred,
                                             double timeoutSeconds = 10) const;
    bool waitForSessions(int count, double timeoutSeconds = 10) const;  // accepted connections
    int refusedConnections() const;  // connections closed unanswered under setRefuseConnections
    std::vector<SessionInfo> sessions() const;
    // Whether the gateway has nothing under way, judged at the end of a whole pass of its loop:
    // every byte received handled, every reply on the socket, no handshake going on and no
    // delayed reply waiting (replies held back on purpose do not count), and no service with
    // work in flight (addWorkInFlight) before or after that pass. `activity`, when given,
    // receives a count that moves with every byte in or out. True when the gateway does not run;
    // false when its loop does not answer within `timeoutSeconds` of real time.
    bool isQuiet(std::uint64_t* activity = nullptr, double timeoutSeconds = 10) const;
    // The session secret handed out at the last successful login of `user` (for re-login checks).
    std::optional<std::string> secretOfUser(const std::string& user) const;

    // Sent to the newest open session (or the one given). Pushes: type 2 (TypePush), 7 (no ack).
    void sendPush(std::int32_t applicationId, std::int32_t applicationArgument, std::vector<std::uint8_t> payload,
                  std::int32_t type = 2, std::int32_t messageId = 0, std::optional<int> session = std::nullopt);
    struct PushRecord {
        std::int32_t applicationId = 0;
        std::int32_t messageId = 0;
        std::vector<std::uint8_t> data{};
    };
    void sendMultiPush(const std::vector<PushRecord>& records, std::int32_t messageId = 0,
                       std::optional<int> session = std::nullopt);
    // A notice: type 1, requestType 158, the given argument and text (unsigned).
    void sendNotice(std::int32_t applicationArgument, const std::string& text, std::int32_t messageId = 0,
                    std::optional<int> session = std::nullopt);
    // Any frame as given (signed with the session secret when `sign`), optionally cut into writes of
    // `pieceSize` bytes, each flushed on its own. `payload` is the body; when `flags` holds 0x4 the
    // (signed) payload is compressed on the way out, as the gateway compresses replies.
    void sendFrame(const GatewayFrame& frame, bool sign, std::size_t pieceSize = 0,
                   std::optional<int> session = std::nullopt);
    // Raw bytes on the TLS stream (oversize or truncated frames).
    void sendRaw(std::vector<std::uint8_t> bytes, std::optional<int> session = std::nullopt);

    // Fault scripting.
    void closeSessions();                    // close every open connection now
    void setRefuseConnections(bool refuse);  // accept, then close before the handshake
    void setSilent(bool silent);             // read everything, answer nothing (heartbeats included)
    void setHoldReplies(bool hold);          // keep replies back until released (turning it off releases)
    void releaseHeldReplies();
    // Whether replies to requests arriving from now on are held; unlike setHoldReplies(false),
    // turning it off keeps those already held until releaseHeldReplies, so that other traffic can
    // pass them.
    void setHoldNewReplies(bool hold);
    void setBadSignatures(bool bad);         // sign replies with a wrong secret
    void setRefuseChallenge(bool refuse);    // answer challenges with a failure
    void setReplyDelay(double seconds);      // real-time delay before each reply
    // Accept, then speak no TLS: write `bytes` as they are (nothing when empty) and keep the socket
    // open, silent, until closeSessions or stop. Nothing (std::nullopt) turns it off.
    void setAnswerWithoutTls(std::optional<std::string> bytes);
    // Answer every login (user name and password) with `payload` as it is, whoever asks; nothing
    // (std::nullopt) answers as the users say again.
    void setLoginReply(std::optional<std::string> payload);
    // Close the connection right after each login or re-login it accepted (the reply is sent first).
    void setDropAfterLogin(bool drop);
    // Accept each login but leave the session secret out of its reply: the session runs unsigned,
    // and a re-login has no secret to prove.
    void setLoginWithoutSecret(bool without);

private:
    explicit TestGateway(Options options);
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testgateway
