/*
 * Looks up a list of embed codes one after another and fills in each attachment from the service's
 * reply. step picks the next non-empty code and starts a web request, lookedUp parses the answer
 * and posts step to the main queue again, until the list is used up or a cancel is seen. Only then
 * is the list published and the operation finished, so the shared index and list carry the walk
 * from one turn to the next.
 */
#include "src/news/Model/Media/F2NewsKestrolanMultimediaRequest.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Url.h"
#include "platform/network/UrlRequest.h"
#include "src/news/Model/Media/F2GenericWebRequest.h"
#include "src/news/Model/Media/F2NewsMediaServiceSettings.h"

std::shared_ptr<F2NewsKestrolanMultimediaRequest> F2NewsKestrolanMultimediaRequest::create(std::optional<std::string> baseUrl) {
    return std::make_shared<F2NewsKestrolanMultimediaRequest>(baseUrl ? *baseUrl
                                                                      : F2NewsMediaServiceSettings::multimediaServiceBaseUrl());
}

F2NewsKestrolanMultimediaRequest::F2NewsKestrolanMultimediaRequest(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

void F2NewsKestrolanMultimediaRequest::addKestrolanId(const std::string& kestrolanId, const std::string& tagId) {
    F2NewsMultimediaAttachment attachment(kestrolanId, tagId);
    std::lock_guard lock(attachmentsMutex_);
    pending_.push_back(std::move(attachment));
}

// Has no value until the walk has ended; the copy is taken under the lock.
std::optional<std::vector<F2NewsMultimediaAttachment>> F2NewsKestrolanMultimediaRequest::multimediaAttachments() const {
    std::lock_guard lock(attachmentsMutex_);
    return multimediaAttachments_;
}

void F2NewsKestrolanMultimediaRequest::start() {
    startRequest();
    step();
}

void F2NewsKestrolanMultimediaRequest::step() {
    std::unique_lock lock(attachmentsMutex_);
    // Lets go of the lookup just finished. This also breaks the ring in which this object holds
    // the request, and the request's completion block holds this object.
    webRequest_.reset();
    // Looked at between lookups, so a cancel made during a lookup takes effect once that lookup
    // has reported back.
    if (isCancelled()) {
        multimediaAttachments_.reset();
        pending_.clear();
        lock.unlock();
        finishRequest();
        return;
    }
    while (next_ < pending_.size() && pending_[next_].kestrolanId().empty()) ++next_;
    // With the codes "a", "" and "b", the indices looked up are 0 and 2; next_ is then 3 and the
    // three attachments are published in their original order. The lock is released before
    // finishRequest, as a completion block may call multimediaAttachments().
    if (next_ >= pending_.size()) {
        multimediaAttachments_ = pending_;
        pending_.clear();
        lock.unlock();
        finishRequest();
        return;
    }
    const std::size_t index = next_++;
    auto self = std::static_pointer_cast<F2NewsKestrolanMultimediaRequest>(shared_from_this());
    // A prefix test at position 0, which an empty base URL fails too.
    if (baseUrl_.rfind("https://", 0) != 0) {
        // Nothing goes out in the clear: the lookup fails as unsupported and the walk goes on.
        lock.unlock();
        setError(platform::Error(platform::kUrlErrorDomain, platform::UrlErrorUnsupportedURL));
        platform::dispatch::Queue::main()->async([self] { self->step(); });
        return;
    }
    auto request = F2GenericWebRequest::create();
    // Encoded so that characters such as & or # in a code stay part of the parameter's value.
    request->setRequestURL(baseUrl_ + "/apps/get_by_embedcode_p?embedcode=" + platform::Url::percentEncode(pending_[index].kestrolanId()));
    webRequest_ = request;
    lock.unlock();
    // The block sits inside the request, so a strong pointer to that request would keep it alive
    // for good. webRequest_ is what holds it during the load.
    std::weak_ptr<F2GenericWebRequest> weakRequest = request;
    request->setCompletionBlock([self, index, weakRequest] {
        if (auto finished = weakRequest.lock()) self->lookedUp(index, finished);
    });
    request->start();
}

void F2NewsKestrolanMultimediaRequest::lookedUp(std::size_t index, const std::shared_ptr<F2GenericWebRequest>& request) {
    // The operation's error is that of the last lookup, also when it had none.
    std::optional<platform::Error> error = request->error();
    const auto body = request->receivedBody();
    {
        std::lock_guard lock(attachmentsMutex_);
        // An empty reply without an error is not parsed: the attachment stays unresolved and no
        // error is set.
        if (!error && body && !body->empty() && index < pending_.size())
            error = pending_[index].parseReply(std::string_view(reinterpret_cast<const char*>(body->data()), body->size()));
    }
    setError(error);
    auto self = std::static_pointer_cast<F2NewsKestrolanMultimediaRequest>(shared_from_this());
    // Posted, not called directly: this runs inside the request's completion block, and step
    // releases that request.
    platform::dispatch::Queue::main()->async([self] { self->step(); });
}
