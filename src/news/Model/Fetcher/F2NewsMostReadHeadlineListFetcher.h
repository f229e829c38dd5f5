#pragma once

#include <functional>
#include <memory>

#include "src/news/Model/Requester/F2NewsMostReadRequester.h"

class F2NewsMostReadHeadlineList;

// Most-read lists for the provider and the scheduled download, on a task of its own: cancelling it
// drops both blocks. Success gets (list, fromCache, date).
class F2NewsMostReadHeadlineListFetcher {
public:
    using Success =
        std::function<void(const std::shared_ptr<F2NewsMostReadHeadlineList>& list, bool fromCache, platform::Date date)>;

    explicit F2NewsMostReadHeadlineListFetcher(std::shared_ptr<F2NewsMostReadRequester> requester)
        : mostReadRequester_(std::move(requester)) {}

    std::shared_ptr<F2AsyncTask> fetchHeadlinesForTimeRange(MostReadNewsTimeRange timeRange, std::uint32_t headlineLimit,
                                                            bool force, Success success,
                                                            F2NewsHeadlinesRequester::Failure fail);

private:
    const std::shared_ptr<F2NewsMostReadRequester> mostReadRequester_;
};
