/*
 * Searches a story's HTML for its first link, skipping the head so that addresses there do not
 * count.
 */
#include "src/news/ui/story/Component/F2NewsStoryURLDetector.h"

#include "platform/ui/DataDetector.h"

std::optional<platform::Url> F2NewsStoryURLDetector::firstUrlInStoryBody(std::optional<std::string_view> html) {
    if (!html) return std::nullopt;
    std::string_view text = *html;
    const std::size_t head = text.find("</head>");
    // 7 is the length of "</head>"; without that exact tag the whole text is searched.
    if (head != std::string_view::npos) text.remove_prefix(head + 7);
    static const auto detector = platform::ui::DataDetector::create(platform::ui::DataDetectorTypes::Link);
    auto match = detector->firstMatch(text);
    if (!match) return std::nullopt;
    return match->url;
}
