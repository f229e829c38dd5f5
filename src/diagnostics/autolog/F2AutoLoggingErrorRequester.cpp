#include "src/diagnostics/autolog/F2AutoLoggingErrorRequester.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/dataservices/Request/F2DataRequesterController.h"
#include "src/diagnostics/autolog/F2AutoLoggingErrorRequest.h"

F2AutoLoggingErrorRequester::F2AutoLoggingErrorRequester(std::shared_ptr<F2DataRequester> dataRequester)
    : dataRequester_(std::move(dataRequester)) {}

void F2AutoLoggingErrorRequester::requestWithErrorText(const std::string& errorText, const std::string& ruleExtension, Success success,
                                                       Failure fail) {
    if (!dataRequester_) {
        if (fail) fail("No data requester", 0);
        return;
    }
    auto controller = F2DataRequesterController::create(dataRequester_);
    controller->setStaleTimeInSeconds(kStaleTimeInSeconds);
    controller->execute(
        F2AutoLoggingErrorRequest::initWithErrorText(errorText, ruleExtension),
        [success, controller](const F2DataRequester::Request&, const platform::Value&, platform::Date, bool) {
            if (success) platform::dispatch::Queue::main()->async(success);
        },
        [fail, controller](const F2DataRequester::Request&, const std::string& message, int code) {
            if (fail) platform::dispatch::Queue::main()->async([fail, message, code] { fail(message, code); });
        },
        true);
}
