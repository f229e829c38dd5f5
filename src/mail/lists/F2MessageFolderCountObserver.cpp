/*
 * Keeps unread and trip counts by folder for the watched mailboxes, posts their changes and
 * mirrors one owner's numbers into a status object. A first count reads the store on a
 * low-priority queue and is added on the main queue; from then on update notifications move the
 * numbers by deltas. An update that falls into a count, or shortly after it, leads to a recount,
 * which applies the difference between the store and the number held. The background block touches
 * none of the maps.
 */
#include "src/mail/lists/F2MessageFolderCountObserver.h"

#include <set>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

// Registration needs a weak pointer to the finished object, which a constructor cannot get, so an
// observer made without this call hears no notifications. The callbacks hold it weakly, and `ear_`
// identifies the registrations for the destructor to remove.
std::shared_ptr<F2MessageFolderCountObserver> F2MessageFolderCountObserver::create(std::shared_ptr<F2MessageNotifications> notifications) {
    auto observer = std::make_shared<F2MessageFolderCountObserver>(std::move(notifications));
    std::weak_ptr<F2MessageFolderCountObserver> weak = observer;
    if (const auto& hub = observer->notifications_) {
        hub->addMessageUpdateObserver(observer->ear_, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->messageDidUpdate(n);
        });
        hub->addMailboxResetObserver(observer->ear_, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->mailboxDidReset(n);
        });
        hub->addMailboxBadgeCountObserver(observer->ear_, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->didReceiveMailboxBadgeCountNotification(n);
        });
    }
    return observer;
}

F2MessageFolderCountObserver::F2MessageFolderCountObserver(std::shared_ptr<F2MessageNotifications> notifications)
    : notifications_(std::move(notifications)) {}

F2MessageFolderCountObserver::~F2MessageFolderCountObserver() {
    // Delayed recounts are scheduled with `this` as their key, so this drops those still waiting.
    platform::RunLoop::main().cancelPerforms(this);
    if (notifications_) {
        notifications_->removeMessageUpdateObserver(ear_.get());
        notifications_->removeMailboxResetObserver(ear_.get());
        notifications_->removeMailboxBadgeCountObserver(ear_.get());
    }
}

namespace {

// A counted set as a log shows it: "(tag count, ...)".
template <typename Counts>
std::string countedText(const Counts& counts) {
    // Counts of 2 for a and 1 for b give "(a 2, b 1)"; an empty set gives "()". A text longer than
    // the bracket means an entry is already there and needs a comma.
    std::string text = "(";
    for (const auto& [folderId, n] : counts) {
        if (text.size() > 1) text += ", ";
        text += folderId + " " + std::to_string(n);
    }
    return text + ")";
}

}  // namespace

// The stored unread numbers are signed and may be below zero for a while; outside they show as 0,
// as does a missing number.
std::uint64_t F2MessageFolderCountObserver::reportCount(std::optional<std::int64_t> value) {
    return value && *value > 0 ? static_cast<std::uint64_t>(*value) : 0;
}

bool F2MessageFolderCountObserver::isCountingMailbox(const F2MessageFolderIdPath& mailbox) const {
    const auto it = isCountingMailboxByIdPath_.find(mailbox);
    return it != isCountingMailboxByIdPath_.end() && it->second;
}

// Also true during the delay before a recount, when no count is running but the numbers may still
// be corrected.
bool F2MessageFolderCountObserver::isSettlingMailbox(const F2MessageFolderIdPath& mailbox) const {
    const auto pending = isRecountPendingByIdPath_.find(mailbox);
    return isCountingMailbox(mailbox) || (pending != isRecountPendingByIdPath_.end() && pending->second);
}

