#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform::ui {

// One script statement as a page handler takes it: a single call `name(arg, ...)` (the name may be
// a dotted path, "window.scrollTo"), or one assignment `a.b.c = literal` of a string or a number,
// optionally ended by ";", with blanks around its tokens.
// Arguments are strings in double or single quotes (escapes \\ \" \' \n \r \t \b \f \v \a \? and
// \uXXXX, surrogate pairs joined; raw control characters refused), numbers (an optional minus,
// digits, an optional fraction and exponent), or JSON values as a Value: true, false, null, objects
// (double-quoted keys) and arrays, nested at most 64 deep.
// Anything else — a second statement, trailing text, an unterminated string, an unknown escape,
// a lone surrogate — is no call: `parse` answers nothing and the handler runs nothing.
struct WebScriptCall {
    using Argument = std::variant<std::string, double, Value>;

    std::string name;
    std::vector<Argument> arguments;
    // `name = arguments[0]`: an assignment (its one argument a string or a number), not a call.
    bool assignment = false;

    static std::optional<WebScriptCall> parse(std::string_view statement);

    // Typed access: the text or number at `index`, none when absent or of the other kind.
    const std::string* string(std::size_t index) const;
    std::optional<double> number(std::size_t index) const;
    // true, false, null, an object or an array at `index`; none for a string, a number or nothing.
    const Value* value(std::size_t index) const;
};

}  // namespace platform::ui
