#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestCertificates.h"

namespace testgateway {

class RemoteDesktopHost;

// The terminal's web host beside the test gateway (HTTPS on loopback, docs/terminal.md): the web
// login and the help pages.
//
// - "/default/auth/login.aspx": GET shows the login form (the "user" query value filled in); POST
//   ("LoginType=Explicit&user=…&password=…", form-encoded) checks the user's password, then sets
//   the session cookie and redirects (302) to "/default/auth/home.aspx", else shows the form with
//   "The user name or password is incorrect.".
// - "/default/auth/home.aspx": with the cookie, the desktop's page linking to
//   "/default/auth/launch.ica"; without, a redirect to the form.
// - "/default/auth/launch.ica": with the cookie, a session file of the demo desktop host (a fresh
//   ticket); without, 403.
// - "/default/help/ipad/en/help_v2.xml": the help index (a property list: "Getting Started" of
//   three topics, "Keys" of one) and the topic pages under "/default/help/ipad/en/".
// Every request is recorded. Thread-safe.
class TerminalWebHost {
public:
    static constexpr const char* kLoginPath = "/default/auth/login.aspx";
    static constexpr const char* kHomePath = "/default/auth/home.aspx";
    static constexpr const char* kSessionFilePath = "/default/auth/launch.ica";
    static constexpr const char* kHelpIndexPath = "/default/help/ipad/en/help_v2.xml";
    static constexpr const char* kCookieName = "KXAWebSession";

    struct Options {
        std::optional<TestCertificates> certificates{};  // default: made at start for "localhost"
        std::map<std::string, std::string> passwords{{"WEBTERM", "demo"}};  // user → password
        std::shared_ptr<RemoteDesktopHost> desktop;  // gives the session files
    };

    struct Received {
        std::string method;
        std::string target;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
        int status = 0;
    };

    static std::shared_ptr<TerminalWebHost> create(Options options);
    ~TerminalWebHost();

    // Listens on 127.0.0.1 (any free port, or `port`); returns the port. Throws std::runtime_error.
    std::uint16_t start(std::uint16_t port = 0);
    void stop();
    std::uint16_t port() const;
    // "localhost:<port>"
    std::string host() const;

    // "TerminalWebHost", "TerminalWebHostAlternate" and "TerminalHelpHost" (all this host) as a
    // property list, for kxa --terminal-config.
    void writeTerminalConfig(const std::string& path) const;

    std::vector<Received> received() const;
    // The next replies of the help index: "" serves an empty index, nullopt the demo one.
    void setHelpIndex(std::optional<std::string> plist);
    // The next session file's body replaces the desktop's (bytes as given).
    void setSessionFileBody(std::optional<std::string> body);

    struct Impl;
    explicit TerminalWebHost(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace testgateway
