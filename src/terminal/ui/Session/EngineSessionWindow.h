#pragma once

#include <atomic>
#include <functional>

#include "platform/foundation/Value.h"
#include "src/terminal/Session/EnginePlatform.h"

// The engine's session window for one session: the record the engine's platform layer keeps
// (`PALSetSessionHwnd`), the desktop's latest frame as its screen buffer, and the flushes that hand
// frames to the screen at most once every kFlushIntervalMs (`PALFlushToScreen`); a frame held back
// goes at the next poll round once the interval has passed, so the last one always shows. Made on
// the main thread before the engine starts; `connected`, `frame` and `poll` run on the engine's
// thread; `close` after the engine has stopped.
class EngineSessionWindow {
public:
    static constexpr int kFlushIntervalMs = 30;
    using Deliver = std::function<void(const platform::Data& png)>;

    explicit EngineSessionWindow(Deliver deliver);
    ~EngineSessionWindow();
    EngineSessionWindow(const EngineSessionWindow&) = delete;
    EngineSessionWindow& operator=(const EngineSessionWindow&) = delete;

    void connected();
    void frame(const platform::Data& png);
    void poll();
    // Forgets and destroys the record; the platform layer gives out no window any more.
    void close();
    // How many frames arrived and went to the screen, and whether one is held back, for the tests.
    int receivedFrames() const { return received_; }
    int flushedFrames() const { return flushed_; }
    bool hasHeldFrame() const { return pending_; }

private:
    void flushChanges(PALScreenBuffer* buffer);

    Deliver deliver_;
    PALWindowRecord* record_ = nullptr;
    PALScreenBuffer buffer_;
    platform::Data latest_;
    std::atomic<bool> pending_{false};
    std::atomic<std::uint8_t> windowState_{0};
    std::atomic<int> received_{0};
    std::atomic<int> flushed_{0};
};
