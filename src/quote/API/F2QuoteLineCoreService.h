#pragma once

#include <memory>
#include <mutex>
#include <string>

class F2DataRequester;
class F2QuoteLineCoreServiceDelegate;
class F2ServiceRequest;

// Sends the quote-line request of a ticker through a data requester (whose offline copies live in
// the key-value database context 5, "F2KeyValueDatabaseContextQuoteLine") and keeps at most one
// live request in flight: a request equal to one the requester still has out is dropped (logged
// "Ignored spec request: %@"), and a live reply or error of a request that is no longer the one in
// flight is dropped too. Kept replies are always delivered.
//
// Errors of the request in flight reach the delegate as "Could not obtain Quote Line Data" with the
// requester's code (except market data locked, 3), then as "did not get". Thread-safe: the slot is
// guarded by its lock; the delegate is called on the requester's callback thread.
class F2QuoteLineCoreService : public std::enable_shared_from_this<F2QuoteLineCoreService> {
public:
    static constexpr int kCacheDatabaseContext = 5;
    static constexpr const char* kErrorText = "Could not obtain Quote Line Data";

    static std::shared_ptr<F2QuoteLineCoreService> create(std::shared_ptr<F2DataRequester> requester,
                                                          std::weak_ptr<F2QuoteLineCoreServiceDelegate> delegate);

    void requestQuoteLineDataForTickerString(const std::string& ticker);
    void deliverError(const std::string& error, int failCode);

    // The in-flight slot: `set` replaces it; `clear` empties it when it holds this very request
    // (and answers true), else answers false.
    void setInFlightDataRequest(const std::shared_ptr<F2ServiceRequest>& request);
    bool clearInFlightDataRequest(const std::shared_ptr<F2ServiceRequest>& request);

    const std::shared_ptr<F2DataRequester>& dataRequester() const { return requester_; }

    struct Passkey;
    F2QuoteLineCoreService(const Passkey&, std::shared_ptr<F2DataRequester> requester,
                           std::weak_ptr<F2QuoteLineCoreServiceDelegate> delegate);
    ~F2QuoteLineCoreService();

private:
    const std::shared_ptr<F2DataRequester> requester_;
    const std::weak_ptr<F2QuoteLineCoreServiceDelegate> delegate_;
    std::mutex inFlightMutex_;  // guards inFlight_
    std::shared_ptr<F2ServiceRequest> inFlight_;
};

struct F2QuoteLineCoreService::Passkey {
private:
    Passkey() = default;
    friend class F2QuoteLineCoreService;
};
