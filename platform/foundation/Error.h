#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/Value.h"

namespace platform {

// An error value as screens and callbacks pass it around: a domain, a code within it and a
// dictionary of further information.
struct Error {
    static constexpr std::string_view kLocalizedDescriptionKey = "NSLocalizedDescription";

    std::string domain;
    std::int64_t code = 0;
    Value userInfo;  // a dictionary, or null for none

    Error() = default;
    Error(std::string domain, std::int64_t code, Value userInfo = {})
        : domain(std::move(domain)), code(code), userInfo(std::move(userInfo)) {}

    // userInfo's kLocalizedDescriptionKey when it is a string, else a generic sentence that
    // names the domain and the code.
    std::string localizedDescription() const;
    // `Error Domain=<domain> Code=<code> "<localized description>"`, then the user info.
    std::string description() const;

    bool operator==(const Error&) const = default;
};

}  // namespace platform
