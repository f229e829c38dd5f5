/*
 * Holds back unsent messages until their file uploads end, then sends them or marks them failed.
 * Drafts come from a listing of each unsent queue and from mailbox notifications, and each one
 * still in the waiting state gets an object that watches its uploads and reports once, when all
 * have succeeded or one has failed. Sending and failing run on one serial queue, where the draft
 * is read again from its mailbox before it is acted on. The observer's mutex guards its maps and
 * start flag, and each waiting object has a mutex of its own.
 */
#include "src/mail/Message/API/F2MessageComposeObserver.h"

#include <json/json.h>

#include <stdexcept>

#include "platform/app/LocalNotifications.h"
#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/Model/F2DraftMessageRecords.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

namespace {

// The same numbers serve as the state of a waiting object and as the "state" stored in a draft, so
// they must stay in step with the stored data.
constexpr int kWaitingReady = 0;
constexpr int kWaiting = 1;
constexpr int kWaitingFailed = 2;

// A missing or non-array list reads as the shared empty array, so callers can loop without a
// check. The result is a reference, so the draft must be kept alive while it is used.
const Json::Value& uploadAttachmentsOf(const F2MessageHeader& draft) {
    static const Json::Value none(Json::arrayValue);
    const auto& json = draft.json();
    static constexpr std::string_view key = "fileUploadAttachments";
    const Json::Value* uploads = json.isObject() ? json.find(key.data(), key.data() + key.size()) : nullptr;
    return uploads && uploads->isArray() ? *uploads : none;
}

}  // namespace

// ---- Links and records.

std::shared_ptr<const F2MessageFileUploadLink> F2MessageFileUploadLink::uploadLinkWithMessageIndexPath(
    const F2MessageIndexPath& path) {
    return std::make_shared<const F2MessageFileUploadLink>(path.owner(), path.messageId());
}

Json::Value F2MessageFileUploadLink::jsonObject() const {
    Json::Value json(Json::objectValue);
    json["app"] = kApp;
    json["owner"] = owner_;
    json["messageId"] = messageId_;
    return json;
}

// Accepts only what jsonObject writes: the matching app name, an integer owner and a non-empty
// message id. Anything else gives null rather than a half-filled link.
std::shared_ptr<const F2MessageFileUploadLink> F2MessageFileUploadLink::fromJSONObject(const Json::Value& json) {
    if (!json.isObject() || !json["app"].isString() || json["app"].asString() != kApp) return nullptr;
    if (!json["owner"].isInt() || !json["messageId"].isString() || json["messageId"].asString().empty()) return nullptr;
    return std::make_shared<const F2MessageFileUploadLink>(json["owner"].asInt(), json["messageId"].asString());
}

void F2MessageFileUploadLink::registerUploadLinkClass() {
    F2FileUploadDocumentLinkFactory::registerLinkClass(
        kApp, [](const Json::Value& json) -> std::shared_ptr<const F2FileUploadDocumentLink> { return fromJSONObject(json); });
}

// Links are equal by owner and message id, not by identity, so one rebuilt later from the same
// index path matches the first. A link of another class is never equal.
bool F2MessageFileUploadLink::isEqual(const F2FileUploadDocumentLink& other) const {
    const auto* link = dynamic_cast<const F2MessageFileUploadLink*>(&other);
    return link && link->owner_ == owner_ && link->messageId_ == messageId_;
}

// ---- A waiting message.

