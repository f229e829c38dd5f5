#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A set of characters (code points), possibly inverted: "everything but these".
class F2CharacterSet {
public:
    static F2CharacterSet characterSetWithCharactersInString(std::string_view characters);
    F2CharacterSet invertedSet() const;
    bool characterIsMember(char32_t character) const;

private:
    std::u32string m_characters;
    bool m_inverted = false;
};

// String helpers of the screens and the data layers. Text is UTF-8; lengths count UTF-16 units.
namespace NSStringF2Utils {

// Every character of `set` replaced by `replacement`, in one pass over the text (a replacement
// that holds characters of the set is not looked at again). The text itself when it holds none.
std::string stringByReplaceCharacterSet(std::string_view text, const F2CharacterSet& set, std::string_view replacement);

// The first `length` units followed by "..." when the text is longer; else the text itself.
std::string ftu_truncateWithEllipses(std::string_view text, std::size_t length);

// A copy of the C string with ill-formed UTF-8 removed; nothing for a null pointer.
std::optional<std::string> stringWithUTF8StringAndRecovery(const char* bytes);

}  // namespace NSStringF2Utils
