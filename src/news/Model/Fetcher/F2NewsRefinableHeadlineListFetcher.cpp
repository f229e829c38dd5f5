/*
 * Runs news searches whose result is a list that can grow page by page. A first-page fetch builds
 * a new list from the reply; a next-page fetch reads the last headline of the given list, asks for
 * what follows and adds the reply to that same list. Searches start from command parameters or
 * from search parameters, and a company search is first turned into one of these two. Each
 * request's handlers go through a task made for that call, which is returned to the caller.
 */
#include "src/news/Model/Fetcher/F2NewsRefinableHeadlineListFetcher.h"

#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Converters/F2NewsCommandParametersConverter.h"
#include "src/news/Model/Fetcher/F2NewsRefinableHeadlineListRequester.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"

using Requester = F2NewsRefinableHeadlineListRequester;
using Fetcher = F2NewsRefinableHeadlineListFetcher;

namespace {

// Makes the reply handler for a new list. The filters and language settings are copied from the
// reply, so the list shows what the reply reports and not what the caller asked for.
Requester::Success firstPage(const std::shared_ptr<F2AsyncTaskBlock>& task, Fetcher::Success success) {
    return [task, success](const F2NewsRefinableHeadlineListResponse& response, std::optional<platform::Date> requestDate,
                           bool fromCache) {
        task->execute([&] {
            auto list = F2NewsRefinableHeadlineList::create(response.headlineList, response.sqrl, response.keywords,
                                                            response.moreAvailable);
            list->setSourceFilter(response.sourceFilter);
            list->setRelevance(response.relevanceFilter);
            list->setLangFilterType(response.langFilterType);
            list->setCustomizedLangCodes(response.customizedLangCodes);
            if (success) success(list, fromCache, requestDate);
        });
    };
}

// The handler shares ownership of the list, so it lives until the reply. The list is changed in
// place: whoever else holds it sees the added headlines too, and success receives the same object.
Requester::Success nextPage(const std::shared_ptr<F2AsyncTaskBlock>& task, std::shared_ptr<F2NewsRefinableHeadlineList> list,
                            Fetcher::Success success) {
    return [task, list, success](const F2NewsRefinableHeadlineListResponse& response,
                                 std::optional<platform::Date> requestDate, bool fromCache) {
        task->execute([&] {
            // Also passes on the reply's word on whether more headlines remain.
            list->addHeadlines(response.headlineList, response.moreAvailable);
            if (success) success(list, fromCache, requestDate);
        });
    };
}

Requester::Failure failure(const std::shared_ptr<F2AsyncTaskBlock>& task, Fetcher::Failure fail) {
    return [task, fail](const platform::Error& error) {
        task->execute([&] {
            if (fail) fail(error);
        });
    };
}

// The last headline's story id and date; none for an empty list (which asks for the first page).
void lastHeadline(const F2NewsRefinableHeadlineList& list, std::optional<std::string>& suid, std::optional<platform::Date>& date) {
    // back() on an empty list would be undefined, so this test has to come first.
    if (list.articleInfoList().empty()) return;
    const auto& header = list.articleInfoList().back()->header();
    // An entry without a header leaves both values unset, so the request goes out as for an empty
    // list, though the reply is still added to the list given.
    if (!header) return;
    suid = header->link();
    date = header->publicationDate();
}

// A next page continues the given list; with no list yet there is nothing to continue, so the
// request goes out without a last headline and its reply makes a new list, as a first page does.
Requester::Success morePage(const std::shared_ptr<F2AsyncTaskBlock>& task, const std::shared_ptr<F2NewsRefinableHeadlineList>& list,
                            std::optional<std::string>& suid, std::optional<platform::Date>& date, Fetcher::Success success) {
    // Leaves suid and date untouched when there is no list.
    if (!list) return firstPage(task, std::move(success));
    lastHeadline(*list, suid, date);
    return nextPage(task, list, std::move(success));
}

}  // namespace