std::shared_ptr<F2WaitingUnsentMessage> F2WaitingUnsentMessage::initWithDraftMessage(
    const F2DraftMessage& draft, const std::shared_ptr<F2FileUploadService>& uploads) {
    std::shared_ptr<F2WaitingUnsentMessage> waiting(new F2WaitingUnsentMessage(draft.indexPath()));
    const auto link = F2MessageFileUploadLink::uploadLinkWithMessageIndexPath(draft.indexPath());
    bool anyFailed = false;
    std::vector<std::shared_ptr<F2FileUploadDocument>> toStart;
    {
        // Held until state_ is set, so a report from another thread waits and then finds the maps
        // complete.
        std::lock_guard lock(waiting->mutex_);
        for (const Json::Value& attachment : uploadAttachmentsOf(draft)) {
            const std::string url = F2MessageFileUploadAttachment::url(attachment);
            // With the upload service gone or the URL empty there is no document, and the whole
            // message counts as failed.
            const auto document = uploads && !url.empty() ? uploads->findOrCreateUploadDocumentFromURL(url, link) : nullptr;
            if (!document) {
                anyFailed = true;  // an upload that cannot be found can never finish
                continue;
            }
            std::weak_ptr<F2WaitingUnsentMessage> weak = waiting;
            // Registered before the state is read: a change before the read is seen by it, and a
            // later one arrives through the callback. The reverse order could lose a change in
            // between. The weak pointer keeps the document's callback from holding this object
            // alive.
            const auto id = document->addStateObserver([weak, url](int state) {
                if (const auto self = weak.lock()) self->documentStateDidChange(url, state);
            });
            waiting->observations_.emplace_back(document, id);
            const int state = document->state();
            if (F2FileUploadDocument::isFailedState(state)) {
                anyFailed = true;
            } else if (state == F2FileUploadDocument::Succeeded) {
                waiting->uploaded_[url] = document;
            } else {
                waiting->uploading_[url] = document;
                toStart.push_back(document);
            }
        }
        // One failure outweighs everything else. With three attachments, one done and two running,
        // the state is 1; if one of the two had failed it would be 2. With no attachments it is 0
        // at once.
        waiting->state_ = anyFailed ? kWaitingFailed : waiting->uploading_.empty() ? kWaitingReady : kWaiting;
    }
    // Started only after the lock is released, because a state report made during the start needs
    // that lock in documentStateDidChange. Unfinished uploads are started even if another
    // attachment has failed.
    for (const auto& document : toStart) document->start();
    return waiting;
}

F2WaitingUnsentMessage::~F2WaitingUnsentMessage() {
    for (const auto& [document, id] : observations_) document->removeStateObserver(id);
}

int F2WaitingUnsentMessage::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

// Null means that the upload has not succeeded or the URL is not known here. Sending treats that
// as a failure, while failing keeps the original attachment entry.
std::shared_ptr<F2FileUploadDocument> F2WaitingUnsentMessage::uploadedDocument(const std::string& url) const {
    std::lock_guard lock(mutex_);
    const auto it = uploaded_.find(url);
    return it == uploaded_.end() ? nullptr : it->second;
}

