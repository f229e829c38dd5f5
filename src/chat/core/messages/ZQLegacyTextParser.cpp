/*
 * Converts marked-up chat text in a fixed chain of passes, each taking the whole result of the one
 * before. The author is read from the raw text first, because the later passes remove that tag
 * from the body. Known tags then become text, leading markup and leftover tags are dropped, and
 * character references are decoded last. That order lets a replacement hold an escaped angle
 * bracket: it passes the tag removal as a reference and becomes a real bracket only at the end.
 */
#include "src/chat/core/messages/ZQLegacyTextParser.h"

#include <array>
#include <cstdlib>
#include <sstream>

namespace {

const std::string kUserTag = "<_USER=";
const std::array<const char*, 7> kEmoticons{":-)", ":-(", ":-D", "8-)", ":-|", ";-)", ":-P"};
// Parallel to UNESCAPED_CHAR_ARRAY: the same index holds a reference and its character, so both
// must be changed together.
const std::array<std::string, 5> ESCAPED_TOKEN_ARRAY{"&lt;", "&gt;", "&amp;", "&apos;", "&quot;"};
const std::array<char, 5> UNESCAPED_CHAR_ARRAY{'<', '>', '&', '\'', '"'};

// Folds only the ASCII letters A to Z, so the result does not depend on the locale.
bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool tagStartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A decimal number as the C library reads one: leading white space, a sign, the leading digits.
long decimal(const std::string& text) {
    return std::strtol(text.c_str(), nullptr, 10);
}

// Writes the replacement for one tag, given without its angle brackets. The p and GO names match
// in either case, but the prefixes are case-sensitive. A tag that matches nothing is written back
// whole, for the later passes to remove.
void processTagIfKnown(const std::string& tag, std::ostringstream& out) {
    static const std::string img = "img idx=";
    static const std::string flag = "zqflag code='";
    if (equalsIgnoreCase(tag, "p")) {
        out << '\n';
    } else if (equalsIgnoreCase(tag, "GO")) {
        // Must stay escaped here: a literal GO in angle brackets would be taken for a tag and
        // removed by pass 4.
        out << "&lt;GO&gt;";
    } else if (tagStartsWith(tag, img.c_str()) && tag.size() > img.size()) {
        const long n = decimal(tag.substr(img.size()));
        out << (n >= 1 && n <= 7 ? kEmoticons[static_cast<std::size_t>(n - 1)] : "???");
    } else if (tagStartsWith(tag, flag.c_str()) && tag.size() > flag.size()) {
        const auto end = tag.find('\'', flag.size());
        if (end == std::string::npos) out << "???";
        else out << '[' << tag.substr(flag.size(), end - flag.size()) << ']';
    } else if (tagStartsWith(tag, "/img")) {
    } else if (tagStartsWith(tag, "_M")) {
        out << '{';
    } else if (tagStartsWith(tag, "/_M")) {
        out << " Q&lt;GO&gt;}";
    } else if (tagStartsWith(tag, "_Y") || tagStartsWith(tag, "/_Y")) {
    } else {
        out << '<' << tag << '>';
    }
}

// Pass 2: every tag replaced.
std::string replaceTags(const std::string& text) {
    std::ostringstream out;
    std::size_t start = 0;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            // Flushes the plain text before this bracket. If a tag was still open, its unfinished
            // start is flushed as text too, and the tag begins anew here.
            out << text.substr(start, i - start);
            inTag = true;
            start = i;
        } else if (text[i] == '>' && inTag) {
            processTagIfKnown(text.substr(start + 1, i - start - 1), out);
            inTag = false;
            start = i + 1;
        }
    }
    // A tag still open at the end is handled as if it were closed, so "hi" followed by an unclosed
    // p tag ends in a line feed.
    if (inTag) processTagIfKnown(text.substr(start + 1), out);
    else out << text.substr(start);
    return out.str();
}

// The parameter is unsigned so that UTF-8 bytes from 128 up are not negative and mistaken for
// control characters.
bool isSpaceOrControl(unsigned char c) {
    return c < 32 || c == 127 || c == ' ';
}

