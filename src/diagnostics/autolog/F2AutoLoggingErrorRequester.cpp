/*
 * Wraps one error report in a controller and brings its outcome back to the main thread. Each
 * outcome, including the lack of a data requester, passes through onMainThroughTask and so through
 * the task handed to the caller, which is what lets a cancel silence it.
 */
#include "src/diagnostics/autolog/F2AutoLoggingErrorRequester.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/dataservices/Request/F2DataRequesterController.h"
#include "src/diagnostics/autolog/F2AutoLoggingErrorRequest.h"

F2AutoLoggingErrorRequester::F2AutoLoggingErrorRequester(std::shared_ptr<F2DataRequester> dataRequester)
    : dataRequester_(std::move(dataRequester)) {}

namespace {

// Runs `block` on the main thread through `task` (at once when already there).
void onMainThroughTask(const std::shared_ptr<F2AsyncTaskBlock>& task, std::function<void()> block) {
    // The closure holds the task, so it lives until the block has run even if the caller dropped
    // it.
    auto run = [task, block = std::move(block)] { task->execute(block); };
    if (platform::isMainThread()) {
        run();
    } else {
        platform::dispatch::Queue::main()->async(std::move(run));
    }
}

}  // namespace

std::shared_ptr<F2AsyncTaskBlock> F2AutoLoggingErrorRequester::requestWithErrorText(const std::string& errorText,
                                                                                   const std::string& ruleExtension,
                                                                                   Success success, Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    // On the main thread `fail` runs before this method returns, so the caller does not have the
    // task yet and cannot cancel this failure.
    if (!dataRequester_) {
        onMainThroughTask(task, [fail] {
            if (fail) fail("No data requester", 0);
        });
        return task;
    }
    auto controller = F2DataRequesterController::create(dataRequester_);
    controller->setStaleTimeInSeconds(kStaleTimeInSeconds);
    // Both handlers capture the controller, which keeps it alive after the local pointer goes at
    // the return.
    controller->execute(
        F2AutoLoggingErrorRequest::initWithErrorText(errorText, ruleExtension),
        [task, success, controller](const F2DataRequester::Request&, const platform::Value&, platform::Date, bool) {
            onMainThroughTask(task, [success] {
                if (success) success();
            });
        },
        [task, fail, controller](const F2DataRequester::Request&, const std::string& message, int code) {
            // message and code are captured by value because the block may run on the main thread
            // after this handler has returned and its reference is gone.
            onMainThroughTask(task, [fail, message, code] {
                if (fail) fail(message, code);
            });
        },
        true);
    return task;
}
