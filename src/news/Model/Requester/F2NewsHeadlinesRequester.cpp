/*
 * Runs a headline-list request and turns its outcome into one callback on the main thread. The
 * reply is parsed into a response object before the move to the main thread, and a failed request
 * goes through errorFromRequesterFailure(). Subclasses add only the building of their request and
 * share this path.
 */
#include "src/news/Model/Requester/F2NewsHeadlinesRequester.h"

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/news/API/F2NewsHeadlinesRequestBase.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"

std::shared_ptr<F2NewsHeadlinesRequester> F2NewsHeadlinesRequester::create(std::shared_ptr<F2DataRequester> dataRequester,
                                                                           F2NewsHeadlinesFromStories articleInfoFactory) {
    return std::make_shared<F2NewsHeadlinesRequester>(std::move(dataRequester), std::move(articleInfoFactory));
}

F2NewsHeadlinesRequester::F2NewsHeadlinesRequester(std::shared_ptr<F2DataRequester> dataRequester,
                                                   F2NewsHeadlinesFromStories articleInfoFactory)
    : dataRequester_(std::move(dataRequester)), articleInfoFactory_(std::move(articleInfoFactory)) {}

// Failure text can carry structured details. For code 500, the text {"reason":"x"} gives the fixed
// domain with that object as user info, while plain text such as timeout becomes the domain
// itself. A JSON array also counts as plain text, since only an object can serve as user info.
platform::Error F2NewsHeadlinesRequester::errorFromRequesterFailure(const std::string& message, int code) {
    auto parsed = platform::JsonSerialization::tryParse(message);
    if (parsed && parsed->isDictionary()) return platform::Error(kErrorDomain, code, std::move(*parsed));
    return platform::Error(message, code);
}

std::shared_ptr<F2AsyncTask> F2NewsHeadlinesRequester::request(const std::shared_ptr<F2NewsHeadlinesRequestBase>& request,
                                                               bool force, Success success, Failure fail) {
    if (!request) return F2NewsRequestCycle::failAtOnce(platform::Error(kNilRequestDomain, -1), fail);
    // Copied so that the callback holds its own factory and needs no pointer to the requester.
    auto factory = articleInfoFactory_;
    return F2NewsRequestCycle::run(
        dataRequester_, request, force,
        [factory, success, fail](const platform::Value& reply, platform::Date date, bool fromCache) {
            // Only the presence of the key is checked; whatever value it has is passed on to the
            // response object.
            if (!reply.contains("HeadlineListResponse")) {
                F2NewsRequestCycle::onMain([fail] {
                    if (fail) fail(platform::Error(kParseErrorDomain, 0));
                });
                // Without this return the success callback would run as well as the failure one.
                return;
            }
            auto response = std::make_shared<F2NewsHeadlineListResponse>(reply["HeadlineListResponse"], factory);
            F2NewsRequestCycle::onMain([success, response, date, fromCache] {
                if (success) success(response, date, fromCache);
            });
        },
        [fail](const std::string& message, int code) {
            auto error = errorFromRequesterFailure(message, code);
            F2NewsRequestCycle::onMain([fail, error] {
                if (fail) fail(error);
            });
        });
}
