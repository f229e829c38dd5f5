#include "platform/network/UrlSession.h"

#include "platform/network/UrlSessionDelegate.h"
#include "platform/network/UrlSessionTask.h"

namespace platform {

std::shared_ptr<UrlSession> UrlSession::create(UrlSessionConfiguration configuration,
                                               std::shared_ptr<UrlSessionDelegate> delegate,
                                               std::shared_ptr<dispatch::Queue> delegateQueue) {
    return std::make_shared<UrlSession>(std::move(configuration), std::move(delegate), std::move(delegateQueue));
}

UrlSession::UrlSession(UrlSessionConfiguration configuration, std::shared_ptr<UrlSessionDelegate> delegate,
                       std::shared_ptr<dispatch::Queue> delegateQueue)
    : configuration_(std::move(configuration)), delegateQueue_(std::move(delegateQueue)), delegate_(std::move(delegate)) {}

UrlSession::~UrlSession() = default;

std::shared_ptr<UrlSessionTask> UrlSession::uploadTask(UrlRequest request) {
    std::lock_guard lock(sessionMutex_);
    auto task = std::make_shared<UrlSessionTask>(weak_from_this(), std::move(request), nextIdentifier_++);
    if (invalidated_) task->cancel();
    std::erase_if(tasks_, [](const auto& weak) { return weak.expired(); });
    tasks_.push_back(task);
    return task;
}

std::shared_ptr<UrlSessionTask> UrlSession::dataTask(UrlRequest request, UrlDataTaskCompletion completion) {
    auto task = uploadTask(std::move(request));
    task->setCompletion(std::move(completion));
    return task;
}

void UrlSession::setUrlCache(std::shared_ptr<UrlCache> cache) {
    std::lock_guard lock(sessionMutex_);
    urlCache_ = std::move(cache);
}

std::shared_ptr<UrlCache> UrlSession::urlCache() const {
    std::lock_guard lock(sessionMutex_);
    return urlCache_;
}

std::shared_ptr<UrlSessionDelegate> UrlSession::delegate() const {
    std::lock_guard lock(sessionMutex_);
    return delegate_;
}

void UrlSession::finishTasksAndInvalidate() {
    std::vector<std::shared_ptr<UrlSessionTask>> running;
    {
        std::lock_guard lock(sessionMutex_);
        invalidated_ = true;
        for (const auto& weak : tasks_)
            if (auto task = weak.lock()) running.push_back(std::move(task));
    }
    for (const auto& task : running) task->join();
    std::lock_guard lock(sessionMutex_);
    delegate_.reset();
}

}  // namespace platform
