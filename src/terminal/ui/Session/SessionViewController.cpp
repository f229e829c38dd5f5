/*
 * Runs one remote desktop session on a screen: engine pictures, sizes and notices come to the main
 * thread, while touches and keys travel the other way. loadView builds the views and managers,
 * viewDidAppear starts the engine once after a delay, the first picture marks the session
 * connected, and disconnectSession takes it down. m_left is the latch for the end: callbacks and
 * timers that test it do nothing once it is set. The tables of the host's applications are guarded
 * by m_appsMutex, and changes to them redraw the switcher button through the main queue.
 */
#include "src/terminal/ui/Session/SessionViewController.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/app/AccessoryManager.h"
#include "platform/remotedesktop/Engine.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/ui/ExternalScreen.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/remotedesktop/EngineKbmInterface.h"
#include "platform/remotedesktop/EngineMouseQueueItem.h"
#include "platform/remotedesktop/ICASessionMenuController.h"
#include "platform/remotedesktop/StoreManager.h"
#include "platform/remotedesktop/ui/SessionStateHUD.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "src/terminal/ui/Session/SessionKeyboardManager.h"
#include "src/terminal/ui/Session/SessionMenuManager.h"
#include "src/terminal/ui/Toolbars/KXAPortraitToolbarViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Keyboard.h"
#include "src/terminal/Channel/KXAVirtualChannel.h"
#include "src/terminal/Heartbeat/KXAHeartbeatInfo.h"
#include "src/terminal/ui/Gestures/KXARightClickGestureRecognizer.h"
#include "src/terminal/ui/Gestures/KXASwipeGestureRecognizer.h"
#include "src/terminal/ui/Heartbeat/KXAHeartbeat.h"
#include "src/terminal/ui/Heartbeat/KXANetworkIndicator.h"
#include "src/terminal/Keys/KXAMacKeyCodes.h"
#include "src/terminal/Keys/KXATerminalKeys.h"
#include "src/terminal/Session/KXAIcaFile.h"
#include "src/terminal/Session/KXAProcessNotice.h"
#include "src/terminal/Channel/VdKestrolan.h"
#include "src/terminal/Session/EnginePlatform.h"
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"
#include "src/terminal/ui/Session/EngineBinding.h"
#include "src/terminal/ui/Session/EngineCallbacks.h"
#include "src/terminal/ui/Session/EngineSessionWindow.h"
#include "src/terminal/ui/Session/ICASessionInputView.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

namespace ui = platform::ui;
namespace rd = platform::remotedesktop;

namespace {

// The code points of UTF-8 text (malformed bytes are skipped).
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0x41 is 1, 0xC3 >> 5 is 6 and so 2, 0xE2
        // >> 4 is 14 and so 3, 0xF0 >> 3 is 30 and so 4. A continuation byte such as 0x80 matches
        // none of them and gives 0.
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Moving on by a single byte lets decoding resume at the next lead byte. The length test
        // also catches a sequence cut off by the end of the text, which keeps the inner loop from
        // reading past it.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three.
        // For C3 A9 this starts with 0xC3 & 0x1F = 3, and the loop then makes (3 << 6) | 0x29 =
        // 0xE9.
        char32_t point = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// The engine's output for the channel's poll: each written piece goes as one channel message.
class ChannelOutput final : public KXAVirtualChannel::Output {
public:
    // The engine is held by reference, so an output must not outlive it; the poll hook makes a
    // fresh one on its stack for each round.
    explicit ChannelOutput(rd::Engine& engine) : engine_(engine) {}
    std::uint32_t reserve(std::size_t) override { return 0; }
    std::uint32_t appendChannelHeader(std::uint16_t, std::size_t) override {
        // A header opens a new piece, and emptying it here keeps the bytes of one message out of
        // the next. The header's own values are not used: the engine gets the data alone.
        piece_.clear();
        return 0;
    }
    std::uint32_t appendData(const std::uint8_t* bytes, std::size_t length) override {
        piece_.insert(piece_.end(), bytes, bytes + length);
        return 0;
    }
    std::uint32_t write() override {
        // The piece keeps its bytes after it is sent, as the next header is what clears it. A
        // write therefore needs its own header and data before it.
        engine_.sendChannel(KXAVirtualChannel::kChannelName, piece_);
        return 0;
    }

private:
    rd::Engine& engine_;
    platform::Data piece_;
};

}  // namespace

// The host's channel messages: the engine's thread hands each to the screen on the main thread.
class SessionChannelHandler final : public KXAVirtualChannelHandler {
public:
    // Weak, because the screen owns this handler: a strong pointer would close a ring and keep
    // both alive. A message that arrives after the screen has gone is dropped in onMain.
    explicit SessionChannelHandler(std::weak_ptr<SessionViewController> screen) : screen_(std::move(screen)) {}
    void showKeyboard() override { onMain([](SessionViewController& s) { s.showKeyboard(); }); }
    void hideKeyboard() override { onMain([](SessionViewController& s) { s.hideKeyboard(); }); }
    void shutdown() override { onMain([](SessionViewController& s) { s.transitionBackToPreviousView(); }); }
    void launchUrl(const std::string& url) override {
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "KXALaunchUrl");
        // Called directly on the thread that delivered the message, unlike the other commands,
        // since opening an address needs nothing from the screen.
        KXALaunchUrl(url.c_str());
    }
    void scrollToVisible(double x, double y, double width, double height) override {
        onMain([=](SessionViewController& s) {
            // The request is recorded even when there is no keyboard manager to act on it. The
            // coordinates are captured by value, as this method has returned by the time the main
            // queue runs the work.
            s.m_lastScrollRequest = ui::Rect(x, y, width, height);
            if (s.m_keyboardManager) s.m_keyboardManager->scrollToVisible(*s.m_lastScrollRequest);
        });
    }
    void heartbeatConfig(const HeartbeatConfig& c) override {
        // The configuration is copied field by field before the hop, because the reference belongs
        // to the caller and may be gone when the main queue gets to it.
        KXAHeartbeatInfo info;
        info.interval = static_cast<std::uint32_t>(c.interval);
        info.timeout = static_cast<std::uint32_t>(c.timeout);
        info.latencyWarningLimit = static_cast<std::uint32_t>(c.latencyWarningLimit);
        info.latencyErrorLimit = static_cast<std::uint32_t>(c.latencyErrorLimit);
        info.messageLatencyDelay = static_cast<std::uint32_t>(c.messageLatencyDelay);
        info.messageDownDelay = static_cast<std::uint32_t>(c.messageDownDelay);
        info.timeoutCount = static_cast<std::uint32_t>(c.timeoutCount);
        onMain([info](SessionViewController& s) { s.createHeartbeat(info); });
    }
    // Measured on arrival (the engine's thread), handed to the monitor in order.
    void incomingHeartbeat(std::uint32_t roundTripMilliseconds) override {
        onMain([roundTripMilliseconds](SessionViewController& s) {
            // Without a monitor, as before the host has configured one, the measured time is
            // dropped.
            if (s.heartbeat()) s.heartbeat()->incomingHeartbeat(roundTripMilliseconds);
        });
    }

private:
    template <class Work>
    void onMain(Work work) {
        // The weak pointer is locked on the main thread and held for the length of the work, so
        // the screen cannot be destroyed halfway through. Work posted from one thread keeps its
        // order.
        platform::dispatch::Queue::main()->async([weak = screen_, work = std::move(work)] {
            if (auto screen = weak.lock()) work(*screen);
        });
    }
    std::weak_ptr<SessionViewController> screen_;
};

std::shared_ptr<SessionViewController> SessionViewController::create(const std::shared_ptr<KXACitrixSession>& session,
                                                                     bool warnBeforeDismissingToHome) {
    return std::make_shared<SessionViewController>(session, warnBeforeDismissingToHome);
}

// Nothing is started here. Handing out shared or weak pointers to this screen needs an existing
// shared owner, which a constructor does not have yet, so that waits for loadView and later.
SessionViewController::SessionViewController(const std::shared_ptr<KXACitrixSession>& session, bool warnBeforeDismissingToHome)
    : m_session(session), m_sessionMenu(std::make_shared<rd::ICASessionMenuController>()), m_warnBeforeDismissingToHome(warnBeforeDismissingToHome) {}

// Covers a screen that is let go without disconnectSession, which cannot be called from here
// because it uses shared_from_this. Stopping the engine also ends the use of the raw engine
// pointer in the poll hook.
SessionViewController::~SessionViewController() {
    if (m_showSessionTimer) m_showSessionTimer->invalidate();
    if (m_hideTUITimer) m_hideTUITimer->invalidate();
    // The flag is set where loadView registers, so the two calls stay paired even for a screen
    // whose view was never loaded.
    if (m_watchesAccessories) platform::AccessoryManager::shared().unregisterForLocalNotifications();
    if (m_keyboardManager) m_keyboardManager->cleanupHeartbeat();
    if (m_engine) m_engine->stop();
}

double SessionViewController::mediaTime() {
    // A steady clock does not jump when the time of day is changed. Its origin is arbitrary, so
    // these seconds are good for differences and not as a date; the channel and the mouse items
    // both use them.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string SessionViewController::preferredLocalisation() {
    const auto preferred = platform::Bundle::main().preferredLocalizations();
    // The test comes first because front() on an empty list is undefined.
    return preferred.empty() ? std::string("en") : preferred.front();
}