void F2WaitingUnsentMessage::setStateObserver(StateObserver observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

// Moves the state from waiting to ready or failed, and never back. With uploads A and B running,
// A's success leaves one entry and returns quietly; B's success empties the map and reports 0. A
// failure of either reports 2 at once, without waiting for the other.
void F2WaitingUnsentMessage::documentStateDidChange(const std::string& url, int documentState) {
    StateObserver tell;
    int state = 0;
    {
        std::lock_guard lock(mutex_);
        const auto it = uploading_.find(url);
        // Reports after the outcome is settled are dropped. So is the second report for a URL
        // listed twice, since both observers share one map entry.
        if (state_ != kWaiting || it == uploading_.end()) return;
        if (F2FileUploadDocument::isFailedState(documentState)) {
            state_ = kWaitingFailed;
        } else if (documentState == F2FileUploadDocument::Succeeded) {
            uploaded_[url] = it->second;
            uploading_.erase(it);
            if (uploading_.empty()) state_ = kWaitingReady;
        }
        if (state_ == kWaiting) return;
        state = state_;
        // Taking the observer out leaves the member empty, so it is told at most once.
        tell = std::exchange(observer_, {});
    }
    // Called outside the lock, since the observer's handler leads back to setStateObserver and
    // state, which take it.
    if (tell) tell(state);
}

// ---- The observer.

F2MessageComposeObserver::F2MessageComposeObserver(std::shared_ptr<F2MessageNotifications> notifications,
                                                   std::weak_ptr<F2MessageSendProtocol> messageSender)
    : notifications_(std::move(notifications)),
      messageSender_(std::move(messageSender)),
      sendQueue_(platform::dispatch::Queue::serial("F2MessageComposeObserver.send")) {}

F2MessageComposeObserver::~F2MessageComposeObserver() {
    if (notifications_) notifications_->removeMessageUpdateObserver(observerToken_.get());
}

std::shared_ptr<F2MessageMailboxTarvoQ> F2MessageComposeObserver::unsentTarvoQ(std::int32_t owner) const {
    std::lock_guard lock(mutex_);
    const auto it = unsentTarvoQsByOwner_.find(owner);
    return it == unsentTarvoQsByOwner_.end() ? nullptr : it->second;
}

// True only while uploads are outstanding: the entry is removed before the message goes to the
// send queue.
bool F2MessageComposeObserver::isWaiting(const F2MessageIndexPath& indexPath) const {
    std::lock_guard lock(mutex_);
    return waitingUnsentMessagesByIndexPath_.count(indexPath) != 0;
}

// Before the start a queue is only stored; afterwards it is listed at once. A second queue for the
// same owner is ignored.
void F2MessageComposeObserver::addUnsentTarvoQ(const std::shared_ptr<F2MessageMailboxTarvoQ>& unsent) {
    if (!unsent) return;
    bool started = false;
    {
        std::lock_guard lock(mutex_);
        if (!unsentTarvoQsByOwner_.emplace(unsent->owner(), unsent).second) return;  // the first one stays
        // Read under the same lock as the insertion, so a queue is either in the copy made by the
        // start or listed here, not both and not neither.
        started = started_;
    }
    if (started) startObservingUnsentTarvoQ(unsent);
}

// May be called once; a second call throws std::logic_error. The object must already be owned by a
// shared_ptr, or the weak pointers taken here would be empty and the callbacks would do nothing.
void F2MessageComposeObserver::startObservingWithFileUploadService(const std::shared_ptr<F2FileUploadService>& uploads) {
    std::vector<std::shared_ptr<F2MessageMailboxTarvoQ>> queues;
    {
        std::lock_guard lock(mutex_);
        if (started_) throw std::logic_error("already started");
        started_ = true;
        fileUploadService_ = uploads;
        for (const auto& [owner, queue] : unsentTarvoQsByOwner_) queues.push_back(queue);
    }
    // Watching begins before the queues are listed, so a message added in between is not missed.
    // It may then turn up twice, which addWaitingUnsentMessage handles by replacing the earlier
    // entry.
    if (notifications_) {
        std::weak_ptr<F2MessageComposeObserver> weak = weak_from_this();
        notifications_->addMessageUpdateObserver(observerToken_, [weak](const platform::Notification& n) {
            if (const auto self = weak.lock()) self->messageDidUpdate(n);
        });
    }
    for (const auto& queue : queues) startObservingUnsentTarvoQ(queue);
}

void F2MessageComposeObserver::startObservingUnsentTarvoQ(const std::shared_ptr<F2MessageMailboxTarvoQ>& unsent) {
    std::weak_ptr<F2MessageComposeObserver> weak = weak_from_this();
    unsent->listMessagesWithQuery(
        unsent->queryForAllMessages(),
        [weak](const std::vector<F2MessageHeader::Ptr>& headers) {
            // The headers are copied into the block because the list belongs to the caller.
            // Headers that are not drafts become null in the cast and are skipped by
            // addUnsentMessage.
            platform::dispatch::Queue::main()->async([weak, headers] {
                const auto self = weak.lock();
                if (!self) return;
                for (const auto& header : headers)
                    self->addUnsentMessage(std::dynamic_pointer_cast<const F2DraftMessage>(header));
            });
        },
        "F2MessageComposeObserver");
}

void F2MessageComposeObserver::messageDidUpdate(const platform::Notification& notification) {
    const auto& info = F2MessageNotificationInfo::from(notification);
    if (!info.indexPath || !unsentTarvoQ(info.indexPath->owner())) return;
    const std::string& mailbox = info.indexPath->mailboxId();
    // A message moving to another mailbox also loses its header here, but it still needs its
    // uploads, so it does not count as removed.
    const bool removed = info.originalHeader && !info.header && !info.movingMailbox;
    if (mailbox == kF2TarvoMsgFolderIdUnsent) {
        if (removed) {
            cleanupRemovedMessage(*info.originalHeader);
            // Dropping the entry also clears its observer, so uploads that end later no longer
            // trigger a send.
            removeWaitingUnsentMessageWithIndexPath(*info.indexPath);
        } else if (!info.originalHeader && info.header) {
            // Only a message new to the mailbox is taken on. An update carries both headers and is
            // passed over, as when failWaitingUnsentMessage rewrites an existing draft.
            addUnsentMessage(std::dynamic_pointer_cast<const F2DraftMessage>(info.header));
        }
    } else if (mailbox == kF2TarvoMsgFolderIdDraft && removed) {
        cleanupRemovedMessage(*info.originalHeader);
    }
}

void F2MessageComposeObserver::addUnsentMessage(const std::shared_ptr<const F2DraftMessage>& draft) {
    if (!draft) return;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageComposeObserver addUnsentMessage %s",
                draft->indexPath().description().c_str());
    // Drafts in another state, such as those already marked failed, are not taken on again when
    // the queue is listed.
    if (draft->state() != kWaiting) return;
    std::shared_ptr<F2FileUploadService> uploads;
    {
        std::lock_guard lock(mutex_);
        uploads = fileUploadService_.lock();
    }
    // This also starts the unfinished uploads. A draft without uploads comes back ready and goes
    // straight to the default case below.
    const auto waiting = F2WaitingUnsentMessage::initWithDraftMessage(*draft, uploads);
    switch (waiting->state()) {
        case kWaitingFailed:
            failWaitingUnsentMessage(waiting);
            break;
        case kWaiting:
            addWaitingUnsentMessage(waiting);
            break;
        default:
            sendWaitingUnsentMessage(waiting);
            break;
    }
}

