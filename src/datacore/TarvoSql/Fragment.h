#pragma once

#include <string_view>

namespace Tarvo::Sql {

// A piece of SQL written in the program. The constructors are consteval, so only literal text
// (or a constexpr string) becomes a fragment: text that arrives at run time cannot be spliced into
// a statement by accident. Values from anywhere go in as bound parameters (`Tarvo::Sql::bind`).
class Fragment {
public:
    consteval Fragment(const char* text) : text_(text) {}
    consteval Fragment(std::string_view text) : text_(text) {}

    std::string_view text() const { return text_; }

private:
    std::string_view text_;
};

}  // namespace Tarvo::Sql
