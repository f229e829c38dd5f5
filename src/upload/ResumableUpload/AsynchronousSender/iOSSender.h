#pragma once

#include <memory>
#include <mutex>

#include "src/upload/ResumableUpload/AsynchronousSender/Sender.h"

namespace platform {
class UrlSession;
}

namespace KestrolanLP::ResumableUpload::AsynchronousSender {

class iOSAsynchronousSenderSessionDelegate;

// The uploader's chunks as upload tasks of one URL session, made at the first send (and made again
// when the trusted authorities change).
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

}  // namespace KestrolanLP::ResumableUpload::AsynchronousSender
