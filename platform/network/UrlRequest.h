#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Where a data task may take its reply from (upload tasks and the blocking calls never use a cache).
enum class UrlRequestCachePolicy {
    UseProtocolCachePolicy,   // load from the network; a storable reply goes into the session's cache
    ReturnCacheDataElseLoad,  // the session cache's reply when it holds one, whatever its age; else load
};

// One HTTPS request. The body is the caller's bytes, never copied: `bodyOwner` keeps them alive
// until the transfer has ended. Only https is loaded.
struct UrlRequest {
    std::string url;
    std::string method = "POST";
    std::vector<std::pair<std::string, std::string>> headers;  // in order; added as given
    const std::uint8_t* body = nullptr;
    std::size_t bodyLength = 0;
    std::shared_ptr<const void> bodyOwner;
    double timeoutInterval = 20;  // seconds without activity, on the platform clock
    UrlRequestCachePolicy cachePolicy = UrlRequestCachePolicy::UseProtocolCachePolicy;
};

// An HTTP reply's head.
struct HttpUrlResponse {
    std::string url;
    int statusCode = 0;
    // Names as the server wrote them; a repeated field keeps its last value, but repeated
    // "Set-Cookie" fields are kept one per line.
    std::map<std::string, std::string> allHeaderFields;
};

// Error codes of the loading layer (domain kUrlErrorDomain).
inline constexpr const char* kUrlErrorDomain = "NSURLErrorDomain";
enum UrlErrorCode : int {
    UrlErrorCancelled = -999,
    UrlErrorBadURL = -1000,
    UrlErrorTimedOut = -1001,
    UrlErrorUnsupportedURL = -1002,
    UrlErrorCannotConnectToHost = -1004,
    UrlErrorNetworkConnectionLost = -1005,
    UrlErrorServerCertificateUntrusted = -1202,
    UrlErrorCancelledByTrust = -1012,  // the delegate cancelled the server-trust challenge
};

}  // namespace platform
