/*
 * Keeps a sliding window of message headers, newest first, over a longer list, and feeds it from
 * device and server fetchers. Fetched rows wait in pendingExpansion_ and changed or removed ones
 * in pendingUpdates_; adjustWindowForVisibleItems and processUpdates merge them into the window
 * and return the row numbers that left and came. Observers of the two pending flags learn when
 * there is something to merge. windowLocation_ counts the rows before the window, so rows cut or
 * added above it must move it too. New rows go in through setMessageHeaders, which keeps the
 * address index and the gap in step with them.
 */
#include "src/mail/lists/F2VirtualList.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"

// The list's debug lines describe its whole window: they are built only when a log takes them.
#define F2_LIST_DEBUG(...)                                                           \
    do {                                                                             \
        if (kxConsole_isEnabled(KXConsoleCategory::MESSAGE, LogLevelType::DEBUG))    \
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, __VA_ARGS__);                \
    } while (0)

namespace {

// The strict order that std::sort and the merges below rely on: newer messages come first. Both
// pointers must be non-null.
bool sortsBefore(const F2MessageHeader::Ptr& a, const F2MessageHeader::Ptr& b) { return a->compare(*b) < 0; }

// A message in log lines: its address and date, never its person or subject.
std::string logForm(const F2MessageHeader::Ptr& header) {
    if (!header) return "(null)";
    return header->indexPath().description() + "@" + F2MessageDateFormatter::debugDateStringFromTimestamp(header->timestamp());
}


std::string pointerText(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

}  // namespace

std::string F2VirtualListWindowChanges::description() const {
    return "movedToTop:" + std::to_string(movedToTop ? 1 : 0) + " movedToBottom:" + std::to_string(movedToBottom ? 1 : 0) +
           " shrink:" + F2IndexSetDescription(indexSetToShrink) + " expand:" + F2IndexSetDescription(indexSetToExpand);
}

// Reads only the two ends, so the range is right only for a sorted list.
std::string DescriptionForMessageHeaders(const std::vector<F2MessageHeader::Ptr>& headers) {
    if (headers.empty()) return {};
    return "[" + F2MessageDateFormatter::debugDateStringFromTimestamp(headers.front()->timestamp()) + " - " +
           F2MessageDateFormatter::debugDateStringFromTimestamp(headers.back()->timestamp()) +
           " count:" + std::to_string(headers.size()) + "]";
}

// The numbers pass through unchanged; the list's constructor brings them into range.
F2VirtualListSettings F2VirtualListSettings::fromSettingsModel(const F2MessageServiceSettingsModel& settings) {
    F2VirtualListSettings out;
    out.deleteHoldTime = settings.deleteHoldTime();
    out.slidingWindowSize = settings.slidingWindowSize();
    out.slidingWindowPrefetchPercentage = settings.slidingWindowPrefetchPercentage();
    out.source = settings.source();
    out.pullToSearch = settings.pullToSearch();
    out.pullToWait = settings.pullToWait();
    return out;
}

// Gives null when the filter needs the server but the settings' source leaves it out. makeFetchers
// runs after construction because it can fail in this way.
F2VirtualList::Ptr F2VirtualList::create(F2MessageFilter::Ptr filter, const F2VirtualListSettings& settings, F2MailboxTarvoQs mailboxTarvoQs,
                                         std::shared_ptr<F2MessageNotifications> notifications, Fetchers fetchers) {
    auto list = std::make_shared<F2VirtualList>(Passkey{}, std::move(filter), settings, std::move(mailboxTarvoQs), std::move(notifications),
                                                std::move(fetchers));
    if (!list->makeFetchers()) return nullptr;
    return list;
}

// Holds the transport weakly, so a list that keeps this maker does not keep the transport alive.
F2VirtualList::FetcherMaker F2VirtualList::serverSearchMaker(std::weak_ptr<F2MessageSearchTransport> transport) {
    return [transport](F2MessageFilter::ConstPtr filter) -> F2MessageFetcher::Ptr {
        return F2MessageSearchFetcher::fetcherWithFilter(std::move(filter), transport);
    };
}

F2VirtualList::Ptr F2VirtualList::emptyList() { return emptyListWithFilter(nullptr); }

// Always a list, whatever the filter: the screens show it while they have no other and use it at
// once; the default settings allow every source, so no filter makes creation fail.
F2VirtualList::Ptr F2VirtualList::emptyListWithFilter(F2MessageFilter::Ptr filter) {
    Fetchers none;
    // A maker that returns null, not an empty one: for an empty one the constructor would install
    // the queue-backed maker. makeFetchers drops the null, so the list has no device fetcher.
    none.device = [](F2MessageFilter::ConstPtr) { return F2MessageFetcher::Ptr(); };
    return create(filter ? std::move(filter) : F2MessageFilter::filter(), F2VirtualListSettings{}, {}, nullptr, std::move(none));
}

F2VirtualList::F2VirtualList(Passkey, F2MessageFilter::Ptr filter, const F2VirtualListSettings& settings, F2MailboxTarvoQs mailboxTarvoQs,
                             std::shared_ptr<F2MessageNotifications> notifications, Fetchers fetchers)
    : filter_(std::move(filter)),
      notifications_(std::move(notifications)),
      mailboxTarvoQs_(std::move(mailboxTarvoQs)),
      makers_(std::move(fetchers)),
      notificationEar_(std::make_shared<int>(0)) {
    // Clamped here as well as in the settings model: the window's arithmetic relies on it.
    deleteHoldTime_ = std::clamp(settings.deleteHoldTime, 0, 3600);
    // Zero or less means the default of 300 rows; 20000 becomes 5000.
    const int window = settings.slidingWindowSize <= 0 ? 300 : std::min(settings.slidingWindowSize, 5000);
    maxWindowLength_ = static_cast<std::uint32_t>(window);
    const int prefetch = std::clamp(settings.slidingWindowPrefetchPercentage, 0, 100);
    // The rows to keep loaded on either side of the visible ones. With the share capped at 40
    // percent the two buffers take at most four fifths of the window: 300 rows give buffers of 120
    // and leave 60 between them.
    minBufferLength_ = static_cast<std::uint32_t>(window * std::min(prefetch, 40) / 100);
    source_ = static_cast<unsigned>(settings.source);
    if (!makers_.device) {
        // Captures a copy of the member, because the constructor's parameter has already been
        // moved from.
        makers_.device = [queues = mailboxTarvoQs_](F2MessageFilter::ConstPtr f) -> F2MessageFetcher::Ptr {
            return F2MessageTarvoQFetcher::fetcherWithFilter(std::move(f), queues);
        };
    }
    if (settings.pullToSearch || settings.pullToWait) {
        // The same test as in makeFetchers, where such a filter gets a server fetcher from the
        // start. Here it turns refresh off, so the two must stay alike.
        const bool wantedSearch = !filter_->keywords().empty() || filter_->personage() || !filter_->similarSubject().value_or("").empty();
        supportsRefresh_ = serverSearchApplies() && !filter_->avoidBackfill() && !wantedSearch && makers_.serverSearch;
        // With only pullToWait set, refreshWithCompletion waits and reports success without asking
        // the server.
        fakeRefresh_ = !settings.pullToSearch && settings.pullToWait;
    }
}

F2VirtualList::~F2VirtualList() {
    // The delete holds' reconciliations. A server refresh still running ends here unreported: its
    // outcome was its fetchers', stopped with the list, and "failed" would be wrong for a caller
    // that merely changed lists; such a caller ends its own refresh display.
    platform::RunLoop::main().cancelPerforms(this);
    if (started_) stopObserving();
}

// The server counts only when a policy is set, its source is not the quick one and the filter's
// folder is not a local mailbox. A filter without a single folder passes the last test.
bool F2VirtualList::serverSearchApplies() const {
    const auto folder = filter_->folder();
    const auto& policy = filter_->searchPolicy();
    return policy && policy->source() != F2MessageSearchSourceQuick && !(folder && F2TarvoMsgFolderIds::isLocalMailbox(folder->mailboxId()));
}

// Bit 1 of source_ allows device fetchers and bit 2 the server. A filter that needs the server
// fails without bit 2, whereas a missing bit 1 only leaves the device fetchers out.
bool F2VirtualList::makeFetchers() {
    const bool device = (source_ & 1u) != 0 && !filter_->avoidBackfill();
    const bool server = serverSearchApplies();
    if (server && (source_ & 2u) == 0) return false;
    const bool wantedSearch = !filter_->keywords().empty() || filter_->personage() || !filter_->similarSubject().value_or("").empty();
    if (device) {
        for (const auto& folder : filter_->folders()) {
            // Each folder gets a fetcher with its own copy of the filter, narrowed to that folder,
            // so filter_ still names them all.
            auto one = filter_->copy();
            one->setFolders(std::nullopt);
            one->setFolder(folder);
            if (auto fetcher = makers_.device(one)) messageFetchers_.push_back(std::move(fetcher));
        }
    }
    // The server is asked at once only for these filters. Otherwise a search joins later, when the
    // device's rows run out, through shouldContinueWithSearchFetcher.
    if ((filter_->avoidBackfill() || (server && wantedSearch)) && makers_.serverSearch) {
        if (auto fetcher = makers_.serverSearch(filter_)) messageFetchers_.push_back(std::move(fetcher));
    }
    return true;
}

// True while the list has exactly one fetcher, a device one, and the server may carry on after it.
// Once a search fetcher joins, the count is two and the answer turns false, so a second is not
// started. Lists over several folders have more than one device fetcher and get false as well.
bool F2VirtualList::shouldContinueWithSearchFetcher() const {
    if (messageFetchers_.size() != 1 || messageFetchers_[0]->isServerSearchFetcher() || !makers_.serverSearch) return false;
    const auto folder = filter_->folder();
    if (folder && F2TarvoMsgFolderIds::isLocalMailbox(folder->mailboxId())) return false;
    const auto& policy = filter_->searchPolicy();
    if (!policy || policy->source() == F2MessageSearchSourceQuick) return false;
    return (source_ & 2u) != 0;
}

std::string F2VirtualList::description() const {
    return "<F2VirtualList: " + pointerText(this) + ">[messageHeaders:" + DescriptionForMessageHeaders(messageHeaders_) +
           " gap:" + logForm(gapInWindow_) + ", windowLocation:" + std::to_string(windowLocation_) +
           " refreshing:" + std::to_string(refreshing_ ? 1 : 0) + "]";
}

// Observable properties.

// Observers hear of every assignment, an unchanged value included: the screens read the current
// value and the window itself (a same-length window can hold other rows) when told.
void F2VirtualList::setBool(bool& field, bool value, const char* key) {
    // The field is written before observers are told, so one that reads the list in its callback
    // sees the new value.
    const bool old = field;
    field = value;
    observable_.didSetValueForKey(key, platform::Value(old), platform::Value(value));
}

void F2VirtualList::setWindowLocation(std::int32_t value) {
    const auto old = windowLocation_;
    windowLocation_ = value;
    observable_.didSetValueForKey("windowLocation", platform::Value(old), platform::Value(value));
}

void F2VirtualList::setKnownCount(std::uint32_t value) {
    const auto old = knownCount_;
    knownCount_ = value;
    observable_.didSetValueForKey("knownCount", platform::Value(old), platform::Value(value));
}

// An unknown key path gives an empty value. A property added with its own notification needs a
// line here if observers are to read it by key.
platform::Value F2VirtualList::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "hasPendingUpdates") return platform::Value(hasPendingUpdates_);
    if (keyPath == "hasPendingWindowChange") return platform::Value(hasPendingWindowChange_);
    if (keyPath == "hasMoreAfterWindow") return platform::Value(hasMoreAfterWindow_);
    if (keyPath == "mayHaveMoreUnreadThanOnDeviceCount") return platform::Value(mayHaveMoreUnread_);
    if (keyPath == "knownCount") return platform::Value(knownCount_);
    if (keyPath == "windowLocation") return platform::Value(windowLocation_);
    if (keyPath == "windowLength") return platform::Value(messageHeaders_.size());
    return {};
}

