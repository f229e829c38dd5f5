/*
 * Builds the parts of a story screen on request, giving each one what it needs from the user
 * context or the news configuration. The context is held weakly and locked anew in each call that
 * uses it, so the factory does not keep a user's session alive.
 */
#include "src/news/ui/story/F2NewsStoryComponentFactory.h"

#include "src/news/ui/story/Component/F2NewsStoryFontSizeAdjusterComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryLinkActionComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryLinkUpdaterComponent.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2NewsStoryComponentFactory> F2NewsStoryComponentFactory::create(std::weak_ptr<F2UserContext> userContext,
                                                                                 std::shared_ptr<F2NewsConfigurationProtocol> configuration) {
    return std::make_shared<F2NewsStoryComponentFactory>(std::move(userContext), std::move(configuration));
}

F2NewsStoryComponentFactory::F2NewsStoryComponentFactory(std::weak_ptr<F2UserContext> userContext,
                                                         std::shared_ptr<F2NewsConfigurationProtocol> configuration)
    : userContext_(std::move(userContext)), configuration_(std::move(configuration)) {}

// The list is passed on by reference, so the component is created from the caller's own links and
// not from a copy made here.
std::shared_ptr<F2NewsStoryLinkUpdaterComponent> F2NewsStoryComponentFactory::createLinkUpdaterWithLinks(std::vector<F2NewsStoryLink>& links) {
    auto context = userContext_.lock();
    // Once the context is gone, the component is still requested, with a null command system.
    return F2NewsStoryLinkUpdaterComponent::create(links, context ? context->commandSystem() : nullptr);
}

std::shared_ptr<F2NewsStoryFontSizeAdjusterComponent> F2NewsStoryComponentFactory::createFontSizeAdjuster() {
    // No lock is needed here, because the factory shares ownership of the configuration.
    return F2NewsStoryFontSizeAdjusterComponent::create(configuration_);
}

std::shared_ptr<F2NewsStoryLinkActionComponent> F2NewsStoryComponentFactory::createLinkActionComponentWithViewController(
    const std::shared_ptr<F2ViewController>& viewController) {
    auto context = userContext_.lock();
    // The context and its metrics come from the same lock, so they are either both from a live
    // context or both null.
    return F2NewsStoryLinkActionComponent::create(context, viewController, context ? context->metrics() : nullptr);
}
