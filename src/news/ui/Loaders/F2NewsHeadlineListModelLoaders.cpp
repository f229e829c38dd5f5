/*
 * Each loader turns its stored parameters into one request to the news provider and wraps the
 * reply in a list model for the success callback. Without a provider a load returns a null task
 * and calls neither callback. The search and command loaders also keep the list from their first
 * page, because the request for more headlines continues from it. The remaining loads keep nothing
 * in the loader between calls. Most loaders can also enter or remove their list in the
 * auto-download configuration, using the same parameters they load with.
 */
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"

#include <algorithm>

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsPageToHeadlineListAdapter.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListModel.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsPageDataSourceModel.h"

namespace {

// Calling an empty std::function throws, so the provider is given a wrapper that can always be
// called and passes the error on only when the caller supplied a handler.
F2NewsHeadlineListModelLoader::Failure loaderFailure(F2NewsHeadlineListModelLoader::Failure fail) {
    return [fail = std::move(fail)](const platform::Error& error) {
        if (fail) fail(error);
    };
}

void deliverLoadedList(const F2NewsHeadlineListModelLoader::Success& success, std::shared_ptr<F2NewsHeadlineList> list) {
    // The model is built only when someone is there to receive it, since the success callback may
    // be empty.
    if (success) success(F2NewsHeadlineListModel::create(std::move(list)));
}

// The headlines of a list reply (none when there is no reply).
F2NewsHeadlineList::ArticleInfos loadedHeadlinesOf(const std::shared_ptr<F2NewsHeadlineListResponse>& response) {
    // A null reply becomes an empty list, so the caller still gets a model, with no rows, through
    // success and not through failure.
    return response ? response->headlineList : F2NewsHeadlineList::ArticleInfos{};
}

// The first page of a refinable list: kept by the loader (its next pages go on from it), then
// delivered; nothing once the loader is gone.
template <typename Loader>
auto keepingRefinableList(std::weak_ptr<Loader> weak, F2NewsHeadlineListModelLoader::Success success) {
    // Holding the loader weakly means a pending request does not keep it alive.
    return [weak = std::move(weak), success = std::move(success)](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool,
                                                                 std::optional<platform::Date>) {
        auto self = weak.lock();
        // If the loader has gone, the success callback is not called either.
        if (!self) return;
        // Stored before delivery, so a success callback that asks for more headlines straight away
        // already continues from this list.
        self->setRefinableHeadlineList(list);
        deliverLoadedList(success, list);
    };
}

// The next page of a refinable list, from the one the loader keeps.
template <typename Parameters>
std::shared_ptr<F2AsyncTask> loadMoreOfRefinableList(F2NewsProvider& provider,
                                                     const std::shared_ptr<F2NewsRefinableHeadlineList>& list,
                                                     const Parameters& parameters, bool force,
                                                     F2NewsHeadlineListModelLoader::Success success,
                                                     F2NewsHeadlineListModelLoader::Failure fail) {
    // The callback stores nothing in the loader and holds no reference to it, so unlike a first
    // page this reply is delivered even when the loader has gone.
    return provider.getMoreHeadlinesForHeadlineList(
        list, parameters, force,
        [success = std::move(success)](const std::shared_ptr<F2NewsRefinableHeadlineList>& more, bool, std::optional<platform::Date>) {
            deliverLoadedList(success, more);
        },
        loaderFailure(std::move(fail)));
}

}  // namespace

// --- Page.

void F2NewsPageHeadlineListModelLoader::addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    // The parameters identify the page in the configuration, so adding and removing must use the
    // same ones.
    configuration.addNewsPage(newsPageParameters_);
}

void F2NewsPageHeadlineListModelLoader::removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    configuration.removeNewsPage(newsPageParameters_);
}

std::shared_ptr<F2AsyncTask> F2NewsPageHeadlineListModelLoader::loadHeadlineListForce(bool force, Success success, Failure fail) {
    // The caller must be ready for a null task: nothing was started, and no callback will follow.
    if (!newsProvider_) return nullptr;
    // Copied to a local so that the callback does not need the loader to be alive when the reply
    // comes.
    const auto maximum = maximum_;
    return newsProvider_->getNewsPageWithTicl(
        newsPageParameters_.ticl.value_or(""), newsPageParameters_.isCustomPage, force,
        [success = std::move(success), maximum](const F2NewsPage& page, bool, platform::Date) {
            // The reply is a const reference, so the cut is made on a copy and the provider's page
            // stays whole.
            auto cut = std::make_shared<F2NewsPage>(page);
            // Without a maximum every section keeps all its headlines.
            if (maximum) {
                // The maximum applies to each section, not to the page as a whole. Taking the
                // smaller number means resize can only shorten: with a maximum of 5, a section of
                // 8 drops to 5 and one of 3 stays at 3.
                for (auto& section : cut->sections)
                    section.headlines.resize(std::min<std::size_t>(*maximum, section.headlines.size()));
            }
            // A page goes out as its own kind of model, built from the whole page with its
            // sections, and not as the flat list model the other loaders deliver.
            if (success) success(F2NewsPageDataSourceModel::create(std::move(cut), 0u));
        },
        loaderFailure(std::move(fail)));
}

