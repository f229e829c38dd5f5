#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestCertificates.h"

namespace testgateway {

// The demo desktop host of the remote terminal (docs/terminal.md): a TLS server on loopback under
// the gateway's certificate speaking the remote-desktop kit's wire. A session needs a ticket the
// terminal login handed out (valid 60 s, once); it then shows a desktop of the asked size with a
// command line that echoes keys, a marker where the last click landed, the lines entered and,
// below them, a list of kListRows rows that the wheel scrolls (a turn of -n shows n rows further). At the start the channel configures heartbeats (2000, 10000, 500, 3000, 1000, 3, 5000)
// and asks for the client's version; heartbeats are echoed. Words entered with Return script the
// session: "SLOW" (echoes 1.2 s late), "LOST" (no echoes), "BYE" (the channel's shutdown), "WEB"
// (a URL), "SEE" (scroll to visible), "HIDE" / "SHOW" (the keyboard), "APPS" (process notices of
// seamless applications, whose windows the client may bring to the front), "WINDOWS" (seamless
// windows known by name, one of them renamed). One thread accepts, one
// runs each session; every method is thread-safe.
class RemoteDesktopHost {
public:
    struct Options {
        std::uint16_t port = 0;
        std::optional<TestCertificates> certificates{};
        double ticketSeconds = 60;
    };

    struct KeyRecord {
        std::uint16_t keyCode = 0;
        std::uint16_t modifiers = 0;
        bool down = false;
    };
    struct KeyItemRecord {
        int character = 0;
        int virtualKey = 0;
        std::uint32_t modifiers = 0;
        int modifierChar = 0;
        int modifierChar2 = 0;
    };
    struct MouseRecord {
        int x = 0;
        int y = 0;
        int buttons = 0;
        int wheel = 0;
    };
    // What one session received, for tests.
    struct SessionRecord {
        std::string user;
        std::string clientName;
        int width = 0;
        int height = 0;
        std::vector<KeyRecord> keys;
        std::vector<MouseRecord> mice;
        std::vector<KeyItemRecord> keyItems;  // the terminal's own keys
        std::vector<std::string> lines;  // the command lines entered
        std::string typing;              // the line being typed
        int listTop = 0;                 // the first row the scrolling list shows
        std::vector<std::pair<int, int>> resizes;
        std::vector<std::uint32_t> focusedWindows;  // seamless windows brought to the front
        int logouts = 0;                            // log-offs the client asked for
        // The private channel ("VCKXG"): the client's packets by type, its keyboard reports (1 up,
        // 0 down), its version reply and the heartbeats echoed.
        std::vector<int> channelTypes;
        std::vector<int> keyboardReports;
        std::string version;
        int heartbeats = 0;
        int echoes = 0;
        bool open = false;
    };

    static constexpr int kListRows = 50;

    static std::shared_ptr<RemoteDesktopHost> create(Options options);
    ~RemoteDesktopHost();

    std::uint16_t start();
    void stop();
    std::uint16_t port() const;

    // A new single-use ticket for the user.
    std::string issueTicket(const std::string& user);
    // The session file the terminal login hands out for a ticket.
    std::string sessionFile(const std::string& ticket) const;

    std::vector<SessionRecord> sessions() const;
    int refusedTickets() const;
    // Launch status texts each new session sends before its desktop (none at first).
    void setLaunchStatus(std::vector<std::string> texts);
    // Ends every open session as the host's end ("" for a normal one).
    void endSessions(const std::string& reason);
    // Blocks until `pred` holds for the records (real time).
    bool waitFor(const std::function<bool(const std::vector<SessionRecord>&)>& pred, double seconds = 10) const;

    // The demo desktop of the given state as a PNG (also used by the session).
    static std::vector<std::uint8_t> renderDesktop(const SessionRecord& session, std::optional<std::pair<int, int>> click);
    // The character a key of the kit's key codes types; 0 for none.
    static char characterForKey(std::uint16_t keyCode, std::uint16_t modifiers);

private:
    explicit RemoteDesktopHost(Options options);
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testgateway
