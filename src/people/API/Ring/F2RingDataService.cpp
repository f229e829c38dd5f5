/*
 * Sends the phone operations as separate requests and turns each reply into one call on the
 * delegate. The operations share one pattern: copy the weak delegate, pass start a reply handler
 * and a failure handler, and let the handlers read the reply through the small helpers at the top.
 * The call-from question adds a cache to this: a stored list is reported first, then the request
 * is sent, and its reply replaces what was stored. Handlers hold the query strongly but the
 * delegate and the cache weakly, so an open request keeps neither alive.
 */
#include "src/datacore/Json/F2JSONSerialization.h"
#include "src/people/API/Ring/F2RingDataService.h"

#include "platform/foundation/JsonSerialization.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/people/API/Ring/F2RingDataServiceDelegate.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"
#include "src/people/API/Ring/Requests/F2RingGetDefaultsRequest.h"
#include "src/people/API/Ring/Requests/F2RingGetForExtnRequest.h"
#include "src/people/API/Ring/Requests/F2RingSetRequest.h"
#include "src/people/API/Ring/Requests/F2RingGetCallInfoRequest.h"
#include "src/people/API/Ring/Requests/F2RingMakeCallRequest.h"
#include "src/people/API/Ring/Requests/F2RingGetCallStatusRequest.h"
#include "src/people/API/Ring/Requests/F2RingCancelCallRequest.h"
#include "src/people/API/Ring/F2RingServiceError.h"
#include "src/people/Model/F2PeopleJsonReads.h"
#include "src/people/Model/Ring/F2RingOptionList.h"

namespace R = F2PeopleJsonReads;

namespace {

// Gives a reference into the reply and not a copy, so the result may be used only while the reply
// lives. A missing object becomes the null value, which lets callers pass the result straight on
// to list or text without a check.
const platform::Value& member(const platform::Value& reply, const char* name) {
    const auto* v = R::object(reply, name);
    return v ? *v : platform::Value::null();
}

// The same rule for arrays: when the response object or its list is missing, the option list is
// built from the null value and the operation still counts as answered.
const platform::Value& list(const platform::Value& object, const char* name) {
    const auto* v = R::array(object, name);
    return v ? *v : platform::Value::null();
}

std::string text(const platform::Value& object, const char* name) { return R::string(object, name); }

}  // namespace

F2RingDataService::F2RingDataService(std::weak_ptr<F2RingDataServiceDelegate> delegate, std::shared_ptr<Tarvo::Sender> sender,
                                     std::shared_ptr<F2KeyValueDatabase> ringCache)
    : F2TarvoSender(std::move(sender)), delegate_(std::move(delegate)), ringCache_(std::move(ringCache)) {}

std::optional<platform::Error> F2RingDataService::responseError(const platform::Value& reply) {
    const auto* error = reply.isDictionary() ? reply.find("ErrorResponse") : nullptr;
    // An "ErrorResponse" that is present but null is no refusal.
    if (!error || error->isNull()) return std::nullopt;
    return F2RingServiceError::create(R::int32(*error, "Rcode"), R::string(*error, "Emsg"));
}

// The caller names Kind, and Query follows from the argument, so each operation pairs its own
// request and query types without a cast. Both handlers are moved into the request, which
// doRequest then takes over.
template <class Kind, class Query>
void F2RingDataService::start(const std::shared_ptr<const Query>& query, std::function<void(const platform::Value&)> onReply,
                              std::function<void(const platform::Error&)> onFailure) {
    doRequest(Kind::create(query, std::move(onReply), std::move(onFailure)));
}


void F2RingDataService::getCallForwardingDefaultsForQuery(const std::shared_ptr<const F2RingGetDefaultsQuery>& query) {
    // A local copy lets the handlers capture the weak pointer alone. Capturing the member would
    // capture this, and the handlers would then depend on the service still being there when the
    // answer comes. The other operations do the same.
    std::weak_ptr<F2RingDataServiceDelegate> delegate = delegate_;
    start<F2RingGetDefaultsRequest>(
        query,
        [delegate, query](const platform::Value& reply) {
            const auto& response = member(reply, "RingCallFwdScreenInfoResponse");
            // The two lists are read independently, so a reply with only one of them still reaches
            // the delegate as a success.
            const auto from = F2RingOptionList::initWithNumbers(list(response, "FromNumbers"));
            const auto to = F2RingOptionList::initWithNumbers(list(response, "ToNumbers"));
            if (const auto d = delegate.lock()) d->didGetDefaultsForQuery(*query, from, to);
        },
        [delegate, query](const platform::Error& error) {
            if (const auto d = delegate.lock()) d->failedToGetDefaultsForQuery(*query, error);
        });
}

void F2RingDataService::getCallForwardingForExtnForQuery(const std::shared_ptr<const F2RingGetForExtnQuery>& query) {
    std::weak_ptr<F2RingDataServiceDelegate> delegate = delegate_;
    start<F2RingGetForExtnRequest>(
        query,
        [delegate, query](const platform::Value& reply) {
            // Only the target list is read here; this answer has no "FromNumbers" counterpart as
            // the defaults have.
            const auto to = F2RingOptionList::initWithNumbers(list(member(reply, "GetExtnCallFwdInfoResponse"), "ToNumbers"));
            if (const auto d = delegate.lock()) d->didGetForExtnForQuery(*query, to);
        },
        [delegate, query](const platform::Error& error) {
            if (const auto d = delegate.lock()) d->failedToGetForExtnForQuery(*query, error);
        });
}

