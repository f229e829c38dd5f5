/*
 * Cuts text into runs of word bytes and, separately, brings one word to its kept form by optional
 * upper-casing and then shortening. Lengths count UTF-8 code points, not bytes, and no state is
 * kept between calls.
 */
#include "src/datacore/TarvoQ/Index/WordSplitter.h"

#include <algorithm>

#include "platform/text/Strings.h"

namespace Tarvo::Q::Index {

// Every byte of a multi-byte UTF-8 character is 0x80 or above, so no such character is split;
// non-ASCII punctuation therefore joins words too.
bool WordSplitter::isWordByte(unsigned char byte) {
    return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

std::vector<std::string> WordSplitter::split(const std::string& text, std::size_t limit) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size() && words.size() < limit) {
        while (i < text.size() && !isWordByte(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t begin = i;
        while (i < text.size() && isWordByte(static_cast<unsigned char>(text[i]))) ++i;
        // Text ending in separators leaves an empty run here, which adds no word.
        if (i > begin) words.emplace_back(text, begin, i - begin);
    }
    return words;
}

std::size_t WordSplitter::characterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) ++count;
    return count;
}

std::string WordSplitter::cut(std::string text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Tested before counting, so the cut falls where a character starts: "añb" cut to 2
            // keeps three bytes, "añ".
            if (seen == characters) {
                text.resize(i);
                break;
            }
            ++seen;
        }
    }
    return text;
}

std::string WordSplitter::normalize(std::string word, bool upperCase, std::size_t maximumCharacters) {
    if (upperCase) {
        const bool ascii = std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
            for (char& c : word)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        } else {
            word = platform::text::toUpper(word);
        }
    }
    // Cutting comes last, so the limit holds for the upper-cased form; SIZE_MAX means no limit.
    if (maximumCharacters != SIZE_MAX) word = cut(std::move(word), maximumCharacters);
    return word;
}

}  // namespace Tarvo::Q::Index