// Starting and observing.

void F2VirtualList::startWithLimit(int limit) {
    // A second start is ignored, as it would observe and start the same fetchers again.
    if (started_) return;
    // Taken before any fetcher runs. It marks where the device's store has a hole that the server
    // may fill, and stays null when no search can follow.
    if (shouldContinueWithSearchFetcher()) gapOnDevice_ = messageFetchers_[0]->gapPositionHolder();
    F2_LIST_DEBUG("%s startWithLimit: %d gapOnDevice:%s", description().c_str(), limit, logForm(gapOnDevice_).c_str());
    started_ = true;
    setBool(hasMoreAfterWindow_, true, "hasMoreAfterWindow");
    startObserving();
    // Walks a copy: a state change reported during the call can add to or erase from
    // messageFetchers_ and would invalidate the loop.
    const auto fetchers = messageFetchers_;
    for (const auto& fetcher : fetchers) fetcher->startWithDelegate(weak_from_this(), limit, nullptr);
}

void F2VirtualList::startObserving() {
    for (const auto& fetcher : messageFetchers_) startObservingFetcher(fetcher);
    if (notifications_) {
        std::weak_ptr<F2VirtualList> weak = weak_from_this();
        // The callback holds the list weakly, so being observed does not keep it alive.
        // notificationEar_ identifies the registration that stopObserving removes.
        notifications_->addMessageUpdateObserver(notificationEar_, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->messageDidUpdate(n);
        });
    }
}

void F2VirtualList::stopObserving() {
    fetcherObservations_.clear();
    if (notifications_) notifications_->removeMessageUpdateObserver(notificationEar_.get());
}

void F2VirtualList::startObservingFetcher(const F2MessageFetcher::Ptr& fetcher) {
    std::weak_ptr<F2VirtualList> weakList = weak_from_this();
    std::weak_ptr<F2MessageFetcher> weakFetcher = fetcher;
    // Keyed by the fetcher's address, so observing the same fetcher again replaces the earlier
    // observation instead of adding one. weak_from_this works only after construction, which is
    // why observing cannot begin in the constructor.
    fetcherObservations_[fetcher.get()] =
        fetcher->keyValueObservable().observe("state", [weakList, weakFetcher](const platform::KeyValueChange& change) {
            auto self = weakList.lock();
            auto f = weakFetcher.lock();
            if (!self || !f) return;
            const auto from = static_cast<unsigned>(change.oldValue.intValue());
            const auto to = static_cast<unsigned>(change.newValue.intValue());
            if (from == to) return;
            // A fetcher that has left the list may still report; it must not end a refresh or
            // clear hasMoreAfterWindow_.
            if (std::find(self->messageFetchers_.begin(), self->messageFetchers_.end(), f) == self->messageFetchers_.end()) return;
            self->messageFetcherStateDidChange(*f, from, to);
        });
}

void F2VirtualList::stopObservingFetcher(const F2MessageFetcher::Ptr& fetcher) { fetcherObservations_.erase(fetcher.get()); }

// Fetcher side.

void F2VirtualList::messageFetcherDidReceiveMessages(F2MessageFetcher& fetcher, const std::vector<F2MessageHeader::Ptr>& messages) {
    F2_LIST_DEBUG("%s messageFetcher:didReceiveMessages: %s %s", description().c_str(), fetcher.description().c_str(),
                DescriptionForMessageHeaders(messages).c_str());
    // Keyed by address, so a later copy of a message replaces an earlier one. The window stays as
    // it is until the screen asks for the merge, which keeps its row numbers valid until then.
    for (const auto& header : messages) {
        if (header) pendingExpansion_[header->indexPath()] = header;
    }
    if (!pendingExpansion_.empty()) setBool(hasPendingWindowChange_, true, "hasPendingWindowChange");
    // Only rows from the server can show that there are unread messages beyond those on the
    // device. With avoidBackfill there are no device fetchers, so every delivery counts as the
    // server's.
    const bool fromServer = (continuingSearchFetcher_ && continuingSearchFetcher_.get() == &fetcher) || filter_->avoidBackfill();
    if (fromServer && !mayHaveMoreUnread_) {
        for (const auto& header : messages) {
            if (header && !header->isRead()) {
                setBool(mayHaveMoreUnread_, true, "mayHaveMoreUnreadThanOnDeviceCount");
                // One unread message settles the question, and each further setBool would notify
                // the observers again.
                break;
            }
        }
    }
}

