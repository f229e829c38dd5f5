#pragma once

#include <optional>

#include "src/news/API/F2NewsFunctionRequest.h"
#include "src/news/API/F2NewsSqrlRequest.h"
#include "src/news/Model/Fetcher/F2NewsRefinableHeadlineListRequester.h"
#include "src/news/Model/Requester/F2NewsHeadlinesRequester.h"

class F2NewsCommandParameters;
class F2NewsSearchHeadlineListParameters;

// News commands and searches, first pages and pages after a last headline. The caller gets no
// task (the refinable list wraps these calls in its own). A command without a mnemonic fails at
// once with ("Missing mnemonic", -1) and sends nothing.
//
// It is the refinable-list fetcher's requester: the command and search-list parameters become
// the function and search requests' bodies, the reply the refinable list's page (its filters as
// the search-list parameters number them).
class F2NewsSearchRequester : public F2NewsHeadlinesRequester, public F2NewsRefinableHeadlineListRequester {
public:
    static constexpr const char* kMissingMnemonicDomain = "Missing mnemonic";
    using Success = F2NewsHeadlinesRequester::Success;
    using Failure = F2NewsHeadlinesRequester::Failure;
    using F2NewsHeadlinesRequester::F2NewsHeadlinesRequester;

    static std::shared_ptr<F2NewsSearchRequester> create(std::shared_ptr<F2DataRequester> dataRequester,
                                                         F2NewsHeadlinesFromStories articleInfoFactory) {
        return std::make_shared<F2NewsSearchRequester>(std::move(dataRequester), std::move(articleInfoFactory));
    }

    // What the requests send for list parameters: the command's fields; the search's item codes
    // (items without a code are skipped), ticker list and sort, filter codes and dates.
    static F2NewsFunctionRequest::Parameters functionParameters(const F2NewsCommandParameters& command);
    static F2NewsSqrlRequest::Parameters sqrlParameters(const F2NewsSearchHeadlineListParameters& search);
    static F2NewsRefinableHeadlineListResponse refinableResponse(const F2NewsHeadlineListResponse& response);

    void requestNewsSearchWithCommandParameters(const F2NewsFunctionRequest::Parameters& command, std::uint32_t headlineLimit,
                                                bool force, Success success, Failure fail);
    void requestMoreNewsForCommandParameters(const F2NewsFunctionRequest::Parameters& command, const std::string& lastSuid,
                                             std::optional<platform::Date> lastDate, std::uint32_t headlineLimit, bool force,
                                             Success success, Failure fail);
    void requestNewsSearchWithRefinableHeadlineListParameters(const F2NewsSqrlRequest::Parameters& parameters,
                                                              std::uint32_t headlineLimit, bool force, Success success,
                                                              Failure fail);
    void requestMoreNewsForRefinableHeadlineListParameters(const F2NewsSqrlRequest::Parameters& parameters,
                                                           const std::string& lastSuid, std::optional<platform::Date> lastDate,
                                                           std::uint32_t headlineLimit, bool force, Success success,
                                                           Failure fail);

    // F2NewsRefinableHeadlineListRequester. None for parameters fails at once like a missing
    // mnemonic.
    void requestNewsSearchWithCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                                std::uint32_t headlineLimit, bool force,
                                                F2NewsRefinableHeadlineListRequester::Success success,
                                                F2NewsRefinableHeadlineListRequester::Failure fail) override;
    void requestMoreNewsForCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                             const std::optional<std::string>& lastSuid,
                                             const std::optional<platform::Date>& lastDate, std::uint32_t headlineLimit,
                                             bool force, F2NewsRefinableHeadlineListRequester::Success success,
                                             F2NewsRefinableHeadlineListRequester::Failure fail) override;
    void requestNewsSearchWithRefinableHeadlineListParameters(
        const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, std::uint32_t headlineLimit, bool force,
        F2NewsRefinableHeadlineListRequester::Success success, F2NewsRefinableHeadlineListRequester::Failure fail) override;
    void requestMoreNewsForRefinableHeadlineListParameters(
        const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, const std::optional<std::string>& lastSuid,
        const std::optional<platform::Date>& lastDate, std::uint32_t headlineLimit, bool force,
        F2NewsRefinableHeadlineListRequester::Success success, F2NewsRefinableHeadlineListRequester::Failure fail) override;
};
