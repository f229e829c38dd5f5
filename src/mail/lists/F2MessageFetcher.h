#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/lists/F2MessageFilter.h"

class F2MessageMailboxTarvoQ;
class F2MessageFetcher;

enum F2MessageFetcherState : unsigned {
    F2MessageFetcherStateNotStarted = 0,
    F2MessageFetcherStateFetchingNewer = 1,
    F2MessageFetcherStateFetchingOlder = 2,  // a start, or a request for older messages
    F2MessageFetcherStateFinishedHasMore = 3,
    F2MessageFetcherStateFinishedNoMore = 4,
};
// "NotStarted", …; none for another value.
std::optional<std::string> NSStringFromF2MessageFetcherState(unsigned state);

// Receives a fetcher's pages, on the main thread.
class F2MessageFetcherDelegate {
public:
    virtual ~F2MessageFetcherDelegate() = default;
    virtual void messageFetcherDidReceiveMessages(F2MessageFetcher& fetcher, const std::vector<F2MessageHeader::Ptr>& messages) = 0;
    virtual void messageFetcherDidInterrupt(F2MessageFetcher& fetcher) { (void)fetcher; }
    virtual void messageFetcherDidRecover(F2MessageFetcher& fetcher) { (void)fetcher; }
};

// Delivers the messages of one list in pages. Requests are made on the main thread; pages and
// state changes arrive there. The delegate is held weakly; a request for the direction already
// running is ignored; `stop` ends deliveries. `state` is observable ("state", old and new value).
class F2MessageFetcher : public platform::KeyValueObserving, public std::enable_shared_from_this<F2MessageFetcher> {
public:
    using Ptr = std::shared_ptr<F2MessageFetcher>;
    ~F2MessageFetcher() override = default;

    // From the starting header (none: the newest), older messages, at most `limit` of them.
    virtual void startWithDelegate(std::weak_ptr<F2MessageFetcherDelegate> delegate, int limit, F2MessageHeader::Ptr fromMessage) = 0;
    virtual void fetchNewerMessagesFromMessage(const F2MessageHeader::Ptr& message) = 0;
    virtual void fetchOlderMessagesFromMessage(const F2MessageHeader::Ptr& message) = 0;
    virtual void stop() = 0;
    // A new fetcher of the same kind and configuration, not started.
    virtual Ptr recreate() const = 0;
    // FinishedNoMore becomes FinishedHasMore: the list dropped some results.
    void didNotUseAllResults();
    // The device copy's gap position holder of the fetcher's folder (device fetchers only).
    virtual F2MessageHeader::Ptr gapPositionHolder() const { return nullptr; }
    // Whether this is a search of the server (may be interrupted, serves a refresh).
    virtual bool isServerSearchFetcher() const { return false; }

    F2MessageFetcherState state() const { return state_; }
    const F2MessageHeader::Ptr& firstFetchedMessage() const { return firstFetchedMessage_; }
    const F2MessageHeader::Ptr& lastFetchedMessage() const { return lastFetchedMessage_; }
    virtual std::string description() const;

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

protected:
    // The class name the description starts with, as "<Name: 0x…>".
    virtual const char* className() const { return "F2MessageFetcher"; }
    void setState(F2MessageFetcherState state);
    F2MessageFetcherState state_ = F2MessageFetcherStateNotStarted;
    F2MessageHeader::Ptr firstFetchedMessage_;
    F2MessageHeader::Ptr lastFetchedMessage_;
    std::weak_ptr<F2MessageFetcherDelegate> delegate_;

private:
    platform::KeyValueObservable observable_;
};

using F2MailboxTarvoQs = std::map<std::string, std::shared_ptr<F2MessageMailboxTarvoQ>>;

// Reads the device copy of one folder: the first request by the caller's limit, then pages of 100
// either way. Reports no errors: an empty older page ends with FinishedNoMore.
class F2MessageTarvoQFetcher : public F2MessageFetcher {
public:
    static std::shared_ptr<F2MessageTarvoQFetcher> fetcherWithFilter(F2MessageFilter::ConstPtr filter, F2MailboxTarvoQs queues) {
        return std::make_shared<F2MessageTarvoQFetcher>(std::move(filter), std::move(queues));
    }
    F2MessageTarvoQFetcher(F2MessageFilter::ConstPtr filter, F2MailboxTarvoQs queues);

    static constexpr int kPageLength = 100;

    void startWithDelegate(std::weak_ptr<F2MessageFetcherDelegate> delegate, int limit, F2MessageHeader::Ptr fromMessage) override;
    void fetchNewerMessagesFromMessage(const F2MessageHeader::Ptr& message) override;
    void fetchOlderMessagesFromMessage(const F2MessageHeader::Ptr& message) override;
    void stop() override { delegate_.reset(); }
    Ptr recreate() const override { return fetcherWithFilter(filter_, queues_); }
    F2MessageHeader::Ptr gapPositionHolder() const override;
    const F2MessageFilter::ConstPtr& filter() const { return filter_; }

protected:
    const char* className() const override { return "F2MessageTarvoQFetcher"; }

private:
    std::shared_ptr<F2MessageMailboxTarvoQ> queue() const;
    void fetchWithQuery(const F2MessageHeader::Ptr& from, bool older, int limit);
    void didFetch(const std::vector<F2MessageHeader::Ptr>& headers, int limit);

    const F2MessageFilter::ConstPtr filter_;
    const F2MailboxTarvoQs queues_;
};
