#pragma once

#include <span>
#include <string>
#include <string_view>

#include "src/foundation/logging/KXLogArgument.h"

// printf-style formatting over captured arguments, with the object conversion %@ (an argument's
// description). Flags, width, precision (also as *), length modifiers and the conversions
// d i u o x X c s p f F e E g G a A % are understood; a conversion whose argument has another
// kind is converted sensibly (a number for %s prints its text), a missing argument prints as
// empty (numbers as 0), %n writes nothing, and an unknown conversion is copied as written.
// Formatting never reads past its arguments.
class KXLogFormatter {
public:
    KXLogFormatter() = delete;

    static std::string format(std::string_view format, std::span<const KXLogArgument> arguments);
};
