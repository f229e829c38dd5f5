#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarvo::Q::Index {

// How the index cuts texts into words and brings words to the form it keeps. Used for the values
// that are indexed and, the same way, for the words of a search.
//
// Words are runs of ASCII letters and digits and of bytes of 0x80 and above (so the characters of
// other scripts count as letters); every other ASCII byte separates. Characters are counted as
// UTF-8 code points (every byte that is not a continuation byte).
class WordSplitter {
public:
    // At most `limit` words, in text order (repeats kept).
    static std::vector<std::string> split(const std::string& text, std::size_t limit = SIZE_MAX);
    static bool isWordByte(unsigned char byte);
    static std::size_t characterCount(const std::string& text);
    // The first `characters` characters of `text`.
    static std::string cut(std::string text, std::size_t characters);
    // Upper-cased when `upperCase` (Unicode full mapping, no locale; ASCII in place), then cut to
    // `maximumCharacters`.
    static std::string normalize(std::string word, bool upperCase, std::size_t maximumCharacters = SIZE_MAX);
};

}  // namespace Tarvo::Q::Index