void F2MessageComposeObserver::addWaitingUnsentMessage(const std::shared_ptr<F2WaitingUnsentMessage>& waiting) {
    // An earlier entry for the same path is disarmed first; merely overwriting it would leave its
    // observer set.
    removeWaitingUnsentMessageWithIndexPath(waiting->indexPath());
    {
        std::lock_guard lock(mutex_);
        waitingUnsentMessagesByIndexPath_[waiting->indexPath()] = waiting;
    }
    std::weak_ptr<F2MessageComposeObserver> weak = weak_from_this();
    // The waiting object stores this callback, so a strong pointer to itself would form a cycle
    // and neither would be freed.
    std::weak_ptr<F2WaitingUnsentMessage> weakWaiting = waiting;
    waiting->setStateObserver([weak, weakWaiting](int state) {
        const auto self = weak.lock();
        const auto message = weakWaiting.lock();
        if (!self || !message) return;
        self->removeWaitingUnsentMessageWithIndexPath(message->indexPath());
        if (state == kWaitingFailed)
            self->failWaitingUnsentMessage(message);
        else if (state == kWaitingReady)
            self->sendWaitingUnsentMessage(message);
    });
    // Every upload may have finished between the look and the watch.
    if (waiting->state() != kWaiting) {
        // A change made before the observer was set told nobody, and the state leaves waiting only
        // once. Without this second look the message would stay in the map with no further report
        // to release it.
        removeWaitingUnsentMessageWithIndexPath(waiting->indexPath());
        waiting->setStateObserver({});
        if (waiting->state() == kWaitingFailed)
            failWaitingUnsentMessage(waiting);
        else
            sendWaitingUnsentMessage(waiting);
    }
}

void F2MessageComposeObserver::removeWaitingUnsentMessageWithIndexPath(const F2MessageIndexPath& indexPath) {
    std::shared_ptr<F2WaitingUnsentMessage> removed;
    {
        std::lock_guard lock(mutex_);
        const auto it = waitingUnsentMessagesByIndexPath_.find(indexPath);
        if (it == waitingUnsentMessagesByIndexPath_.end()) return;
        removed = std::move(it->second);
        waitingUnsentMessagesByIndexPath_.erase(it);
    }
    // Done after the observer's mutex is released, so the two locks are not nested. When this runs
    // from within the callback, the observer has already been taken out and clearing it changes
    // nothing.
    removed->setStateObserver({});
}

// Reads the draft from its mailbox again, because it may have been removed or changed since the
// uploads began. The result is null if the owner has no queue, the message is gone or it is not a
// draft.
std::shared_ptr<const F2DraftMessage> F2MessageComposeObserver::stillWaiting(const F2WaitingUnsentMessage& waiting) const {
    const auto unsent = unsentTarvoQ(waiting.indexPath().owner());
    const auto draft = unsent ? std::dynamic_pointer_cast<const F2DraftMessage>(
                                    unsent->messageHeaderForId(waiting.indexPath().messageId()))
                              : nullptr;
    // Only a message still waiting is acted on: one already being sent (taken on twice) is not sent again.
    return draft && draft->state() == kWaiting ? draft : nullptr;
}

