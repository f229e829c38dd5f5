#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform::ui {
class ImageView;
}

// Repeats the launch image, so the picture the user saw while the process started stays until
// the login screen or the main interface replaces it. Follows rotation on the pad. Main thread.
class F2SplashViewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<F2SplashViewController> create();
    F2SplashViewController();
    ~F2SplashViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // Shows the orientation's launch image along the bottom of the view; a duration above 0 fades.
    void updateImageForOrienation(platform::ui::InterfaceOrientation orientation, double duration);
    // The launch image's name: "Default-Portrait" / "Default-Landscape" on the pad, "Default-568h"
    // on a 568-point phone screen, else "Default".
    static std::string imageNameForOrientation(platform::ui::InterfaceOrientation orientation);

    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return m_imageView; }
    // The name of the image shown now (empty before the first one).
    const std::string& imageName() const { return m_imageName; }

private:
    std::shared_ptr<platform::ui::ImageView> m_imageView;
    std::string m_imageName;
};
