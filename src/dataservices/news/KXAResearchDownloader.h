#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// One HTTPS GET of a document into a file, through the platform's URL loading, on the calling thread. Only https is
// spoken, TLS 1.2 at least, the peer's chain and host name are verified against `caFile` (the
// system's trust store when empty), redirects are not followed and the body is bounded.
class KXAResearchDownloader {
public:
    struct Request {
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string caFile;
        std::string destination;  // written from the start; removed again on any failure
        std::int64_t maxBytes = 512LL * 1024 * 1024;
    };

    struct Result {
        bool ok = false;
        bool cancelled = false;
        long httpStatus = 0;         // 0 when no answer came
        std::string error;           // why it failed; never holds header values
        bool fileError = false;      // the destination could not be written
        std::string contentType;
        std::int64_t bytes = 0;      // written to the destination
    };

    // `onResponse(expectedBytes, contentType)` once the answer's headers are in (-1 when the size
    // is unknown); `onProgress(bytesSoFar, expectedBytes)` as the body arrives. Either returns
    // false to cancel the transfer.
    using ResponseFunction = std::function<bool(std::int64_t, const std::string&)>;
    using ProgressFunction = std::function<bool(std::int64_t, std::int64_t)>;

    static Result run(const Request& request, const ResponseFunction& onResponse, const ProgressFunction& onProgress);
};