void F2VirtualList::messageFetcherDidInterrupt(F2MessageFetcher& fetcher) {
    F2_LIST_DEBUG("%s messageFetcherDidInterrupt: %s", description().c_str(), fetcher.description().c_str());
    if (refreshing_) endRefresh(false);
}

void F2VirtualList::messageFetcherDidRecover(F2MessageFetcher& fetcher) {
    F2_LIST_DEBUG("%s messageFetcherDidRecover: %s", description().c_str(), fetcher.description().c_str());
}

void F2VirtualList::endRefresh(bool success) {
    refreshing_ = false;
    refreshToMoveWindow_ = false;
    // The flags are reset and the completion is taken out before it runs, so it can start another
    // refresh at once. The member is set to null explicitly because a moved-from std::function has
    // an unspecified value.
    if (auto completion = std::move(refreshCompletion_)) {
        refreshCompletion_ = nullptr;
        completion(success);
    }
}

void F2VirtualList::messageFetcherStateDidChange(F2MessageFetcher& fetcher, unsigned from, unsigned to) {
    F2_LIST_DEBUG("%s messageFetcher:stateDidChangeFrom:to: %s %s %s", description().c_str(),
                fetcher.description().c_str(), NSStringFromF2MessageFetcherState(from).value_or("?").c_str(),
                NSStringFromF2MessageFetcherState(to).value_or("?").c_str());
    const auto self = fetcher.shared_from_this();  // kept while it may leave the list below
    // The continuing search has run out of newer messages. It leaves the list and a fresh one is
    // kept aside, neither observed nor started. A device list is then back at one fetcher, so
    // shouldContinueWithSearchFetcher can answer true and startSearchFetcherFromMessage can use
    // the fresh one.
    if (self == continuingSearchFetcher_ && from == F2MessageFetcherStateFetchingNewer && to == F2MessageFetcherStateFinishedNoMore) {
        messageFetchers_.erase(std::remove(messageFetchers_.begin(), messageFetchers_.end(), self), messageFetchers_.end());
        stopObservingFetcher(self);
        self->stop();
        continuingSearchFetcher_ = self->recreate();
    }
    // The end of the list is reached only when every fetcher is finished. With three folders, two
    // that are done wait for the third.
    if (hasMoreAfterWindow_ && from == F2MessageFetcherStateFetchingOlder && to == F2MessageFetcherStateFinishedNoMore &&
        std::all_of(messageFetchers_.begin(), messageFetchers_.end(),
                    [](const auto& f) { return f->state() == F2MessageFetcherStateFinishedNoMore; })) {
        if (shouldContinueWithSearchFetcher()) {
            const auto last = messageFetchers_[0]->lastFetchedMessage();
            F2MessageHeader::Ptr start;
            if (last && gapOnDevice_) {
                // The search starts at the newer of the two positions. With a gap at 12:00 and
                // device rows down to 09:00 it starts at 12:00, because messages between the two
                // may be lacking. If the device's last row is 14:00, the gap lies beyond what was
                // read, so the search starts at 14:00 and the gap is forgotten.
                if (sortsBefore(gapOnDevice_, last)) {
                    start = gapOnDevice_;
                } else {
                    start = last;
                    gapOnDevice_.reset();
                    F2_LIST_DEBUG("%s no gap", description().c_str());
                }
            } else {
                start = last ? last : gapOnDevice_;
            }
            startSearchFetcherFromMessage(start);
        } else {
            setBool(hasMoreAfterWindow_, false, "hasMoreAfterWindow");
        }
    }
    // Whatever state follows, a server fetcher that stops fetching older messages has answered the
    // refresh. An interruption reported earlier has already cleared refreshing_, so it is not
    // turned into a success. This comes last, so the completion sees the list's state updated.
    if (refreshing_ && fetcher.isServerSearchFetcher() && from == F2MessageFetcherStateFetchingOlder) endRefresh(true);
}

void F2VirtualList::startSearchFetcherFromMessage(const F2MessageHeader::Ptr& message) {
    F2_LIST_DEBUG("%s startSearchFetcherFromMessage: %s", description().c_str(), logForm(message).c_str());
    if (!makers_.serverSearch) return;
    // Reuses the fetcher kept aside by messageFetcherStateDidChange if there is one.
    if (!continuingSearchFetcher_) continuingSearchFetcher_ = makers_.serverSearch(filter_);
    if (!continuingSearchFetcher_) return;
    startObservingFetcher(continuingSearchFetcher_);
    // It may already be in the list, and an entry twice would upset the code that counts one or
    // two fetchers.
    if (std::find(messageFetchers_.begin(), messageFetchers_.end(), continuingSearchFetcher_) == messageFetchers_.end()) {
        messageFetchers_.push_back(continuingSearchFetcher_);
    }
    continuingSearchFetcher_->startWithDelegate(weak_from_this(), 10, message);
}

// The window.

F2MessageHeader::Ptr F2VirtualList::headerForIndex(std::size_t index) const {
    return index < messageHeaders_.size() ? messageHeaders_[index] : nullptr;
}

std::size_t F2VirtualList::indexForMessageIndexPath(const F2MessageIndexPath& path) const {
    return rowForPath(path, path.hash());
}

// The table stores only row numbers and compares addresses through messageHeaders_, so it is valid
// only for the rows it was built from. The caller passes the hash so that a known one need not be
// computed again; it must be the hash of this path.
std::size_t F2VirtualList::rowForPath(const F2MessageIndexPath& path, std::size_t hash) const {
    const auto row = indexesKeyedByMessageIndexPath_.find(hash, [&](std::uint32_t r) { return messageHeaders_[r]->indexPath() == path; });
    return row == F2IndexHashTable::kNone ? kNotFound : row;
}

F2MessageHeader::Ptr F2VirtualList::headerForMesageIndexPath(const F2MessageIndexPath& path) const {
    // An unknown address gives null, which relies on kNotFound lying past any row.
    return headerForIndex(indexForMessageIndexPath(path));
}

std::vector<F2MessageHeader::Ptr> F2VirtualList::objectsAtIndexes(const F2IndexSet& indexes) const {
    std::vector<F2MessageHeader::Ptr> out;
    // Rows past the end are skipped, so the result can be shorter than the index set and its
    // positions need not match.
    for (const auto i : indexes) {
        if (i < messageHeaders_.size()) out.push_back(messageHeaders_[i]);
    }
    return out;
}

void F2VirtualList::enumerateObjectsUsingBlock(const std::function<void(const F2MessageHeader::Ptr&, std::size_t, bool&)>& block) const {
    bool stop = false;
    for (std::size_t i = 0; i < messageHeaders_.size() && !stop; ++i) block(messageHeaders_[i], i, stop);
}

// For callers without the hashes at hand. The headers must not be null.
void F2VirtualList::setMessageHeaders(std::vector<F2MessageHeader::Ptr> headers) {
    std::vector<std::size_t> hashes;
    hashes.reserve(headers.size());
    for (const auto& header : headers) hashes.push_back(header->indexPath().hash());
    setMessageHeaders(std::move(headers), std::move(hashes));
}

