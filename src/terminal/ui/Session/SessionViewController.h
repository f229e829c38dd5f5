#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"
#include "src/terminal/ui/Toolbars/KXAOptionsToolbarViewController.h"

namespace platform::remotedesktop {
class Engine;
}
namespace platform::ui {
class BarButtonItem;
class ImageView;
class Label;
class PopoverController;
class TextField;
class Toolbar;
class Window;
}  // namespace platform::ui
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
namespace platform {
class Timer;
}

// The screen of a remote session: the host's desktop full screen under a bar, touches turned into
// clicks, typing into key events. It starts the kit's engine 0.1 s after it appeared, from the
// prepared session file, and leaves the session (telling its session object) when the user goes
// home, the host ends it or the connection fails. The engine's calls come on its own thread and
// are handed to the main thread without waiting. Main thread.
class SessionViewController : public platform::ui::ViewController,
                              public platform::ui::TextFieldDelegate,
                              public KXAOptionsToolbarDelegate {
public:
    static constexpr double kStartDelay = 0.1;
    static constexpr double kBarHeight = 44;
    // The bar's key buttons beyond the toolbar tags: function keys and the clipboard's copy.
    static constexpr int kF1Tag = 101;
    static constexpr int kF5Tag = 105;
    static constexpr int kCopyTag = 202;
    static constexpr const char* kClientChannel = "VCKXG";
    static constexpr double kGoHomeDelay = 0.3;

    static std::shared_ptr<SessionViewController> create(const std::shared_ptr<KXACitrixSession>& session, bool warnBeforeDismissingToHome);
    SessionViewController(const std::shared_ptr<KXACitrixSession>& session, bool warnBeforeDismissingToHome);
    ~SessionViewController() override;

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    bool prefersStatusBarHidden() const override { return true; }

    // Prepares the session file and starts the engine; a file the engine cannot use ends the
    // session as a failure to connect.
    void startSession();
    // Stops the engine and tells the session object (once).
    void disconnectSession(const std::optional<std::string>& errorMessage);
    void transitionBackToPreviousView();

    // The desktop size asked of the host, from the screen's area below the bar (clamped).
    platform::ui::Size desiredDesktopSize() const;
    // A point of the desktop view in desktop pixels.
    platform::ui::Point desktopPoint(platform::ui::Point inView) const;
    void sendClick(platform::ui::Point desktop, bool right);
    // A terminal key (the key bar's buttons by tag, the function and clipboard keys).
    void sendKeyItem(const KXAKeyItem& item);
    void keyBarButton(int tag);
    // Each character as a key down and up (Shift where the character needs it).
    void sendText(const std::string& text);

    // The private channel of the session (made when the engine starts).
    const std::shared_ptr<KXAVirtualChannel>& channel() const { return m_channel; }
    // Host messages, on the main thread.
    void showKeyboard();
    void hideKeyboard();
    // The host configured the heartbeat: a new monitor (a second configuration replaces it).
    void createHeartbeat(const KXAHeartbeatInfo& info);
    const std::shared_ptr<KXAHeartbeat>& heartbeat() const { return m_heartbeat; }
    const std::shared_ptr<KXANetworkIndicator>& networkIndicator() const { return m_networkIndicator; }
    double currentKeyboardHeight() const;
    // The last rectangle the host asked to see and the last address it opened.
    const std::optional<platform::ui::Rect>& lastScrollRequest() const { return m_lastScrollRequest; }

    // The terminal's options (the bar's Options button): home, help, statistics, settings.
    void showOptions();
    void showHelp();
    void dismissHelp();
    void showNetworkStats();
    void showSettings();
    const std::shared_ptr<platform::ui::PopoverController>& optionsPopover() const { return m_optionsPopover; }
    const std::shared_ptr<HelpViewController>& helpViewController() const { return m_help; }
    const std::shared_ptr<KXASettingsViewController>& settingsViewController() const { return m_settings; }
    bool helpIsDisplayed() const { return m_helpIsDisplayed; }
    // KXAOptionsToolbarDelegate
    void optionsGoHome(KXAOptionsToolbarViewController& options) override;
    void optionsShowHelp(KXAOptionsToolbarViewController& options) override;
    void optionsShowNetworkStats(KXAOptionsToolbarViewController& options) override;
    void optionsShowSettings(KXAOptionsToolbarViewController& options) override;

    bool isConnected() const { return m_connected; }
    const std::string& lastStatus() const { return m_lastStatus; }
    platform::ui::Size desktopSize() const { return m_desktopSize; }
    // The desktop's picture and where its clicks go (the session's input view).
    const std::shared_ptr<ICASessionInputView>& desktopView() const { return m_desktopView; }

    // The desktop mirrored on a connected external display (when the kit's settings allow it):
    // its widest mode, a window showing the desktop's picture, kept up to date with each frame.
    void extDisplayConnected();
    void extDisplayDisconnected();
    void updateVideoOut();
    bool isVideoOutActive() const { return m_videoOutActive; }
    const std::shared_ptr<platform::ui::ImageView>& mirrorView() const { return m_mirrorView; }
    const std::shared_ptr<platform::ui::TextField>& hiddenInput() const { return m_hiddenInput; }

    // platform::ui::TextFieldDelegate: the hidden input passes every edit on and keeps no text.
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range, const std::string& replacement) override;
    bool shouldReturn(platform::ui::TextField& textField) override;

private:
    // Engine hooks, on the main thread.
    void frameArrived(const platform::Data& png);
    void displayChanged(int width, int height);
    void engineEnded(const std::optional<std::string>& error);

    friend class SessionChannelHandler;
    void setKeyboardShown(bool shown);

    std::weak_ptr<KXACitrixSession> m_session;
    std::shared_ptr<KXAVirtualChannel> m_channel;
    std::shared_ptr<SessionChannelHandler> m_channelHandler;
    std::shared_ptr<KXAHeartbeat> m_heartbeat;
    std::shared_ptr<KXANetworkIndicator> m_networkIndicator;
    platform::ObserverToken m_networkStatus;
    std::optional<platform::ui::Rect> m_lastScrollRequest;
    bool m_warnBeforeDismissingToHome = false;
    std::shared_ptr<platform::remotedesktop::Engine> m_engine;
    std::shared_ptr<ICASessionInputView> m_desktopView;
    std::uint8_t m_mouseButtons = 0;  // the buttons held down, as the engine's mouse message has them
    std::shared_ptr<platform::ui::Window> m_extWindow;
    std::shared_ptr<platform::ui::ImageView> m_mirrorView;
    bool m_videoOutActive = false;
    platform::ObserverToken m_screenConnect;
    platform::ObserverToken m_screenDisconnect;
    std::shared_ptr<platform::ui::Toolbar> m_toolbar;
    std::shared_ptr<platform::ui::BarButtonItem> m_optionsItem;
    std::shared_ptr<platform::ui::PopoverController> m_optionsPopover;
    std::shared_ptr<HelpViewController> m_help;
    std::shared_ptr<KXASettingsViewController> m_settings;
    bool m_helpIsDisplayed = false;
    std::shared_ptr<platform::ui::Label> m_statusLabel;
    std::shared_ptr<platform::ui::TextField> m_hiddenInput;
    platform::ui::Size m_desktopSize{0, 0};
    platform::ui::Size m_requestedSize{0, 0};
    bool m_started = false;
    bool m_connected = false;
    bool m_left = false;
    std::string m_lastStatus;
};
