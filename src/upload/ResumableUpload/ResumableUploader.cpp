/*
 * Drives an upload as a chain of chunks: send settles the first byte, performAsyncChunk posts one
 * range, and handleReply starts the next chunk, waits and probes, or ends the upload. A following
 * chunk is started only from the reply handler of the one before it. The state of one upload
 * travels in a shared Upload captured by those handlers, while the file-wide uploaderWaits serves
 * all uploads. The handlers also capture the uploader as a raw pointer, so it must outlive its
 * running transfers.
 */
#include "src/upload/ResumableUpload/ResumableUploader.h"

#include <set>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/foundation/Clock.h"
#include "src/upload/ResumableUpload/ByteArraySlice.h"
#include "src/upload/ResumableUpload/ResponseWrapper.h"

namespace KestrolanLP::ResumableUpload {

namespace {

// Both markers are negative so that they differ from every valid byte position.
constexpr std::int64_t kNoReply = -11;
constexpr std::int64_t kRetryLimit = -10;

long long uploaderNow() { return static_cast<long long>(platform::Date::now().secondsSince1970); }

std::mutex uploaderWaitsMutex;  // guards uploaderWaits
// Deadlines in seconds since 1970, sorted so that the first is the earliest; a multiset because
// two uploads may wait for the same moment.
std::multiset<double> uploaderWaits;

bool uploaderIsHttps(const std::string& url) { return url.rfind("https://", 0) == 0; }

}  // namespace

// State of one upload, shared by the handlers of its chunks. It has no lock and relies on the
// chunks running one after another. All six callbacks must be set, since they are called without a
// check.
struct ResumableUploader::Upload {
    std::string url;
    Headers headers;
    std::shared_ptr<Util::ByteArraySlice> data;
    Callbacks callbacks;
    std::int64_t total = 0;
    int chunksWithoutProgress = 0;
};

ResumableUploader::ResumableUploader(std::shared_ptr<SynchronousSender> synchronousSender,
                                     std::shared_ptr<AsynchronousSender::Sender> asynchronousSender)
    : synchronousSender_(std::move(synchronousSender)), asynchronousSender_(std::move(asynchronousSender)) {}

void ResumableUploader::waitOnPlatformClock(double seconds) {
    struct Waiter {
        std::mutex mutex;  // guards nothing but the wait itself
        std::condition_variable changed;
    };
    // The listener shares ownership, so a late notification still finds a live Waiter.
    auto waiter = std::make_shared<Waiter>();
    const auto listener = platform::Clock::addListener([waiter] { waiter->changed.notify_all(); });
    const platform::Date end = platform::Date::now().addingTimeInterval(seconds);
    std::unique_lock lock(waiter->mutex);
    {
        std::lock_guard waits(uploaderWaitsMutex);
        uploaderWaits.insert(end.secondsSince1970);
    }
    while (platform::Date::now() < end) {
        const double left = end.timeIntervalSince(platform::Date::now());
        // Virtual time moves only by hand (the listener wakes us); real time by itself.
        const double slice = platform::Clock::isVirtual() ? 0.05 : std::min(left, 0.25);
        // The listener notifies without holding the mutex, so a wake-up can fall between the time
        // check and this wait. The short slice bounds the delay that causes, and the loop then
        // checks the clock again.
        waiter->changed.wait_for(lock, std::chrono::duration<double>(slice));
    }
    {
        std::lock_guard waits(uploaderWaitsMutex);
        // Erasing through the iterator removes one entry; erasing by value would also drop other
        // uploads waiting for the same deadline.
        uploaderWaits.erase(uploaderWaits.find(end.secondsSince1970));
    }
    lock.unlock();
    platform::Clock::removeListener(listener);
}

std::optional<double> ResumableUploader::earliestWaitDeadline() {
    std::lock_guard waits(uploaderWaitsMutex);
    if (uploaderWaits.empty()) return std::nullopt;
    return *uploaderWaits.begin();
}

// Reads the number after the first dash: "bytes=0-1398100" gives 1398101. A negative number can
// come through, so callers check the range of the result.
std::int64_t ResumableUploader::getNextByteIndexFromRangeHeader(const std::string& value) {
    const auto dash = value.find('-');
    if (value.empty() || dash == std::string::npos) return 0;
    const char* text = value.c_str() + dash + 1;
    char* end = nullptr;
    errno = 0;
    const long long last = std::strtoll(text, &end, 10);
    // LLONG_MAX is refused as well because adding 1 to it would overflow.
    if (end == text || errno == ERANGE || last == LLONG_MAX) return 0;
    return last + 1;
}

void ResumableUploader::addHeaders(const Headers& source, Headers& target) {
    for (const auto& [name, value] : source) target[name] = value;
}

std::int64_t ResumableUploader::getNextStartByteFromServer(const std::string& url, std::int64_t total) {
    Headers headers{{"Content-Range", "bytes */" + (total >= 1 ? std::to_string(total) : std::string("*"))}};
    const auto reply = synchronousSender_->send(url, headers, std::make_shared<Util::ByteArraySlice>());
    if (!reply) return kNoReply;
    if (reply->getStatusCode() == 308 || reply->getStatusCode() == 418)
        return getNextByteIndexFromRangeHeader(reply->header("Range"));
    // Any other status counts as nothing held, so the caller starts from byte 0.
    return 0;
}

// Doubles the delay before waiting, so a start of 1000 ms gives waits of 2, 4, 8, 16 and 32
// seconds. The next doubling, 64000, passes the ceiling and ends the retries without another
// probe.
std::int64_t ResumableUploader::sleepAndThenGetNextStartByte(const std::string& url, long& delay) {
    delay *= 2;
    if (delay > kRetryCeiling) {
        delay = -1;
        return kRetryLimit;
    }
    waitOnPlatformClock(static_cast<double>(delay) / 1000.0);
    return getNextStartByteFromServer(url, 0);
}

// A resumed upload blocks the caller during the probe. If that probe fails, only onError is
// called, because no state has been reported yet.
void ResumableUploader::send(const std::string& url, Headers headers, std::shared_ptr<Util::ByteArraySlice> data,
                             Callbacks callbacks, bool resume) {
    auto upload = std::make_shared<Upload>();
    upload->headers = std::move(headers);
    upload->data = data ? std::move(data) : std::make_shared<Util::ByteArraySlice>();
    upload->total = upload->data->length();
    upload->callbacks = std::move(callbacks);
    std::int64_t start = 0;
    if (!resume) {
        upload->url = url + "/resumable";
    } else {
        upload->url = url;
        start = getNextStartByteFromServer(url, upload->total);
        if (start == kNoReply) {
            upload->callbacks.onError(ErrorCode::NO_SERVER_RESPONSE);
            return;
        }
        if (start < 0 || start > upload->total) {
            upload->callbacks.onError(ErrorCode::INVALID_SERVER_STATE);
            return;
        }
    }
    upload->callbacks.onState(UploadState::UPLOADING);
    upload->callbacks.onProgress(upload->total, start, uploaderNow());
    startChunk(std::move(upload), start, kInitialRetryDelay);
}

void ResumableUploader::startChunk(std::shared_ptr<Upload> upload, std::int64_t start, long delay) {
    // Each chunk starts on a thread of its own; the starter waits until the transfer has started,
    // so the chunks of one upload stay strictly sequential.
    std::thread starter([this, upload = std::move(upload), start, delay]() mutable {
        performAsyncChunk(std::move(upload), start, delay);
    });
    starter.join();
}

void ResumableUploader::performAsyncChunk(std::shared_ptr<Upload> upload, std::int64_t start, long delay) {
    // With 3000000 bytes the chunks are 0-1398100, 1398101-2796201 and 2796202-2999999; the last
    // one is simply shorter.
    const std::int64_t length = std::min(chunkSize_, upload->total - start);
    // Slice offsets count from the start of the buffer, so the offset of the upload's own data is
    // added to the position.
    auto body = upload->data->slice(upload->data->offset() + start, length);
    Headers headers;
    addHeaders(upload->headers, headers);
    headers["Content-Range"] =
        "bytes " + std::to_string(start) + "-" + std::to_string(start + length - 1) + "/" + std::to_string(upload->total);
    auto progress = upload->callbacks.onProgress;
    const auto total = upload->total;
    // The sender counts bytes within this chunk, so start is added to report the position in the
    // whole body.
    auto handle = asynchronousSender_->send(
        upload->url, headers, body,
        [this, upload, start, length, delay](std::shared_ptr<Util::ResponseWrapper> reply) {
            handleReply(upload, start, length, delay, std::move(reply));
        },
        [progress, start, total](long long, long long sent, long long) { progress(total, start + sent, uploaderNow()); });
    // Each chunk has a new handle, so a receiver must replace the one it kept from the chunk
    // before.
    upload->callbacks.onHandle(handle);
}

void ResumableUploader::handleReply(std::shared_ptr<Upload> upload, std::int64_t start, std::int64_t length, long delay,
                                    std::shared_ptr<Util::ResponseWrapper> reply) {
    // This refers into the Upload, so it must not be used after upload has been moved into
    // startChunk.
    auto& callbacks = upload->callbacks;
    // A failed transfer is not retried: the receiver gets an empty reply and no state change.
    if (!reply) {
        callbacks.onResponse(nullptr);
        return;
    }
    const int status = reply->getStatusCode();
    if (status == 308 || status == 418) {
        const std::string range = reply->header("Range");
        // Without a Range header the whole chunk counts as accepted, unlike in a probe, where a
        // missing Range means byte 0.
        const std::int64_t next = range.empty() ? start + length : getNextByteIndexFromRangeHeader(range);
        const std::string location = reply->header("Location");
        if (!location.empty() && location != upload->url) {
            if (!uploaderIsHttps(location)) {
                callbacks.onState(UploadState::FAILED);
                callbacks.onError(ErrorCode::INVALID_SERVER_STATE);
                return;
            }
            // Later chunks and probes go to the new address, and the receiver learns it for a
            // later resume.
            upload->url = location;
            callbacks.onResumeURL(location);
        }
        // A position outside the body, or replies that hold back progress, must not loop for ever.
        upload->chunksWithoutProgress = next > start ? 0 : upload->chunksWithoutProgress + 1;
        if (next < 0 || next > upload->total || upload->chunksWithoutProgress >= kMaxChunksWithoutProgress) {
            callbacks.onState(UploadState::FAILED);
            callbacks.onError(ErrorCode::INVALID_SERVER_STATE);
            return;
        }
        callbacks.onProgress(upload->total, next, uploaderNow());
        // An accepted chunk puts the retry delay back to its initial value; only the 411 and 503
        // branch carries a grown delay forward.
        startChunk(std::move(upload), next, kInitialRetryDelay);
        return;
    }
    if (status == 411 || status == 503) {
        long nextDelay = delay;
        // Blocks the thread that delivered the reply for the whole wait and the probe.
        const std::int64_t next = sleepAndThenGetNextStartByte(upload->url, nextDelay);
        if (next == kRetryLimit) {
            callbacks.onState(UploadState::FAILED);
            callbacks.onError(ErrorCode::RETRY_LIMIT_REACHED);
            return;
        }
        if (next == kNoReply) {
            callbacks.onState(UploadState::FAILED);
            callbacks.onError(ErrorCode::NO_SERVER_RESPONSE);
            return;
        }
        if (next < 0 || next > upload->total) {
            callbacks.onState(UploadState::FAILED);
            callbacks.onError(ErrorCode::INVALID_SERVER_STATE);
            return;
        }
        startChunk(std::move(upload), next, nextDelay);
        return;
    }
    // Every remaining status ends here, error statuses included, so COMPLETED means that a final
    // reply arrived and the receiver must read its status.
    callbacks.onState(UploadState::COMPLETED);
    callbacks.onProgress(upload->total, upload->total, uploaderNow());
    callbacks.onResponse(std::move(reply));
}

}  // namespace KestrolanLP::ResumableUpload
