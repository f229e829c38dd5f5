/*
 * Serves a filtered message search page by page, taking older pages from the cache or the server
 * and newer ones from the cache alone. A server reply is read and filtered, stored as JSON text,
 * then handed to processResponse, which delivers its messages and decides whether to finish or ask
 * again. Time runs backwards: a page's datesFrom is its newer end, datesTo its older end, and the
 * cache is sorted newest first. Replies, transport errors and cached pages reach the fetcher's
 * state through the main queue, by weak pointers, so a released fetcher is skipped.
 */
#include "src/mail/lists/F2MessageSearchFetcher.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/API/F2MessageRequests.h"

namespace {

std::string dateText(std::int64_t t) { return F2MessageDateFormatter::debugDateStringFromTimestamp(t); }

void onMain(std::function<void()> block) { platform::dispatch::Queue::main()->async(std::move(block)); }

}  // namespace

std::string F2MessageSearchCacheEntry::description() const {
    return "F2MessageSearchCacheEntry[" + dateText(datesFrom) + " - " + dateText(datesTo) + " count:" + std::to_string(count) + "]";
}

std::shared_ptr<F2MessageSearchFetcher> F2MessageSearchFetcher::fetcherWithFilter(F2MessageFilter::ConstPtr filter,
                                                                                 std::weak_ptr<F2MessageSearchTransport> transport) {
    return std::make_shared<F2MessageSearchFetcher>(std::move(filter), std::move(transport));
}

// A null cache is replaced by an empty one, so the other methods use cache_ without a check. The
// alarms count different things: fetchAlarm_ the calls for older messages, requestAlarm_ the
// requests sent, including those the fetcher makes itself while paging.
F2MessageSearchFetcher::F2MessageSearchFetcher(F2MessageFilter::ConstPtr filter, std::weak_ptr<F2MessageSearchTransport> transport,
                                               std::shared_ptr<Cache> cache, std::size_t cacheSize)
    : filter_(std::move(filter)),
      transport_(std::move(transport)),
      cache_(cache ? std::move(cache) : std::make_shared<Cache>()),
      cacheSize_(cacheSize),
      fetchAlarm_(F2InvocationAlarm::alarmForInvocationCount(5, 1.0)),
      requestAlarm_(F2InvocationAlarm::alarmForInvocationCount(50, 30.0)) {}

F2MessageSearchFetcher::~F2MessageSearchFetcher() = default;

// The new fetcher shares the cache object, so it can answer from pages already received.
F2MessageFetcher::Ptr F2MessageSearchFetcher::recreate() const {
    return std::make_shared<F2MessageSearchFetcher>(filter_, transport_, cache_, cacheSize_);
}

std::string F2MessageSearchFetcher::description() const {
    std::string predicate = "(null)";
    if (predicate_ == Predicate::Newer) predicate = "timestamp >= " + std::to_string(predicateTime_);
    if (predicate_ == Predicate::Older) predicate = std::to_string(predicateTime_) + " >= timestamp";
    // One bracket group with the state, so made here rather than added to the base's.
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return std::string("<") + className() + ": " + address + ">[state:" + NSStringFromF2MessageFetcherState(state_).value_or("?") +
           " targetTimestamp:" + dateText(targetTimestamp_) + " resultPredicate:" + predicate + "]";
}

std::string F2MessageSearchFetcher::debugDescription() const {
    std::string out;
    for (const auto& entry : *cache_) {
        if (!out.empty()) out += "\n";
        out += entry.description();
    }
    return "cache:{\n" + out + "\n}";
}

// Both bounds are inclusive: with Older at 1000, messages at 1000 and 900 stay and one at 1001
// goes.
bool F2MessageSearchFetcher::satisfies(const F2MessageHeader& header) const {
    switch (predicate_) {
        case Predicate::Newer: return header.timestamp() >= predicateTime_;
        case Predicate::Older: return predicateTime_ >= header.timestamp();
        case Predicate::None: return true;
    }
    return true;
}

// Parses the stored text anew on each call and can give null, which callers must check.
std::shared_ptr<const F2MessageSearchResponse> F2MessageSearchFetcher::parse(const F2MessageSearchCacheEntry& entry) const {
    return F2MessageSearchResponse::searchResponseWithData(entry.responseData, filter_->owner());
}