void SessionViewController::loadView() {
    // This size is just a start: the flexible masks on the root and the scroll view let them
    // follow the real screen.
    auto root = ui::View::create({0, 0, 768, 1024});
    root->setBackgroundColor(ui::Color(0.08, 0.08, 0.1, 1));
    root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->setAccessibilityIdentifier("kxat.screen.TerminalSession");
    // The closures below end up in views and observers that this screen owns, so they hold it
    // weakly; a strong pointer would keep the screen alive through its own parts.
    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();

    m_statusLabel = ui::Label::create(ui::Rect(0, 200, root->bounds().size.width, 30));
    m_statusLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_statusLabel->setTextAlignment(ui::TextAlignment::Center);
    m_statusLabel->setTextColor(ui::Color(0.85, 0.85, 0.85, 1));
    m_statusLabel->setText("Connecting...");
    root->addSubview(m_statusLabel);

    // The desktop zooms and scrolls in a scroll view behind the bars.
    m_scrollView = ui::ScrollView::create(root->bounds());
    m_scrollView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_scrollView->setMaximumZoomScale(kMaximumZoom);
    m_scrollView->setMinimumZoomScale(1);
    m_scrollView->setBouncesZoom(true);
    m_scrollView->setAlwaysBounceHorizontal(true);
    m_scrollView->setAlwaysBounceVertical(true);
    // Touches go to the desktop at once: a tap is a click, not the start of a scroll.
    m_scrollView->setDelaysContentTouches(false);
    // Off until the desktop is zoomed in past its minimum, so that a moving finger reaches the
    // desktop. applyMinimumZoom and didEndZooming set it again by that rule.
    m_scrollView->setScrollEnabled(false);
    m_scrollView->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedAs<SessionViewController>()));
    m_scrollView->setAccessibilityIdentifier("terminal.scrollView");
    auto pinch = ui::PinchGestureRecognizer::create([weakSelf](ui::GestureRecognizer& recognizer) {
        if (auto self = weakSelf.lock()) self->pinched(static_cast<ui::PinchGestureRecognizer&>(recognizer));
    });
    m_scrollView->addGestureRecognizer(pinch);

    // Empty for now; layoutDesktop gives it the desktop's size once displayChanged has recorded
    // one.
    m_desktopView = ICASessionInputView::create(ui::Rect(0, 0, 0, 0));
    m_desktopView->setDelegate(std::static_pointer_cast<ICASessionInputViewDelegate>(sharedAs<SessionViewController>()));
    // The input view's mouse events go to the kit's queue at desktop points.
    m_desktopView->setMouseSink([weakSelf](int operation, int button, ui::Point position, int wheel) {
        if (auto self = weakSelf.lock()) self->issueMouseEvent(operation, button, self->desktopPoint(position), wheel);
    });
    m_desktopView->setAccessibilityIdentifier("terminal.desktop");
    m_desktopView->setHidden(true);  // until the host's first picture
    m_desktopView->setScrollView(m_scrollView);
    // A tap clicks where the finger is (or at the cursor in trackpad mode), with the feedback.
    auto tap = ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer& recognizer) {
        auto self = weakSelf.lock();
        if (!self) return;
        const auto& input = self->m_desktopView;
        // The click call takes no position and acts where the cursor is. Without a visible cursor
        // it is therefore placed under the finger first.
        if (!input->cursorVisible()) input->updateCursorWithPoint(recognizer.locationIn(input.get()), {0, 0}, true);
        input->primaryMouseClick();
    });
    // A press held 0.2 s and moved past the threshold drags with button 0.
    auto press = ui::LongPressGestureRecognizer::create([weakSelf](ui::GestureRecognizer& recognizer) {
        if (auto self = weakSelf.lock()) self->m_desktopView->sendDragMotion(static_cast<ui::LongPressGestureRecognizer&>(recognizer));
    });
    press->setMinimumPressDuration(0.2);
    // Two taps are two clicks at the same place, which the host takes as a double click: a
    // recogniser of its own would make every single click wait for it to fail.
    // A two-finger tap means nothing on the desktop.
    auto twoFingerTap = ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->m_desktopView->notThePrivateHandleTwoFingerTap();
    });
    twoFingerTap->setNumberOfTouchesRequired(2);
    // Two fingers, one lifted: a right click where the first came down.
    auto rightClick = KXARightClickGestureRecognizer::create([weakSelf](ui::GestureRecognizer& recognizer) {
        auto self = weakSelf.lock();
        if (!self) return;
        const auto& click = static_cast<KXARightClickGestureRecognizer&>(recognizer);
        // A drag in progress ends: its press is reset.
        if (auto held = self->m_pressRecognizer.lock()) {
            // Disabling a recogniser cancels the gesture it is following, and enabling it again
            // readies it for the next touch. Otherwise the drag would go on beneath the right
            // click.
            held->setEnabled(false);
            held->setEnabled(true);
        }
        self->m_desktopView->secondaryMouseClick(click.originalTouch());
    });
    // The tap waits until the right click has failed, so that one touch sequence cannot give both
    // a primary and a secondary click.
    tap->requireToFail(rightClick);
    m_desktopView->setRightClickRecognizer(rightClick);
    m_pressRecognizer = press;
    // The counterpart of the reset above: once a drag is active, the right click is cancelled. The
    // recogniser is held weakly because the view that keeps this closure also owns it.
    std::weak_ptr<KXARightClickGestureRecognizer> weakRightClick = rightClick;
    m_desktopView->setOnDragActivated([weakRightClick] {
        if (auto recognizer = weakRightClick.lock()) {
            recognizer->setEnabled(false);
            recognizer->setEnabled(true);
        }
    });
    m_desktopView->addGestureRecognizer(press);
    m_desktopView->addGestureRecognizer(rightClick);
    m_desktopView->addGestureRecognizer(tap);
    m_desktopView->addGestureRecognizer(twoFingerTap);
    // Horizontal swipes go to the host's component as the terminal's own swipes.
    for (const auto direction : {KXASwipeGestureRecognizer::Right, KXASwipeGestureRecognizer::Left}) {
        auto swipe = KXASwipeGestureRecognizer::create([weakSelf, direction](ui::GestureRecognizer&) {
            auto self = weakSelf.lock();
            // The channel is made in startSession, so a swipe before that has no host component to
            // go to and is ignored.
            if (!self || !self->m_channel) return;
            const bool right = direction == KXASwipeGestureRecognizer::Right;
            KXLOG_DEBUG(KXConsoleCategory::CITRIX, right ? "Swipe right" : "Swipe left");
            right ? BaseKlpSendSwipeRight() : BaseKlpSendSwipeLeft();
        });
        swipe->direction = direction;
        // A horizontal swipe is asked for a minimum velocity, whereas the vertical ones below are
        // asked for a minimum length; the permitted variance is the same for both.
        swipe->maximumGestureVariance = 100;
        swipe->minimumVelocity = 1500;
        m_desktopView->addGestureRecognizer(swipe);
    }
    // Vertical swipes turn the wheel, as fast as the finger went.
    for (const auto direction : {KXASwipeGestureRecognizer::Up, KXASwipeGestureRecognizer::Down}) {
        auto swipe = KXASwipeGestureRecognizer::create([weakSelf, direction](ui::GestureRecognizer& recognizer) {
            auto self = weakSelf.lock();
            if (!self) return;
            const auto& swiped = static_cast<KXASwipeGestureRecognizer&>(recognizer);
            self->m_desktopView->handleVerticalSwipe(direction == KXASwipeGestureRecognizer::Up, swiped.velocityAverage());
        });
        swipe->direction = direction;
        swipe->minimumGestureLength = 50;
        swipe->maximumGestureVariance = 100;
        m_desktopView->addGestureRecognizer(swipe);
    }
    m_scrollView->addSubview(m_desktopView);
    root->addSubview(m_scrollView);
    // The view is set before the managers are made, because both add views to it. createStateHUD
    // would return without making a display if viewIfLoaded still gave null.
    setView(root);

    // The keyboard, its bars and the zoom display.
    m_keyboardManager = SessionKeyboardManager::create(sharedAs<SessionViewController>());
    m_keyboardManager->createTextView();
    m_menuManager = SessionMenuManager::create(sharedAs<SessionViewController>());
    m_menuManager->createStateHUD();

    // A display plugged in mirrors the desktop, when the kit's settings allow it.
    auto& center = platform::NotificationCenter::defaultCenter();
    // The setting is read once for these observers, so turning it on later does not start the
    // watch for a screen already loaded. A display attached beforehand is picked up by
    // loadSessionSettings.
    if (rd::Settings().extDisplay()) {
        m_screenConnect = center.addObserver(ui::ExternalScreen::kDidConnectNotification, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->extDisplayConnected();
        });
        m_screenDisconnect = center.addObserver(ui::ExternalScreen::kDidDisconnectNotification, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->extDisplayDisconnected();
        });
    }
    // The launch status display: the engine's texts until the session is shown.
    m_launchStatusObserver = center.addObserver(kUpdateLaunchStatusNotification, [weakSelf](const platform::Notification& n) {
        auto self = weakSelf.lock();
        // The cast is unchecked: whoever posts this notification must pass a shared const
        // std::string as its object, as updateLaunchProgressWithTUIStatusMessage does. An empty
        // text leaves the last one on the label.
        const auto text = std::static_pointer_cast<const std::string>(n.object);
        if (self && text && !text->empty()) self->m_statusLabel->setText(*text);
    });
    m_showSessionObserver = center.addObserver(kShowSessionViewNotification, [weakSelf](const platform::Notification&) {
        auto self = weakSelf.lock();
        // A session already left must not be marked visible again, since that flag makes
        // showSessionWithOptions refuse to show another session.
        if (!self || self->m_left) return;
        CitrixGetApplicationDelegate().setSessionVisible(true);
        self->m_statusLabel->setHidden(true);
    }, sharedAs<SessionViewController>());
    m_rdpLaunchedObserver = center.addObserver(kRDPLaunchedNotification, [weakSelf](const platform::Notification&) {
        if (auto self = weakSelf.lock()) self->rdpLaunched();
    });
    m_hostErrorObserver = center.addObserver(kHostErrorNotification, [weakSelf](const platform::Notification& n) {
        if (auto self = weakSelf.lock()) self->handleICAEngineBridgeError(n);
    });
    // A keyboard dock that connects while the session shows.
    platform::AccessoryManager::shared().registerForLocalNotifications();
    m_watchesAccessories = true;
    m_accessoryConnect = center.addObserver(platform::AccessoryManager::kDidConnectNotification, [weakSelf](const platform::Notification& n) {
        auto self = weakSelf.lock();
        if (!self || !self->m_keyboardManager || self->m_left) return;
        const auto& accessory = n.userInfo[platform::AccessoryManager::kAccessoryKey];
        self->m_keyboardManager->gotKeyboard({accessory["name"].stringValue(), accessory["manufacturer"].stringValue()});
    });
}

// Needs a loaded view, as the keyboard manager is made in loadView and is not tested here.
const std::shared_ptr<ui::TextView>& SessionViewController::hiddenInput() const { return m_keyboardManager->virtualTextView(); }

std::shared_ptr<KXANetworkIndicator> SessionViewController::networkIndicator() const {
    // The indicator belongs to the portrait bar, so it is null until both the manager and that bar
    // exist.
    return m_keyboardManager && m_keyboardManager->portraitToolbar() ? m_keyboardManager->portraitToolbar()->networkIndicator() : nullptr;
}

const std::shared_ptr<KXAHeartbeat>& SessionViewController::heartbeat() const {
    // The method returns a reference, so the empty answer needs an object that outlives the call;
    // a static null pointer serves.
    static const std::shared_ptr<KXAHeartbeat> none;
    return m_keyboardManager ? m_keyboardManager->heartbeat() : none;
}

