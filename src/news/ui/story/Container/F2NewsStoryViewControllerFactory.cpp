/*
 * Creates the story viewers and adapts the news provider to the small loader interface that a
 * container uses. The factory keeps the provider, component factory and data fetcher and hands the
 * same ones to the HTML and plain-text viewers it makes. The user context is held weakly and
 * locked at each creation, so a viewer made after the context has gone receives null. The chapter
 * viewer comes from a maker function stored once for the whole process, not per factory.
 */
#include "src/news/ui/story/Container/F2NewsStoryViewControllerFactory.h"

#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/story/ExternalWeb/F2NewsExternalWebStoryViewController.h"
#include "src/news/ui/story/F2NewsStoryViewController.h"
#include "src/news/ui/story/PlainText/F2NewsPlainTextStoryViewController.h"
#include "src/shell/User/F2UserContext.h"

namespace {

class F2NewsProviderStoryLoader : public F2NewsStoryContainerLoader {
public:
    explicit F2NewsProviderStoryLoader(std::shared_ptr<F2NewsProvider> provider) : provider_(std::move(provider)) {}
    std::shared_ptr<F2AsyncTask> getStoryForSuid(const std::string& suid, bool force, Success success, Failure fail) override {
        if (!provider_) {
            // The failure is reported before this method returns, so a caller must have its state
            // ready before calling. The null result means there is no task to cancel.
            if (fail) fail(platform::Error("com.kxa.news", 2));
            return nullptr;
        }
        // The provider's success callback has three arguments and the loader's has one, so the
        // flag and the date are dropped. The check is needed because calling an empty
        // std::function throws; fail is handed on unwrapped.
        return provider_->getStoryForSuid(
            suid, force, [success](const std::shared_ptr<F2NewsStory>& story, bool, platform::Date) { if (success) success(story); }, fail);
    }
    void setStoryWithSuidAsRead(const std::string& suid) override {
        // Without a provider the read mark is silently dropped, whereas a load reports an error.
        if (provider_) provider_->setStoryWithSuidAsRead(suid);
    }

private:
    std::shared_ptr<F2NewsProvider> provider_;
};

}  // namespace

// A null provider is accepted here and dealt with at each call.
std::shared_ptr<F2NewsStoryContainerLoader> F2NewsStoryContainerLoader::withProvider(std::shared_ptr<F2NewsProvider> provider) {
    return std::make_shared<F2NewsProviderStoryLoader>(std::move(provider));
}

std::shared_ptr<F2NewsStoryViewControllerFactory> F2NewsStoryViewControllerFactory::create(
    std::weak_ptr<F2UserContext> userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsStoryComponentFactory> componentFactory, std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher) {
    return std::make_shared<F2NewsStoryViewControllerFactory>(std::move(userContext), std::move(provider), std::move(componentFactory),
                                                              std::move(dataFetcher));
}

F2NewsStoryViewControllerFactory::F2NewsStoryViewControllerFactory(std::weak_ptr<F2UserContext> userContext,
                                                                   std::shared_ptr<F2NewsProvider> provider,
                                                                   std::shared_ptr<F2NewsStoryComponentFactory> componentFactory,
                                                                   std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher)
    : userContext_(std::move(userContext)),
      newsProvider_(std::move(provider)),
      storyComponentFactory_(std::move(componentFactory)),
      dataFetcher_(std::move(dataFetcher)) {}

std::shared_ptr<F2ViewController> F2NewsStoryViewControllerFactory::createExternalWebNewsStoryViewControllerForNewsStory(
    const std::shared_ptr<F2NewsStory>& story, const platform::Url& url) {
    return F2NewsExternalWebStoryViewController::externalWebStoryViewControllerWithUserContext(userContext_.lock(), url, story,
                                                                                             newsProvider_);
}

std::shared_ptr<F2ViewController> F2NewsStoryViewControllerFactory::createNewsStoryViewControllerForNewsStory(
    const std::shared_ptr<F2NewsStory>& story) {
    // The data fetcher may be null, since create() defaults it to that, and is passed on as it is.
    return F2NewsStoryViewController::storyViewControllerWithNewsStory(story, storyComponentFactory_, newsProvider_, dataFetcher_,
                                                                       userContext_.lock());
}

namespace {

F2NewsStoryViewControllerFactory::QJChapterMaker& qjChapterMaker() {
    // A local static is built on first use, so a maker can be installed even while other static
    // objects are still being initialised. It starts out empty.
    static F2NewsStoryViewControllerFactory::QJChapterMaker maker;
    return maker;
}

}  // namespace

// The last maker installed replaces the earlier one for all factories, and an empty one removes
// it. Viewers already made are not affected.
void F2NewsStoryViewControllerFactory::setQJChapterMaker(QJChapterMaker maker) { qjChapterMaker() = std::move(maker); }

std::shared_ptr<F2ViewController> F2NewsStoryViewControllerFactory::createQJChapterViewControllerForStoryWithSuid(
    const std::shared_ptr<F2NewsStory>& story, QJChapterFallback fallback) {
    // The industry-research module installs the chapter viewer; without it a container falls
    // back to the story's HTML or plain text.
    const auto& maker = qjChapterMaker();
    // With no maker the result is null and the fallback is not called. The container reads null as
    // "no chapter viewer" and chooses an ordinary viewer itself, so the story is not shown twice.
    return maker ? maker(story, newsProvider_, userContext_.lock(), std::move(fallback)) : nullptr;
}

std::shared_ptr<F2ViewController> F2NewsStoryViewControllerFactory::createPlainTextNewsStoryViewControllerForNewsStory(
    const std::shared_ptr<F2NewsStory>& story) {
    return F2NewsPlainTextStoryViewController::plainTextStoryViewControllerWithNewsStory(story, storyComponentFactory_, newsProvider_,
                                                                                        dataFetcher_, userContext_.lock());
}
