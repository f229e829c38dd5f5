#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/network/AuthenticationChallenge.h"
#include "platform/network/UrlRequest.h"

namespace platform {

// One blocking HTTPS transfer over libcurl, shared by UrlSession, UrlConnection and the blocking
// document downloads.
class UrlTransfer {
public:
    struct Hooks {
        std::function<AuthChallengeDisposition(const AuthenticationChallenge&)> challenge;
        std::function<void(const HttpUrlResponse&)> response;
        std::function<void(const std::uint8_t*, std::size_t)> data;
        std::function<void(std::int64_t sentNow, std::int64_t sent, std::int64_t expected)> sent;
        std::function<bool()> cancelled;  // true stops the transfer (checked around every event)
    };

    // nullopt when an HTTP reply ended the transfer.
    static std::optional<Error> perform(const UrlRequest& request, const std::string& caFile, const Hooks& hooks);
};

}  // namespace platform