void F2MessageSearchFetcher::startWithDelegate(std::weak_ptr<F2MessageFetcherDelegate> delegate, int limit, F2MessageHeader::Ptr fromMessage) {
    // Subscribes once, on the first start that finds the transport alive. The handler moves to the
    // main queue before it touches the fetcher.
    if (!readyObservation_) {
        if (auto transport = transport_.lock()) {
            std::weak_ptr<F2MessageFetcher> weak = weak_from_this();
            readyObservation_ = transport->observeReadyForRequests([weak] {
                onMain([weak] {
                    if (auto self = std::static_pointer_cast<F2MessageSearchFetcher>(weak.lock())) self->onReadinessChanged();
                });
            });
        }
    }
    delegate_ = std::move(delegate);
    setState(F2MessageFetcherStateFetchingOlder);
    targetTimestamp_ = fromMessage ? fromMessage->timestamp() : kPresent;
    // The newest cached page answers the start. The limit then goes unused, and processResponse
    // asks for more if the page does not reach down to targetTimestamp_.
    if (!cache_->empty()) {
        processLater(parse(cache_->front()));
        return;
    }
    sendRequestDatesFrom(fromMessage ? std::optional(fromMessage->timestamp()) : std::nullopt, limit);
}

// Walks the cache from its oldest page towards the newest, first to the page that spans the
// timestamp, then to the nearest page with something newer. No request is sent, so without such a
// page the fetch ends as FinishedNoMore.
void F2MessageSearchFetcher::fetchNewerMessagesFromMessage(const F2MessageHeader::Ptr& message) {
    const std::int64_t t = message ? message->timestamp() : kPresent;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fetchNewerMessagesFromMessage: %s", description().c_str(), dateText(t).c_str());
    targetTimestamp_ = t;
    if (state_ == F2MessageFetcherStateFetchingNewer) return;
    setState(F2MessageFetcherStateFetchingNewer);
    lastFetchedMessage_.reset();
    predicate_ = Predicate::Newer;
    predicateTime_ = t;
    std::shared_ptr<const F2MessageSearchResponse> chosen;
    bool matched = false;
    for (auto it = cache_->rbegin(); it != cache_->rend() && !chosen; ++it) {
        if (!matched) {
            if (!(it->datesFrom >= t && it->datesTo < t)) continue;
            matched = true;
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fetchNewerMessagesFromMessage: matchedCacheEntry:%s", description().c_str(),
                        it->description().c_str());
            auto response = parse(*it);
            if (!response || !response->result().messageCount()) continue;
            const auto& messages = *response->result().messages();
            // The front message is taken as the page's newest. If it is at t, the page has nothing
            // newer, so its messages at t are set aside and the next page is tried;
            // processResponse joins the two.
            if (messages.front()->timestamp() != t) {
                chosen = response;
            } else {
                for (const auto& m : messages) {
                    if (m->timestamp() >= t) messagesAtCacheSeam_.push_back(m);
                }
            }
            continue;
        }
        auto response = parse(*it);
        if (response && response->result().messageCount()) chosen = response;
    }
    if (chosen) {
        processLater(chosen);
    } else {
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fetchNewerMessagesFromMessage: cache miss", description().c_str());
        setState(F2MessageFetcherStateFinishedNoMore);
    }
}

