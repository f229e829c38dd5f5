#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "src/terminal/ui/Session/ICASessionInputViewDelegate.h"

namespace platform::remotedesktop {
class Engine;
class EngineKbmInterface;
class ICASessionMenuController;
}
namespace platform {
class Timer;
}
namespace platform::ui {
class ActionSheet;
class Button;
class GestureRecognizer;
class ImageView;
class Label;
class PinchGestureRecognizer;
class ScrollView;
class TextView;
class Window;
}  // namespace platform::ui
class EngineSessionWindow;
class HelpViewController;
class ICASessionInputView;
class KXACitrixSession;
class KXAHeartbeat;
class KXASettingsViewController;
class KXANetworkIndicator;
struct KXAKeyItem;
struct KXAHeartbeatInfo;
class KXAVirtualChannel;
class SessionChannelHandler;
class SessionKeyboardManager;
class SessionMenuManager;

// The screen of a remote session: the host's desktop full screen in a zoomable scroll view,
// touches turned into clicks, typing into key events, the terminal's bars and keyboard kept by
// its keyboard manager and the zoom display by its menu manager. It starts the kit's engine 0.1 s
// after it appeared, from the prepared session file, and leaves the session (telling its session
// object) when the user goes home, the host ends it or the connection fails. The engine's calls
// come on its own thread and are handed to the main thread without waiting, but for the seamless
// applications' tables, which the engine's thread writes under a mutex. Main thread.
class SessionViewController : public platform::ui::ViewController,
                              public platform::ui::ScrollViewDelegate,
                              public platform::ui::ActionSheetDelegate,
                              public ICASessionInputViewDelegate {
public:
    static constexpr double kStartDelay = 0.1;
    static constexpr const char* kClientChannel = "VCKXG";
    static constexpr double kMaximumZoom = 3.0;
    static constexpr double kRemoveStateHUDDelay = 1.0;
    static constexpr long kAppSwitcherSheetTag = 5001;
    static constexpr const char* kAppRunStateDidChangeNotification = "SessionViewControllerAppRunStateDidChangeNotification";
    static constexpr const char* kRDPLaunchedNotification = "RDPLaunched";
    // The launch progress: each status text of the engine is posted (object: the text) for the
    // launch status display; the session is shown once it is posted to be.
    static constexpr const char* kUpdateLaunchStatusNotification = "CRUpdateLaunchStatus";
    static constexpr const char* kShowSessionViewNotification = "ShowSessionView";
    // A host error of the engine's bridge (object: the error text).
    static constexpr const char* kHostErrorNotification = "ICAEngineBridgeHostErrorNotification";
    // The session shows this long after the engine showed its window, this long after the last
    // launch status text, or at the latest this long after the first.
    static constexpr double kShowSessionDelay = 3;
    static constexpr double kHideLaunchStatusDelay = 7;
    static constexpr double kLaunchStatusLimit = 40;
    // The alerts of a session that could not launch, and what their buttons do.
    static constexpr std::int64_t kLeaveSessionAlertTag = 1005;
    static constexpr std::int64_t kCouldNotLaunchAlertTag = 1006;
    static constexpr std::int64_t kSessionExpiredAlertTag = 1007;
    static constexpr double kAlertActionDelay = 0.3;
    static constexpr const char* kDidFinishDisconnectNotification = "SessionViewControllerDidFinishDisconnectNotification";
    static constexpr const char* kDidFailToLaunchNotification = "SessionViewControllerDidFailToLaunchNotification";
    static constexpr const char* kSessionExpiredNotification = "SessionViewControllerAGSessionExpiredNotification";
    static constexpr const char* kUpdateCurrentStoreNotification = "UpdateCurrentStore";
    // A session that could not connect (object: the error text, when there is one).
    static constexpr const char* kSessionFailedToConnectNotification = "SessionFailedToConnect";

    static std::shared_ptr<SessionViewController> create(const std::shared_ptr<KXACitrixSession>& session, bool warnBeforeDismissingToHome);
    SessionViewController(const std::shared_ptr<KXACitrixSession>& session, bool warnBeforeDismissingToHome);
    ~SessionViewController() override;

    void loadView() override;
    void viewDidAppear(bool animated) override;
    // The screen going away (not covered by another) disconnects its session.
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;
    bool prefersStatusBarHidden() const override { return true; }
    // A shake is logged and otherwise ignored on the pad.
    bool canBecomeFirstResponder() const override { return true; }
    void motionEnded(platform::ui::EventSubtype motion, const platform::ui::Event* event) override;
    // A host's remote-desktop program started in the session (logged).
    void rdpLaunched();

    // The zoom's least value: the desktop at the device's points (1, or less for a desktop larger
    // than its area, as a mirrored display's), or fitted to the area's width under the fitting
    // resolution setting. A zoom at the former least follows it.
    double fittingMinimumZoom() const;
    void applyMinimumZoom();
    // `view`'s frame centred in the desktop's area of the scroll view on each axis where it is
    // smaller (else at 0).
    platform::ui::Rect centeredFrameForScrollView(const platform::ui::ScrollView& scrollView, const platform::ui::View& view) const;
    // The part of the scroll view the desktop may take: above the bars and the keyboard.
    platform::ui::Size desktopArea(const platform::ui::ScrollView& scrollView) const;

    // Prepares the session file and starts the engine; a file the engine cannot use ends the
    // session as a failure to connect.
    void startSession();
    // Stops the engine and tells the session object (once).
    void disconnectSession(const std::optional<std::string>& errorMessage);
    void transitionBackToPreviousView();
    // Leaves the session a moment later (a sheet's first button, once the session has controls).
    void closeSession();
    // Logs the user off the host, which ends the session; a session still launching is shown first.
    void logoutSession();
    bool warnBeforeDismissingToHome() const { return m_warnBeforeDismissingToHome; }

    // The desktop size asked of the host: the keyboard manager's area for the orientation (clamped).
    platform::ui::Size desiredDesktopSize() const;
    // A point of the desktop view in desktop pixels.
    platform::ui::Point desktopPoint(platform::ui::Point inView) const;
    void sendClick(platform::ui::Point desktop, bool right);
    // One mouse event at a desktop point, on the kit's queue; nothing without the engine's
    // session window.
    void issueMouseEvent(int operation, int button, platform::ui::Point desktop, int wheel);
    // A terminal key item (the bars' keys, the function and clipboard keys).
    void sendKeyItem(const KXAKeyItem& item);
    // Each character as a key down and up (Shift where the character needs it).
    void sendText(const std::string& text);
    void sendDelete();
    void sendReturn(bool shift);
    // The private channel of the session (made when the engine starts).
    const std::shared_ptr<KXAVirtualChannel>& channel() const { return m_channel; }
    // Host messages, on the main thread.
    void showKeyboard();
    void hideKeyboard();
    void createHeartbeat(const KXAHeartbeatInfo& info);
    const std::shared_ptr<KXAHeartbeat>& heartbeat() const;
    double currentKeyboardHeight() const;
    // The engine shows the desktop at its size ("width", "height" numbers), once, while the kit's
    // session is not visible yet.
    void showSessionWithOptions(const platform::Value& options);
    // The engine's launch status text, from any thread: handed to the main thread without waiting.
    void updateLaunchStatus(const std::string& text);
    // On the main thread: the first text arms the 40 s limit, each one posts the status and arms
    // the 7 s hide timer; an empty one shows the session at once.
    void updateLaunchProgressWithTUIStatusMessage(const std::string& text);
    // Posts "ShowSessionView" while the kit's session is not visible; cancels both timers.
    void makeSessionVisible();
    void setupShowSessionTimer(double seconds);
    void setupHideTUITimer(double seconds);
    void invalidateShowSessionTimer();
    void invalidateHideTUITimer();
    bool tuiTimerSetup() const { return m_tuiTimerSetup; }
    // A host error of the engine (the notification's text, "Connection Error" when empty) leaves
    // the session with that message.
    void handleICAEngineBridgeError(const platform::Notification& notification);
    const std::string& errorMessage() const { return m_errorMessage; }
    void setErrorMessage(std::string message) { m_errorMessage = std::move(message); }
    // The detail of a launch failure, shown by "More Info".
    const std::string& detailedServerError() const { return m_detailedServerError; }
    void setDetailedServerError(std::string detail) { m_detailedServerError = std::move(detail); }
    // The alert of a session that could not launch: the general one (tag 1006, "More Info" and
    // the close button), or with an error the error message, which for an expired session has
    // only the close button (tag 1007).
    void tearDownSessionThatCouldNotLaunch(bool error);
    void showInternalErrorMsg();
    // What a button of the screen's alerts does, by the alert's tag.
    void alertViewClickedButtonAtIndex(std::int64_t tag, long buttonIndex);
    // The desktop's size in points.
    double containerViewWidth() const { return m_desktopSize.width; }
    double containerViewHeight() const { return m_desktopSize.height; }
    // The host's text caret (desktop points): shortly after a key stroke the desktop scrolls to
    // keep it in view. Callable from any thread; the work is done on the main thread.
    void adjustViewportForCaretLocation(double x, double y, double width, double height);
    bool needToMoveViewport() const;
    // The caret rectangle kept for the scrolls (desktop points), none before the first.
    const std::optional<platform::ui::Rect>& caretRect() const { return m_caretRect; }
    // The last rectangle the host asked to see.
    const std::optional<platform::ui::Rect>& lastScrollRequest() const { return m_lastScrollRequest; }

    const std::shared_ptr<SessionKeyboardManager>& keyboardManager() const { return m_keyboardManager; }
    const std::shared_ptr<SessionMenuManager>& menuManager() const { return m_menuManager; }
    const std::shared_ptr<platform::ui::ScrollView>& sessionScrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::ui::TextView>& hiddenInput() const;
    // The indicator of the portrait key bar.
    std::shared_ptr<KXANetworkIndicator> networkIndicator() const;

    bool isConnected() const { return m_connected; }
    bool isEngineRunning() const;
    // Asks the host for a desktop of this size (the engine's display capabilities).
    void requestDesktopSize(int width, int height);
    const std::string& lastStatus() const { return m_lastStatus; }
    platform::ui::Size desktopSize() const { return m_desktopSize; }
    // The desktop's picture and where its clicks go (the session's input view).
    const std::shared_ptr<ICASessionInputView>& desktopView() const { return m_desktopView; }
    // The engine's last error text (empty without an engine).
    std::string engineErrorText() const;
    // The engine's session window: its record and the pacing of the frames' flushes.
    const std::shared_ptr<EngineSessionWindow>& engineWindow() const { return m_engineWindow; }

    // The desktop mirrored on a connected external display (when the kit's settings allow it):
    // its widest mode, a window showing the desktop's picture, kept up to date with each frame.
    void extDisplayConnected();
    void extDisplayDisconnected();
    void updateVideoOut() override;
    bool isVideoOutActive() const { return m_videoOutActive; }
    const std::shared_ptr<platform::ui::ImageView>& mirrorView() const { return m_mirrorView; }

    // The seamless applications of the session: processes with their names (the newer scheme,
    // once a process is reported) or windows with their names (the older one). The process and
    // window operations come on the engine's thread.
    void addSharedApplication(unsigned long processId, const std::string& applicationName, const std::string& filePath, int hostCodePage);
    void removeSharedApplication(unsigned long processId);
    void addApplicationProcessID(unsigned long processId, unsigned long hostId);
    void removeApplicationProcessIDWithHostID(unsigned long hostId);
    void addApplicationWindowName(const std::string& name, unsigned long hostId);
    void removeApplicationWindowNameWithHostID(unsigned long hostId);
    void updateAppSwitchingButtonWithNumberOfApps();
    // The text after the first ":" when two characters or more follow it.
    static std::optional<std::string> shortAppName(const std::string& name);
    void updateRunningStateForApplicationName(const std::string& name, bool running);
    void resetRunningStateforRecentApps();
    bool runningStateForApplicationWithName(const std::optional<std::string>& name) const;
    void bringToFrontApplictionWithName(const std::string& name);
    void showAppSwitcherActionSheet(const std::shared_ptr<platform::ui::View>& from);
    void appRunStateDidChange();
    // The names the switcher offers, in its order.
    std::vector<std::string> switcherNames() const;
    bool serverSupportsNewTWICommands() const;
    // The host sent a process command: windows go by process from now on.
    void setServerSupportsNewTWICommands();
    int hostCodePage() const;
    void setHostCodePage(int codePage);
    // The name of a host window of the older scheme; none when it has none.
    std::optional<std::string> windowName(unsigned long hostId) const;
    // The process of a host window of the newer scheme; none when it has none.
    std::optional<unsigned long> windowProcessId(unsigned long hostId) const;
    const std::shared_ptr<platform::remotedesktop::ICASessionMenuController>& sessionMenu() const { return m_sessionMenu; }
    const std::shared_ptr<platform::ui::ActionSheet>& appSwitcherSheet() const { return m_appSwitcherSheet; }
    // The kit's name of the launched application ("prefix:name") and whether it can share.
    void setAppName(std::string name) { m_appName = std::move(name); }
    // The application id the kit made the screen with.
    void setAppUUID(std::string uuid) { m_appUUID = std::move(uuid); }
    const std::string& appUUID() const { return m_appUUID; }
    // The named image of the main bundle as the screen's background pattern; nothing when absent.
    void setBackgroundImageWithName(const std::string& name);
    const std::string& appName() const { return m_appName; }
    // The session menu's switcher button over the desktop: the number of applications, shown
    // while there is one at least; a tap opens the switcher from it.
    static constexpr const char* kAppSwitcherButtonId = "terminal.appSwitcher";
    const std::shared_ptr<platform::ui::Button>& appSwitcherButton() const { return m_appSwitcherButton; }
    void setCurrentAppCanShareSession(bool share) { m_currentAppCanShareSession = share; }
    bool currentAppCanShareSession() const { return m_currentAppCanShareSession; }
    // The kit's touch pad view of the session menu, shown or hidden.
    void toggleTrackpadView();

    // The kit's keyboard and mouse queue to the engine, while the engine runs.
    const std::shared_ptr<platform::remotedesktop::EngineKbmInterface>& kbmInterface() const { return m_kbmInterface; }

    // ICASessionInputViewDelegate: the keyboard opens and closes through the keyboard manager; the
    // menu's buttons are the menu manager's.
    void showKeyboardForICASessionInputView(ICASessionInputView& view) override;
    void hideMenuForTouchInICASessionInputView(ICASessionInputView& view) override;
    void fadeInButtonsForICASessionInputView(ICASessionInputView& view) override;
    void fadeOutButtonsForICASessionInputView(ICASessionInputView& view) override;

    // ScrollViewDelegate: the zoom and its display.
    std::shared_ptr<platform::ui::View> viewForZooming(platform::ui::ScrollView& scrollView) override;
    void willBeginZooming(platform::ui::ScrollView& scrollView, platform::ui::View* view) override;
    void didZoom(platform::ui::ScrollView& scrollView) override;
    void didEndZooming(platform::ui::ScrollView& scrollView, platform::ui::View* view, double scale) override;
    // ActionSheetDelegate: the switcher.
    void willDismissWithButtonIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;

    // Seconds of the monotonic clock (the heartbeat's round trips).
    static double mediaTime();
    // The first of the application's preferred localisations.
    static std::string preferredLocalisation();

private:
    // Engine hooks, on the main thread.
    void frameArrived(const platform::Data& png);
    void displayChanged(int width, int height);
    void engineEnded(const std::optional<std::string>& error);
    void loadSessionSettings();
    void postSessionFailedToConnect(const std::optional<std::string>& message);
    void processNotice(const std::string& notice);
    std::vector<std::string> distinctAppNamesLocked() const;
    void layoutDesktop();
    void pinched(platform::ui::PinchGestureRecognizer& pinch);

    friend class SessionChannelHandler;

    std::weak_ptr<KXACitrixSession> m_session;
    std::shared_ptr<KXAVirtualChannel> m_channel;
    std::shared_ptr<SessionChannelHandler> m_channelHandler;
    std::shared_ptr<SessionKeyboardManager> m_keyboardManager;
    std::shared_ptr<SessionMenuManager> m_menuManager;
    int m_currentInputState = 0;  // the touch input's mode; 0 from the view's loading
    std::shared_ptr<platform::remotedesktop::ICASessionMenuController> m_sessionMenu;
    std::optional<platform::ui::Rect> m_lastScrollRequest;
    std::optional<platform::ui::Rect> m_caretRect;
    bool m_warnBeforeDismissingToHome = false;
    std::shared_ptr<platform::remotedesktop::Engine> m_engine;
    std::shared_ptr<platform::remotedesktop::EngineKbmInterface> m_kbmInterface;
    std::shared_ptr<EngineSessionWindow> m_engineWindow;
    std::shared_ptr<platform::ui::ScrollView> m_scrollView;
    std::shared_ptr<ICASessionInputView> m_desktopView;
    std::weak_ptr<platform::ui::GestureRecognizer> m_pressRecognizer;
    std::shared_ptr<platform::ui::Window> m_extWindow;
    std::shared_ptr<platform::ui::ImageView> m_mirrorView;
    bool m_videoOutActive = false;
    platform::ObserverToken m_screenConnect;
    platform::ObserverToken m_screenDisconnect;
    // The accessories (the keyboard dock) while the session shows.
    platform::ObserverToken m_accessoryConnect;
    bool m_watchesAccessories = false;
    std::shared_ptr<platform::ui::Label> m_statusLabel;
    std::shared_ptr<platform::ui::ActionSheet> m_appSwitcherSheet;
    std::vector<std::string> m_switcherEntries;
    std::vector<unsigned long> m_switcherWindows;
    platform::ui::Size m_desktopSize{0, 0};
    platform::ui::Size m_requestedSize{0, 0};
    double m_zoomAtPinchStart = 1;
    bool m_started = false;
    bool m_connected = false;
    bool m_left = false;
    std::string m_lastStatus;
    std::shared_ptr<platform::Timer> m_showSessionTimer;
    std::shared_ptr<platform::Timer> m_hideTUITimer;
    bool m_tuiTimerSetup = false;
    bool m_sessionShown = false;
    std::string m_errorMessage;
    std::string m_detailedServerError;
    platform::ObserverToken m_showSessionObserver;
    platform::ObserverToken m_launchStatusObserver;
    platform::ObserverToken m_hostErrorObserver;
    platform::ObserverToken m_rdpLaunchedObserver;

    // The seamless tables: written on the engine's thread, read on the main thread.
    mutable std::mutex m_appsMutex;
    std::map<unsigned long, std::string> m_sharedAppsInSession;            // process id -> name
    std::map<unsigned long, unsigned long> m_applicationHostAndProccessIDs;  // host window -> process id
    std::map<unsigned long, std::string> m_applicationHostAndWindowNames;  // host window -> name
    bool m_serverSupportsNewTWICommands = false;
    int m_hostCodePage = 0;
    std::string m_appName;
    std::string m_appUUID;
    bool m_currentAppCanShareSession = false;
    std::shared_ptr<platform::ui::Button> m_appSwitcherButton;
};
