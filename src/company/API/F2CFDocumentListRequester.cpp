/*
 * Runs a filings search on a global queue and delivers the result on the main thread through a
 * task that the caller can cancel. The provider, the fetcher and the requester pass one call down
 * the chain. Cancellation is looked at before the request is built, again before a reply is
 * parsed, and finally by the task at delivery.
 */
#include "src/company/API/F2CFDocumentListRequester.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Value.h"
#include "src/company/API/F2CFDocumentListRequest.h"
#include "src/company/API/F2CFDocumentListResponseParser.h"
#include "src/company/Model/F2CFDocumentListParameters.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/Request/F2DataRequesterController.h"

namespace {

// The task decides on the main thread, so a task cancelled there before the hop runs nothing.
void onMainThroughTask(const std::shared_ptr<F2AsyncTaskBlock>& task, std::function<void()> block) {
    auto main = platform::dispatch::Queue::main();
    // On the main thread the block runs at once, inside the current call. Otherwise the queued
    // closure holds the task, which keeps it alive until its turn comes.
    if (main->isCurrent()) task->execute(block);
    else main->async([task, block = std::move(block)] { task->execute(block); });
}

}  // namespace

std::shared_ptr<F2CFDocumentListRequester> F2CFDocumentListRequester::create(std::shared_ptr<F2DataRequester> dataRequester) {
    return std::make_shared<F2CFDocumentListRequester>(std::move(dataRequester));
}

F2CFDocumentListRequester::F2CFDocumentListRequester(std::shared_ptr<F2DataRequester> dataRequester)
    : dataRequester_(std::move(dataRequester)) {}

std::shared_ptr<F2AsyncTask> F2CFDocumentListRequester::requestDocumentListForParameters(
    const F2CFDocumentListParameters& parameters, bool force, Success success, Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    // Only the parse keys are tested, so keywords or filters without them send nothing. Queuing
    // the answer lets a caller on the main thread receive the task, and perhaps cancel it, before
    // success runs.
    if (parameters.parseKeys.empty()) {
        // Nothing to search: an empty page, on a later turn of the main loop like any reply.
        platform::dispatch::Queue::main()->async([task, success = std::move(success)] {
            task->execute([&] {
                if (success) success({}, false, platform::Date::now());
            });
        });
        return task;
    }
    // The parameters arrive by reference and may be gone when the block runs, so they are copied.
    // The data requester is copied as well, which lets the fetch go on even if this object is
    // destroyed meanwhile.
    platform::dispatch::Queue::global()->async([task, parameters, force, success = std::move(success), fail = std::move(fail),
                                                dataRequester = dataRequester_] {
        if (task->canceled()) return;
        auto controller = F2DataRequesterController::create(dataRequester);
        controller->setStaleTimeInSeconds(kStaleTimeSeconds);
        // The request is built here with its default end date, so a date filter's period ends when
        // this block runs, not when the caller asked.
        controller->execute(
            F2CFDocumentListRequest::create(parameters),
            [task, success](const F2DataRequester::Request&, const platform::Value& response, platform::Date date, bool fromCache) {
                // Spares the parsing for a cancelled task. A cancel that arrives during parsing is
                // caught later, when the task runs the block on the main thread.
                if (task->canceled()) return;
                auto documents = F2CFDocumentListResponseParser::parseDocumentListFromDictionary(response);
                onMainThroughTask(task, [success, documents = std::move(documents), fromCache, date] {
                    if (success) success(documents, fromCache, date);
                });
            },
            [task, fail](const F2DataRequester::Request&, const std::string&, int code) {
                // The requester's message is dropped; the caller gets only its code, under this
                // class's error domain.
                onMainThroughTask(task, [fail, code] {
                    if (fail) fail(platform::Error(kErrorDomain, code));
                });
            },
            force);
    });
    return task;
}

std::shared_ptr<F2AsyncTask> F2CFDocumentListFetcher::fetchDocumentListForParameters(
    const F2CFDocumentListParameters& parameters, bool force, F2CFDocumentListRequesterProtocol::Success success,
    F2CFDocumentListRequesterProtocol::Failure fail) {
    // A null return means that no fetch was started and neither callback will run, so callers have
    // to allow for it. The provider does the same when it has no fetcher.
    if (!m_documentListRequester) return nullptr;
    return m_documentListRequester->requestDocumentListForParameters(parameters, force, std::move(success), std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2CFProvider::getDocumentListForParameters(const F2CFDocumentListParameters& parameters,
                                                                        bool force,
                                                                        F2CFDocumentListRequesterProtocol::Success success,
                                                                        F2CFDocumentListRequesterProtocol::Failure fail) {
    if (!m_documentListFetcher) return nullptr;
    return m_documentListFetcher->fetchDocumentListForParameters(parameters, force, std::move(success), std::move(fail));
}
