/*
 * Turns a story's body into the page for the web view by a chain of text edits, each taking the
 * previous step's result and returning a new string. Two helpers do the edits: one inserts after a
 * marker, the other replaces the first match. Several steps share the head tag as their marker, so
 * each must leave that tag in place for the next. Their order decides the order inside the head:
 * what is inserted last stands first.
 */
#include "src/news/ui/story/Component/F2NewsStoryHtmlUpdaterComponent.h"

#include <cstdio>

#include "platform/app/Device.h"
#include "platform/ui/Screen.h"
#include "src/foundation/Utility/NewsHTMLUtils.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"

namespace {

constexpr std::string_view kStoryHead = "<head>";
constexpr std::string_view kStoryTimestampMarker = "<div class=\"storyTimestamp\" id=\"storyTimestampId\">";
constexpr std::string_view kStoryBadgeMarker = "<span id=\"kzeTag\" class=\"active\">";
// The double quotes are part of the match, so only a complete quoted file name is replaced, not a
// longer name that contains it.
constexpr std::string_view kStoryPhoneStyleSheet = "\"kx_news_story.css\"";
constexpr std::string_view kStoryPadStyleSheet = "\"kx_news_story_iPad_new.css\"";

}  // namespace

std::string F2NewsStoryHtmlUpdaterComponent::stringByUpdatingHTMLString(std::string_view html, std::string_view marker,
                                                                        std::string_view insertion) {
    // Searching for an empty marker would match at position 0 and put the insertion before the
    // whole text; npos leaves the text unchanged instead.
    const std::size_t at = marker.empty() ? std::string_view::npos : html.find(marker);
    std::string out(html);
    // The marker itself stays: for "<head><title>" the match is at 0 and the insertion goes in at
    // 6, between the two tags.
    if (at != std::string_view::npos) out.insert(at + marker.size(), insertion);
    return out;
}

std::string F2NewsStoryHtmlUpdaterComponent::stringByUpdateingFontSizesWithHTMLString(std::string_view html, bool isPad) {
    char block[512];
    // The sizes print with six decimals, as in 17.000000px. The block comes to 274 characters with
    // these values; check it against the 512-byte buffer when adding rules, since snprintf cuts
    // off what does not fit.
    std::snprintf(block, sizeof block,
                  "<style>\n    body{font-size: %fpx;}\n    .storyHeadline{font-size: %fpx;}\n    .storyTimestamp{font-size: %fpx;}\n"
                  "    .storyMetaline{font-size: %fpx;}\n    .storyCaption{font-size: %fpx;}\n    .preformatted{font-size: %fpx;}\n"
                  "    </style>\n",
                  17.0, isPad ? 30.0 : 17.0, 14.0, 14.0, 14.0, 15.0);
    return stringByUpdatingHTMLString(html, kStoryHead, block);
}

std::string F2NewsStoryHtmlUpdaterComponent::stringByUpdateingTimeStampWithHTMLString(std::string_view html,
                                                                                     std::string_view publicationDateString) {
    return stringByUpdatingHTMLString(html, kStoryTimestampMarker, publicationDateString);
}

std::string F2NewsStoryHtmlUpdaterComponent::stringByUpdatingKestrolanExclusiveIconWithHTMLString(std::string_view html,
                                                                                                bool isKestrolanNewsExclusive,
                                                                                                bool isMarketMover, double screenScale) {
    if (!isKestrolanNewsExclusive && !isMarketMover) return std::string(html);
    // Only a scale of exactly 2.0 selects the @2x picture; 1.0 and 3.0 both use the plain name.
    const std::string suffix = screenScale == 2.0 ? "@2x" : "";
    const std::string name = (isMarketMover ? "news_kx_story_badge_green" : "news_kx_story_badge") + suffix + ".png";
    return stringByUpdatingHTMLString(html, kStoryBadgeMarker, "<img id=\"kestrolan_exclusive_icon\" src=\"" + name + "\" / >");
}

std::string F2NewsStoryHtmlUpdaterComponent::stringByUpdatingCSS(std::string_view oldText, std::string_view newText,
                                                                 std::string_view html) {
    std::string out(html);
    const std::size_t at = oldText.empty() ? std::string::npos : out.find(oldText);
    if (at != std::string::npos) out.replace(at, oldText.size(), newText);
    return out;
}

std::string F2NewsStoryHtmlUpdaterComponent::stringByInsertingDefaultWhiteBackgroundWithHTMLString(std::string_view html) {
    // The replacement starts with the head tag again, so the tag survives and the style lands
    // directly after it.
    return stringByUpdatingCSS(kStoryHead, "<head>\n<style>body { background-color:white; }</style>\n", html);
}

std::optional<std::string> F2NewsStoryHtmlUpdaterComponent::updatedNewsStory(const F2NewsStory* story) {
    return updatedNewsStory(story, platform::Device::current().idiom() == platform::Device::Idiom::Pad,
                            platform::ui::Screen::main().scale());
}

std::optional<std::string> F2NewsStoryHtmlUpdaterComponent::updatedNewsStory(const F2NewsStory* story, bool isPad,
                                                                             double screenScale) {
    // The only case with no result; a story without metadata still goes through the other steps.
    if (!story) return std::nullopt;
    const auto& metadata = story->metadata();
    std::string html = stringByUpdateingFontSizesWithHTMLString(story->body, isPad);
    // Goes in directly after the head tag, and so ahead of the font size block added by the step
    // before.
    html = stringByUpdatingHTMLString(html, kStoryHead,
                                      "<meta name='viewport' content='width=device-width; initial-scale=1.0; maximum-scale=1.0;'>");
    // A missing date or missing metadata inserts an empty string, which leaves the text as it was.
    html = stringByUpdateingTimeStampWithHTMLString(html, metadata ? metadata->publicationDateString().value_or("") : "");
    if (metadata) {
        html = stringByUpdatingKestrolanExclusiveIconWithHTMLString(html, metadata->isKestrolanNewsExclusive, metadata->isMarketMover,
                                                                    screenScale);
    }
    if (isPad) {
        html = stringByUpdatingCSS(kStoryPhoneStyleSheet, kStoryPadStyleSheet, html);
        // Both clean-ups run on the text after the insertions above, so they see the inserted
        // publication time as well as the story's own words.
        html = NewsHTMLUtils::stringByRemovingPipeDelimitedTextFromHTMLString(html);
        html = NewsHTMLUtils::stringByRemovingQJCodesFromHTMLString(html);
    }
    // Being last, this rule stands first in the head, so an equally specific body background later
    // in the page overrides it.
    return stringByInsertingDefaultWhiteBackgroundWithHTMLString(html);
}
