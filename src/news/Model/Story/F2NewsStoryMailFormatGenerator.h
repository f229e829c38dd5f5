#pragma once

#include <string>
#include <string_view>

class F2NewsStory;

// The HTML body of a story sent by the device's mail: the story's HTML (or its plain body) with
// its command links and headline pointing at the application's news addresses, its time filled
// in, its pictures, videos, style sheets and scripts taken out, and a link to view it in the
// application. Every pattern runs under a work limit: a step that runs over on hostile HTML is
// skipped (a warning is logged) and the others still apply.
class F2NewsStoryMailFormatGenerator {
public:
    static constexpr std::int32_t kRegexWorkLimit = 200;  // ICU steps of about a millisecond

    static std::string generateMailFormtHTMLFromNewsStory(const F2NewsStory& story);

    static std::string replaceLinksWithURIsInHTMLString(const F2NewsStory& story, std::string html);
    static std::string replaceLinkWithURIInHTMLString(const std::string& tagId, const std::string& uri, std::string html);
    static std::string wrapHeadlineWithStoryLinkInHTMLString(const std::string& storyUri, std::string html);
    static std::string includeTimestampInHTMLString(const std::string& timestamp, std::string html);
    static std::string removeImagesAndVideosInHTMLString(std::string html);
    static std::string removeCSSLinksInHTMLString(std::string html);
    static std::string removeJavascriptInHTMLString(std::string html);
    static std::string addLinkInString(const std::string& storyUri, std::string html);
    // Every match of the pattern (dot matches line ends, case counts) replaced by the template;
    // the text unchanged when the pattern runs over its work limit.
    static std::string replaceContentsOfString(std::string html, std::string_view pattern, std::string_view replacementTemplate);
};
