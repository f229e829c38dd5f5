#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// SQL literal texts. Neither is a way to put outside values into a statement: values are bound
// (`Tarvo::Sql::bind`). These serve fixed texts, diagnostics and file names.
namespace Tarvo::Sql {

// The text as an SQL string literal: in single quotes, inner single quotes doubled. Throws
// KXInvalidArgumentException for a text holding a NUL byte, which no SQL literal can carry (the
// statement would end there).
std::string safeString(std::string_view text);

// Two lower-case hexadecimal digits per byte; with `quoted`, wrapped as the blob literal x'...'.
std::string hexString(const unsigned char* bytes, std::size_t length, bool quoted);
std::string hexString(std::string_view bytes, bool quoted);

}  // namespace Tarvo::Sql
