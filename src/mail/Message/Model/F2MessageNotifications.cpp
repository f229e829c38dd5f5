/*
 * Builds one record per store change, wraps it in a platform notification and hands it to the
 * notification center from a block on the main queue. The post methods differ in the record fields
 * they fill and the name they use; they all end in `post`. Receivers get the record back through
 * `from`, which accepts only hub names and marked records. Adding and removing observers goes
 * straight to the center on the calling thread, so only delivery is deferred.
 */
#include "src/mail/Message/Model/F2MessageNotifications.h"

#include <json/json.h>

#include "platform/dispatch/Queue.h"

const char* const kF2MessageUpdateNotificationName = "F2MessageUpdateNotification";
const char* const kF2MailboxResetNotificationName = "F2MailboxResetNotification";
const char* const kF2MessageContentNotificationName = "F2MessageContentNotification";
const char* const kF2MessageFolderUpdateNotificationName = "F2MessageFolderUpdateNotification";
const char* const kF2MessageFolderCountNotificationName = "F2MessageFolderCountNotification";
const char* const kF2MessageFolderTripCountNotificationName = "F2MessageFolderTripCountNotification";
const char* const kF2MessageMailboxBadgeCountNotificationName = "F2MessageMailboxBadgeCountNotification";
const char* const kF2MessageMailboxFetchingNotificationName = "F2MessageMailboxFetchingNotification";
const char* const kF2MessageMailboxLastFetchedNotificationName = "F2MessageMailboxLastFetchedNotification";

namespace {

// Marks the objects this hub posts, so `from` never reads another poster's object as a record.
struct PostedInfo : F2MessageNotificationInfo {
    static constexpr std::uint32_t kMark = 0xF2A11CE5u;
    std::uint32_t mark = kMark;
};

// A function static lives until the program ends, so the reference `from` returns for a foreign
// notification never dangles.
const F2MessageNotificationInfo& emptyInfo() {
    static const F2MessageNotificationInfo none;
    return none;
}

// Compares text, not pointers, because a notification carries its name as a string. A new
// notification name has to be added to this list too; otherwise `from` answers the empty record
// for it, although its posts still arrive.
bool isHubName(const std::string& name) {
    for (const char* known :
         {kF2MessageUpdateNotificationName, kF2MailboxResetNotificationName, kF2MessageContentNotificationName,
          kF2MessageFolderUpdateNotificationName, kF2MessageFolderCountNotificationName,
          kF2MessageFolderTripCountNotificationName, kF2MessageMailboxBadgeCountNotificationName,
          kF2MessageMailboxFetchingNotificationName, kF2MessageMailboxLastFetchedNotificationName})
        if (name == known) return true;
    return false;
}

}  // namespace

// The result points into the notification's own object, so it is valid only while something holds
// that object. A handler that needs the data later must copy the record or keep the notification.
const F2MessageNotificationInfo& F2MessageNotificationInfo::from(const platform::Notification& notification) {
    if (!notification.object || !isHubName(notification.name)) return emptyInfo();
    const auto* info = static_cast<const PostedInfo*>(notification.object.get());
    // An empty record has every optional unset and both flags false, so callers can test fields
    // without first asking whether the notification was the hub's.
    return info->mark == PostedInfo::kMark ? *info : emptyInfo();
}

F2MessageNotifications::F2MessageNotifications() : center_(&platform::NotificationCenter::defaultCenter()) {}

namespace {
// Everything one delivery needs behind one pointer, so the queued block stays small.
struct Delivery {
    // Not owned: the center has to outlive every delivery still waiting on the main queue.
    platform::NotificationCenter* center;
    platform::Notification notification;
};
}  // namespace

// The center is read here, at the time of the post, so a later setNotificationCenter does not
// redirect deliveries already queued. The record is shared with the queued block and must not be
// changed after this call.
void F2MessageNotifications::post(const char* name, std::shared_ptr<F2MessageNotificationInfo> info,
                                  platform::Value userInfo) {
    auto delivery = std::make_shared<Delivery>(
        Delivery{center_, platform::Notification{name, std::move(info), std::move(userInfo)}});
    platform::dispatch::Queue::main()->async([delivery] { delivery->center->post(delivery->notification); });
}

