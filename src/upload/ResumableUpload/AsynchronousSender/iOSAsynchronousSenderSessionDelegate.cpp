/*
 * Gathers each task's reply under its task number and, when the task ends, hands the result to at
 * most one closing block: completion, error, or neither after a cancel. A task has to be attached
 * before it is resumed, since callbacks for an unknown number are dropped. The mutex covers the
 * map only; blocks are taken out and called after it is released, so a block may start another
 * transfer, and with it attach, without a deadlock.
 */
#include "src/upload/ResumableUpload/AsynchronousSender/iOSAsynchronousSenderSessionDelegate.h"

#include "platform/network/UrlSessionTask.h"
#include "src/upload/ResumableUpload/UploadChallenge.h"

namespace KestrolanLP::ResumableUpload::AsynchronousSender {

void iOSAsynchronousSenderSessionDelegate::attach(std::uint64_t task, Blocks blocks) {
    std::lock_guard lock(blocksMutex_);
    blocks_[task] = std::move(blocks);
}

platform::AuthChallengeDisposition iOSAsynchronousSenderSessionDelegate::didReceiveChallenge(
    platform::UrlSession&, platform::UrlSessionTask& task, const platform::AuthenticationChallenge& challenge) {
    return uploadChallengeDisposition(challenge, task.currentRequest().url);
}

void iOSAsynchronousSenderSessionDelegate::didReceiveResponse(platform::UrlSession&, platform::UrlSessionTask& task,
                                                              const platform::HttpUrlResponse& response) {
    std::lock_guard lock(blocksMutex_);
    if (const auto it = blocks_.find(task.taskIdentifier()); it != blocks_.end()) it->second.response = response;
}

void iOSAsynchronousSenderSessionDelegate::didReceiveData(platform::UrlSession&, platform::UrlSessionTask& task,
                                                          const std::uint8_t* bytes, std::size_t size) {
    std::lock_guard lock(blocksMutex_);
    // A body may come in several pieces; they are joined in the order of arrival.
    if (const auto it = blocks_.find(task.taskIdentifier()); it != blocks_.end())
        it->second.data.insert(it->second.data.end(), bytes, bytes + size);
}

void iOSAsynchronousSenderSessionDelegate::didSendBodyData(platform::UrlSession&, platform::UrlSessionTask& task,
                                                           std::int64_t now, std::int64_t sent, std::int64_t expected) {
    std::function<void(long long, long long, long long)> progress;
    {
        std::lock_guard lock(blocksMutex_);
        // Copied, not moved, because progress is reported repeatedly for one task.
        if (const auto it = blocks_.find(task.taskIdentifier()); it != blocks_.end()) progress = it->second.progress;
    }
    if (progress) progress(now, sent, expected);
}

void iOSAsynchronousSenderSessionDelegate::didCompleteWithError(platform::UrlSession&, platform::UrlSessionTask& task,
                                                                const std::optional<platform::Error>& error) {
    Blocks blocks;
    {
        std::lock_guard lock(blocksMutex_);
        const auto it = blocks_.find(task.taskIdentifier());
        if (it == blocks_.end()) return;
        blocks = std::move(it->second);
        // The entry goes before any block runs, and for a cancelled task too, so whatever the
        // blocks hold is released and a second completion for this number would find nothing.
        blocks_.erase(it);
    }
    // A transfer cancelled through its handle (pause or cancel) ends without any callback.
    if (error && error->code == platform::UrlErrorCancelled) return;
    if (error) {
        if (blocks.error) blocks.error(*error);
        return;
    }
    // When no response was recorded, completion gets a default-made one.
    if (blocks.completion) blocks.completion(blocks.response.value_or(platform::HttpUrlResponse{}), blocks.data);
}

}  // namespace KestrolanLP::ResumableUpload::AsynchronousSender
