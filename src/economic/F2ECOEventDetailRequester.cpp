/*
 * Turns a request for one release into a task whose callbacks get either a parsed model or an
 * error. Each call makes its own controller, and both of its outcomes pass through the returned
 * task's execute.
 */
#include "src/economic/F2ECOEventDetailRequester.h"

#include "platform/foundation/Error.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/Request/F2DataRequesterController.h"
#include "src/economic/F2ECOEventDetailRequest.h"
#include "src/economic/F2ECOEventDetailResponseParser.h"
#include "src/shell/core/F2ECOEventDetailModel.h"

std::shared_ptr<F2ECOEventDetailRequester> F2ECOEventDetailRequester::initWithDataRequester(std::shared_ptr<F2DataRequester> requester) {
    return std::make_shared<F2ECOEventDetailRequester>(std::move(requester));
}

F2ECOEventDetailRequester::F2ECOEventDetailRequester(std::shared_ptr<F2DataRequester> requester) : requester_(std::move(requester)) {}

std::shared_ptr<F2AsyncTaskBlock> F2ECOEventDetailRequester::requestEventDetailsForEventParameters(const F2ECOEventParameters& parameters,
                                                                                                  bool force, Success success, Fail fail) {
    auto task = F2AsyncTaskBlock::task();
    if (!requester_) {
        // The blocks given to execute capture by reference, so they count on execute running them
        // before it returns.
        task->execute([&] {
            if (fail) fail(platform::Error(kErrorDomain, 1));
        });
        return task;
    }
    auto controller = F2DataRequesterController::create(requester_);
    controller->setStaleTimeInSeconds(kStaleTimeInSeconds);
    // Both callbacks hold the task by value, which keeps it alive while the controller holds them,
    // even if the caller lets go of it.
    controller->execute(
        F2ECOEventDetailRequest::initWithParameters(parameters),
        [task, success](const F2DataRequester::Request&, const platform::Value& reply, platform::Date date, bool fromCache) {
            task->execute([&] {
                // The model can be null here: a reply without the expected objects still reaches
                // the success callback.
                auto model = F2ECOEventDetailResponseParser::populateEventDetailFromDictionary(reply);
                if (success) success(model, fromCache, date);
            });
        },
        [task, fail](const F2DataRequester::Request&, const std::string&, int code) {
            task->execute([&] {
                if (fail) fail(platform::Error(kErrorDomain, code));
            });
        },
        force);
    return task;
}