void F2MessageFolderCountObserver::startObservingMailbox(const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox) {
    if (!mailbox) return;
    const auto path = mailbox->idPath();
    // A mailbox already watched must not be counted again here: a first count is added in full, so
    // a second one would double the numbers.
    if (path.folderId == kF2TarvoMsgFolderIdOutbox || mailboxTarvoQsByIdPath_.count(path)) return;
    mailboxTarvoQsByIdPath_[path] = mailbox;
    countMailboxAtIdPath(path, false);
}

// Reads the store in the background and applies the result on the main queue. The block holds the
// mailbox queue strongly, so it lives through the count, but the observer weakly, so a result for
// one that is gone is dropped.
void F2MessageFolderCountObserver::countMailboxAtIdPath(const F2MessageFolderIdPath& mailbox, bool isRecount) {
    const auto it = mailboxTarvoQsByIdPath_.find(mailbox);
    if (it == mailboxTarvoQsByIdPath_.end()) return;
    const auto queue = it->second.lock();
    if (!queue) return;
    // Set before the work is queued, so an update heard from now until the result arrives marks
    // the mailbox for a recount.
    isCountingMailboxByIdPath_[mailbox] = true;
    std::weak_ptr<F2MessageFolderCountObserver> weak = weak_from_this();
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async([weak, queue, mailbox, isRecount] {
        // The inbox is counted by tag, which yields unread and trip numbers for many folders;
        // another mailbox yields one total, kept under its own path.
        const bool inbox = mailbox.folderId == kF2TarvoMsgFolderIdAllIncoming;
        std::optional<F2MessageMailboxCountResult> result;
        std::int64_t total = 0;
        bool failed = false;
        // Nothing above this block could catch a failing store (the queue runs it bare): the count
        // ends with the counts as they were, and the failure is logged.
        try {
            if (inbox)
                result = queue->countUnreadMessagesByTag();
            else
                total = queue->countTotalMessages();
        } catch (const std::exception& e) {
            failed = true;
            KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2MessageFolderCountObserver countMailboxAtIdPath %s failed: %s",
                        mailbox.description().c_str(), e.what());
        }
        // Through the main queue the hub delivers on, so that an update posted before this result
        // reaches the observer before it (and is heard as one during the count).
        platform::dispatch::Queue::main()->async([weak, mailbox, isRecount, failed, result = std::move(result), total] {
            auto self = weak.lock();
            if (!self) return;
            // Cleared before the test for failure, or a failed count would leave the mailbox
            // counting with nothing to end it.
            self->isCountingMailboxByIdPath_[mailbox] = false;
            if (failed) return;
            // Only while the mailbox is still watched.
            if (!self->mailboxTarvoQsByIdPath_.count(mailbox)) return;
            // A folder without an entry counts as 0, and the look-up does not create one.
            const auto stored = [](const auto& map, const F2MessageFolderIdPath& key) -> std::int64_t {
                const auto found = map.find(key);
                return found == map.end() ? 0 : found->second;
            };
            if (result) {
                for (const auto& [folderId, n] : result->unreadCounts) {
                    const F2MessageFolderIdPath key{folderId, mailbox.owner};
                    // A first count is added to whatever updates have put there meanwhile. Say a
                    // new unread message is heard during the count, leaving 1, and the store
                    // already includes it and answers 6: the sum is 7. The recount reads 6 again,
                    // finds a delta of -1 and settles on 6.
                    const std::int64_t delta = static_cast<std::int64_t>(n) - (isRecount ? stored(self->countsKeyedByIdPath_, key) : 0);
                    if (isRecount && delta != 0) {
                        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageFolderCountObserver countMailboxAtIdPath %s recount tag:%s delta:%lld",
                                    mailbox.description().c_str(), folderId.c_str(), static_cast<long long>(delta));
                    }
                    if (delta != 0) self->changeCountBy(delta, key);
                }
                if (!isRecount)
                    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageFolderCountObserver countMailboxAtIdPath %s initial counting:%s",
                                mailbox.description().c_str(), countedText(result->unreadCounts).c_str());
                // `changeCountsBy` compares later messages with these times to decide whether they
                // count for the trip.
                for (const auto& [folderId, seconds] : result->lastEnteringTimes) {
                    self->tripStartTimeKeyedByIdPath_[{folderId, mailbox.owner}] = static_cast<double>(seconds);
                }
                for (const auto& [folderId, n] : result->tripCounts) {
                    const F2MessageFolderIdPath key{folderId, mailbox.owner};
                    // Worked out like the unread delta, but against the trip number held.
                    const std::int64_t delta = static_cast<std::int64_t>(n) - (isRecount ? stored(self->tripCountsKeyedByIdPath_, key) : 0);
                    if (isRecount && delta != 0) {
                        KXLOG_DEBUG(KXConsoleCategory::MESSAGE,
                                    "F2MessageFolderCountObserver countMailboxAtIdPath %s recount tag:%s tripCount delta:%lld",
                                    mailbox.description().c_str(), folderId.c_str(), static_cast<long long>(delta));
                    }
                    if (delta != 0) self->changeTripCountBy(delta, key);
                }
                if (!isRecount)
                    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageFolderCountObserver countMailboxAtIdPath %s initial tripCount:%s",
                                mailbox.description().c_str(), countedText(result->tripCounts).c_str());
            } else {
                // The same rule for a single total: the whole number at first, the difference on a
                // recount.
                const std::int64_t delta = total - (isRecount ? stored(self->countsKeyedByIdPath_, mailbox) : 0);
                if (delta != 0) self->changeCountBy(delta, mailbox);
            }
            // Starts the grace period in which `messageDidUpdate` asks for a recount. A failed
            // count has returned before this and does not start one.
            self->countEndedAtByIdPath_[mailbox] = platform::Date::now().secondsSince1970;
            if (auto again = self->shouldRecountMailboxByIdPath_.find(mailbox); again != self->shouldRecountMailboxByIdPath_.end() && again->second) {
                // The mark is used up here, so updates during the recount can set it anew.
                again->second = false;
                self->scheduleRecount(mailbox);
            }
        });
    });
}