void SessionViewController::layoutDesktop() {
    // Before the desktop's size is known there is nothing to lay out, and the view stays empty.
    if (m_desktopSize.width <= 0) return;
    // The scroll view scales the desktop by its zoom (the view's transform): the view keeps the
    // desktop's own size, the content is the zoomed one.
    const double zoom = m_scrollView->zoomScale();
    m_desktopView->setBounds({0, 0, m_desktopSize.width, m_desktopSize.height});
    // At zoom 2 a 1024 x 768 desktop keeps those bounds, its centre goes to (1024, 768) and the
    // content becomes 2048 x 1536. The scaled view then starts at the content's origin and fills
    // it exactly.
    m_desktopView->setCenter({m_desktopSize.width * zoom / 2, m_desktopSize.height * zoom / 2});
    m_scrollView->setContentSize({m_desktopSize.width * zoom, m_desktopSize.height * zoom});
    if (rd::Settings().resolution() != rd::Settings::kDeviceResolution) m_desktopView->setFrame(centeredFrameForScrollView(*m_scrollView, *m_desktopView));
}

ui::Rect SessionViewController::centeredFrameForScrollView(const ui::ScrollView& scrollView, const ui::View& view) const {
    // The scroll view reaches under the bars and the keyboard: the desktop's area is the part
    // above them.
    const auto bounds = desktopArea(scrollView);
    // A frame narrower than the area is centred: 600 in 768 gives x = 84. One that is as wide or
    // wider starts at 0, because a negative origin would put its left edge where scrolling cannot
    // reach. The height follows the same rule.
    auto frame = view.frame();
    frame.origin.x = frame.width() < bounds.width ? (bounds.width - frame.width()) / 2 : 0;
    frame.origin.y = frame.height() < bounds.height ? (bounds.height - frame.height()) / 2 : 0;
    return frame;
}

ui::Size SessionViewController::desktopArea(const ui::ScrollView& scrollView) const {
    const auto bounds = scrollView.bounds().size;
    // Without a manager no bars or keyboard take any room, so the whole scroll view counts.
    // Otherwise the smaller value is taken for width and height separately.
    if (!m_keyboardManager) return bounds;
    const auto area = desiredDesktopSize();
    return {std::min(bounds.width, area.width), std::min(bounds.height, area.height)};
}

double SessionViewController::fittingMinimumZoom() const {
    const auto view = desktopArea(*m_scrollView);
    // Zoom 1 is the answer while a size is missing, which also keeps the divisions below from
    // dividing by zero.
    if (m_desktopSize.width <= 0 || m_desktopSize.height <= 0 || view.width <= 0 || view.height <= 0) return 1;
    // A 1024 wide desktop in a 768 wide area gives 0.75. For a desktop of another resolution than
    // the device's, the width alone decides, and a tall one may still reach below the area.
    const double widthFit = view.width / m_desktopSize.width;
    if (rd::Settings().resolution() != rd::Settings::kDeviceResolution) return widthFit;
    // At the device's points the desktop shows at zoom 1, unless it is larger than the screen
    // (the mirrored display's 1024 x 768): it may then be zoomed out until all of it shows.
    return std::min({1.0, widthFit, view.height / m_desktopSize.height});
}

void SessionViewController::applyMinimumZoom() {
    if (!m_scrollView) return;
    // The old minimum has to be read before it is replaced: comparing the zoom with it shows
    // whether the desktop stood fully zoomed out.
    const double old = m_scrollView->minimumZoomScale();
    // The cap keeps the minimum from rising above the maximum when the desktop is much narrower
    // than the area.
    const double fitted = std::min(fittingMinimumZoom(), kMaximumZoom);
    m_scrollView->setMinimumZoomScale(fitted);
    const double zoom = m_scrollView->zoomScale();
    // A desktop at its old minimum follows to the new one, so it stays fitted after a turn. A zoom
    // the user chose is kept unless it now lies below the new minimum.
    if (zoom == old || zoom < fitted) m_scrollView->setZoomScale(fitted);
    // At the minimum, drags are for the desktop; above it they scroll.
    m_scrollView->setScrollEnabled(m_scrollView->zoomScale() != fitted);
    layoutDesktop();
}

void SessionViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    layoutDesktop();
    // A turned screen asks the host for a desktop of its new shape.
    if (!m_engine || !m_connected || m_left) return;
    // Layout runs for many reasons, such as a view being added. Comparing with the size last
    // accepted keeps those passes from asking the host again for what it already has.
    const auto wanted = desiredDesktopSize();
    if (wanted.width == m_requestedSize.width && wanted.height == m_requestedSize.height) return;
    const int status = KxaDisplayReconfigurationHandler(static_cast<int>(wanted.width), static_cast<int>(wanted.height));
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s end, hRes: %u, : vRes: %u\n", "resizeDesktopForRotation", static_cast<unsigned>(wanted.width),
                static_cast<unsigned>(wanted.height));
    // Recorded only on success, so a refused request is made again at the next layout.
    if (status == 0) m_requestedSize = wanted;
}

bool SessionViewController::isEngineRunning() const { return m_engine && !m_left; }

void SessionViewController::requestDesktopSize(int width, int height) {
    if (m_engine && !m_left) m_engine->sendResize(width, height);
}

void SessionViewController::willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    ViewController::willRotateToInterfaceOrientation(orientation, duration);
    // The turn starts from zoom 1 whatever the user had chosen; didRotateFromInterfaceOrientation
    // fits the zoom to the new area afterwards.
    m_scrollView->setZoomScale(1);
    if (m_menuManager) m_menuManager->hideMenuUIForRotation();
    if (m_keyboardManager) {
        m_keyboardManager->hideIMEToolbarForRotation();
        m_keyboardManager->willRotate(orientation);
    }
}

void SessionViewController::didRotateFromInterfaceOrientation(ui::InterfaceOrientation fromOrientation) {
    ViewController::didRotateFromInterfaceOrientation(fromOrientation);
    if (m_menuManager) m_menuManager->resetMenuUIPostRotation();
    if (m_keyboardManager) {
        // The keyboard manager deals with the turn before the zoom is fitted, since the area being
        // fitted comes from its longSide and shortSide.
        m_keyboardManager->resizeIMEToolbarPostRotation();
        m_keyboardManager->didRotate(ui::Screen::main().statusBarOrientation());
    }
    if (m_connected) applyMinimumZoom();
}

void SessionViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // This is called again when a help or settings screen that covered the session is dismissed.
    // The flag lets just the first appearance start an engine.
    if (m_started) return;
    m_started = true;
    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
    platform::dispatch::Queue::main()->after(kStartDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->startSession();
    });
}

