/*
 * Declares the delegate that serves the tasks of one session. The sender files a task's blocks
 * with attach, the callbacks add to that entry as the reply comes in, and completion takes it out
 * again. Task numbers are unique only within a session, so each session needs a delegate object of
 * its own.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "platform/network/UrlSessionDelegate.h"

namespace KestrolanLP::ResumableUpload::AsynchronousSender {

// Keeps, per task, the completion, progress and error blocks and the reply received so far; asks
// the connection validator about every server-trust challenge.
class iOSAsynchronousSenderSessionDelegate : public platform::UrlSessionDelegate {
public:
    // One task's entry: three functions set by the sender, and the reply gathered so far. Each
    // function is checked before it is called, so it may be left empty.
    struct Blocks {
        std::function<void(const platform::HttpUrlResponse&, const platform::Data&)> completion;
        std::function<void(long long, long long, long long)> progress;
        std::function<void(const platform::Error&)> error;
        std::optional<platform::HttpUrlResponse> response;
        platform::Data data;
    };

    // Attaching a number again replaces its entry, including the data gathered so far.
    void attach(std::uint64_t task, Blocks blocks);

    platform::AuthChallengeDisposition didReceiveChallenge(platform::UrlSession&, platform::UrlSessionTask& task,
                                                           const platform::AuthenticationChallenge& challenge) override;
    void didReceiveResponse(platform::UrlSession&, platform::UrlSessionTask& task, const platform::HttpUrlResponse& response) override;
    void didReceiveData(platform::UrlSession&, platform::UrlSessionTask& task, const std::uint8_t* bytes, std::size_t size) override;
    void didSendBodyData(platform::UrlSession&, platform::UrlSessionTask& task, std::int64_t now, std::int64_t sent,
                         std::int64_t expected) override;
    void didCompleteWithError(platform::UrlSession&, platform::UrlSessionTask& task,
                              const std::optional<platform::Error>& error) override;

private:
    std::mutex blocksMutex_;  // guards blocks_
    std::map<std::uint64_t, Blocks> blocks_;
};

}  // namespace KestrolanLP::ResumableUpload::AsynchronousSender