// Calls made while one recount waits are folded into it, so a burst of updates costs one count of
// the store.
void F2MessageFolderCountObserver::scheduleRecount(const F2MessageFolderIdPath& mailbox) {
    auto& pending = isRecountPendingByIdPath_[mailbox];
    if (pending) return;
    pending = true;
    std::weak_ptr<F2MessageFolderCountObserver> later = weak_from_this();
    platform::RunLoop::main().performAfter(
        kRecountDelay,
        [later, mailbox] {
            auto s = later.lock();
            if (!s) return;
            // Cleared before the count begins, so that the end of this count, or an update after
            // it, can schedule the next one.
            s->isRecountPendingByIdPath_[mailbox] = false;
            // Does nothing if the mailbox is no longer watched or its queue is gone.
            s->countMailboxAtIdPath(mailbox, true);
        },
        this);
}

void F2MessageFolderCountObserver::changeCountBy(std::int64_t delta, const F2MessageFolderIdPath& path) {
    auto& count = countsKeyedByIdPath_[path];
    // May go below zero, and the sum depends on that: a message read during the first count leaves
    // -1, and a store answer of 5 that still included it then gives 4. Cutting off at 0 here would
    // give 5.
    count += delta;
    const auto reported = reportCount(count);
    if (notifications_) notifications_->postFolderCount(reported, path);
    // The status shows one folder of one owner, and is set only when the visible number differs;
    // the notification above goes out either way.
    if (msgStatus_ && path.owner == statusOwner_ && path.folderId == kF2TarvoMsgFolderIdInboxTag && reported != msgStatus_->unreadCount()) {
        msgStatus_->setUnreadCount(static_cast<std::uint32_t>(std::min<std::uint64_t>(reported, UINT32_MAX)));
    }
}

