#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class F2TransactionResponse;

// The options of one transaction request: the application id it goes to, the body (made by the
// kind of arguments), the cache and queue switches, and the completion block.
//
// The completion block is called once for each result of the transaction: a request that may be
// answered from the transaction layer's reply cache can get a stale cached result first
// (`isFinished` false) and the live one after it; callers that want one result wait for
// `isFinished`. Set everything before despatching: the request takes its own copy of the body and
// the switches when it starts. Not for use by several threads at once.
class F2TransactionArgs : public std::enable_shared_from_this<F2TransactionArgs> {
public:
    using CompleteBlock = std::function<void(std::shared_ptr<F2TransactionResponse> response)>;

    static constexpr int kDefaultCacheTime = 86400;

    virtual ~F2TransactionArgs();
    F2TransactionArgs(const F2TransactionArgs&) = delete;
    F2TransactionArgs& operator=(const F2TransactionArgs&) = delete;

    std::int32_t appId() const { return appId_; }
    // The request body as sent.
    virtual std::string body() const = 0;

    // The reply may be kept in the transaction layer's reply cache (default true).
    bool isCachable() const { return isCachable_; }
    void setIsCachable(bool cachable) { isCachable_ = cachable; }
    // Kept in the persistent request queue until answered (default false).
    bool isPersistent() const { return isPersistent_; }
    void setIsPersistent(bool persistent) { isPersistent_ = persistent; }
    // A cached reply may be delivered (default true).
    bool allowCachedResponse() const { return allowCachedResponse_; }
    void setAllowCachedResponse(bool allow) { allowCachedResponse_ = allow; }
    // The request replaces similar waiting ones (default true).
    bool overrideSimilarRequests() const { return overrideSimilarRequests_; }
    void setOverrideSimilarRequests(bool override) { overrideSimilarRequests_ = override; }
    // Seconds a cached reply stays fresh (default 86400).
    int cacheTime() const { return cacheTime_; }
    void setCacheTime(int seconds) { cacheTime_ = seconds; }

    const CompleteBlock& complete() const { return complete_; }
    void setComplete(CompleteBlock complete) { complete_ = std::move(complete); }

protected:
    explicit F2TransactionArgs(std::int32_t appId);

private:
    std::int32_t appId_;
    bool isCachable_ = true;
    bool isPersistent_ = false;
    bool allowCachedResponse_ = true;
    bool overrideSimilarRequests_ = true;
    int cacheTime_ = kDefaultCacheTime;
    CompleteBlock complete_;
};
