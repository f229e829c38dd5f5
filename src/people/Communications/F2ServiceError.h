#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Error.h"

// The errors of the JSON service questions: a refusal the service stated (its domain, code and
// message, which is also the error's text) and a question that failed on the way ("TarvoSenderDomain",
// the kind of failure as code: 0 no connection, 1 failed transaction, 2 no JSON reply).
namespace F2ServiceError {
platform::Error make(const std::string& domain, std::int64_t code, const std::string& message);
}
namespace F2TransportError {
inline constexpr const char* kDomain = "TarvoSenderDomain";
inline constexpr const char* kText = "Please check your connection.";
platform::Error make(const std::string& domain, std::int64_t code);
}