// --- Section.

void F2NewsSectionHeadlineListLoader::addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    // The whole section parameters are handed over here, while a load picks out three of their
    // fields.
    configuration.addNewsSection(sectionParameters_);
}

void F2NewsSectionHeadlineListLoader::removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    configuration.removeNewsSection(sectionParameters_);
}

std::shared_ptr<F2AsyncTask> F2NewsSectionHeadlineListLoader::loadHeadlineListForce(bool force, Success success, Failure fail) {
    if (!newsProvider_) return nullptr;
    // Built afresh for each load from the current parameters, so a change to them takes effect
    // with the next load.
    F2NewsSectionCriterion criterion;
    criterion.ticl = sectionParameters_.ticl;
    criterion.name = sectionParameters_.name;
    criterion.contentType = sectionParameters_.contentType;
    return newsProvider_->getNewsSectionWithCriterion(
        criterion, force,
        [success = std::move(success)](const F2NewsSection& section, bool, platform::Date) {
            // The section is only lent to the callback by reference, so it is copied into shared
            // ownership for the adapter, which lives on inside the model.
            deliverLoadedList(success, std::make_shared<F2NewsSectionToHeadlineListAdapter>(
                                           std::make_shared<const F2NewsSection>(section)));
        },
        loaderFailure(std::move(fail)));
}

// --- Search.

void F2NewsSearchHeadlineListModelLoader::addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    // The same parameters drive the search itself, so what is downloaded in advance matches what
    // this loader asks for.
    configuration.addSearchHeadlineListParameters(parameters_);
}

void F2NewsSearchHeadlineListModelLoader::removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    configuration.removeSearchHeadlineListParameters(parameters_);
}

std::shared_ptr<F2AsyncTask> F2NewsSearchHeadlineListModelLoader::loadHeadlineListForce(bool force, Success success, Failure fail) {
    if (!newsProvider_) return nullptr;
    // The weak reference is valid only if a shared_ptr owns the loader. For a loader owned in any
    // other way it would be empty, and the reply would be dropped.
    return newsProvider_->getHeadlineListForRefinableHeadlineListParameters(
        parameters_, std::nullopt, force,
        keepingRefinableList(std::weak_ptr<F2NewsSearchHeadlineListModelLoader>(weak_from_this()), std::move(success)),
        loaderFailure(std::move(fail)));
}

// The section and model arguments are ignored: the position to continue from is in the kept list.
// A first page must therefore have arrived before this is called.
std::shared_ptr<F2AsyncTask> F2NewsSearchHeadlineListModelLoader::loadMoreHeadlinesForSection(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, const std::shared_ptr<F2NewsHeadlineListModelProtocol>&,
    bool force, Success success, Failure fail) {
    if (!newsProvider_) return nullptr;
    return loadMoreOfRefinableList(*newsProvider_, refinableHeadlineList_, parameters_, force, std::move(success), std::move(fail));
}

// --- Command and current company.

void F2NewsCommandHeadlineListLoader::addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    configuration.addCommandParameters(parameters_);
}

void F2NewsCommandHeadlineListLoader::removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    configuration.removeCommandParameters(parameters_);
}

// Works as the search does, with command parameters: the first page is kept in the loader and then
// delivered.
std::shared_ptr<F2AsyncTask> F2NewsCommandHeadlineListLoader::loadHeadlineListForce(bool force, Success success, Failure fail) {
    if (!newsProvider_) return nullptr;
    return newsProvider_->getHeadlineListForCommandParameters(
        parameters_, std::nullopt, force,
        keepingRefinableList(std::weak_ptr<F2NewsCommandHeadlineListLoader>(weak_from_this()), std::move(success)),
        loaderFailure(std::move(fail)));
}

