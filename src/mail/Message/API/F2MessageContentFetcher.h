#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "src/mail/Message/Model/F2MessageIndexPath.h"

class F2MessageContent;
class F2MessageNotifications;
class F2MessageService;
class F2TransportReadyObserver;
class TarvoTransport;

// Fetches the content of one message and calls its completion once, on the main thread, when the
// content is there (from the device or the server). While the transport is down nothing is sent;
// every time it becomes ready again the fetcher asks once more, until the content arrives. A
// content error leaves it waiting. Once completed it can be started again; releasing it stops it.
class F2MessageContentFetcher : public std::enable_shared_from_this<F2MessageContentFetcher> {
public:
    using Completion = std::function<void(const std::shared_ptr<const F2MessageContent>& content)>;

    // Invalid-argument errors: "messageIndexPath cannot be nil" (no message id), "messageService
    // cannot be nil", "transport cannot be nil".
    static std::shared_ptr<F2MessageContentFetcher> fetcherWithMessageIndexPath(
        const F2MessageIndexPath& indexPath, const std::shared_ptr<F2MessageService>& service,
        const std::shared_ptr<TarvoTransport>& transport);
    F2MessageContentFetcher(F2MessageIndexPath indexPath, const std::shared_ptr<F2MessageService>& service,
                            const std::shared_ptr<TarvoTransport>& transport);
    ~F2MessageContentFetcher();

    // `options` are those of the service's content request. A logic error "already started" while a
    // completion is pending; an invalid-argument error "completion cannot be nil".
    void startWithCompletion(Completion completion, unsigned options);
    bool isPending() const;
    const F2MessageIndexPath& messageIndexPath() const { return indexPath_; }
    std::string description() const;

private:
    void request() const;
    void stopObserving();

    const F2MessageIndexPath indexPath_;
    const std::weak_ptr<F2MessageService> service_;
    const std::weak_ptr<TarvoTransport> transport_;
    const std::shared_ptr<F2MessageNotifications> notifications_;
    const std::shared_ptr<int> contentToken_ = std::make_shared<int>(0);
    mutable std::mutex mutex_;  // guards every field below
    Completion completion_;
    unsigned options_ = 0;
    std::shared_ptr<F2TransportReadyObserver> transportObserver_;
    bool observingContent_ = false;
};
