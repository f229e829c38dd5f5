/*
 * Forwards a details request to the requester and routes both of its outcomes, plus a failure for
 * a request left unanswered, through one shared delivery object. That object is also the task
 * handed back to the caller. None of the callbacks captures the fetcher, so a pending request does
 * not depend on the fetcher staying alive.
 */
#include "src/events/Model/F2EVTSEventDetailFetcher.h"

#include "platform/foundation/Error.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/events/Model/F2EVTSDelivery.h"

std::shared_ptr<F2EVTSEventDetailFetcher> F2EVTSEventDetailFetcher::initWithRequester(std::shared_ptr<F2EVTSEventDetailRequester> requester) {
    return std::make_shared<F2EVTSEventDetailFetcher>(std::move(requester));
}

F2EVTSEventDetailFetcher::F2EVTSEventDetailFetcher(std::shared_ptr<F2EVTSEventDetailRequester> requester) : requester_(std::move(requester)) {}

std::shared_ptr<F2AsyncTask> F2EVTSEventDetailFetcher::fetchEventDetailsForEventParameters(const F2EVTSEventParameters& parameters, bool force,
                                                                                           F2EVTSEventDetailRequester::Success success,
                                                                                           F2EVTSEventDetailRequester::Fail fail) {
    // Created before the request because both callbacks capture it and may run before the
    // requester returns its task.
    auto delivery = F2EVTSDelivery::create();
    auto task = requester_->requestEventDetailsForEventParameters(
        parameters, force,
        [delivery, success](const std::shared_ptr<F2EVTSEventDetails>& details, bool fromCache, platform::Date date) {
            // Everything is captured by value, since the block may run after this callback has
            // returned; the shared pointer keeps the details alive until then.
            delivery->deliver([success, details, fromCache, date] {
                if (success) success(details, fromCache, date);
            });
        },
        [delivery, fail](const platform::Error& error) {
            delivery->deliver([fail, error] {
                if (fail) fail(error);
            });
        });
    delivery->watch(task, [fail] {
        if (fail) fail(platform::Error(F2EVTSEventDetailRequester::kErrorDomain, 1));
    });
    return delivery;
}
