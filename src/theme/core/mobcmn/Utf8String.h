#pragma once

#include <string>

namespace KestrolanLP::mobcmn {

// Repair of text that should be UTF-8 but may not be (server text with a broken encoding).
class Utf8String {
public:
    Utf8String() = delete;

    // Removes every ill-formed sequence from `text` in place: stray continuation bytes, lead bytes
    // without their continuation bytes, overlong forms, encoded surrogates and code points beyond
    // U+10FFFF. Well-formed characters are kept as they are. Whether anything was removed.
    static bool recover(std::string& text);
};

}  // namespace KestrolanLP::mobcmn
