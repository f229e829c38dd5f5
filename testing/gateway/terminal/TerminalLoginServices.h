#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

class RemoteDesktopHost;

// The terminal login on application 0, argument 70 (docs/terminal.md): JSON requests
// "resumeSession", "loginWithPassword" and "loginWithVfob" answered with the session file of the
// demo desktop host. The password is the gateway user's; the V-Fob code the user's `vfob` (any six
// digits when it has none); devices register their public key on the first V-Fob login ("mdid"
// from 7001) and answer a random challenge, checked with SHA-256, afterwards. Tokens resume for
// 8 h. "WEBTERM" is sent to the web-form login (code 5). Every method is thread-safe.
class TerminalLoginServices {
public:
    static constexpr std::int32_t kApplicationArgument = 70;
    static constexpr std::int32_t kFirstMdid = 7001;
    static constexpr double kTokenSeconds = 8 * 3600;

    enum class Fault { None, Error, NoIcaFile, NotJson, Silence };

    // The demo login whose terminal is reached through the web form ("WEBTERM" / "demo"); the
    // service knows it whether or not the gateway lets it sign in (kxa-gateway does).
    static User webFormDemoUser();

    // Installs the handler of application 0 (other arguments get the usual error notice).
    static std::shared_ptr<TerminalLoginServices> install(TestGateway& gateway, const std::vector<User>& users,
                                                          std::shared_ptr<RemoteDesktopHost> host);

    // Users whose V-Fob shows the flashing page ("javascript") instead of the six-digit mode.
    void setSyncMode(const std::string& user, bool sync);
    // The next replies (until cleared) carry the fault; Error carries `code` and `message`.
    void setFault(Fault fault, int code = 1, const std::string& message = "Scripted error");
    // Makes every token handed out so far expire.
    void expireTokens();
    // The request bodies, in order of arrival.
    std::vector<std::string> bodies() const;
    // The public key registered for a device id, PEM.
    std::optional<std::string> registeredKey(std::int32_t mdid) const;

    std::optional<Reply> answer(const GatewayFrame& request, const SessionInfo& session);

private:
    TerminalLoginServices(const std::vector<User>& users, std::shared_ptr<RemoteDesktopHost> host);
    std::string handle(const std::string& body, const std::string& sessionUser);

    struct Pending {
        std::string user;
        std::string challenge;
    };
    struct Token {
        std::string user;
        double expires = 0;
    };
    mutable std::mutex mutex_;  // guards every member below
    std::map<std::string, User> users_;
    std::shared_ptr<RemoteDesktopHost> host_;
    std::map<std::string, bool> syncMode_;
    std::map<std::string, Pending> pending_;
    std::map<std::string, Token> tokens_;
    std::map<std::int32_t, std::string> keys_;
    std::map<std::string, std::int32_t> mdidOfUser_;
    std::int32_t nextMdid_ = kFirstMdid;
    Fault fault_ = Fault::None;
    int faultCode_ = 1;
    std::string faultMessage_;
    std::vector<std::string> bodies_;
};

}  // namespace testgateway