// The hashes must match the headers index for index, as the table and processUpdates take them for
// the rows' own. The window may not hold null headers.
void F2VirtualList::setMessageHeaders(std::vector<F2MessageHeader::Ptr> headers, std::vector<std::size_t> hashes) {
    F2_LIST_DEBUG("%s setMessageHeaders: %s", description().c_str(), DescriptionForMessageHeaders(headers).c_str());
    // When the last row goes, its neighbours' position would be lost; the old ends are kept so
    // that expandBeforeWindow and expandAfterWindow still have a place to fetch from.
    if (!messageHeaders_.empty() && headers.empty()) {
        emptyWindowPositionHolderFront_ = messageHeaders_.front();
        emptyWindowPositionHolderBack_ = messageHeaders_.back();
    }
    const auto oldLength = messageHeaders_.size();
    messageHeaders_ = std::move(headers);
    rowHashes_ = std::move(hashes);
    // The index is made again from the rows' hashes: its flat table keeps its room, so this
    // allocates nothing and hashes no address. An address twice takes its later row.
    indexesKeyedByMessageIndexPath_.clear();
    indexesKeyedByMessageIndexPath_.reserve(messageHeaders_.size());
    for (std::size_t i = 0; i < messageHeaders_.size(); ++i) {
        const auto& path = messageHeaders_[i]->indexPath();
        bool added = false;
        auto& row = indexesKeyedByMessageIndexPath_.findOrAdd(
            rowHashes_[i], [&](std::uint32_t r) { return messageHeaders_[r]->indexPath() == path; }, static_cast<std::uint32_t>(i), added);
        row = static_cast<std::uint32_t>(i);
    }
    // Done before observers hear of the new length, so the gap they may act on belongs to these
    // rows.
    recomputeGapInWindow();
    observable_.didSetValueForKey("windowLength", platform::Value(oldLength), platform::Value(messageHeaders_.size()));
}

// Finds the row in the window after which messages may be lacking, or none. It depends on the rows
// and on how far the fetchers have come, so it is worked out anew at each change of rows.
void F2VirtualList::recomputeGapInWindow() {
    F2MessageHeader::Ptr candidate;
    if (gapOnDevice_) {
        if (!messageHeaders_.empty() && sortsBefore(gapOnDevice_, messageHeaders_.back())) {
            // A search that has begun moves the gap down as it goes. With rows from 12:00 to 08:00
            // and a device gap at 10:00, a search that has reached 09:00 puts the gap at 09:00;
            // once it reaches 07:00, past the last row, the window has none.
            const auto searched = continuingSearchFetcher_ ? continuingSearchFetcher_->lastFetchedMessage() : nullptr;
            if (searched) {
                if (sortsBefore(searched, messageHeaders_.back())) candidate = searched;
            } else {
                candidate = gapOnDevice_;
            }
        }
    } else if (messageFetchers_.size() == 2) {
        // With one server and one device fetcher, the server's rows reach down to serverLast and
        // the device's start at deviceFirst. If the server has not come as far as the device's
        // first row, the messages between them are unknown and the gap begins at serverLast.
        F2MessageHeader::Ptr serverLast;
        F2MessageHeader::Ptr deviceFirst;
        for (const auto& f : messageFetchers_) {
            if (f->isServerSearchFetcher()) {
                serverLast = f->lastFetchedMessage();
            } else {
                deviceFirst = f->firstFetchedMessage();
            }
        }
        if (serverLast && deviceFirst && sortsBefore(serverLast, deviceFirst)) candidate = serverLast;
    } else {
        gapInWindow_.reset();
        return;
    }
    // A gap newer than the first row lies above the window and does not concern it.
    if (candidate && !messageHeaders_.empty() && !sortsBefore(candidate, messageHeaders_.front())) {
        gapInWindow_ = candidate;
    } else {
        gapInWindow_.reset();
    }
}

bool F2VirtualList::matcherForm(const F2MessageHeader::Ptr& header) const {
    return header && filter_->evaluateMessage(*header, F2MessageFilterEvaluateMatcher);
}

bool F2VirtualList::folderForm(const F2MessageHeader::Ptr& header) const {
    return header && filter_->evaluateMessage(*header, F2MessageFilterEvaluateFolders);
}