void F2MessageSearchFetcher::fetchOlderMessagesFromMessage(const F2MessageHeader::Ptr& message) {
    const std::int64_t t = message ? message->timestamp() : kPresent;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fetchOlderMessagesFromMessage: %s", description().c_str(), dateText(t).c_str());
    // Tested before the early return below, so calls made during a running fetch also count
    // towards the alarm.
    if (fetchAlarm_->fired()) {
        reportError("something is wrong - fetch called too many times.");
        return;
    }
    fetchAlarm_->invoke();
    targetTimestamp_ = t;
    if (state_ == F2MessageFetcherStateFetchingOlder) return;
    setState(F2MessageFetcherStateFetchingOlder);
    predicate_ = Predicate::Older;
    predicateTime_ = t;
    std::shared_ptr<const F2MessageSearchResponse> chosen;
    std::shared_ptr<const F2MessageSearchResponse> lastExamined;
    bool matched = false;
    for (auto it = cache_->begin(); it != cache_->end() && !chosen; ++it) {
        if (!matched) {
            // Unlike the search for newer messages, a page ending exactly at t matches: coming
            // from the newest side, t = 500 stops at a page from 900 to 500.
            if (!(it->datesFrom >= t && it->datesTo <= t)) continue;
            matched = true;
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fetchOlderMessagesFromMessage: matchedCacheEntry:%s", description().c_str(),
                        it->description().c_str());
            auto response = parse(*it);
            // Kept even when the page is empty, because its datesTo still tells how far back the
            // walk has got.
            lastExamined = response;
            if (!response || !response->result().messageCount()) continue;
            const auto& messages = *response->result().messages();
            // The mirror of the newer case: an oldest message at t means the page has nothing
            // older, so the messages at t wait in messagesAtCacheSeam_ for the next page, or for
            // the server's reply when the cache runs out.
            if (messages.back()->timestamp() != t) {
                chosen = response;
            } else {
                for (const auto& m : messages) {
                    if (m->timestamp() <= t) messagesAtCacheSeam_.push_back(m);
                }
            }
            continue;
        }
        auto response = parse(*it);
        lastExamined = response;
        if (response && response->result().messageCount()) chosen = response;
    }
    if (chosen) {
        processLater(chosen);
        return;
    }
    // Starts one past t, so that messages stamped t fall inside the range. If the walk ended on a
    // page reaching back to 500, t = 500 gives min(501, 500) = 500.
    std::int64_t next = F2MessageSearchClampedTime(t + 1);
    if (lastExamined && lastExamined->result().datesTo()) next = std::min(next, *lastExamined->result().datesTo());
    // Keeps the start below that of the oldest cached page: if that page starts at 900 and t is
    // 950, 951 becomes 899.
    if (!cache_->empty() && cache_->back().datesFrom <= next) next = F2MessageSearchClampedTime(cache_->back().datesFrom - 1);
    sendRequestDatesFrom(next, std::nullopt);
}

void F2MessageSearchFetcher::sendRequestDatesFrom(std::optional<std::int64_t> datesFrom, std::optional<int> resultsLimit) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s sendRequestDatesFrom:resultsLimit: %s", description().c_str(),
                datesFrom ? std::to_string(*datesFrom).c_str() : "(null)");
    auto request = F2MessageSearchRequest::searchRequestWithFilter(*filter_);
    if (datesFrom) request.search().setDatesFrom(*datesFrom);
    if (resultsLimit) request.search().setResultsLimit(*resultsLimit);
    // Kept as a member so that onReadinessChanged can send the same request again.
    request_ = std::move(request);
    sendRequest();
}

void F2MessageSearchFetcher::sendRequest() {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s sendRequest", description().c_str());
    // Follow-up pages and resends pass here as well, so the alarm also covers requests that no
    // caller asked for directly.
    if (requestAlarm_->fired()) {
        reportError("something is wrong - sending too many request.");
        return;
    }
    requestAlarm_->invoke();
    auto transport = transport_.lock();
    if (!transport || !request_) {
        // No transport to ask: as a transport that is not running.
        onError(F2MessageSearchTransport::Error::NotReady);
        return;
    }
    std::weak_ptr<F2MessageFetcher> weak = weak_from_this();
    transport->sendRequest(
        F2MessageSearchRequest::kApplicationId, request_->text(),
        [weak](const Json::Value& reply) {
            if (auto self = std::static_pointer_cast<F2MessageSearchFetcher>(weak.lock())) self->onReply(reply);
        },
        [weak](F2MessageSearchTransport::Error error) {
            onMain([weak, error] {
                if (auto self = std::static_pointer_cast<F2MessageSearchFetcher>(weak.lock())) self->onError(error);
            });
        });
}

