/*
 * Builds a web root screen for callers that know only the screen interface, handing it back as a
 * plain view controller.
 */
#include "src/web/ui/Web/F2WebScreenProvider.h"

#include "src/web/ui/Web/F2WebRootViewController.h"

std::shared_ptr<platform::ui::ViewController> F2WebScreenProvider::webRootViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                                         const std::string& packageName, const std::string& file,
                                                                                         const std::optional<std::string>& data,
                                                                                         int suggestedLayout, const std::string& linkedFrom) {
    auto screen = F2WebRootViewController::create(userContext, packageName, file, data, suggestedLayout);
    // The plain string fills an optional, so a page opened this way has a linkedFrom value even
    // when the caller passes empty text.
    screen->setLinkedFrom(linkedFrom);
    return screen;
}
