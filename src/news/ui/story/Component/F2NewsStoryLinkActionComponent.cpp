/*
 * Takes an address a person tapped in a story page and runs it through a fixed chain of
 * recognisers, stopping at the first one that claims it. Commands and mail addresses both end in
 * `performCommand`, web addresses in a pushed page, pictures and videos in presented viewers, and
 * documents in a pushed document screen. Inline pictures and videos are fetched first, so their
 * viewers open later, from a callback. The user context, screen and metrics are held weakly and
 * locked at the moment of use. An address can therefore count as taken although nothing opens,
 * because its screen or user has gone.
 */
#include "src/news/ui/story/Component/F2NewsStoryLinkActionComponent.h"

#include <algorithm>
#include <optional>

#include "platform/media/AudioSession.h"
#include "platform/ui/MoviePlayerViewController.h"
#include "platform/ui/NavigationController.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/dataservices/news/KXAResearchNewsStoryInfo.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/ui/story/Component/F2NewsStoryDataFetcher.h"
#include "src/news/ui/story/WebPage/F2NewsWebViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerImage.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerViewController.h"
#include "platform/ui/Image.h"

namespace {

// The path without its leading "/".
std::string linkActionPathTail(const platform::Url& url) {
    // Only one slash is removed: "/abc" gives "abc", "//abc" gives "/abc", and an empty path stays
    // empty.
    std::string path = url.path();
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    return path;
}

// Changes only the ASCII letters A to Z, whatever the locale; other bytes, including those of
// UTF-8 letters, stay as they are.
std::string linkActionLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::shared_ptr<F2NewsStoryLinkActionComponent> F2NewsStoryLinkActionComponent::create(std::weak_ptr<F2UserContext> userContext,
                                                                                        std::weak_ptr<F2ViewController> viewController,
                                                                                        std::weak_ptr<F2Metrics> metrics) {
    // The object has to be owned by a shared_ptr: the inline fetches use `weak_from_this`, which
    // is empty for an object made any other way, and their results would then be dropped.
    return std::make_shared<F2NewsStoryLinkActionComponent>(std::move(userContext), std::move(viewController), std::move(metrics));
}

F2NewsStoryLinkActionComponent::F2NewsStoryLinkActionComponent(std::weak_ptr<F2UserContext> userContext,
                                                               std::weak_ptr<F2ViewController> viewController,
                                                               std::weak_ptr<F2Metrics> metrics)
    : userContext_(std::move(userContext)), viewController_(std::move(viewController)), metrics_(std::move(metrics)) {}

bool F2NewsStoryLinkActionComponent::performActionForLink(const platform::Url& url, const std::shared_ptr<F2NewsStory>& story,
                                                         const std::vector<F2NewsEncodedImage>* encodedImages,
                                                         const std::vector<F2NewsVideoDescription>* videoDescriptions,
                                                         const std::shared_ptr<F2NewsStoryDataFetcher>& dataFetcher) {
    // The order matters at the start: an external address also has the scheme "kestrolan", so the
    // command step would take it if it came first. The || chain stops at the first true, so at
    // most one action runs. False means that no step took the address and it is left to the
    // caller.
    return displayKestrolanExternalLinksFromUrl(url) || extractAndPerformKestrolanCommandFromUrl(url) || extractAndSendMailFromUrl(url) ||
           displayVideoFromUrl(url, story, videoDescriptions) || displayWebLinksFromUrl(url) || displayImageFromUrl(url, encodedImages) ||
           displayInlineImageFromUrl(url, dataFetcher) || displayInlineVideoFromUrl(url, dataFetcher) ||
           displayInlineDocumentFromUrl(url, story);
}

bool F2NewsStoryLinkActionComponent::displayKestrolanExternalLinksFromUrl(const platform::Url& url) {
    const std::string text = url.string();
    const std::string prefix = kExternalPrefix;
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    if (text.rfind(prefix, 0) != 0) return false;
    // The 19 characters of the prefix are cut off and the rest is offered to the web step alone. A
    // command or mail address wrapped in the prefix therefore does nothing, yet the address still
    // counts as taken.
    if (auto inner = platform::Url::parse(text.substr(prefix.size()))) displayWebLinksFromUrl(*inner);
    return true;
}

// Finds the path's tail in the decoded address and returns everything from there to the end, so a
// query that the path leaves out stays part of the command. For "kestrolan:/ABC?x" the tail is
// "ABC", found at index 11, and the result is "ABC?x". An empty path or text that can't be decoded
// gives no command.
std::optional<std::string> F2NewsStoryLinkActionComponent::extractKestrolanCommandFromUrl(const platform::Url& url) {
    const std::string tail = linkActionPathTail(url);
    if (tail.empty()) return std::nullopt;
    auto absolute = platform::Url::percentDecode(url.string());
    if (!absolute) return std::nullopt;
    const std::size_t at = absolute->find(tail);
    if (at == std::string::npos) return std::nullopt;
    return absolute->substr(at);
}

// Applies the same test as `opensInStack` of the link updater, so the two have to change together;
// otherwise the page would show links that are refused here, or the reverse. A user context that
// has gone, or one without a command manager, refuses the command.
bool F2NewsStoryLinkActionComponent::commandOpensInStack(const std::string& command) const {
    auto context = userContext_.lock();
    auto manager = context ? context->commandSystem() : nullptr;
    if (!manager) return false;
    auto parsed = manager->commandWithString(command);
    if (!parsed) return false;
    auto segue = manager->segueForCommandLandingMode(parsed, F2CommandParser::kLandingModeSoft);
    return segue && !segue->requiresDefaultApp();
}

bool F2NewsStoryLinkActionComponent::performCommand(const std::string& command) {
    // The same test the story's links were made by: a command the page names but the story
    // could not have linked (another app's, or one no parser takes) opens nothing.
    if (!commandOpensInStack(command)) {
        KXLOG_INFO(KXConsoleCategory::NEWS, "Refused story command %@", command);
        return false;
    }
    auto controller = viewController_.lock();
    if (!controller) return false;
    // Uses the same soft landing mode as the check above; with another mode the check would have
    // judged a different segue from the one performed.
    auto segue = F2ViewControllerSegue::segueForCommand(controller, command, F2CommandParser::kLandingModeSoft);
    if (!segue) return false;
    F2ViewControllerSegue::performSegue(controller, segue, true);
    return true;
}

bool F2NewsStoryLinkActionComponent::extractAndPerformKestrolanCommandFromUrl(const platform::Url& url) {
    if (url.scheme() != "kestrolan") return false;
    auto command = extractKestrolanCommandFromUrl(url);
    if (!command) return false;
    // The result is ignored on purpose of the return value: a refused command is still a taken
    // address, so the web view does not try to load it. Only an address with no command text is
    // passed on.
    performCommand(*command);
    return true;
}

bool F2NewsStoryLinkActionComponent::extractAndSendMailFromUrl(const platform::Url& url) {
    if (url.scheme() != "mailto") return false;
    const std::string text = url.string();
    // "mailto:" is 7 characters long, so "mailto:desk" gives "desk" and the command "MSG desk". A
    // bare "mailto:" gives an empty address and is not taken.
    const std::string address = text.size() > 7 ? text.substr(7) : std::string();
    if (address.empty()) return false;
    // Mail has no route of its own: it passes the same stack test as any other command, and a
    // refusal opens nothing.
    performCommand("MSG " + address);
    return true;
}

// Shared by story videos and inline videos. If the screen has gone or the address does not parse,
// it returns without a message, and callers get no sign of it.
void F2NewsStoryLinkActionComponent::presentMoviePlayer(const std::string& address) {
    auto controller = viewController_.lock();
    auto url = platform::Url::parse(address);
    if (!controller || !url) return;
    controller->presentViewController(platform::ui::MoviePlayerViewController::create(*url), true);
}

bool F2NewsStoryLinkActionComponent::displayVideoFromUrl(const platform::Url& url, const std::shared_ptr<F2NewsStory>& story,
                                                        const std::vector<F2NewsVideoDescription>* videoDescriptions) {
    // The prefix is joined directly to the stream's own address, so an https stream arrives with
    // the scheme "kestrolan-multimedia-video-https". That is why the scheme is tested for its
    // beginning and not for equality.
    const std::string prefix = kVideoSchemePrefix;
    if (url.scheme().rfind(prefix, 0) != 0) return false;
    platform::media::AudioSession::shared().setCategory(platform::media::AudioSession::kCategoryPlayback);
    // Dropping the 27 characters of the prefix leaves the stream address. The std::min keeps the
    // start within the text, since substr throws when it begins past the end.
    const std::string address = url.string().substr(std::min(url.string().size(), prefix.size()));
    presentMoviePlayer(address);
    // Playback does not depend on this part: the descriptions serve only to find the video id for
    // the metric. Without a story or a matching description the video plays unrecorded.
    if (videoDescriptions && story) {
        for (const auto& description : *videoDescriptions) {
            // Both sides are lowered, so a difference in letter case alone does not lose the
            // event.
            if (!description.deliveryUrl || linkActionLower(*description.deliveryUrl) != linkActionLower(address)) continue;
            if (auto metrics = metrics_.lock()) {
                metrics->logEvent("NEWS_WATCH_VIDEO", platform::Value::dictionary({{"articleID", platform::Value(story->suid)},
                                                                                   {"kestrolanID", platform::Value(description.videoId)}}));
            }
            // Stops at the first match, so two descriptions with the same stream address log one
            // event, not two.
            break;
        }
    }
    return true;
}

bool F2NewsStoryLinkActionComponent::displayWebLinksFromUrl(const platform::Url& url) {
    if (url.scheme() != "http" && url.scheme() != "https") return false;
    auto controller = viewController_.lock();
    // A web address with no screen left to show it is still taken, so the web view does not load
    // it in place of the story.
    if (!controller) return true;
    auto page = F2NewsWebViewController::create(userContext_.lock());
    page->setURL(url);
    // The app stack comes first and the navigation controller is the fallback. With neither, the
    // page is dropped and nothing is shown.
    if (auto stack = F2ViewControllerAppStack::appStack(controller)) {
        stack->pushViewController(page, F2AppStackContextDetail, true);
    } else if (auto navigation = controller->navigationController()) {
        navigation->pushViewController(page, true);
    }
    return true;
}

// The result points into the caller's vector and is valid only while that vector is unchanged. The
// first of several equal ids wins; an unknown id or a null list gives null, which
// `presentNewsImage` accepts.
const F2NewsEncodedImage* F2NewsStoryLinkActionComponent::imageWithId(const std::string& imageId,
                                                                      const std::vector<F2NewsEncodedImage>* encodedImages) {
    if (!encodedImages) return nullptr;
    for (const auto& image : *encodedImages) {
        if (image.imageId == imageId) return &image;
    }
    return nullptr;
}

bool F2NewsStoryLinkActionComponent::displayImageFromUrl(const platform::Url& url, const std::vector<F2NewsEncodedImage>* encodedImages) {
    if (url.scheme() != "kestrolan-news-media") return false;
    // Looks only among the pictures already handed in and fetches nothing, unlike the inline
    // route. Another host, or an id not in the list, shows nothing, but the address is taken.
    if (url.host() == "image") presentNewsImage(imageWithId(linkActionPathTail(url), encodedImages));
    return true;
}

void F2NewsStoryLinkActionComponent::presentNewsImage(const F2NewsEncodedImage* encoded) {
    // Both cases are ordinary: null comes from a failed lookup by id, and empty data leaves
    // nothing to decode.
    if (!encoded || encoded->encodedImageData.empty()) return;
    auto controller = viewController_.lock();
    auto bytes = DataEncodings::dataFromBase64String(encoded->encodedImageData);
    if (!controller || !bytes) return;
    auto picture = platform::ui::Image::fromData(*bytes);
    // The reply gives a picture without a caption an empty one: it gets no caption band.
    std::optional<std::string> caption;
    if (!encoded->caption.empty()) caption = encoded->caption;
    auto viewer = F2ImageViewerViewController::imageViewerWithUserContext(userContext_.lock(),
                                                                          F2ImageViewerImage::imageWithCaption(picture, caption));
    // The viewer is presented over the story rather than pushed, so it is given a navigation
    // controller of its own.
    auto navigation = platform::ui::NavigationController::create(viewer);
    navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    controller->presentViewController(navigation, true);
}

void F2NewsStoryLinkActionComponent::presentNewsVideo(const F2NewsVideoDescription& description) {
    platform::media::AudioSession::shared().setCategory(platform::media::AudioSession::kCategoryPlayback);
    // A description without a stream address presents nothing.
    if (description.deliveryUrl) presentMoviePlayer(*description.deliveryUrl);
}

bool F2NewsStoryLinkActionComponent::displayInlineImageFromUrl(const platform::Url& url,
                                                              const std::shared_ptr<F2NewsStoryDataFetcher>& dataFetcher) {
    // Without a fetcher the address is not taken here, and no later step takes it either. Once a
    // fetch has started it counts as taken, even if the fetch then fails.
    if (url.scheme() != "kestrolan-news-inline" || url.host() != "image" || !dataFetcher) return false;
    const std::string imageId = linkActionPathTail(url);
    // The callback holds the component weakly, so a pending fetch does not keep it alive; a
    // picture that arrives after the component has gone is dropped.
    auto weak = std::weak_ptr<F2NewsStoryLinkActionComponent>(weak_from_this());
    dataFetcher->getImageForId(
        imageId, false,
        [weak](const F2NewsEncodedImage& image) {
            // The pointer is used only during this call, so the callback's picture need not
            // outlive it.
            if (auto self = weak.lock()) self->presentNewsImage(&image);
        },
        [imageId](const platform::Error&) { KXLOG_WARN(KXConsoleCategory::NEWS, "Failed to fetch news story image for id %@", imageId); });
    return true;
}

bool F2NewsStoryLinkActionComponent::displayInlineVideoFromUrl(const platform::Url& url,
                                                              const std::shared_ptr<F2NewsStoryDataFetcher>& dataFetcher) {
    if (url.scheme() != "kestrolan-news-inline" || url.host() != "video" || !dataFetcher) return false;
    const std::string videoId = linkActionPathTail(url);
    // Held weakly for the same reason as in the picture fetch. The failure callback needs only the
    // screen, so it captures that weak pointer and can still judge whether to alert when the
    // component has gone.
    auto weak = std::weak_ptr<F2NewsStoryLinkActionComponent>(weak_from_this());
    dataFetcher->getVideoDescriptionForId(
        videoId, false,
        [weak](const F2NewsVideoDescription& description) {
            if (auto self = weak.lock()) self->presentNewsVideo(description);
        },
        [videoId, screen = viewController_](const platform::Error&) {
            // Logged before the screen is checked, so a failure is recorded even when no alert
            // follows.
            KXLOG_WARN(KXConsoleCategory::NEWS, "Failed to fetch news story video for id %@", videoId);
            // A person who has left the story must not meet its alert over the next screen.
            if (screen.expired()) return;
            auto alert = F2AlertView::alertViewWithTitle("Video unavailable", "This video is not available on this device");
            alert->addButtonWithTitle("Ok", {});
            alert->show();
        });
    return true;
}

// Reuses a document the manager already knows, or makes one from the story, sees that it is
// queued, and opens its screen without waiting for the download. Once scheme and host match, the
// address is taken whatever happens next.
bool F2NewsStoryLinkActionComponent::displayInlineDocumentFromUrl(const platform::Url& url, const std::shared_ptr<F2NewsStory>& story) {
    if (url.scheme() != "kestrolan-news-inline" || url.host() != "document") return false;
    const std::string documentId = linkActionPathTail(url);
    auto context = userContext_.lock();
    auto manager = context ? context->researchManager() : nullptr;
    auto controller = viewController_.lock();
    if (!manager || !controller) return true;
    auto document = manager->findDocumentForID(documentId);
    // A new document needs the story's id and headline, so an unknown document without a story
    // opens nothing.
    if (!document && story) {
        KXAResearchNewsStoryInfo info;
        info.suid = story->suid;
        info.headline = story->headline;
        // The date is set only when the story has a timestamp; otherwise the info keeps its
        // default.
        if (story->metadata() && story->metadata()->timestamp) info.publicationDate = *story->metadata()->timestamp;
        document = manager->createDocumentForNewsStory(info, documentId, "attachment");
    }
    if (!document) return true;
    // Failure is tested first, so a failed document is retried even if it has no queue time. A
    // document that has a queue time and has not failed is left alone, so a second tap does not
    // queue it again.
    if (document->failed) {
        manager->retryFailedDocument(document);
    } else if (!document->queueTime) {
        manager->queueDocument(document);
    }
    auto screen = F2DocumentViewController::create(context, manager, document);
    if (!screen) return true;
    if (auto stack = F2ViewControllerAppStack::appStack(controller)) {
        stack->pushViewController(screen, F2AppStackContextDetail, true);
    } else if (auto navigation = controller->navigationController()) {
        navigation->pushViewController(screen, true);
    }
    return true;
}
