#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/remotedesktop/ui/CutCopyViewController.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"
#include "src/terminal/ui/Toolbars/KXAOptionsToolbarViewController.h"

namespace platform::ui {
class ActionSheet;
class Button;
class ImageView;
class PopoverController;
class View;
}  // namespace platform::ui
class KXANetworkIndicator;
class KXAToolbarDelegate;

// A bar of the terminal's keys, loaded from its layout file in the Terminal's bundle. Its buttons
// are found by where they sit: the buttons of "keysView" are key buttons (their tag picks the key
// action), those of "yellowKeysView" function keys (the tag is the number), those of
// "numbersView" digits (the tag is the digit); "homeButton", "clipboardButton", "optionsButton",
// "networkStatsButton" and "keyboardButton" are the bar's own. Every press becomes a call on the
// delegate; the bar does nothing itself but show its popovers and its network indicator, which
// follows "KXANetworkStatusNotification". Main thread.
class KXAToolbarViewController : public platform::ui::ViewController,
                                 public platform::remotedesktop::CutCopyViewControllerDelegate,
                                 public KXAOptionsToolbarDelegate,
                                 public platform::ui::ActionSheetDelegate {
public:
    static constexpr const char* kGoHomeQuestion = "Return to the App Home?";
    static constexpr const char* kGoHomeYes = "Yes";
    static constexpr double kOptionsOffset = 88;

    explicit KXAToolbarViewController(std::string layoutName);
    ~KXAToolbarViewController() override;

    // Floats over the session in whatever way the device is held.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override { return platform::InterfaceOrientationMask::All; }
    void loadView() override;
    void viewDidLoad() override;

    void setDelegate(std::weak_ptr<KXAToolbarDelegate> delegate) { m_delegate = std::move(delegate); }
    bool warnBeforeDismissingToHome() const { return m_warnBeforeDismissingToHome; }
    void setWarnBeforeDismissingToHome(bool warn) { m_warnBeforeDismissingToHome = warn; }

    // Button actions.
    void keyPress(long tag);
    void yellowKeyPress(long tag);
    void numberKeyPress(long tag);
    void goHome();
    void showClipboard();
    void showOptions();
    void showNetworkStats();
    virtual void keyboardPress() {}

    void hideAllPopovers();
    // The connection quality (0 to 4) for the indicator; any thread.
    void networkStatusChanged(const platform::Notification& notification);
    void setNetworkStatusChanged(int value);

    // The key action of a key button's tag; empty for a tag without one.
    static std::string selectorForTag(long tag);

    const std::shared_ptr<KXANetworkIndicator>& networkIndicator() const { return m_networkIndicator; }
    const std::shared_ptr<platform::ui::PopoverController>& clipboardPopover() const { return m_clipboardPopover; }
    const std::shared_ptr<platform::ui::PopoverController>& optionsPopover() const { return m_optionsPopover; }
    const std::shared_ptr<platform::ui::ActionSheet>& homeSheet() const { return m_homeSheet; }
    // A button of the bar by its place ("keysView", "yellowKeysView", "numbersView") and tag.
    std::shared_ptr<platform::ui::Button> buttonIn(const std::string& group, long tag) const;

    // CutCopyViewControllerDelegate
    void cutCopyAction(platform::remotedesktop::CutCopyViewController& controller, const std::string& action) override;
    // KXAOptionsToolbarDelegate
    void optionsGoHome(KXAOptionsToolbarViewController& options) override;
    void optionsShowHelp(KXAOptionsToolbarViewController& options) override;
    void optionsShowNetworkStats(KXAOptionsToolbarViewController& options) override;
    void optionsShowSettings(KXAOptionsToolbarViewController& options) override;
    // ActionSheetDelegate
    void didDismissWithButtonIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;

protected:
    std::shared_ptr<KXAToolbarDelegate> delegate() const { return m_delegate.lock(); }
    // Where a popover of the bar points from: x along the bar's top edge.
    platform::ui::Rect popoverAnchor(double x) const;
    void presentPopover(const std::shared_ptr<platform::ui::PopoverController>& popover, double x);

private:
    void wireButtons();
    void dismissOptionsIfVisible();

    std::string m_layoutName;
    std::weak_ptr<KXAToolbarDelegate> m_delegate;
    std::shared_ptr<platform::ui::PopoverController> m_clipboardPopover;
    std::shared_ptr<platform::ui::PopoverController> m_optionsPopover;
    std::shared_ptr<platform::ui::ActionSheet> m_homeSheet;
    std::shared_ptr<platform::ui::ImageView> m_networkStatus;
    platform::ui::Rect m_originalNetworkStatusFrame;
    std::shared_ptr<KXANetworkIndicator> m_networkIndicator;
    platform::ObserverToken m_networkObserver;
    bool m_warnBeforeDismissingToHome = false;
};
