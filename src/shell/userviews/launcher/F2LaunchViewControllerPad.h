#pragma once

#include <memory>

#include "platform/ui/GestureRecognizerDelegate.h"
#include "src/shell/userviews/launcher/F2AutoCompleteViewControllerPadDelegate.h"
#include "src/shell/userviews/launcher/F2LaunchViewController.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

class F2App;
class F2LauncherAutoComplete;
class F2SearchBar;

// The pad's launcher: a centred block of icons, seven to a row (grey placeholders fill the last
// row), that slides up over a dimmed background, with the command search strip at the top: the
// autocomplete panel (a child screen for the launcher's whole life) when one is installed, else a
// plain search field. A tap on the dimmed background closes it while the search is empty. Main
// thread only.
class F2LaunchViewControllerPad : public F2LaunchViewController,
                                  public F2SearchBarDelegate,
                                  public F2AutoCompleteViewControllerPadDelegate,
                                  public platform::ui::GestureRecognizerDelegate,
                                  public KXKeyboardEventCallbacks {
public:
    static constexpr int kIconsPerRow = 7;
    static constexpr double kIconGap = 10;
    static constexpr double kDimmedAlpha = 0.75;
    static constexpr double kSearchBarHeight = 60;
    static constexpr const char* kSearchPlaceholder = "Search";

    static std::shared_ptr<F2LaunchViewControllerPad> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2LaunchViewControllerPad(const std::shared_ptr<F2UserContext>& userContext);
    ~F2LaunchViewControllerPad() override;

    std::vector<std::string> appsToDisplay() const override;
    void reloadIcons() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void showContentsWithAutocomplete(bool autocomplete);
    void hideContents();
    void updateSelectedIcon();
    void backgroundTapped();
    // Whether a touch at `point` (in the launcher's view) counts as a tap on the background.
    bool backgroundShouldReceiveTouchAt(platform::ui::Point point) const;
    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;
    // A keyboard hide during a rotation leaves the icons hidden.
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override {
        F2LaunchViewController::willRotateToInterfaceOrientation(orientation, duration);
        m_currentlyRotating = true;
    }
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override {
        F2LaunchViewController::didRotateFromInterfaceOrientation(fromOrientation);
        m_currentlyRotating = false;
    }

    void searchBarSearchButtonClicked(F2SearchBar& searchBar) override;
    void runCommand(const std::shared_ptr<F2Command>& command) override;
    // The panel's calls: a command runs when the command system has a segue for it (the panel's
    // row then joins the recent searches); otherwise the user is told and the panel stays open.
    void autoCompleteViewControllerUserCancelledSearch(F2ViewController& screen) override;
    void autoCompleteViewController(F2ViewController& screen, const std::shared_ptr<F2Command>& command) override;

    std::shared_ptr<F2App> activeApp() const { return m_activeApp.lock(); }
    void setActiveApp(const std::shared_ptr<F2App>& app) { m_activeApp = app; }
    bool showingContents() const { return m_showingContents; }
    const std::shared_ptr<platform::ui::View>& iconView() const { return m_iconView; }
    const std::shared_ptr<platform::ui::View>& dimmingBackground() const { return m_dimmingBackground; }
    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    const std::shared_ptr<platform::ui::View>& searchStrip() const { return m_searchStrip; }
    const std::shared_ptr<F2LauncherAutoComplete>& autocomplete() const { return m_autocomplete; }

private:
    std::shared_ptr<F2LauncherAutoComplete> m_autocomplete;
    std::shared_ptr<platform::ui::View> m_iconView;
    std::shared_ptr<platform::ui::View> m_dimmingBackground;
    // The autocomplete panel's view, or a strip holding the plain search field.
    std::shared_ptr<platform::ui::View> m_searchStrip;
    std::shared_ptr<F2SearchBar> m_searchBar;
    bool m_showingContents = false;
    bool m_showingAutocomplete = false;
    bool m_currentlyRotating = false;
    double m_searchBarHeight = kSearchBarHeight;
    std::weak_ptr<F2App> m_activeApp;
};
