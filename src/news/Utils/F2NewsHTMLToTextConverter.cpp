/*
 * Collects text while the parser walks the HTML. The callbacks share a flag for being inside a
 * story section and a count of the divs open within it, and characters are kept only when the flag
 * is set and the count is zero. textFromHTML resets this state and takes the buffer after the
 * parse, so one converter must not run two conversions at once.
 */
#include "src/news/Utils/F2NewsHTMLToTextConverter.h"

#include <cstdint>

namespace {

// Length of the white space (tab, line feed, form feed, carriage return, or a Unicode space
// separator) at `text[at]`, 0 when none.
std::size_t f2NewsLeadingSpaceLength(std::string_view text, std::size_t at) {
    // Reading past the end gives 0, so a sequence cut short at the end of the text matches
    // nothing.
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0u; };
    const unsigned b0 = byte(at);
    if (b0 == ' ' || b0 == '\t' || b0 == '\n' || b0 == '\f' || b0 == '\r') return 1;
    if (b0 == 0xC2 && byte(at + 1) == 0xA0) return 2;                            // U+00A0
    if (b0 == 0xE1 && byte(at + 1) == 0x9A && byte(at + 2) == 0x80) return 3;    // U+1680
    if (b0 == 0xE3 && byte(at + 1) == 0x80 && byte(at + 2) == 0x80) return 3;    // U+3000
    if (b0 == 0xE2 && byte(at + 1) == 0x80) {
        const unsigned b2 = byte(at + 2);
        if ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) return 3;  // U+2000–200A, 2028, 2029, 202F
    }
    if (b0 == 0xE2 && byte(at + 1) == 0x81 && byte(at + 2) == 0x9F) return 3;    // U+205F
    return 0;
}

}  // namespace

std::optional<std::string> F2NewsHTMLToTextConverter::textFromHTML(std::string_view html) {
    // A parse that stopped at an error can leave the flag and count set, so they are cleared
    // before each run.
    m_paragraphFound = false;
    m_bodyBuffer.clear();
    m_nestedDivTags = 0;
    XMLParser parser(html);
    parser.setDelegate(this);
    parser.parse();
    std::string buffer;
    buffer.swap(m_bodyBuffer);
    // Tested before trimming: a section of white space alone gives an empty string, not none.
    if (buffer.empty()) return std::nullopt;
    std::size_t start = 0;
    while (std::size_t n = f2NewsLeadingSpaceLength(buffer, start)) start += n;
    return buffer.substr(start);
}

void F2NewsHTMLToTextConverter::didStartElement(XMLParser&, const std::string& elementName, const std::string&,
                                                const std::string&, const std::map<std::string, std::string>& attributes) {
    if (elementName != "div") return;
    auto cls = attributes.find("class");
    // The whole attribute must be equal, so a div with a second class name does not open a
    // section.
    if (cls != attributes.end() && cls->second == "storySection") {
        m_paragraphFound = true;
    } else if (m_paragraphFound) {
        ++m_nestedDivTags;
    }
}

void F2NewsHTMLToTextConverter::didEndElement(XMLParser&, const std::string& elementName, const std::string&,
                                              const std::string&) {
    if (elementName != "div") return;
    // For a section holding one div, the count goes 0, 1, 0; the next closing tag finds 0 and ends
    // the section.
    if (m_nestedDivTags > 0) {
        --m_nestedDivTags;
    } else {
        m_paragraphFound = false;
    }
}

void F2NewsHTMLToTextConverter::foundCharacters(XMLParser&, const std::string& characters) {
    if (m_paragraphFound && m_nestedDivTags == 0) m_bodyBuffer += characters;
}