// The screen passes the rows it shows. Fetched rows are merged in, rows far from the visible ones
// are cut, and the fetchers are asked for more when a buffer runs short. indexSetToShrink numbers
// rows of the window before the call, indexSetToExpand rows of the window after it.
std::optional<F2VirtualListWindowChanges> F2VirtualList::adjustWindowForVisibleItems(const F2IndexSet& visibleItems) {
    F2_LIST_DEBUG("%s adjustWindowForVisibleItems: %s", description().c_str(),
                F2IndexSetDescription(visibleItems).c_str());
    // A refresh begun while rows lay before the window asked no server; it was waiting for this
    // call and ends here.
    if (refreshing_ && refreshToMoveWindow_) endRefresh(true);
    if (movingToTop_) return processMoveToTop();

    F2VirtualListWindowChanges changes;
    // Rows past the window's end name nothing.
    std::vector<std::size_t> visible;
    for (const auto i : visibleItems) {
        if (i < messageHeaders_.size()) visible.push_back(i);
    }
    // Kept as headers because the row numbers change with the merge and the cut; the end of the
    // method looks both up again by address.
    const F2MessageHeader::Ptr first = visible.empty() ? nullptr : messageHeaders_[visible.front()];
    const F2MessageHeader::Ptr last = visible.empty() ? nullptr : messageHeaders_[visible.back()];

    std::vector<F2MessageHeader::Ptr> list;
    // For each row of the merged list, its row in the window before, or kNotFound for a fetched
    // one: the rows that leave and come in are named by their places, no address looked up.
    std::vector<std::size_t> rowBefore;
    std::size_t expanded = 0;
    const bool expanding = !pendingExpansion_.empty();
    if (expanding) {
        // Changes to messages beyond the window were held for this moment. A held header replaces
        // the fetched copy, which may be older, or joins when it matches the filter; a held
        // removal drops the fetched copy.
        for (const auto& [path, update] : updatesOutsideWindow_) {
            if (update.messageHeader) {
                if (pendingExpansion_.count(path) || matcherForm(update.messageHeader)) {
                    F2_LIST_DEBUG("apply updatesOutsideWindow update:%s", path.description().c_str());
                    pendingExpansion_[path] = update.messageHeader;
                }
            } else if (pendingExpansion_.erase(path)) {
                F2_LIST_DEBUG("apply updatesOutsideWindow erase:%s", path.description().c_str());
            }
        }
        updatesOutsideWindow_.clear();
        // The server may still return a message that was just removed here. Without this it would
        // reappear during the hold time.
        for (const auto& [path, value] : recentRemoval_) {
            if (pendingExpansion_.erase(path)) {
                KXLOG_INFO(KXConsoleCategory::MESSAGE, "%s discarding recently removed message %s from pendingExpansion", description().c_str(),
                           path.description().c_str());
            }
        }
        std::vector<F2MessageHeader::Ptr> pending;
        pending.reserve(pendingExpansion_.size());
        for (const auto& [path, header] : pendingExpansion_) {
            // A fetched copy of a message already in the window gives way to the window's own.
            if (!isInWindow(path)) pending.push_back(header);
        }
        std::sort(pending.begin(), pending.end(), sortsBefore);
        if (!pending.empty()) {
            F2_LIST_DEBUG("pendingExpansion:%s", DescriptionForMessageHeaders(pending).c_str());
        }
        // Counts, below zero, the fetched rows that land before the first window row. Rows that go
        // in further down do not move the window's start.
        int offset = 0;
        list.reserve(messageHeaders_.size() + pending.size());
        rowBefore.reserve(messageHeaders_.size() + pending.size());
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < messageHeaders_.size() && j < pending.size()) {
            // On a tie the fetched row goes first.
            if (pending[j]->compare(*messageHeaders_[i]) <= 0) {
                list.push_back(pending[j]);
                rowBefore.push_back(kNotFound);
                if (i == 0) --offset;
                ++j;
            } else {
                rowBefore.push_back(i);
                list.push_back(messageHeaders_[i++]);
            }
        }
        for (; i < messageHeaders_.size(); ++i) {
            rowBefore.push_back(i);
            list.push_back(messageHeaders_[i]);
        }
        for (; j < pending.size(); ++j) {
            list.push_back(pending[j]);
            rowBefore.push_back(kNotFound);
        }
        expanded = pending.size();
        pendingExpansion_.clear();
        F2_LIST_DEBUG("expanded:%zu", expanded);
        if (offset != 0) {
            F2_LIST_DEBUG("windowLocationOffset:%d", offset);
            // The rows added above belonged to those before the window. With five of them,
            // location 40 becomes 35 and visible rows 0 to 9 become 5 to 14, which still name the
            // same messages.
            setWindowLocation(windowLocation_ + offset);
            for (auto& v : visible) v += static_cast<std::size_t>(-offset);
        }
    }
    // Without fetched rows the window itself is used, and no copy is made to find out that nothing
    // needs cutting.
    const std::vector<F2MessageHeader::Ptr>& current = expanding ? list : messageHeaders_;
    const auto n = static_cast<long>(current.size());
    const long minBuffer = minBufferLength_;
    // The visible rows and both buffers must fit even when they exceed the usual maximum. With a
    // maximum of 300 and buffers of 120, ten visible rows give 300, but a hundred give 340. With
    // nothing visible there is no place to cut around, so all rows stay.
    const long target = visible.empty() ? n
                                        : std::max<long>(maxWindowLength_, static_cast<long>(visible.back() - visible.front() + 1) + 2 * minBuffer);
    const long excess = n - target;
    long keepFrom = 0;
    long keepTo = n;  // exclusive
    bool headCut = false;
    bool tailCut = false;
    if (excess >= 1) {
        // The rows beyond the buffer on each side, negative when the buffer is short. With 400
        // rows, 20 to 29 visible, buffers of 120 and a target of 300, before is -100, after is 250
        // and excess is 100, so rows 300 to 399 are cut from the tail. An excess too large for one
        // side goes to the last branch.
        const long before = static_cast<long>(visible.front()) - minBuffer;
        const long after = n - 1 - static_cast<long>(visible.back()) - minBuffer;
        if (before < after && excess < after) {
            keepTo = n - excess;
            tailCut = true;
        } else if (after < before && excess < before) {
            keepFrom = excess;
            headCut = true;
        } else {
            // Places the visible rows in the middle. With 700 rows, 340 to 349 visible and a
            // target of 300, start is 340 - 290 / 2 = 195, so rows 195 to 494 stay, with 145 on
            // either side.
            long start = static_cast<long>(visible.front()) -
                         (target - 1 - static_cast<long>(visible.back()) + static_cast<long>(visible.front())) / 2;
            // Kept within the rows there are: near either end the window slides inwards rather
            // than keep rows past the end, and the cuts follow the rows actually dropped.
            start = std::clamp(start, 0L, n - target);
            keepFrom = start;
            keepTo = start + target;
            headCut = keepFrom > 0;
            tailCut = keepTo < n;
        }
        // Rows cut at the tail can be fetched again, so there is more after the window even if the
        // fetchers had reached the end.
        if (keepTo < n) setBool(hasMoreAfterWindow_, true, "hasMoreAfterWindow");
        for (long r = 0; r < n; ++r) {
            if (r >= keepFrom && r < keepTo) continue;
            // The screen knows only the rows it had. A row fetched and cut in this same call was
            // never there, so it is not reported as leaving.
            if (!expanding) {
                changes.indexSetToShrink.insert(static_cast<std::size_t>(r));
            } else if (const auto before = rowBefore[static_cast<std::size_t>(r)]; before != kNotFound) {
                changes.indexSetToShrink.insert(before);
            }
        }
        for (const auto& f : messageFetchers_) f->didNotUseAllResults();
    }
    // Cleared before the fetches further down, because messages they deliver set it again.
    setBool(hasPendingWindowChange_, false, "hasPendingWindowChange");
    if (keepFrom > 0) {
        F2_LIST_DEBUG("windowLocationOffset:%ld", keepFrom);
        // Rows cut at the head now lie before the window: cutting 100 at location 35 gives 135.
        setWindowLocation(windowLocation_ + static_cast<std::int32_t>(keepFrom));
    }
    if (expanding || keepFrom > 0 || keepTo < n) {
        // A new vector is built first, since current may be messageHeaders_ itself.
        setMessageHeaders(std::vector<F2MessageHeader::Ptr>(current.begin() + keepFrom, current.begin() + keepTo));
    }
    // The list is at least as long as the window's end: location 135 with 300 rows gives 435. A
    // lower knownCount_ is raised here, a higher one stays.
    const long end = static_cast<long>(windowLocation_) + static_cast<long>(messageHeaders_.size());
    if (end > static_cast<long>(knownCount_)) {
        F2_LIST_DEBUG("knownCount %u -> %ld", knownCount_, end);
        setKnownCount(static_cast<std::uint32_t>(end));
    }
    if (expanded > 0) {
        // Merged row 150 is row 50 of the new window when the first 100 were cut.
        for (long r = keepFrom; r < keepTo; ++r)
            if (rowBefore[static_cast<std::size_t>(r)] == kNotFound) changes.indexSetToExpand.insert(static_cast<std::size_t>(r - keepFrom));
    }

    // While the window has a gap, the ordinary expansion in the other branch is not run; the
    // messages lacking inside come first.
    if (gapInWindow_ && !messageHeaders_.empty()) {
        const auto g = indexForMessageIndexPath(gapInWindow_->indexPath());
        const std::size_t gapIndex = g == kNotFound ? 0 : g;
        // Filling starts once the last visible row is within a buffer's length of the gap. With
        // the gap at row 200 and a buffer of 120, x is row 80, and the fetch starts when row 80 or
        // a later one is the last visible. With nothing visible it starts at once.
        const auto& x = gapIndex <= minBufferLength_ ? messageHeaders_.front() : messageHeaders_[gapIndex - minBufferLength_];
        if (!last || x->compare(*last) <= 0) {
            F2_LIST_DEBUG("%s adjustWindowForVisibleItems: filling gap", description().c_str());
            // If no search has joined the list, one starts at the gap. A continuing search that
            // stopped with more to come goes on from there, and in a list of two fetchers the
            // server's one is asked.
            if (shouldContinueWithSearchFetcher()) {
                startSearchFetcherFromMessage(gapInWindow_);
            } else if (continuingSearchFetcher_ && continuingSearchFetcher_->state() == F2MessageFetcherStateFinishedHasMore) {
                continuingSearchFetcher_->fetchOlderMessagesFromMessage(gapInWindow_);
            } else if (messageFetchers_.size() == 2) {
                for (const auto& f : messageFetchers_) {
                    if (f->isServerSearchFetcher()) {
                        f->fetchOlderMessagesFromMessage(gapInWindow_);
                        break;
                    }
                }
            }
        }
    } else {
        bool expandedBefore = false;
        // Only one direction is asked for in a call. A side that was just cut is not fetched
        // again, or the rows would come straight back.
        if (!headCut && hasMoreBeforeWindow()) {
            if (!visible.empty()) {
                const auto fi = indexForMessageIndexPath(first->indexPath());
                if ((fi == kNotFound ? 0 : fi) <= minBufferLength_) {
                    expandBeforeWindow();
                    expandedBefore = true;
                }
            } else if (messageHeaders_.empty() && !hasMoreAfterWindow_) {
                // The window has lost all its rows and nothing follows it, so it moves up to the
                // rows before. movingToBottom_ stays set until a later call has changes to report.
                movingToBottom_ = true;
                expandBeforeWindow();
                expandedBefore = true;
            }
        }
        if (!expandedBefore && !tailCut && hasMoreAfterWindow_) {
            if (!visible.empty()) {
                const auto li = indexForMessageIndexPath(last->indexPath());
                const std::size_t lastIndex = li == kNotFound ? 0 : li;
                // With 300 rows and the last visible one at 185, 114 rows follow; that is within
                // the buffer of 120, so older ones are fetched.
                const long rowsAfter = static_cast<long>(messageHeaders_.size()) - 1 - static_cast<long>(lastIndex);
                if (rowsAfter <= minBuffer) expandAfterWindow();
            } else if (messageHeaders_.size() <= minBufferLength_) {
                expandAfterWindow();
            }
        }
    }

    // The fetches above have been asked for even when there is nothing to report.
    if (changes.isEmpty()) return std::nullopt;
    if (movingToBottom_) {
        changes.movedToBottom = true;
        movingToBottom_ = false;
    } else if (visible.empty() && windowLocation_ > 0 && messageHeaders_.size() > minBufferLength_) {
        // Nothing is visible to hold the position, so the screen is offered a row with a full
        // buffer above it. Starting at row 0 would at once call for the rows before the window.
        changes.indexForSuggestedFirstVisibleItem = minBufferLength_;
    }
    return changes;
}

