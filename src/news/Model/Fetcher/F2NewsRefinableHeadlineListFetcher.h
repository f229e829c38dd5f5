#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"

class F2AsyncTask;
class F2NewsCommandParameters;
class F2NewsCompanyDataProtocol;
class F2NewsRefinableHeadlineList;
class F2NewsRefinableHeadlineListRequester;
class F2NewsSearchHeadlineListParameters;

// Fetches command and search lists and their next pages as refinable lists. Each fetch returns a
// pending task at once; at most one of success and fail runs, on the main thread, and neither
// after the task was cancelled. A next page grows the given list in place; asked with no list, it
// is a first page in a new list.
class F2NewsRefinableHeadlineListFetcher {
public:
    using Success = std::function<void(const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool fromCache,
                                       std::optional<platform::Date> requestDate)>;
    using Failure = std::function<void(const platform::Error& error)>;

    explicit F2NewsRefinableHeadlineListFetcher(std::shared_ptr<F2NewsRefinableHeadlineListRequester> requester)
        : m_newsSearchRequester(std::move(requester)) {}

    std::shared_ptr<F2AsyncTask> fetchHeadlinesForCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                                                    std::uint32_t headlineLimit, bool force, Success success,
                                                                    Failure fail);
    std::shared_ptr<F2AsyncTask> fetchMoreHeadlinesForHeadlineList(const std::shared_ptr<F2NewsRefinableHeadlineList>& list,
                                                                   const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                                                   bool force, std::uint32_t headlineLimit, Success success,
                                                                   Failure fail);
    std::shared_ptr<F2AsyncTask> fetchHeadlinesForSearchHeadlineListParameters(
        const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, std::uint32_t headlineLimit, bool force,
        Success success, Failure fail);
    std::shared_ptr<F2AsyncTask> fetchMoreHeadlinesForHeadlineList(
        const std::shared_ptr<F2NewsRefinableHeadlineList>& list,
        const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, bool force, std::uint32_t headlineLimit,
        Success success, Failure fail);
    // One company of a ticker-list search: its company news command when the search has no
    // relevance and no criterion but perhaps a date, else the search narrowed to the company.
    // None (nothing sent, nothing called) for a company without a news ticker in the latter case.
    std::shared_ptr<F2AsyncTask> fetchHeadlinesForCompanyData(const F2NewsCompanyDataProtocol& company,
                                                              const F2NewsSearchHeadlineListParameters& parameters,
                                                              std::uint32_t headlineLimit, bool force, Success success,
                                                              Failure fail);

    const std::shared_ptr<F2NewsRefinableHeadlineListRequester>& newsSearchRequester() const { return m_newsSearchRequester; }
    void setNewsSearchRequester(std::shared_ptr<F2NewsRefinableHeadlineListRequester> v) { m_newsSearchRequester = std::move(v); }

private:
    std::shared_ptr<F2NewsRefinableHeadlineListRequester> m_newsSearchRequester;
};
