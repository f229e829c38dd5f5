/*
 * Runs a landing screen that offers two ways on: continuing as a subscriber, which is passed to
 * the delegate, or opening the consumer application's store address. The view comes from a layout
 * in a resource bundle; viewDidLoad binds its outlets, and the later methods rely on them. On the
 * pad the container's vertical position also follows the orientation, set without animation before
 * the screen appears and animated during a rotation.
 */
#include "src/shell/Splash/F2LandingScreenViewController.h"

#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/shell/Splash/F2LandingScreenViewControllerDelegate.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2ThemeLayoutClasses.h"

namespace ui = platform::ui;

namespace {
bool landingIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }
}  // namespace

std::shared_ptr<F2LandingScreenViewController> F2LandingScreenViewController::create(
    std::weak_ptr<F2LandingScreenViewControllerDelegate> delegate) {
    auto controller = std::make_shared<F2LandingScreenViewController>();
    controller->setDelegate(std::move(delegate));
    return controller;
}

F2LandingScreenViewController::F2LandingScreenViewController() = default;

F2LandingScreenViewController::~F2LandingScreenViewController() = default;

void F2LandingScreenViewController::loadView() {
    F2ThemeLayoutClasses::registerAll();
    auto bundle = platform::Bundle::main().bundleNamed("R2Ezo.bundle");
    // Without the bundle there is no layout to show, so loading stops with an exception.
    if (!bundle) throw std::runtime_error("F2LandingScreenViewController: no framework bundle");
    loadFromLayout(kLayoutName, *bundle);
}

void F2LandingScreenViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    icon1 = outletAs<ui::ImageView>("icon1");
    icon2 = outletAs<ui::ImageView>("icon2");
    view1 = outlet("view1");
    view2 = outlet("view2");
    button1 = outletAs<ui::Button>("button1");
    button2 = outletAs<ui::Button>("button2");
    containerView = outlet("containerView");
    // One check for all outlets lets the rest of viewDidLoad use them without null tests. A
    // renamed outlet in the layout ends here.
    if (!icon1 || !icon2 || !view1 || !view2 || !button1 || !button2 || !containerView)
        throw std::runtime_error("F2LandingScreenViewController: layout lacks an outlet");

    if (F2DeviceSystemMajorVersion() >= 7) {
        // Room for the status bar, which lies over the screen from version 7.
        ui::Rect container = containerView->frame();
        container.origin.y = 20;
        // The height shrinks by the same 20 points as the top moves down, so the bottom edge meets
        // that of the view: a view 568 points high gives a container from 20 to 568.
        container.size.height = view()->bounds().height() - 20;
        containerView->setFrame(container);
    }

    // Without this bundle the icons keep whatever the layout gave them, and the screen still
    // loads.
    if (auto bundle = R2Ezo::bundle()) {
        icon1->setImage(bundle->imageNamed("kxa_icon_40.png"));
        icon2->setImage(bundle->imageNamed("kxc_icon_57.png"));
    }
    // The casts give all four elements one type, which the braced list needs.
    for (const auto& rounded : {std::static_pointer_cast<ui::View>(icon1), std::static_pointer_cast<ui::View>(icon2), view1, view2})
        applyRoundedCorners(*rounded);

    // The controller holds the buttons and the buttons hold these closures, so a strong pointer
    // here would form a cycle and keep the controller alive.
    std::weak_ptr<F2LandingScreenViewController> weakSelf = sharedAs<F2LandingScreenViewController>();
    button1->addAction(ui::ControlEvents::TouchUpInside, [weakSelf](ui::Control&, const ui::Event*) {
        if (auto self = weakSelf.lock()) self->buttonSubscriberPressed();
    });
    button2->addAction(ui::ControlEvents::TouchUpInside, [weakSelf](ui::Control&, const ui::Event*) {
        if (auto self = weakSelf.lock()) self->buttonConsumerPressed();
    });
    setupAccessibilityLabels();
}

void F2LandingScreenViewController::applyRoundedCorners(ui::View& view) {
    // The corner radius alone does not cut off an image or subviews; clipping does.
    view.setClipsToBounds(true);
    view.layer()->setCornerRadius(5);
}

void F2LandingScreenViewController::setupAccessibilityLabels() {
    // Each choice is exposed as a single element with one spoken label, in place of its separate
    // subviews.
    view1->setIsAccessibilityElement(true);
    view1->setAccessibilityIdentifier("YES");
    view1->setAccessibilityLabel("I am a subscriber: real-time access to the professional service");
    view2->setIsAccessibilityElement(true);
    view2->setAccessibilityIdentifier("NO");
    view2->setAccessibilityLabel("Not a subscriber: news, stock quotes and more in the free consumer application");
    containerView->setAccessibilityIdentifier("kxat.screen.Landing");
}

void F2LandingScreenViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Places the container for the current orientation before the screen is seen, as no rotation
    // callback need have come by then.
    adjustForRotationToOrientation(interfaceOrientation(), false, 0);
}

void F2LandingScreenViewController::willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    ViewController::willRotateToInterfaceOrientation(orientation, duration);
    adjustForRotationToOrientation(orientation, true, duration);
}

void F2LandingScreenViewController::adjustForRotationToOrientation(ui::InterfaceOrientation orientation, bool animate, double duration) {
    // Phones keep the frame from viewDidLoad. The null test covers a call that comes before the
    // view is loaded.
    if (!landingIsPad() || !containerView) return;
    ui::Rect frame = containerView->frame();
    // Only the vertical origin changes, to 152 in portrait and 20 in landscape; size and
    // horizontal position are kept.
    frame.origin.y = ui::isPortrait(orientation) ? 152 : 20;
    // The closure captures this local copy of the pointer, so it owns the view and does not depend
    // on the controller.
    auto container = containerView;
    if (animate) {
        ui::View::animate(duration, [container, frame] { container->setFrame(frame); });
    } else {
        container->setFrame(frame);
    }
}

void F2LandingScreenViewController::buttonSubscriberPressed() {
    // The delegate is held weakly; once it is gone the tap does nothing.
    if (auto delegate = m_delegate.lock()) delegate->continueAsSubscriber();
}

// Reads the property list anew on each call. A missing file, an unreadable one and a missing key
// all give an empty string; pad and phone have separate keys.
std::string F2LandingScreenViewController::consumerAppStoreURL() {
    const auto path = platform::Bundle::main().pathForResource("Deployment", "plist");
    if (!path) return {};
    const auto settings = platform::PropertyList::tryReadFile(*path);
    if (!settings) return {};
    const auto* value = settings->find(landingIsPad() ? kConsumerAppStoreURLPadKey : kConsumerAppStoreURLPhoneKey);
    return value ? value->stringValue() : std::string();
}

void F2LandingScreenViewController::buttonConsumerPressed() {
    // Opens something only if the text parses as a URL; otherwise the tap has no effect.
    if (auto url = platform::Url::parse(consumerAppStoreURL())) KestrolanUIApplication::sharedApplication().openURL(*url);
}

platform::InterfaceOrientationMask F2LandingScreenViewController::supportedInterfaceOrientations() const {
    // Phones stay in portrait, which fits the position adjustment being limited to the pad.
    return landingIsPad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::Portrait;
}
