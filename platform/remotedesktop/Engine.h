#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform::remotedesktop {

// What a session is started with: the host ("host:port" of the session file's "Address"), its
// single-use ticket, the desktop size asked for, the client's name and the trust for the host's
// certificate (a CA file; empty: the system's trust store).
struct SessionParameters {
    std::string address;
    std::string ticket;
    int width = 1024;
    int height = 768;
    std::string clientName;
    std::string caFile;
};

// One remote session of the kit: a TLS connection to the host and the engine thread that runs it.
// The hooks run on the engine thread, one at a time, in the order the host sent; whatever they do
// on screens they hand to the main thread. Sends may come from any thread: they queue and go out
// in order. `stop` ends the thread (waiting for it); `ended` then comes no more. Destroying the
// engine stops it.
class Engine {
public:
    struct Hooks {
        std::function<void()> connected;
        // A part of the desktop as a PNG, at (x, y) of the desktop.
        std::function<void(const Data& png, int x, int y)> frame;
        std::function<void(int width, int height)> displayChanged;
        std::function<void(const std::string& channel, const Data& packet)> channelData;
        std::function<void(const std::string& notice)> processNotice;
        std::function<void(const std::string& text)> status;
        // Once, when the session ends: none for a normal end, else the reason.
        std::function<void(const std::optional<std::string>& error)> ended;
        // Every poll round of the engine thread (about every 50 ms and after each message).
        std::function<void()> poll;
        // The application's start-up and shut-down of the engine (its bind functions). When
        // given, the engine thread makes the session's `EngineLoader` current and runs `start`,
        // `connect` (which connects through the loader) and `finish` with the connect status; a
        // session that did not connect then ends with the loader's last error. `shutdown` runs
        // when the session ends, unless `finish` shut the engine down already. The loader gives
        // the engine's error reports to `hostErrorDialog`. Without them the engine connects by
        // itself.
        struct LoadSequence {
            std::function<int()> start;
            std::function<int()> connect;
            std::function<void(int status)> finish;
            std::function<void()> shutdown;
            std::function<int(int number, int options, const char* text)> hostErrorDialog;
        };
        LoadSequence load;
    };

    static std::shared_ptr<Engine> create(SessionParameters parameters, Hooks hooks);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void start();
    void stop();
    bool isRunning() const;

    void sendKey(std::uint16_t keyCode, std::uint16_t modifiers, bool down);
    // A key item of the input queue: the special keys, the key, released in reverse.
    void sendKeyItem(std::uint16_t character, std::int32_t virtualKey, std::uint32_t modifiers, std::uint16_t modifierChar,
                     std::uint16_t modifierChar2);
    void sendMouse(int x, int y, std::uint8_t buttons, int wheel);
    void sendResize(int width, int height);
    void sendChannel(const std::string& channel, const Data& packet);
    // Restores a seamless window of the host and gives it the focus.
    void restoreAndSetFocus(std::uint32_t hostWindowId);
    // Logs the user off the host, which then ends the session (`ended` with no reason).
    void logout();
    // The last error text of the session (kept under a lock; the engine thread writes it).
    std::string lastError() const;

private:
    Engine(SessionParameters parameters, Hooks hooks);
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::remotedesktop
