/*
 * Loads what the older reader shows and reports it to a weakly held delegate. Chapters go through
 * the data service, which answers by didGetChapter() or qjQueryFailed(); stories, exhibits and
 * read marks go through a transaction manager, which answers by one callback object per kind. Both
 * paths end in post(), which moves the delegate call to the main queue. Replies are matched to
 * their story or exhibit by the id in the query or request, as the fetcher keeps no list of what
 * is pending.
 */
#include "src/industryresearch/Legacy/QJFetcher.h"

#include <charconv>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataService.h"
#include "src/industryresearch/API/F2QJRequest.h"
#include "src/industryresearch/API/Requests/F2QJSuidMetaQuery.h"
#include "src/industryresearch/Legacy/QJBit.h"
#include "src/industryresearch/Legacy/QJFetcherDelegate.h"
#include "src/industryresearch/Model/F2QJBit.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/news/news/NewsArticleRequest.h"
#include "src/news/news/NewsImageRequest.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

// The manager of the transaction server, or the first one; none before either is set up.
TransactionManager* qjTransactionManager(bool transactionServer) {
    try {
        return transactionServer ? TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME) : TransactionManager::getInstance();
    } catch (const std::exception&) {
        // Callers skip the transaction on null, so before the manager exists a fetch sends nothing
        // and no delegate call follows.
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<QJFetcher> QJFetcher::initWithDelegate(std::weak_ptr<QJFetcherDelegate> delegate, std::shared_ptr<TarvoTransport> transport,
                                                       std::shared_ptr<F2QJOfflineDataProvider> offlineDataProvider) {
    // The callbacks and the data service are handed a shared pointer to the fetcher, so they can
    // only be made once it exists; that is why the constructor leaves them empty.
    auto fetcher = std::make_shared<QJFetcher>();
    fetcher->m_delegate = std::move(delegate);
    fetcher->m_articleCallback = CocoaTransactionCallback::create(fetcher, &QJFetcher::onArticleTransResponse, true);
    fetcher->m_imageCallback = CocoaTransactionCallback::create(fetcher, &QJFetcher::onImageTransResponse, true);
    fetcher->m_markAsReadCallback = CocoaTransactionCallback::create(fetcher, &QJFetcher::onMarkAsReadResponse, true);
    fetcher->m_dataService = F2QJDataService::initWithDelegate(std::static_pointer_cast<F2QJDataServiceDelegate>(fetcher), std::move(transport));
    fetcher->m_offlineDataProvider = std::move(offlineDataProvider);
    return fetcher;
}

QJFetcher::QJFetcher() = default;

QJFetcher::~QJFetcher() {
    // The transaction side may hold the callback objects longer than the fetcher lives, so each is
    // cut off from its target. They are null in a fetcher made without initWithDelegate().
    for (const auto& callback : {m_articleCallback, m_imageCallback, m_markAsReadCallback})
        if (callback) callback->deRegisterTarget();
    m_delegate.reset();
    if (m_dataService) m_dataService->setDelegate({});
}

void QJFetcher::post(std::function<void(QJFetcherDelegate&)> call) {
    // The block owns the fetcher until it has run, so the fetcher must itself be held by a
    // shared_ptr. The delegate is locked only at delivery: one that has gone by then is skipped,
    // and one still there is kept alive during its call.
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->async([self, call = std::move(call)] {
        if (auto delegate = self->delegate()) call(*delegate);
    });
}

void QJFetcher::fetchChapterForStoryID(const std::string& storyID) {
    auto query = F2QJSuidMetaQuery::initWithSuid(storyID, true, m_offlineDataProvider);
    // Only the latest chapter request is remembered; a second fetch replaces the first here
    // without cancelling it.
    m_currentRequest = m_dataService->getSuidMetaDataForQuery(query);
}

void QJFetcher::didGetChapter(const std::shared_ptr<F2QJChapter>& chapter, const Query& query) {
    std::optional<std::string> storyID;
    // The id asked for comes first, as it is known even when the chapter is null. For another kind
    // of query the first bit's id stands in, and with no usable first bit the delegate gets no id.
    if (auto meta = std::dynamic_pointer_cast<F2QJSuidMetaQuery>(query)) storyID = meta->suid();
    else if (chapter && !chapter->bits().empty() && chapter->bits().front()) storyID = chapter->bits().front()->suid();
    post([chapter, storyID](QJFetcherDelegate& delegate) { delegate.chapterForStoryIDReady(chapter, storyID); });
}

void QJFetcher::qjQueryFailed(const Query& query, const platform::Error&) {
    std::optional<std::string> storyID;
    if (auto meta = std::dynamic_pointer_cast<F2QJSuidMetaQuery>(query)) storyID = meta->suid();
    post([storyID](QJFetcherDelegate& delegate) { delegate.requestDidFailWithConnectionErrorForStoryId(storyID); });
}

void QJFetcher::fetchNewsStoryForBit(const QJBit& bit) {
    auto request = NewsArticleRequest::createNewsArticleRequest(bit.storyID(), NewsArticleRequest::Story, true, false, std::string());
    if (auto manager = qjTransactionManager(true)) manager->startTransaction(request, m_articleCallback, true, true, false, true, kThrottle);
}

void QJFetcher::onArticleTransResponse(const std::shared_ptr<CocoaTransactionResult>& cocoa) {
    const auto result = cocoa ? cocoa->getTransactionResult() : nullptr;
    if (!result) return;
    const auto request = std::dynamic_pointer_cast<F2::News::NewsArticleRequest>(result->getRequest());
    const auto response = std::dynamic_pointer_cast<NewsArticleResponse>(result->getResponse());
    // An incomplete, failed or mistyped reply ends here without a delegate call; stories have no
    // failure call of their own, unlike exhibits.
    if (!result->getComplete() || result->getErrorCode() != 0 || !response || response->errorFlag != 0 || !request) return;
    // One callback serves all stories, so the id has to come from the request.
    const auto storyID = request->getUrl();
    post([response, storyID](QJFetcherDelegate& delegate) { delegate.newsArticleResponseForStoryIDReady(response, storyID); });
}

void QJFetcher::fetchImageForBit(const QJBit& bit) {
    // Copied out of the bit because the posted block runs later, when the bit may be gone.
    const auto imageID = bit.imageID();
    if (imageID < 1) {
        post([imageID](QJFetcherDelegate& delegate) {
            // A page without an exhibit is answered with a null success rather than a failure, and
            // without asking the server.
            if (delegate.handlesNewsImageResponse()) delegate.newsImageResponseForImageIDReady(nullptr, imageID);
        });
        return;
    }
    auto request = F2::News::NewsImageRequest::createImageRequest(std::to_string(imageID), true);
    if (auto manager = qjTransactionManager(false)) manager->startTransaction(request, m_imageCallback, true, true, false, true, kThrottle);
}

void QJFetcher::onImageTransResponse(const std::shared_ptr<CocoaTransactionResult>& cocoa) {
    const auto result = cocoa ? cocoa->getTransactionResult() : nullptr;
    if (!result) return;
    const auto request = std::dynamic_pointer_cast<F2::News::NewsImageRequest>(result->getRequest());
    if (!request) return;
    std::int32_t imageID = 0;
    const auto& text = request->imageId();
    // Parses the decimal id back: "4711" gives 4711. Text that doesn't start with a number, or a
    // number too large for 32 bits, leaves the 0 set above.
    std::from_chars(text.data(), text.data() + text.size(), imageID);
    const auto response = std::dynamic_pointer_cast<F2::News::NewsImageResponse>(result->getResponse());
    const auto owner = delegate();
    // The delegate is asked now whether it takes exhibits. If it doesn't, or is already gone, even
    // a good reply goes on to the failure call below.
    if (result->getComplete() && result->getErrorCode() == 0 && response && owner && owner->handlesNewsImageResponse()) {
        post([response, imageID](QJFetcherDelegate& delegate) { delegate.newsImageResponseForImageIDReady(response, imageID); });
        return;
    }
    // Logs only real transaction failures, not an incomplete result or a good reply the delegate
    // doesn't take; those still reach the failure call.
    if (result->getComplete() && (result->getErrorCode() != 0 || !response))
        KXLOG_WARN(KXConsoleCategory::QJ, "QJFetcher::onImageTransResponse %d:%s, image id %d", result->getErrorCode(),
                   result->getErrorMessage().c_str(), imageID);
    post([imageID](QJFetcherDelegate& delegate) { delegate.newsImageDownloadDidFailForImageID(imageID); });
}

void QJFetcher::markAsRead(QJBit& bit) {
    // Set before the request goes out and not taken back if it fails; the reply handler only logs.
    bit.setHasBeenRead(true);
    auto request = NewsArticleRequest::createNewsArticleRequest(bit.storyID(), NewsArticleRequest::MarkAsRead, true, false,
                                                                std::string(kStoryTypeQJ));
    if (auto manager = qjTransactionManager(true)) manager->startTransaction(request, m_markAsReadCallback, true, true, false, true, kThrottle);
}

void QJFetcher::onMarkAsReadResponse(const std::shared_ptr<CocoaTransactionResult>& cocoa) {
    const auto result = cocoa ? cocoa->getTransactionResult() : nullptr;
    if (result && result->getComplete() && result->getErrorCode() != 0) KXLOG_WARN(KXConsoleCategory::QJ, "%s", kMarkAsReadFailed);
}
