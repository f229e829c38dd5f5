/*
 * Checks login text one code point at a time against a predicate passed as a plain function
 * pointer, so a new rule needs only another function of that shape.
 */
#include "src/settings/ui/Authentication/UI/F2AuthUtil.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

// White space and line breaks are both in Unicode's White_Space property.
bool notWhiteSpace(char32_t c) {
    return !u_isUWhiteSpace(static_cast<UChar32>(c));
}

bool decimalDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

}  // namespace

F2AuthUtil::CharacterSet F2AuthUtil::validUsernameCharacterSet() {
    return &notWhiteSpace;
}

F2AuthUtil::CharacterSet F2AuthUtil::validVFobTokenCharacterSet() {
    return &decimalDigit;
}

F2AuthUtil::CharacterSet F2AuthUtil::validVFobSyncCharacterSet() {
    return &notWhiteSpace;
}

bool F2AuthUtil::isValidVFobToken(std::string_view token) {
    // The empty test is needed because containsOnly is true for empty text.
    return !token.empty() && containsOnly(token, validVFobTokenCharacterSet());
}

bool F2AuthUtil::containsOnly(std::string_view text, CharacterSet set) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    int32_t offset = 0;
    while (offset < length) {
        UChar32 c = 0;
        // Moves offset past one whole UTF-8 sequence and sets c negative if it is malformed. For
        // "12a" the digits pass and "a" ends the loop with false.
        U8_NEXT(bytes, offset, length, c);
        if (c < 0 || !set(static_cast<char32_t>(c))) return false;
    }
    return true;
}
