/*
 * Forwards a list request to the requester and passes success, failure or a missing answer to the
 * caller through one shared delivery object, which is also the returned task. The fetcher keeps no
 * record of running requests, so repeated calls are not merged here.
 */
#include "src/events/Model/F2EVTSEventListFetcher.h"

#include "platform/foundation/Error.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/events/Model/F2EVTSDelivery.h"

std::shared_ptr<F2EVTSEventListFetcher> F2EVTSEventListFetcher::initWithEventListRequester(
    std::shared_ptr<F2EVTSGetEventListRequester> requester) {
    return std::make_shared<F2EVTSEventListFetcher>(std::move(requester));
}

F2EVTSEventListFetcher::F2EVTSEventListFetcher(std::shared_ptr<F2EVTSGetEventListRequester> requester) : requester_(std::move(requester)) {}

std::shared_ptr<F2AsyncTask> F2EVTSEventListFetcher::fetchEventListForParameters(const F2EVTSEventListParameters& parameters, bool force,
                                                                                 F2EVTSGetEventListRequester::Success success,
                                                                                 F2EVTSGetEventListRequester::Fail fail) {
    // Must exist before the request starts, as both callbacks hold it.
    auto delivery = F2EVTSDelivery::create();
    auto task = requester_->requestEventListForParameters(
        parameters, force,
        [delivery, success](const std::shared_ptr<F2EVTSEventList>& list, bool fromCache, platform::Date date) {
            // Copies the list pointer and the caller's callback into the block, because the
            // references passed in need not outlive this call.
            delivery->deliver([success, list, fromCache, date] {
                if (success) success(list, fromCache, date);
            });
        },
        [delivery, fail](const platform::Error& error) {
            delivery->deliver([fail, error] {
                if (fail) fail(error);
            });
        });
    // Watching starts once the request has returned its task; the block given here reports a
    // missing answer through the caller's own failure callback.
    delivery->watch(task, [fail] {
        if (fail) fail(platform::Error(F2EVTSGetEventListRequester::kErrorDomain, 1));
    });
    return delivery;
}