void F2VirtualList::expandBeforeWindow() {
    F2_LIST_DEBUG("%s expandBeforeWindow", description().c_str());
    // An empty window falls back on the front row it last had. A list that never had rows has no
    // such position, and nothing is fetched.
    const auto anchor = !messageHeaders_.empty() ? messageHeaders_.front() : emptyWindowPositionHolderFront_;
    if (!anchor) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s expandBeforeWindow empty window - don't know where to start from", description().c_str());
        return;
    }
    // A copy, as in startWithLimit, because a state change during the fetch can alter
    // messageFetchers_.
    const auto fetchers = messageFetchers_;
    for (const auto& f : fetchers) f->fetchNewerMessagesFromMessage(anchor);
}

void F2VirtualList::expandAfterWindow() {
    F2_LIST_DEBUG("%s expandAfterWindow", description().c_str());
    // Falls back on the last row the window had before it became empty.
    const auto anchor = !messageHeaders_.empty() ? messageHeaders_.back() : emptyWindowPositionHolderBack_;
    if (!anchor) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s expandAfterWindow empty window - don't know where to start from", description().c_str());
        return;
    }
    const auto fetchers = messageFetchers_;
    for (const auto& f : fetchers) f->fetchOlderMessagesFromMessage(anchor);
}

// The old fetcher is no longer observed when it is stopped, so its last state change is not taken
// for progress. The new one is observed but not started; that is left to the caller.
// continuingSearchFetcher_ must follow before the pointer is moved into the list.
void F2VirtualList::replaceFetcherAt(std::size_t index, F2MessageFetcher::Ptr fetcher) {
    const auto old = messageFetchers_[index];
    stopObservingFetcher(old);
    old->stop();
    if (old == continuingSearchFetcher_) continuingSearchFetcher_ = fetcher;
    messageFetchers_[index] = std::move(fetcher);
    startObservingFetcher(messageFetchers_[index]);
}

// Starts the fetchers afresh from the newest message. The old rows stay on screen until
// processMoveToTop has something to put there, and fetched rows still waiting are dropped because
// they belong to the old position.
void F2VirtualList::moveWindowToTop() {
    F2_LIST_DEBUG("%s moveWindowToTop", description().c_str());
    if (movingToTop_) return;
    setBool(hasPendingWindowChange_, false, "hasPendingWindowChange");
    pendingExpansion_.clear();
    for (std::size_t i = 0; i < messageFetchers_.size(); ++i) replaceFetcherAt(i, messageFetchers_[i]->recreate());
    const auto fetchers = messageFetchers_;
    for (const auto& f : fetchers) f->startWithDelegate(weak_from_this(), 100, nullptr);
    movingToTop_ = true;
}

// Finishes what moveWindowToTop began, through adjustWindowForVisibleItems. It waits while nothing
// has come and a fetcher is still at work; the first rows to arrive are enough. If all stop
// without rows, the move is still reported.
std::optional<F2VirtualListWindowChanges> F2VirtualList::processMoveToTop() {
    F2_LIST_DEBUG("%s processMoveToTop", description().c_str());
    if (pendingExpansion_.empty() && std::any_of(messageFetchers_.begin(), messageFetchers_.end(), [](const auto& f) {
            return f->state() == F2MessageFetcherStateFetchingOlder;
        })) {
        F2_LIST_DEBUG("%s processMoveToTop No change yet, still waiting on one or more fetchers.", description().c_str());
        return std::nullopt;
    }
    movingToTop_ = false;
    F2VirtualListWindowChanges changes;
    changes.movedToTop = true;
    setWindowLocation(0);
    std::vector<F2MessageHeader::Ptr> sorted;
    for (const auto& [path, header] : pendingExpansion_) sorted.push_back(header);
    std::sort(sorted.begin(), sorted.end(), sortsBefore);
    if (!messageHeaders_.empty()) {
        const auto& front = messageHeaders_.front();
        // All the new rows are newer than the window's first and none joins it, so messages
        // between them may be lacking. With new rows from 12:00 to 10:00 and a window from 08:00,
        // the old rows are replaced as a whole.
        if (!sorted.empty() && sortsBefore(sorted.back(), front)) {
            for (std::size_t i = 0; i < messageHeaders_.size(); ++i) changes.indexSetToShrink.insert(i);
            for (std::size_t i = 0; i < sorted.size(); ++i) changes.indexSetToExpand.insert(i);
            setMessageHeaders(std::move(sorted));
        } else {
            // Here the new rows reach the window. Only those before its first row are put in
            // front: 12:00, 11:00 and 08:00 against a window from 08:00 give a lead of two. The
            // rest are dropped.
            std::size_t lead = 0;
            while (lead < sorted.size() && sortsBefore(sorted[lead], front) && !isInWindow(sorted[lead]->indexPath())) ++lead;
            if (lead > 0) {
                std::vector<F2MessageHeader::Ptr> merged(sorted.begin(), sorted.begin() + static_cast<long>(lead));
                merged.insert(merged.end(), messageHeaders_.begin(), messageHeaders_.end());
                for (std::size_t i = 0; i < lead; ++i) changes.indexSetToExpand.insert(i);
                setMessageHeaders(std::move(merged));
            }
        }
    } else if (!sorted.empty()) {
        // The screen reloads its message section when the window was empty (no expansion set).
        setMessageHeaders(std::move(sorted));
    }
    pendingExpansion_.clear();
    setBool(hasPendingWindowChange_, false, "hasPendingWindowChange");
    return changes;
}

void F2VirtualList::refreshWithCompletion(std::function<void(bool)> completion) {
    F2_LIST_DEBUG("%s refreshWithCompletion", description().c_str());
    // The completion is not called when the list cannot refresh, so callers ask for that first.
    if (!supportsRefresh_) return;
    if (fakeRefresh_) {
        // Not tied to the list: the wait needs nothing of it, and a caller that replaces its list
        // within the 3 s still hears the end of the refresh it started.
        if (completion) platform::RunLoop::main().performAfter(3, [completion = std::move(completion)] { completion(true); });
        return;
    }
    // During a running refresh a further call only puts in its own completion, which then hears
    // how that refresh ends.
    refreshCompletion_ = std::move(completion);
    if (refreshing_) return;
    refreshing_ = true;
    // If there are rows before the window, the newest ones are not shown yet and no server is
    // asked. The refresh ends at the next adjustWindowForVisibleItems.
    refreshToMoveWindow_ = hasMoreBeforeWindow();
    if (refreshToMoveWindow_) return;
    // The new search starts at the top, so the old gap and the search that was closing it no
    // longer apply. Clearing the pointer first also keeps replaceFetcherAt from making the new
    // fetcher the continuing one.
    gapOnDevice_.reset();
    continuingSearchFetcher_.reset();
    F2MessageFetcher::Ptr lastNew;
    for (std::size_t i = 0; i < messageFetchers_.size(); ++i) {
        if (!messageFetchers_[i]->isServerSearchFetcher()) continue;
        auto fresh = makers_.serverSearch(filter_);
        if (!fresh) continue;
        replaceFetcherAt(i, fresh);
        lastNew = fresh;
    }
    // A list with only device fetchers gets a server one beside them. With one device fetcher that
    // makes two, and recomputeGapInWindow then compares how far the two have come.
    if (!lastNew) {
        lastNew = makers_.serverSearch(filter_);
        if (!lastNew) {
            endRefresh(false);
            return;
        }
        messageFetchers_.push_back(lastNew);
        startObservingFetcher(lastNew);
    }
    lastNew->startWithDelegate(weak_from_this(), 10, nullptr);
}

