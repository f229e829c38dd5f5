/*
 * Holds the newest desktop frame of a session and hands it on at the pace the platform layer
 * allows. frame() stores it, marks it pending and asks for a flush; the layer answers through
 * flushChanges, which delivers it, and poll() asks again while it is pending. A newer frame
 * replaces a held one. The installed operations capture this object, so close() takes them out
 * before it goes.
 */
#include "src/terminal/ui/Session/EngineSessionWindow.h"

#include <chrono>
#include <utility>

namespace {

// The window's screen is shown while this bit of the engine's window state is set.
constexpr std::uint8_t kWindowShown = 0x10;

// Names the window whose operations are installed, without owning it.
const EngineSessionWindow*& currentWindow() {
    static const EngineSessionWindow* current = nullptr;
    return current;
}

// The width and height of a PNG from its header; 0, 0 when it has none.
std::pair<int, int> pngSize(const platform::Data& png) {
    if (png.size() < 24) return {0, 0};
    const auto be32 = [&](std::size_t at) {
        return static_cast<int>((static_cast<std::uint32_t>(png[at]) << 24) | (static_cast<std::uint32_t>(png[at + 1]) << 16) |
                                (static_cast<std::uint32_t>(png[at + 2]) << 8) | static_cast<std::uint32_t>(png[at + 3]));
    };
    // PNG stores width at byte 16 and height at byte 20, high byte first: 00 00 04 00 is 1024.
    return {be32(16), be32(20)};
}

}  // namespace

EngineSessionWindow::EngineSessionWindow(Deliver deliver) : deliver_(std::move(deliver)) {
    EngineKitOperations kit;
    kit.currentSeconds = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
    kit.flushChanges = [this](PALScreenBuffer* buffer) { flushChanges(buffer); };
    kit.windowState = [this] { return windowState_.load(); };
    kit.destroyScreenBuffer = [](PALScreenBuffer* buffer) { *buffer = PALScreenBuffer{}; };
    PALInstallKitOperations(std::move(kit));
    currentWindow() = this;
}

EngineSessionWindow::~EngineSessionWindow() { close(); }

void EngineSessionWindow::connected() {
    if (record_) return;
    record_ = new PALWindowRecord;
    record_->tls = true;
    record_->screenBuffer = &buffer_;
    PALSetSessionHwnd(record_);
    windowState_ = kWindowShown;
}

void EngineSessionWindow::frame(const platform::Data& png) {
    latest_ = png;
    ++received_;
    pending_ = true;
    const auto [width, height] = pngSize(latest_);
    // Points at the PNG bytes inside latest_, so it must be set again whenever latest_ is
    // assigned.
    buffer_.pixels = latest_.empty() ? nullptr : latest_.data();
    buffer_.depth = 32;
    buffer_.width = width;
    buffer_.height = height;
    if (record_) {
        record_->bufferWidth = record_->viewWidth = width;
        record_->bufferHeight = record_->viewHeight = height;
    }
    PALFlushToScreen(kFlushIntervalMs);
}

void EngineSessionWindow::poll() {
    if (pending_) PALFlushToScreen(kFlushIntervalMs);
}

void EngineSessionWindow::flushChanges(PALScreenBuffer* buffer) {
    // Without a shown window there is nothing to flush; the frame waits for the next flush.
    if (!buffer || !pending_) return;
    // Cleared before delivery, so a frame arriving during deliver_ stays pending.
    pending_ = false;
    ++flushed_;
    if (deliver_) deliver_(latest_);
}

void EngineSessionWindow::close() {
    windowState_ = 0;
    if (record_) {
        PALRemoveSessionHwnd(record_);
        PALDestroyWindow(record_);
        record_ = nullptr;
    }
    // A newer window may have installed its own operations already; those must stay.
    if (currentWindow() == this) {
        PALInstallKitOperations({});
        currentWindow() = nullptr;
    }
}