void F2MessageFolderCountObserver::changeTripCountBy(std::int64_t delta, const F2MessageFolderIdPath& path) {
    auto& count = tripCountsKeyedByIdPath_[path];
    // Unlike the unread number, this one is cut off at 0 when stored: 0 with a delta of -1 stays
    // 0, and a later 3 gives 3, not 2.
    count = std::max<std::int64_t>(0, count + delta);
    if (notifications_) notifications_->postFolderTripCount(static_cast<std::uint64_t>(count), path);
}

// Applies one delta to each tag. The trip number moves along if the message is newer than the
// folder's start time, or if no start time is known; a timestamp equal to the start does not
// count. The header supplies the owner and the timestamp.
template <typename Set>
void F2MessageFolderCountObserver::changeCountsBy(std::int64_t delta, const Set& folderIds, const F2MessageHeader& header) {
    for (const auto& folderId : folderIds) {
        const F2MessageFolderIdPath key{folderId, header.indexPath().owner()};
        changeCountBy(delta, key);
        const auto start = tripStartTimeKeyedByIdPath_.find(key);
        if (start == tripStartTimeKeyedByIdPath_.end() || static_cast<double>(header.timestamp()) > start->second) changeTripCountBy(delta, key);
    }
}

void F2MessageFolderCountObserver::messageDidUpdate(const platform::Notification& notification) {
    if (notification.name != kF2MessageUpdateNotificationName) return;
    const auto& info = F2MessageNotificationInfo::from(notification);
    if (!info.onDevice) return;
    const auto& old = info.originalHeader;
    const auto& now = info.header;
    // The path given with the update comes first, then the new header's, then the old one's, so a
    // removal without a path still finds its mailbox.
    const auto path = info.indexPath ? info.indexPath : (now ? std::optional(now->indexPath()) : (old ? std::optional(old->indexPath()) : std::nullopt));
    if (!path) return;
    const auto mailbox = path->mailboxIdPath();
    if (!mailboxTarvoQsByIdPath_.count(mailbox)) return;
    if (mailbox.folderId == kF2TarvoMsgFolderIdAllIncoming) {
        const std::set<std::string> oldTags = old ? std::set<std::string>(old->tags().begin(), old->tags().end()) : std::set<std::string>();
        const std::set<std::string> newTags = now ? std::set<std::string>(now->tags().begin(), now->tags().end()) : std::set<std::string>();
        // 1 where the message was unread before and is unread now. Example: tags A and B, unread,
        // become B and C, read. Then `w` is 1 and `u` is 0; B is kept and loses 1, A is dropped
        // and loses 1, and C gains nothing.
        const int w = old && !old->isRead() ? 1 : 0;
        const int u = now && !now->isRead() ? 1 : 0;
        std::set<std::string> both, onlyOld, onlyNew;
        // A new message has no old tags, so all its tags land in `onlyNew`; a removed one has all
        // of them in `onlyOld`.
        for (const auto& t : oldTags) (newTags.count(t) ? both : onlyOld).insert(t);
        for (const auto& t : newTags) {
            if (!oldTags.count(t)) onlyNew.insert(t);
        }
        bool changed = false;
        if (now && w != u && !both.empty()) {
            changeCountsBy(u - w, both, *now);
            changed = true;
        }
        if (w == 1 && !onlyOld.empty()) {
            // The old header is passed because a removed message has no new one.
            changeCountsBy(-1, onlyOld, *old);
            changed = true;
        }
        if (u == 1 && !onlyNew.empty()) {
            changeCountsBy(1, onlyNew, *now);
            changed = true;
        }
        // An update that leaves the unread numbers alone, such as a new tag on a read message,
        // needs no recount either.
        if (!changed) return;
    } else {
        // These mailboxes count all messages, read or not, so only an arrival or a removal
        // matters. A header on both sides, or on neither, changes nothing.
        if (static_cast<bool>(old) == static_cast<bool>(now)) return;
        changeCountBy(now ? 1 : -1, mailbox);
    }
    // The running count may have read the store before or after this change, so its sum cannot be
    // relied on. The mark makes it schedule a recount when it ends.
    if (isCountingMailbox(mailbox)) {
        shouldRecountMailboxByIdPath_[mailbox] = true;
    } else if (const auto ended = countEndedAtByIdPath_.find(mailbox);
               ended != countEndedAtByIdPath_.end() && platform::Date::now().secondsSince1970 - ended->second < kLateUpdateGrace) {
        // The count may have read this change already: the store changes before its update is
        // posted, so an update heard just after a count ends may be counted twice. A recount settles it.
        scheduleRecount(mailbox);
    }
}

