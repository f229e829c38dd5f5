#pragma once

#include <string_view>

namespace Kestrolan::Mobile::UI {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace Kestrolan::Mobile::UI