void F2MessageComposeObserver::sendWaitingUnsentMessage(const std::shared_ptr<F2WaitingUnsentMessage>& waiting) {
    std::weak_ptr<F2MessageComposeObserver> weak = weak_from_this();
    // The block holds the waiting object strongly, because it has left the map by now and its
    // uploaded documents are still needed. The observer is held weakly, so queued work does not
    // prolong its life.
    sendQueue_->async([weak, waiting] {
        const auto self = weak.lock();
        const auto draft = self ? self->stillWaiting(*waiting) : nullptr;
        if (!draft) return;
        Json::Value uploaded(Json::arrayValue);
        // Goes through the list in the draft as it is now, not as it was when waiting began, so an
        // attachment added since then has no document and fails the message.
        for (const Json::Value& attachment : uploadAttachmentsOf(*draft)) {
            const std::string url = F2MessageFileUploadAttachment::url(attachment);
            const auto document = waiting->uploadedDocument(url);
            if (!document) {
                // Nothing would ever make it come: the message fails instead of waiting for ever.
                KXLOG_ERROR(KXConsoleCategory::MESSAGE,
                            "F2MessageComposeObserver sendWaitingUnsentMessage: cannot find uploaded attachment %s for message %s",
                            url.c_str(), draft->indexPath().description().c_str());
                // This only queues another block on the same serial queue; it runs after the
                // present one has returned.
                self->failWaitingUnsentMessage(waiting);
                return;
            }
            uploaded.append(F2MessageFileUploadAttachment::fromFileUploadDocument(*document));
        }
        Json::Value json = draft->json();
        // Skipped when empty, so a draft without uploads does not gain the key.
        if (!uploaded.empty()) json["fileUploadAttachments"] = uploaded;
        const auto sender = self->messageSender_.lock();
        if (!sender) return;
        try {
            // The stored draft is left alone: the sender gets a new one with the same index path
            // and the finished upload entries.
            sender->sendMessage(std::make_shared<const F2DraftMessage>(std::move(json), draft->indexPath()));
        } catch (const std::exception& e) {
            KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2MessageComposeObserver send of %s refused: %s",
                        draft->indexPath().description().c_str(), e.what());
        }
    });
}

// Marks the stored draft failed and alerts the user, but only if it is still waiting, so a message
// reported twice gives one alert once the first mark is stored.
void F2MessageComposeObserver::failWaitingUnsentMessage(const std::shared_ptr<F2WaitingUnsentMessage>& waiting) {
    std::weak_ptr<F2MessageComposeObserver> weak = weak_from_this();
    sendQueue_->async([weak, waiting] {
        const auto self = weak.lock();
        const auto draft = self ? self->stillWaiting(*waiting) : nullptr;
        if (!draft) return;
        Json::Value attachments(Json::arrayValue);
        for (const Json::Value& attachment : uploadAttachmentsOf(*draft)) {
            const auto document = waiting->uploadedDocument(F2MessageFileUploadAttachment::url(attachment));
            // Finished uploads keep their results and the rest keep their original entries, in the
            // same order. With A uploaded and B failed, the list becomes A's document entry
            // followed by B unchanged.
            attachments.append(document ? F2MessageFileUploadAttachment::fromFileUploadDocument(*document) : attachment);
        }
        Json::Value json = draft->json();
        json["state"] = kWaitingFailed;
        if (!attachments.empty()) json["fileUploadAttachments"] = attachments;
        if (const auto unsent = self->unsentTarvoQ(draft->indexPath().owner()))
            unsent->addOrUpdateLocalMessages({std::make_shared<const F2DraftMessage>(std::move(json), draft->indexPath())});
        platform::dispatch::Queue::main()->async([] {
            platform::LocalNotifications::presentLocalNotificationNow(
                {kFailedAlertBody, platform::LocalNotification::kDefaultSoundName});
        });
    });
}

// Takes this message's link off each of its upload documents. Without a live upload service there
// is nothing to unlink.
void F2MessageComposeObserver::cleanupRemovedMessage(const F2MessageHeader& draft) {
    std::shared_ptr<F2FileUploadService> uploads;
    {
        std::lock_guard lock(mutex_);
        uploads = fileUploadService_.lock();
    }
    if (!uploads) return;
    // Rebuilt from the index path, this link equals the one given to the documents when waiting
    // began.
    const auto link = F2MessageFileUploadLink::uploadLinkWithMessageIndexPath(draft.indexPath());
    for (const Json::Value& attachment : uploadAttachmentsOf(draft)) {
        const std::string url = F2MessageFileUploadAttachment::url(attachment);
        if (url.empty()) continue;
        if (const auto document = uploads->findOrCreateUploadDocumentFromURL(url, link)) document->removeLink(*link);
    }
}
