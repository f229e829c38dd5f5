#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2MessageQuery.h"

class F2MessageMailboxTarvoQ;
class F2MessageNotifications;
class F2MessageService;
class F2TransportReadyObserver;
class TarvoTransport;

// One per account: while switched on, downloads the content of the account's inbox messages that
// have none, in batches of 10, unread messages first, newest first. Switching on and every message
// update and the transport becoming ready again start a cycle; a trigger during a cycle runs one more pass once it ends. A failed batch
// waits for the next trigger; messages the server did not return are marked and passed over.
class F2MessageContentBackgroundDownloader : public std::enable_shared_from_this<F2MessageContentBackgroundDownloader> {
public:
    static constexpr int kBatchSize = 10;

    F2MessageContentBackgroundDownloader(std::weak_ptr<F2MessageService> service,
                                         std::shared_ptr<F2MessageMailboxTarvoQ> inbox,
                                         std::shared_ptr<F2MessageNotifications> notifications,
                                         std::weak_ptr<TarvoTransport> transport = {});
    ~F2MessageContentBackgroundDownloader();

    void setShouldBackgroundDownloadMessageContent(bool value);
    bool shouldBackgroundDownloadMessageContent() const;
    // The trigger.
    void backgroundDownloadMessageContent();
    // The next batch: unread messages lacking content, else read ones (possibly none).
    std::vector<F2MessageHeader::Ptr> messagesToBackgroundDownload(int batchSize) const;

    bool currentlyDownloadingMessages() const;
    int numberOfMessagesDownloadedThisSession() const;

private:
    void runBatch();
    void endCycle();

    const std::weak_ptr<F2MessageService> service_;
    const std::shared_ptr<F2MessageMailboxTarvoQ> inbox_;
    const std::shared_ptr<F2MessageNotifications> notifications_;
    const std::weak_ptr<TarvoTransport> transport_;
    const std::shared_ptr<int> observerToken_ = std::make_shared<int>(0);
    std::shared_ptr<F2TransportReadyObserver> transportObserver_;
    mutable std::mutex mutex_;  // guards every field below
    bool shouldDownload_ = false;
    bool registeredObservers_ = false;
    bool currentlyDownloading_ = false;
    bool hasPendingMessagesToDownload_ = false;
    int downloadedThisSession_ = 0;
};
