/*
 * Sends each body as an upload task on a shared session and brings both endings back through the
 * same onResponse, with null for an error. Session and delegate are made at the first send and
 * replaced as a pair, under the mutex, when the authorities file changes. A send works on its own
 * copies of both pointers, so a replacement made meanwhile does not disturb it.
 */
#include "src/upload/ResumableUpload/AsynchronousSender/iOSSender.h"

#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionTask.h"
#include "src/upload/ResumableUpload/AsynchronousSender/iOSAsynchronousSenderSessionDelegate.h"
#include "src/upload/ResumableUpload/AsynchronousSender/iOSHandle.h"
#include "src/upload/ResumableUpload/SenderRequests.h"
#include "src/upload/TarvoWidebandSettings.h"

namespace KestrolanLP::ResumableUpload::AsynchronousSender {

iOSSender::~iOSSender() {
    std::shared_ptr<platform::UrlSession> session;
    {
        std::lock_guard lock(sessionMutex_);
        session = std::move(session_);
    }
    // Lets running tasks finish instead of cutting them off, so onResponse may still be called
    // after the sender is gone.
    if (session) session->finishTasksAndInvalidate();
}

void iOSSender::createURLSessionIfRequired() {
    std::lock_guard lock(sessionMutex_);
    // The trusted authorities are a setting: a session made under others is replaced (its running
    // tasks keep it until they end).
    const std::string caFile = TarvoWidebandSettings::uploadCaFile();
    if (session_ && session_->configuration().caFile == caFile) return;
    // A new session counts its tasks afresh, so sharing the old delegate could mix up two tasks
    // with the same number.
    sessionDelegate_ = std::make_shared<iOSAsynchronousSenderSessionDelegate>();
    session_ = platform::UrlSession::create({caFile}, sessionDelegate_);
}

std::shared_ptr<Handle> iOSSender::send(const std::string& url, Headers headers, std::shared_ptr<Util::ByteArraySlice> body,
                                        std::function<void(std::shared_ptr<Util::ResponseWrapper>)> onResponse,
                                        std::function<void(long long, long long, long long)> onProgress) {
    createURLSessionIfRequired();
    std::shared_ptr<platform::UrlSession> session;
    std::shared_ptr<iOSAsynchronousSenderSessionDelegate> delegate;
    {
        std::lock_guard lock(sessionMutex_);
        session = session_;
        delegate = sessionDelegate_;
    }
    auto task = session->uploadTask(senderRequest(url, headers, body));
    iOSAsynchronousSenderSessionDelegate::Blocks blocks;
    // Capturing body keeps the bytes alive until the task's blocks are dropped.
    blocks.completion = [onResponse, body](const platform::HttpUrlResponse& response, const platform::Data& data) {
        onResponse(wrapURLResponse(response, data));
    };
    blocks.progress = std::move(onProgress);
    blocks.error = [onResponse](const platform::Error&) { onResponse(nullptr); };
    // Attached before resume(): an early callback would otherwise find no entry and its part of
    // the reply would be lost.
    delegate->attach(task->taskIdentifier(), std::move(blocks));
    task->resume();
    return std::make_shared<iOSHandle>(task);
}

}  // namespace KestrolanLP::ResumableUpload::AsynchronousSender
