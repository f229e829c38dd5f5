#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Url.h"

class F2Metrics;
class F2NewsStory;
class F2NewsStoryDataFetcher;
class F2UserContext;
class F2ViewController;
struct F2NewsEncodedImage;
struct F2NewsVideoDescription;

// Acts on the navigations a person causes in a story page before the web view loads them: the
// addresses the story page makes (commands, inline pictures, videos and documents, story
// pictures, story videos), web addresses (the in-app web page) and mail addresses. A taken
// address is never loaded by the web view.
//
// Command addresses ("kestrolan:/<command>") come from server HTML, so a command runs only when
// the story's links would have made it: the user's command manager turns it into a command whose
// soft-landing segue opens inside the current app stack.
class F2NewsStoryLinkActionComponent : public std::enable_shared_from_this<F2NewsStoryLinkActionComponent> {
public:
    static constexpr const char* kExternalPrefix = "kestrolan:external:";
    static constexpr const char* kVideoSchemePrefix = "kestrolan-multimedia-video-";

    static std::shared_ptr<F2NewsStoryLinkActionComponent> create(std::weak_ptr<F2UserContext> userContext,
                                                                  std::weak_ptr<F2ViewController> viewController,
                                                                  std::weak_ptr<F2Metrics> metrics);
    F2NewsStoryLinkActionComponent(std::weak_ptr<F2UserContext> userContext, std::weak_ptr<F2ViewController> viewController,
                                   std::weak_ptr<F2Metrics> metrics);

    // Whether the address was taken.
    bool performActionForLink(const platform::Url& url, const std::shared_ptr<F2NewsStory>& story,
                              const std::vector<F2NewsEncodedImage>* encodedImages,
                              const std::vector<F2NewsVideoDescription>* videoDescriptions,
                              const std::shared_ptr<F2NewsStoryDataFetcher>& dataFetcher);

    bool displayKestrolanExternalLinksFromUrl(const platform::Url& url);
    bool extractAndPerformKestrolanCommandFromUrl(const platform::Url& url);
    bool extractAndSendMailFromUrl(const platform::Url& url);
    bool displayVideoFromUrl(const platform::Url& url, const std::shared_ptr<F2NewsStory>& story,
                             const std::vector<F2NewsVideoDescription>* videoDescriptions);
    bool displayWebLinksFromUrl(const platform::Url& url);
    bool displayImageFromUrl(const platform::Url& url, const std::vector<F2NewsEncodedImage>* encodedImages);
    bool displayInlineImageFromUrl(const platform::Url& url, const std::shared_ptr<F2NewsStoryDataFetcher>& dataFetcher);
    bool displayInlineVideoFromUrl(const platform::Url& url, const std::shared_ptr<F2NewsStoryDataFetcher>& dataFetcher);
    bool displayInlineDocumentFromUrl(const platform::Url& url, const std::shared_ptr<F2NewsStory>& story);

    static std::optional<std::string> extractKestrolanCommandFromUrl(const platform::Url& url);
    // Opens the command when it would have been made into a story link; whether it was.
    bool performCommand(const std::string& command);
    bool commandOpensInStack(const std::string& command) const;
    static const F2NewsEncodedImage* imageWithId(const std::string& imageId, const std::vector<F2NewsEncodedImage>* encodedImages);
    void presentNewsImage(const F2NewsEncodedImage* image);
    void presentNewsVideo(const F2NewsVideoDescription& description);

private:
    void presentMoviePlayer(const std::string& address);

    std::weak_ptr<F2UserContext> userContext_;
    std::weak_ptr<F2ViewController> viewController_;
    std::weak_ptr<F2Metrics> metrics_;
};
