#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform::text {

// A regular expression that does not compile, or a replacement template that does not apply.
// `code` is ICU's error name ("U_REGEX_MISSING_CLOSE_BRACKET"); `offset` is the position in the
// pattern (UTF-16 units) where ICU noticed it, or npos when it gave none.
class RegexError : public std::runtime_error {
public:
    RegexError(std::string message, std::string code, std::size_t offset = std::string::npos)
        : std::runtime_error(std::move(message)), code_(std::move(code)), offset_(offset) {}

    const std::string& code() const { return code_; }
    std::size_t offset() const { return offset_; }

private:
    std::string code_;
    std::size_t offset_;
};

}  // namespace platform::text
