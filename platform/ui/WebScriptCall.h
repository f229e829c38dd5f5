#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::ui {

// One script statement as a page handler takes it: a single call `name(arg, ...)` (the name may be
// a dotted path, "window.scrollTo"), optionally ended by ";", with blanks around its tokens.
// Arguments are strings in double or single quotes (escapes
// \\ \" \' \n \r \t \b \f \v \a \? and \uXXXX, surrogate pairs joined; raw control characters
// refused) or numbers (an optional minus, digits, an optional fraction and exponent).
// Anything else — a second statement, trailing text, an unterminated string, an unknown escape,
// a lone surrogate — is no call: `parse` answers nothing and the handler runs nothing.
struct WebScriptCall {
    using Argument = std::variant<std::string, double>;

    std::string name;
    std::vector<Argument> arguments;

    static std::optional<WebScriptCall> parse(std::string_view statement);

    // Typed access: the text or number at `index`, none when absent or of the other kind.
    const std::string* string(std::size_t index) const;
    std::optional<double> number(std::size_t index) const;
};

}  // namespace platform::ui
