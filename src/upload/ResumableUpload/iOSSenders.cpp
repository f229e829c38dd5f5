/*
 * Sends the uploader's requests through the platform, blocking for probes and as session upload
 * tasks for chunks. For a chunk, iOSSender registers callbacks with the session delegate under the
 * task's identifier and then starts the task. The delegate gathers response and data in that entry
 * until completion removes it and calls the uploader back. One mutex guards the session with its
 * delegate, another the entries, and callbacks run with neither held. Both paths use the same CA
 * file setting and the same challenge check.
 */
#include "src/upload/ResumableUpload/iOSSenders.h"

#include "platform/foundation/Url.h"
#include "platform/network/UrlConnection.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionTask.h"
#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"
#include "src/upload/ResumableUpload/ByteArraySlice.h"
#include "src/upload/ResumableUpload/ResponseWrapper.h"
#include "src/upload/TarvoWidebandSettings.h"

namespace KestrolanLP::ResumableUpload {

namespace {

platform::UrlRequest senderRequest(const std::string& url, const Headers& headers, const std::shared_ptr<Util::ByteArraySlice>& body) {
    platform::UrlRequest request;
    request.url = url;
    request.method = "POST";
    request.timeoutInterval = 20.0;
    for (const auto& header : headers) request.headers.push_back(header);
    // Tests the whole buffer, whereas the length set below is that of the slice. For a slice at
    // offset 1398101 the body pointer starts that many bytes into the buffer, which bodyOwner
    // keeps alive.
    if (body && body->dataLength() != 0) {
        request.body = body->data() + body->offset();
        request.bodyLength = static_cast<std::size_t>(body->length());
        request.bodyOwner = body->buffer();  // the bytes are not copied
    }
    return request;
}

std::shared_ptr<Util::ResponseWrapper> senderWrap(const platform::HttpUrlResponse& response, const platform::Data& body) {
    // Without a positive status there was no HTTP reply, and the uploader expects an empty
    // reference for that.
    if (response.statusCode <= 0) return nullptr;
    return std::make_shared<Util::ResponseWrapper>(response.statusCode, body,
                                                   std::map<std::string, std::string>(response.allHeaderFields.begin(),
                                                                                      response.allHeaderFields.end()));
}

}  // namespace

// Shared by probes and chunks so that both get the same answer. A URL that does not parse reaches
// the validator as a null pointer.
platform::AuthChallengeDisposition uploadChallengeDisposition(const platform::AuthenticationChallenge& challenge,
                                                              const std::string& url) {
    const auto parsed = platform::Url::parse(url);
    return TarvoConnectionCertificateValidator::actionForChallenge(challenge, parsed ? &*parsed : nullptr);
}

std::shared_ptr<Util::ResponseWrapper> iOSSynchronousSender::send(const std::string& url, Headers headers,
                                                                  std::shared_ptr<Util::ByteArraySlice> body) {
    // The request only points at the body's bytes; the body parameter lives until the blocking
    // call has returned.
    const auto request = senderRequest(url, headers, body);
    platform::HttpUrlResponse response;
    std::optional<platform::Error> error;
    // Probes meet the same deny-list as chunks.
    const auto data = platform::UrlConnection::sendSynchronousRequest(
        request, &response, &error, TarvoWidebandSettings::uploadCaFile(),
        [url](const platform::AuthenticationChallenge& challenge) { return uploadChallengeDisposition(challenge, url); });
    // An error and missing data look alike to the uploader, which reports either as no server
    // response.
    if (error || !data) return nullptr;
    return senderWrap(response, *data);
}

namespace AsynchronousSender {

// Pausing cancels the task instead of suspending it. No reply then reaches the uploader, so its
// chain of chunks stops here.
void iOSHandle::pause() { task_->cancel(); }
void iOSHandle::cancel() { task_->cancel(); }

iOSSender::~iOSSender() {
    std::shared_ptr<platform::UrlSession> session;
    {
        std::lock_guard lock(sessionMutex_);
        // Taken out under the lock so that the session is invalidated without holding the mutex.
        session = std::move(session_);
    }
    if (session) session->finishTasksAndInvalidate();
}

void iOSSender::createURLSessionIfRequired() {
    std::lock_guard lock(sessionMutex_);
    // The trusted authorities are a setting: a session made under others is replaced (its running
    // tasks keep it until they end).
    const std::string caFile = TarvoWidebandSettings::uploadCaFile();
    if (session_ && session_->configuration().caFile == caFile) return;
    // Each session gets a delegate of its own, so task identifiers from an old and a new session
    // never meet in one map.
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
        // Both are copied under one lock so that they belong together even if another thread
        // replaces the session meanwhile.
        std::lock_guard lock(sessionMutex_);
        session = session_;
        delegate = sessionDelegate_;
    }
    auto task = session->uploadTask(senderRequest(url, headers, body));
    iOSAsynchronousSenderSessionDelegate::Blocks blocks;
    // Capturing the body keeps the slice alive as long as the completion block exists.
    blocks.completion = [onResponse, body](const platform::HttpUrlResponse& response, const platform::Data& data) {
        onResponse(senderWrap(response, data));
    };
    blocks.progress = std::move(onProgress);
    blocks.error = [onResponse](const platform::Error&) { onResponse(nullptr); };
    // Must come before resume: events for a task without an entry are dropped, and its onResponse
    // would never be called.
    delegate->attach(task->taskIdentifier(), std::move(blocks));
    task->resume();
    return std::make_shared<iOSHandle>(task);
}

void iOSAsynchronousSenderSessionDelegate::attach(std::uint64_t task, Blocks blocks) {
    std::lock_guard lock(blocksMutex_);
    blocks_[task] = std::move(blocks);
}

// Judges the URL of the task's current request, not the one first passed to send.
platform::AuthChallengeDisposition iOSAsynchronousSenderSessionDelegate::didReceiveChallenge(
    platform::UrlSession&, platform::UrlSessionTask& task, const platform::AuthenticationChallenge& challenge) {
    return uploadChallengeDisposition(challenge, task.currentRequest().url);
}

// Only stored here; it is handed on when the task completes.
void iOSAsynchronousSenderSessionDelegate::didReceiveResponse(platform::UrlSession&, platform::UrlSessionTask& task,
                                                              const platform::HttpUrlResponse& response) {
    std::lock_guard lock(blocksMutex_);
    if (const auto it = blocks_.find(task.taskIdentifier()); it != blocks_.end()) it->second.response = response;
}

// Data may arrive in several pieces, so each is appended to what the entry already holds.
void iOSAsynchronousSenderSessionDelegate::didReceiveData(platform::UrlSession&, platform::UrlSessionTask& task,
                                                          const std::uint8_t* bytes, std::size_t size) {
    std::lock_guard lock(blocksMutex_);
    if (const auto it = blocks_.find(task.taskIdentifier()); it != blocks_.end())
        it->second.data.insert(it->second.data.end(), bytes, bytes + size);
}

void iOSAsynchronousSenderSessionDelegate::didSendBodyData(platform::UrlSession&, platform::UrlSessionTask& task,
                                                           std::int64_t now, std::int64_t sent, std::int64_t expected) {
    // Copied under the lock and called after it is released, so a slow receiver does not hold up
    // other tasks.
    std::function<void(long long, long long, long long)> progress;
    {
        std::lock_guard lock(blocksMutex_);
        if (const auto it = blocks_.find(task.taskIdentifier()); it != blocks_.end()) progress = it->second.progress;
    }
    if (progress) progress(now, sent, expected);
}

// Ends a task. Removing the entry before any callback means that a second completion for the same
// task finds nothing and returns.
void iOSAsynchronousSenderSessionDelegate::didCompleteWithError(platform::UrlSession&, platform::UrlSessionTask& task,
                                                                const std::optional<platform::Error>& error) {
    Blocks blocks;
    {
        std::lock_guard lock(blocksMutex_);
        const auto it = blocks_.find(task.taskIdentifier());
        if (it == blocks_.end()) return;
        // The entry is moved out so the callbacks run unlocked. A completion may make the uploader
        // start the next chunk on another thread and join it; that thread calls attach, which
        // needs this mutex, so holding it here would deadlock.
        blocks = std::move(it->second);
        blocks_.erase(it);
    }
    // A transfer cancelled through its handle (pause or cancel) ends without any callback.
    if (error && error->code == platform::UrlErrorCancelled) return;
    if (error) {
        if (blocks.error) blocks.error(*error);
        return;
    }
    // If no response was stored, a default one goes to senderWrap, which decides by its status
    // code whether there was a reply.
    if (blocks.completion) blocks.completion(blocks.response.value_or(platform::HttpUrlResponse{}), blocks.data);
}

}  // namespace AsynchronousSender
}  // namespace KestrolanLP::ResumableUpload