void F2MessageFolderCountObserver::resetTripCountForFolderAtIdPath(const F2MessageFolderIdPath& path) {
    const auto it = tripCountsKeyedByIdPath_.find(path);
    // A folder without a trip number yet is left alone, its start time included.
    if (it == tripCountsKeyedByIdPath_.end()) return;
    const auto before = it->second;
    const auto now = platform::Date::now();
    it->second = 0;
    // Moved even when the number was already 0, so that messages up to this moment do not count
    // for the new trip.
    tripStartTimeKeyedByIdPath_[path] = now.secondsSince1970;
    // Nothing visible changed, so nothing is posted and the mailbox queue is not told the time.
    if (before == 0) return;
    if (notifications_) notifications_->postFolderTripCount(0, path);
    // The folder may be a tag, which has no queue of its own, so the time goes to the queue of the
    // same owner's inbox.
    const F2MessageFolderIdPath inbox{kF2TarvoMsgFolderIdAllIncoming, path.owner};
    if (const auto m = mailboxTarvoQsByIdPath_.find(inbox); m != mailboxTarvoQsByIdPath_.end()) {
        if (auto queue = m->second.lock()) queue->setTimeLastEnteringFolderWithId(now, path.folderId);
    }
}

std::uint64_t F2MessageFolderCountObserver::countForFolderAtIdPath(const F2MessageFolderIdPath& path) const {
    const auto it = countsKeyedByIdPath_.find(path);
    return reportCount(it == countsKeyedByIdPath_.end() ? std::nullopt : std::optional(it->second));
}

std::uint64_t F2MessageFolderCountObserver::tripCountForFolderAtIdPath(const F2MessageFolderIdPath& path) const {
    const auto it = tripCountsKeyedByIdPath_.find(path);
    return reportCount(it == tripCountsKeyedByIdPath_.end() ? std::nullopt : std::optional(it->second));
}

void F2MessageFolderCountObserver::stopObservingMailbox(const std::shared_ptr<F2MessageMailboxTarvoQ>& mailbox) {
    if (!mailbox) return;
    const auto path = mailbox->idPath();
    // Taking the mailbox out also disarms a count under way: its result looks for this entry and
    // is dropped without it.
    if (!mailboxTarvoQsByIdPath_.erase(path)) return;
    isCountingMailboxByIdPath_.erase(path);
    shouldRecountMailboxByIdPath_.erase(path);
    countEndedAtByIdPath_.erase(path);
    countsKeyedByIdPath_.erase(path);
    // The inbox's numbers are held under its tags rather than its own path, so every entry of this
    // owner goes, except those of local mailboxes, which are counted separately.
    if (path.folderId == kF2TarvoMsgFolderIdAllIncoming) {
        std::erase_if(countsKeyedByIdPath_, [&](const auto& entry) {
            return entry.first.owner == path.owner && !F2TarvoMsgFolderIds::isLocalMailbox(entry.first.folderId);
        });
    }
}

