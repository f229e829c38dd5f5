#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

class KXAOptionsToolbarViewController;

class KXAOptionsToolbarDelegate {
public:
    virtual ~KXAOptionsToolbarDelegate() = default;
    virtual void optionsGoHome(KXAOptionsToolbarViewController& options) = 0;
    virtual void optionsShowHelp(KXAOptionsToolbarViewController& options) = 0;
    virtual void optionsShowNetworkStats(KXAOptionsToolbarViewController& options) = 0;
    virtual void optionsShowSettings(KXAOptionsToolbarViewController& options) = 0;
};

// The terminal's options, shown in a popover from the key bars: Home, Help, Network Statistics and
// Settings (the layout file "KXAOptionsToolbar"), each handed to the delegate. Main thread.
class KXAOptionsToolbarViewController : public platform::ui::ViewController {
public:
    static constexpr const char* kLayoutName = "KXAOptionsToolbar";
    static std::shared_ptr<KXAOptionsToolbarViewController> create(std::weak_ptr<KXAOptionsToolbarDelegate> delegate);
    explicit KXAOptionsToolbarViewController(std::weak_ptr<KXAOptionsToolbarDelegate> delegate) : m_delegate(std::move(delegate)) {}

    // Floats over the session in whatever way the device is held.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override { return platform::InterfaceOrientationMask::All; }
    void loadView() override;
    void viewDidLoad() override;
    void homePress();
    void helpPress();
    void networkStatsPress();
    void settingsPress();

private:
    std::weak_ptr<KXAOptionsToolbarDelegate> m_delegate;
};
