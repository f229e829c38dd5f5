/*
 * Turns a reply's ordered pairs into maps of text and reads typed values out of them. Callers
 * build a record with singleRecord or records, look up each member with field, and pass the result
 * to integer or real where a number is wanted. An absent field travels on as an empty optional,
 * which the number readers answer with 0.
 */
#include "src/restaurants/Model/F2ZivuPairs.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

namespace F2ZivuPairs {

std::string text(const platform::Value& value) {
    if (const std::string* s = value.string()) return *s;
    return value.isNull() ? std::string() : value.stringValue();
}

F2ZivuRecord singleRecord(const F2Pair::Array& pairs) {
    F2ZivuRecord record;
    for (const auto& pair : pairs) {
        if (pair) record[text(pair->key())] = text(pair->value());
    }
    return record;
}

std::vector<F2ZivuRecord> records(const F2Pair::Array& pairs, const std::string& startKey) {
    std::vector<F2ZivuRecord> result;
    // Calling back() on an empty vector is undefined, so nothing is stored until a start pair has
    // opened a record.
    bool open = false;
    for (const auto& pair : pairs) {
        if (!pair) continue;
        std::string key = text(pair->key());
        if (key == startKey) {
            result.emplace_back();
            open = true;
        }
        if (open) result.back()[std::move(key)] = text(pair->value());
    }
    return result;
}

std::optional<std::string> field(const F2ZivuRecord& record, const std::string& key) {
    const auto found = record.find(key);
    if (found == record.end()) return std::nullopt;
    return found->second;
}

long long integer(const std::optional<std::string>& text) {
    if (!text) return 0;
    std::size_t at = 0;
    while (at < text->size() && std::isspace(static_cast<unsigned char>((*text)[at]))) ++at;
    bool negative = false;
    if (at < text->size() && ((*text)[at] == '-' || (*text)[at] == '+')) negative = (*text)[at++] == '-';
    long long value = 0;
    for (; at < text->size() && std::isdigit(static_cast<unsigned char>((*text)[at])); ++at) {
        value = value * 10 + ((*text)[at] - '0');
        // Testing after each digit keeps value far below the long long limit however long the text
        // is; "-3000000000" stops here and gives INT_MIN.
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return negative ? -value : value;
}

double real(const std::optional<std::string>& text) {
    if (!text) return 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    // from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand: "
    // +1.5" gives 1.5.
    if (begin < end && *begin == '+') ++begin;
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    // An error means no number at the start or one out of range, so "abc" and "1e999" both give 0.
    if (result.ec != std::errc()) return 0;
    return value;
}

}  // namespace F2ZivuPairs