void F2RingDataService::setCallForwardingForQuery(const std::shared_ptr<const F2RingSetQuery>& query) {
    std::weak_ptr<F2RingDataServiceDelegate> delegate = delegate_;
    start<F2RingSetRequest>(
        query,
        [delegate, query](const platform::Value&) {
            // The reply's content is not read: getting to this handler is the whole answer.
            if (const auto d = delegate.lock()) d->didSetForQuery(*query);
        },
        [delegate, query](const platform::Error& error) {
            if (const auto d = delegate.lock()) d->failedToSetForQuery(*query, error);
        });
}

// The delegate can hear twice for one query: first the stored list, during this call, then the
// fresh list or a failure. A failure after a stored list therefore means that the numbers already
// given are the latest known, not that there are none.
void F2RingDataService::getCallInfoForQuery(const std::shared_ptr<const F2RingGetCallInfoQuery>& query) {
    std::weak_ptr<F2RingDataServiceDelegate> delegate = delegate_;
    // Held weakly so that a pending request does not keep the database open. It also fixes the
    // cache at sending time: after setRingCache, a late reply still goes to the earlier database
    // if that is alive, and is not stored otherwise.
    std::weak_ptr<F2KeyValueDatabase> cache = ringCache_;
    if (ringCache_)
        if (const auto stored = ringCache_->dataForKey(kRingFromNumbersCacheKey)) {
            // The view refers to the stored bytes without copying them, so stored has to outlive
            // the parsing; it does, as it lives to the end of this block.
            const auto numbers = F2JSONSerialization::JSONObjectWithData(
                std::string_view(reinterpret_cast<const char*>(stored->data()), stored->size()), 0, nullptr);
            // Stored data that cannot be parsed gives a list built from the null value, and the
            // delegate is still told.
            const auto from = F2RingOptionList::initWithCallableNumbers(numbers.value_or(platform::Value()), ringCache_);
            if (const auto d = delegate.lock()) d->didGetCallInfoForQuery(*query, from);
        }
    // Sent whether or not a stored list was found, since that list may be out of date.
    start<F2RingGetCallInfoRequest>(
        query,
        [delegate, query, cache](const platform::Value& reply) {
            const auto& numbers = list(member(reply, "RingScreenInfoResponse"), "CallFromNumbers");
            // If the database has been released meanwhile, the list is built with a null cache
            // pointer.
            const auto from = F2RingOptionList::initWithCallableNumbers(numbers, cache.lock());
            if (const auto d = delegate.lock()) d->didGetCallInfoForQuery(*query, from);
            // Kept after the delegate has had the fresh list.
            if (const auto c = cache.lock()) {
                // A reply without the list is stored as "[]", so it overwrites an older list
                // instead of leaving it in place. This happens even when the delegate has gone.
                // The local name hides the text helper inside this block.
                const auto text = platform::JsonSerialization::write(numbers.isArray() ? numbers : platform::Value::array());
                c->storeData(platform::Data(text.begin(), text.end()), kRingFromNumbersCacheKey);
            }
        },
        [delegate, query](const platform::Error& error) {
            if (const auto d = delegate.lock()) d->failedToGetCallInfoForQuery(*query, error);
        });
}

void F2RingDataService::makeCallForQuery(const std::shared_ptr<const F2RingMakeCallQuery>& query) {
    std::weak_ptr<F2RingDataServiceDelegate> delegate = delegate_;
    start<F2RingMakeCallRequest>(
        query,
        [delegate, query](const platform::Value& reply) {
            // The identifier comes from the reply. A reply without it is still reported as a call
            // made, so the delegate has to look at the text itself.
            if (const auto d = delegate.lock()) d->didMakeCallForQuery(*query, text(member(reply, "MakeCallResponse"), "CallGuid"));
        },
        [delegate, query](const platform::Error& error) {
            if (const auto d = delegate.lock()) d->failedToMakeCallForQuery(*query, error);
        });
}

void F2RingDataService::getCallStatusForQuery(const std::shared_ptr<const F2RingGetCallStatusQuery>& query) {
    std::weak_ptr<F2RingDataServiceDelegate> delegate = delegate_;
    // Asks once and repeats nothing; following a call's progress takes a new query for each look.
    // The status text is passed on without being interpreted here.
    start<F2RingGetCallStatusRequest>(
        query,
        [delegate, query](const platform::Value& reply) {
            if (const auto d = delegate.lock())
                d->didGetCallStatusForQuery(*query, text(member(reply, "GetCallStatusResponse"), "CallStatus"));
        },
        [delegate, query](const platform::Error& error) {
            if (const auto d = delegate.lock()) d->failedToGetCallStatusForQuery(*query, error);
        });
}

void F2RingDataService::cancelCallForQuery(const std::shared_ptr<const F2RingCancelCallQuery>& query) {
    std::weak_ptr<F2RingDataServiceDelegate> delegate = delegate_;
    start<F2RingCancelCallRequest>(
        query,
        [delegate, query](const platform::Value& reply) {
            // The identifier handed over is the one in the cancel reply, not one taken from the
            // query, so a receiver that wants to match the two has to compare them.
            if (const auto d = delegate.lock())
                d->didCancelCallForQuery(*query, text(member(reply, "CancelCallResponse"), "CallGuid"));
        },
        [delegate, query](const platform::Error& error) {
            if (const auto d = delegate.lock()) d->failedToCancelCallForQuery(*query, error);
        });
}
