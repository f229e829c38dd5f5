/*
 * Shows the desktop picture and turns touches, gestures and trackpad packets into mouse events for
 * m_mouseSink. updateCursorWithPoint is the hub: it moves the cursor image and sets
 * m_clickPosition, which the click, swipe and drag methods read, so it has to run before them.
 * Touches place the cursor absolutely; a paired device moves it by deltas through receiveData and
 * applyTrackpadPacket. Keys take another path, as queue items for m_kbmInterface. The built-in
 * trackpad mode and the paired session exclude each other and share one cursor image.
 */
#include "src/terminal/ui/Session/ICASessionInputView.h"

#include <algorithm>

#include <cairo.h>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/remotedesktop/EngineKbQueueItem.h"
#include "platform/remotedesktop/EngineKbmInterface.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/terminal/Session/EnginePlatform.h"
#include "src/terminal/Session/KXATrackpadPacket.h"
#include "src/terminal/ui/Session/ICASessionInputViewDelegate.h"

namespace ui = platform::ui;

std::shared_ptr<ICASessionInputView> ICASessionInputView::create(const ui::Rect& frame) {
    auto view = std::make_shared<ICASessionInputView>(frame);
    // The overlays are attached after make_shared has returned, because no shared pointer to the
    // view exists while its constructor runs.
    view->addImageViews();
    return view;
}

ICASessionInputView::ICASessionInputView(const ui::Rect& frame) : ImageView(frame) {
    setMultipleTouchEnabled(true);
    setUserInteractionEnabled(true);
    const auto bundle = platform::Bundle::main().bundleNamed("F2CitrixApp.bundle");
    // A missing bundle or picture is tolerated: the image is null and the view gets the fallback
    // frame, so the code that centres and moves it still has a size to work with.
    const auto image = [&](const char* name) { return bundle ? ui::Image::named(name, *bundle) : nullptr; };
    const auto imageView = [&](const char* name, ui::Rect fallback, const char* identifier) {
        auto picture = image(name);
        auto view = ui::ImageView::create(picture);
        if (!picture) view->setFrame(fallback);
        view->setUserInteractionEnabled(false);
        view->setAccessibilityIdentifier(identifier);
        return view;
    };
    m_cursorView = imageView("cursor.png", {0, 0, 15, 23}, "terminal.cursor");
    m_cursorView->setHidden(true);
    m_crosshair = imageView("touch_feedback.png", {0, 0, kTapImageSize, kTapImageSize}, "terminal.tapFeedback");
    m_crosshair->setFrame({0, 0, kTapImageSize, kTapImageSize});
    // The mark stays in the view tree and is hidden by its alpha alone; drawTapFeedbackAtPoint
    // brings it up.
    m_crosshair->setAlpha(0);
    m_magnifyView = ui::ImageView::create(nullptr);
    m_magnifyView->setFrame({0, 0, 80, 80});
    m_magnifyView->setUserInteractionEnabled(false);
    m_magnifyView->setAccessibilityIdentifier("terminal.magnifier");
    setRoundedView(*m_magnifyView, 100);
    m_magnifyView->layer()->setBorderColor(ui::Color(0.83, 0.83, 0.83, 1));
    m_magnifyView->layer()->setBorderWidth(2);
    auto magnifiedCursor = imageView("cursor.png", {0, 0, 15, 23}, "terminal.magnifier.cursor");
    // setRoundedView has already widened the magnifier from 80 to 100 points, so this puts the
    // small cursor at (62, 58). Moving this line above that call would place it differently.
    magnifiedCursor->setCenter({m_magnifyView->bounds().width() / 2 + 12, m_magnifyView->bounds().height() / 2 + 8});
    m_magnifyView->addSubview(magnifiedCursor);
    m_magnifyView->setHidden(true);
    m_touchTarget = imageView("crosshair.png", {0, 0, 60, 60}, "terminal.touchTarget");
    m_touchTarget->setAlpha(0);
}

void ICASessionInputView::addImageViews() {
    addSubview(m_cursorView);
    addSubview(m_magnifyView);
    addSubview(m_touchTarget);
    addSubview(m_crosshair);
    // The tap mark rests below the other overlays and comes to the front only while it is
    // animated.
    sendSubviewToBack(m_crosshair.get());
}

