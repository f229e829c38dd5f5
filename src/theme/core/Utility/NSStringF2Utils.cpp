#include "src/theme/core/Utility/NSStringF2Utils.h"

#include <algorithm>

#include "platform/text/Utf16.h"
#include "src/theme/core/mobcmn/Utf8String.h"

namespace {

// Decodes the character at `at` of well-formed UTF-8 and moves past it; a broken byte is taken as
// itself (the caller's text comes from the platform and is well-formed in practice).
char32_t nextCharacter(std::string_view text, std::size_t& at) {
    auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + length > text.size()) length = 1;
    char32_t character = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) character = (character << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    at += length;
    return character;
}

}  // namespace

F2CharacterSet F2CharacterSet::characterSetWithCharactersInString(std::string_view characters) {
    F2CharacterSet set;
    for (std::size_t at = 0; at < characters.size();) set.m_characters.push_back(nextCharacter(characters, at));
    return set;
}

F2CharacterSet F2CharacterSet::invertedSet() const {
    F2CharacterSet set = *this;
    set.m_inverted = !m_inverted;
    return set;
}

bool F2CharacterSet::characterIsMember(char32_t character) const {
    bool listed = std::find(m_characters.begin(), m_characters.end(), character) != m_characters.end();
    return listed != m_inverted;
}

namespace NSStringF2Utils {

std::string stringByReplaceCharacterSet(std::string_view text, const F2CharacterSet& set, std::string_view replacement) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t start = at;
        char32_t character = nextCharacter(text, at);
        if (set.characterIsMember(character)) {
            result.append(replacement);
        } else {
            result.append(text.substr(start, at - start));
        }
    }
    return result;
}

std::string ftu_truncateWithEllipses(std::string_view text, std::size_t length) {
    if (platform::text::utf16Length(text) <= length) return std::string(text);
    return platform::text::substringTo(text, length) + "...";
}

std::optional<std::string> stringWithUTF8StringAndRecovery(const char* bytes) {
    if (!bytes) return std::nullopt;
    std::string text(bytes);
    KestrolanLP::mobcmn::Utf8String::recover(text);
    return text;
}

}  // namespace NSStringF2Utils
