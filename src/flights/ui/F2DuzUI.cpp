/*
 * Gives the flight screens their two views of the same bundle, one as a theme bundle and one for
 * loading layouts, and answers questions about the device.
 */
#include "src/flights/ui/F2DuzUI.h"

#include <stdexcept>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Screen.h"
#include "src/theme/F2Bundle/F2Bundle.h"
#include "src/theme/F2ThemeLayoutClasses.h"

namespace F2DuzUI {

std::shared_ptr<F2Bundle> bundle() {
    // Made on first use on the main thread; the bundle is a plain folder reference.
    static const auto* const made = new std::shared_ptr<F2Bundle>(F2Bundle::create("F2DuzApp.bundle"));
    // The holder is never deleted, so the bundle stays usable during static destruction.
    return *made;
}

platform::Bundle layoutBundle() {
    // Runs before the bundle is handed out, so the theme's classes are registered before a layout
    // is loaded from it.
    F2ThemeLayoutClasses::registerAll();
    auto found = platform::Bundle::main().bundleNamed("F2DuzApp.bundle");
    if (!found) throw std::runtime_error("no F2DuzApp.bundle");
    return *found;
}

bool isPhone() { return platform::Device::current().idiom() == platform::Device::Idiom::Phone; }

bool isTallPhone() { return isPhone() && platform::ui::Screen::main().bounds().height() == 568; }

}  // namespace F2DuzUI