// The timer and data closures hold weak references, so they do not keep the view alive. What is
// left to do here is to stop the timer and end the link to the peer.
ICASessionInputView::~ICASessionInputView() {
    if (m_idleTimer) m_idleTimer->invalidate();
    if (m_trackPadSession) {
        m_trackPadSession->disconnectFromAllPeers();
        m_trackPadSession->setAvailable(false);
    }
}

void ICASessionInputView::toggleKeyboard() {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "---Open Or Close Keyboard");
    if (auto delegate = m_delegate.lock()) delegate->showKeyboardForICASessionInputView(*this);
}

void ICASessionInputView::setKbmInterface(std::shared_ptr<platform::remotedesktop::EngineKbmInterface> interface) {
    m_kbmInterface = std::move(interface);
}

void ICASessionInputView::sendKey(std::uint16_t character, std::int32_t scanCode, std::uint32_t modifiers, std::uint16_t modifierChar,
                                  std::uint16_t modifierChar2) {
    const auto* window = PALGetSessionHWnd();
    // The window is the record that EngineSessionWindow registers on connecting, so keys typed
    // before that or after its close are dropped, not queued.
    if (!window || !m_kbmInterface) return;
    platform::remotedesktop::EngineKbQueueItem item;
    item.myWnd = window;
    item.myChar = character;
    item.myScanCode = scanCode;
    item.myModifiers = modifiers;
    item.modifierChar = modifierChar;
    item.modifierChar2 = modifierChar2;
    m_kbmInterface->issueRequestToPal(item);
}

void ICASessionInputView::sendMouseEvent(int operation, int button, ui::Point position, int wheel) {
    if (m_mouseSink) m_mouseSink(operation, button, position, wheel);
}

void ICASessionInputView::limitCursor() {
    auto center = m_cursorView->center();
    // A negative coordinate goes to 7, not to 0, while the upper bounds depend on how the status
    // bar lies. In landscape a centre of (-3, 800) becomes (7, 768); in portrait it becomes (7,
    // 800).
    if (center.y < 0) center.y = 7;
    if (center.x < 0) center.x = 7;
    if (ui::isLandscape(ui::Screen::main().statusBarOrientation())) {
        center.x = std::min(center.x, 1030.0);
        center.y = std::min(center.y, 768.0);
    } else {
        center.x = std::min(center.x, 768.0);
        center.y = std::min(center.y, 1030.0);
    }
    m_cursorView->setCenter(center);
}

// In absolute mode only the point counts, in relative mode only the delta. Both end by refreshing
// the magnifier, which follows the cursor's centre.
void ICASessionInputView::updateCursorWithPoint(ui::Point point, ui::Point delta, bool absolute) {
    if (!m_cursorView->superview()) addSubview(m_cursorView);
    if (absolute) {
        m_cursorView->setCenter(point);
        limitCursor();
        // A touch clicks where the finger is, not where the limits keep the cursor.
        m_clickPosition = {static_cast<double>(static_cast<int>(point.x)), static_cast<double>(static_cast<int>(point.y))};
        m_touchTarget->setCenter(point);
        if (m_magnifyDrag) updateMagnifyView();
        return;
    }
    const auto center = m_cursorView->center();
    m_cursorView->setCenter({center.x + delta.x, center.y + delta.y});
    limitCursor();
    const auto limited = m_cursorView->center();
    // In relative mode the click follows the limited cursor, so pushing against an edge does not
    // carry the click point away. The cast drops fractions: 310.8 becomes 310.
    m_clickPosition = {static_cast<double>(static_cast<int>(limited.x - kCursorOffset)),
                       static_cast<double>(static_cast<int>(limited.y - kCursorOffset))};
    if (m_magnifyDrag) updateMagnifyView();
}

void ICASessionInputView::primaryMouseClick() {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "---Sending Single Click to Server");
    if (platform::remotedesktop::Settings().tapFeedback()) {
        if (m_magnifyDrag) {
            // The click goes to the point the magnifier shows under its cursor.
            const auto size = m_magnifyView->bounds().size;
            // With the magnifier 100 points wide and high this adds 38 and 42, so (200, 300)
            // becomes (238, 342).
            m_clickPosition = {m_clickPosition.x + size.width / 2 - 12, m_clickPosition.y + size.height / 2 - 8};
            sendMouseEvent(ButtonDown, Primary, m_clickPosition);
            sendMouseEvent(ButtonUp, Primary, m_clickPosition);
            updateMagnifyView();
            return;
        }
        // m_clickPosition can lie kCursorOffset away from the cursor image, so while the cursor is
        // visible the mark is drawn at the image's centre instead.
        drawTapFeedbackAtPoint(m_cursorVisible ? m_cursorView->center() : m_clickPosition);
    }
    sendMouseEvent(ButtonDown, Primary, m_clickPosition);
    sendMouseEvent(ButtonUp, Primary, m_clickPosition);
}