// Continues from the list kept by the last first page, whichever section or model the caller
// passes.
std::shared_ptr<F2AsyncTask> F2NewsCommandHeadlineListLoader::loadMoreHeadlinesForSection(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, const std::shared_ptr<F2NewsHeadlineListModelProtocol>&,
    bool force, Success success, Failure fail) {
    if (!newsProvider_) return nullptr;
    return loadMoreOfRefinableList(*newsProvider_, refinableHeadlineList_, parameters_, force, std::move(success), std::move(fail));
}

// The kept list belongs to the parameters it was loaded with. It is dropped here so that a request
// for more cannot continue the previous company's headlines, and a new first page has to be loaded
// before more are asked for.
void F2NewsCurrentCompanyHeadlineListLoader::setParameters(std::shared_ptr<F2NewsCommandParameters> parameters) {
    F2NewsCommandHeadlineListLoader::setParameters(std::move(parameters));
    setRefinableHeadlineList(nullptr);
}

// --- Missed, most read, recently read, bookmarked.

void F2NewsMissedHeadlineListLoader::addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    // There is one such list and it has no parameters, so adding and removing need nothing to
    // identify it.
    configuration.addMissed();
}

void F2NewsMissedHeadlineListLoader::removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    configuration.removeMissed();
}

std::shared_ptr<F2AsyncTask> F2NewsMissedHeadlineListLoader::loadHeadlineListForce(bool force, Success success, Failure fail) {
    // The provider is held weakly here. Locking it keeps it alive for the length of the call, and
    // a provider already gone is treated like none at all.
    const auto provider = newsProvider_.lock();
    if (!provider) return nullptr;
    return provider->getHeadlineListForMissedForced(
        force,
        [success = std::move(success)](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date, bool) {
            // The reply's date and flag are not used; only its headlines go into the model.
            deliverLoadedList(success, F2NewsArticleInfoListToHeadlineListAdapter::create(loadedHeadlinesOf(response)));
        },
        loaderFailure(std::move(fail)));
}

void F2NewsMostReadHeadlineListLoader::addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    // The time range is part of the list's identity, so each range is added and removed
    // separately.
    configuration.addMostReadWithTimeRange(timeRange_);
}

void F2NewsMostReadHeadlineListLoader::removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    configuration.removeMostReadWithTimeRange(timeRange_);
}

std::shared_ptr<F2AsyncTask> F2NewsMostReadHeadlineListLoader::loadHeadlineListForce(bool force, Success success, Failure fail) {
    // As with the missed list, the provider may have gone, and the lock holds it while the request
    // is made.
    const auto provider = newsProvider_.lock();
    if (!provider) return nullptr;
    return provider->getHeadlineListForMostReadTimeRange(
        timeRange_, force,
        [success = std::move(success)](const std::shared_ptr<F2NewsMostReadHeadlineList>& list, bool, platform::Date) {
            // The list itself, so the model keeps its time range and list id; no reply, no rows.
            deliverLoadedList(success, list ? std::shared_ptr<F2NewsHeadlineList>(list) : F2NewsArrayHeadlineList::create(F2NewsHeadlineList::ArticleInfos{}));
        },
        loaderFailure(std::move(fail)));
}

void F2NewsRecentlyReadHeadlineListLoader::addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    configuration.addRecent();
}

void F2NewsRecentlyReadHeadlineListLoader::removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    configuration.removeRecent();
}

// The reply is reduced to its headlines and put into a plain array list, so a null reply gives a
// model without rows.
std::shared_ptr<F2AsyncTask> F2NewsRecentlyReadHeadlineListLoader::loadHeadlineListForce(bool force, Success success, Failure fail) {
    if (!newsProvider_) return nullptr;
    return newsProvider_->getHeadlineListForRecentlyReadForced(
        force,
        [success = std::move(success)](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date, bool) {
            deliverLoadedList(success, F2NewsArrayHeadlineList::create(loadedHeadlinesOf(response)));
        },
        loaderFailure(std::move(fail)));
}

// Follows the same path as the recently read list; only the provider call differs. The force flag
// is passed on unchanged.
std::shared_ptr<F2AsyncTask> F2NewsBookmarkedHeadlineListLoader::loadHeadlineListForce(bool force, Success success, Failure fail) {
    if (!newsProvider_) return nullptr;
    return newsProvider_->getHeadlineListForBookmarksForced(
        force,
        [success = std::move(success)](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date, bool) {
            deliverLoadedList(success, F2NewsArrayHeadlineList::create(loadedHeadlinesOf(response)));
        },
        loaderFailure(std::move(fail)));
}
