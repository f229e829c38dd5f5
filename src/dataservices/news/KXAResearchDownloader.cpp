#include "src/dataservices/news/KXAResearchDownloader.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

struct ResearchTransfer {
    const KXAResearchDownloader::Request* request = nullptr;
    const KXAResearchDownloader::ResponseFunction* onResponse = nullptr;
    const KXAResearchDownloader::ProgressFunction* onProgress = nullptr;
    CURL* curl = nullptr;
    std::FILE* file = nullptr;
    bool responseSeen = false;
    bool cancelled = false;
    bool writeFailed = false;
    std::int64_t expected = -1;
    KXAResearchDownloader::Result* result = nullptr;
};

void researchCurlInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool researchTransferSawResponse(ResearchTransfer& transfer) {
    if (transfer.responseSeen) return true;
    transfer.responseSeen = true;
    curl_off_t length = -1;
    if (curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
    transfer.expected = length;
    const char* type = nullptr;
    curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_TYPE, &type);
    transfer.result->contentType = type ? type : "";
    if (*transfer.onResponse && !(*transfer.onResponse)(transfer.expected, transfer.result->contentType)) {
        transfer.cancelled = true;
        return false;
    }
    return true;
}

std::size_t researchTransferWrite(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<ResearchTransfer*>(user);
    const std::size_t bytes = size * count;
    if (!researchTransferSawResponse(transfer)) return 0;
    if (transfer.result->bytes + static_cast<std::int64_t>(bytes) > transfer.request->maxBytes) {
        transfer.writeFailed = true;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, transfer.file) != bytes || std::fflush(transfer.file) != 0) {
        transfer.writeFailed = true;
        return 0;
    }
    transfer.result->bytes += static_cast<std::int64_t>(bytes);
    if (*transfer.onProgress && !(*transfer.onProgress)(transfer.result->bytes, transfer.expected)) {
        transfer.cancelled = true;
        return 0;
    }
    return bytes;
}

int researchTransferProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Lets a cancel take effect while the peer is silent, too.
    auto& transfer = *static_cast<ResearchTransfer*>(user);
    if (transfer.responseSeen && *transfer.onProgress &&
        !(*transfer.onProgress)(transfer.result->bytes, transfer.expected)) {
        transfer.cancelled = true;
        return 1;
    }
    return 0;
}

}  // namespace

KXAResearchDownloader::Result KXAResearchDownloader::run(const Request& request, const ResponseFunction& onResponse,
                                                         const ProgressFunction& onProgress) {
    Result result;
    researchCurlInitOnce();
    if (request.url.rfind("https://", 0) != 0) {
        result.error = "Only https document locations are allowed";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "No transfer handle";
        return result;
    }
    // Owner-only, and never through a link planted where the file goes.
    const int fd = ::open(request.destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        if (fd >= 0) ::close(fd);
        curl_easy_cleanup(curl);
        result.error = "Cannot write the document file";
        result.fileError = true;
        return result;
    }

    ResearchTransfer transfer;
    transfer.request = &request;
    transfer.onResponse = &onResponse;
    transfer.onProgress = &onProgress;
    transfer.curl = curl;
    transfer.file = file;
    transfer.result = &result;

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // A peer that sends nothing for a minute is given up on.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, researchTransferWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, researchTransferProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    if (code == CURLE_OK && !transfer.responseSeen) researchTransferSawResponse(transfer);  // an empty body
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    const bool closed = std::fclose(file) == 0;

    result.cancelled = transfer.cancelled;
    if (transfer.cancelled) {
        result.error = "Cancelled";
    } else if (transfer.writeFailed || !closed) {
        result.error = "Cannot write the document file";
        result.fileError = true;
    } else if (code == CURLE_HTTP_RETURNED_ERROR) {
        result.error = "The server answered " + std::to_string(result.httpStatus);
    } else if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
    } else if (result.httpStatus != 200) {
        result.error = "The server answered " + std::to_string(result.httpStatus);
    } else {
        result.ok = true;
    }
    if (!result.ok) {
        std::error_code ignored;
        std::filesystem::remove(request.destination, ignored);
    }
    return result;
}
