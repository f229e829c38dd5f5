#pragma once

#include <memory>
#include <vector>

#include "src/news/Model/NewsEntities/F2NewsStoryLink.h"

class F2NewsConfigurationProtocol;
class F2NewsStoryFontSizeAdjusterComponent;
class F2NewsStoryLinkActionComponent;
class F2NewsStoryLinkUpdaterComponent;
class F2UserContext;
class F2ViewController;

// Makes the components of a story screen for one user: the link updater (with the user's command
// manager), the font size adjuster (with the news configuration) and the link actions.
class F2NewsStoryComponentFactory {
public:
    static std::shared_ptr<F2NewsStoryComponentFactory> create(std::weak_ptr<F2UserContext> userContext,
                                                               std::shared_ptr<F2NewsConfigurationProtocol> configuration);
    F2NewsStoryComponentFactory(std::weak_ptr<F2UserContext> userContext, std::shared_ptr<F2NewsConfigurationProtocol> configuration);
    virtual ~F2NewsStoryComponentFactory() = default;

    virtual std::shared_ptr<F2NewsStoryLinkUpdaterComponent> createLinkUpdaterWithLinks(std::vector<F2NewsStoryLink>& links);
    virtual std::shared_ptr<F2NewsStoryFontSizeAdjusterComponent> createFontSizeAdjuster();
    virtual std::shared_ptr<F2NewsStoryLinkActionComponent> createLinkActionComponentWithViewController(
        const std::shared_ptr<F2ViewController>& viewController);

private:
    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<F2NewsConfigurationProtocol> configuration_;
};
