/*
 * Finds a screen's stack item by calling one process-wide lookup function, which setProvider swaps
 * and `of` consults.
 */
#include "src/shell/navigation/F2NavigationStackItem.h"

#include "platform/ui/ViewController.h"

namespace {
F2NavigationStackItem::Provider& installedProvider() {
    // Built on first use, so the lookup can be installed from another file's static initialiser.
    static F2NavigationStackItem::Provider provider;
    return provider;
}
}  // namespace

std::shared_ptr<F2NavigationStackItem> F2NavigationStackItem::of(platform::ui::ViewController* controller) {
    if (!controller || !installedProvider()) {
        return nullptr;
    }
    return installedProvider()(*controller);
}

void F2NavigationStackItem::setProvider(Provider provider) { installedProvider() = std::move(provider); }