// Pass 3: leading white space and complete leading tags dropped.
std::string dropLeadingMarkup(const std::string& text) {
    // Text that does not begin with a tag is returned whole, leading white space included. A
    // leading p tag is already a line feed by now, so that line feed survives.
    if (text.empty() || text[0] != '<') return text;
    bool inTag = false;
    std::size_t tagStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isSpaceOrControl(c)) continue;
        if (!inTag) {
            if (c == '<') {
                inTag = true;
                tagStart = i;
            } else {
                return text.substr(i);
            }
        } else if (c == '>') {
            inTag = false;
        } else if (c == '<') {
            // A second opening bracket means the first tag never closed, so the text is kept from
            // that first bracket on.
            return text.substr(tagStart);
        }
    }
    return inTag ? text.substr(tagStart) : std::string();
}

// Pass 4: every remaining complete tag removed.
std::string removeTags(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            out += text.substr(start, i - start);
            inTag = true;
            start = i;
        } else if (text[i] == '>' && inTag) {
            inTag = false;
            start = i + 1;
        }
    }
    // Text after the last complete tag is kept, but a fragment whose bracket never closes is
    // dropped.
    if (!inTag) out += text.substr(start);
    return out;
}

// One numeric reference: 128-255 written as UTF-8 (a lone byte there is no valid text); NUL and
// control characters other than tab and line feed keep the reference as written.
bool appendNumericReference(long number, std::string& out) {
    // Only the low byte counts, so 256 becomes 0 and is refused.
    const auto byte = static_cast<unsigned char>(number & 0xFF);
    if (byte == 0) return false;
    if (byte < 32 && byte != '\t' && byte != '\n') return false;
    if (byte == 127) return false;
    if (byte >= 128) {
        // The two-byte UTF-8 form: 233 (0xE9) gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
    } else {
        out += static_cast<char>(byte);
    }
    return true;
}

// Pass 5: character references.
std::string unescape(const std::string& text) {
    std::string out;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // The shortest reference handled has four characters, so an ampersand with fewer than
        // three after it is plain text.
        if (text[i] == '&' && i + 3 < n) {
            const auto semicolon = text.find(';', i);
            const std::size_t end = semicolon == std::string::npos ? n : semicolon + 1;
            const std::string token = text.substr(i, end - i);
            if (token.size() >= 4 && token[1] == '#') {
                // Drops the leading "&#" and the last character: "&#65;" has size 5, so two digits
                // are read and 'A' is appended.
                const long number = decimal(token.substr(2, token.size() - 3));
                if (number == 0 || !appendNumericReference(number, out)) out += token;
            } else {
                bool replaced = false;
                for (std::size_t k = 0; k < ESCAPED_TOKEN_ARRAY.size(); ++k) {
                    if (token == ESCAPED_TOKEN_ARRAY[k]) {
                        out += UNESCAPED_CHAR_ARRAY[k];
                        replaced = true;
                        break;
                    }
                }
                if (!replaced) out += token;
            }
            // Continues behind the token, so decoded output is not decoded again: "&amp;lt;" ends
            // as "&lt;".
            i = end;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

void parseTextPart(const std::string& text, std::string& body, std::string& user) {
    user.clear();
    // Without a tag or a character reference the text reads as itself (every pass below would
    // copy it unchanged): most pushed texts are plain.
    if (text.find_first_of("<&") == std::string::npos) {
        body = text;
        return;
    }
    const auto open = text.find(kUserTag);
    if (open != std::string::npos) {
        const auto from = open + kUserTag.size();
        const auto close = text.find('>', from);
        // Only the first author tag counts, and without its closing bracket the user stays empty.
        if (close != std::string::npos) user = text.substr(from, close - from);
    }
    body = unescape(removeTags(dropLeadingMarkup(replaceTags(text))));
}

}  // namespace

ZQLegacyParsedMessage ZQLegacyTextParser::parse(const std::string& text) {
    std::string body;
    std::string user;
    parseTextPart(text, body, user);
    static const ChatRoomId noRoom("<NULL>");
    return ZQLegacyParsedMessage(std::string(), std::move(body), std::move(user), noRoom);
}
