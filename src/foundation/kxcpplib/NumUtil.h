#pragma once

#include <charconv>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>

// Conversions between numbers and text, byte by byte, in the POSIX manner.
namespace NumUtil {

// True when the text, after leading white space, is a base-10 number with an optional sign that
// fills the rest of the text and lies in the 32-bit signed range ("+5" and "  12" pass;
// "12 ", "1.5", "0x10", "-" and "2147483648" do not).
bool isInteger(const std::string& text);

// The value when `isInteger` holds, otherwise 0.
int textToInteger(const std::string& text);

// The value as a standard output stream writes it by default: decimal digits with a leading "-",
// no grouping; a char as the character itself.
template <typename T>
std::string toText(const T& value) {
    using V = std::remove_cv_t<T>;
    if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool> && !std::is_same_v<V, char> &&
                  !std::is_same_v<V, signed char> && !std::is_same_v<V, unsigned char>) {
        // Same digits as the stream, without its locale and allocation cost (writers call this
        // for every number of a request body).
        char digits[24];
        auto result = std::to_chars(digits, digits + sizeof digits, value);
        return std::string(digits, result.ptr);
    } else {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << value;
        return out.str();
    }
}

}  // namespace NumUtil