// The only change supported is from the quick source to the server. No policy counts as quick on
// either side, so a null policy is refused.
void F2VirtualList::changeSearchPolicy(F2MessageSearchPolicy::Ptr policy, int limit) {
    const unsigned current = filter_->searchPolicy() ? filter_->searchPolicy()->source() : F2MessageSearchSourceQuick;
    const unsigned next = policy ? policy->source() : F2MessageSearchSourceQuick;
    if (current != F2MessageSearchSourceQuick || next != F2MessageSearchSourceServer || !makers_.serverSearch) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s changeSearchPolicy:andRestartWithLimit: unsupported change %u -> %u", description().c_str(),
                    current, next);
        return;
    }
    // Set before the fetcher is made, because the maker is given filter_ and must find the new
    // policy there.
    filter_->setSearchPolicy(std::move(policy));
    auto fetcher = makers_.serverSearch(filter_);
    if (!fetcher) return;
    startObservingFetcher(fetcher);
    messageFetchers_.push_back(fetcher);
    fetcher->startWithDelegate(weak_from_this(), limit, nullptr);
    setBool(hasMoreAfterWindow_, true, "hasMoreAfterWindow");
}

// Updates and removals.

std::optional<F2MessageUpdate> F2VirtualList::pendingUpdateForIndexPath(const F2MessageIndexPath& path) const {
    for (const auto& pending : pendingUpdates_) {
        if (pending.path() == path) return pending.update;
    }
    return std::nullopt;
}

// Gathers changes into one entry for each address until processUpdates. A null from means a
// message that comes in, a null to one that goes.
void F2VirtualList::enqueueUpdate(F2MessageHeader::Ptr from, F2MessageHeader::Ptr to) {
    if (!from && !to) return;
    // One look-up: the entry is made when the address has none yet.
    const auto& path = from ? from->indexPath() : to->indexPath();
    // Taken now because path refers into from or to, which are moved from below.
    const auto hash = path.hash();
    bool added = false;
    // A new slot gets the number of the entry about to be added, so the push_back below must
    // follow. pendingSlots_ and pendingUpdates_ are also cleared together.
    const auto at = pendingSlots_.findOrAdd(
        hash, [&](std::uint32_t e) { return pendingUpdates_[e].path() == path; }, static_cast<std::uint32_t>(pendingUpdates_.size()), added);
    if (!added) {
        // Keeps the first original and the latest result: A to B followed by B to C becomes A to
        // C, and a removal after that makes it A to null. processUpdates thus compares the final
        // state with the one the list last knew.
        auto& update = pendingUpdates_[at].update;
        if (!update.originalMessageHeader) update.originalMessageHeader = update.messageHeader ? update.messageHeader : from;
        update.messageHeader = std::move(to);
    } else {
        pendingUpdates_.push_back(PendingUpdate{hash, F2MessageUpdate{std::move(from), std::move(to)}});
    }
    // Observers hear of every change, not only the first: the screen re-arms its short delay on
    // each one, so a burst reaches the table as one batch once it pauses.
    const bool old = hasPendingUpdates_;
    hasPendingUpdates_ = true;
    observable_.didSetValueForKey("hasPendingUpdates", platform::Value(old), platform::Value(true));
}

// A message the list already holds or is about to show passes even if it no longer fits the
// filter; otherwise its change or departure would go unnoticed. Others must pass the base part of
// the filter.
bool F2VirtualList::filterUpdatedMessage(const F2MessageHeader& header) const {
    if (isInWindow(header.indexPath()) || pendingExpansion_.count(header.indexPath())) return true;
    return filter_->evaluateMessage(header, F2MessageFilterEvaluateBase);
}

void F2VirtualList::messageDidUpdate(const platform::Notification& notification) {
    if (notification.name != kF2MessageUpdateNotificationName) return;
    const auto& info = F2MessageNotificationInfo::from(notification);
    // The address named outright comes first, then that of the new header, then that of the old
    // one.
    const auto path = info.indexPath ? info.indexPath
                                     : (info.header ? std::optional(info.header->indexPath())
                                                    : (info.originalHeader ? std::optional(info.originalHeader->indexPath()) : std::nullopt));
    if (!path) return;
    // A message in its hold time after removal is not changed in the list. The latest header is
    // kept, or null if it is gone, and reconcileRecentRemoval decides with it.
    if (auto it = recentRemoval_.find(*path); it != recentRemoval_.end()) {
        if (it->second != info.header) {
            it->second = info.header;
            KXLOG_INFO(KXConsoleCategory::MESSAGE, "Deferring update %s -> %s to recently removed message",
                       logForm(info.originalHeader).c_str(), logForm(info.header).c_str());
        }
        return;
    }
    if (info.header) {
        if (filterUpdatedMessage(*info.header)) {
            // A message that is still in the filter's folders is updated; one that has left them
            // is removed, though it still exists elsewhere. Without an original header there is
            // nothing to remove.
            if (folderForm(info.header)) {
                enqueueUpdate(info.originalHeader, info.header);
            } else if (info.originalHeader) {
                enqueueUpdate(info.originalHeader, nullptr);
            }
        }
    } else if (info.originalHeader) {
        // Removals of messages outside this list's filter and folders are of no interest.
        if (filter_->evaluateMessage(*info.originalHeader, F2MessageFilterEvaluateBase) && folderForm(info.originalHeader)) {
            enqueueUpdate(info.originalHeader, nullptr);
        }
    }
}

