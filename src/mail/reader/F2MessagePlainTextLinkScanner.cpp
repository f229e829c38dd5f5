#include "src/mail/reader/F2MessagePlainTextLinkScanner.h"

#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"
#include "platform/text/Utf16.h"
#include "src/mail/reader/F2MessagePlainTextWebLinkUtil.h"

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLocal(char c) { return isLetter(c) || isDigit(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-'; }
bool isDomain(char c) { return isLetter(c) || isDigit(c) || c == '.' || c == '-'; }

// Converts increasing UTF-8 offsets of one text to UTF-16 ones, walking the text once.
class Utf16Cursor {
public:
    explicit Utf16Cursor(std::string_view text) : text_(text) {}
    std::size_t at(std::size_t utf8) {
        utf16_ += platform::text::utf8ToUtf16Offset(text_.substr(utf8_, utf8 - utf8_), utf8 - utf8_);
        utf8_ = utf8;
        return utf16_;
    }

private:
    std::string_view text_;
    std::size_t utf8_ = 0, utf16_ = 0;
};

}  // namespace

std::vector<F2MessagePlainTextLinkScanner::WebLink> F2MessagePlainTextLinkScanner::shortStyleWebLinks(std::string_view text) {
    std::vector<WebLink> links;
    try {
        for (const auto& match : F2MessagePlainTextWebLinkUtil::webLinkExpression().allMatches(text))
            links.push_back({match.range(1), urlTextFromRange(text, match.range(1), true)});
    } catch (const platform::text::RegexError&) {
        links.clear();
    }
    return links;
}

std::vector<platform::text::Range> F2MessagePlainTextLinkScanner::emailAddressRanges(std::string_view text) {
    // The expression's matches, reasoned out: a local part cannot pass an "@", so each "@" decides
    // alone whether the run of local characters before it (from where the last match ended) makes
    // a match; the domain is the longest run of domain characters after it that ends with "." and
    // two letters, then up to four letters.
    std::vector<platform::text::Range> ranges;
    Utf16Cursor cursor(text);
    std::size_t searchFrom = 0;
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        if (at < searchFrom) continue;
        std::size_t start = at;
        while (start > searchFrom && isLocal(text[start - 1])) --start;
        if (start == at) continue;
        std::size_t runEnd = at + 1;
        while (runEnd < text.size() && isDomain(text[runEnd])) ++runEnd;
        // The last "." (with at least one domain character before it) followed by two letters.
        std::size_t end = std::string_view::npos;
        for (std::size_t dot = runEnd; dot-- > at + 2;) {
            if (text[dot] != '.') continue;
            if (dot + 2 < text.size() && isLetter(text[dot + 1]) && isLetter(text[dot + 2])) {
                std::size_t letters = 2;
                while (letters < 4 && dot + 1 + letters < text.size() && isLetter(text[dot + 1 + letters])) ++letters;
                end = dot + 1 + letters;
                break;
            }
        }
        if (end == std::string_view::npos) continue;
        const auto from16 = cursor.at(start);
        const auto to16 = cursor.at(end);
        ranges.push_back({from16, to16 - from16});
        searchFrom = end;
        if (end > at) at = end - 1;
    }
    return ranges;
}

std::string F2MessagePlainTextLinkScanner::urlTextFromRange(std::string_view text, platform::text::Range range, bool stripNewLines) {
    std::string part = platform::text::substring(text, range);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t b = 0, e = part.size();
    while (b < e && blank(part[b])) ++b;
    while (e > b && blank(part[e - 1])) --e;
    part = part.substr(b, e - b);
    if (stripNewLines) std::erase(part, '\n');
    const bool www = part.size() >= 3 && (part[0] == 'w' || part[0] == 'W') && (part[1] == 'w' || part[1] == 'W') &&
                     (part[2] == 'w' || part[2] == 'W');
    return www ? "http://" + part : part;
}
