/*
 * Passes a detail request on to the requester and brings both outcomes to the main thread before
 * the caller's callbacks see them. The task returned is the requester's own, so cancelling it acts
 * on the request itself.
 */
#include "src/economic/Model/F2ECOEventDetailFetcher.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"

namespace {

// On the main thread the block runs before this function returns; from any other thread it is
// queued and runs later.
void onMain(std::function<void()> block) {
    if (platform::isMainThread()) block();
    else platform::dispatch::Queue::main()->async(std::move(block));
}

}  // namespace

std::shared_ptr<F2ECOEventDetailFetcher> F2ECOEventDetailFetcher::initWithRequester(std::shared_ptr<F2ECOEventDetailRequester> requester) {
    return std::make_shared<F2ECOEventDetailFetcher>(std::move(requester));
}

F2ECOEventDetailFetcher::F2ECOEventDetailFetcher(std::shared_ptr<F2ECOEventDetailRequester> requester) : requester_(std::move(requester)) {}

std::shared_ptr<F2AsyncTask> F2ECOEventDetailFetcher::fetchEventDetailsForEventParameters(const F2ECOEventParameters& parameters,
                                                                                          bool force,
                                                                                          F2ECOEventDetailRequester::Success success,
                                                                                          F2ECOEventDetailRequester::Fail fail) {
    // The requester is used without a check, so the fetcher has to be built with one that is not
    // null.
    return requester_->requestEventDetailsForEventParameters(
        parameters, force,
        [success](const std::shared_ptr<F2ECOEventDetailModel>& model, bool fromCache, platform::Date date) {
            // The block may run after the requester's callback has ended, so it holds copies of
            // everything it needs.
            onMain([success, model, fromCache, date] {
                if (success) success(model, fromCache, date);
            });
        },
        [fail](const platform::Error& error) {
            onMain([fail, error] {
                if (fail) fail(error);
            });
        });
}
