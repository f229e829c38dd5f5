/*
 * Turns a saved headline list id into the matching provider request. The id parser calls the
 * delegate block for the kind of list it finds, and that block starts the request and stores its
 * task in the result. The replies come in different shapes, so small adapters reduce each to a
 * plain row of headlines, cut it to the maximum and pass it to the caller's done block.
 */
#include "src/news/ui/Loaders/F2NewsSavedHeadlineListRequest.h"

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParserBlockDelegate.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsSection.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"
#include "src/news/Model/Provider/F2NewsProvider.h"

namespace F2NewsSavedHeadlineListRequest {

platform::Error unrecognisedError() { return platform::Error(kUnrecognisedDomain, 0); }

// Request errors go from the provider straight to fail. An id that can't be loaded is reported
// only by recognised being false, without a call to fail, so the caller has to check the result.
Started start(const std::shared_ptr<F2NewsProvider>& provider, const F2NewsHeadlineListId& listId, bool force,
              std::optional<std::uint32_t> maximum, Done doneBlock, Fail fail) {
    Started started;
    if (!provider) {
        started.recognised = false;
        return started;
    }
    // Keeps the first headlines: with a maximum of 5, a reply of 12 becomes 5 and one of 3 stays
    // whole. It captures by value because a reply may come after start has returned.
    auto done = [doneBlock, maximum](Headlines headlines) {
        if (maximum && headlines.size() > *maximum) headlines.resize(*maximum);
        if (doneBlock) doneBlock(std::move(headlines));
    };
    // A missing response counts as an empty list and ends in done, not in fail.
    auto headlinesOf = [done](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date, bool) {
        done(response ? response->headlineList : Headlines{});
    };
    auto refinable = [done](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date>) {
        done(list ? list->articleInfoList() : Headlines{});
    };
    // An alias for the field in the result, so that a task assigned in any block below is what
    // start returns.
    std::shared_ptr<F2AsyncTask>& task = started.task;
    F2NewsHeadlineListIdParserBlockDelegate delegate;
    // The blocks capture locals by reference, which holds only while start runs, so parse must
    // call them before it returns. What goes on to the provider captures done by value instead.
    delegate.onNewsSectionBlock = [&](const std::string& ticl, const std::string& contentType) {
        F2NewsSectionCriterion criterion;
        criterion.ticl = ticl;
        criterion.contentType = contentType;
        task = provider->getNewsSectionWithCriterion(
            criterion, force, [done](const F2NewsSection& section, bool, platform::Date) { done(section.headlines); }, fail);
    };
    // The sections are joined in page order before the cut, so the maximum applies to the whole
    // page: sections of 8 and 3 headlines with a maximum of 5 give 5, all from the first.
    delegate.onNewsPageBlock = [&](const std::string& ticl, bool isCustomPage) {
        task = provider->getNewsPageWithTicl(
            ticl, isCustomPage, force,
            [done](const F2NewsPage& page, bool, platform::Date) {
                Headlines all;
                for (const auto& section : page.sections) all.insert(all.end(), section.headlines.begin(), section.headlines.end());
                done(std::move(all));
            },
            fail);
    };
    delegate.onSearchHeadlineListParametersBlock = [&](const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
        // The provider is given the maximum too, but done still cuts the reply, so the limit holds
        // even if more headlines come back.
        task = provider->getHeadlineListForRefinableHeadlineListParameters(parameters, maximum, force, refinable, fail);
    };
    delegate.onCommandParametersBlock = [&](const std::shared_ptr<F2NewsCommandParameters>& parameters) {
        task = provider->getHeadlineListForCommandParameters(parameters, maximum, force, refinable, fail);
    };
    delegate.onMostReadBlock = [&](std::uint64_t range) {
        task = provider->getHeadlineListForMostReadTimeRange(
            static_cast<MostReadNewsTimeRange>(range), force,
            [done](const std::shared_ptr<F2NewsMostReadHeadlineList>& list, bool, platform::Date) {
                done(list ? list->articleInfoList() : Headlines{});
            },
            fail);
    };
    delegate.onBookmarksBlock = [&] { task = provider->getHeadlineListForBookmarksForced(force, headlinesOf, fail); };
    delegate.onRecentlyReadBlock = [&] { task = provider->getHeadlineListForRecentlyReadForced(force, headlinesOf, fail); };
    delegate.onMissedBlock = [&] { task = provider->getHeadlineListForMissedForced(force, headlinesOf, fail); };
    // A list made of saved lists can't fill a single section, so it is refused. Unlike the error
    // case, this isn't logged.
    delegate.onMyMobileNewsBlock = [&] { started.recognised = false; };
    delegate.onErrorBlock = [&] {
        started.recognised = false;
        KXLOG_WARN(KXConsoleCategory::NEWS, "Unrecognized headline list when loading my mobile news: %@", listId);
    };
    F2NewsHeadlineListIdParser().parse(listId, delegate);
    return started;
}

}  // namespace F2NewsSavedHeadlineListRequest
