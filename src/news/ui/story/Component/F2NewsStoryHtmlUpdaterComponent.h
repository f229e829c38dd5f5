#pragma once

#include <optional>
#include <string>
#include <string_view>

class F2NewsStory;

// Prepares a story's HTML (the news service's story template) for the story web view: font
// sizes, the viewport, the publication time, the exclusive badge, the pad's style sheet and text
// clean-up, a white background. Each step changes the text at the first occurrence of a fixed
// marker of the template and leaves it unchanged without one, so a story off the template passes
// through with fewer changes. No state.
class F2NewsStoryHtmlUpdaterComponent {
public:
    F2NewsStoryHtmlUpdaterComponent() = delete;

    // The story's body prepared for this device (idiom and screen scale), none without a story.
    static std::optional<std::string> updatedNewsStory(const F2NewsStory* story);
    static std::optional<std::string> updatedNewsStory(const F2NewsStory* story, bool isPad, double screenScale);

    // `marker` followed by `insertion` in place of the first occurrence of `marker`.
    static std::string stringByUpdatingHTMLString(std::string_view html, std::string_view marker, std::string_view insertion);
    static std::string stringByUpdateingFontSizesWithHTMLString(std::string_view html, bool isPad);
    static std::string stringByUpdateingTimeStampWithHTMLString(std::string_view html, std::string_view publicationDateString);
    static std::string stringByUpdatingKestrolanExclusiveIconWithHTMLString(std::string_view html, bool isKestrolanNewsExclusive,
                                                                         bool isMarketMover, double screenScale);
    // The first occurrence of `oldText` replaced by `newText`.
    static std::string stringByUpdatingCSS(std::string_view oldText, std::string_view newText, std::string_view html);
    static std::string stringByInsertingDefaultWhiteBackgroundWithHTMLString(std::string_view html);
};
