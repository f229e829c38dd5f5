#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <json/value.h>

#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/upload/F2FileUploadService.h"

class F2MessageMailboxTarvoQ;
class F2MessageNotifications;
namespace platform {
class Notification;
namespace dispatch {
class Queue;
}
}  // namespace platform

// Sends a draft of an unsent mailbox whose uploads are done; the message service implements it.
class F2MessageSendProtocol {
public:
    virtual ~F2MessageSendProtocol() = default;
    virtual void sendMessage(const std::shared_ptr<const F2DraftMessage>& message) = 0;
};

// The link that ties an upload to the message it is attached to: {"app":"MSG","owner","messageId"};
// equal by owner and message id, hashed by the message id (so equal links hash alike).
class F2MessageFileUploadLink : public F2FileUploadDocumentLink {
public:
    static constexpr const char* kApp = "MSG";
    static std::shared_ptr<const F2MessageFileUploadLink> uploadLinkWithMessageIndexPath(const F2MessageIndexPath& path);
    F2MessageFileUploadLink(std::int32_t owner, std::string messageId) : owner_(owner), messageId_(std::move(messageId)) {}
    // None unless the object names "MSG" with a numeric owner and a message id.
    static std::shared_ptr<const F2MessageFileUploadLink> fromJSONObject(const Json::Value& json);
    // Lets saved uploads rebuild their message links (before the upload service loads them).
    static void registerUploadLinkClass();
    std::string app() const override { return kApp; }
    Json::Value jsonObject() const override;
    bool isEqual(const F2FileUploadDocumentLink& other) const override;
    std::size_t hash() const { return std::hash<std::string>{}(messageId_); }

private:
    const std::int32_t owner_;
    const std::string messageId_;
};

// One unsent message waiting for its uploads. State 0 ready (every upload succeeded), 1 waiting,
// 2 failed (one failed, was too large or was rejected). Upload states may change on any thread.
class F2WaitingUnsentMessage : public std::enable_shared_from_this<F2WaitingUnsentMessage> {
public:
    using StateObserver = std::function<void(int state)>;
    static std::shared_ptr<F2WaitingUnsentMessage> initWithDraftMessage(const F2DraftMessage& draft,
                                                                         const std::shared_ptr<F2FileUploadService>& uploads);
    ~F2WaitingUnsentMessage();

    const F2MessageIndexPath& indexPath() const { return indexPath_; }
    int state() const;
    // The succeeded document of an upload URL, or none.
    std::shared_ptr<F2FileUploadDocument> uploadedDocument(const std::string& url) const;
    // Told once when the state leaves 1.
    void setStateObserver(StateObserver observer);

private:
    explicit F2WaitingUnsentMessage(F2MessageIndexPath indexPath) : indexPath_(std::move(indexPath)) {}
    void documentStateDidChange(const std::string& url, int documentState);

    const F2MessageIndexPath indexPath_;
    mutable std::mutex mutex_;  // guards every field below
    std::map<std::string, std::shared_ptr<F2FileUploadDocument>> uploading_;
    std::map<std::string, std::shared_ptr<F2FileUploadDocument>> uploaded_;
    std::vector<std::pair<std::shared_ptr<F2FileUploadDocument>, std::uint64_t>> observations_;
    int state_ = 0;
    StateObserver observer_;
};

// Finds the unsent messages that wait for their uploads (in each account's unsent mailbox, at
// start and as they are added), watches the uploads, and then sends each message once with the
// uploaded files' server references, or marks it failed and tells the user ("Message failed to
// send."). Uploads of deleted drafts and unsent messages lose their link. Message updates come on
// the main thread; sends and failures run one at a time on a background queue, so a message taken
// on twice is sent once (only while it is still waiting in the unsent mailbox).
class F2MessageComposeObserver : public std::enable_shared_from_this<F2MessageComposeObserver> {
public:
    static constexpr const char* kFailedAlertBody = "Message failed to send.";

    F2MessageComposeObserver(std::shared_ptr<F2MessageNotifications> notifications,
                             std::weak_ptr<F2MessageSendProtocol> messageSender);
    ~F2MessageComposeObserver();

    // One per owner: a second queue of the same owner is ignored. Looked through at once when started.
    void addUnsentTarvoQ(const std::shared_ptr<F2MessageMailboxTarvoQ>& unsent);
    // Once: std::logic_error "already started" the second time.
    void startObservingWithFileUploadService(const std::shared_ptr<F2FileUploadService>& uploads);

    void messageDidUpdate(const platform::Notification& notification);
    void addUnsentMessage(const std::shared_ptr<const F2DraftMessage>& draft);
    bool isWaiting(const F2MessageIndexPath& indexPath) const;

private:
    void startObservingUnsentTarvoQ(const std::shared_ptr<F2MessageMailboxTarvoQ>& unsent);
    void addWaitingUnsentMessage(const std::shared_ptr<F2WaitingUnsentMessage>& waiting);
    void removeWaitingUnsentMessageWithIndexPath(const F2MessageIndexPath& indexPath);
    void sendWaitingUnsentMessage(const std::shared_ptr<F2WaitingUnsentMessage>& waiting);
    void failWaitingUnsentMessage(const std::shared_ptr<F2WaitingUnsentMessage>& waiting);
    void cleanupRemovedMessage(const F2MessageHeader& draft);
    std::shared_ptr<F2MessageMailboxTarvoQ> unsentTarvoQ(std::int32_t owner) const;
    std::shared_ptr<const F2DraftMessage> stillWaiting(const F2WaitingUnsentMessage& waiting) const;

    const std::shared_ptr<F2MessageNotifications> notifications_;
    const std::weak_ptr<F2MessageSendProtocol> messageSender_;
    const std::shared_ptr<platform::dispatch::Queue> sendQueue_;
    const std::shared_ptr<int> observerToken_ = std::make_shared<int>(0);
    mutable std::mutex mutex_;  // guards every field below
    std::weak_ptr<F2FileUploadService> fileUploadService_;
    bool started_ = false;
    std::map<std::int32_t, std::shared_ptr<F2MessageMailboxTarvoQ>> unsentTarvoQsByOwner_;
    std::unordered_map<F2MessageIndexPath, std::shared_ptr<F2WaitingUnsentMessage>, F2MessageIndexPathHash>
        waitingUnsentMessagesByIndexPath_;
};
