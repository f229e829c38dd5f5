/*
 * Translates between the message store's notifications and the plain updates and contents that the
 * mail watch understands. Update notifications keep unreadInbox_ current, and
 * requestMessageContent uses it to turn a bare message id into the full path that the service
 * needs. Each request is also noted in asked_, which the content observer empties as contents or
 * errors arrive. Both collections are therefore filled properly only while the matching observer's
 * token is held.
 */
#include "src/startup/F2PIBMessageServiceSource.h"

#include <json/value.h>

#include <algorithm>
#include <vector>

#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageContent.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/quote/PIB/F2PIBReportContent.h"

namespace {

// The observation lasts as long as this object: the hub holds its observers weakly.
struct Observation {};

}  // namespace

std::shared_ptr<F2PIBMessageServiceSource> F2PIBMessageServiceSource::create(const std::shared_ptr<F2MessageService>& service) {
    return std::make_shared<F2PIBMessageServiceSource>(service);
}

F2PIBMessageServiceSource::F2PIBMessageServiceSource(const std::shared_ptr<F2MessageService>& service) : service_(service) {}

F2PIBMessageSource::Token F2PIBMessageServiceSource::addMessageUpdateObserver(std::function<void(const Update&)> observer) {
    auto service = service_.lock();
    // A null token means that nothing was registered, because the service has gone or has no
    // notification hub.
    if (!service || !service->notifications()) return nullptr;
    auto token = std::make_shared<Observation>();
    // The callback holds this object weakly, so a registration does not keep it alive; once it is
    // gone, notifications are ignored.
    std::weak_ptr<F2PIBMessageServiceSource> weak = weak_from_this();
    service->notifications()->addMessageUpdateObserver(token, [weak, observer](const platform::Notification& notification) {
        auto self = weak.lock();
        const auto& header = F2MessageNotificationInfo::from(notification).header;
        if (!self || !header) return;
        Update update;
        update.messageId = header->messageId();
        update.mailboxId = header->mailboxId();
        update.isRead = header->isRead();
        const Json::Value& subject = header->json()["subject"];
        // A missing or non-text subject leaves update.subject at its initial value.
        if (subject.isString()) update.subject = subject.asString();
        // For example, an unread message in the inbox is stored with its path; when the same id is
        // later reported as read, or in another folder, its entry is erased.
        if (update.mailboxId == kF2TarvoMsgFolderIdAllIncoming && !update.isRead)
            self->unreadInbox_.insert_or_assign(update.messageId, header->indexPath());
        else
            self->unreadInbox_.erase(update.messageId);
        // Called after the map is current, so the observer can ask for this message's content
        // straight away and find its path.
        observer(update);
    });
    return token;
}

F2PIBMessageSource::Token F2PIBMessageServiceSource::addMessageContentObserver(std::function<void(const Content&)> observer) {
    auto service = service_.lock();
    if (!service || !service->notifications()) return nullptr;
    auto token = std::make_shared<Observation>();
    std::weak_ptr<F2PIBMessageServiceSource> weak = weak_from_this();
    service->notifications()->addMessageContentObserver(token, [weak, observer](const platform::Notification& notification) {
        auto self = weak.lock();
        const auto& info = F2MessageNotificationInfo::from(notification);
        if (!self || (!info.content && !info.contentError)) return;
        if (info.content) {
            Content content;
            content.messageId = info.content->messageId();
            content.content = reportContent(*info.content);
            content.error = info.contentError;
            // Taken off the list before the observer runs, so that a new request made from inside
            // the observer stays recorded.
            std::erase(self->asked_, content.messageId);
            observer(content);
            return;
        }
        // The store's content error names no message: it is told for every content asked for and
        // not yet come, so that the watch can ask again or give up; they are asked for anew then.
        std::vector<std::string> failed;
        // Swapping empties asked_ before the observers are told, so requests made during the loop
        // go into a fresh list and do not disturb the iteration. With "a" and "b" outstanding, one
        // error gives two calls, one for each id.
        failed.swap(self->asked_);
        // With nothing outstanding the error is still told once, with an empty message id.
        if (failed.empty()) failed.emplace_back();
        for (const auto& messageId : failed) observer(Content{messageId, nullptr, info.contentError});
    });
    return token;
}

void F2PIBMessageServiceSource::requestMessageContent(const std::string& messageId) {
    auto service = service_.lock();
    if (!service) return;
    const auto found = unreadInbox_.find(messageId);
    // A report comes to the user's own inbox; a message not heard of is looked for there.
    const F2MessageIndexPath path = found != unreadInbox_.end()
                                        ? found->second
                                        : F2MessageIndexPath(messageId, kF2TarvoMsgFolderIdAllIncoming, service->mainUser());
    // `path` is an object of its own, so erasing the entry does not affect it.
    if (found != unreadInbox_.end()) unreadInbox_.erase(found);
    // Recorded before the service is called, so an answer that arrives during the call finds it.
    // An id asked for twice is listed once.
    if (std::find(asked_.begin(), asked_.end(), messageId) == asked_.end()) asked_.push_back(messageId);
    service->requestMessageContent(path, false, true);
}

// Null attachments are skipped, the order is kept, and a missing document id becomes an empty
// string. A content that cannot be converted, or has no attachments, gives a report with an empty
// list.
std::shared_ptr<platform::Object> F2PIBMessageServiceSource::reportContent(const F2MessageContent& content) {
    std::vector<F2PIBReportContent::Attachment> attachments;
    if (auto screenSide = F2MessageConverter::kxaMessageContentFromF2MessageContent(content))
        if (const auto& list = screenSide->attachments())
            for (const auto& attachment : *list)
                if (attachment)
                    attachments.push_back({attachment->documentId().value_or(std::string()), attachment->descriptor(),
                                           attachment->displayableName()});
    return F2PIBReportContent::create(std::move(attachments));
}
