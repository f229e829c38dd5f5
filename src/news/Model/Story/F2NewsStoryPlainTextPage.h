#pragma once

#include <string>
#include <string_view>

// A story's plain body as a page: the text escaped for HTML (so nothing in it is markup), its
// line breaks kept (`pre-wrap`), and its web addresses made into links to themselves. Shown by
// the plain-text story screen and mailed when a story has no HTML.
class F2NewsStoryPlainTextPage {
public:
    F2NewsStoryPlainTextPage() = delete;
    // The body's part: escaped text with links.
    static std::string htmlFromPlainText(std::string_view text);
    // A whole page around it, with the story style sheet.
    static std::string pageFromPlainText(std::string_view text);
};