namespace {
// Every record has to be made here: a plain F2MessageNotificationInfo carries no mark. Returning
// the base pointer is fine for destruction, since make_shared remembers the derived type.
std::shared_ptr<F2MessageNotificationInfo> newInfo() { return std::make_shared<PostedInfo>(); }
}  // namespace

// A null `from` means the message is new at this index path, a null `to` that it is gone from it;
// with both set it changed in place.
void F2MessageNotifications::postMessageUpdate(F2MessageHeader::Ptr from, F2MessageHeader::Ptr to,
                                               const F2MessageIndexPath& indexPath, bool onDevice, bool movingMailbox) {
    auto info = newInfo();
    info->indexPath = indexPath;
    info->originalHeader = std::move(from);
    info->header = std::move(to);
    info->onDevice = onDevice;
    info->movingMailbox = movingMailbox;
    // The plain keys only; the index path and the headers travel in the record.
    platform::Value user;
    // With both flags false the user info stays a null value, not an empty dictionary. Flags are
    // written only when true, so a missing key reads as false: onDevice alone gives one key, a
    // mailbox move gives two.
    if (onDevice || movingMailbox) user = platform::Value::dictionary();
    if (onDevice) user["F2MessageUpdateOnDevice"] = true;
    if (movingMailbox) user["F2MessageUpdateMovingMailbox"] = true;
    post(kF2MessageUpdateNotificationName, std::move(info), std::move(user));
}

// A null JSON side becomes a null header, which turns the same call into an arrival (no `before`),
// a removal (no `after`) or a change.
void F2MessageNotifications::postDraftChange(std::int32_t owner, const std::string& itemId, const Json::Value& before,
                                             const Json::Value& after) {
    const auto old = before.isNull() ? nullptr : F2DraftMessage::fromJSONObject(before, owner, itemId);
    const auto changed = after.isNull() ? nullptr : F2DraftMessage::fromJSONObject(after, owner, itemId);
    // A move needs two posts because an update carries one index path. The leaving goes first,
    // under the old path, then the arrival under the new one; the main queue keeps that order, so
    // a receiver never sees the item in both mailboxes.
    if (old && changed && old->mailboxId() != changed->mailboxId()) {
        postMessageUpdate(old, nullptr, old->indexPath(), true, true);
        postMessageUpdate(nullptr, changed, changed->indexPath(), true, true);
        return;
    }
    if (!old && !changed) return;
    // Here both sides share a mailbox or only one exists, so the path comes from whichever is
    // present. The default flags apply: on device, not moving.
    postMessageUpdate(old, changed, old ? old->indexPath() : changed->indexPath());
}

// Fills mailboxIdPath, not the folderIdPath used by the folder and mailbox count posts, so a reset
// handler must read that field.
void F2MessageNotifications::postMailboxReset(const F2MessageFolderIdPath& mailbox) {
    auto info = newInfo();
    info->mailboxIdPath = mailbox;
    post(kF2MailboxResetNotificationName, std::move(info), {});
}

void F2MessageNotifications::postMessageContent(std::shared_ptr<const F2MessageContent> content) {
    auto info = newInfo();
    info->content = std::move(content);
    post(kF2MessageContentNotificationName, std::move(info), {});
}

// Goes out under the same name as loaded content. A handler tells them apart by contentError,
// which is set only here; `content` is then null.
void F2MessageNotifications::postMessageContentError(const platform::Error& error) {
    auto info = newInfo();
    info->contentError = error;
    post(kF2MessageContentNotificationName, std::move(info), {});
}