void ICASessionInputView::doublePrimaryMouseClick() {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "---Sending Double Click to Server");
    if (m_magnifyDrag) m_clickPosition = {m_clickPosition.x + 30, m_clickPosition.y + 30};
    primaryMouseClick();
    primaryMouseClick();
}

void ICASessionInputView::secondaryMouseClick(std::optional<ui::Point> originalTouch) {
    if (!originalTouch) return;
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "---Sending Right Click to Server");
    // The absolute update comes first because it sets m_clickPosition, which both button events
    // use.
    updateCursorWithPoint(*originalTouch, {0, 0}, true);
    sendMouseEvent(ButtonDown, Secondary, m_clickPosition);
    sendMouseEvent(ButtonUp, Secondary, m_clickPosition);
}

void ICASessionInputView::setIsZooming(bool zooming) {
    m_isZooming = zooming;
    if (!zooming) return;
    if (auto recognizer = m_rightClickRecognizer.lock()) {
        // Switching the recognizer off and on drops a press it is already tracking, so a pinch
        // does not end in a right click, and it is ready for the next press.
        recognizer->setEnabled(false);
        recognizer->setEnabled(true);
    }
}

ui::Rect ICASessionInputView::zoomRectForScale(double scale, ui::Point center) const {
    const auto scrollView = m_scrollView.lock();
    // Without a scroll view, or with a scale that cannot be divided by, the result is an empty
    // rectangle at the centre.
    if (!scrollView || scale <= 0) return {center.x, center.y, 0, 0};
    const double width = scrollView->frame().width() / scale;
    const double height = scrollView->frame().height() / scale;
    // A 1024 x 768 scroll view at scale 2 around (500, 400) gives a 512 x 384 rectangle at (244,
    // 208).
    return {center.x - width / 2, center.y - height / 2, width, height};
}

void ICASessionInputView::showTrackpad() {
    // The session exists from the moment showBluetooth starts waiting, so the built-in mode is
    // refused even before a peer has connected.
    if (m_trackPadSession) {
        showAlert("FavoritesTrackpadButtonLabelKey", "TrackpadWirelessTrackpadActiveAlertMessageKey", "DismissButtonText", 0);
        m_menuTrackpadModeVisible = false;
        return;
    }
    if (!m_cursorView->superview()) addSubview(m_cursorView);
    m_cursorVisible = true;
    m_cursorView->setHidden(false);
    m_menuTrackpadModeVisible = true;
}

void ICASessionInputView::hideTrackpad() {
    // With a paired session the cursor belongs to the peer and stays visible; only the menu's flag
    // is cleared.
    if (!m_trackPadSession) {
        m_cursorView->setHidden(true);
        m_cursorVisible = false;
    }
    m_menuTrackpadModeVisible = false;
}

void ICASessionInputView::showAlert(const std::string& titleKey, const std::string& messageKey, const std::string& buttonKey, long tag) {
    // No delegate is passed, so dismissing an information alert does not come back to
    // didDismissWithButtonIndex.
    m_infoAlert = ui::AlertView::create(KXCustomLocalizedStringWithTable(titleKey), KXCustomLocalizedStringWithTable(messageKey), {},
                                        KXCustomLocalizedStringWithTable(buttonKey));
    m_infoAlert->setTag(tag);
    m_infoAlert->show();
}

void ICASessionInputView::showBluetooth() {
    if (m_trackPadSession) {
        showAlert("BluetoothAlertTitleKey", "BluetoothSessionEstablishedMessageKey", "DismissButtonText", kPeerEstablishedAlertTag);
        return;
    }
    if (m_menuTrackpadModeVisible) {
        showAlert("FavoritesTrackpadButtonLabelKey", "TrackpadNativeTrackpadActiveAlertMessageKey", "DismissButtonText", 0);
        return;
    }
    m_trackPadSession = platform::PeerSession::create(kTrackpadSessionID, platform::Device::current().name(), platform::PeerSessionMode::Client);
    // The delegate is set before the session becomes available, so that the first report of a peer
    // already has a receiver.
    m_trackPadSession->setDelegate(std::static_pointer_cast<platform::PeerSessionDelegate>(sharedAs<ICASessionInputView>()));
    m_trackPadSession->setAvailable(true);
    m_btAlert = ui::AlertView::create(KXCustomLocalizedStringWithTable("BluetoothAlertTitleKey"),
                                      KXCustomLocalizedStringWithTable("BluetoothWaitingConnectionMessageKey"),
                                      std::static_pointer_cast<ui::AlertViewDelegate>(sharedAs<ICASessionInputView>()),
                                      KXCustomLocalizedStringWithTable("CancelButtonText"));
    m_btAlert->show();
}

