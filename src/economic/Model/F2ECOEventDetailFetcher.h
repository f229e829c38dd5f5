/*
 * Declares the step that brings the detail requester's results to the main thread. It takes the
 * requester's own callback types, so a caller passes the same callbacks to either layer, and it
 * keeps no state besides the shared requester.
 */
#pragma once

#include <memory>

#include "src/economic/F2ECOEventDetailRequester.h"

class F2AsyncTask;

// The requester's results on the main thread (at once when they already arrive there).
class F2ECOEventDetailFetcher {
public:
    static std::shared_ptr<F2ECOEventDetailFetcher> initWithRequester(std::shared_ptr<F2ECOEventDetailRequester> requester);
    explicit F2ECOEventDetailFetcher(std::shared_ptr<F2ECOEventDetailRequester> requester);

    std::shared_ptr<F2AsyncTask> fetchEventDetailsForEventParameters(const F2ECOEventParameters& parameters, bool force,
                                                                     F2ECOEventDetailRequester::Success success,
                                                                     F2ECOEventDetailRequester::Fail fail);

private:
    const std::shared_ptr<F2ECOEventDetailRequester> requester_;
};
