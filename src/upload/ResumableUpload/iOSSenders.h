#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "platform/network/UrlSessionDelegate.h"
#include "src/upload/ResumableUpload/Senders.h"

namespace platform {
class UrlSession;
}

namespace KestrolanLP::ResumableUpload {

// The uploader's probes over the platform's synchronous URL loading. Every failure is no reply.
class iOSSynchronousSender : public SynchronousSender {
public:
    std::shared_ptr<Util::ResponseWrapper> send(const std::string& url, Headers headers,
                                                std::shared_ptr<Util::ByteArraySlice> body) override;
};

namespace AsynchronousSender {

// One chunk's transfer; pausing is cancelling (a paused upload goes on by a probe and a new chunk).
class iOSHandle : public Handle {
public:
    explicit iOSHandle(std::shared_ptr<platform::UrlSessionTask> task) : task_(std::move(task)) {}
    void pause() override;
    void resume() override {}
    void cancel() override;

private:
    std::shared_ptr<platform::UrlSessionTask> task_;
};

class iOSAsynchronousSenderSessionDelegate;

// The uploader's chunks as upload tasks of one URL session, made at the first send.
class iOSSender : public Sender {
public:
    ~iOSSender() override;
    std::shared_ptr<Handle> send(const std::string& url, Headers headers, std::shared_ptr<Util::ByteArraySlice> body,
                                 std::function<void(std::shared_ptr<Util::ResponseWrapper>)> onResponse,
                                 std::function<void(long long, long long, long long)> onProgress) override;
    void createURLSessionIfRequired();

private:
    std::mutex sessionMutex_;  // guards session_ and sessionDelegate_
    std::shared_ptr<platform::UrlSession> session_;
    std::shared_ptr<iOSAsynchronousSenderSessionDelegate> sessionDelegate_;
};

// Keeps, per task, the completion, progress and error blocks and the reply received so far; asks
// the connection validator about every server-trust challenge.
class iOSAsynchronousSenderSessionDelegate : public platform::UrlSessionDelegate {
public:
    struct Blocks {
        std::function<void(const platform::HttpUrlResponse&, const platform::Data&)> completion;
        std::function<void(long long, long long, long long)> progress;
        std::function<void(const platform::Error&)> error;
        std::optional<platform::HttpUrlResponse> response;
        platform::Data data;
    };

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

}  // namespace AsynchronousSender

// The platform's server-trust answer for the upload channel: the connection validator's deny-list
// on top of the verification against the configured authorities.
platform::AuthChallengeDisposition uploadChallengeDisposition(const platform::AuthenticationChallenge& challenge,
                                                              const std::string& url);

}  // namespace KestrolanLP::ResumableUpload