// Returns the parsed reply with the text to cache, or none if it cannot be read. It uses only its
// arguments, which matters because onReply calls it before moving to the main queue. Messages that
// fail the filter's check are cut from both response and text, so a page read back from the cache
// is already filtered.
std::optional<F2MessageSearchFetcher::Reply> F2MessageSearchFetcher::readReply(const Json::Value& reply, const F2MessageFilter& filter) {
    auto response = F2MessageSearchResponse::searchResponseWithJSON(reply, filter.owner());
    if (!response) return std::nullopt;
    Reply out{response, std::string()};
    const auto& result = response->result();
    if (filter.needsEvaluatingServerSearch() && result.messages()) {
        // Positions in the reply's own arrays: unreadable events were left out of the messages, so
        // the events are walked again and matched by id.
        Json::Value copy = result.json();
        Json::Value events(Json::arrayValue);
        Json::Value folders(Json::arrayValue);
        bool dropped = false;
        std::size_t m = 0;
        const auto& messages = *result.messages();
        // Example: events a, x, b with x unreadable give messages a, b. If a fails the filter, x
        // and b stay: m moves past a, waits during x, and meets b next.
        for (Json::ArrayIndex i = 0; i < copy["events"].size(); ++i) {
            const Json::Value& event = copy["events"][i];
            const bool isMessage = m < messages.size() && event.isObject() && event["id"].isString() &&
                                   event["id"].asString() == messages[m]->messageId() && copy["folder"][i].isString();
            if (isMessage && !filter.evaluateMessage(*messages[m], F2MessageFilterEvaluateServerSearch)) {
                dropped = true;
            } else {
                events.append(event);
                folders.append(copy["folder"][i]);
            }
            if (isMessage) ++m;
        }
        if (dropped) {
            copy["events"] = std::move(events);
            copy["folder"] = std::move(folders);
            // Wrapped as searchResult to give the text the shape of a server reply, so parse reads
            // both kinds the same way. The copy keeps the result's other fields, so a page left
            // without messages still carries its dates.
            Json::Value body(Json::objectValue);
            body["searchResult"] = std::move(copy);
            out.data = F2MessageListsCompactJSON(body);
            out.response = F2MessageSearchResponse::searchResponseWithData(out.data, filter.owner());
            if (!out.response) return std::nullopt;
            return out;
        }
    }
    out.data = F2MessageListsCompactJSON(reply);
    return out;
}

void F2MessageSearchFetcher::onReply(const Json::Value& reply) {
    auto read = readReply(reply, *filter_);
    std::weak_ptr<F2MessageFetcher> weak = weak_from_this();
    onMain([weak, read = std::move(read)]() mutable {
        auto self = std::static_pointer_cast<F2MessageSearchFetcher>(weak.lock());
        if (!self) return;
        if (!read) {
            KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s onReply unreadable reply", self->description().c_str());
            self->setState(F2MessageFetcherStateFinishedNoMore);
            return;
        }
        // Caching comes first: if cacheResponse refuses the page it sets FinishedNoMore, and
        // processResponse then still delivers the messages but sends no further request, since its
        // follow-up branches need a fetching state.
        self->cacheResponse(*read->response, std::move(read->data));
        self->processResponse(*read->response);
    });
}

// NotReady is a pause, not an end: the state stays as it is and request_ is kept until the
// transport is ready. Other errors finish the fetch.
void F2MessageSearchFetcher::onError(F2MessageSearchTransport::Error error) {
    if (error == F2MessageSearchTransport::Error::NotReady) {
        resendRequestWhenReady_ = true;
        if (auto delegate = delegate_.lock()) delegate->messageFetcherDidInterrupt(*this);
        return;
    }
    KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s onError", description().c_str());
    setState(F2MessageFetcherStateFinishedNoMore);
}

void F2MessageSearchFetcher::onReadinessChanged() {
    const auto transport = transport_.lock();
    if (!transport || !transport->isReadyForRequests() || !resendRequestWhenReady_) return;
    if (auto delegate = delegate_.lock()) delegate->messageFetcherDidRecover(*this);
    // Cleared before sending, because sendRequest can call onError with NotReady in place and set
    // it again; clearing afterwards would lose that retry.
    resendRequestWhenReady_ = false;
    sendRequest();
}

void F2MessageSearchFetcher::reportError(const std::string& text) {
    setState(F2MessageFetcherStateFinishedNoMore);
    KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s %s", description().c_str(), text.c_str());
}

