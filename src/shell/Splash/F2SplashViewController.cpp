/*
 * Shows the launch picture again as a screen. loadView makes one image view; viewWillAppear and
 * willRotateToInterfaceOrientation both go through updateImageForOrienation, which picks the
 * picture by device kind and orientation, sizes the image view to it and sets it along the bottom
 * edge. The image view must exist before either of them runs, so loadView has to come first.
 */
#include "src/shell/Splash/F2SplashViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Transition.h"

namespace ui = platform::ui;

namespace {
bool splashIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }
}  // namespace

std::shared_ptr<F2SplashViewController> F2SplashViewController::create() {
    return std::make_shared<F2SplashViewController>();
}

F2SplashViewController::F2SplashViewController() = default;

F2SplashViewController::~F2SplashViewController() = default;

void F2SplashViewController::loadView() {
    ViewController::loadView();
    auto root = view();
    m_imageView = ui::ImageView::create(root->bounds());
    // The width follows the root view and the top margin gives way, so the picture stays on the
    // bottom edge when the root view is resized.
    m_imageView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
    root->addSubview(m_imageView);
}

void F2SplashViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Duration 0 swaps the picture without a fade as the screen appears.
    updateImageForOrienation(interfaceOrientation(), 0);
}

void F2SplashViewController::willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    ViewController::willRotateToInterfaceOrientation(orientation, duration);
    updateImageForOrienation(orientation, duration);
}

std::string F2SplashViewController::imageNameForOrientation(ui::InterfaceOrientation orientation) {
    if (splashIsPad()) return ui::isPortrait(orientation) ? "Default-Portrait" : "Default-Landscape";
    return ui::Screen::main().bounds().height() == 568 ? "Default-568h" : "Default";
}

void F2SplashViewController::updateImageForOrienation(ui::InterfaceOrientation orientation, double duration) {
    auto root = view();
    m_imageName = imageNameForOrientation(orientation);
    auto image = ui::Image::named(m_imageName);
    ui::Rect frame = m_imageView->frame();
    frame.size.height = image ? image->size().height : frame.height();
    // The picture's height sets the top edge: in a 1024-point view a 1004-point picture starts at
    // y = 20. Without a picture the old height is kept.
    frame.origin.y = root->bounds().height() - frame.height();
    m_imageView->setFrame(frame);
    m_imageView->setImage(image);
    if (duration > 0) {
        auto fade = ui::Transition::create(ui::Transition::kFade);
        fade->setDuration(duration);
        fade->setTimingFunction(ui::TimingFunction::easeInEaseOut());
        root->layer()->addAnimation(fade, "fade");
    }
}

platform::InterfaceOrientationMask F2SplashViewController::supportedInterfaceOrientations() const {
    return splashIsPad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::Portrait;
}
