/*
 * Loads one URL with a GET request and keeps the body for the caller to read afterwards. start
 * posts openConnection to the main queue, the session's delegate passes its callbacks on to the
 * request there, and the bytes gather in a buffer that end turns into the received body. Failure,
 * cancel and success all leave through end, which publishes the result before it reports the
 * operation finished.
 */
#include "src/news/Model/Media/F2GenericWebRequest.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Url.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionDelegate.h"
#include "platform/network/UrlSessionTask.h"
#include "src/news/Model/Media/F2NewsMediaServiceSettings.h"
#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"

// Hands the connection's calls (on the main queue) to the request while it lives.
class F2GenericWebRequest::Delegate : public platform::UrlSessionDelegate {
public:
    explicit Delegate(std::weak_ptr<F2GenericWebRequest> request) : request_(std::move(request)) {}
    platform::AuthChallengeDisposition didReceiveChallenge(platform::UrlSession&, platform::UrlSessionTask& task,
                                                           const platform::AuthenticationChallenge& challenge) override {
        const auto url = platform::Url::parse(task.currentRequest().url);
        return TarvoConnectionCertificateValidator::actionForChallenge(challenge, url ? &*url : nullptr);
    }
    void didReceiveResponse(platform::UrlSession&, platform::UrlSessionTask&, const platform::HttpUrlResponse&) override {
        if (auto request = request_.lock()) request->didReceiveResponse();
    }
    void didReceiveData(platform::UrlSession&, platform::UrlSessionTask&, const std::uint8_t* bytes, std::size_t length) override {
        if (auto request = request_.lock()) request->didReceiveData(bytes, length);
    }
    void didCompleteWithError(platform::UrlSession&, platform::UrlSessionTask&, const std::optional<platform::Error>& error) override {
        if (auto request = request_.lock()) request->didComplete(error);
    }

private:
    // Weak because the request holds the session and the session is given this delegate: a strong
    // pointer could close a ring and keep the request's destructor, which cancels the task, from
    // running.
    std::weak_ptr<F2GenericWebRequest> request_;
};

F2GenericWebRequest::~F2GenericWebRequest() {
    if (task_) task_->cancel();
}

std::optional<platform::Data> F2GenericWebRequest::receivedBody() const {
    // Returns a copy made under the lock, since the caller may be on another thread than the one
    // that runs end.
    std::lock_guard lock(bodyMutex_);
    return receivedBody_;
}

void F2GenericWebRequest::start() {
    // The connection's calls come on the main thread; a request cancelled before it started still
    // opens its connection and notices the cancel at the first data.
    auto self = std::static_pointer_cast<F2GenericWebRequest>(shared_from_this());
    startRequest();
    // The captured pointer keeps the request alive until the connection is opened. After that the
    // delegate holds it only weakly, so the owner must keep it until it finishes.
    platform::dispatch::Queue::main()->async([self] { self->openConnection(); });
}

void F2GenericWebRequest::openConnection() {
    // Ends with no body at all, which a caller can tell from the empty data of a failed or
    // cancelled load.
    if (!platform::Url::parse(requestURL_)) {
        setError(platform::Error(kNoConnectionDomain, 1));
        end(std::nullopt);
        return;
    }
    platform::UrlRequest request;
    request.url = requestURL_;
    request.method = "GET";
    request.timeoutInterval = 60;
    mutableReceivedData_.emplace();
    auto self = std::static_pointer_cast<F2GenericWebRequest>(shared_from_this());
    urlConnection_ = platform::UrlSession::create({F2NewsMediaServiceSettings::mediaCaFile()}, std::make_shared<Delegate>(self),
                                                  platform::dispatch::Queue::main());
    task_ = urlConnection_->uploadTask(std::move(request));
    task_->resume();
}

void F2GenericWebRequest::didReceiveResponse() {
    // A new response starts the body over: if 100 bytes had come before it, they are dropped and
    // not mixed with what follows.
    if (mutableReceivedData_) mutableReceivedData_->clear();
}

void F2GenericWebRequest::didReceiveData(const std::uint8_t* bytes, std::size_t length) {
    // Callbacks can still arrive after the cancel below has ended the request; without this check,
    // and the same one in didComplete, the operation could finish twice.
    if (ended_) return;
    if (isCancelled()) {
        task_->cancel();
        end(platform::Data{});
        return;
    }
    if (mutableReceivedData_) mutableReceivedData_->insert(mutableReceivedData_->end(), bytes, bytes + length);
}

void F2GenericWebRequest::didComplete(const std::optional<platform::Error>& error) {
    if (ended_) return;
    if (error) {
        setError(*error);
        end(platform::Data{});
        return;
    }
    end(mutableReceivedData_.value_or(platform::Data{}));
}

void F2GenericWebRequest::end(std::optional<platform::Data> body) {
    // The order matters: the flag shuts out late callbacks, the body is stored before
    // finishRequest so that a completion block can read it, and the lock is released by then
    // because receivedBody() takes it too.
    ended_ = true;
    mutableReceivedData_.reset();
    {
        std::lock_guard lock(bodyMutex_);
        receivedBody_ = std::move(body);
    }
    task_.reset();
    urlConnection_.reset();
    finishRequest();
}
