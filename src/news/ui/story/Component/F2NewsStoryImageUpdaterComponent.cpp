/*
 * Puts fetched pictures and video details into a story page that is already in a web view, by
 * running page scripts that find their place through the tag id of the story's image or video.
 * Nothing is stored between calls, and the scripts' return values are ignored. The caller must
 * pair each fetched result with the story item it belongs to, since no check is made here.
 */
#include "src/news/ui/story/Component/F2NewsStoryImageUpdaterComponent.h"

#include <cmath>

#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/Model/NewsEntities/F2NewsStoryImage.h"
#include "src/news/Model/NewsEntities/F2NewsStoryVideo.h"
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/ui/story/Component/F2NewsStoryPageScript.h"

void F2NewsStoryImageUpdaterComponent::updateStoryImage(const F2NewsEncodedImage& image, platform::ui::WebView& webView,
                                                        const F2NewsStoryImage& storyImage) {
    webView.stringByEvaluatingJavaScript(F2NewsStoryPageScript::setImageData(storyImage.tagId, image.encodedImageData, image.caption));
    webView.stringByEvaluatingJavaScript(F2NewsStoryPageScript::makeImageLink(storyImage.tagId, image.imageId));
}

void F2NewsStoryVideoUpdaterComponent::updateStoryWithVideoDescription(const F2NewsVideoDescription& description,
                                                                       platform::ui::WebView& webView, const F2NewsStoryVideo& video) {
    updateStoryWithVideoDescription(description, webView, video, platform::ui::Screen::main().scale());
}

void F2NewsStoryVideoUpdaterComponent::updateStoryWithVideoDescription(const F2NewsVideoDescription& description,
                                                                       platform::ui::WebView& webView, const F2NewsStoryVideo& video,
                                                                       double screenScale) {
    // Without a delivery URL the page is left untouched; this check also makes the dereference
    // below valid.
    if (!description.deliveryUrl || description.deliveryUrl->empty()) return;
    const bool twice = std::fabs(screenScale - 2.0) < 1.1920928955078125e-7;
    const std::string playImage = std::string("news_btn_play") + (twice ? "@2x" : "") + ".png";
    // The link is a fixed prefix plus the delivery URL, so "a/b" becomes
    // "kestrolan-multimedia-video-a/b". A missing thumbnail or headline is passed as an empty
    // string.
    webView.stringByEvaluatingJavaScript(F2NewsStoryPageScript::setMultimediaVideoData(
        video.tagId, description.thumbnailDescription ? description.thumbnailDescription->url : std::string(), "kestrolan-multimedia-video-" + *description.deliveryUrl,
        description.headline.value_or(""), playImage, screenScale));
}
