#include "src/foundation/kxcpplib/HelperFunctions.h"

#include <algorithm>
#include <cctype>

namespace helpers {

void tokenize(const std::string& text, std::vector<std::string>& pieces, const std::string& delimiters,
              bool keepEmpty) {
    std::size_t start = 0;
    for (;;) {
        std::size_t pos = text.find_first_of(delimiters, start);
        if (pos == std::string::npos) {
            pieces.emplace_back(text, start);
            return;
        }
        if (keepEmpty || pos > start) pieces.emplace_back(text, start, pos - start);
        start = pos + 1;
    }
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

namespace {
bool helpersIsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::string& trim_right(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && helpersIsBlankOrTab(text[end - 1])) --end;
    text.erase(end);
    return text;
}

std::string& trim_left(std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && helpersIsBlankOrTab(text[start])) ++start;
    text.erase(0, start);
    return text;
}

std::string& trim(std::string& text) { return trim_left(trim_right(text)); }

std::string& toUpper(std::string& text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string& toLower(std::string& text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isEqualCaseInsensitive(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool caseInsensitiveFind(const std::string& text, const std::string& part, bool atStart) {
    std::string upperText = text;
    std::string upperPart = part;
    toUpper(upperText);
    toUpper(upperPart);
    const std::size_t pos = upperText.find(upperPart);
    return atStart ? pos == 0 : pos != std::string::npos;
}

}  // namespace helpers
