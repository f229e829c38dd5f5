/*
 * Finds web addresses in plain text and rebuilds the text with the line breaks inside them taken
 * out. The matches become a list of replacements in UTF-16 units, which a single forward pass then
 * applies to the UTF-8 string. When the search fails or no address needs joining, the caller gets
 * the input back.
 */
#include "src/mail/reader/F2MessagePlainTextWebLinkUtil.h"

#include <vector>

#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"
#include "src/mail/reader/StrReplacement.h"

namespace {

// U+000A to U+000D, U+0085, U+2028, U+2029.
std::string withoutLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x0A && c <= 0x0D) {
            ++i;
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
            // U+0085 takes two UTF-8 bytes, and the length check before it keeps a cut-off
            // sequence at the end of the text from being read past.
            i += 2;
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            i += 3;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace

const platform::text::Regex& F2MessagePlainTextWebLinkUtil::webLinkExpression() {
    // Built on the first call and shared from then on; the language makes this initialization
    // happen once even when threads race for it.
    static const auto expression = [] {
        auto made = platform::text::Regex::create(kWebLinkPattern, platform::text::Regex::Options::caseInsensitive);
        // Message text comes from outside: a search never runs away with the caller's time.
        made->setWorkLimit(200);
        return made;
    }();
    return *expression;
}

std::string F2MessagePlainTextWebLinkUtil::stringByReplacingNewLineInWebLinks(const std::string& text, bool* changed) {
    if (changed) *changed = false;
    std::vector<platform::text::Regex::Match> matches;
    try {
        matches = webLinkExpression().allMatches(text);
    } catch (const platform::text::RegexError&) {
        return text;
    }
    std::vector<StrReplacement> replacements;
    for (const auto& match : matches) {
        const auto& group = match.group(1);
        const auto joined = withoutLineBreaks(platform::text::trim(group));
        // An address that is already whole adds no replacement, so an empty list means that the
        // text can be returned as it is.
        if (joined != group) replacements.emplace_back(match.range(1), joined);
    }
    if (replacements.empty()) return text;
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;  // UTF-8 offset into text
    std::size_t position16 = 0;
    for (const auto& r : replacements) {
        // The conversion below needs ranges that ascend without overlap; otherwise the distance
        // from position16 would be negative. The input is then returned, with `changed` still
        // false.
        if (r.range().location < position16) return text;
        // Offsets are converted from the last position on, so the whole text is walked once.
        const std::string_view rest = std::string_view(text).substr(position);
        const auto start = position + platform::text::utf16ToUtf8Offset(rest, r.range().location - position16);
        const auto end = position + platform::text::utf16ToUtf8Offset(rest, r.range().end() - position16);
        out.append(text, position, start - position);
        out += r.strReplacement();
        position = end;
        position16 = r.range().end();
    }
    out.append(text, position, std::string::npos);
    if (changed) *changed = true;
    return out;
}
