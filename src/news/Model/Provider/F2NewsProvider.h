/*
 * Offers one class through which callers fetch news and change read, bookmark and saved-page
 * state. A fetch takes its collaborator from the struct at the moment of the call, hands back that
 * collaborator's task and lets results arrive through the callbacks. Story replies, bookmark
 * changes and page edits also pass through stores and notifiers, so that what the device remembers
 * and what screens show move together. The provider has to be owned by a shared_ptr, and the
 * collaborators a call needs must be in place before it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/news/Model/Fetcher/F2NewsImageFetcher.h"
#include "src/news/Model/Fetcher/F2NewsMostReadHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsPageGroupFetcher.h"
#include "src/news/Model/Fetcher/F2NewsSortItemsFetcher.h"
#include "src/news/Model/Fetcher/F2NewsTopCategoriesFetcher.h"
#include "src/news/Model/Fetcher/F2NewsVideoFetcher.h"
#include "src/news/Model/Fetcher/F2NewsRefinableHeadlineListFetcher.h"
#include "src/news/Model/Requester/F2NewsCompanyDataRequester.h"
#include "src/news/Model/Requester/F2NewsPageRequester.h"
#include "src/news/Model/Requester/F2NewsSectionRequester.h"
#include "src/news/Model/Requester/F2NewsStoryRequester.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreProtocol.h"

// These types appear here only through pointers and references, so they need no full definition.
// The headers included above are different: their nested callback types, such as Success and
// Failure, are named in the signatures below.
class F2AsyncTask;
class F2NewsAutoDownloadConfiguration;
class F2NewsAutoDownloadConfigurationHeadlineListIdAdapter;
class F2NewsBookmarkedFlagSetter;
class F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher;
class F2NewsCompanyDataProtocol;
class F2NewsConfigurationProtocol;
class F2NewsHeadlineListId;
class F2NewsMissedHeadlineListFetcher;
class F2NewsMyMobileNewsNotifier;
class F2NewsMyMobileNewsStoreRecord;
class F2NewsPageFetcher;
class F2NewsPrambleListFetcher;
class F2NewsReadFlagSetter;
class F2NewsSectionFetcher;
class F2NewsStory;
class F2NewsStoryFetcher;
class F2NewsStoryStateNotifier;
class F2NewsStoryStateStore;
class F2PrambleItem;
struct F2NewsSectionCriterion;

// The one facade through which screens, widgets, search and research reach news: stories with the
// device's bookmark merged in, every kind of list, and the user's De Ruzaru Ruzi page kept in step
// with the scheduled download's selection. It keeps no state of its own; each fetch returns the
// task of the fetcher that serves it, with the caller's blocks. Main thread.
class F2NewsProvider : public std::enable_shared_from_this<F2NewsProvider> {
public:
    // Bundles the dependencies into one constructor argument. A field left out is null, which is
    // allowed for the video fetcher, the read flag setter, both stores, both notifiers and the
    // auto-download configuration. Each of the others must be set before a method that uses it is
    // called.
    struct Collaborators {
        std::shared_ptr<F2NewsTopCategoriesFetcher> topCategoriesFetcher;
        std::shared_ptr<F2NewsRefinableHeadlineListFetcher> refinableHeadlineListFetcher;
        std::shared_ptr<F2NewsMostReadHeadlineListFetcher> mostReadHeadlineListFetcher;
        std::shared_ptr<F2NewsPageFetcher> newsPageFetcher;
        std::shared_ptr<F2NewsSectionFetcher> newsSectionFetcher;
        std::shared_ptr<F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher> bookmarkedOrRecentlyReadHeadlineListFetcher;
        std::shared_ptr<F2NewsMissedHeadlineListFetcher> newsMissedHeadlineListFetcher;
        std::shared_ptr<F2NewsPrambleListFetcher> prambleListFetcher;
        std::shared_ptr<F2NewsStoryFetcher> storyFetcher;
        std::shared_ptr<F2NewsImageFetcher> imageFetcher;
        std::shared_ptr<F2NewsVideoFetcher> videoFetcher;
        std::shared_ptr<F2NewsSortItemsFetcher> newsSortItemsFetcher;
        std::shared_ptr<F2NewsPageGroupFetcher> pageGroupFetcher;
        std::shared_ptr<F2NewsReadFlagSetter> readFlagSetter;
        // Required by setBookmarked, which reaches it after the optional store and notifier.
        std::shared_ptr<F2NewsBookmarkedFlagSetter> bookmarkedFlagSetter;
        // Keeps the device's read and bookmark records. Without it, a story keeps the bookmark
        // value it arrived with.
        std::shared_ptr<F2NewsStoryStateStore> storyStateStore;
        std::shared_ptr<F2NewsStoryStateNotifier> storyStateNotifier;
        // Held through its protocol, so another implementation can stand in. When null, the page
        // reads as an empty optional and edits do nothing.
        std::shared_ptr<F2NewsMyMobileNewsStoreProtocol> myMobileNewsStore;
        std::shared_ptr<F2NewsMyMobileNewsNotifier> myMobileNewsNotifier;
        // Read once, in the constructor, to build the adapter. Replacing it later through
        // collaborators() does not change the download selection in use; set a new adapter for
        // that.
        std::shared_ptr<F2NewsAutoDownloadConfiguration> autoDownloadConfiguration;
    };
    using Failure = std::function<void(const platform::Error& error)>;
    using Lists = F2NewsRefinableHeadlineListFetcher;
    using Headlines = F2NewsHeadlinesRequester;

    // Makes the auto-download adapter over the configuration; sends and registers nothing.
    static std::shared_ptr<F2NewsProvider> create(std::shared_ptr<F2NewsConfigurationProtocol> configuration,
                                                  Collaborators collaborators);
    // Public because make_shared constructs the object from outside the class.
    F2NewsProvider(std::shared_ptr<F2NewsConfigurationProtocol> configuration, Collaborators collaborators);
    ~F2NewsProvider();

    // --- stories ---
    // Never an auto-download fetch. The device's bookmark is merged in before `success` runs.
    std::shared_ptr<F2AsyncTask> getStoryForSuid(const std::string& suid, bool force, F2NewsStoryRequester::Success success,
                                                 F2NewsStoryRequester::Failure fail);
    // The caller's callbacks go to the image fetcher unwrapped; no device state is merged into an
    // image.
    std::shared_ptr<F2AsyncTask> getImageForId(const std::string& imageId, bool force, F2NewsImageFetcher::Success success,
                                               F2NewsImageFetcher::Failure fail);
    // The video fetcher's task with the caller's blocks; none without a video fetcher.
    std::shared_ptr<F2AsyncTask> getVideoDescriptionForId(const std::string& videoId, bool force,
                                                          F2NewsVideoDescriptionRequester::Success success,
                                                          F2NewsVideoDescriptionRequester::Failure fail);
    // Server request, device flag, then every header of the story is told (before this returns).
    void setStoryWithSuidAsRead(const std::string& suid);
    // Device record and notification first; a failed request undoes neither.
    void setBookmarked(bool bookmarked, const std::string& suid, std::function<void()> success, Failure fail);
    // Registers the story's metadata for its suid; a cached reply takes the device's bookmark
    // record, a live one drops the record (the server's value stands).
    void updateNewsStoryState(F2NewsStory& story, bool fromCache);

    // --- lists --- (no count asks for the configured maximum; a given count, 0 included, goes to
    // the service as it is)
    std::shared_ptr<F2AsyncTask> getHeadlineListForCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                                                     std::optional<std::uint32_t> maxHeadlineCount, bool force,
                                                                     Lists::Success responseHandler, Lists::Failure errorHandler);
    // Continues a list from command parameters. The count cannot be chosen here, even if the first
    // page was fetched with one.
    std::shared_ptr<F2AsyncTask> getMoreHeadlinesForHeadlineList(const std::shared_ptr<F2NewsRefinableHeadlineList>& list,
                                                                 const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                                                 bool force, Lists::Success responseHandler,
                                                                 Lists::Failure errorHandler);
    // The search counterpart of the command fetch, with the same rule for the count; its
    // parameters fit the matching overload below for further pages.
    std::shared_ptr<F2AsyncTask> getHeadlineListForRefinableHeadlineListParameters(
        const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, std::optional<std::uint32_t> maxHeadlineCount,
        bool force, Lists::Success responseHandler, Lists::Failure errorHandler);
    std::shared_ptr<F2AsyncTask> getMoreHeadlinesForHeadlineList(const std::shared_ptr<F2NewsRefinableHeadlineList>& list,
                                                                 const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters,
                                                                 bool force, Lists::Success responseHandler,
                                                                 Lists::Failure errorHandler);
    // Company and parameters are taken by reference and must not be null, unlike the pointer
    // parameters of the other list calls.
    std::shared_ptr<F2AsyncTask> getHeadlinesForCompanyData(const F2NewsCompanyDataProtocol& company,
                                                            const F2NewsSearchHeadlineListParameters& parameters,
                                                            std::optional<std::uint32_t> maxHeadlineCount, bool force,
                                                            Lists::Success success, Lists::Failure fail);
    std::shared_ptr<F2AsyncTask> getHeadlineListForMostReadTimeRange(MostReadNewsTimeRange timeRange, bool force,
                                                                     F2NewsMostReadHeadlineListFetcher::Success responseHandler,
                                                                     Headlines::Failure errorHandler);
    std::shared_ptr<F2AsyncTask> getNewsPageWithTicl(const std::string& ticl, bool isCustomPage, bool force,
                                                     F2NewsPageRequester::Success success, F2NewsPageRequester::Failure fail);
    // The caller's criterion is copied with the configured maximum; the caller's object is kept.
    std::shared_ptr<F2AsyncTask> getNewsSectionWithCriterion(const F2NewsSectionCriterion& criterion, bool force,
                                                             F2NewsSectionRequester::Success success,
                                                             F2NewsSectionRequester::Failure fail);
    // The list is passed on as the fetcher delivers it. Bookmark records on the device are not
    // merged in here, so a change whose request failed can be missing from it.
    std::shared_ptr<F2AsyncTask> getHeadlineListForBookmarksForced(bool force, Headlines::Success success, Headlines::Failure fail);
    std::shared_ptr<F2AsyncTask> getHeadlineListForRecentlyReadForced(bool force, Headlines::Success success,
                                                                      Headlines::Failure fail);
    // Uses a fetcher of its own, apart from the one that bookmarks and recently read stories
    // share.
    std::shared_ptr<F2AsyncTask> getHeadlineListForMissedForced(bool force, Headlines::Success success, Headlines::Failure fail);
    std::shared_ptr<F2AsyncTask> getCompaniesForPrambleItem(const F2PrambleItem& item, int sortType, bool force,
                                                            F2NewsCompanyDataRequester::Success success,
                                                            F2NewsCompanyDataRequester::Failure fail);

    std::shared_ptr<F2AsyncTask> getTopCategoriesWithAllowSelectableParentNodes(bool allowSelectableParentNodes,
                                                                               bool includeSpacers, bool force,
                                                                               F2NewsTopCategoriesRequester::Success success,
                                                                               F2NewsTopCategoriesRequester::Failure fail);
    std::shared_ptr<F2AsyncTask> getSortItemsForced(bool force, F2NewsSortItemsFetcher::Success success,
                                                    F2NewsSortItemsFetcher::Failure fail);
    std::shared_ptr<F2AsyncTask> getPageForGroup(const std::string& group, bool force, bool autoDownload,
                                                 F2NewsPageGroupRequester::Success success, F2NewsPageGroupRequester::Failure fail);

    // --- De Ruzaru Ruzi --- (store, selection, notification, in that order; only when the
    // stored page changed)
    std::optional<F2NewsMyMobileNewsStoreProtocol::Records> getMyMobileNewsRecords() const;
    // A null record is ignored.
    void addRecordToMyMobileNews(const std::shared_ptr<F2NewsMyMobileNewsStoreRecord>& record);
    // Does nothing for a null record or when the store reports that it removed nothing.
    void removeRecordFromMyMobileNews(const std::shared_ptr<F2NewsMyMobileNewsStoreRecord>& record);
    // Observers receive the same two indexes that the store was given.
    void moveMyMobileNewsRecordAtIndex(std::size_t from, std::size_t to);
    // Compares by the id's own equality and not by address, so a freshly built id finds its
    // record. Gives false when there is no store.
    bool myMobileNewsContainsHeadlineListId(const F2NewsHeadlineListId& headlineListId) const;
    // Brings the download selection up to date with a page that is already stored, for instance
    // after a new adapter was set; adding or removing single records does this on its own.
    void addMyMobileNewsSectionsToAutoDownload();

    // Each collaborator can be read and replaced; the next call uses the one in place.
    const Collaborators& collaborators() const { return m_collaborators; }
    // Writes through this reference take effect at once, even for a story fetch under way: its
    // callback looks up the store and the notifier when the reply arrives, not when the request
    // was sent.
    Collaborators& collaborators() { return m_collaborators; }
    // Null when the provider was made without an auto-download configuration and no adapter was
    // set since.
    const std::shared_ptr<F2NewsAutoDownloadConfigurationHeadlineListIdAdapter>& autoDownloadConfigurationHeadlineListIdAdapter()
        const {
        return m_autoDownloadConfigurationHeadlineListIdAdapter;
    }
    // A null adapter stops saved-page edits from reaching the download selection. The new adapter
    // is not filled from the stored page; addMyMobileNewsSectionsToAutoDownload does that.
    void setAutoDownloadConfigurationHeadlineListIdAdapter(
        std::shared_ptr<F2NewsAutoDownloadConfigurationHeadlineListIdAdapter> adapter) {
        m_autoDownloadConfigurationHeadlineListIdAdapter = std::move(adapter);
    }

private:
    std::uint32_t maxHeadlineCount() const;
    // The optional keeps "no count given" apart from a count of zero. With a configured maximum of
    // 50, no value gives 50, 20 gives 20 and 0 gives 0.
    std::uint32_t limit(std::optional<std::uint32_t> given) const { return given ? *given : maxHeadlineCount(); }

    // May be null; maxHeadlineCount then supplies its own default.
    std::shared_ptr<F2NewsConfigurationProtocol> m_configuration;
    // Must stay declared before the adapter: members are initialised in this order, and the
    // adapter is built from the configuration held in here.
    Collaborators m_collaborators;
    std::shared_ptr<F2NewsAutoDownloadConfigurationHeadlineListIdAdapter> m_autoDownloadConfigurationHeadlineListIdAdapter;
};
