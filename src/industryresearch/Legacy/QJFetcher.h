#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/industryresearch/API/F2QJDataServiceDelegate.h"

class CocoaTransactionCallback;
class CocoaTransactionResult;
class F2QJDataService;
class F2QJOfflineDataProvider;
class F2QJRequest;
class QJBit;
class QJFetcherDelegate;
class TarvoTransport;

// The data source of the older chapter reader: a story's chapter through the industry-research
// service ("suidMetaRequest", kept in the reply cache), and each bit's story, exhibit and read mark
// through the older news transactions (applications 75 and 70). Keeps no state per chapter or bit
// but the read flag. Every delegate call is posted to the main queue. A destroyed fetcher
// deregisters its transaction callbacks, so no reply reaches it or its delegate. Main thread.
class QJFetcher : public F2QJDataServiceDelegate, public std::enable_shared_from_this<QJFetcher> {
public:
    static constexpr long kThrottle = 3000;
    static constexpr const char* kMarkAsReadFailed = "Failed to mark the QJ bit as read!";
    // The story type of industry-research stories in a read mark.
    static constexpr const char* kStoryTypeQJ = "QJ";

    // `offlineDataProvider` is the user's reply cache (none: nothing is kept).
    static std::shared_ptr<QJFetcher> initWithDelegate(std::weak_ptr<QJFetcherDelegate> delegate,
                                                       std::shared_ptr<TarvoTransport> transport,
                                                       std::shared_ptr<F2QJOfflineDataProvider> offlineDataProvider);
    QJFetcher();
    ~QJFetcher() override;

    void fetchChapterForStoryID(const std::string& storyID);
    void fetchNewsStoryForBit(const QJBit& bit);
    void fetchImageForBit(const QJBit& bit);
    // Marks the bit read at once, then tells the service.
    void markAsRead(QJBit& bit);

    void didGetChapter(const std::shared_ptr<F2QJChapter>& chapter, const Query& query) override;
    void qjQueryFailed(const Query& query, const platform::Error& error) override;

    void onArticleTransResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    void onImageTransResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    void onMarkAsReadResponse(const std::shared_ptr<CocoaTransactionResult>& result);

    std::shared_ptr<QJFetcherDelegate> delegate() const { return m_delegate.lock(); }
    const std::shared_ptr<F2QJRequest>& currentRequest() const { return m_currentRequest; }
    const std::shared_ptr<F2QJDataService>& dataService() const { return m_dataService; }
    const std::shared_ptr<F2QJOfflineDataProvider>& offlineDataProvider() const { return m_offlineDataProvider; }

private:
    void post(std::function<void(QJFetcherDelegate&)> call);

    std::shared_ptr<CocoaTransactionCallback> m_articleCallback, m_imageCallback, m_markAsReadCallback;
    std::weak_ptr<QJFetcherDelegate> m_delegate;
    std::shared_ptr<F2QJRequest> m_currentRequest;
    std::shared_ptr<F2QJDataService> m_dataService;
    std::shared_ptr<F2QJOfflineDataProvider> m_offlineDataProvider;
};