// Merges the gathered changes into the window in one walk and returns them as row numbers, with
// the shift of the window's location as offset. Changes to messages beyond the window are held in
// updatesOutsideWindow_ until rows are fetched.
std::optional<F2VirtualListUpdates> F2VirtualList::processUpdates() {
    F2_LIST_DEBUG("%s processUpdates", description().c_str());
    if (!hasPendingUpdates_) return std::nullopt;
    // t1 is the newest time in the window and t2 the oldest; both are 0 when it is empty.
    const std::int64_t t1 = messageHeaders_.empty() ? 0 : messageHeaders_.front()->timestamp();
    const std::int64_t t2 = messageHeaders_.empty() ? 0 : messageHeaders_.back()->timestamp();
    // The net number of matching messages that came in or left before the window.
    long counter = 0;
    std::unordered_set<F2MessageIndexPath, F2MessageIndexPathHash> removed;
    std::unordered_set<F2MessageIndexPath, F2MessageIndexPathHash> moved;
    // Rows that change in place (same message, same time) keep their place in the window; only
    // the headers that come in or move are sorted and merged.
    std::vector<F2MessageHeader::Ptr> inPlace;
    std::vector<Incoming> changed;
    for (const auto& pending : pendingUpdates_) {
        const auto& key = pending.path();
        const auto& update = pending.update;
        const auto& header = update.messageHeader;
        const auto index = rowForPath(key, pending.hash);
        // The header's own address hash: the key's, unless the update names another address.
        auto incoming = [&] { return Incoming{header, header->indexPath() == key ? pending.hash : header->indexPath().hash()}; };
        if (header) {
            if (index != kNotFound) {
                // A new time can mean a new place, so the row is deleted where it was and inserted
                // where it now sorts. The matcher is not asked for rows in the window: one that no
                // longer matches stays until reapplyFilterKeepingItems removes it.
                if (header->timestamp() != messageHeaders_[index]->timestamp()) {
                    moved.insert(key);
                    changed.push_back(incoming());
                } else if (header->indexPath() == key) {
                    // Made only when the first such row turns up, with one place for each window
                    // row; null means unchanged.
                    if (inPlace.empty()) inPlace.resize(messageHeaders_.size());
                    inPlace[index] = header;
                } else {
                    changed.push_back(incoming());
                }
                continue;
            }
            const auto t = header->timestamp();
            // Newer than the first row or older than the last with more to come there: the message
            // belongs outside. When nothing lies on that side, the new row joins the window
            // instead.
            if ((hasMoreBeforeWindow() && t > t1) || (hasMoreAfterWindow_ && t < t2)) {
                updatesOutsideWindow_[key] = update;
                if (t >= t1) {
                    const auto& old = update.originalMessageHeader;
                    // Only a change in matching moves the count. A message that starts to match
                    // adds one and one that stops takes one away; a message that matched before
                    // and still does leaves it alone.
                    if (matcherForm(header)) {
                        if (!(old && folderForm(old) && matcherForm(old))) ++counter;
                    } else if (old && matcherForm(old)) {
                        --counter;
                    }
                }
            } else if (matcherForm(header)) {
                changed.push_back(incoming());
            }
        } else if (index != kNotFound) {
            removed.insert(key);
        } else {
            // Held so that a copy fetched later is dropped. If the message matched and lay before
            // the window, the window moves up by one.
            updatesOutsideWindow_[key] = update;
            const auto& old = update.originalMessageHeader;
            if (old && old->timestamp() >= t1 && matcherForm(old)) --counter;
        }
    }
    std::sort(changed.begin(), changed.end(), [](const Incoming& a, const Incoming& b) { return sortsBefore(a.header, b.header); });
    std::vector<F2MessageHeader::Ptr> result;
    std::vector<std::size_t> hashes;
    result.reserve(messageHeaders_.size() + changed.size());
    hashes.reserve(messageHeaders_.size() + changed.size());
    // Reloads and deletes are numbered in the window before, inserts in the window after: the
    // walk knows both rows, so no row is looked up by its address again.
    F2VirtualListUpdates updates;
    std::size_t w = 0;
    std::size_t c = 0;
    // Spares the two set look-ups for each row in the usual batch without departures.
    const bool anyLeave = !removed.empty() || !moved.empty();
    while (w < messageHeaders_.size() || c < changed.size()) {
        // A removed or moved row leaves its place first, so a moved message is deleted at its old
        // row and inserted at its new one even when the two walks meet on it.
        if (anyLeave && w < messageHeaders_.size() &&
            (removed.count(messageHeaders_[w]->indexPath()) || moved.count(messageHeaders_[w]->indexPath()))) {
            updates.indexSetToDelete.insert(updates.indexSetToDelete.end(), w++);
            continue;
        }
        if (w < messageHeaders_.size() && c < changed.size() && messageHeaders_[w]->indexPath() == changed[c].header->indexPath()) {
            // A row whose content is equal is replaced without a reload.
            if (!messageHeaders_[w]->isEqualToMessageHeader(*changed[c].header)) updates.indexSetToReload.insert(updates.indexSetToReload.end(), w);
            result.push_back(std::move(changed[c].header));
            hashes.push_back(rowHashes_[w]);
            ++w;
            ++c;
        } else if (w < messageHeaders_.size() && (c >= changed.size() || sortsBefore(messageHeaders_[w], changed[c].header))) {
            hashes.push_back(rowHashes_[w]);
            // A row changed in place sorts as its window row: same time, same address.
            if (!inPlace.empty() && inPlace[w]) {
                if (!messageHeaders_[w]->isEqualToMessageHeader(*inPlace[w])) updates.indexSetToReload.insert(updates.indexSetToReload.end(), w);
                result.push_back(std::move(inPlace[w]));
                ++w;
            } else {
                // Copied, not moved: setMessageHeaders still describes the old window in its debug
                // line before replacing it.
                result.push_back(messageHeaders_[w++]);
            }
        } else {
            // The length of the result so far is the row's number in the new window. From A, B, C
            // with A removed and X placed after B, the walk deletes row 0, puts B at 0, inserts X
            // at 1 and leaves C at 2.
            updates.indexSetToInsert.insert(updates.indexSetToInsert.end(), result.size());
            result.push_back(std::move(changed[c].header));
            hashes.push_back(changed[c].hash);
            ++c;
        }
    }
    const std::size_t inserted = updates.indexSetToInsert.size();
    const std::size_t deleted = updates.indexSetToDelete.size();
    setMessageHeaders(std::move(result), std::move(hashes));
    // Cleared only after the walk, since the first loop refers into these entries.
    pendingUpdates_.clear();
    pendingSlots_.clear();
    setBool(hasPendingUpdates_, false, "hasPendingUpdates");
    // The location cannot fall below zero: at location 3 a count of -5 is limited to -3.
    if (counter < 0 && windowLocation_ < -counter) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s limiting offset:%ld windowLocation:%d", description().c_str(), counter, windowLocation_);
        counter = -windowLocation_;
    }
    updates.offset = static_cast<std::int32_t>(counter);
    if (counter != 0) setWindowLocation(windowLocation_ + updates.offset);
    // An estimate: never below zero.
    const long count = static_cast<long>(knownCount_) + counter + static_cast<long>(inserted) - static_cast<long>(deleted);
    setKnownCount(static_cast<std::uint32_t>(std::max(0L, count)));
    F2_LIST_DEBUG("%s updates:%s", description().c_str(), updates.description().c_str());
    if (updates.isEmpty()) return std::nullopt;
    return updates;
}

// Takes the messages out ahead of the actual removal and holds their addresses for deleteHoldTime_
// seconds. In that time fetched copies are discarded and updates are deferred.
void F2VirtualList::willRemoveMessages(const std::vector<F2MessageHeader::Ptr>& headers) {
    std::vector<F2MessageIndexPath> paths;
    for (const auto& header : headers) {
        if (!header) continue;
        enqueueUpdate(header, nullptr);
        // Null means that no newer header has been heard of since the removal.
        recentRemoval_[header->indexPath()] = nullptr;
        paths.push_back(header->indexPath());
    }
    std::weak_ptr<F2VirtualList> weak = weak_from_this();
    // Keyed with this, so the destructor can cancel the call; the weak pointer keeps the wait from
    // holding the list alive.
    platform::RunLoop::main().performAfter(
        deleteHoldTime_,
        [weak, paths] {
            if (auto self = weak.lock()) self->reconcileRecentRemoval(paths);
        },
        this);
}

// Ends the hold. If an update has left a header for the address, the message still exists and is
// added back; otherwise the removal stands.
void F2VirtualList::reconcileRecentRemoval(const std::vector<F2MessageIndexPath>& paths) {
    for (const auto& path : paths) {
        const auto it = recentRemoval_.find(path);
        // The entry is already gone when an earlier call has dealt with the same address.
        if (it == recentRemoval_.end()) continue;
        if (it->second) {
            KXLOG_INFO(KXConsoleCategory::MESSAGE, "%s reconcileRecentRemoval: adding back %s", description().c_str(), logForm(it->second).c_str());
            enqueueUpdate(nullptr, it->second);
        }
        recentRemoval_.erase(it);
    }
}

// Removes the window rows that no longer match the filter, except those whose row numbers are in
// keep. The rows are only queued here and leave with the next processUpdates.
void F2VirtualList::reapplyFilterKeepingItems(const std::optional<F2IndexSet>& keep) {
    F2_LIST_DEBUG("%s reapplyFilterKeepingItems: %s", description().c_str(),
                keep ? F2IndexSetDescription(*keep).c_str() : "(null)");
    // A copy, because enqueueUpdate tells observers, and one that ran processUpdates at once would
    // replace the rows under the loop. The numbers in keep also refer to the rows as they were at
    // the call.
    const auto headers = messageHeaders_;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (keep && keep->count(i)) continue;
        if (!matcherForm(headers[i])) enqueueUpdate(headers[i], nullptr);
    }
}

#undef F2_LIST_DEBUG
