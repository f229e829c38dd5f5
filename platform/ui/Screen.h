#pragma once

#include "platform/ui/Geometry.h"

namespace platform::ui {

// How the interface is turned (the numbers are the platform's).
enum class InterfaceOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };
bool isLandscape(InterfaceOrientation orientation);
bool isPortrait(InterfaceOrientation orientation);
// How the status bar draws its text: dark (Default) or light, for dark screens.
enum class StatusBarStyle { Default = 0, LightContent = 1 };

// The device's screen, from platform::Device: size in points (portrait), scale, and the status
// bar. Bounds follow the interface orientation (width and height swap in landscape). The
// interface orientation follows the device's unless set (the view controller layer sets it when it
// rotates). Main thread only.
class Screen {
public:
    static Screen& main();

    Rect bounds() const;        // origin 0, in the interface orientation
    Rect nativeBounds() const;  // portrait, in points
    double scale() const;
    // The bounds less the status bar, when shown.
    Rect applicationFrame() const;

    InterfaceOrientation interfaceOrientation() const;
    void setInterfaceOrientation(InterfaceOrientation orientation);
    // Back to following the device.
    void clearInterfaceOrientation();

    static constexpr double kStatusBarHeight = 20;
    // Posted on the default notification center, after the change, whenever the status bar's
    // frame changes: shown or hidden here, or turned with the interface (ApplicationWindows posts
    // it after its did-change-status-bar-orientation notification). User info: the former frame
    // under kStatusBarFrameUserInfoKey as a dictionary {x, y, width, height}.
    static constexpr const char* kDidChangeStatusBarFrameNotification = "ApplicationDidChangeStatusBarFrameNotification";
    static constexpr const char* kStatusBarFrameUserInfoKey = "StatusBarFrameUserInfoKey";
    // The status bar's frame in screen coordinates: the top 20 points, or empty when hidden.
    Rect statusBarFrame() const;
    // The orientation the status bar is drawn for: the interface orientation.
    InterfaceOrientation statusBarOrientation() const { return interfaceOrientation(); }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    // Posts the frame-change notification when the state changes.
    void setStatusBarHidden(bool hidden);
    // The style the application last set for the status bar (Default at launch).
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }

    // Pixel snapping: round(value × scale) ÷ scale.
    double roundToPixels(double value) const;

    // The frame-change notification, with `former` as the frame before the change.
    static void postStatusBarFrameChange(const Rect& former);

    void resetForTesting();

private:
    Screen() = default;

    bool statusBarHidden_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool orientationSet_ = false;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
};

}  // namespace platform::ui
