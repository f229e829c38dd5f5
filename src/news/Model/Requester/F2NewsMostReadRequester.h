#pragma once

#include "src/news/API/F2NewsMostReadRequest.h"
#include "src/news/Model/Requester/F2NewsHeadlinesRequester.h"

// Most-read lists. A range above 5 fails at once with ("Invalid most-read time range", -1).
class F2NewsMostReadRequester : public F2NewsHeadlinesRequester {
public:
    static constexpr const char* kInvalidTimeRangeDomain = "Invalid most-read time range";
    using F2NewsHeadlinesRequester::F2NewsHeadlinesRequester;

    // Returns the task (the fetcher wraps it in its own).
    std::shared_ptr<F2AsyncTask> requestWithTimeRange(MostReadNewsTimeRange timeRange, std::uint32_t headlineLimit, bool force,
                                                      Success success, Failure fail);
};
