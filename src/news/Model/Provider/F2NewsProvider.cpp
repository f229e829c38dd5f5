/*
 * Passes news requests on to the fetcher collaborators and fills in the configured headline
 * maximum where the caller gives no count. Two areas do more than pass on: a story fetch wraps the
 * success callback to settle the bookmark flag first, and an edit of the saved page runs through
 * store, download selection and observers. The fetchers other than the video one, and the bookmark
 * flag setter, must be set before a call that uses them. The stores, the notifiers, the read flag
 * setter and the adapter may be null, and their step is then skipped.
 */
#include "src/news/Model/Provider/F2NewsProvider.h"

#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfigurationHeadlineListIdAdapter.h"
#include "src/news/Model/Fetcher/F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsMissedHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsPageFetcher.h"
#include "src/news/Model/Fetcher/F2NewsPrambleListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsSectionFetcher.h"
#include "src/news/Model/Fetcher/F2NewsStoryFetcher.h"
#include "src/news/Model/FlagSetters/F2NewsBookmarkedFlagSetter.h"
#include "src/news/Model/FlagSetters/F2NewsReadFlagSetter.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/Model/Store/F2NewsConfigurationProtocol.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsNotifier.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"

// Ownership by shared_ptr matters: getStoryForSuid calls weak_from_this, which gives an empty
// pointer for a provider that no shared_ptr owns, and the bookmark merge would then be skipped.
std::shared_ptr<F2NewsProvider> F2NewsProvider::create(std::shared_ptr<F2NewsConfigurationProtocol> configuration,
                                                       Collaborators collaborators) {
    return std::make_shared<F2NewsProvider>(std::move(configuration), std::move(collaborators));
}

// The adapter is built from m_collaborators and not from the parameter, which has already been
// moved from at that point. This relies on m_collaborators being declared before the adapter in
// the class. Without an auto-download configuration the adapter is null, and edits of the saved
// page leave the download selection alone.
F2NewsProvider::F2NewsProvider(std::shared_ptr<F2NewsConfigurationProtocol> configuration, Collaborators collaborators)
    : m_configuration(std::move(configuration)),
      m_collaborators(std::move(collaborators)),
      m_autoDownloadConfigurationHeadlineListIdAdapter(
          m_collaborators.autoDownloadConfiguration
              ? F2NewsAutoDownloadConfigurationHeadlineListIdAdapter::create(m_collaborators.autoDownloadConfiguration)
              : nullptr) {}

F2NewsProvider::~F2NewsProvider() = default;

// Asked anew for each request, so a changed configuration counts from the next call on. Without a
// configuration the limit is 50.
std::uint32_t F2NewsProvider::maxHeadlineCount() const {
    return m_configuration ? m_configuration->maxHeadlineCount() : 50;
}

// --- stories ---

