#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class Window;

// One way an external display can be driven: its size in pixels.
struct ScreenMode {
    Size size;
    bool operator==(const ScreenMode&) const = default;
};

// A display connected to the device by cable (at most one), beside the device's own screen
// (`Screen`). It shows one window, given by `setWindow`: that window lives on this display, apart
// from the device's windows (it takes no touches and is not part of the device's picture).
// Connecting and disconnecting is the harness's (a person plugging the cable in); each is posted
// on the default notification center, after the change, with no object. Main thread only.
class ExternalScreen {
public:
    static constexpr const char* kDidConnectNotification = "ScreenDidConnectNotification";
    static constexpr const char* kDidDisconnectNotification = "ScreenDidDisconnectNotification";

    // The connected display, or null.
    static std::shared_ptr<ExternalScreen> connected();
    // The device's screen and the connected display: 1 or 2.
    static std::size_t screenCount();
    // A display with these modes is plugged in (the first is current); one already connected is
    // disconnected first. Modes without a positive size are left out; none left: 1024 x 768.
    static std::shared_ptr<ExternalScreen> connect(std::vector<ScreenMode> modes);
    // The display is unplugged (nothing happens when none is connected).
    static void disconnect();

    const std::vector<ScreenMode>& availableModes() const { return modes_; }
    const ScreenMode& currentMode() const { return current_; }
    // A mode of `availableModes`; any other is refused (false).
    bool setCurrentMode(const ScreenMode& mode);
    // The current mode's size, at the origin.
    Rect bounds() const { return {0, 0, current_.size.width, current_.size.height}; }

    // The window shown on this display (null: the display is dark).
    const std::shared_ptr<Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<Window> window);
    bool isConnected() const { return connected_; }

    explicit ExternalScreen(std::vector<ScreenMode> modes);

private:
    std::vector<ScreenMode> modes_;
    ScreenMode current_;
    std::shared_ptr<Window> window_;
    bool connected_ = true;
};

}  // namespace platform::ui
