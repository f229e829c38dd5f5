/*
 * Builds SQL literal text: safeString does its own quoting, while both hexString overloads hand
 * their bytes and the quoted flag to HexConvert.
 */
#include "src/datacore/TarvoSql/Literals.h"

#include "src/foundation/kxcpplib/HexConvert.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"

namespace Tarvo::Sql {

std::string safeString(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        throw KXInvalidArgumentException("Text with a NUL byte cannot be an SQL literal");
    }
    std::string literal;
    literal.reserve(text.size() + 2);
    literal += '\'';
    for (const char c : text) {
        // An inner quote is written twice: it's (4 bytes) comes out as 'it''s' (7 bytes), one past
        // the 6 reserved.
        if (c == '\'') literal += '\'';
        literal += c;
    }
    literal += '\'';
    return literal;
}

std::string hexString(const unsigned char* bytes, std::size_t length, bool quoted) {
    return Kestrolan::HexConvert::hexString(bytes, length, quoted);
}

std::string hexString(std::string_view bytes, bool quoted) {
    return Kestrolan::HexConvert::hexString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), quoted);
}

}  // namespace Tarvo::Sql