void ICASessionInputView::disconnectBluetooth() {
    if (!m_trackPadSession) return;
    m_trackPadSession->disconnectFromAllPeers();
    m_trackPadSession->setAvailable(false);
    // The handler is taken off before the pointer is dropped, so data still on its way does not
    // reach the view if something else keeps the session alive.
    m_trackPadSession->setDataReceiveHandler(nullptr);
    m_trackPadSession.reset();
}

void ICASessionInputView::peerDidChangeState(platform::PeerSession& session, const std::string& peerID, platform::PeerConnectionState state) {
    // Reports from a session that was dropped or replaced are ignored; otherwise a late
    // Disconnected from an old one would tear down its successor.
    if (&session != m_trackPadSession.get()) return;
    using State = platform::PeerConnectionState;
    switch (state) {
        case State::Available: session.connectToPeer(peerID, kPeerConnectTimeout); break;
        case State::Connected: {
            // The alert is moved out of m_btAlert before it is dismissed, and with index 1 instead
            // of Cancel's 0. When didDismissWithButtonIndex runs it therefore does not take this
            // for a cancel and disconnect the new peer.
            if (auto alert = std::move(m_btAlert)) alert->dismissWithClickedButtonIndex(1, true);
            // The view owns the session and the session keeps the handler, so a strong reference
            // here would form a cycle.
            std::weak_ptr<ICASessionInputView> weakSelf = sharedAs<ICASessionInputView>();
            session.setDataReceiveHandler([weakSelf](const platform::Data& data, const std::string&) {
                if (auto self = weakSelf.lock()) self->receiveData(data);
            });
            if (!m_cursorView->superview()) addSubview(m_cursorView);
            m_cursorView->setCenter({bounds().width() / 2, bounds().height() / 2});
            m_cursorView->setHidden(false);
            m_cursorVisible = true;
            // One peer is enough, so the session stops offering itself once connected.
            session.setAvailable(false);
            break;
        }
        case State::Unavailable:
        case State::Disconnected:
            // The cursor outlives the peer only when the built-in trackpad mode is on.
            if (!m_menuTrackpadModeVisible) m_cursorView->setHidden(true);
            m_cursorVisible = m_menuTrackpadModeVisible;
            // This can release the session that the reference parameter names, so nothing may use
            // it afterwards.
            disconnectBluetooth();
            break;
        case State::Connecting: break;
    }
}

void ICASessionInputView::didDismissWithButtonIndex(ui::AlertView& alert, long buttonIndex) {
    // The waiting alert's Cancel: no trackpad after all.
    if (&alert == m_btAlert.get() && buttonIndex == 0 && alert.tag() != kPeerEstablishedAlertTag) {
        m_btAlert.reset();
        disconnectBluetooth();
    }
}

void ICASessionInputView::receiveData(const platform::Data& data) {
    const auto packet = KXATrackpadPacket::decode(data);
    if (!packet) {
        KXLOG_WARN(KXConsoleCategory::CITRIX, "dropped a trackpad packet of %d bytes", static_cast<int>(data.size()));
        return;
    }
    applyTrackpadPacket(*packet);
}

