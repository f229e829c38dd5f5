#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/Screen.h"
#include "src/terminal/ui/Toolbars/KXAToolbarDelegate.h"

namespace platform::ui {
class TextView;
class View;
}  // namespace platform::ui
class HelpViewController;
class KXAHeartbeat;
class KXALandscapeNavbarViewController;
class KXALandscapeToolbarViewController;
class KXAPortraitToolbarViewController;
class KXASettingsViewController;
class SessionViewController;
struct KXAHeartbeatInfo;
struct KXAKeyItem;

// Everything between the tablet's keyboard and the remote session: the hidden text input that
// takes the typing, the three terminal bars (portrait and landscape key bars, 84 points, above
// the keyboard; the landscape navigation bar, 44 points, at the bottom while the keyboard is
// away), the keyboard's visibility, the test for a hardware keyboard, the area left to the
// desktop, the terminal's keys and the heartbeat monitor. In portrait the keyboard stays up for
// the whole session (the input refuses to give it up, a watchdog brings it back); with a hardware
// keyboard the orientation's key bar lies at the bottom. One per session screen; main thread.
class SessionKeyboardManager : public std::enable_shared_from_this<SessionKeyboardManager>,
                               public KXAToolbarDelegate,
                               public platform::ui::TextViewDelegate {
public:
    static constexpr double kToolbarHeight = 84;
    static constexpr double kNavbarHeight = 44;
    static constexpr double kInitialPortraitKeyboardHeight = 264;
    static constexpr double kIMEToolbarHeight = 42;
    // After each key item of a change of the hidden input.
    static constexpr double kChangeKeyPause = 0.0001;
    // The hidden input as made, before the bar gives it its width.
    static constexpr double kTextViewWidth = 275;
    static constexpr double kTextViewHeight = 23;
    // Localised, so that a language can leave its input more room: "VirtualTextViewMargin".
    static constexpr const char* kTextViewMarginKey = "VirtualTextViewMargin";
    // The bar's width less the input's: the localised integer (0 when it is none).
    static double textViewMargin();
    // The hidden input's text when nothing is unconfirmed: two guard spaces on each side of the caret.
    static constexpr const char* kGuardText = "    ";
    static constexpr double kKeyboardCheckDelay = 1.0;
    static constexpr double kBluetoothCheckDelay = 0.5;
    static constexpr double kGoHomeDelay = 0.3;
    static constexpr double kShiftResetDelay = 0.2;

    static constexpr const char* kKeyboardDockName = "Apple iPad Keyboard Dock";

    // A connected accessory as the platform's accessory manager describes it.
    struct Accessory {
        std::string name;
        std::string manufacturer;
    };

    static std::shared_ptr<SessionKeyboardManager> create(const std::shared_ptr<SessionViewController>& session);
    explicit SessionKeyboardManager(const std::shared_ptr<SessionViewController>& session);
    ~SessionKeyboardManager() override;

    // The hidden text input, its bar and the three terminal bars, added to the session view.
    std::shared_ptr<platform::ui::TextView> createTextView();

    // The keyboard dock: among the connected accessories, or one that has just connected, it
    // toggles the keyboard (the session's accessory watch hands them over).
    void checkForPhysicalKeyboard(const std::vector<Accessory>& connected);
    void gotKeyboard(const Accessory& accessory);

    // The hardware-keyboard test: an on-screen keyboard announces itself when the input takes the
    // focus; a hardware one does not. `checkBluetoothState` concludes (0.5 s later, or at once).
    void handleBluetoothKeyboardPresent();
    void checkBluetoothState();
    void handleInitialToolbarState();

    // Rotation, around the session screen's.
    void willRotate(platform::ui::InterfaceOrientation target);
    void hideIMEToolbarForRotation() {}
    void resizeIMEToolbarPostRotation();
    void didRotate(platform::ui::InterfaceOrientation orientation);
    // The desktop's area: in landscape the long side is its width, in portrait its height.
    double longSide(platform::ui::InterfaceOrientation orientation) const;
    double shortSide(platform::ui::InterfaceOrientation orientation) const;

    void showKeyboard();
    void hideKeyboard();
    void toggleKeyboard();
    void setSessionIsEnding(bool ending) { m_sessionIsEnding = ending; }
    // The host asks to see a rectangle of the desktop (landscape only).
    void scrollToVisible(const platform::ui::Rect& rect);
    // The host configured the heartbeat: a new monitor replaces any earlier one.
    void createHeartbeatWithInfo(const KXAHeartbeatInfo& info);
    const std::shared_ptr<KXAHeartbeat>& heartbeat() const { return m_heartbeat; }
    void cleanupHeartbeat();
    double currentKeyboardHeight() const { return m_keyboardHeight; }
    // When the last keystroke was, in seconds since the reference date (the platform clock).
    double lastKeyStrokeTime() const { return m_lastKeyStrokeTime; }

    // The bars.
    void showNavToolbar();
    void hideNavToolbar();
    platform::ui::Rect showPortraitToolbar();
    void hidePortraitToolbar();
    platform::ui::Rect showLandscapeToolbar();
    void hideLandscapeToolbar();

    // The keyboard's notifications.
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardDidShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void keyboardDidHide(const platform::Notification& notification);
    // The watchdog: brings a portrait keyboard that went away back up.
    void checkKeyboardState();

    // The terminal's keys: a key action by its name (keyboardTabAction, kxaKeyboardShiftF5Action,
    // keyboardControlCAction...); false for a name without a key.
    bool performKeyAction(const std::string& action);
    void keyboardIMEAction();

    // The options' screens.
    void showHelp();
    void dismissHelp();
    void showSettings();
    const std::shared_ptr<HelpViewController>& helpViewController() const { return m_help; }
    const std::shared_ptr<KXASettingsViewController>& settingsViewController() const { return m_settings; }

    // KXAToolbarDelegate
    void toolbarWithSelector(KXAToolbarViewController& bar, const std::string& action) override;
    void toolbarWithKey(KXAToolbarViewController& bar, std::uint16_t character, std::int32_t virtualKey) override;
    void toolbarYellowKeyPress(KXAToolbarViewController& bar, int number) override;
    void toolbarKeyboardUpPress(KXAToolbarViewController& bar) override;
    void toolbarGoHome(KXAToolbarViewController& bar) override;
    void toolbarShowHelp(KXAToolbarViewController& bar) override;
    void toolbarShowNetworkStats(KXAToolbarViewController& bar) override;
    void toolbarShowSettings(KXAToolbarViewController& bar) override;

    // platform::ui::TextViewDelegate: every change of the hidden input becomes keys for the host
    // (characters at once; a replacement of the word being typed as backspaces and the new
    // characters), every move of its caret an arrow key.
    bool shouldEndEditing(platform::ui::TextView& textView) override;
    bool shouldChangeText(platform::ui::TextView& textView, platform::text::Range range, const std::string& replacement) override;
    void didChange(platform::ui::TextView& textView) override;
    void didChangeSelection(platform::ui::TextView& textView) override;
    // Taking the focus puts the caret at the end of the text: the guard text is put back.
    void didBeginEditing(platform::ui::TextView& textView) override;

    // Whether the on-screen keyboard's Shift is engaged.
    bool isShiftKeyPressed() const;
    // The host's caret (session coordinates before zoom) was made visible: without an on-screen
    // keyboard the input's bar moves beside it.
    void adjustHiddenTextViewPositionWithCaret(const platform::ui::Rect& caret);
    void resetHiddenTextViewPositionIfRequired();
    // The hidden input's text, for the pasteboard.
    std::string copyTextFromVirtualTextView() const;
    // Back to the guard text: "    ", the caret at 2, nothing unconfirmed.
    void resetText();

    // State, for the session screen and tests.
    const std::shared_ptr<platform::ui::TextView>& virtualTextView() const { return m_virtualTextView; }
    // Where the unconfirmed text of the hidden input begins.
    std::size_t confirmedChars() const { return m_iConfirmedChars; }
    const std::shared_ptr<platform::ui::View>& imeToolbar() const { return m_imeToolbar; }
    const std::shared_ptr<KXAPortraitToolbarViewController>& portraitToolbar() const { return m_portraitToolbar; }
    const std::shared_ptr<KXALandscapeToolbarViewController>& landscapeToolbar() const { return m_landscapeToolbar; }
    const std::shared_ptr<KXALandscapeNavbarViewController>& landscapeNavbar() const { return m_landscapeNavbar; }
    bool isNavbarVisible() const { return m_isNavbarVisible; }
    bool keyboardVisible() const { return m_keyboardVisible; }
    bool bluetoothKeyboardPresent() const { return m_bluetoothKeyboardPresent; }
    bool helpIsDisplayed() const { return m_helpIsDisplayed; }
    double keyboardHeight() const { return m_keyboardHeight; }
    double portraitKeyboardHeight() const { return m_portraitKeyboardHeight; }
    const platform::ui::Rect& deviceBounds() const { return m_deviceBounds; }

private:
    static constexpr std::int32_t kLeftArrowKey = 123, kRightArrowKey = 124, kDownArrowKey = 125, kUpArrowKey = 126;
    static constexpr std::uint16_t kShiftSpecialKey = 5;

    // Traced under the name of the key's action.
    void sendKey(const KXAKeyItem& item, const std::string& method = "sendKey");
    void sendCharacters(std::u16string_view characters, double pause = 0);
    void sendArrow(std::int32_t virtualKey, bool shift);
    void calculateKeyboardHeight(const platform::Notification& notification);
    void scheduleKeyboardCheck();
    void cancelKeyboardCheck() { ++m_keyboardCheckGeneration; }
    void placeIMEToolbarAtBottom();
    void fitTextViewToBar();
    static platform::ui::Rect boundsFor(platform::ui::InterfaceOrientation orientation);
    static platform::ui::InterfaceOrientation orientation();
    std::shared_ptr<platform::ui::View> sessionView() const;

    std::weak_ptr<SessionViewController> m_session;
    std::shared_ptr<KXALandscapeNavbarViewController> m_landscapeNavbar;
    std::shared_ptr<KXALandscapeToolbarViewController> m_landscapeToolbar;
    std::shared_ptr<KXAPortraitToolbarViewController> m_portraitToolbar;
    std::shared_ptr<platform::ui::TextView> m_virtualTextView;
    std::shared_ptr<platform::ui::View> m_imeToolbar;
    std::shared_ptr<KXAHeartbeat> m_heartbeat;
    std::shared_ptr<HelpViewController> m_help;
    std::shared_ptr<KXASettingsViewController> m_settings;
    platform::ObserverToken m_willShowObserver;
    platform::ObserverToken m_didShowObserver;
    platform::ObserverToken m_willHideObserver;
    platform::ObserverToken m_didHideObserver;
    platform::ObserverToken m_hardwareObserver;
    platform::ObserverToken m_activeObserver;
    platform::ui::Rect m_deviceBounds;
    double m_keyboardHeight = 0;
    double m_portraitKeyboardHeight = kInitialPortraitKeyboardHeight;
    double m_lastKeyStrokeTime = 0;
    double m_lastTextViewAdjustmentTime = 0;
    std::uint64_t m_keyboardCheckGeneration = 0;
    bool m_isNavbarVisible = false;
    bool m_sessionIsEnding = false;
    bool m_helpIsDisplayed = false;
    bool m_allowForcedKeyboardHide = false;
    bool m_keyboardWillShowPosted = false;
    bool m_isBluetoothTest = false;
    bool m_keyboardVisible = false;
    bool m_bluetoothKeyboardPresent = false;
    bool m_resettingText = false;
    // The hidden input: its text as last reset or kept, where its unconfirmed text begins, the
    // caret last recorded (npos: none), and the change last allowed.
    std::string m_virtualTextViewPrev;
    std::size_t m_iConfirmedChars = 2;
    std::size_t m_iCursorPosition = 2;
    std::optional<platform::text::Range> m_shouldChangeTextRange;
    std::string m_shouldChangeTextString;
};
