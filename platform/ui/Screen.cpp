/*
 * Answers questions about the screen's geometry by combining live values from the current Device
 * with a few settings held in one shared object. Bounds, application frame and status bar frame
 * are worked out on each call from the interface orientation and the status bar flag, so nothing
 * has to be refreshed when the device turns. Hiding or showing the status bar also posts a
 * notification that carries the frame from before the change.
 */
#include "platform/ui/Screen.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

namespace platform::ui {

bool isLandscape(InterfaceOrientation o) {
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}
bool isPortrait(InterfaceOrientation o) {
    return o == InterfaceOrientation::Portrait || o == InterfaceOrientation::PortraitUpsideDown;
}

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

Rect Screen::nativeBounds() const {
    auto& device = Device::current();
    return {0, 0, device.screenWidth(), device.screenHeight()};
}

Rect Screen::bounds() const {
    Rect native = nativeBounds();
    // A native 320 × 480 becomes 480 × 320 here.
    if (isLandscape(interfaceOrientation())) return {0, 0, native.height(), native.width()};
    return native;
}

double Screen::scale() const { return Device::current().screenScale(); }

Rect Screen::applicationFrame() const {
    Rect b = bounds();
    if (statusBarHidden_) return b;
    return {b.x(), b.y() + kStatusBarHeight, b.width(), b.height() - kStatusBarHeight};
}

InterfaceOrientation Screen::interfaceOrientation() const {
    // A set orientation wins over the device's. orientation_ is read only while the flag is true,
    // so clearing the flag is enough to follow the device again.
    if (orientationSet_) return orientation_;
    // The device turned left shows the interface turned right, as on the device.
    switch (Device::current().orientation()) {
        case DeviceOrientation::PortraitUpsideDown: return InterfaceOrientation::PortraitUpsideDown;
        case DeviceOrientation::LandscapeLeft: return InterfaceOrientation::LandscapeRight;
        case DeviceOrientation::LandscapeRight: return InterfaceOrientation::LandscapeLeft;
        // Any other device orientation counts as portrait, so following the device never gives
        // Unknown.
        default: return InterfaceOrientation::Portrait;
    }
}

void Screen::setInterfaceOrientation(InterfaceOrientation orientation) {
    orientation_ = orientation;
    orientationSet_ = true;
}

void Screen::clearInterfaceOrientation() { orientationSet_ = false; }

Rect Screen::statusBarFrame() const {
    if (statusBarHidden_) return {};
    return {0, 0, bounds().width(), kStatusBarHeight};
}

void Screen::setStatusBarHidden(bool hidden) {
    if (hidden == statusBarHidden_) return;
    // Taken before the flag changes, because statusBarFrame reads it: hiding reports the 20-point
    // bar, showing reports an empty frame.
    const Rect former = statusBarFrame();
    statusBarHidden_ = hidden;
    postStatusBarFrameChange(former);
}

void Screen::postStatusBarFrameChange(const Rect& former) {
    NotificationCenter::defaultCenter().post(
        kDidChangeStatusBarFrameNotification, nullptr,
        Value::dictionary({{kStatusBarFrameUserInfoKey,
                            Value::dictionary({{"x", former.x()},
                                               {"y", former.y()},
                                               {"width", former.width()},
                                               {"height", former.height()}})}}));
}

double Screen::roundToPixels(double value) const {
    double s = scale();
    // At scale 2, 10.3 becomes 20.6, rounds to 21 and gives 10.5. A scale of zero would divide by
    // zero, so the value is then returned as it is.
    return s > 0 ? std::round(value * s) / s : value;
}

void Screen::resetForTesting() {
    statusBarHidden_ = false;
    statusBarStyle_ = StatusBarStyle::Default;
    orientationSet_ = false;
    orientation_ = InterfaceOrientation::Portrait;
}

}  // namespace platform::ui