void ICASessionInputView::applyTrackpadPacket(const KXATrackpadPacket& packet) {
    const ui::Point delta{packet.deltaX, packet.deltaY};
    // The move is applied before the switch, so a click in the same packet lands at the new
    // position.
    updateCursorWithPoint({0, 0}, delta, false);
    switch (packet.messageType) {
        case KXATrackpadPacket::Click: primaryMouseClick(); break;
        case KXATrackpadPacket::DoubleClick: doublePrimaryMouseClick(); break;
        case KXATrackpadPacket::ButtonDown: sendMouseEvent(ButtonDown, Primary, m_clickPosition); break;
        // The peer's right click goes where its cursor is.
        case KXATrackpadPacket::RightClick:
            sendMouseEvent(ButtonDown, Secondary, m_clickPosition);
            sendMouseEvent(ButtonUp, Secondary, m_clickPosition);
            break;
        case KXATrackpadPacket::Move: {
            // A move packet moves the cursor once more, past the limits, the click staying put.
            const auto center = m_cursorView->center();
            // Starting from x 100 with a delta of 5, the image ends at 110, while the click
            // position was derived from 105.
            m_cursorView->setCenter({center.x + delta.x, center.y + delta.y});
            break;
        }
        default: break;
    }
}

void ICASessionInputView::sendDragMotion(ui::LongPressGestureRecognizer& press) {
    // While the magnifier is on, a long press moves the magnifier and sends no drag to the host.
    if (m_magnifyDrag) return;
    const auto location = press.locationIn(this);
    const ui::Point at{static_cast<double>(static_cast<int>(location.x)), static_cast<double>(static_cast<int>(location.y))};
    switch (press.state()) {
        case ui::GestureState::Began: m_initialDragPosition = m_clickPosition; break;
        case ui::GestureState::Changed:
            // The distance is measured with m_clickPosition as the last cursor update left it,
            // because this event's location is applied only below. Small tremors under
            // kDragThreshold do not press the button.
            if (!m_draggingActivated && (std::abs(m_clickPosition.x - m_initialDragPosition.x) > kDragThreshold ||
                                         std::abs(m_clickPosition.y - m_initialDragPosition.y) > kDragThreshold)) {
                KXLOG_DEBUG(KXConsoleCategory::CITRIX, "---Sending Drag Motion to Server");
                m_draggingActivated = true;
                // The button goes down where the press began, not where the finger is now, so the
                // host picks up the item first touched. It must precede the first MouseMove.
                sendMouseEvent(ButtonDown, Primary, m_initialDragPosition);
                if (m_onDragActivated) m_onDragActivated();
            }
            updateCursorWithPoint(location, {0, 0}, true);
            if (m_draggingActivated) sendMouseEvent(MouseMove, Primary, at);
            break;
        case ui::GestureState::Ended:
        // A cancelled press ends like a finished one, so an interrupted drag does not leave the
        // button held down on the host.
        case ui::GestureState::Cancelled:
            m_draggingActivated = false;
            updateCursorWithPoint(location, {0, 0}, true);
            sendMouseEvent(ButtonUp, Primary, at);
            break;
        default: break;
    }
}

int ICASessionInputView::wheelForSwipe(bool up, double velocityAverage) {
    // One wheel unit stands for 160 units of velocity, cut towards zero: 1000 upwards gives -6,
    // 1000 downwards 6, and anything slower than 160 gives 0.
    return static_cast<int>(velocityAverage * (up ? -0.00625 : 0.00625));
}

void ICASessionInputView::handleVerticalSwipe(bool up, double velocityAverage) {
    const int wheel = wheelForSwipe(up, velocityAverage);
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "Swipe up velocity %f wheelData %d", velocityAverage, wheel);
    sendMouseEvent(WheelTurn, WheelButton, m_clickPosition, wheel);
}

void ICASessionInputView::drawTapFeedbackAtPoint(ui::Point point) {
    // A fade left over from the previous tap would otherwise go on acting on the mark and hide the
    // new one early.
    m_crosshair->layer()->removeAllAnimations();
    // The mark grows from a quarter to twice its size while it fades.
    m_crosshair->setTransform(ui::AffineTransform::scale(0.25, 0.25));
    m_crosshair->setCenter(point);
    m_crosshair->setAlpha(1);
    bringSubviewToFront(m_crosshair.get());
    std::weak_ptr<ICASessionInputView> weakSelf = sharedAs<ICASessionInputView>();
    // The animation blocks keep the mark itself alive, while the completion refers to the view
    // weakly, so a closed view is not held until the fade ends.
    const auto feedback = m_crosshair;
    ui::View::animate(kTapFeedbackGrowDuration, [feedback] { feedback->setTransform(ui::AffineTransform::scale(2, 2)); });
    ui::View::animate(kTapImageFadeDuration, [feedback] { feedback->setAlpha(0); }, [weakSelf](bool) {
        if (auto self = weakSelf.lock()) self->sendSubviewToBack(self->m_crosshair.get());
    });
}

