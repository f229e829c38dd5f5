/*
 * Builds and tears down the surroundings of a popover test: a screen harness for phone or tablet,
 * the theme that goes with it, and an empty root screen that takes the source views. The theme and
 * the visible popover are reached through static calls, so they outlive a scope unless its
 * destructor clears them. That is why the system version is reset at both ends and the theme is
 * set back to null.
 */
#include "tests/shell/popover/PopoverFixture.h"

#include "platform/ui/View.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"

PopoverScope::PopoverScope(bool pad)
    : harness(std::make_unique<testing_support::ScreenHarness>(pad ? testing_support::ScreenHarness::Options::pad()
                                                                   : testing_support::ScreenHarness::Options::phone())) {
    F2DeviceSystemVersionResetForTesting();
    KXTheme::setTheme(pad ? std::shared_ptr<KXTheme>(F2ThemePad::create()) : std::shared_ptr<KXTheme>(F2Theme::create()));
    root = platform::ui::ViewController::create();
    harness->show(root);
}

PopoverScope::~PopoverScope() {
    // The popover is closed first and without animation, while its root screen, theme and harness
    // still exist; the pump then runs before those are released.
    if (auto visible = F2PopoverController::visiblePopover()) {
        visible->dismissPopoverAnimated(false);
    }
    harness->pump();
    root.reset();
    KXTheme::setTheme(nullptr);
    harness.reset();
    F2DeviceSystemVersionResetForTesting();
}

std::shared_ptr<platform::ui::View> PopoverScope::source(const platform::ui::Rect& frame) {
    auto view = platform::ui::View::create(frame);
    root->view()->addSubview(view);
    return view;
}

std::shared_ptr<platform::ui::ViewController> PopoverScope::content(double width, double height) {
    auto controller = platform::ui::ViewController::create();
    controller->view()->setFrame({0, 0, width, height});
    // The tablet popover takes the preferred size, the phone's look-alike the view's.
    controller->setPreferredContentSize({width, height});
    return controller;
}
