#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "src/mail/lists/F2MessageFetcher.h"
#include "src/mail/lists/F2MessageSearchRequest.h"

class F2InvocationAlarm;

// What the server search needs of the gateway transport: send one request on an application,
// hear when it can send again. Replies and errors may arrive on any thread.
class F2MessageSearchTransport {
public:
    enum class Error {
        NotReady,  // the transport is not in a state to send: the request may go again later
        Failed,
    };
    virtual ~F2MessageSearchTransport() = default;
    virtual void sendRequest(std::int32_t applicationId, const std::string& text, std::function<void(const Json::Value& reply)> onReply,
                             std::function<void(Error error)> onError) = 0;
    virtual bool isReadyForRequests() const = 0;
    // `changed` runs (any thread) whenever readiness changes, until the returned handle is released.
    [[nodiscard]] virtual std::shared_ptr<void> observeReadyForRequests(std::function<void()> changed) = 0;
};

// One cached reply: its time range, message count and bytes (parsed again on every use).
struct F2MessageSearchCacheEntry {
    std::int64_t datesFrom = 0;
    std::int64_t datesTo = 0;
    std::size_t count = 0;
    std::string responseData;
    std::string description() const;
};

// The fetcher over the server search: every reply is cached by time range, so moving the window
// back and forth or restarting the list reuses replies. Newer messages come only from the cache;
// older ones from the cache when it covers them, else from the server.
class F2MessageSearchFetcher : public F2MessageFetcher {
public:
    using Cache = std::vector<F2MessageSearchCacheEntry>;
    static std::shared_ptr<F2MessageSearchFetcher> fetcherWithFilter(F2MessageFilter::ConstPtr filter,
                                                                     std::weak_ptr<F2MessageSearchTransport> transport);
    F2MessageSearchFetcher(F2MessageFilter::ConstPtr filter, std::weak_ptr<F2MessageSearchTransport> transport,
                           std::shared_ptr<Cache> cache = nullptr, std::size_t cacheSize = 0);
    ~F2MessageSearchFetcher() override;

    static constexpr std::int64_t kPresent = kF2MessageSearchLatestTime;

    void startWithDelegate(std::weak_ptr<F2MessageFetcherDelegate> delegate, int limit, F2MessageHeader::Ptr fromMessage) override;
    void fetchNewerMessagesFromMessage(const F2MessageHeader::Ptr& message) override;
    void fetchOlderMessagesFromMessage(const F2MessageHeader::Ptr& message) override;
    void stop() override { delegate_.reset(); }
    // Takes over this fetcher's cache (the same one).
    Ptr recreate() const override;
    bool isServerSearchFetcher() const override { return true; }

    const Cache& cache() const { return *cache_; }
    std::size_t cacheSize() const { return cacheSize_; }
    const std::optional<F2MessageSearchRequest>& request() const { return request_; }
    std::int64_t targetTimestamp() const { return targetTimestamp_; }
    std::string description() const override;
    std::string debugDescription() const;

    // Reads a reply off the main thread: the response, filtered on the client when the filter
    // needs it (its bytes rewritten), or none.
    struct Reply {
        std::shared_ptr<const F2MessageSearchResponse> response;
        std::string data;
    };
    static std::optional<Reply> readReply(const Json::Value& reply, const F2MessageFilter& filter);

protected:
    const char* className() const override { return "F2MessageSearchFetcher"; }

private:
    enum class Predicate { None, Newer, Older };
    std::shared_ptr<const F2MessageSearchResponse> parse(const F2MessageSearchCacheEntry& entry) const;
    void processLater(std::shared_ptr<const F2MessageSearchResponse> response);
    void processResponse(const F2MessageSearchResponse& response);
    void cacheResponse(const F2MessageSearchResponse& response, std::string data);
    void sendRequestDatesFrom(std::optional<std::int64_t> datesFrom, std::optional<int> resultsLimit);
    void sendRequest();
    void onReply(const Json::Value& reply);
    void onError(F2MessageSearchTransport::Error error);
    void onReadinessChanged();
    void reportError(const std::string& text);
    bool satisfies(const F2MessageHeader& header) const;

    const F2MessageFilter::ConstPtr filter_;
    const std::weak_ptr<F2MessageSearchTransport> transport_;
    std::shared_ptr<Cache> cache_;
    std::size_t cacheSize_ = 0;
    std::optional<F2MessageSearchRequest> request_;
    bool resendRequestWhenReady_ = false;
    std::int64_t targetTimestamp_ = kPresent;
    Predicate predicate_ = Predicate::None;
    std::int64_t predicateTime_ = 0;
    std::vector<F2MessageHeader::Ptr> messagesAtCacheSeam_;
    std::shared_ptr<F2InvocationAlarm> fetchAlarm_;
    std::shared_ptr<F2InvocationAlarm> requestAlarm_;
    std::shared_ptr<void> readyObservation_;
};