ui::Size SessionViewController::desiredDesktopSize() const {
    const auto orientation = ui::Screen::main().statusBarOrientation();
    // Until the manager exists the area is taken as 1024 x 768. The two sides go by the device and
    // not by their lengths: with the keyboard up in portrait, the long side may be shorter than
    // the other, yet it is still the height.
    const double longSide = m_keyboardManager ? m_keyboardManager->longSide(orientation) : 1024;
    const double shortSide = m_keyboardManager ? m_keyboardManager->shortSide(orientation) : 768;
    const double width = ui::isLandscape(orientation) ? longSide : shortSide;
    const double height = ui::isLandscape(orientation) ? shortSide : longSide;
    // The casts drop any fraction of a point before the clamp, so the size is whole and within the
    // range the session file permits. The comparison in viewDidLayoutSubviews relies on both being
    // stable.
    return {static_cast<double>(KXAIcaFile::clampWidth(static_cast<long long>(width))),
            static_cast<double>(KXAIcaFile::clampHeight(static_cast<long long>(height)))};
}
void SessionViewController::startSession() {
    auto session = m_session.lock();
    // The session object is held weakly. If it has gone, or the screen was left during the start
    // delay, nothing is started and nothing is reported.
    if (!session || m_left) return;
    // The session file is prepared for the parameters below and also turned into C strings for the
    // engine. Those strings are released by ica_free_c_strings when the session is taken down or
    // its screen goes away.
    const auto prepared = KXAIcaFile::prepare(session->icaFile());
    // The engine reads the session file's lines through its platform layer.
    ica_lines_to_c_strings(session->icaFile());
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "session file prepared: %d lines", static_cast<int>(prepared.lines.size()));
    // A launch given up while the engine was about to start goes no further.
    if (!CitrixGetApplicationDelegate().isLaunchInProgress()) {
        // m_left stays false on this path, so disconnectSession still does its whole work when the
        // screen is closed.
        KXLOG_INFO(KXConsoleCategory::CITRIX, "%s the launch is no longer in progress.\n", "startEngine");
        return;
    }
    if (prepared.status == KXAIcaFile::kNoClientSection) {
        // No engine exists yet, so there is nothing to take down; setting m_left makes a later
        // disconnectSession return at once and leaves this report the only one from the screen.
        m_left = true;
        KXLOG_INFO(KXConsoleCategory::CITRIX, "%s could not get an ICA file, so need to tear down.\n", "startEngine");
        m_errorMessage = KXCustomLocalizedStringWithTable("GatewaySessionExpiredErrorMessageKey", {}, "Session expired");
        postSessionFailedToConnect(m_errorMessage);
        return;
    }
    rd::SessionParameters parameters;
    // Whole keys only ("HttpBrowserAddress=" is not the address).
    parameters.address = KXAIcaFile::firstValue(prepared.lines, "Address").value_or("");
    // A missing ticket or client name goes on as an empty string. The address alone is required,
    // and its absence ends the launch just below.
    parameters.ticket = KXAIcaFile::firstValue(prepared.lines, "LogonTicket").value_or("");
    parameters.clientName = KXAIcaFile::firstValue(prepared.lines, "ClientName").value_or("");
    if (prepared.status != KXAIcaFile::kOk || parameters.address.empty()) {
        m_left = true;
        // Without a text the notification carries a null object, which leaves the wording to the
        // receiver.
        postSessionFailedToConnect(std::nullopt);
        return;
    }
    const auto size = desiredDesktopSize();
    // This is the size the engine starts with, so the first layout after the connection asks for
    // another only if the screen's area has changed in the meantime.
    m_requestedSize = size;
    parameters.width = static_cast<int>(size.width);
    parameters.height = static_cast<int>(size.height);
    parameters.caFile = TarvoTransportSettings::gatewayCaFile();

    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
    // The engine's hooks hand their work over through this. The work is moved into the queued
    // block with its own copies of the arguments, and it is dropped when the screen has gone by
    // then.
    const auto onMain = [weakSelf](auto work) {
        platform::dispatch::Queue::main()->async([weakSelf, work = std::move(work)] {
            if (auto self = weakSelf.lock()) work(*self);
        });
    };
    rd::Engine::Hooks hooks;
    // Frames reach the screen through the engine's session window, which paces its flushes.
    auto engineWindow = std::make_shared<EngineSessionWindow>([onMain](const platform::Data& png) {
        onMain([png](SessionViewController& self) { self.frameArrived(png); });
    });
    m_engineWindow = engineWindow;
    // The hook shares ownership of the window, so the window lasts as long as the engine can call
    // it, even after this screen has let go.
    hooks.frame = [engineWindow](const platform::Data& png, int, int) { engineWindow->frame(png); };
    hooks.displayChanged = [onMain](int width, int height) {
        onMain([width, height](SessionViewController& self) { self.displayChanged(width, height); });
    };
    hooks.status = [](const std::string& text) { UpdateLSIDialog(text.c_str()); };
    // The host's seamless applications, as the engine reports them.
    hooks.processNotice = [onMain](const std::string& notice) {
        onMain([notice](SessionViewController& self) { self.processNotice(notice); });
    };
    hooks.ended = [onMain](const std::optional<std::string>& error) {
        onMain([error](SessionViewController& self) { self.engineEnded(error); });
    };
    // The private channel opens with the connection; its packets go out on every engine round.
    m_channelHandler = std::make_shared<SessionChannelHandler>(weakSelf);
    // The channel is given this bundle version, or "1" when the bundle states none, and mediaTime
    // as its clock.
    const auto version = platform::Bundle::main().objectForInfoKey("CFBundleVersion").stringValue("1");
    m_channel = std::make_shared<KXAVirtualChannel>(m_channelHandler, version, &mediaTime);
    // The hooks capture this local pointer and not the screen. That keeps the channel alive for
    // the engine without tying the screen's lifetime to it.
    auto channel = m_channel;
    // The channel is the engine's virtual driver: the engine reaches it through its link.
    VdModuleLink link;
    VdKestrolanLoad(&link, channel);
    // The window learns of the connection before the channel opens. The link is copied into the
    // hook, so it has to be loaded beforehand, and the channel is captured beside it to live as
    // long as the link is in use.
    hooks.connected = [channel, link, engineWindow] {
        engineWindow->connected();
        VdKestrolanOpen(link.driverData, 1);
    };
    hooks.channelData = [channel, link](const std::string& name, const platform::Data& packet) {
        // Packets arrive with the name of their channel; those under another name are not for this
        // driver.
        if (name == KXAVirtualChannel::kChannelName) VdKestrolanDataArrival(link.driverData, 1, packet.data(), packet.size());
    };
    // The engine is kept by this screen and stopped before it goes, so the raw pointer outlives
    // every poll round.
    std::shared_ptr<rd::Engine*> enginePointer = std::make_shared<rd::Engine*>(nullptr);
    hooks.poll = [channel, enginePointer, engineWindow] {
        engineWindow->poll();
        // The engine takes its hooks when it is created, so they exist before it does. The shared
        // slot is filled right after that, and until then a round serves the window alone.
        if (!*enginePointer) return;
        ChannelOutput output(**enginePointer);
        // The polling happens in the condition, which is why the body is empty. A round ends at
        // the first answer other than 0 or after four calls, so a busy channel cannot hold up the
        // engine for long.
        for (int round = 0; round < 4 && VdKestrolanPoll(channel.get(), output) == 0; ++round) {
        }
    };
    // The engine loads its drivers and connects through the bridge's start-up.
    hooks.load = EngineBindingLoadSequence();
    // The parameters and hooks are moved into the engine and must not be used after this.
    m_engine = rd::Engine::create(std::move(parameters), std::move(hooks));
    *enginePointer = m_engine.get();
    m_kbmInterface = rd::EngineKbmInterface::create(m_engine);
    m_kbmInterface->startInterface();
    m_desktopView->setKbmInterface(m_kbmInterface);
    // This screen is the engine's application object while its session runs.
    Mac_SetApplicationObject(sharedAs<SessionViewController>());
    // Started last: by now the engine slot, the input interface and the application object are in
    // place for whatever the hooks and callbacks reach for.
    m_engine->start();
}

std::string SessionViewController::engineErrorText() const { return m_engine ? m_engine->lastError() : std::string(); }

void SessionViewController::frameArrived(const platform::Data& png) {
    // Data that does not decode is dropped before any state changes, so it cannot count as the
    // first picture.
    auto image = ui::Image::fromData(png);
    if (!image) return;
    m_desktopView->setImage(image);
    // The picture's own size stands in when the engine has not announced a display size yet; the
    // steps below need one.
    if (m_desktopSize.width <= 0) displayChanged(static_cast<int>(image->size().width), static_cast<int>(image->size().height));
    if (!m_connected) {
        // Set before the session is shown, because displayChanged fits the zoom only for a
        // connected session and merely lays out the desktop otherwise. The branch runs once, for
        // the first good picture.
        m_connected = true;
        // The host's first picture is the engine showing its window.
        showSessionWithOptions(platform::Value::dictionary({{"width", platform::Value(static_cast<std::int64_t>(m_desktopSize.width))},
                                                            {"height", platform::Value(static_cast<std::int64_t>(m_desktopSize.height))}}));
        m_desktopView->setHidden(false);
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s Session view successfully setup.", "showSessionWithOptions");
        loadSessionSettings();
    }
    // The mirror takes the same image object as the desktop view, so it has to be handed over
    // again for every frame.
    updateVideoOut();
}

void SessionViewController::extDisplayConnected() {
    // Reached from the connect notification and also from loadSessionSettings. Another call makes
    // a new window and mirror, which replace those kept before.
    const auto screen = ui::ExternalScreen::connected();
    if (!screen || m_left) return;
    // The widest of the display's modes (the first when none is wider).
    const auto& modes = screen->availableModes();
    const auto widest = std::max_element(modes.begin(), modes.end(),
                                         [](const ui::ScreenMode& a, const ui::ScreenMode& b) { return a.size.width < b.size.width; });
    // A display that lists no modes gives the end iterator, and its current mode is left alone.
    if (widest != modes.end()) screen->setCurrentMode(*widest);
    m_extWindow = ui::Window::create(screen->bounds());
    m_extWindow->setBackgroundColor(ui::Color::black());
    m_mirrorView = ui::ImageView::create(screen->bounds());
    m_mirrorView->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_mirrorView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_mirrorView->setAccessibilityIdentifier("terminal.mirror");
    m_extWindow->addSubview(m_mirrorView);
    screen->setWindow(m_extWindow);
    // updateVideoOut does nothing until this flag is set. Calling it right away puts the present
    // picture on the display without waiting for the host's next frame.
    m_videoOutActive = true;
    updateVideoOut();
}

void SessionViewController::extDisplayDisconnected() {
    m_videoOutActive = false;
    // The window is taken off the display only if it is still this session's own, so that one set
    // by other code stays. disconnectSession comes through here too, with or without a display.
    if (const auto screen = ui::ExternalScreen::connected(); screen && screen->window() == m_extWindow) screen->setWindow(nullptr);
    m_extWindow.reset();
    m_mirrorView.reset();
}

void SessionViewController::updateVideoOut() {
    if (!m_videoOutActive || !m_mirrorView || !m_desktopView) return;
    m_mirrorView->setImage(m_desktopView->image());
}

void SessionViewController::loadSessionSettings() {
    m_scrollView->setMinimumZoomScale(1);
    if (rd::Settings().resolution() != rd::Settings::kDeviceResolution) {
        // A desktop fitted into the screen: shown whole, with a shadow around it.
        m_desktopView->setContentMode(ui::ContentMode::ScaleAspectFit);
        m_scrollView->layer()->setShadowOpacity(1.0);
        m_scrollView->layer()->setShadowOffset({2, 4});
        m_scrollView->layer()->setShadowRadius(8.0);
        // A layer that masks to its bounds would cut off the shadow, which is drawn outside them.
        m_scrollView->layer()->setMasksToBounds(false);
    }
    applyMinimumZoom();
    if (rd::Settings().scrollingOn() && m_currentInputState != 1) m_menuManager->toggleScrollDelegate(false);
    // A display that was attached before loadView registered its observer brings no notification,
    // so it is looked for here. The count must exceed 1 because the device's own screen is
    // included.
    if (ui::ExternalScreen::screenCount() > 1 && rd::Settings().extDisplay()) extDisplayConnected();
    std::vector<SessionKeyboardManager::Accessory> accessories;
    for (const auto& accessory : platform::AccessoryManager::shared().connectedAccessories())
        accessories.push_back({accessory.name, accessory.manufacturer});
    // Accessories already attached are handed over as a list, while later ones come one by one
    // through the connect observer.
    m_keyboardManager->checkForPhysicalKeyboard(accessories);
    // The hardware keyboard test is begun here, and the next call asks for its conclusion without
    // waiting for the delay.
    m_keyboardManager->handleBluetoothKeyboardPresent();
    m_keyboardManager->checkBluetoothState();
}

void SessionViewController::showSessionWithOptions(const platform::Value& options) {
    auto& kit = CitrixGetApplicationDelegate();
    // Shown once per screen, and not while the kit has a visible session.
    if (m_left || m_sessionShown || kit.sessionVisible()) return;
    const platform::Value* width = options.find("width");
    const platform::Value* height = options.find("height");
    // Both sizes are required. The test stands before m_sessionShown is set, so an incomplete call
    // leaves the way open for a later one.
    if (!width || !height) return;
    m_sessionShown = true;
    kit.setEngineLoaded(true);
    if (const auto name = shortAppName(m_appName)) updateRunningStateForApplicationName(*name, true);
    // This replaces the longer limit that the first launch status may have started: with the
    // desktop there, the launch display has a new, separate time to live.
    setupShowSessionTimer(kShowSessionDelay);
    displayChanged(static_cast<int>(width->intValue()), static_cast<int>(height->intValue()));
}

void SessionViewController::updateLaunchStatus(const std::string& text) {
    // The timers, the label and the launch state belong to the main thread, so the text is copied
    // and handed over there.
    std::weak_ptr<SessionViewController> weak = std::static_pointer_cast<SessionViewController>(shared_from_this());
    platform::dispatch::Queue::main()->async([weak, text] {
        if (auto self = weak.lock()) self->updateLaunchProgressWithTUIStatusMessage(text);
    });
}