std::shared_ptr<F2AsyncTask> F2NewsProvider::getStoryForSuid(const std::string& suid, bool force,
                                                             F2NewsStoryRequester::Success success,
                                                             F2NewsStoryRequester::Failure fail) {
    // The callback may run after the provider is gone. A weak pointer avoids keeping the provider
    // alive for the length of the fetch; if it has gone by then, the caller still gets the story,
    // but without the merge.
    std::weak_ptr<F2NewsProvider> weak = weak_from_this();
    return m_collaborators.storyFetcher->fetchStoryForSuid(
        suid, force, false,
        [weak, success](const std::shared_ptr<F2NewsStory>& story, bool fromCache, platform::Date date) {
            // A null story skips the merge and is still handed to the caller, so the success
            // callback has to cope with null.
            if (auto self = weak.lock(); self && story) self->updateNewsStoryState(*story, fromCache);
            if (success) success(story, fromCache, date);
        },
        std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getImageForId(const std::string& imageId, bool force,
                                                           F2NewsImageFetcher::Success success, F2NewsImageFetcher::Failure fail) {
    return m_collaborators.imageFetcher->fetchImageWithImageId(imageId, force, std::move(success), std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getVideoDescriptionForId(const std::string& videoId, bool force,
                                                                      F2NewsVideoDescriptionRequester::Success success,
                                                                      F2NewsVideoDescriptionRequester::Failure fail) {
    // Without a video fetcher neither callback runs, so the caller must take the null task itself
    // as the answer.
    if (!m_collaborators.videoFetcher) return nullptr;
    return m_collaborators.videoFetcher->fetchVideoDescriptionForId(videoId, force, std::move(success), std::move(fail));
}

// Decides which bookmark value wins. Suppose the story says false and the device record says true:
// for a cached reply the metadata becomes true and the record is kept; for a live reply the
// metadata stays false and the record is removed. A cached reply without a record leaves the
// story's own value as it is.
void F2NewsProvider::updateNewsStoryState(F2NewsStory& story, bool fromCache) {
    const auto& store = m_collaborators.storyStateStore;
    // Done before the store is tested, so the metadata hears of later read and bookmark changes
    // even when there is no store. A story without metadata has nothing to register.
    if (story.metadata() && m_collaborators.storyStateNotifier)
        m_collaborators.storyStateNotifier->addObserver(story.metadata(), story.suid);
    if (!store) return;
    // A cached story can be older than the user's last bookmark change, so the device record takes
    // precedence. The early return keeps that record for the next cached reply; falling through
    // would delete it.
    if (fromCache && store->bookmarkedFlagExistsForSuid(story.suid)) {
        if (story.metadata()) story.metadata()->isBookmarked = store->isBookmarked(story.suid);
        return;
    }
    // Reached for a live reply, and for a cached one that has no record, where there is nothing to
    // remove.
    store->removeBookmarkedFlagRecordForSuid(story.suid);
}

// The three steps are independent, and each is skipped when its collaborator is null. No callback
// is taken, so the caller does not learn how the request ended, and the device flag is set without
// waiting for it.
void F2NewsProvider::setStoryWithSuidAsRead(const std::string& suid) {
    if (m_collaborators.readFlagSetter) m_collaborators.readFlagSetter->setStoryWithSuidAsRead(suid);
    if (m_collaborators.storyStateStore) m_collaborators.storyStateStore->setRead(suid);
    if (m_collaborators.storyStateNotifier) m_collaborators.storyStateNotifier->notifyObserversOfReadStatusChange(suid, true);
}

void F2NewsProvider::setBookmarked(bool bookmarked, const std::string& suid, std::function<void()> success, Failure fail) {
    // The store is written before the observers are told, so an observer that reads the store
    // during the notification finds the new value.
    if (m_collaborators.storyStateStore) m_collaborators.storyStateStore->setBookmarked(bookmarked, suid);
    if (m_collaborators.storyStateNotifier)
        m_collaborators.storyStateNotifier->notifyObserversOfBookmarkedStatusChange(suid, bookmarked);
    // The two callbacks belong to this request alone; by the time either runs, the device record
    // and the observers have already changed.
    m_collaborators.bookmarkedFlagSetter->setBookmarkedFlag(bookmarked, suid, std::move(success), std::move(fail));
}

// --- lists ---

std::shared_ptr<F2AsyncTask> F2NewsProvider::getHeadlineListForCommandParameters(
    const std::shared_ptr<F2NewsCommandParameters>& parameters, std::optional<std::uint32_t> maxHeadlineCount, bool force,
    Lists::Success responseHandler, Lists::Failure errorHandler) {
    return m_collaborators.refinableHeadlineListFetcher->fetchHeadlinesForCommandParameters(
        parameters, limit(maxHeadlineCount), force, std::move(responseHandler), std::move(errorHandler));
}

// Later pages take no count from the caller. A list first asked for with 20 headlines is continued
// with the configured maximum, which is 50 without a configuration.
std::shared_ptr<F2AsyncTask> F2NewsProvider::getMoreHeadlinesForHeadlineList(
    const std::shared_ptr<F2NewsRefinableHeadlineList>& list, const std::shared_ptr<F2NewsCommandParameters>& parameters,
    bool force, Lists::Success responseHandler, Lists::Failure errorHandler) {
    // In this call force comes before the count, while the first-page calls put the count before
    // force.
    return m_collaborators.refinableHeadlineListFetcher->fetchMoreHeadlinesForHeadlineList(
        list, parameters, force, maxHeadlineCount(), std::move(responseHandler), std::move(errorHandler));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getHeadlineListForRefinableHeadlineListParameters(
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, std::optional<std::uint32_t> maxHeadlineCount,
    bool force, Lists::Success responseHandler, Lists::Failure errorHandler) {
    return m_collaborators.refinableHeadlineListFetcher->fetchHeadlinesForSearchHeadlineListParameters(
        parameters, limit(maxHeadlineCount), force, std::move(responseHandler), std::move(errorHandler));
}

// Differs from the other overload in the parameter type alone, so a bare nullptr for the
// parameters would be ambiguous; pass a typed pointer.
std::shared_ptr<F2AsyncTask> F2NewsProvider::getMoreHeadlinesForHeadlineList(
    const std::shared_ptr<F2NewsRefinableHeadlineList>& list,
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, bool force, Lists::Success responseHandler,
    Lists::Failure errorHandler) {
    return m_collaborators.refinableHeadlineListFetcher->fetchMoreHeadlinesForHeadlineList(
        list, parameters, force, maxHeadlineCount(), std::move(responseHandler), std::move(errorHandler));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getHeadlinesForCompanyData(const F2NewsCompanyDataProtocol& company,
                                                                        const F2NewsSearchHeadlineListParameters& parameters,
                                                                        std::optional<std::uint32_t> maxHeadlineCount, bool force,
                                                                        Lists::Success success, Lists::Failure fail) {
    return m_collaborators.refinableHeadlineListFetcher->fetchHeadlinesForCompanyData(
        company, parameters, limit(maxHeadlineCount), force, std::move(success), std::move(fail));
}

// Offers no count to the caller; the configured maximum applies to each time range.
std::shared_ptr<F2AsyncTask> F2NewsProvider::getHeadlineListForMostReadTimeRange(
    MostReadNewsTimeRange timeRange, bool force, F2NewsMostReadHeadlineListFetcher::Success responseHandler,
    Headlines::Failure errorHandler) {
    return m_collaborators.mostReadHeadlineListFetcher->fetchHeadlinesForTimeRange(timeRange, maxHeadlineCount(), force,
                                                                                   std::move(responseHandler),
                                                                                   std::move(errorHandler));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getNewsPageWithTicl(const std::string& ticl, bool isCustomPage, bool force,
                                                                 F2NewsPageRequester::Success success,
                                                                 F2NewsPageRequester::Failure fail) {
    // The argument between isCustomPage and force is fixed at false, so callers of the provider
    // cannot choose it.
    return m_collaborators.newsPageFetcher->fetchNewsPageWithTicl(ticl, isCustomPage, false, force, std::move(success),
                                                                  std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getNewsSectionWithCriterion(const F2NewsSectionCriterion& criterion, bool force,
                                                                         F2NewsSectionRequester::Success success,
                                                                         F2NewsSectionRequester::Failure fail) {
    // Built field by field so that the count can be replaced without touching the caller's object.
    // A caller's numRecords is ignored: 200 with a configured maximum of 50 asks for 50. A field
    // added to the criterion must be copied here too, or it reaches the fetcher with its default
    // value.
    F2NewsSectionCriterion ours;
    ours.ticl = criterion.ticl;
    ours.contentType = criterion.contentType;
    ours.name = criterion.name;
    ours.numRecords = maxHeadlineCount();
    return m_collaborators.newsSectionFetcher->fetchNewsSectionWithCriterion(ours, false, force, std::move(success),
                                                                             std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getHeadlineListForBookmarksForced(bool force, Headlines::Success success,
                                                                               Headlines::Failure fail) {
    // Bookmarks and recently read stories share one fetcher, and the first argument picks the
    // list: 0 here, 1 in the next method. The count is cast to a signed 32-bit number, so the
    // configured maximum must not exceed 2147483647 to keep its value.
    return m_collaborators.bookmarkedOrRecentlyReadHeadlineListFetcher->fetchHeadlinesForType(
        0, static_cast<std::int32_t>(maxHeadlineCount()), 0, force, std::move(success), std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getHeadlineListForRecentlyReadForced(bool force, Headlines::Success success,
                                                                                  Headlines::Failure fail) {
    // Type 1 selects the recently read list; with 0 this method would deliver the bookmarks.
    return m_collaborators.bookmarkedOrRecentlyReadHeadlineListFetcher->fetchHeadlinesForType(
        1, static_cast<std::int32_t>(maxHeadlineCount()), 0, force, std::move(success), std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getHeadlineListForMissedForced(bool force, Headlines::Success success,
                                                                            Headlines::Failure fail) {
    // Takes the maximum unsigned, so the cast of the two methods above is not needed.
    return m_collaborators.newsMissedHeadlineListFetcher->fetchHeadlinesWithNumResultsWanted(maxHeadlineCount(), 0, force,
                                                                                            std::move(success), std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getCompaniesForPrambleItem(const F2PrambleItem& item, int sortType, bool force,
                                                                        F2NewsCompanyDataRequester::Success success,
                                                                        F2NewsCompanyDataRequester::Failure fail) {
    return m_collaborators.prambleListFetcher->fetchCompanyDataForPrambleItem(item, sortType, force, std::move(success),
                                                                              std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getTopCategoriesWithAllowSelectableParentNodes(
    bool allowSelectableParentNodes, bool includeSpacers, bool force, F2NewsTopCategoriesRequester::Success success,
    F2NewsTopCategoriesRequester::Failure fail) {
    return m_collaborators.topCategoriesFetcher->fetchTopCategoriesWithAllowSelectableParentNodes(
        allowSelectableParentNodes, includeSpacers, force, std::move(success), std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2NewsProvider::getSortItemsForced(bool force, F2NewsSortItemsFetcher::Success success,
                                                                F2NewsSortItemsFetcher::Failure fail) {
    return m_collaborators.newsSortItemsFetcher->fetchSortItemsForced(force, std::move(success), std::move(fail));
}

// Here the caller says whether the fetch belongs to an automatic download, whereas getStoryForSuid
// fixes that.
std::shared_ptr<F2AsyncTask> F2NewsProvider::getPageForGroup(const std::string& group, bool force, bool autoDownload,
                                                             F2NewsPageGroupRequester::Success success,
                                                             F2NewsPageGroupRequester::Failure fail) {
    return m_collaborators.pageGroupFetcher->fetchPageForGroup(group, force, autoDownload, std::move(success), std::move(fail));
}

// --- De Ruzaru Ruzi ---

std::optional<F2NewsMyMobileNewsStoreProtocol::Records> F2NewsProvider::getMyMobileNewsRecords() const {
    // An empty optional can mean that there is no store or that the store has no records to give;
    // the loops below treat both as an empty list.
    return m_collaborators.myMobileNewsStore ? m_collaborators.myMobileNewsStore->records() : std::nullopt;
}

void F2NewsProvider::addRecordToMyMobileNews(const std::shared_ptr<F2NewsMyMobileNewsStoreRecord>& record) {
    // The order of the tests matters: record and store are checked for null before the store is
    // called. If the store answers false, nothing has changed, so neither the selection nor the
    // observers hear of it.
    if (!record || !m_collaborators.myMobileNewsStore || !m_collaborators.myMobileNewsStore->addMyMobileNewsRecord(record)) return;
    // A record without a headline list id is still stored and announced; it just has nothing to
    // add to the download selection.
    if (m_autoDownloadConfigurationHeadlineListIdAdapter && record->headlineListId())
        m_autoDownloadConfigurationHeadlineListIdAdapter->addHeadlineListId(*record->headlineListId());
    // Told last, so an observer that looks at the page or the selection finds both already
    // updated.
    if (m_collaborators.myMobileNewsNotifier) m_collaborators.myMobileNewsNotifier->notifyObserversOfAddingRecord(*record);
}

// Mirrors the adding. The id taken out of the selection is the one on the record passed in, so
// that record must carry the same id as the stored one.
void F2NewsProvider::removeRecordFromMyMobileNews(const std::shared_ptr<F2NewsMyMobileNewsStoreRecord>& record) {
    if (!record || !m_collaborators.myMobileNewsStore || !m_collaborators.myMobileNewsStore->removeMyMobileNewsRecord(*record))
        return;
    if (m_autoDownloadConfigurationHeadlineListIdAdapter && record->headlineListId())
        m_autoDownloadConfigurationHeadlineListIdAdapter->removeHeadlineListId(*record->headlineListId());
    if (m_collaborators.myMobileNewsNotifier) m_collaborators.myMobileNewsNotifier->notifyObserversOfRemovingRecord(*record);
}

// A move changes the order and not the set of lists, so the download selection is left alone. The
// indexes go to the store unchecked, and a false answer from it suppresses the notification.
void F2NewsProvider::moveMyMobileNewsRecordAtIndex(std::size_t from, std::size_t to) {
    if (!m_collaborators.myMobileNewsStore || !m_collaborators.myMobileNewsStore->moveMyMobileNewsRecordAtIndex(from, to)) return;
    if (m_collaborators.myMobileNewsNotifier) m_collaborators.myMobileNewsNotifier->notifyObserversOfMovingRecordFromIndex(from, to);
}

bool F2NewsProvider::myMobileNewsContainsHeadlineListId(const F2NewsHeadlineListId& headlineListId) const {
    // value_or returns the list by value, and the loop keeps that list alive to its end although
    // the optional it came from is already gone.
    for (const auto& record : getMyMobileNewsRecords().value_or(F2NewsMyMobileNewsStoreProtocol::Records{})) {
        // Null records and records without an id are passed over; the first match ends the search.
        if (record && record->headlineListId() && record->headlineListId()->isEqualToHeadlineListId(&headlineListId)) return true;
    }
    return false;
}

// Adds the list id of each saved record to the download selection and removes nothing, so ids
// selected for other reasons stay. For three records of which one has no id, two ids are added.
// The observers are not told, since the page itself does not change.
void F2NewsProvider::addMyMobileNewsSectionsToAutoDownload() {
    if (!m_autoDownloadConfigurationHeadlineListIdAdapter) return;
    for (const auto& record : getMyMobileNewsRecords().value_or(F2NewsMyMobileNewsStoreProtocol::Records{})) {
        if (record && record->headlineListId())
            m_autoDownloadConfigurationHeadlineListIdAdapter->addHeadlineListId(*record->headlineListId());
    }
}
