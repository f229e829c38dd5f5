/*
 * Declares the wrapper that screens use to load one event's details. It holds nothing but a shared
 * requester, fixed at construction, so separate fetches share no state here.
 */
#pragma once

#include <memory>

#include "src/events/API/F2EVTSEventDetailRequester.h"

class F2AsyncTask;

// The detail requester's outcome on the main thread, bounded to a minute like the list's.
class F2EVTSEventDetailFetcher {
public:
    static std::shared_ptr<F2EVTSEventDetailFetcher> initWithRequester(std::shared_ptr<F2EVTSEventDetailRequester> requester);
    explicit F2EVTSEventDetailFetcher(std::shared_ptr<F2EVTSEventDetailRequester> requester);

    // Either callback may be empty: each is tested before it is called.
    std::shared_ptr<F2AsyncTask> fetchEventDetailsForEventParameters(const F2EVTSEventParameters& parameters, bool force,
                                                                     F2EVTSEventDetailRequester::Success success,
                                                                     F2EVTSEventDetailRequester::Fail fail);

private:
    const std::shared_ptr<F2EVTSEventDetailRequester> requester_;
};
