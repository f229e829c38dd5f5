#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::media {
class MoviePlayerController;
}
namespace platform::ui {
class ActivityIndicatorView;
class Label;
}  // namespace platform::ui
class F2GenericWebRequest;
class F2Segue;

// "Kestrolan TV": asks the media-configuration endpoint for the live stream's address and plays
// it full size, keeping the device awake while shown. A configuration that does not name an
// http or https stream, or that cannot be fetched, stops the spinner and shows the error label.
// Leaving the screen cancels the request and stops the player (unless it is full screen).
class F2KTVViewController : public F2ViewController {
public:
    static constexpr const char* kLayoutName = "F2KTVViewController";

    static std::shared_ptr<F2Segue> launchSegue();
    static std::shared_ptr<F2KTVViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2KTVViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2KTVViewController() override;

    // The endpoint's base: the media settings' when set, else the deployment's.
    static std::string configurationBaseUrl();

    void retriveURLAndLoadMoviePlayer();
    void loadMoviePlayerWithURL(const std::string& address);
    void unloadMoviePlayer();
    void updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation);
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }

    const std::shared_ptr<platform::media::MoviePlayerController>& moviePlayer() const { return m_moviePlayer; }
    const std::shared_ptr<F2GenericWebRequest>& configurationRequest() const { return m_configurationRequest; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner() const { return m_spinner; }
    const std::shared_ptr<platform::ui::Label>& errorLabel() const { return m_errorLabel; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return m_contentView; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

private:
    void configurationDone(const std::shared_ptr<F2GenericWebRequest>& request);
    void showError();
    void moviePlayerLoadStateChanged();

    std::shared_ptr<platform::media::MoviePlayerController> m_moviePlayer;
    std::shared_ptr<platform::ui::View> m_playerView;
    std::shared_ptr<F2GenericWebRequest> m_configurationRequest;
    std::shared_ptr<platform::ui::View> m_contentView;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_spinner;
    std::shared_ptr<platform::ui::Label> m_errorLabel;
    platform::ObserverToken m_loadStateObserver;
    platform::ObserverToken m_finishedObserver;
};
