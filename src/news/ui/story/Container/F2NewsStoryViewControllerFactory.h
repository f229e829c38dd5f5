#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"

class F2AsyncTask;
class F2NewsProvider;
class F2NewsStory;
class F2NewsStoryComponentFactory;
class F2NewsStoryDataFetcher;
class F2UserContext;
class F2ViewController;

// What a story container loads a story through: the provider's story and read calls.
class F2NewsStoryContainerLoader {
public:
    using Success = std::function<void(const std::shared_ptr<F2NewsStory>& story)>;
    using Failure = std::function<void(const platform::Error& error)>;
    virtual ~F2NewsStoryContainerLoader() = default;
    virtual std::shared_ptr<F2AsyncTask> getStoryForSuid(const std::string& suid, bool force, Success success, Failure fail) = 0;
    virtual void setStoryWithSuidAsRead(const std::string& suid) = 0;

    static std::shared_ptr<F2NewsStoryContainerLoader> withProvider(std::shared_ptr<F2NewsProvider> provider);
};

// Makes the viewers of one opening of stories (shared by every page of a pager): the HTML story
// screen, the plain-text screen, the external web story and the slot of the industry-research
// chapter viewer (not built here: none).
class F2NewsStoryViewControllerFactory {
public:
    static std::shared_ptr<F2NewsStoryViewControllerFactory> create(std::weak_ptr<F2UserContext> userContext,
                                                                    std::shared_ptr<F2NewsProvider> provider,
                                                                    std::shared_ptr<F2NewsStoryComponentFactory> componentFactory,
                                                                    std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher = nullptr);
    F2NewsStoryViewControllerFactory(std::weak_ptr<F2UserContext> userContext, std::shared_ptr<F2NewsProvider> provider,
                                     std::shared_ptr<F2NewsStoryComponentFactory> componentFactory,
                                     std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher);
    virtual ~F2NewsStoryViewControllerFactory() = default;

    virtual std::shared_ptr<F2ViewController> createExternalWebNewsStoryViewControllerForNewsStory(const std::shared_ptr<F2NewsStory>& story,
                                                                                                   const platform::Url& url);
    virtual std::shared_ptr<F2ViewController> createNewsStoryViewControllerForNewsStory(const std::shared_ptr<F2NewsStory>& story);
    // The industry-research chapter viewer of the story, made by the maker that module installs;
    // none without one. The viewer calls `fallback` with the story id whose chapter it could not
    // show.
    using QJChapterFallback = std::function<void(const std::string& storyId)>;
    virtual std::shared_ptr<F2ViewController> createQJChapterViewControllerForStoryWithSuid(const std::shared_ptr<F2NewsStory>& story,
                                                                                         QJChapterFallback fallback = {});
    using QJChapterMaker = std::function<std::shared_ptr<F2ViewController>(
        const std::shared_ptr<F2NewsStory>& story, const std::shared_ptr<F2NewsProvider>& provider,
        const std::shared_ptr<F2UserContext>& userContext, QJChapterFallback fallback)>;
    static void setQJChapterMaker(QJChapterMaker maker);
    virtual std::shared_ptr<F2ViewController> createPlainTextNewsStoryViewControllerForNewsStory(const std::shared_ptr<F2NewsStory>& story);

    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return newsProvider_; }

private:
    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<F2NewsProvider> newsProvider_;
    std::shared_ptr<F2NewsStoryComponentFactory> storyComponentFactory_;
    std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher_;
};
