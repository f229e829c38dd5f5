#pragma once

#include <string_view>

// The strict e-mail address test of the mail and chat input fields.
class NSStringF2EmailValidation {
public:
    NSStringF2EmailValidation() = delete;
    static bool isValidEmailAddress(std::string_view text);
};
