/*
 * Cuts command text into white-space tokens, then searches or rejoins such a vector, keeping no
 * state between calls.
 */
#include "src/mail/app/F2MessageCommandTokens.h"

#include <cctype>

namespace F2MessageCommandTokens {

std::vector<std::string> tokens(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // Blanks at the end of the text leave start at text.size(), so the last round adds no
        // empty token.
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

std::string join(const std::vector<std::string>& tokens, std::size_t first) {
    std::string out;
    for (std::size_t i = first; i < tokens.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += tokens[i];
    }
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // toupper is undefined for negative values, so each char goes through unsigned char first.
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

bool hasToken(const std::vector<std::string>& tokens, std::string_view text) {
    for (const auto& token : tokens) {
        if (token == text) return true;
    }
    return false;
}

std::optional<std::string> valueForSpecialToken(std::string_view prefix, const std::vector<std::string>& tokens) {
    for (const auto& token : tokens) {
        // "TAG:rates" gives "rates"; "TAG:" alone gives an empty string, which is still a match
        // and differs from none.
        if (token.starts_with(prefix)) return token.substr(prefix.size());
    }
    return std::nullopt;
}

std::optional<std::string> nameFromAutoCompleteKeyword(const std::string& keyword, const std::string& commandPrefix) {
    if (commandPrefix.empty()) return std::nullopt;
    // The prefix may stand anywhere in the keyword, and its first occurrence counts.
    const auto at = keyword.find(commandPrefix);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + commandPrefix.size() + 1;  // the prefix and one blank
    // A keyword that ends with the prefix has no blank after it: "MSG" with prefix "MSG" gives
    // start 4 and size 3, where substr would throw.
    if (start > keyword.size()) return std::string();
    return keyword.substr(start);
}

}  // namespace F2MessageCommandTokens