void F2MessageSearchFetcher::cacheResponse(const F2MessageSearchResponse& response, std::string data) {
    const auto& result = response.result();
    F2MessageSearchCacheEntry entry{result.datesFrom().value_or(0), result.datesTo().value_or(0), result.messageCount(), std::move(data)};
    // Each new page must end further back than the last one held. After a page from 900 to 600,
    // one ending at 300 is added, while one ending at 600 is refused and ends the fetch, since
    // asking again from the same place could repeat without end. Missing dates count as 0.
    if (!cache_->empty() && entry.datesTo >= cache_->back().datesTo) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s cacheResponse:data: entry:%s not progressing from lastEntry:%s - not added to cache",
                    description().c_str(), entry.description().c_str(), cache_->back().description().c_str());
        setState(F2MessageFetcherStateFinishedNoMore);
        return;
    }
    cacheSize_ += entry.responseData.size();
    cache_->push_back(std::move(entry));
    // Both fetch methods walk the cache in this order, and fetchOlderMessagesFromMessage takes the
    // last entry as the oldest page.
    std::stable_sort(cache_->begin(), cache_->end(), [](const auto& a, const auto& b) { return a.datesFrom > b.datesFrom; });
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s cacheResponse:data: total %zu bytes", description().c_str(), cacheSize_);
}

// Hands over a cached page through the main queue, so the delegate hears of it after the fetch
// method has returned. A null page, one that could not be parsed, ends the fetch.
void F2MessageSearchFetcher::processLater(std::shared_ptr<const F2MessageSearchResponse> response) {
    std::weak_ptr<F2MessageFetcher> weak = weak_from_this();
    onMain([weak, response] {
        auto self = std::static_pointer_cast<F2MessageSearchFetcher>(weak.lock());
        if (!self) return;
        if (!response) {
            self->setState(F2MessageFetcherStateFinishedNoMore);
            return;
        }
        self->processResponse(*response);
    });
}

// Joins the page with the messages set aside at a cache seam, delivers what the predicate lets
// through in compare order, and then picks the next state. The delegate is not called for an empty
// result.
void F2MessageSearchFetcher::processResponse(const F2MessageSearchResponse& response) {
    const auto& result = response.result();
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s processResponse: [%s, %s] %zu", description().c_str(), dateText(result.datesFrom().value_or(0)).c_str(),
                dateText(result.datesTo().value_or(0)).c_str(), result.messageCount());
    std::vector<F2MessageHeader::Ptr> messages;
    if (result.messages()) messages = *result.messages();
    messages.insert(messages.end(), messagesAtCacheSeam_.begin(), messagesAtCacheSeam_.end());
    messagesAtCacheSeam_.clear();
    // A cached page can reach past the requested message: one from 900 to 300 read for t = 500
    // also holds messages on the other side of 500.
    std::erase_if(messages, [this](const F2MessageHeader::Ptr& m) { return !satisfies(*m); });
    std::sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) { return a->compare(*b) < 0; });
    if (state_ == F2MessageFetcherStateFetchingOlder && !messages.empty()) {
        if (!firstFetchedMessage_) firstFetchedMessage_ = messages.front();
        lastFetchedMessage_ = messages.back();
    }
    if (!messages.empty()) {
        if (auto delegate = delegate_.lock()) delegate->messageFetcherDidReceiveMessages(*this, messages);
    }
    const std::int64_t datesTo = result.datesTo().value_or(0);
    if (state_ == F2MessageFetcherStateFetchingOlder) {
        // The page stops short of the target, so paging goes on without looking at hasMore: with
        // target 500 and a page ending at 600, the next request starts at 600.
        if (targetTimestamp_ < datesTo) {
            sendRequestDatesFrom(datesTo, std::nullopt);
        } else if (!result.hasMore()) {
            setState(F2MessageFetcherStateFinishedNoMore);
        } else if (!messages.empty()) {
            setState(F2MessageFetcherStateFinishedHasMore);
        } else {
            // More exists but this page left nothing to deliver, for instance because the filter
            // dropped it all, so the search goes on from the page's older end.
            sendRequestDatesFrom(datesTo, std::nullopt);
        }
    } else if (state_ == F2MessageFetcherStateFetchingNewer) {
        const std::int64_t datesFrom = result.datesFrom().value_or(0);
        if (datesFrom < targetTimestamp_) {
            reportError("processResponse: unimplmented: fetching newer, targetTimestamp:" + std::to_string(targetTimestamp_) +
                        " > result.datesFrom:" + std::to_string(datesFrom) + " ");
        } else {
            // No look ahead is made here; the next fetchNewerMessagesFromMessage finds out whether
            // a newer page exists.
            setState(F2MessageFetcherStateFinishedHasMore);
        }
    }
}
