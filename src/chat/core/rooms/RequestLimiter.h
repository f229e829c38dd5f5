#pragma once

#include <algorithm>
#include <vector>

#include "platform/foundation/Clock.h"

// Keeps at most one outstanding request per class, and says whether one is outstanding: an
// unanswered request stops counting after 60 s of the platform clock, so a lost reply never blocks
// for good.
template <typename RequestClass>
class RequestLimiter {
public:
    static constexpr long kMaximumAgeSeconds = 60;

    bool hasOutstandingRequest(RequestClass requestClass, bool ignoreAge) const {
        const auto found = find(requestClass);
        if (found == requests_.end()) return false;
        if (ignoreAge) return true;
        return now() - found->issued < kMaximumAgeSeconds;
    }
    void addOutstandingRequest(RequestClass requestClass) {
        completeOutstandingRequest(requestClass);
        requests_.push_back(OustandingRequest{requestClass, now()});
    }
    void completeOutstandingRequest(RequestClass requestClass) {
        const auto found = find(requestClass);
        if (found != requests_.end()) requests_.erase(found);
    }
    bool empty() const { return requests_.empty(); }

private:
    struct OustandingRequest {
        RequestClass requestClass;
        long issued;
    };

    static long now() { return static_cast<long>(platform::Clock::now().secondsSince1970); }
    typename std::vector<OustandingRequest>::const_iterator find(RequestClass requestClass) const {
        return std::find_if(requests_.begin(), requests_.end(),
                            [requestClass](const OustandingRequest& r) { return r.requestClass == requestClass; });
    }

    std::vector<OustandingRequest> requests_;
};