// Fills the status at once from what is known, since later changes reach it only when a number
// moves. A null status ends the upkeep.
void F2MessageFolderCountObserver::maintainStatus(std::shared_ptr<F2MessageCountStatus> status, std::int32_t owner) {
    msgStatus_ = std::move(status);
    statusOwner_ = owner;
    if (!msgStatus_) return;
    msgStatus_->setUnreadCount(static_cast<std::uint32_t>(std::min<std::uint64_t>(countForFolderAtIdPath({kF2TarvoMsgFolderIdInboxTag, owner}), UINT32_MAX)));
    // The badge is not kept here but asked from the inbox's queue; it stays 0 if that mailbox is
    // not watched or its queue is gone.
    std::uint64_t badge = 0;
    if (const auto m = mailboxTarvoQsByIdPath_.find({kF2TarvoMsgFolderIdAllIncoming, owner}); m != mailboxTarvoQsByIdPath_.end()) {
        if (auto queue = m->second.lock()) badge = reportCount(queue->badgeCount());
    }
    msgStatus_->setBadgeCount(static_cast<std::uint32_t>(std::min<std::uint64_t>(badge, UINT32_MAX)));
}

void F2MessageFolderCountObserver::mailboxDidReset(const platform::Notification& notification) {
    const auto& info = F2MessageNotificationInfo::from(notification);
    if (!info.mailboxIdPath || !mailboxTarvoQsByIdPath_.count(*info.mailboxIdPath)) return;
    resetCountForMailboxIdPath(*info.mailboxIdPath);
}

void F2MessageFolderCountObserver::resetCountForMailboxIdPath(const F2MessageFolderIdPath& mailbox) {
    KXLOG_INFO(KXConsoleCategory::MESSAGE, "F2MessageFolderCountObserver resetCountForMailboxIdPath: %s", mailbox.description().c_str());
    // A count under way may have read the store before the reset and would bring the old numbers
    // back; the recount corrects them.
    if (isCountingMailbox(mailbox)) shouldRecountMailboxByIdPath_[mailbox] = true;
    if (mailbox.folderId == kF2TarvoMsgFolderIdAllIncoming) {
        // The keys are copied first so that the map is not being walked while notifications go
        // out.
        std::vector<F2MessageFolderIdPath> keys;
        for (const auto& [key, count] : countsKeyedByIdPath_) {
            if (key.owner == mailbox.owner && !F2TarvoMsgFolderIds::isLocalMailbox(key.folderId)) keys.push_back(key);
        }
        for (const auto& key : keys) {
            // Set directly to 0, whatever was held, and kept as an entry; updates after the reset
            // count up from there.
            countsKeyedByIdPath_[key] = 0;
            tripCountsKeyedByIdPath_[key] = 0;
            if (notifications_) {
                notifications_->postFolderCount(0, key);
                notifications_->postFolderTripCount(0, key);
            }
        }
        // The loop above does not go through `changeCountBy`, so the status has to be cleared
        // here.
        if (msgStatus_ && mailbox.owner == statusOwner_ && msgStatus_->unreadCount() != 0) msgStatus_->setUnreadCount(0);
    } else {
        countsKeyedByIdPath_[mailbox] = 0;
        if (notifications_) notifications_->postFolderCount(0, mailbox);
    }
}

void F2MessageFolderCountObserver::didReceiveMailboxBadgeCountNotification(const platform::Notification& notification) {
    const auto& info = F2MessageNotificationInfo::from(notification);
    if (!msgStatus_ || !info.folderIdPath || info.folderIdPath->owner != statusOwner_) return;
    // Other mailboxes' badge counts are ignored: the badge is the inbox's.
    if (info.folderIdPath->folderId != kF2TarvoMsgFolderIdAllIncoming) return;
    // A missing or negative badge becomes 0 and a very large one is capped at what the status can
    // hold; an unchanged number is not set again.
    const auto badge = static_cast<std::uint32_t>(std::min<std::uint64_t>(reportCount(info.mailboxBadgeCount), UINT32_MAX));
    if (badge != msgStatus_->badgeCount()) msgStatus_->setBadgeCount(badge);
}
