#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/news/Model/Requester/F2NewsRequestCycle.h"

class F2AsyncTask;
class F2DataRequester;
class F2NewsHeadlineListResponse;
class F2NewsHeadlinesRequestBase;

// Runs any headline-list request through the news request cycle. Success gets the parsed reply,
// the date and fromCache (in that order). Failures: no request ("Attempt to send nil request", -1,
// before the call returns); a reply without "HeadlineListResponse" ("error parsing response", 0);
// a failed request whose text is a JSON object ("Failed to request headlines", the code, that
// object as user info), else the text itself as the domain.
class F2NewsHeadlinesRequester {
public:
    static constexpr const char* kNilRequestDomain = "Attempt to send nil request";
    static constexpr const char* kParseErrorDomain = "error parsing response";
    static constexpr const char* kErrorDomain = "Failed to request headlines";

    using Success =
        std::function<void(const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date date, bool fromCache)>;
    using Failure = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2NewsHeadlinesRequester> create(std::shared_ptr<F2DataRequester> dataRequester,
                                                            F2NewsHeadlinesFromStories articleInfoFactory);
    F2NewsHeadlinesRequester(std::shared_ptr<F2DataRequester> dataRequester, F2NewsHeadlinesFromStories articleInfoFactory);
    virtual ~F2NewsHeadlinesRequester() = default;

    std::shared_ptr<F2AsyncTask> request(const std::shared_ptr<F2NewsHeadlinesRequestBase>& request, bool force,
                                         Success success, Failure fail);

    // The error of a failed request (see above).
    static platform::Error errorFromRequesterFailure(const std::string& message, int code);

protected:
    const std::shared_ptr<F2DataRequester> dataRequester_;
    const F2NewsHeadlinesFromStories articleInfoFactory_;
};
