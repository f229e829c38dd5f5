#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Error.h"

class F2RingOptionList;
class F2RingGetDefaultsQuery;
class F2RingGetForExtnQuery;
class F2RingSetQuery;
class F2RingGetCallInfoQuery;
class F2RingMakeCallQuery;
class F2RingGetCallStatusQuery;
class F2RingCancelCallQuery;

// The RING service's answers, all optional, on the main thread. Every error is of
// "F2RingErrorDomain": a refusal (the service's code and text) or a failure on the way (codes 0,
// 1, 2 and "Please check your connection.").
class F2RingDataServiceDelegate {
public:
    using List = std::shared_ptr<F2RingOptionList>;
    virtual ~F2RingDataServiceDelegate() = default;
    virtual void didGetDefaultsForQuery(const F2RingGetDefaultsQuery&, const List& /*fromList*/, const List& /*toList*/) {}
    virtual void failedToGetDefaultsForQuery(const F2RingGetDefaultsQuery&, const platform::Error&) {}
    virtual void didGetForExtnForQuery(const F2RingGetForExtnQuery&, const List& /*toList*/) {}
    virtual void failedToGetForExtnForQuery(const F2RingGetForExtnQuery&, const platform::Error&) {}
    virtual void didSetForQuery(const F2RingSetQuery&) {}
    virtual void failedToSetForQuery(const F2RingSetQuery&, const platform::Error&) {}
    virtual void didGetCallInfoForQuery(const F2RingGetCallInfoQuery&, const List& /*fromList*/) {}
    virtual void failedToGetCallInfoForQuery(const F2RingGetCallInfoQuery&, const platform::Error&) {}
    virtual void didGetCallStatusForQuery(const F2RingGetCallStatusQuery&, const std::string& /*status*/) {}
    virtual void failedToGetCallStatusForQuery(const F2RingGetCallStatusQuery&, const platform::Error&) {}
    virtual void didMakeCallForQuery(const F2RingMakeCallQuery&, const std::string& /*guid*/) {}
    virtual void failedToMakeCallForQuery(const F2RingMakeCallQuery&, const platform::Error&) {}
    virtual void didCancelCallForQuery(const F2RingCancelCallQuery&, const std::string& /*guid*/) {}
    virtual void failedToCancelCallForQuery(const F2RingCancelCallQuery&, const platform::Error&) {}
};
