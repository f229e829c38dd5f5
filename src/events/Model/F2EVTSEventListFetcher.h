#pragma once

#include <memory>

#include "src/events/API/F2EVTSGetEventListRequester.h"

class F2AsyncTask;

// The list requester's outcome on the main thread, failing with code 1 when the service has
// not answered within a minute, so that a caller's "fetch pending" guard always ends.
class F2EVTSEventListFetcher {
public:
    static std::shared_ptr<F2EVTSEventListFetcher> initWithEventListRequester(std::shared_ptr<F2EVTSGetEventListRequester> requester);
    explicit F2EVTSEventListFetcher(std::shared_ptr<F2EVTSGetEventListRequester> requester);

    std::shared_ptr<F2AsyncTask> fetchEventListForParameters(const F2EVTSEventListParameters& parameters, bool force,
                                                             F2EVTSGetEventListRequester::Success success,
                                                             F2EVTSGetEventListRequester::Fail fail);

private:
    const std::shared_ptr<F2EVTSGetEventListRequester> requester_;
};
