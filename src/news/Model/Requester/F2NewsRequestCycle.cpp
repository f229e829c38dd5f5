/*
 * Carries a news request from the data requester to its outcome. The run method wraps both
 * callbacks in one task, which the caller gets back; failAtOnce gives the same kind of task for
 * input rejected before sending. Callers parse in their replied block and pass the result to
 * onMain.
 */
#include "src/news/Model/Requester/F2NewsRequestCycle.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Value.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/Request/F2DataRequesterController.h"
#include "src/dataservices/Request/F2ServiceRequest.h"

// On the main thread the block has finished when this returns; from another thread it may still be
// waiting.
void F2NewsRequestCycle::onMain(std::function<void()> block) {
    auto main = platform::dispatch::Queue::main();
    if (main->isCurrent()) block();
    else main->async(std::move(block));
}

std::shared_ptr<F2AsyncTask> F2NewsRequestCycle::run(const std::shared_ptr<F2DataRequester>& dataRequester,
                                                     const std::shared_ptr<F2ServiceRequest>& request, bool force,
                                                     Replied replied, Failed failed) {
    auto task = F2AsyncTaskBlock::task();
    auto controller = F2DataRequesterController::create(dataRequester);
    controller->setStaleTimeInSeconds(kStaleTimeSeconds);
    controller->execute(
        request,
        [task, replied](const F2DataRequester::Request&, const platform::Value& response, platform::Date date, bool fromCache) {
            // The inner block captures by reference, so it must finish before execute returns. The
            // outer callback holds copies because it may be called after run has returned.
            task->execute([&] { replied(response, date, fromCache); });
        },
        [task, failed](const F2DataRequester::Request&, const std::string& message, int code) {
            task->execute([&] { failed(message, code); });
        },
        force);
    return task;
}

std::shared_ptr<F2AsyncTask> F2NewsRequestCycle::failAtOnce(const platform::Error& error,
                                                            const std::function<void(const platform::Error&)>& fail) {
    auto task = F2AsyncTaskBlock::task();
    task->execute([&] {
        if (fail) fail(error);
    });
    return task;
}

std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> F2NewsRequestCycle::headlines(
    const F2NewsHeadlinesFromStories& factory, const platform::Value& storiesObject) {
    // Calling an empty std::function throws, so the factory is tested first. It gets the whole
    // object, not the array inside it.
    if (!factory || !storiesObject["stories"].isArray()) return {};
    return factory(storiesObject);
}
