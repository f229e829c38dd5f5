#pragma once

#include <optional>
#include <string>
#include <vector>

// The tokens of a "WEB" command: "packagename:<hex>", "filename:<hex>" and "data:<hex>" (prefixes
// in any case), each value the hexadecimal digits of UTF-8 bytes (a last unpaired digit ignored,
// reading stops at the first non-digit). A later token of a kind replaces an earlier one; a value
// that is no valid UTF-8 counts as absent.
struct F2WebCommandTokens {
    std::optional<std::string> packageName;
    std::optional<std::string> filename;
    std::optional<std::string> data;

    static F2WebCommandTokens parse(const std::vector<std::string>& tokens);
    // Whether a token names a package ("packagename:" and at least one more character).
    static bool hasPackageToken(const std::vector<std::string>& tokens);
    // The bytes of hexadecimal digit pairs, as text; none when they are no valid UTF-8.
    static std::optional<std::string> textFromHex(const std::string& hex);
    static bool isValidUtf8(const std::string& text);
};
