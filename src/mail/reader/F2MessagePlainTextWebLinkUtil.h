#pragma once

#include <memory>
#include <string>

namespace platform::text {
class Regex;
}

// Plain-text mail arrives with its lines broken, often inside a long web address. This joins the
// lines of every address (the line breaks inside it go), so that a link finder sees it whole;
// nothing else in the text changes. Any thread.
class F2MessagePlainTextWebLinkUtil {
public:
    // Group 1 is the address: "http://", "https://" or "www." and what follows up to a blank, a tab
    // or the end, without a trailing "<GO>" and one trailing "." or "}".
    static constexpr const char* kWebLinkPattern = R"(((?:https?\://|www\.)[^ \t]+?)(?:<GO>)?[\.\}]?(?:$|[ \t]))";

    F2MessagePlainTextWebLinkUtil() = delete;
    // The text with the line breaks inside its web addresses removed; `changed` tells whether
    // anything was (when not, the result is the text itself).
    static std::string stringByReplacingNewLineInWebLinks(const std::string& text, bool* changed = nullptr);
    // The shared expression (case-insensitive, bounded work per search).
    static const platform::text::Regex& webLinkExpression();
};
