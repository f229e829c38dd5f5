#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"

class F2MessageContent;
class F2MessageFolder;

extern const char* const kF2MessageUpdateNotificationName;               // "F2MessageUpdateNotification"
extern const char* const kF2MailboxResetNotificationName;                // "F2MailboxResetNotification"
extern const char* const kF2MessageContentNotificationName;              // "F2MessageContentNotification"
extern const char* const kF2MessageFolderUpdateNotificationName;         // "F2MessageFolderUpdateNotification"
extern const char* const kF2MessageFolderCountNotificationName;          // "F2MessageFolderCountNotification"
extern const char* const kF2MessageFolderTripCountNotificationName;      // "F2MessageFolderTripCountNotification"
extern const char* const kF2MessageMailboxBadgeCountNotificationName;    // "F2MessageMailboxBadgeCountNotification"
extern const char* const kF2MessageMailboxFetchingNotificationName;      // "F2MessageMailboxFetchingNotification"
extern const char* const kF2MessageMailboxLastFetchedNotificationName;   // "F2MessageMailboxLastFetchedNotification"

// What one message-store notification carries. The platform's value type holds no objects, so
// the record travels as the notification's object (the user info holds its plain keys as well:
// "F2MessageUpdateOnDevice", "F2MessageFolderCount", …); `from` reads it back. Immutable.
struct F2MessageNotificationInfo {
    std::optional<F2MessageIndexPath> indexPath;            // "F2MessageIndexPath"
    F2MessageHeader::Ptr originalHeader;                    // "F2MessageUpdateOriginalHeader"
    F2MessageHeader::Ptr header;                            // "F2MessageUpdateHeader"
    bool onDevice = false;                                  // "F2MessageUpdateOnDevice"
    bool movingMailbox = false;                             // "F2MessageUpdateMovingMailbox"
    std::optional<F2MessageFolderIdPath> mailboxIdPath;     // "F2MailboxIdPath"
    std::shared_ptr<const F2MessageContent> content;        // "F2MessageContent"
    std::optional<platform::Error> contentError;            // "F2MessageContentError"
    std::optional<F2MessageFolderIdPath> folderIdPath;      // "F2MessageFolderIdPath"
    std::shared_ptr<const F2MessageFolder> folder;          // "F2MessageFolder"
    std::optional<std::uint64_t> folderCount;               // "F2MessageFolderCount"
    std::optional<std::uint64_t> folderTripCount;           // "F2MessageFolderTripCount"
    std::optional<std::int64_t> mailboxBadgeCount;          // "F2MessageMailboxBadgeCount"
    std::optional<bool> mailboxFetching;                    // "F2MessageMailboxFetching"
    std::optional<platform::Date> mailboxLastFetched;       // "F2MessageMailboxLastFetched"

    // The record of a notification the hub posted; an empty one for any other.
    static const F2MessageNotificationInfo& from(const platform::Notification& notification);
};

// The hub every change of the message store goes through: any thread posts, receivers always run
// on the main thread, in a later turn of the main loop (never inside the poster's call), in the
// order of the posts of one thread. No coalescing. Observers are held weakly by owner and removed
// per name.
class F2MessageNotifications {
public:
    using Handler = std::function<void(const platform::Notification& notification)>;
    using Owner = std::shared_ptr<const void>;

    F2MessageNotifications();
    platform::NotificationCenter& notificationCenter() const { return *center_; }
    void setNotificationCenter(platform::NotificationCenter& center) { center_ = &center; }

    void postMessageUpdate(F2MessageHeader::Ptr from, F2MessageHeader::Ptr to, const F2MessageIndexPath& indexPath,
                           bool onDevice = true, bool movingMailbox = false);
    // A draft or unsent message the mail engine changed (either side null for none): one update,
    // or, for an item that moved between the draft and unsent queues, its leaving one mailbox and
    // its arriving in the other.
    void postDraftChange(std::int32_t owner, const std::string& itemId, const Json::Value& before,
                         const Json::Value& after);
    void postMailboxReset(const F2MessageFolderIdPath& mailbox);
    void postMessageContent(std::shared_ptr<const F2MessageContent> content);
    void postMessageContentError(const platform::Error& error);
    void postFolderUpdate(std::shared_ptr<const F2MessageFolder> folder, const F2MessageFolderIdPath& path);
    void postFolderCount(std::uint64_t count, const F2MessageFolderIdPath& path);
    void postFolderTripCount(std::uint64_t count, const F2MessageFolderIdPath& path);
    void postMailboxBadgeCount(std::optional<std::int64_t> count, const F2MessageFolderIdPath& path);
    void postMailboxFetching(bool fetching, const F2MessageFolderIdPath& path);
    void postMailboxLastFetched(platform::Date date, const F2MessageFolderIdPath& path);

    void addMessageUpdateObserver(const Owner& owner, Handler handler);
    void removeMessageUpdateObserver(const void* owner);
    void addMailboxResetObserver(const Owner& owner, Handler handler);
    void removeMailboxResetObserver(const void* owner);
    void addMessageContentObserver(const Owner& owner, Handler handler);
    void removeMessageContentObserver(const void* owner);
    void addFolderUpdateObserver(const Owner& owner, Handler handler);
    void removeFolderUpdateObserver(const void* owner);
    void addFolderCountObserver(const Owner& owner, Handler handler);
    void removeFolderCountObserver(const void* owner);
    void addFolderTripCountObserver(const Owner& owner, Handler handler);
    void removeFolderTripCountObserver(const void* owner);
    void addMailboxBadgeCountObserver(const Owner& owner, Handler handler);
    void removeMailboxBadgeCountObserver(const void* owner);
    void addMailboxFetchingObserver(const Owner& owner, Handler handler);
    void removeMailboxFetchingObserver(const void* owner);
    void addMailboxLastFetchedObserver(const Owner& owner, Handler handler);
    void removeMailboxLastFetchedObserver(const void* owner);

private:
    void post(const char* name, std::shared_ptr<F2MessageNotificationInfo> info, platform::Value userInfo);

    platform::NotificationCenter* center_;
};