std::shared_ptr<F2AsyncTask> Fetcher::fetchHeadlinesForCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                                                         std::uint32_t headlineLimit, bool force,
                                                                         Success success, Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    m_newsSearchRequester->requestNewsSearchWithCommandParameters(parameters, headlineLimit, force, firstPage(task, success),
                                                                  failure(task, fail));
    return task;
}

// In the next-page calls force comes before headlineLimit, the reverse of the first-page calls. A
// bool and an integer convert into each other silently: passing (20, true) here would mean force
// on and a limit of 1.
std::shared_ptr<F2AsyncTask> Fetcher::fetchMoreHeadlinesForHeadlineList(const std::shared_ptr<F2NewsRefinableHeadlineList>& list,
                                                                        const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                                                        bool force, std::uint32_t headlineLimit, Success success,
                                                                        Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    std::optional<std::string> suid;
    std::optional<platform::Date> date;
    // Needs its own statement ahead of the request: it fills suid and date, and inside the
    // argument list the order of evaluation would not be fixed. The last headline is read now, not
    // at the reply, so a second fetch started before the first has answered asks from the same
    // headline.
    auto onPage = morePage(task, list, suid, date, std::move(success));
    m_newsSearchRequester->requestMoreNewsForCommandParameters(parameters, suid, date, headlineLimit, force, std::move(onPage),
                                                               failure(task, fail));
    return task;
}

std::shared_ptr<F2AsyncTask> Fetcher::fetchHeadlinesForSearchHeadlineListParameters(
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, std::uint32_t headlineLimit, bool force,
    Success success, Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    m_newsSearchRequester->requestNewsSearchWithRefinableHeadlineListParameters(parameters, headlineLimit, force,
                                                                                firstPage(task, success), failure(task, fail));
    return task;
}

// Same steps as the command-parameter overload, with the same early reading of the last headline;
// only the request differs.
std::shared_ptr<F2AsyncTask> Fetcher::fetchMoreHeadlinesForHeadlineList(
    const std::shared_ptr<F2NewsRefinableHeadlineList>& list, const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters,
    bool force, std::uint32_t headlineLimit, Success success, Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    std::optional<std::string> suid;
    std::optional<platform::Date> date;
    auto onPage = morePage(task, list, suid, date, std::move(success));
    m_newsSearchRequester->requestMoreNewsForRefinableHeadlineListParameters(parameters, suid, date, headlineLimit, force,
                                                                             std::move(onPage), failure(task, fail));
    return task;
}

// Tries two ways in turn: a command built for the company, then the search parameters narrowed to
// it. The first that yields a value makes the request and its task is returned.
std::shared_ptr<F2AsyncTask> Fetcher::fetchHeadlinesForCompanyData(const F2NewsCompanyDataProtocol& company,
                                                                   const F2NewsSearchHeadlineListParameters& parameters,
                                                                   std::uint32_t headlineLimit, bool force, Success success,
                                                                   Failure fail) {
    // The parameters belong to the caller, so the clearing below works on a copy.
    auto copy = parameters.copy();
    if (auto search = copy->searchParameters()) {
        // The ticker list and its sort are cleared before either conversion, so both work from
        // parameters without them.
        search->setTickerList(nullptr);
        search->setSort(nullptr);
    }
    if (auto command = F2NewsCommandParametersConverter::CNFromSearchHeadlineListParameters(*copy, company)) {
        return fetchHeadlinesForCommandParameters(command, headlineLimit, force, std::move(success), std::move(fail));
    }
    if (auto narrowed = copy->parametersWithCompanyData(company)) {
        return fetchHeadlinesForSearchHeadlineListParameters(narrowed, headlineLimit, force, std::move(success), std::move(fail));
    }
    // Neither way gave a request: no task is returned and neither block is called, so a caller
    // must test the result before using it.
    return nullptr;
}