void ICASessionInputView::hideTouchTarget() {
    const auto target = m_touchTarget;
    // The target is only faded, not removed; touchesBegan sets its alpha back to 0.95.
    ui::View::animate(1.0, [target] { target->setAlpha(0); });
}

bool ICASessionInputView::idleTimerRunning() const { return m_idleTimer && m_idleTimer->isValid(); }

void ICASessionInputView::restartIdleTimer() {
    // The old timer is stopped first, so at most one is pending and the interval counts from the
    // latest touch end.
    if (m_idleTimer) m_idleTimer->invalidate();
    std::weak_ptr<ICASessionInputView> weakSelf = sharedAs<ICASessionInputView>();
    m_idleTimer = platform::RunLoop::main().scheduleTimer(kIdleInterval, false, [weakSelf](platform::Timer&) {
        if (auto self = weakSelf.lock()) self->showMenuButtonFromTimer();
    });
}

void ICASessionInputView::touchesBegan(const ui::TouchSet& touches, const ui::Event*) {
    if (touches.empty()) return;
    const auto location = touches.front()->locationIn(this);
    m_touchTarget->setAlpha(0.95);
    m_deltaPoint = {0, 0};
    m_basePoint = location;
    updateCursorWithPoint(location, {0, 0}, true);
}

void ICASessionInputView::touchesMoved(const ui::TouchSet& touches, const ui::Event*) {
    if (touches.empty()) return;
    const auto location = touches.front()->locationIn(this);
    // The delta is the step since the previous event, not since the touch began, because
    // m_basePoint moves along with the finger.
    m_deltaPoint = {location.x - m_basePoint.x, location.y - m_basePoint.y};
    m_basePoint = location;
    // Absolute mode places the cursor by location alone, so the delta handed over here has no
    // effect on it.
    updateCursorWithPoint(location, m_deltaPoint, true);
}

void ICASessionInputView::touchesEnded(const ui::TouchSet&, const ui::Event*) { restartIdleTimer(); }

void ICASessionInputView::touchesCancelled(const ui::TouchSet&, const ui::Event*) { restartIdleTimer(); }

void ICASessionInputView::setMagnifyDrag(bool on) {
    m_magnifyDrag = on;
    m_magnifyView->setHidden(!on);
    // Drawn at once, so that the magnifier does not open with the picture and place of its last
    // use.
    if (on) updateMagnifyView();
}

void ICASessionInputView::setRoundedView(ui::View& view, double diameter) {
    // The centre is read before the frame changes and put back at the end, so the view grows
    // around its middle: an 80-point view at origin 0 becomes 100 points wide at origin -10, with
    // a corner radius of 50.
    const auto center = view.center();
    const auto origin = view.frame().origin;
    view.setFrame({origin.x, origin.y, diameter, diameter});
    view.layer()->setCornerRadius(diameter / 2);
    view.layer()->setMasksToBounds(true);
    view.setCenter(center);
}

void ICASessionInputView::redrawScreen() {
    setNeedsDisplay();
    // The magnifier holds its own copy of the picture, so a new frame must be copied again even if
    // the cursor has not moved.
    if (m_magnifyDrag) updateMagnifyView();
}

void ICASessionInputView::updateMagnifyView() {
    const auto cursor = m_cursorView->center();
    const auto picture = image();
    // Without a picture the magnifier keeps its former image but still follows the cursor.
    if (picture) {
        // 80 x 80 points of the picture just above and left of the cursor, at the picture's scale.
        const double scale = picture->scale();
        const int side = static_cast<int>(80 * scale);
        auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
        auto* cr = cairo_create(surface);
        // The negative offsets bring the wanted part of the picture to the surface's top left. At
        // scale 2 with the cursor at (100, 100) the surface is 160 pixels wide and starts at
        // picture pixel (176, 184). Parts beyond the picture's edge stay transparent.
        cairo_set_source_surface(cr, picture->cairoSurface(), -(cursor.x - 12) * scale, -(cursor.y - 8) * scale);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Only the drawing context is destroyed above; the surface passes to the adopted image and
        // must not be destroyed here.
        m_magnifyView->setImage(ui::Image::adopt(surface, scale));
    }
    m_magnifyView->setCenter({cursor.x + 12, cursor.y + 8});
    setRoundedView(*m_magnifyView, 100);
    // Raised again on each update, because the tap mark also moves itself to the front.
    bringSubviewToFront(m_magnifyView.get());
}
