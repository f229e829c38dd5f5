/*
 * Escapes plain text for HTML and wraps its web addresses in anchors, in one pass from left to
 * right. In htmlFromPlainText, `done` marks how much of the input is already written: each match
 * adds the text before it and then its link, and the remainder follows the loop. pageFromPlainText
 * sets the same fragment in a full page.
 */
#include "src/news/Model/Story/F2NewsStoryPlainTextPage.h"

#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"
#include "platform/text/Utf16.h"

namespace {

std::string plainTextEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            // Dropping the carriage return turns a CR LF pair into one line feed, hence one line
            // break.
            case '\r': break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string F2NewsStoryPlainTextPage::htmlFromPlainText(std::string_view text) {
    // Web addresses with their scheme, or starting "www."; sentence punctuation at the end is
    // not part of them.
    static const auto links = [] {
        auto regex = platform::text::Regex::create("(?:https?://|www\\.)[^\\s<>\"']+[^\\s<>\"'.,;:!?)\\]]");
        regex->setWorkLimit(200);
        return regex;
    }();
    std::string out;
    std::size_t done = 0;
    try {
        for (const auto& match : links->allMatches(text)) {
            // UTF-16 ranges back to UTF-8 offsets.
            const auto range = match.range();
            const std::size_t start = platform::text::utf16ToUtf8Offset(text, range.location);
            const std::size_t end = platform::text::utf16ToUtf8Offset(text, range.end());
            // Keeps `done` from moving back; start - done is unsigned and would wrap.
            if (start < done) continue;
            out += plainTextEscaped(text.substr(done, start - done));
            std::string address(text.substr(start, end - start));
            // Without a scheme the browser would take the address as a relative path. The visible
            // text stays as written.
            const std::string href = address.rfind("www.", 0) == 0 ? "http://" + address : address;
            out += "<a href=\"" + plainTextEscaped(href) + "\">" + plainTextEscaped(address) + "</a>";
            done = end;
        }
    } catch (const platform::text::RegexError&) {
        // Text the detector gives up on is shown without links.
        return plainTextEscaped(text);
    }
    out += plainTextEscaped(text.substr(done));
    return out;
}

std::string F2NewsStoryPlainTextPage::pageFromPlainText(std::string_view text) {
    return "<html><head><link rel=\"stylesheet\" href=\"kx_news_story.css\" type=\"text/css\"/></head><body>"
           "<div class=\"preformatted\" style=\"white-space: pre-wrap\">" +
           htmlFromPlainText(text) + "</div></body></html>";
}
