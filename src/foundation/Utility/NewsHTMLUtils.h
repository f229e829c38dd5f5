#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Date.h"

// Edits the HTML of a news story before it is shown: a style block scaled to the user's text
// size, the formatted time stamp, and the removal of machine-readable trailers, research codes
// and peripheral paragraphs. Every operation returns a new text; the expressions are compiled
// once per process and shared, so all of them may run on any thread.
class NewsHTMLUtils {
public:
    NewsHTMLUtils() = delete;

    // The HTML with `theString` inserted right after the first occurrence of `tag`; unchanged
    // when the tag does not occur.
    static std::string stringByUpdatingHTMLString(const std::string& html, const std::string& tag,
                                                  const std::string& theString);
    // Writes the date ("EEEE, MMMM dd, yyyy hh:mm a", current locale and local time zone) into
    // the story's time-stamp element.
    static std::string stringByUpdateingTimeStampWithHTMLString(const std::string& html, platform::Date timeStamp);
    // Inserts after "<head>" a style block with the story's font sizes scaled by `factor`.
    static std::string stringByUpdatingFontSizesWithHTMLString(const std::string& html, float factor);
    // Replaces a trailer of six or more "|"-introduced fields, up to the next "</div>", by "</p>".
    static std::string stringByRemovingPipeDelimitedTextFromHTMLString(const std::string& html);
    // Removes the research codes ("QJ" and two or three upper-case words) at the start of a story
    // paragraph, keeping the paragraph.
    static std::string stringByRemovingQJCodesFromHTMLString(const std::string& html);
    // The research command a story paragraph carries (from "QJ " to before its last "-0-"
    // marker), if any.
    static std::optional<std::string> stringByExtractingQJCommandFromHtmlString(const std::string& html);
    // Removes the "Topics" and "Companies" paragraphs.
    static std::string stringByRemovingPeripheralArticleText(const std::string& html);
};
