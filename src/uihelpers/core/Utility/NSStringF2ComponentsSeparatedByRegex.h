#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::text {
class Regex;
}

class NSStringF2ComponentsSeparatedByRegex {
public:
    NSStringF2ComponentsSeparatedByRegex() = delete;
    // The pieces of `text` between the matches of `regex`, then the piece after the last match:
    // no match gives the whole text; a match at the start, or two adjacent ones, give empty pieces.
    static std::vector<std::string> f2ComponentsSeparatedByRegex(std::string_view text, const platform::text::Regex& regex);
};
