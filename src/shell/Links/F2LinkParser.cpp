#include "src/shell/Links/F2LinkParser.h"

#include <unicode/uchar.h>

#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Links/F2CommandLink.h"
#include "src/shell/Links/F2DelayedLinkCreator.h"
#include "src/shell/Text/KXNSString.h"

namespace {

// The regular-expression dialect's word characters: alphabetic, marks, decimal digits,
// connector punctuation and the two joiners.
bool isWordCharacter(UChar32 c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (c == 0x200C || c == 0x200D) return true;
    if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) return true;
    switch (u_charType(c)) {
        case U_NON_SPACING_MARK:
        case U_ENCLOSING_MARK:
        case U_COMBINING_SPACING_MARK:
        case U_DECIMAL_DIGIT_NUMBER:
        case U_CONNECTOR_PUNCTUATION:
            return true;
        default:
            return false;
    }
}

UChar32 codePointAt(const std::u16string& s, std::size_t i) {
    const char16_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
        return 0x10000 + ((static_cast<UChar32>(c) - 0xD800) << 10) + (static_cast<UChar32>(s[i + 1]) - 0xDC00);
    }
    return c;
}

std::vector<std::string> splitAt(const std::string& s, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = s.find(separator, pos);
        if (hit == std::string::npos) break;
        pieces.push_back(s.substr(pos, hit - pos));
        pos = hit + separator.size();
    }
    pieces.push_back(s.substr(pos));
    return pieces;
}

std::string replaced(const std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    const auto pieces = splitAt(s, from);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) out.append(to);
        out.append(pieces[i]);
    }
    return out;
}

}  // namespace

std::shared_ptr<F2LinkParser> F2LinkParser::create(const std::shared_ptr<F2CommandManager>& commandSystem) {
    return std::make_shared<F2LinkParser>(commandSystem);
}

F2LinkParser::F2LinkParser(const std::shared_ptr<F2CommandManager>& commandSystem) : commandSystem_(commandSystem) {}

std::vector<F2LinkParser::BracedMatch> F2LinkParser::bracedCommands(std::string_view text) {
    std::vector<BracedMatch> matches;
    const std::u16string s = platform::text::toUtf16(text);
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        if (s[i] != u'{') {
            ++i;
            continue;
        }
        std::size_t start = i + 1;
        while (start < n && s[start] == u' ') ++start;
        if (start >= n || !isWordCharacter(codePointAt(s, start))) {
            ++i;
            continue;
        }
        // The run of non-brace characters after the word character decides: a closing brace
        // ends a command, an opening one is the next candidate, the end of text ends the search.
        std::size_t end = start + 1;
        while (end < n && s[end] != u'{' && s[end] != u'}') ++end;
        if (end >= n) break;
        if (s[end] == u'{') {
            i = end;
            continue;
        }
        matches.push_back({{start, end - start}, platform::text::fromUtf16(std::u16string_view(s).substr(start, end - start))});
        i = end + 1;
    }
    return matches;
}

std::vector<std::shared_ptr<F2CommandLink>> F2LinkParser::linksInString(std::string_view text) const {
    return linksInString(text, true);
}

std::vector<std::shared_ptr<F2CommandLink>> F2LinkParser::linksInString(std::string_view text, bool validated) const {
    return linksInString(text, validated, true);
}

std::vector<std::shared_ptr<F2CommandLink>> F2LinkParser::linksInString(std::string_view text, bool validated,
                                                                         bool html) const {
    const auto commandSystem = commandSystem_.lock();
    std::vector<std::shared_ptr<F2CommandLink>> links;
    std::uint32_t counter = 0;
    for (auto& match : bracedCommands(text)) {
        std::vector<std::shared_ptr<F2CommandLink>> found;
        if (html) {
            const std::string_view separator =
                match.text.find("<br/>") != std::string::npos ? std::string_view("<br/>") : std::string_view("</p><p>");
            const auto pieces = splitAt(match.text, separator);
            if (pieces.size() > 2) continue;
            const std::string command =
                KXNSString::stringByUnescapingHTMLEntities(replaced(match.text, separator, " "));
            std::size_t location = match.range.location;
            for (const auto& piece : pieces) {
                const std::size_t length = platform::text::utf16Length(piece);
                found.push_back(F2CommandLink::create({location, length}, command, piece, counter++, commandSystem));
                location += length + separator.size();
            }
        } else {
            if (splitAt(match.text, "\n").size() > 2) continue;
            found.push_back(F2CommandLink::create(match.range, match.text, match.text, counter++, commandSystem));
        }
        for (auto& link : found) {
            if (!validated || isValidLink(link->linkText())) links.push_back(std::move(link));
        }
    }
    return links;
}

bool F2LinkParser::isValidLink(std::string_view text) const {
    const auto commandSystem = commandSystem_.lock();
    return commandSystem && commandSystem->canParseCommandString(text);
}

std::shared_ptr<F2DelayedLinkCreator> F2LinkParser::createDelayedLinkifierForString(std::string_view html,
                                                                                    const std::string& linkRootId,
                                                                                    std::string& strWithLinks) const {
    const auto links = linksInString(html, false, true);
    std::u16string out = platform::text::toUtf16(html);
    long offset = 0;
    for (const auto& link : links) {
        const auto range = link->linkRange();
        const std::u16string anchor = platform::text::toUtf16("<a id=\"" + linkRootId + std::to_string(link->linkIndex()) +
                                                              "\" class=\"plain\">" + link->displayText() + "</a>");
        out.replace(static_cast<std::size_t>(static_cast<long>(range.location) + offset), range.length, anchor);
        offset += static_cast<long>(anchor.size()) - static_cast<long>(range.length);
    }
    strWithLinks = platform::text::fromUtf16(out);
    return F2DelayedLinkCreator::create(commandSystem_.lock(), linkRootId, links);
}

std::string F2LinkParser::stripGoFrom(std::string_view text) {
    const std::string lower = platform::text::toLower(text);
    if (platform::text::hasSuffix(lower, "<go>") && platform::text::utf16Length(text) >= 4) {
        return platform::text::substringTo(text, platform::text::utf16Length(text) - 4);
    }
    if (platform::text::hasSuffix(lower, "&lt;go&gt;")) {
        return platform::text::substringTo(text, platform::text::utf16Length(text) - 10);
    }
    return std::string(text);
}