// A null folder reports a removal, which is why the path travels separately: it is then the only
// thing that identifies the folder.
void F2MessageNotifications::postFolderUpdate(std::shared_ptr<const F2MessageFolder> folder,
                                              const F2MessageFolderIdPath& path) {
    auto info = newInfo();
    info->folderIdPath = path;
    info->folder = std::move(folder);
    post(kF2MessageFolderUpdateNotificationName, std::move(info), {});
}

// The count travels twice: unsigned in the record and as a signed 64-bit number in the user info.
// A count of 12 reads as 12 in both.
void F2MessageNotifications::postFolderCount(std::uint64_t count, const F2MessageFolderIdPath& path) {
    auto info = newInfo();
    info->folderIdPath = path;
    info->folderCount = count;
    post(kF2MessageFolderCountNotificationName, std::move(info),
         platform::Value::dictionary({{"F2MessageFolderCount", static_cast<std::int64_t>(count)}}));
}

void F2MessageNotifications::postFolderTripCount(std::uint64_t count, const F2MessageFolderIdPath& path) {
    auto info = newInfo();
    info->folderIdPath = path;
    info->folderTripCount = count;
    post(kF2MessageFolderTripCountNotificationName, std::move(info),
         platform::Value::dictionary({{"F2MessageFolderTripCount", static_cast<std::int64_t>(count)}}));
}

// An unset count is passed on as it is, so under this name an empty mailboxBadgeCount is a message
// of its own and not a missing field.
void F2MessageNotifications::postMailboxBadgeCount(std::optional<std::int64_t> count, const F2MessageFolderIdPath& path) {
    auto info = newInfo();
    info->folderIdPath = path;
    info->mailboxBadgeCount = count;
    post(kF2MessageMailboxBadgeCountNotificationName, std::move(info), {});
}

// The field is optional so that `false`, fetching has ended, stays distinct from a record that
// says nothing about fetching.
void F2MessageNotifications::postMailboxFetching(bool fetching, const F2MessageFolderIdPath& path) {
    auto info = newInfo();
    info->folderIdPath = path;
    info->mailboxFetching = fetching;
    post(kF2MessageMailboxFetchingNotificationName, std::move(info), {});
}

void F2MessageNotifications::postMailboxLastFetched(platform::Date date, const F2MessageFolderIdPath& path) {
    auto info = newInfo();
    info->folderIdPath = path;
    info->mailboxLastFetched = date;
    post(kF2MessageMailboxLastFetchedNotificationName, std::move(info), {});
}

// Defines the add and remove pair for one kind; Kind is pasted into the method names, so it must
// match the class declaration. Both use the same name, so removing an owner from one kind leaves
// its other observers in place.
#define F2_MESSAGE_OBSERVERS(Kind, name)                                                     \
    void F2MessageNotifications::add##Kind##Observer(const Owner& owner, Handler handler) {  \
        center_->addObserver(owner, name, std::move(handler));                               \
    }                                                                                        \
    void F2MessageNotifications::remove##Kind##Observer(const void* owner) { center_->removeObserver(owner, name); }
F2_MESSAGE_OBSERVERS(MessageUpdate, kF2MessageUpdateNotificationName)
F2_MESSAGE_OBSERVERS(MailboxReset, kF2MailboxResetNotificationName)
F2_MESSAGE_OBSERVERS(MessageContent, kF2MessageContentNotificationName)
F2_MESSAGE_OBSERVERS(FolderUpdate, kF2MessageFolderUpdateNotificationName)
F2_MESSAGE_OBSERVERS(FolderCount, kF2MessageFolderCountNotificationName)
F2_MESSAGE_OBSERVERS(FolderTripCount, kF2MessageFolderTripCountNotificationName)
F2_MESSAGE_OBSERVERS(MailboxBadgeCount, kF2MessageMailboxBadgeCountNotificationName)
F2_MESSAGE_OBSERVERS(MailboxFetching, kF2MessageMailboxFetchingNotificationName)
F2_MESSAGE_OBSERVERS(MailboxLastFetched, kF2MessageMailboxLastFetchedNotificationName)
#undef F2_MESSAGE_OBSERVERS
