#include "src/shell/Links/F2LinkParser.h"

#include <unicode/umachine.h>

#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Links/F2CommandLink.h"
#include "src/shell/Links/F2DelayedLinkCreator.h"
#include "src/shell/Text/KXNSString.h"
#include "src/shell/User/F2UserContext.h"

namespace {

// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isWellFormedUtf8(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra;
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (n - i <= extra) return false;
        const auto second = static_cast<unsigned char>(s[i + 1]);
        if (second < lo || second > hi) return false;
        for (std::size_t k = 2; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

// The code point that starts at byte `i` of well-formed UTF-8.
UChar32 codePointAt(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return b;
    auto cont = [&](std::size_t k) { return static_cast<UChar32>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (b < 0xE0) return (static_cast<UChar32>(b & 0x1F) << 6) | cont(1);
    if (b < 0xF0) return (static_cast<UChar32>(b & 0x0F) << 12) | (cont(1) << 6) | cont(2);
    return (static_cast<UChar32>(b & 0x07) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
}

// UTF-16 units of the well-formed UTF-8 bytes [from, to).
std::size_t utf16Units(std::string_view s, std::size_t from, std::size_t to) {
    std::size_t units = 0;
    for (std::size_t i = from; i < to; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) units += b >= 0xF0 ? 2 : 1;
    }
    return units;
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

std::shared_ptr<F2LinkParser> F2LinkParser::createWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return create(userContext ? userContext->commandSystem() : nullptr);
}

F2LinkParser::F2LinkParser(const std::shared_ptr<F2CommandManager>& commandSystem) : commandSystem_(commandSystem) {}

std::vector<F2LinkParser::BracedMatch> F2LinkParser::bracedCommands(std::string_view text) {
    // Ill-formed text is read as the platform reads it (each broken sequence one unit, shown as
    // U+FFFD), so positions agree with every other range over the same text.
    if (!isWellFormedUtf8(text)) {
        const std::string normalised = platform::text::fromUtf16(platform::text::toUtf16(text));
        return bracedCommands(normalised);
    }
    std::vector<BracedMatch> matches;
    const std::size_t n = text.size();
    std::size_t i = 0;
    std::size_t units = 0;  // UTF-16 position of byte i
    while (i < n) {
        const std::size_t brace = text.find('{', i);
        if (brace == std::string_view::npos) break;
        units += utf16Units(text, i, brace);
        i = brace;
        std::size_t start = i + 1;
        while (start < n && text[start] == ' ') ++start;
        if (start >= n || !platform::text::isWordCharacter(static_cast<char32_t>(codePointAt(text, start)))) {
            ++i;
            ++units;
            continue;
        }
        // The run of non-brace characters after the word character decides: a closing brace
        // ends a command, an opening one is the next candidate, the end of text ends the search.
        const std::size_t end = text.find_first_of("{}", start + 1);
        if (end == std::string_view::npos) break;
        if (text[end] == '{') {
            units += utf16Units(text, i, end);
            i = end;
            continue;
        }
        const std::size_t location = units + (start - i);
        const std::size_t length = utf16Units(text, start, end);
        matches.push_back({{location, length}, std::string(text.substr(start, end - start))});
        units = location + length + 1;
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
    auto emit = [&](std::shared_ptr<F2CommandLink> link) {
        if (!validated || isValidLink(link->linkText())) links.push_back(std::move(link));
    };
    for (auto& match : bracedCommands(text)) {
        if (html && match.text.find('<') == std::string::npos && match.text.find('&') == std::string::npos) {
            // Nothing to split or unescape.
            std::string display = match.text;
            emit(F2CommandLink::create(match.range, std::move(match.text), std::move(display), counter++, commandSystem));
        } else if (html) {
            const std::string_view separator =
                match.text.find("<br/>") != std::string::npos ? std::string_view("<br/>") : std::string_view("</p><p>");
            const auto pieces = splitAt(match.text, separator);
            if (pieces.size() > 2) continue;
            std::string command = pieces.size() > 1 ? replaced(match.text, separator, " ") : match.text;
            if (command.find('&') != std::string::npos) command = KXNSString::stringByUnescapingHTMLEntities(command);
            std::size_t location = match.range.location;
            for (const auto& piece : pieces) {
                const std::size_t length = platform::text::utf16Length(piece);
                emit(F2CommandLink::create({location, length}, command, piece, counter++, commandSystem));
                location += length + separator.size();
            }
        } else {
            const std::size_t firstBreak = match.text.find('\n');
            if (firstBreak != std::string::npos && match.text.find('\n', firstBreak + 1) != std::string::npos) continue;
            std::string display = match.text;
            emit(F2CommandLink::create(match.range, std::move(match.text), std::move(display), counter++, commandSystem));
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
