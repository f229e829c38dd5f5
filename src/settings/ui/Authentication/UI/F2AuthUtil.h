#pragma once

#include <string>
#include <string_view>

// Character rules of the login inputs: user names, hardware-token codes and token sync codes.
// A character set is a predicate over one Unicode code point.
class F2AuthUtil {
public:
    F2AuthUtil() = delete;

    using CharacterSet = bool (*)(char32_t);

    // Every character except white space and line breaks.
    static CharacterSet validUsernameCharacterSet();
    // The decimal digits.
    static CharacterSet validVFobTokenCharacterSet();
    // Every character except white space and line breaks.
    static CharacterSet validVFobSyncCharacterSet();
    // Not empty, and only decimal digits; there is no length rule.
    static bool isValidVFobToken(std::string_view token);
    // Whether every code point of the UTF-8 `text` is in `set` (false for malformed UTF-8).
    static bool containsOnly(std::string_view text, CharacterSet set);
};
