#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/upload/ResumableUpload/AsynchronousSender/Sender.h"
#include "src/upload/ResumableUpload/SynchronousSender.h"

namespace KestrolanLP::ResumableUpload {

enum class ErrorCode : int {
    RETRY_LIMIT_REACHED = 0,    // the server kept answering 411 or 503
    NO_SERVER_RESPONSE = 1,     // a probe got no HTTP reply
    INVALID_SERVER_STATE = 2,   // a position outside the body, no progress, or a resume URL that is not https
};

enum class UploadState : int { UPLOADING = 1, FAILED = 2, COMPLETED = 4 };

// Uploads one body in chunks along the server's resumable-upload protocol (docs/upload.md). It
// holds no state of any single upload: each upload's state lives in the reply handler of its
// current chunk. Outcomes travel only through the callbacks; nothing is thrown or logged.
class ResumableUploader {
public:
    static constexpr std::int64_t kChunkSize = 1398101;
    static constexpr long kInitialRetryDelay = 1000;  // milliseconds
    static constexpr long kRetryCeiling = 60000;
    // Chunks in a row whose replies report no progress before the upload is given up.
    static constexpr int kMaxChunksWithoutProgress = 3;

    struct Callbacks {
        std::function<void(std::shared_ptr<Util::ResponseWrapper>)> onResponse;
        std::function<void(ErrorCode)> onError;
        std::function<void(const std::string&)> onResumeURL;
        std::function<void(long long total, long long held, long long time)> onProgress;
        std::function<void(UploadState)> onState;
        std::function<void(std::shared_ptr<AsynchronousSender::Handle>)> onHandle;
    };

    ResumableUploader(std::shared_ptr<SynchronousSender> synchronousSender,
                      std::shared_ptr<AsynchronousSender::Sender> asynchronousSender);
    virtual ~ResumableUploader() = default;

    // Fresh (resume false): chunks go to url + "/resumable" from byte 0. Resumed: a probe at `url`
    // tells where to go on.
    void send(const std::string& url, Headers headers, std::shared_ptr<Util::ByteArraySlice> data, Callbacks callbacks,
              bool resume);

    // "bytes=0-<last>" → last + 1; 0 for what cannot be read.
    static std::int64_t getNextByteIndexFromRangeHeader(const std::string& value);
    static void addHeaders(const Headers& source, Headers& target);

    // Waits `seconds` of the platform clock (virtual time in tests).
    static void waitOnPlatformClock(double seconds);
    // The earliest time an upload waiting on the platform clock goes on (tests move virtual time
    // to it); nothing while none waits.
    static std::optional<double> earliestWaitDeadline();

private:
    struct Upload;
    void performAsyncChunk(std::shared_ptr<Upload> upload, std::int64_t start, long delay);
    void startChunk(std::shared_ptr<Upload> upload, std::int64_t start, long delay);
    void handleReply(std::shared_ptr<Upload> upload, std::int64_t start, std::int64_t length, long delay,
                     std::shared_ptr<Util::ResponseWrapper> reply);
    std::int64_t getNextStartByteFromServer(const std::string& url, std::int64_t total);
    std::int64_t sleepAndThenGetNextStartByte(const std::string& url, long& delay);

    std::shared_ptr<SynchronousSender> synchronousSender_;
    std::shared_ptr<AsynchronousSender::Sender> asynchronousSender_;
    const std::int64_t chunkSize_ = kChunkSize;
};

}  // namespace KestrolanLP::ResumableUpload
