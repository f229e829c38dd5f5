#include "src/foundation/Utility/NewsHTMLUtils.h"

#include <cstdio>
#include <memory>

#include "platform/text/DateFormatter.h"
#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"
#include "src/foundation/kxlib/KXSystemLog.h"

namespace {

struct NewsHtmlExpressions {
    std::shared_ptr<platform::text::Regex> pipeTrailer;
    std::shared_ptr<platform::text::Regex> researchCodes;
    std::shared_ptr<platform::text::Regex> researchCommand;
    std::shared_ptr<platform::text::Regex> topics;
    std::shared_ptr<platform::text::Regex> companies;
};

// Compiled on first use (the initialisation of a local static is once-only) and then read-only.
const NewsHtmlExpressions& newsHtmlExpressions() {
    static const NewsHtmlExpressions expressions{
        platform::text::Regex::create(R"(((\|[^\|\n]*){6,})(.*?)(?=(<\/div>)))", platform::text::Regex::Options::caseInsensitive | platform::text::Regex::Options::dotAll),
        platform::text::Regex::create(R"(<p class="storySectionContent">(\n)?QJ (([A-Z])+ ){2,3})"),
        platform::text::Regex::create(R"(<p class="storySectionContent">[\n\r]*(QJ .*) *\-0\-.*[\n\r]*<\/p>)", platform::text::Regex::Options::caseInsensitive),
        // Lazy up to the paragraph's own end: a greedy run would also take every later paragraph
        // of the same line.
        platform::text::Regex::create(R"(<p class="storySectionContent">[\n\r]*Topics\: <br\/>(.*?)[\n\r]*<\/p>)", platform::text::Regex::Options::caseInsensitive),
        platform::text::Regex::create(R"(<p class="storySectionContent">[\n\r]*Companies\: <br\/>(.*?)[\n\r]*<\/p>)", platform::text::Regex::Options::caseInsensitive),
    };
    return expressions;
}

// A story the expression engine gives up on (its backtracking limit) is shown as it came rather
// than lost.
std::string newsHtmlReplaceAll(const platform::text::Regex& expression, const std::string& html, const char* replacement) {
    try {
        return expression.replaceAll(html, replacement);
    } catch (const platform::text::RegexError& error) {
        KXSystemLog::write(std::string("News story text left unedited: ") + error.what());
        return html;
    }
}

}  // namespace

std::string NewsHTMLUtils::stringByUpdatingHTMLString(const std::string& html, const std::string& tag,
                                                      const std::string& theString) {
    const auto at = tag.empty() ? std::string::npos : html.find(tag);
    if (at == std::string::npos) return html;
    std::string result;
    result.reserve(html.size() + theString.size());
    result.append(html, 0, at + tag.size());
    result += theString;
    result.append(html, at + tag.size(), std::string::npos);
    return result;
}

std::string NewsHTMLUtils::stringByUpdateingTimeStampWithHTMLString(const std::string& html, platform::Date timeStamp) {
    auto formatter = platform::text::DateFormatter::create();
    formatter->setDateFormat("EEEE, MMMM dd, yyyy hh:mm a");
    return stringByUpdatingHTMLString(html, R"(<div class="storyTimestamp" id="storyTimestampId">)",
                                      formatter->string(timeStamp));
}

std::string NewsHTMLUtils::stringByUpdatingFontSizesWithHTMLString(const std::string& html, float factor) {
    // One step below the nearest single-precision values of 15.3 and 12.6: the sizes the story
    // style has always printed.
    const float body = 15.299999237060547f;
    const float small = 12.59999942779541f;
    const float preformatted = 13.5f;
    const float sizes[] = {body * factor, body * factor, small * factor, small * factor, small * factor, preformatted * factor};
    char block[1024];
    std::snprintf(block, sizeof block,
                  "<style>\n"
                  "    body{font-size: %fpx;}\n"
                  "    .storyHeadline{font-size: %fpx;}\n"
                  "    .storyTimestamp{font-size: %fpx;}\n"
                  "    .storyMetaline{font-size: %fpx;}\n"
                  "    .storyCaption{font-size: %fpx;}\n"
                  "    .preformatted{font-size: %fpx;}\n"
                  "    </style>\n",
                  static_cast<double>(sizes[0]), static_cast<double>(sizes[1]), static_cast<double>(sizes[2]),
                  static_cast<double>(sizes[3]), static_cast<double>(sizes[4]), static_cast<double>(sizes[5]));
    return stringByUpdatingHTMLString(html, "<head>", block);
}

std::string NewsHTMLUtils::stringByRemovingPipeDelimitedTextFromHTMLString(const std::string& html) {
    return newsHtmlReplaceAll(*newsHtmlExpressions().pipeTrailer, html, R"(<\/p>)");
}

std::string NewsHTMLUtils::stringByRemovingQJCodesFromHTMLString(const std::string& html) {
    return newsHtmlReplaceAll(*newsHtmlExpressions().researchCodes, html, R"(<p class="storySectionContent">)");
}

std::optional<std::string> NewsHTMLUtils::stringByExtractingQJCommandFromHtmlString(const std::string& html) {
    try {
        const auto match = newsHtmlExpressions().researchCommand->firstMatch(html);
        if (!match) return std::nullopt;
        return match->group(1);
    } catch (const platform::text::RegexError& error) {
        KXSystemLog::write(std::string("News story research command not read: ") + error.what());
        return std::nullopt;
    }
}

std::string NewsHTMLUtils::stringByRemovingPeripheralArticleText(const std::string& html) {
    const auto& expressions = newsHtmlExpressions();
    return newsHtmlReplaceAll(*expressions.companies, newsHtmlReplaceAll(*expressions.topics, html, ""), "");
}
