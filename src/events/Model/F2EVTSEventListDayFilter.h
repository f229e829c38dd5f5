#pragma once

#include <memory>

class F2EVTSEventList;
class F2EVTSEventListParameters;

// What the list screen does with each reply before showing it: newest first, then trimmed to
// the days the user chose (the service is asked for a slightly wider range). An event with
// market time is placed by its day in the device's zone, one without by its UTC date; both end
// days count. Both keep the reply's truncation flag.
class F2EVTSEventListDayFilter {
public:
    F2EVTSEventListDayFilter() = delete;

    static std::shared_ptr<F2EVTSEventList> postProcessEventList(const F2EVTSEventList& list, const F2EVTSEventListParameters& parameters);
    // By date, latest first; events of equal date keep the service's order, undated ones go last.
    static std::shared_ptr<F2EVTSEventList> sortEventList(const F2EVTSEventList& list);
    // A range without both ends keeps every event; so does an undated event.
    static std::shared_ptr<F2EVTSEventList> filterEventList(const F2EVTSEventList& list, const F2EVTSEventListParameters& parameters);
};
