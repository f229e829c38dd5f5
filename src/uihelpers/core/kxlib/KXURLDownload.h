#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/network/UrlRequest.h"
#include "src/uihelpers/core/kxlib/KXURLDownloadDelegate.h"

namespace platform {
class UrlSession;
class UrlSessionTask;
namespace dispatch {
class Queue;
}
}  // namespace platform

// Fetches one URL straight into a file: received bytes are buffered and written in blocks of more
// than 32,768 bytes; a 200 response starts the file and the buffer afresh (an earlier partial body
// is dropped); any status is reported and its body written, the delegate judges it. A failed file
// write is reported as a failure and closes the file. The file is its owner's only (mode 0600),
// from its creation and again once finished. Callbacks come on the queue given to
// `schedule` (the main queue unless told otherwise); one download is used from that queue only.
// Server trust goes through the gateway's certificate validator.
class KXURLDownload : public std::enable_shared_from_this<KXURLDownload> {
public:
    static constexpr std::size_t kBufferCapacity = 32768;

    // Prepares everything but does not start: the request (GET, 60 s), an empty file at the path
    // when there is none, the file opened for writing from its start.
    static std::shared_ptr<KXURLDownload> create(const std::string& url, const std::string& path,
                                                 const std::optional<std::map<std::string, std::string>>& headers = std::nullopt);
    struct Passkey;
    KXURLDownload(const Passkey&, platform::UrlRequest request, std::string path);
    ~KXURLDownload();

    // The request, which the caller may still change before `start`.
    platform::UrlRequest& request() { return request_; }
    const platform::UrlRequest& request() const { return request_; }
    const std::string& path() const { return path_; }
    void setDelegate(std::weak_ptr<KXURLDownloadDelegate> delegate) { delegate_ = std::move(delegate); }
    // Where callbacks arrive; call before `start`. The authorities the server must lead to
    // (empty: the system's).
    void schedule(std::shared_ptr<platform::dispatch::Queue> queue) { queue_ = std::move(queue); }
    void setCaFile(std::string caFile) { caFile_ = std::move(caFile); }

    void start();
    // No delegate message follows.
    void cancel();

    // --- Connection events (on the download's queue).
    void didReceiveResponse(const platform::HttpUrlResponse& response);
    void didReceiveData(const std::uint8_t* bytes, std::size_t length);
    void didCompleteWithError(const std::optional<platform::Error>& error);

private:
    class SessionDelegate;
    bool writeToFile(const std::uint8_t* bytes, std::size_t length);
    void failWithFileError();
    void closeFile();

    platform::UrlRequest request_;
    std::string path_;
    std::FILE* m_fileHandle = nullptr;
    std::vector<std::uint8_t> m_tempBuffer;
    std::weak_ptr<KXURLDownloadDelegate> delegate_;
    std::shared_ptr<platform::dispatch::Queue> queue_;
    std::string caFile_;
    std::shared_ptr<platform::UrlSession> session_;
    std::shared_ptr<platform::UrlSessionTask> task_;
    bool ended_ = false;
};

// The expected total of a response: "Content-Length" for 200 (0 without), the total of
// "Content-Range" for 206, -1 otherwise.
std::int32_t KXURLDownloadGetTotalFromResponse(const platform::HttpUrlResponse& response);
// The decimal number after the first "/" (leading blanks skipped, up to the first non-digit; no
// digits give 0); -1 for none or a text without "/".
std::int32_t KXURLDownloadParseTotalFromRange(const std::optional<std::string>& range);
