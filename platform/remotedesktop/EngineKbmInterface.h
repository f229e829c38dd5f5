#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

namespace platform::remotedesktop {

class Engine;
struct EngineKbQueueItem;
struct EngineMouseQueueItem;

// The kit's keyboard and mouse queue to one session's engine. Between `startInterface` and
// `stopInterface` an issued item is copied and queued for the engine, which executes the items in
// the order issued on its own thread, so a caller may change an item and issue it again at once.
// Items issued while the interface is stopped, without a session window or after the engine has
// gone are dropped. The engine's mouse message carries every button held, so the queue keeps
// which buttons are down. Any thread.
class EngineKbmInterface {
public:
    static std::shared_ptr<EngineKbmInterface> create(std::weak_ptr<Engine> engine);
    explicit EngineKbmInterface(std::weak_ptr<Engine> engine) : engine_(std::move(engine)) {}

    void startInterface();
    // Drops what comes after and lets the buttons go (a new start begins with none held).
    void stopInterface();
    bool isStarted() const;

    void issueRequestToPal(const EngineKbQueueItem& item);
    void issueRequestToPal(const EngineMouseQueueItem& item);
    // The buttons held, as the engine's mouse message has them: 1 primary, 2 secondary.
    std::uint8_t heldButtons() const;

private:
    std::weak_ptr<Engine> engine_;
    mutable std::mutex stateMutex_;  // guards started_ and buttons_
    bool started_ = false;
    std::uint8_t buttons_ = 0;
};

}  // namespace platform::remotedesktop
