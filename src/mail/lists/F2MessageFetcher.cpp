/*
 * Pages through the device copy of one folder and hands each page to a weakly held delegate. A
 * start or a request sets the fetching state and asks the folder's queue; the answer hops to the
 * main queue and ends in `didFetch`, which moves the paging marks, calls the delegate and sets a
 * finished state. An answer carries its headers and limit but no direction, so `didFetch` reads
 * the direction from the state.
 */
#include "src/mail/lists/F2MessageFetcher.h"

#include <cstdio>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"

std::optional<std::string> NSStringFromF2MessageFetcherState(unsigned state) {
    switch (state) {
        case F2MessageFetcherStateNotStarted: return "NotStarted";
        case F2MessageFetcherStateFetchingNewer: return "FetchingNewer";
        case F2MessageFetcherStateFetchingOlder: return "FetchingOlder";
        case F2MessageFetcherStateFinishedHasMore: return "FinishedHasMore";
        case F2MessageFetcherStateFinishedNoMore: return "FinishedNoMore";
        default: return std::nullopt;
    }
}

void F2MessageFetcher::didNotUseAllResults() {
    if (state_ == F2MessageFetcherStateFinishedNoMore) setState(F2MessageFetcherStateFinishedHasMore);
}

void F2MessageFetcher::setState(F2MessageFetcherState state) {
    const auto old = state_;
    // Stored before the announcement, so an observer that asks for `state()` gets the new value.
    state_ = state;
    // Every assignment is announced, a repeated state included (answers that cross end twice).
    observable_.didSetValueForKey("state", platform::Value(static_cast<int>(old)), platform::Value(static_cast<int>(state)));
}

platform::Value F2MessageFetcher::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "state") return platform::Value(static_cast<int>(state_));
    return {};
}

std::string F2MessageFetcher::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return std::string("<") + className() + ": " + address + ">[state:" + NSStringFromF2MessageFetcherState(state_).value_or("?") + "]";
}

F2MessageTarvoQFetcher::F2MessageTarvoQFetcher(F2MessageFilter::ConstPtr filter, F2MailboxTarvoQs queues)
    : filter_(std::move(filter)), queues_(std::move(queues)) {}

std::shared_ptr<F2MessageMailboxTarvoQ> F2MessageTarvoQFetcher::queue() const {
    const auto folder = filter_ ? filter_->folder() : nullptr;
    if (!folder) return nullptr;
    const auto it = queues_.find(folder->mailboxId());
    return it == queues_.end() ? nullptr : it->second;
}

F2MessageHeader::Ptr F2MessageTarvoQFetcher::gapPositionHolder() const {
    // `queue()` finds one only for a filter that has a folder, so the folder is there to ask for
    // its id.
    const auto q = queue();
    return q ? q->gapPositionHolderForFolderId(filter_->folder()->folderId()) : nullptr;
}

void F2MessageTarvoQFetcher::startWithDelegate(std::weak_ptr<F2MessageFetcherDelegate> delegate, int limit, F2MessageHeader::Ptr fromMessage) {
    delegate_ = std::move(delegate);
    setState(F2MessageFetcherStateFetchingOlder);
    fetchWithQuery(fromMessage, true, limit);
}

void F2MessageTarvoQFetcher::fetchNewerMessagesFromMessage(const F2MessageHeader::Ptr& message) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fetchNewerMessagesFromMessage: %s", description().c_str(),
                message ? message->messageId().c_str() : "-");
    if (state_ == F2MessageFetcherStateFetchingNewer) return;
    setState(F2MessageFetcherStateFetchingNewer);
    // Newer pages do not set this mark, so it stays empty until the next older page with messages;
    // `firstFetchedMessage_` is kept.
    lastFetchedMessage_.reset();
    fetchWithQuery(message, false, kPageLength);
}

void F2MessageTarvoQFetcher::fetchOlderMessagesFromMessage(const F2MessageHeader::Ptr& message) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fetchOlderMessagesFromMessage: %s", description().c_str(),
                message ? message->messageId().c_str() : "-");
    if (state_ == F2MessageFetcherStateFetchingOlder) return;
    setState(F2MessageFetcherStateFetchingOlder);
    fetchWithQuery(message, true, kPageLength);
}

void F2MessageTarvoQFetcher::fetchWithQuery(const F2MessageHeader::Ptr& from, bool older, int limit) {
    // Held weakly, so a query under way does not keep the fetcher alive; an answer that comes
    // after its release is dropped.
    std::weak_ptr<F2MessageFetcher> weak = weak_from_this();
    auto deliver = [weak, limit](const std::vector<F2MessageHeader::Ptr>& headers) {
        platform::dispatch::Queue::main()->async([weak, headers, limit] {
            if (auto self = std::static_pointer_cast<F2MessageTarvoQFetcher>(weak.lock())) self->didFetch(headers, limit);
        });
    };
    const auto q = queue();
    if (!q) {
        // No device copy of that mailbox: an empty page, as a queue that lists nothing.
        deliver({});
        return;
    }
    F2MessageQuery query;
    query.filter = filter_;
    query.startId = from ? from->messageId() : std::string();
    query.older = older;
    query.limit = limit;
    q->listMessagesWithQuery(query, deliver, "F2MessageTarvoQFetcher fetchWithQuerty");
}

void F2MessageTarvoQFetcher::didFetch(const std::vector<F2MessageHeader::Ptr>& headers, int limit) {
    // The first mark is set once, by the first older page that has messages; the last mark moves
    // with each such page. An empty page moves neither.
    if (state_ == F2MessageFetcherStateFetchingOlder && !headers.empty()) {
        if (!firstFetchedMessage_) firstFetchedMessage_ = headers.front();
        lastFetchedMessage_ = headers.back();
    }
    // Called before the state leaves fetching, so a request for the same direction made inside the
    // callback is ignored. After `stop` nobody is called, but the state still moves to finished.
    if (auto delegate = delegate_.lock()) delegate->messageFetcherDidReceiveMessages(*this, headers);
    if (state_ == F2MessageFetcherStateFetchingNewer) {
        // The size of a newer page says nothing about the older end of the list, so even an empty
        // one ends here.
        setState(F2MessageFetcherStateFinishedHasMore);
    } else {
        // With a limit of 100, a page of 99 ends the list. A full page of 100 leaves it open even
        // if nothing follows; the next older request then gets an empty page and ends it.
        setState(static_cast<int>(headers.size()) < limit ? F2MessageFetcherStateFinishedNoMore : F2MessageFetcherStateFinishedHasMore);
    }
}