void SessionViewController::updateLaunchProgressWithTUIStatusMessage(const std::string& text) {
    if (m_left) return;
    m_lastStatus = text;
    const bool visible = CitrixGetApplicationDelegate().sessionVisible();
    // Two timers bound the launch display. This one limits the whole launch and is started once,
    // by the first status before the session is visible; the other, below, measures the silence
    // since the last text.
    if (!m_tuiTimerSetup && !visible) {
        setupShowSessionTimer(kLaunchStatusLimit);
        m_tuiTimerSetup = true;
    }
    // Every text, empty or not, stops the silence timer. If texts keep coming faster than its
    // delay, it never fires and the overall limit ends the wait.
    invalidateHideTUITimer();
    platform::NotificationCenter::defaultCenter().post(kUpdateLaunchStatusNotification, std::make_shared<const std::string>(text));
    // A text starts the silence timer afresh. An empty one means there is no more to say, and the
    // session is shown without waiting.
    if (!text.empty()) setupHideTUITimer(kHideLaunchStatusDelay);
    else if (!visible) makeSessionVisible();
}

void SessionViewController::makeSessionVisible() {
    // Two timers and an empty status can each lead here, so the flag is tested to avoid a second
    // post. Both timers are dropped in either case, and the one that has not fired cannot call
    // again.
    if (!CitrixGetApplicationDelegate().sessionVisible())
        platform::NotificationCenter::defaultCenter().post(kShowSessionViewNotification, sharedAs<SessionViewController>());
    invalidateShowSessionTimer();
    invalidateHideTUITimer();
}

void SessionViewController::setupShowSessionTimer(double seconds) {
    // An earlier timer is invalidated first; otherwise it would still fire on the run loop after
    // its pointer here had been replaced.
    invalidateShowSessionTimer();
    std::weak_ptr<SessionViewController> weak = std::static_pointer_cast<SessionViewController>(shared_from_this());
    m_showSessionTimer = platform::RunLoop::main().scheduleTimer(seconds, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->makeSessionVisible();
    });
}

void SessionViewController::setupHideTUITimer(double seconds) {
    invalidateHideTUITimer();
    std::weak_ptr<SessionViewController> weak = std::static_pointer_cast<SessionViewController>(shared_from_this());
    m_hideTUITimer = platform::RunLoop::main().scheduleTimer(seconds, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->makeSessionVisible();
    });
}

void SessionViewController::invalidateShowSessionTimer() {
    if (m_showSessionTimer) m_showSessionTimer->invalidate();
    m_showSessionTimer.reset();
}

void SessionViewController::invalidateHideTUITimer() {
    if (m_hideTUITimer) m_hideTUITimer->invalidate();
    m_hideTUITimer.reset();
}

void SessionViewController::handleICAEngineBridgeError(const platform::Notification& notification) {
    const auto text = std::static_pointer_cast<const std::string>(notification.object);
    // A null or empty text falls back to the localised "Connection Error", so the message is
    // filled before transitionBackToPreviousView passes it on as the reason for the end.
    m_errorMessage = text && !text->empty() ? *text : KXCustomLocalizedStringWithTable("Connection Error", {}, "Connection Error");
    std::weak_ptr<SessionViewController> weak = std::static_pointer_cast<SessionViewController>(shared_from_this());
    // Left for a later turn of the main queue, so the notification's delivery is over before the
    // session is taken down.
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->transitionBackToPreviousView();
    });
}

bool SessionViewController::needToMoveViewport() const {
    if (!m_keyboardManager) return false;
    // The view follows the caret for one second after a keystroke. Later caret moves, such as
    // those of a program on the host, do not scroll away from where the user is looking.
    return platform::Clock::now().sinceReferenceDate() - m_keyboardManager->lastKeyStrokeTime() < 1.0;
}

void SessionViewController::adjustViewportForCaretLocation(double x, double y, double width, double height) {
    std::weak_ptr<SessionViewController> weak = std::static_pointer_cast<SessionViewController>(shared_from_this());
    platform::dispatch::Queue::main()->async([weak, caret = ui::Rect(x, y, width, height)] {
        const auto s = weak.lock();
        if (!s || s->m_left || !s->m_scrollView || !s->needToMoveViewport()) return;
        // A caret apart from the kept one starts afresh; one that meets it (touching counts)
        // widens it, so a line being typed stays in view as a whole.
        const auto& kept = s->m_caretRect;
        // The comparisons are strict, so edges that meet count as joined: a kept area from x = 100
        // to 110 and a caret from 110 to 120 on the same line become 100 to 120.
        const bool apart = !kept || caret.maxX() < kept->minX() || kept->maxX() < caret.minX() || caret.maxY() < kept->minY() ||
                           kept->maxY() < caret.minY();
        s->m_caretRect = apart ? caret : kept->united(caret);
        const double z = s->m_scrollView->zoomScale();
        const ui::Rect& r = *s->m_caretRect;
        // The caret is in desktop points and the scroll view works in zoomed ones, so all is
        // multiplied by the zoom. The margin is 10 points before and 20 after: at zoom 2 the area
        // (100, 50, 20, 16) becomes (180, 80, 100, 92).
        s->m_scrollView->scrollRectToVisible(ui::Rect(z * r.minX() - 10 * z, z * r.minY() - 10 * z, z * r.width() + 30 * z, z * r.height() + 30 * z),
                                             true);
        // The manager needs no test here, because needToMoveViewport answers false without one.
        s->m_keyboardManager->adjustHiddenTextViewPositionWithCaret(r);
    });
}

void SessionViewController::displayChanged(int width, int height) {
    // The same limits apply as for the size asked for, which keeps an out-of-range announcement
    // from reaching the layout.
    m_desktopSize = {static_cast<double>(KXAIcaFile::clampWidth(width)), static_cast<double>(KXAIcaFile::clampHeight(height))};
    // Without a view the size is simply remembered; viewDidLayoutSubviews uses it later.
    if (!isViewLoaded()) return;
    const auto statusBar = ui::Screen::main().statusBarFrame().size;
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s end, set width: %f, height: %f, statusBar: %f\n", "resizeViewForRotation", m_desktopSize.width,
                m_desktopSize.height, std::min(statusBar.width, statusBar.height));
    // The host's answer to a new size (a turn, a mirrored display) fits the zoom afresh.
    if (m_connected) applyMinimumZoom();
    else layoutDesktop();
}

void SessionViewController::engineEnded(const std::optional<std::string>& error) {
    // disconnectSession sets m_left before it stops the engine, so an end reported because of that
    // stop is ignored and not treated as a second one.
    if (m_left) return;
    // A launch of the kit's own (no session object to tell) that failed before the desktop
    // showed ends in the screen's own alert.
    if (error && !m_connected && !CitrixGetApplicationDelegate().kxaSession()) {
        m_errorMessage = *error;
        m_detailedServerError = *error;
        // The alert reports the failure: no session object is told.
        m_session.reset();
        disconnectSession(error);
        // The session is down before the alert appears, and the alert's buttons then have just
        // their notifications and the details left to deal with.
        tearDownSessionThatCouldNotLaunch(true);
        return;
    }
    // A host error of a session under way reaches the screen as the bridge's notification.
    if (error && m_connected) {
        // handleICAEngineBridgeError receives this and takes the session down from there, which is
        // why the method returns without doing so.
        platform::NotificationCenter::defaultCenter().post(kHostErrorNotification, std::make_shared<const std::string>(*error));
        return;
    }
    // A session that never showed its desktop failed to connect: the session object reports it
    // (with the engine's text, else "Connection Error", and the launch no longer in progress)
    // before the disconnect's own report, which it then drops.
    if (!m_connected) postSessionFailedToConnect(error);
    disconnectSession(error);
}

void SessionViewController::postSessionFailedToConnect(const std::optional<std::string>& message) {
    platform::NotificationCenter::defaultCenter().post(kSessionFailedToConnectNotification,
                                                       message ? std::make_shared<const std::string>(*message) : nullptr);
}

ui::Point SessionViewController::desktopPoint(ui::Point inView) const {
    const auto frame = m_desktopView->bounds().size;
    // The factor is 1 when the view's bounds equal the desktop's size, as layoutDesktop sets them.
    // Should they differ, as with 512 for a 1024 wide desktop, x = 100 becomes 200. Empty bounds
    // return the point unchanged and avoid a division by zero.
    const auto size = m_desktopSize.width > 0 ? m_desktopSize : frame;
    if (frame.width <= 0 || frame.height <= 0) return inView;
    return {inView.x * size.width / frame.width, inView.y * size.height / frame.height};
}

void SessionViewController::issueMouseEvent(int operation, int button, ui::Point desktop, int wheel) {
    // An event needs both the engine's session window and a running queue. Before the start or
    // after the end, one of them is absent and the event is dropped.
    const auto* window = PALGetSessionHWnd();
    if (!window || !m_kbmInterface) return;
    // The queue item holds 16-bit positions. Clamping comes before the cast, since converting a
    // double outside the target's range is undefined: 40000 becomes 32767, and a fraction is cut
    // off.
    const auto clamp16 = [](double v) { return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0)); };
    rd::EngineMouseQueueItem item;
    item.myWnd = window;
    item.myOperation = operation;
    item.myCursorPosition.h = clamp16(desktop.x);
    item.myCursorPosition.v = clamp16(desktop.y);
    item.myTime = mediaTime();
    item.myButton = button;
    item.myWheelData = wheel;
    m_kbmInterface->issueRequestToPal(item);
}

void SessionViewController::sendClick(ui::Point desktop, bool right) {
    const int button = right ? ICASessionInputView::Secondary : ICASessionInputView::Primary;
    // Press and release go into the queue in this order and at one point, so the host sees a click
    // and not a drag.
    issueMouseEvent(ICASessionInputView::ButtonDown, button, desktop, 0);
    issueMouseEvent(ICASessionInputView::ButtonUp, button, desktop, 0);
}

void SessionViewController::sendKeyItem(const KXAKeyItem& item) {
    // Keys reach the engine through the input view.
    if (m_desktopView) m_desktopView->sendKey(item.character, item.virtualKey, item.modifiers, item.modifierChar, item.modifierChar2);
}

void SessionViewController::toggleTrackpadView() {
    if (m_sessionMenu) m_sessionMenu->toggleTouchView();
}

void SessionViewController::showKeyboardForICASessionInputView(ICASessionInputView&) {
    // Asks for a toggle and not for a plain show, so the same request from the input view can also
    // put the keyboard away.
    if (m_keyboardManager) m_keyboardManager->toggleKeyboard();
}

