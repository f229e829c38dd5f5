#pragma once

#include <string_view>

namespace KestrolanLP::mgpcmn::V3 {

class Util {
public:
    Util() = delete;

    // A strict address test, one byte at a time: a local part of atoms (letters, digits and
    // !#$%&'*+-/=?^_`{|}~) separated by full stops, or quoted strings with backslash escapes; "@";
    // then at least two domain labels of letters, digits, underscores and inner hyphens, each
    // starting with a letter or digit. `lenient` also allows a leading full stop and "@" right
    // after a full stop. `errorPosition` names the 1-based rejected byte, or the length plus one
    // when the text ends too early; 0 on success.
    static bool isValidEmail(std::string_view address, int& errorPosition, bool lenient);
};

}  // namespace KestrolanLP::mgpcmn::V3
