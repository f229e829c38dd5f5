/*
 * Fetches one document over HTTPS straight into its destination file and reports the outcome in a
 * Result. The transfer's hooks share local flags with run: the response hook judges the status,
 * the data hook writes, and the cancelled hook turns any flag into a stop. After the transfer the
 * flags are read in a fixed order to pick the error, and the destination is removed unless
 * everything succeeded.
 */
#include "src/dataservices/news/KXAResearchDownloader.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/network/UrlTransfer.h"

namespace {

std::string researchHeader(const platform::HttpUrlResponse& response, const char* name) {
    for (const auto& [key, value] : response.allHeaderFields)
        if (strcasecmp(key.c_str(), name) == 0) return value;
    return {};
}

}  // namespace

KXAResearchDownloader::Result KXAResearchDownloader::run(const Request& request, const ResponseFunction& onResponse,
                                                         const ProgressFunction& onProgress) {
    Result result;
    // The prefix test is case-sensitive. It comes before the file is opened, so a refused location
    // leaves an existing destination untouched.
    if (request.url.rfind("https://", 0) != 0) {
        result.error = "Only https document locations are allowed";
        return result;
    }
    // Owner-only, and never through a link planted where the file goes.
    const int fd = ::open(request.destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        // When fdopen fails the descriptor is still ours to close.
        if (fd >= 0) ::close(fd);
        result.error = "Cannot write the document file";
        result.fileError = true;
        return result;
    }

    bool cancelled = false;
    bool writeFailed = false;
    bool refused = false;  // an answer other than 200: its body is not the document
    bool responseSeen = false;
    std::int64_t expected = -1;
    auto sawResponse = [&](const platform::HttpUrlResponse& response) {
        // Only the first answer is judged.
        if (responseSeen) return;
        responseSeen = true;
        result.httpStatus = response.statusCode;
        if (response.statusCode != 200) {
            refused = true;
            return;
        }
        const std::string length = researchHeader(response, "Content-Length");
        expected = length.empty() ? -1 : std::strtoll(length.c_str(), nullptr, 10);
        result.contentType = researchHeader(response, "Content-Type");
        if (onResponse && !onResponse(expected, result.contentType)) cancelled = true;
    };

    platform::UrlRequest get;
    get.url = request.url;
    get.method = "GET";
    get.headers = request.headers;
    get.timeoutInterval = 60;  // a peer that sends nothing for a minute is given up on
    platform::UrlTransfer::Hooks hooks;
    hooks.response = sawResponse;
    hooks.data = [&](const std::uint8_t* bytes, std::size_t size) {
        // The limit is tested before writing: with 90 bytes written and a limit of 100, a chunk of
        // 20 is refused whole. The flush makes the size on disk keep up with result.bytes.
        if (result.bytes + static_cast<std::int64_t>(size) > request.maxBytes ||
            std::fwrite(bytes, 1, size, file) != size || std::fflush(file) != 0) {
            writeFailed = true;
            return;
        }
        result.bytes += static_cast<std::int64_t>(size);
        if (onProgress && !onProgress(result.bytes, expected)) cancelled = true;
    };
    // Also asked while the peer is silent, so a cancel takes effect then too.
    hooks.cancelled = [&] {
        // This repeats onProgress with an unchanged byte count, so the callback must accept the
        // same number more than once.
        if (!cancelled && responseSeen && !refused && !writeFailed && onProgress && !onProgress(result.bytes, expected))
            cancelled = true;
        return cancelled || writeFailed || refused;
    };
    const auto error = platform::UrlTransfer::perform(get, request.caFile, hooks);
    // Closing can still fail to write buffered data, so its result counts towards success.
    const bool closed = std::fclose(file) == 0;

    result.cancelled = cancelled;
    // The order matters: stopping through the hooks may also make the transfer report an error, so
    // our own reasons are tested before it.
    if (cancelled) {
        result.error = "Cancelled";
    } else if (writeFailed || !closed) {
        result.error = "Cannot write the document file";
        result.fileError = true;
    } else if (refused || (!error && result.httpStatus != 200)) {
        result.error = "The server answered " + std::to_string(result.httpStatus);
    } else if (error) {
        result.error = "The transfer failed (" + std::to_string(error->code) + ")";
    } else {
        result.ok = true;
    }
    if (!result.ok) {
        std::error_code ignored;
        std::filesystem::remove(request.destination, ignored);
    }
    return result;
}