void SessionViewController::hideMenuForTouchInICASessionInputView(ICASessionInputView&) {
    // hideMenu and the two fade calls below have empty bodies in SessionMenuManager, so these
    // requests of the input view have no visible effect here.
    if (m_menuManager) m_menuManager->hideMenu(true);
}

void SessionViewController::fadeInButtonsForICASessionInputView(ICASessionInputView&) {
    if (m_menuManager) m_menuManager->fadeIniPhoneMenuButton();
}

void SessionViewController::fadeOutButtonsForICASessionInputView(ICASessionInputView&) {
    if (m_menuManager) m_menuManager->fadeOutiPhoneMenuButton();
}

void SessionViewController::sendText(const std::string& text) {
    if (!m_engine) return;
    for (const char32_t character : codePoints(text)) {
        // These keys go straight to the engine and not through the input view as sendKeyItem does.
        // A character without a stroke is skipped and the rest of the text still goes; modifiers
        // such as Shift travel within the stroke, not as keys of their own.
        const auto stroke = KXAMacKeyCodes::strokeForCharacter(character);
        if (!stroke) continue;
        m_engine->sendKey(stroke->keyCode, stroke->modifiers, true);
        m_engine->sendKey(stroke->keyCode, stroke->modifiers, false);
    }
}

void SessionViewController::sendDelete() {
    if (!m_engine) return;
    m_engine->sendKey(KXAMacKeyCodes::kDelete, 0, true);
    m_engine->sendKey(KXAMacKeyCodes::kDelete, 0, false);
}

void SessionViewController::sendReturn(bool shift) {
    if (!m_engine) return;
    const auto stroke = KXAMacKeyCodes::strokeForCharacter(U'\n');
    if (!stroke) return;
    // Shift is added to whatever modifiers the stroke already has. The cast is needed because the
    // bitwise or of two 16-bit values yields an int.
    const std::uint16_t modifiers = static_cast<std::uint16_t>(stroke->modifiers | (shift ? KXAMacKeyCodes::kShift : 0));
    m_engine->sendKey(stroke->keyCode, modifiers, true);
    m_engine->sendKey(stroke->keyCode, modifiers, false);
}

void SessionViewController::disconnectSession(const std::optional<std::string>& errorMessage) {
    if (m_left) return;
    // Set before anything else, so that whatever below leads back here, through the engine's end,
    // an observer or the session object, returns at once. The rest thus runs one time per screen.
    m_left = true;
    invalidateShowSessionTimer();
    invalidateHideTUITimer();
    // The queue goes first: nothing more reaches the engine.
    if (m_kbmInterface) m_kbmInterface->stopInterface();
    // The input view lets go of the queue before this screen drops its own pointer, so later
    // touches find no interface to write to.
    if (m_desktopView) m_desktopView->setKbmInterface(nullptr);
    m_kbmInterface.reset();
    if (m_keyboardManager) {
        // The manager keeps a portrait keyboard up while a session runs, so it has to know that
        // the session is ending before hideKeyboard is called further down.
        m_keyboardManager->setSessionIsEnding(true);
        m_keyboardManager->cleanupHeartbeat();
    }
    if (m_channel) m_channel->close();
    // The engine stops before the window is closed and the session file's strings are freed, since
    // it draws through the one and reads the other.
    if (m_engine) m_engine->stop();
    if (m_engineWindow) m_engineWindow->close();
    ica_free_c_strings();
    Mac_ClearApplicationObject(this);
    if (m_keyboardManager) m_keyboardManager->hideKeyboard();
    extDisplayDisconnected();
    {
        // The lock has a block of its own, so it is released before the store and the observers
        // are called; code they reach may ask this screen for the same tables.
        std::lock_guard lock(m_appsMutex);
        m_sharedAppsInSession.clear();
        m_applicationHostAndProccessIDs.clear();
        m_applicationHostAndWindowNames.clear();
    }
    resetRunningStateforRecentApps();
    {
        auto& kit = CitrixGetApplicationDelegate();
        // Both flags are cleared so that a later session can be shown: showSessionWithOptions
        // refuses while one counts as visible.
        kit.setSessionVisible(false);
        kit.setEngineLoaded(false);
    }
    appRunStateDidChange();
    if (CitrixGetApplicationDelegate().sessionViewController())
        platform::NotificationCenter::defaultCenter().post(kDidFinishDisconnectNotification, shared_from_this());
    if (errorMessage) KXLOG_INFO(KXConsoleCategory::CITRIX, "the terminal session ended with an error");
    // Told last, when the engine, the keyboard and the external display are already down. When
    // engineEnded has emptied m_session beforehand, nobody is told and the screen's alert is the
    // report.
    if (auto session = m_session.lock()) session->exitSession(errorMessage);
}

void SessionViewController::transitionBackToPreviousView() {
    // The session object dismisses the screen through its delegate; without one the screen goes
    // the way it came.
    const bool heldSession = CitrixGetApplicationDelegate().kxaSession() != nullptr;
    // Whether a session object was held is noted above first, because this call ends in its
    // exitSession and the answer may be different afterwards.
    disconnectSession(m_errorMessage.empty() ? std::nullopt : std::optional<std::string>(m_errorMessage));
    if (heldSession) return;
    if (auto presenting = presentingViewController()) presenting->dismissViewController(true);
}

void SessionViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    // Covered by a screen of its own (the help, the settings), the session goes on; only a screen
    // that goes away ends it (session sharing, which would keep it in the background, is off).
    // Whether it went is known once the transition is over: on the main queue's next turn.
    std::weak_ptr<SessionViewController> weak = sharedAs<SessionViewController>();
    platform::dispatch::Queue::main()->async([weak] {
        const auto self = weak.lock();
        // A presented screen means the session is merely covered. The test for a window that
        // follows finds a view that is back on screen by the time this block runs.
        if (!self || self->m_left || self->presentedViewController()) return;
        const auto root = self->viewIfLoaded();
        if (root && root->window()) return;
        ica_free_c_strings();
        self->disconnectSession(self->m_errorMessage.empty() ? std::nullopt : std::optional<std::string>(self->m_errorMessage));
    });
}

void SessionViewController::motionEnded(ui::EventSubtype motion, const ui::Event* event) {
    // A shake is consumed here with a log line, while other motions go on to the base class.
    if (motion == ui::EventSubtype::MotionShake) KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s Got Shaken. Show Menu. \n", __func__);
    else ViewController::motionEnded(motion, event);
}

void SessionViewController::rdpLaunched() { KXLOG_DEBUG(KXConsoleCategory::CITRIX, "\nRDP launched notification fired!!!"); }

void SessionViewController::setBackgroundImageWithName(const std::string& name) {
    // An image that cannot be found leaves the background as it was.
    const auto image = ui::Image::named(name, platform::Bundle::main());
    if (image) view()->setBackgroundColor(ui::Color::patternWithImage(image));
}

// The manager comes from loadView. The host's requests arrive through the channel, which
// startSession makes later, so they find it in place.
void SessionViewController::showKeyboard() { m_keyboardManager->showKeyboard(); }

void SessionViewController::hideKeyboard() { m_keyboardManager->hideKeyboard(); }

void SessionViewController::createHeartbeat(const KXAHeartbeatInfo& info) {
    // A configuration can still be waiting in the main queue when the session ends. It must not
    // start a monitor then, as disconnectSession has already done its cleanup.
    if (m_left) return;
    m_keyboardManager->createHeartbeatWithInfo(info);
}

double SessionViewController::currentKeyboardHeight() const { return m_keyboardManager ? m_keyboardManager->currentKeyboardHeight() : 0; }

// The zoom and its display.

std::shared_ptr<ui::View> SessionViewController::viewForZooming(ui::ScrollView&) { return m_desktopView; }

void SessionViewController::pinched(ui::PinchGestureRecognizer& pinch) {
    switch (pinch.state()) {
    case ui::GestureState::Began:
        // The recogniser's scale is relative to the start of the gesture, so the zoom of that
        // moment is kept as its base: 1.5 with a scale of 1.2 asks for 1.8. Multiplying the
        // current zoom at every change would compound.
        m_zoomAtPinchStart = m_scrollView->zoomScale();
        // The pinch is driven by this screen's own recogniser, so the zoom delegate's methods are
        // called by hand in their usual order: begin, zoom, end.
        willBeginZooming(*m_scrollView, m_desktopView.get());
        break;
    case ui::GestureState::Changed:
        m_scrollView->setZoomScale(std::clamp(m_zoomAtPinchStart * pinch.scale(), m_scrollView->minimumZoomScale(), kMaximumZoom));
        didZoom(*m_scrollView);
        break;
    case ui::GestureState::Ended:
    // A cancelled pinch is finished like a completed one; otherwise the input view would stay in
    // its zooming state and the percentage would remain on screen.
    case ui::GestureState::Cancelled:
        didEndZooming(*m_scrollView, m_desktopView.get(), m_scrollView->zoomScale());
        break;
    default: break;
    }
}

void SessionViewController::willBeginZooming(ui::ScrollView& scrollView, ui::View*) {
    if (m_desktopView) m_desktopView->setIsZooming(true);
    if (!m_menuManager || !m_menuManager->stateHUD()) return;
    const auto& hud = m_menuManager->stateHUD();
    // The cast drops the fraction, so 1.25 shows as "125%". The display is also raised to the
    // front, above views added since it was made.
    hud->textLabel()->setText(std::to_string(static_cast<int>(scrollView.zoomScale() * 100)) + "%");
    hud->setHidden(false);
    if (auto root = viewIfLoaded()) root->bringSubviewToFront(hud.get());
}

void SessionViewController::didZoom(ui::ScrollView& scrollView) {
    // The display is visible from the start of a pinch until shortly after its end. At other times
    // a zoom set by code shows no text, and the caller does its own layout.
    if (!m_menuManager || !m_menuManager->stateHUD() || m_menuManager->stateHUD()->isHidden()) return;
    // At the device's resolution the text does not go below 100, and for the other resolutions the
    // floor is 0. This bounds the text alone; the zoom itself was limited in pinched.
    const int lowest = rd::Settings().resolution() == rd::Settings::kDeviceResolution ? 100 : 0;
    const int percent = std::clamp(static_cast<int>(scrollView.zoomScale() * 100), lowest, static_cast<int>(kMaximumZoom * 100));
    m_menuManager->stateHUD()->textLabel()->setText(std::to_string(percent) + "%");
    layoutDesktop();
}

