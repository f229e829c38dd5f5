/*
 * Reads numbers and tidies blanks in display texts independently of the locale; text without a
 * readable number gives 0 rather than an error.
 */
#include "src/quote/API/QuoteText.h"

#include <charconv>
#include <cstdint>

namespace QuoteText {

double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    // from_chars accepts no leading '+', so the sign is taken off here and applied at the end:
    // "-12.5%" gives -12.5.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    std::size_t count = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        count += digits();
    }
    // Digits on either side of the point are enough: ".5" and "5." are numbers, while "." and "-"
    // give 0.
    if (count == 0) return 0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t exponentStart = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        // The exponent counts only when digits follow it: "3e2" gives 300, but "3e" and "3eur"
        // give 3.
        if (j > exponentStart) end = j;
    }
    double value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value);
    // A number outside the range of a double, such as "1e999", also ends up as 0.
    if (result.ec != std::errc()) return 0;
    return negative ? -value : value;
}

std::string collapseDoubleSpaces(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    return out;
}

std::string removingAll(std::string text, std::string_view part) {
    // An empty part would be found at the same place forever, with nothing erased.
    if (part.empty()) return text;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

std::string trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

}  // namespace QuoteText
