#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/network/PeerSession.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ImageView.h"

namespace platform {
class Timer;
}
namespace platform::remotedesktop {
class EngineKbmInterface;
}
namespace platform::ui {
class AlertView;
class GestureRecognizer;
class LongPressGestureRecognizer;
class ScrollView;
}
struct KXATrackpadPacket;
class ICASessionInputViewDelegate;

// The remote desktop's picture, and where the session's clicks go: a click position in desktop
// points that touches (absolute) or a trackpad (relative moves) set, and the cursor that shows it
// in trackpad mode. A second device can be the trackpad through a nearby peer session (session id
// "ReceiverTrackPad"): its packets move the cursor and click. Mouse events leave through the
// sink the session screen sets, which issues them on the kit's keyboard and mouse queue; keys go
// to that queue from here. Main thread.
class ICASessionInputView : public platform::ui::ImageView,
                            public platform::PeerSessionDelegate,
                            public platform::ui::AlertViewDelegate {
public:
    // Mouse operations and buttons as the engine takes them.
    enum MouseOperation { ButtonDown = 1, ButtonUp = 2, MouseMove = 3, WheelTurn = 4 };
    enum MouseButton { Primary = 0, Secondary = 1, WheelButton = 2 };
    static constexpr const char* kTrackpadSessionID = "ReceiverTrackPad";
    static constexpr double kPeerConnectTimeout = 5;
    static constexpr long kPeerEstablishedAlertTag = 1000;
    // Half the cursor image: the click lies this far up and left of the cursor's centre.
    static constexpr double kCursorOffset = 7;

    using MouseSink = std::function<void(int operation, int button, platform::ui::Point desktop, int wheel)>;

    static std::shared_ptr<ICASessionInputView> create(const platform::ui::Rect& frame);
    explicit ICASessionInputView(const platform::ui::Rect& frame);
    ~ICASessionInputView() override;

    // The screen the view lies in (not kept).
    void setDelegate(std::weak_ptr<ICASessionInputViewDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<ICASessionInputViewDelegate> delegate() const { return m_delegate.lock(); }
    // Opens or closes the keyboard: the delegate's to do.
    void toggleKeyboard();

    // The kit's keyboard and mouse queue of the session, given by the session screen while the
    // engine runs.
    void setKbmInterface(std::shared_ptr<platform::remotedesktop::EngineKbmInterface> interface);
    std::shared_ptr<platform::remotedesktop::EngineKbmInterface> kbmInterface() const { return m_kbmInterface; }
    // One key item for the engine; nothing without the engine's session window or the queue.
    void sendKey(std::uint16_t character, std::int32_t scanCode, std::uint32_t modifiers, std::uint16_t modifierChar,
                 std::uint16_t modifierChar2 = 0);

    void setMouseSink(MouseSink sink) { m_mouseSink = std::move(sink); }
    // Nothing without a sink (no session window).
    void sendMouseEvent(int operation, int button, platform::ui::Point position, int wheel = 0);

    // Where clicks go, in desktop points.
    platform::ui::Point clickPosition() const { return m_clickPosition; }
    // Absolute: the cursor and the click at `point`. Relative: the cursor moved by `delta`
    // (within the screen) and the click just up and left of it.
    void updateCursorWithPoint(platform::ui::Point point, platform::ui::Point delta, bool absolute);
    void primaryMouseClick();
    void doublePrimaryMouseClick();
    // A right click at `originalTouch` (the recogniser's first finger); none: only a pending drag
    // or click is given up.
    void secondaryMouseClick(std::optional<platform::ui::Point> originalTouch);
    // The two-finger tap and the three-finger tap: nothing to do on this device.
    void notThePrivateHandleTwoFingerTap() {}
    void handleThreeFingerTap() {}
    // A zoom of the scroll view under way: its start gives up a right click the pinch's fingers
    // began.
    void setIsZooming(bool zooming);
    bool isZooming() const { return m_isZooming; }
    void setRightClickRecognizer(std::weak_ptr<platform::ui::GestureRecognizer> recognizer) { m_rightClickRecognizer = std::move(recognizer); }
    // The part of the scroll view's content shown at `scale` around `center` (content points).
    platform::ui::Rect zoomRectForScale(double scale, platform::ui::Point center) const;
    void setScrollView(std::weak_ptr<platform::ui::ScrollView> scrollView) { m_scrollView = std::move(scrollView); }
    // Press and drag (the press recogniser's states): button 0 goes down where the press began
    // only once the touch has moved more than kDragThreshold points on an axis; moves follow
    // while it lasts and button 0 goes up where it ends.
    void sendDragMotion(platform::ui::LongPressGestureRecognizer& press);
    bool draggingActivated() const { return m_draggingActivated; }
    // Called when a drag's button goes down (the screen resets its right-click recogniser).
    void setOnDragActivated(std::function<void()> callback) { m_onDragActivated = std::move(callback); }
    // A vertical swipe turns the wheel at the click position: up by velocity × −0.00625, down by
    // velocity × 0.00625, truncated.
    void handleVerticalSwipe(bool up, double velocityAverage);
    static int wheelForSwipe(bool up, double velocityAverage);

    // The click feedback: centred at `point`, shown, grown from a quarter to twice its size over
    // kTapFeedbackGrowDuration and faded out over tapImageFadeDuration.
    void drawTapFeedbackAtPoint(platform::ui::Point point);
    const std::shared_ptr<platform::ui::ImageView>& crosshair() const { return m_crosshair; }
    // Shown under the finger while it is down; hidden (over 1 s) 2 s after the last touch.
    const std::shared_ptr<platform::ui::ImageView>& touchTarget() const { return m_touchTarget; }
    void hideTouchTarget();
    void showMenuButtonFromTimer() { hideTouchTarget(); }
    bool idleTimerRunning() const;

    // The magnifier: 80 × 80 points of the picture at the cursor, shown round (diameter 100) just
    // below and right of it. Off unless a caller turns it on; while on, drags are ignored and a
    // click goes to the magnified point.
    void setMagnifyDrag(bool on);
    bool magnifyDrag() const { return m_magnifyDrag; }
    // Shows the engine's picture again (the one the last frame left); the magnifier follows.
    void redrawScreen();
    void updateMagnifyView();
    void showMagnifyView() { updateMagnifyView(); }
    const std::shared_ptr<platform::ui::ImageView>& magnifyView() const { return m_magnifyView; }
    static void setRoundedView(platform::ui::View& view, double diameter);

    // Touches: the touch target and the cursor follow the finger.
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    static constexpr double kDragThreshold = 10;
    static constexpr double kTapImageSize = 256;
    static constexpr double kTapImageFadeDuration = 0.4;
    static constexpr double kTapFeedbackGrowDuration = 0.65;
    static constexpr double kIdleInterval = 2;

    // Trackpad mode on this device (the cursor shown, clicks at the cursor).
    void showTrackpad();
    void hideTrackpad();
    bool cursorVisible() const { return m_cursorVisible; }
    bool menuTrackpadModeVisible() const { return m_menuTrackpadModeVisible; }
    const std::shared_ptr<platform::ui::ImageView>& cursorView() const { return m_cursorView; }

    // A second device as the trackpad: waits for a nearby peer (an alert with Cancel), connects to
    // the first that shows, and takes its packets.
    void showBluetooth();
    void disconnectBluetooth();
    const std::shared_ptr<platform::PeerSession>& trackPadSession() const { return m_trackPadSession; }
    const std::shared_ptr<platform::ui::AlertView>& btAlert() const { return m_btAlert; }
    // One packet of the peer; a short or malformed one is dropped.
    void receiveData(const platform::Data& data);

    // platform::PeerSessionDelegate
    void peerDidChangeState(platform::PeerSession& session, const std::string& peerID, platform::PeerConnectionState state) override;
    // platform::ui::AlertViewDelegate
    void didDismissWithButtonIndex(platform::ui::AlertView& alert, long buttonIndex) override;

private:
    void limitCursor();
    void showAlert(const std::string& titleKey, const std::string& messageKey, const std::string& buttonKey, long tag);
    void applyTrackpadPacket(const KXATrackpadPacket& packet);
    void restartIdleTimer();
    void addImageViews();

    std::weak_ptr<ICASessionInputViewDelegate> m_delegate;
    std::shared_ptr<platform::remotedesktop::EngineKbmInterface> m_kbmInterface;
    MouseSink m_mouseSink;
    std::function<void()> m_onDragActivated;
    std::shared_ptr<platform::ui::ImageView> m_cursorView;
    std::shared_ptr<platform::ui::ImageView> m_crosshair;
    std::shared_ptr<platform::ui::ImageView> m_touchTarget;
    std::shared_ptr<platform::ui::ImageView> m_magnifyView;
    std::shared_ptr<platform::Timer> m_idleTimer;
    platform::ui::Point m_initialDragPosition{0, 0};
    platform::ui::Point m_basePoint{0, 0};
    platform::ui::Point m_deltaPoint{0, 0};
    bool m_draggingActivated = false;
    bool m_isZooming = false;
    std::weak_ptr<platform::ui::GestureRecognizer> m_rightClickRecognizer;
    std::weak_ptr<platform::ui::ScrollView> m_scrollView;
    bool m_magnifyDrag = false;
    platform::ui::Point m_clickPosition{0, 0};
    bool m_cursorVisible = false;
    bool m_menuTrackpadModeVisible = false;
    std::shared_ptr<platform::PeerSession> m_trackPadSession;
    std::shared_ptr<platform::ui::AlertView> m_btAlert;
    std::shared_ptr<platform::ui::AlertView> m_infoAlert;
};