void SessionViewController::didEndZooming(ui::ScrollView& scrollView, ui::View*, double scale) {
    if (m_desktopView) m_desktopView->setIsZooming(false);
    // The same rule as in applyMinimumZoom: at the minimum, a finger's drag belongs to the desktop
    // again.
    scrollView.setScrollEnabled(scale != scrollView.minimumZoomScale());
    layoutDesktop();
    // The menu manager is held weakly over the delay, so a screen closed meanwhile is not kept
    // alive for it. removeStateHUD hides the display and keeps it for the next pinch.
    std::weak_ptr<SessionMenuManager> weakMenu = m_menuManager;
    platform::dispatch::Queue::main()->after(kRemoveStateHUDDelay, [weakMenu] {
        if (auto menu = weakMenu.lock()) menu->removeStateHUD();
    });
}

// Seamless applications.

namespace {

bool endsWithIgnoringCase(const std::string& text, const std::string& tail) {
    // The comparison runs backwards from both ends for the length of the tail, so a shorter text
    // has to be ruled out first. The casts are there because tolower is undefined for negative
    // char values.
    if (text.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), text.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::optional<std::string> SessionViewController::shortAppName(const std::string& name) {
    // The part after the first colon is the name, if it has at least two characters: "Farm:Calc"
    // gives "Calc", while "Farm:C" and "Calc" give nothing.
    const auto colon = name.find(':');
    if (colon == std::string::npos || name.size() - colon - 1 < 2) return std::nullopt;
    return name.substr(colon + 1);
}

std::vector<std::string> SessionViewController::distinctAppNamesLocked() const {
    // The caller must hold m_appsMutex. Several processes of one application count once: two named
    // Calc and one named Word give two names, in the order of their first entries in the table.
    std::vector<std::string> names;
    for (const auto& [process, name] : m_sharedAppsInSession)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

void SessionViewController::addSharedApplication(unsigned long processId, const std::string& applicationName, const std::string& filePath,
                                                 int hostCodePage) {
    // Tested before the name is checked, so a remote desktop client is announced even when its
    // name has no usable part. The comparison ignores case.
    if (endsWithIgnoringCase(filePath, "mstsc.exe")) platform::NotificationCenter::defaultCenter().post(kRDPLaunchedNotification, nullptr, platform::Value());
    // The host's names are split at '#', where shortAppName splits at a colon; both ask for two
    // characters or more. "Farm#Calc" gives "Calc", which can then be matched with the store's
    // names.
    const auto hash = applicationName.find('#');
    if (hash == std::string::npos || applicationName.size() - hash - 1 < 2) return;
    const auto name = applicationName.substr(hash + 1);
    {
        std::lock_guard lock(m_appsMutex);
        // The first usable process report switches the screen to counting and finding applications
        // by process; window names are no longer collected after that.
        m_serverSupportsNewTWICommands = true;
        m_sharedAppsInSession[processId] = name;
        m_hostCodePage = hostCodePage;
    }
    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
    platform::dispatch::Queue::main()->async([weakSelf] {
        if (auto self = weakSelf.lock()) self->updateAppSwitchingButtonWithNumberOfApps();
    });
    // Called after the lock is released and without a hop to the main thread, whereas the button,
    // being a view, is updated through the main queue.
    updateRunningStateForApplicationName(name, true);
}

void SessionViewController::removeSharedApplication(unsigned long processId) {
    std::optional<std::string> gone;
    {
        std::lock_guard lock(m_appsMutex);
        const auto found = m_sharedAppsInSession.find(processId);
        if (found != m_sharedAppsInSession.end()) {
            const auto name = found->second;
            m_sharedAppsInSession.erase(found);
            // The application counts as gone when its last process goes. With two processes named
            // Calc, removing the first leaves it running and removing the second marks it stopped;
            // an unknown id changes no running state.
            const bool stillRuns = std::any_of(m_sharedAppsInSession.begin(), m_sharedAppsInSession.end(),
                                               [&](const auto& entry) { return entry.second == name; });
            if (!stillRuns) gone = name;
        }
    }
    if (gone) updateRunningStateForApplicationName(*gone, false);
    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
    platform::dispatch::Queue::main()->async([weakSelf] {
        if (auto self = weakSelf.lock()) self->updateAppSwitchingButtonWithNumberOfApps();
    });
}

void SessionViewController::addApplicationProcessID(unsigned long processId, unsigned long hostId) {
    std::lock_guard lock(m_appsMutex);
    // Keyed by the window and not by the process, since one process may own several windows. A
    // window reported again simply gets its new owner.
    m_applicationHostAndProccessIDs[hostId] = processId;
}

void SessionViewController::removeApplicationProcessIDWithHostID(unsigned long hostId) {
    std::lock_guard lock(m_appsMutex);
    m_applicationHostAndProccessIDs.erase(hostId);
}

void SessionViewController::addApplicationWindowName(const std::string& name, unsigned long hostId) {
    bool reset = false;
    {
        std::lock_guard lock(m_appsMutex);
        // Once the host reports processes, windows go by them.
        if (m_serverSupportsNewTWICommands) return;
        m_applicationHostAndWindowNames[hostId] = name;
        // Copied under the lock for use after it, because the store is called without holding the
        // mutex.
        reset = m_currentAppCanShareSession;
    }
    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
    platform::dispatch::Queue::main()->async([weakSelf] {
        if (auto self = weakSelf.lock()) self->updateAppSwitchingButtonWithNumberOfApps();
    });
    if (reset) resetRunningStateforRecentApps();
}

void SessionViewController::removeApplicationWindowNameWithHostID(unsigned long hostId) {
    {
        std::lock_guard lock(m_appsMutex);
        m_applicationHostAndWindowNames.erase(hostId);
    }
    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
    platform::dispatch::Queue::main()->async([weakSelf] {
        if (auto self = weakSelf.lock()) self->updateAppSwitchingButtonWithNumberOfApps();
    });
}

void SessionViewController::updateAppSwitchingButtonWithNumberOfApps() {
    int count = 0;
    {
        std::lock_guard lock(m_appsMutex);
        // By process, the count is of distinct applications; by window, each window counts, even
        // if two have the same name.
        count = static_cast<int>(m_serverSupportsNewTWICommands ? distinctAppNamesLocked().size() : m_applicationHostAndWindowNames.size());
    }
    // The menu object keeps the count and the enabled state, so they are right even when no view
    // is loaded yet; the button below is then drawn from it.
    m_sessionMenu->setDisplayNumber(count);
    m_sessionMenu->setAppSwitcherEnabled(count != 0);
    auto view = viewIfLoaded();
    if (!view) return;
    if (!m_appSwitcherButton) {
        // Made when the host first reports its applications; kept in the top right corner.
        constexpr double kSide = 44;
        m_appSwitcherButton = ui::Button::create(ui::ButtonType::Custom, {view->bounds().width() - kSide - 8, 8, kSide, kSide});
        m_appSwitcherButton->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin);
        m_appSwitcherButton->setBackgroundColor(ui::Color(0, 0, 0, 0.6));
        m_appSwitcherButton->setAccessibilityIdentifier(kAppSwitcherButtonId);
        std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
        m_appSwitcherButton->addAction(ui::ControlEvents::TouchUpInside, [weakSelf](ui::Control&, const ui::Event*) {
            if (auto self = weakSelf.lock()) self->m_sessionMenu->appSwitcherPressed();
        });
        // A press takes two steps: the button tells the menu object, and that runs this action,
        // which anchors the sheet at the button.
        m_sessionMenu->setAppSwitcherAction([weakSelf] {
            if (auto self = weakSelf.lock()) self->showAppSwitcherActionSheet(self->m_appSwitcherButton);
        });
        view->addSubview(m_appSwitcherButton);
    }
    m_appSwitcherButton->setTitle(std::to_string(m_sessionMenu->displayNumber()));
    m_appSwitcherButton->setEnabled(m_sessionMenu->isAppSwitcherEnabled());
    // With no applications left the button is hidden but kept, and it reappears with the next
    // count above zero.
    m_appSwitcherButton->setHidden(!m_sessionMenu->isAppSwitcherEnabled());
    view->bringSubviewToFront(m_appSwitcherButton.get());
}

void SessionViewController::updateRunningStateForApplicationName(const std::string& name, bool running) {
    auto& store = rd::StoreManager::sharedStoreManager();
    // The list is a snapshot, and its index is what setRunning takes. The first entry whose short
    // name matches is changed and the search ends; an entry without a short name cannot match.
    const auto apps = store.recentAppList();
    for (std::size_t i = 0; i < apps.size(); ++i) {
        if (shortAppName(apps[i].uniqueAppName) == name) {
            store.setRunning(i, running);
            return;
        }
    }
}

void SessionViewController::resetRunningStateforRecentApps() {
    auto& store = rd::StoreManager::sharedStoreManager();
    const auto count = store.recentAppList().size();
    for (std::size_t i = 0; i < count; ++i) store.setRunning(i, false);
}

bool SessionViewController::runningStateForApplicationWithName(const std::optional<std::string>& name) const {
    if (!name) return false;
    std::lock_guard lock(m_appsMutex);
    // With reported processes and a shareable application, the table gives the answer. Otherwise a
    // host that reports processes answers no, and a host that does not leaves just this session's
    // own application, provided it cannot share.
    if (!m_sharedAppsInSession.empty() && m_currentAppCanShareSession) {
        return std::any_of(m_sharedAppsInSession.begin(), m_sharedAppsInSession.end(), [&](const auto& entry) { return entry.second == *name; });
    }
    if (m_serverSupportsNewTWICommands) return false;
    return !m_currentAppCanShareSession && shortAppName(m_appName) == *name;
}

void SessionViewController::bringToFrontApplictionWithName(const std::string& name) {
    std::optional<unsigned long> window;
    {
        std::lock_guard lock(m_appsMutex);
        if (m_serverSupportsNewTWICommands) {
            // The way goes from the name to a process and from there to a window that it owns. A
            // process without a window is passed over, and another one with the same name gets its
            // turn.
            for (const auto& [process, processName] : m_sharedAppsInSession) {
                if (processName != name) continue;
                for (const auto& [host, owner] : m_applicationHostAndProccessIDs) {
                    if (owner == process) {
                        window = host;
                        break;
                    }
                }
                if (window) break;
            }
        } else {
            for (const auto& [host, windowName] : m_applicationHostAndWindowNames) {
                if (windowName == name) {
                    window = host;
                    break;
                }
            }
        }
    }
    // The engine is called after the lock is released. A name that leads to no window does
    // nothing.
    if (window && m_engine) m_engine->restoreAndSetFocus(static_cast<std::uint32_t>(*window));
}

std::vector<std::string> SessionViewController::switcherNames() const {
    std::lock_guard lock(m_appsMutex);
    if (m_serverSupportsNewTWICommands) return distinctAppNamesLocked();
    std::vector<std::string> names;
    // One name per window in the table's order, with duplicates kept: showAppSwitcherActionSheet
    // gathers the window ids in the same order, so an index means the same window in both.
    for (const auto& [host, name] : m_applicationHostAndWindowNames) names.push_back(name);
    return names;
}

bool SessionViewController::serverSupportsNewTWICommands() const {
    std::lock_guard lock(m_appsMutex);
    return m_serverSupportsNewTWICommands;
}

void SessionViewController::setServerSupportsNewTWICommands() {
    std::lock_guard lock(m_appsMutex);
    m_serverSupportsNewTWICommands = true;
}

int SessionViewController::hostCodePage() const {
    std::lock_guard lock(m_appsMutex);
    return m_hostCodePage;
}

void SessionViewController::setHostCodePage(int codePage) {
    std::lock_guard lock(m_appsMutex);
    m_hostCodePage = codePage;
}

std::optional<unsigned long> SessionViewController::windowProcessId(unsigned long hostId) const {
    std::lock_guard lock(m_appsMutex);
    const auto found = m_applicationHostAndProccessIDs.find(hostId);
    if (found == m_applicationHostAndProccessIDs.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> SessionViewController::windowName(unsigned long hostId) const {
    std::lock_guard lock(m_appsMutex);
    const auto found = m_applicationHostAndWindowNames.find(hostId);
    if (found == m_applicationHostAndWindowNames.end()) return std::nullopt;
    return found->second;
}

void SessionViewController::showAppSwitcherActionSheet(const std::shared_ptr<ui::View>& from) {
    // The names are kept as a snapshot, because the host may add or remove applications while the
    // sheet is open and its buttons are identified by index alone.
    m_switcherEntries = switcherNames();
    m_switcherWindows.clear();
    {
        std::lock_guard lock(m_appsMutex);
        // In process mode the window list stays empty, and that is how willDismissWithButtonIndex
        // knows to look up the window by name.
        if (!m_serverSupportsNewTWICommands)
            for (const auto& [host, name] : m_applicationHostAndWindowNames) m_switcherWindows.push_back(host);
    }
    const auto title = m_switcherEntries.empty()
                           ? KXCustomLocalizedStringWithTable("AppSwitchMenuTitleKeyNoWindows", {}, "No Applications Running")
                           : KXCustomLocalizedStringWithTable("AppSwitchMenuTitleKey", {}, "Switch to Application");
    m_appSwitcherSheet = ui::ActionSheet::create(title, std::static_pointer_cast<ui::ActionSheetDelegate>(sharedAs<SessionViewController>()));
    for (const auto& name : m_switcherEntries) m_appSwitcherSheet->addButtonWithTitle(name);
    m_appSwitcherSheet->setTag(kAppSwitcherSheetTag);
    // Without a view to point at, the sheet is prepared and kept but not shown.
    if (from) m_appSwitcherSheet->showFromRect(from->bounds(), from, true);
}

void SessionViewController::closeSession() {
    if (!m_keyboardManager) return;
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s Disconnect Session after delay.\n", __func__);
    std::weak_ptr<SessionViewController> weak = std::static_pointer_cast<SessionViewController>(shared_from_this());
    platform::dispatch::Queue::main()->after(kAlertActionDelay, [weak] {
        if (auto self = weak.lock()) self->transitionBackToPreviousView();
    });
}

void SessionViewController::logoutSession() {
    if (m_engine) m_engine->logout();
    auto& kit = CitrixGetApplicationDelegate();
    // A session that still waits behind the launch display is shown now, as the logoff may put
    // something on the desktop that the user has to answer.
    if (kit.engineLoaded() && !kit.sessionVisible())
        platform::NotificationCenter::defaultCenter().post(kShowSessionViewNotification, sharedAs<SessionViewController>());
}

void SessionViewController::willDismissWithButtonIndex(ui::ActionSheet& sheet, long buttonIndex) {
    if (sheet.tag() != kAppSwitcherSheetTag) {
        // Any other sheet of the session: its first button leaves the session.
        if (buttonIndex == 0 && m_menuManager) closeSession();
        return;
    }
    // The cancel button, a negative index from a dismissal without a choice, and an index past the
    // entries all select nothing.
    if (buttonIndex != sheet.cancelButtonIndex() && buttonIndex >= 0 && static_cast<std::size_t>(buttonIndex) < m_switcherEntries.size()) {
        const auto index = static_cast<std::size_t>(buttonIndex);
        // Window ids gathered with the sheet are used directly, which tells two windows of the
        // same name apart; otherwise the name leads to a process and its window.
        if (!m_switcherWindows.empty()) {
            if (index < m_switcherWindows.size() && m_engine) m_engine->restoreAndSetFocus(static_cast<std::uint32_t>(m_switcherWindows[index]));
        } else {
            bringToFrontApplictionWithName(m_switcherEntries[index]);
        }
    }
    // The menu is closed after every outcome of the switcher, including cancel.
    m_sessionMenu->toggleMenu(false);
}

void SessionViewController::appRunStateDidChange() {
    platform::NotificationCenter::defaultCenter().post(kAppRunStateDidChangeNotification, shared_from_this(), platform::Value());
}

// The engine's notices of the host's seamless applications; one that is no notice is dropped.
void SessionViewController::processNotice(const std::string& text) {
    const auto notice = KXAProcessNotice::parse(text);
    if (!notice) {
        // The log gets the length and not the text, as a notice that failed to parse may hold
        // anything.
        KXLOG_WARN(KXConsoleCategory::CITRIX, "a process notice that is none was dropped (%d bytes)", static_cast<int>(text.size()));
        return;
    }
    // The notices go through the engine's seamless callbacks, as the kit's engine would call them.
    if (Mac_GetSessionWindowObject().get() != this) return;
    using Event = KXAProcessNotice::Event;
    // The string pointers passed on belong to the parsed notice and last until the end of this
    // method. A window's creation names its process as well, which links the two tables.
    switch (notice->event) {
    case Event::CreateProcess: twiCreateProcess(notice->processId, 0, notice->path.c_str(), notice->name.c_str(), notice->codePage); break;
    case Event::DeleteProcess: twiDeleteProcess(notice->processId); break;
    case Event::CreateWindow: twiCreatePlatformWindow(notice->windowId, notice->processId, notice->name.c_str(), notice->codePage); break;
    case Event::DeleteWindow: twiDeletePlatformWindow(notice->windowId); break;
    case Event::RenameWindow: twiChangeWindowName(notice->windowId, notice->name.c_str(), notice->codePage); break;
    }
}

void SessionViewController::tearDownSessionThatCouldNotLaunch(bool error) {
    const auto text = [](const char* key, const char* english) { return KXCustomLocalizedStringWithTable(key, {}, english); };
    const std::string close = text("UnableToLaunchApplicationButtonKey", "OK");
    const std::string expired = text("GatewaySessionExpiredErrorMessageKey", "Session expired");
    // An expired session is recognised by its localised text, so this key and its English default
    // must stay the same as those startSession uses for that error.
    const bool sessionExpired = error && m_errorMessage == expired;
    const std::string message = error ? m_errorMessage : text("UnableToLaunchApplicationMessageKey", "The application could not be launched.");
    auto alert = ui::AlertView::create(text("UnableToLaunchApplicationTitleKey", "Unable to Launch"), message);
    // The order of adding sets the indices: normally More Info is 0 and OK is 1, while an expired
    // session has OK alone, at 0. alertViewClickedButtonAtIndex depends on this.
    if (!sessionExpired) alert->addButtonWithTitle(text("MoreInfoButtonText", "More Info"));
    alert->addButtonWithTitle(close);
    const std::int64_t tag = sessionExpired ? kSessionExpiredAlertTag : kCouldNotLaunchAlertTag;
    alert->setTag(tag);
    std::weak_ptr<SessionViewController> weak = std::static_pointer_cast<SessionViewController>(shared_from_this());
    // The tag is captured beside the weak pointer, so the answer is handled by the kind of alert
    // that was shown and is dropped if the screen has gone.
    alert->setCompletion([weak, tag](ui::AlertView&, long index) {
        if (auto self = weak.lock()) self->alertViewClickedButtonAtIndex(tag, index);
    });
    alert->show();
}

void SessionViewController::showInternalErrorMsg() {
    auto alert = ui::AlertView::create(KXCustomLocalizedStringWithTable("UnableToLaunchAppDetailsTitleKey", {}, "Details"), m_detailedServerError);
    alert->addButtonWithTitle(KXCustomLocalizedStringWithTable("UnableToLaunchApplicationButtonKey", {}, "OK"));
    alert->show();
}

void SessionViewController::alertViewClickedButtonAtIndex(std::int64_t tag, long buttonIndex) {
    std::weak_ptr<SessionViewController> weak = std::static_pointer_cast<SessionViewController>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    if (tag == kLeaveSessionAlertTag) {
        if (buttonIndex == 1 && m_keyboardManager) {
            const auto text = m_keyboardManager->copyTextFromVirtualTextView();
            // A text of one character or none leaves the pasteboard as it was.
            if (text.size() > 1) ui::Pasteboard::general()->setString(text);
        }
        // The input's text is read before this point, because ending the session puts the keyboard
        // and its input away. The button that copies waits 0.1 s longer than the others.
        platform::dispatch::Queue::main()->after(kAlertActionDelay + (buttonIndex == 1 ? 0.1 : 0), [weak] {
            if (auto self = weak.lock()) self->transitionBackToPreviousView();
        });
    } else if (tag == kCouldNotLaunchAlertTag) {
        // Index 0 is More Info, whose alert waits until the delay is over. The failed launch is
        // announced at once below, whichever button was pressed.
        if (buttonIndex == 0)
            platform::dispatch::Queue::main()->after(kAlertActionDelay, [weak] {
                if (auto self = weak.lock()) self->showInternalErrorMsg();
            });
        center.post(kDidFailToLaunchNotification, shared_from_this());
    } else if (tag == kSessionExpiredAlertTag) {
        center.post(kSessionExpiredNotification, shared_from_this());
        // The expiry is announced first and the store is asked to update last, after the session
        // is down. If m_left is already set, as after a failed preparation, this call returns
        // immediately.
        disconnectSession(m_errorMessage.empty() ? std::nullopt : std::optional<std::string>(m_errorMessage));
        center.post(kUpdateCurrentStoreNotification);
    }
}
