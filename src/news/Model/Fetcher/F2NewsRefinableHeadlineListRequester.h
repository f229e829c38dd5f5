#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

class F2NewsArticleListArticleInfo;
class F2NewsCommandParameters;
class F2NewsSearchHeadlineListParameters;

// One page of a command or search list as the news search service returned it.
struct F2NewsRefinableHeadlineListResponse {
    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlineList;
    std::optional<std::string> sqrl;
    std::optional<std::string> keywords;
    bool moreAvailable = false;
    std::int32_t relevanceFilter = 4;
    std::int32_t sourceFilter = 20;
    std::int32_t langFilterType = 4;
    platform::Value::Array customizedLangCodes;
};

// What the refinable-list fetcher asks of the news search requester: the function request of a
// command and the search request of search parameters, first pages and next pages (after the
// last headline's suid and date; none of them asks for the first page again). Outcomes arrive on
// the main thread; the date of the reply comes before the from-cache flag.
class F2NewsRefinableHeadlineListRequester {
public:
    using Success = std::function<void(const F2NewsRefinableHeadlineListResponse& response,
                                       std::optional<platform::Date> requestDate, bool fromCache)>;
    using Failure = std::function<void(const platform::Error& error)>;

    virtual ~F2NewsRefinableHeadlineListRequester() = default;
    virtual void requestNewsSearchWithCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                                        std::uint32_t headlineLimit, bool force, Success success,
                                                        Failure fail) = 0;
    virtual void requestMoreNewsForCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                                     const std::optional<std::string>& lastSuid,
                                                     const std::optional<platform::Date>& lastDate,
                                                     std::uint32_t headlineLimit, bool force, Success success,
                                                     Failure fail) = 0;
    virtual void requestNewsSearchWithRefinableHeadlineListParameters(
        const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, std::uint32_t headlineLimit, bool force,
        Success success, Failure fail) = 0;
    virtual void requestMoreNewsForRefinableHeadlineListParameters(
        const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, const std::optional<std::string>& lastSuid,
        const std::optional<platform::Date>& lastDate, std::uint32_t headlineLimit, bool force, Success success,
        Failure fail) = 0;
};
