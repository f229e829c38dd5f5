#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "src/people/Communications/F2TarvoSender.h"

class F2KeyValueDatabase;
class F2RingDataServiceDelegate;
class F2RingGetDefaultsQuery;
class F2RingGetForExtnQuery;
class F2RingSetQuery;
class F2RingGetCallInfoQuery;
class F2RingMakeCallQuery;
class F2RingGetCallStatusQuery;
class F2RingCancelCallQuery;

// The office phone system's call control for one screen: forwarding of the user's extensions,
// the numbers a call can be placed from, placing, polling and ending a call. Each operation is
// one request on application id 12347 in the RING envelope; its answer reaches the delegate on
// the main thread. The last call-from list is kept in the user's RING key-value database and
// handed out at once when the next call-from question starts. Main thread.
class F2RingDataService : public F2TarvoSender {
public:
    static constexpr std::int32_t kAppId = 12347;
    static constexpr const char* kErrorDomain = "F2RingErrorDomain";
    static constexpr const char* kRingFromNumbersCacheKey = "RingFromNumbersCacheKey";

    F2RingDataService(std::weak_ptr<F2RingDataServiceDelegate> delegate, std::shared_ptr<Tarvo::Sender> sender,
                      std::shared_ptr<F2KeyValueDatabase> ringCache);

    void getCallForwardingDefaultsForQuery(const std::shared_ptr<const F2RingGetDefaultsQuery>& query);
    void getCallForwardingForExtnForQuery(const std::shared_ptr<const F2RingGetForExtnQuery>& query);
    void setCallForwardingForQuery(const std::shared_ptr<const F2RingSetQuery>& query);
    void getCallInfoForQuery(const std::shared_ptr<const F2RingGetCallInfoQuery>& query);
    void makeCallForQuery(const std::shared_ptr<const F2RingMakeCallQuery>& query);
    void getCallStatusForQuery(const std::shared_ptr<const F2RingGetCallStatusQuery>& query);
    void cancelCallForQuery(const std::shared_ptr<const F2RingCancelCallQuery>& query);

    // Main thread: a reply under way keeps the cache it was sent with.
    const std::shared_ptr<F2KeyValueDatabase>& ringCache() const { return ringCache_; }
    void setRingCache(std::shared_ptr<F2KeyValueDatabase> ringCache) { ringCache_ = std::move(ringCache); }
    // The refusal of a reply ("ErrorResponse": "Rcode", "Emsg"), or none.
    static std::optional<platform::Error> responseError(const platform::Value& reply);

private:
    // Sends the operation's own kind of request (F2RingSetRequest for a set, ...).
    template <class Kind, class Query>
    void start(const std::shared_ptr<const Query>& query, std::function<void(const platform::Value&)> onReply,
               std::function<void(const platform::Error&)> onFailure);

    const std::weak_ptr<F2RingDataServiceDelegate> delegate_;
    std::shared_ptr<F2KeyValueDatabase> ringCache_;
};
