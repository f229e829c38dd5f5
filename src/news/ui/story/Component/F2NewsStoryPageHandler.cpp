/*
 * Carries out the story script's functions directly on the web view's document. `pageLoaded`
 * records whether the current page includes the script, and `evaluate` does nothing until it has.
 * Each statement is parsed into a name and arguments, checked for their number and kind, and then
 * applied as edits to the document. The link addresses written here are the ones the link action
 * component recognises, so their schemes and hosts have to change in both places.
 */
#include "src/news/ui/story/Component/F2NewsStoryPageHandler.h"

#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebScriptCall.h"
#include "platform/ui/WebView.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

using platform::ui::WebPageDocument;
using platform::ui::WebScriptCall;

// Whether the call's first `count` arguments are texts.
bool storyPageHasStrings(const WebScriptCall& call, std::size_t count) {
    // Extra arguments are allowed here, so callers check the exact count themselves. A true result
    // is what permits their dereferences of `string(i)`.
    if (call.arguments.size() < count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!call.string(i)) return false;
    }
    return true;
}

// Keeps a value in one piece inside an address: "NSN 42" becomes "NSN%2042".
std::string storyPageEscaped(const std::string& text) { return platform::Url::percentEncode(text); }

bool storyPageWebAddress(const std::string& address) {
    auto url = platform::Url::parse(address);
    return url && (url->scheme() == "http" || url->scheme() == "https") && url->hasAuthority();
}

bool storyPageLink(WebPageDocument& document, const std::string& tag, const std::string& href) {
    return document.wrap(tag, "a", {{"href", href}});
}

// Works in two ways. If the tag is itself an img, it is filled in place and the caption becomes
// only its alt text. Otherwise the placeholder is emptied and gets a new img, whose id for the tag
// "p1" is "p1-picture", with the caption below it. Data that can't be decoded leaves the img
// without bytes but keeps the caption.
void storyPageSetImageData(WebPageDocument& document, const std::string& tag, const std::string& base64, const std::string& caption) {
    if (!document.hasElement(tag)) return;
    const std::string picture = tag + "-picture";
    auto bytes = DataEncodings::dataFromBase64String(base64);
    if (document.tagName(tag) == "img") {
        document.setAttribute(tag, "alt", caption);
        if (bytes) document.setImageBytes(tag, std::move(*bytes));
        return;
    }
    // Emptying first means a repeated call replaces the picture instead of adding a second one.
    document.setText(tag, "");
    document.insert(tag, "img", {{"id", picture}, {"alt", caption}, {"class", "storyImage"}});
    if (bytes) document.setImageBytes(picture, std::move(*bytes));
    if (!caption.empty()) document.insert(tag, "div", {{"class", "storyCaption"}}, caption);
}

void storyPageSetVideo(WebPageDocument& document, const WebScriptCall& call) {
    const std::string& tag = *call.string(0);
    const std::string& thumbnail = *call.string(1);
    const std::string& video = *call.string(2);
    const std::string& headline = *call.string(3);
    const std::string& play = *call.string(4);
    // Tested before anything is emptied, so a refused call leaves the placeholder as it was.
    // Without this prefix the link action component would not recognise the address as a video.
    if (video.rfind("kestrolan-multimedia-video-", 0) != 0 || !document.hasElement(tag)) return;
    document.setText(tag, "");
    document.insert(tag, "img", {{"id", tag + "-thumbnail"}, {"src", thumbnail}, {"alt", headline.empty() ? "Video" : headline}});
    // The img has to be inserted before it can be wrapped by its id. Thumbnail and play button get
    // separate links to the same address, so a tap on either plays the video.
    document.wrap(tag + "-thumbnail", "a", {{"href", video}});
    document.insert(tag, "img", {{"id", tag + "-play"}, {"src", play}, {"alt", "Play"}});
    document.wrap(tag + "-play", "a", {{"href", video}});
    if (!headline.empty()) document.insert(tag, "div", {{"class", "storyCaption"}}, headline);
}

}  // namespace

std::shared_ptr<F2NewsStoryPageHandler> F2NewsStoryPageHandler::create() { return std::make_shared<F2NewsStoryPageHandler>(); }

void F2NewsStoryPageHandler::pageLoaded(platform::ui::WebView& webView, const std::string&, const std::optional<platform::Url>&) {
    // Reset for each load, so a page without the script does not inherit the answer of the page
    // before it.
    storyScript_ = false;
    for (const auto& src : webView.document().scriptSources()) {
        if (src.find("kx_news_story.js") != std::string::npos) storyScript_ = true;
    }
}

std::string F2NewsStoryPageHandler::evaluate(platform::ui::WebView& webView, const std::string& script) {
    if (!storyScript_) return {};
    auto call = WebScriptCall::parse(script);
    if (!call) {
        // A statement can carry a whole base64 picture, so only its size goes into the log.
        KXLOG_WARN(KXConsoleCategory::NEWS, "Story page statement refused (%@ bytes)", std::to_string(script.size()));
        return {};
    }
    WebPageDocument& document = webView.document();
    const std::string& name = call->name;
    if (name == "setFontSize") {
        // Factors above 0 and up to 10 are taken: 1.2 sets the zoom, while 0 and 12 are ignored.
        // The second argument must be a number but does not affect the zoom.
        if (call->arguments.size() == 2 && call->number(0) && call->number(1) && *call->number(0) > 0 && *call->number(0) <= 10) {
            webView.setPageZoom(*call->number(0));
        }
        return {};
    }
    if (name == "setMultimediaVideoData") {
        // The sixth argument must be a number, yet `storyPageSetVideo` does not use it.
        if (call->arguments.size() == 6 && storyPageHasStrings(*call, 5) && call->number(5)) storyPageSetVideo(document, *call);
        return {};
    }
    if (name == "setImageData") {
        if (call->arguments.size() == 3 && storyPageHasStrings(*call, 3)) storyPageSetImageData(document, *call->string(0), *call->string(1), *call->string(2));
        return {};
    }
    // The names below all take exactly two texts. Calls of another shape have to be handled above
    // this line, or they would be dropped here.
    if (call->arguments.size() != 2 || !storyPageHasStrings(*call, 2)) return {};
    const std::string& tag = *call->string(0);
    const std::string& value = *call->string(1);
    if (name == "makeLink") {
        // An empty command would make an address with no tail, from which no command could be
        // extracted.
        if (!value.empty()) storyPageLink(document, tag, "kestrolan:/" + storyPageEscaped(value));
    } else if (name == "makeWebLink") {
        if (storyPageWebAddress(value)) storyPageLink(document, tag, value);
    } else if (name == "makeInlineImageLink") {
        storyPageLink(document, tag, "kestrolan-news-inline://image/" + storyPageEscaped(value));
    } else if (name == "makeInlineVideoLink") {
        storyPageLink(document, tag, "kestrolan-news-inline://video/" + storyPageEscaped(value));
    } else if (name == "makeInlineDocumentLink") {
        storyPageLink(document, tag, "kestrolan-news-inline://document/" + storyPageEscaped(value));
    } else if (name == "makeImageLink") {
        // The "-picture" element exists only after `setImageData` has filled a placeholder that is
        // not an img, so that call has to come first. Otherwise the link goes around the tag
        // itself.
        const std::string picture = document.hasElement(tag + "-picture") ? tag + "-picture" : tag;
        storyPageLink(document, picture, "kestrolan-news-media://image/" + storyPageEscaped(value));
    }
    return {};
}
