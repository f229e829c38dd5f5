/*
 * Connects the feature to the shell in two places: the app class goes into the module registry,
 * and a maker for chapter viewers goes to the story viewer factory. Both are given as functions,
 * so neither an app nor a viewer is made during registration. When a viewer later fails to get its
 * chapters, the small delegate here passes the story id back to the factory's fallback.
 */
#include "src/industryresearch/ui/KXAIndustryResearchModule.h"

#include "src/industryresearch/ui/App/F2QJApp.h"
#include "src/industryresearch/ui/ViewControllers/F2NewsQJChapterViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2NewsQJChapterViewControllerDelegate.h"
#include "src/news/ui/story/Container/F2NewsStoryViewControllerFactory.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

namespace {

// The story container's side of a chapter viewer: a chapter that cannot be had gives the story
// back to the container's ordinary viewer. Kept alive by the viewer it serves.
class QJChapterFallback : public F2NewsQJChapterViewControllerDelegate {
public:
    explicit QJChapterFallback(F2NewsStoryViewControllerFactory::QJChapterFallback fallback) : fallback_(std::move(fallback)) {}
    void qjChapterViewControllerDidFailToRetrieveChaptersForStoryWithStoryId(F2NewsQJChapterViewController&,
                                                                            const std::string& storyId) override {
        if (fallback_) fallback_(storyId);
    }

private:
    F2NewsStoryViewControllerFactory::QJChapterFallback fallback_;
};

// Only the address serves, as the key of the association; the value is not read.
const int kQJChapterFallbackKey = 0;

}  // namespace

void registerIndustryResearchModule(KXAModuleRegistry& modules) {
    // The test ignores the user context, so the answer is the same for every user.
    modules.addAppClass(F2QJApp::kClassName, {.shouldRegister = [](F2UserContext&) { return F2QJApp::shouldRegister(); },
                                              .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                  return std::make_shared<F2QJApp>(context.sharedContext());
                                              }});
    // A pad story of industry research opens in the chapter viewer.
    F2NewsStoryViewControllerFactory::setQJChapterMaker(
        [](const std::shared_ptr<F2NewsStory>& story, const std::shared_ptr<F2NewsProvider>& provider,
           const std::shared_ptr<F2UserContext>& userContext,
           F2NewsStoryViewControllerFactory::QJChapterFallback fallback) -> std::shared_ptr<F2ViewController> {
            auto viewer = F2NewsQJChapterViewController::create(userContext, story, provider);
            // An empty fallback leaves the viewer without a delegate from here. Otherwise the
            // viewer gets the delegate twice: as an association, which keeps it alive after this
            // function returns, and as the delegate it reports to.
            if (fallback) {
                auto delegate = std::make_shared<QJChapterFallback>(std::move(fallback));
                viewer->setAssociated(&kQJChapterFallbackKey, delegate);
                viewer->setDelegate(delegate);
            }
            return viewer;
        });
}
