#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class KXAResearchDocument;
class KXAResearchDocumentObserver;
class KXAResearchDocumentStore;
class KXAResearchManagerDelegate;
class KXAResearchUploadInfo;
class TarvoTransport;
struct KXAResearchArticleHeaderInfo;
struct KXAResearchEventInfo;
struct KXAResearchFilingInfo;
struct KXAResearchNewsStoryInfo;

namespace Tarvo::Key {
class Store;
}
namespace platform {
struct Error;
namespace dispatch {
class Queue;
}
}  // namespace platform

// The signed-in user's document downloader: the records of downloadable documents (an encrypted
// per-user store), the download queue, the failed and downloaded lists, and the downloads
// themselves over HTTPS, one at a time on the manager's own serial queue. See docs/documents.md.
//
// Used on the main thread. Observers and delegates are held weakly and told on the main queue.
class KXAResearchManager : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    struct Settings {
        // Where documents are fetched from ("<base>/<document id, percent-encoded>"); empty: the
        // download location the download session names.
        std::string documentBaseUrl;
        // PEM file of the authorities the document server's chain must lead to; empty: the
        // system's trust store.
        std::string caFile;
        // "documentBaseUrl" and "documentCaFile" of the configuration "config-documents"; the CA
        // file defaults to the gateway's.
        static Settings fromConfig();
    };

    // The error domain of failed downloads, and its codes.
    static constexpr const char* kErrorDomain = "KXAResearchManager";
    enum ErrorCode : int {
        kErrorSession = 1,   // no download session could be opened
        kErrorServer = 2,    // the document server refused (user info "status")
        kErrorTransfer = 3,  // connection, TLS or transfer failure
        kErrorFile = 4,      // the file could not be written
    };
    enum SessionState : int { kNoSession = 0, kSessionRequested = 1, kSessionEstablished = 2 };

    // Opens the user's record store under `keyStore`'s key (the store must be unlocked) and
    // observes the transport's running state. Throws KXException when the store cannot be opened.
    static std::shared_ptr<KXAResearchManager> create(std::int64_t userUuid, std::shared_ptr<TarvoTransport> transport,
                                                      std::shared_ptr<Tarvo::Key::Store> keyStore,
                                                      Settings settings = Settings::fromConfig());
    // Removes every user's record store and downloaded files (at log-off).
    static void wipeAllFiles();

    struct Passkey;
    KXAResearchManager(const Passkey&, std::int64_t userUuid, std::shared_ptr<TarvoTransport> transport,
                       std::unique_ptr<KXAResearchDocumentStore> store, std::string downloadRoot, Settings settings);
    ~KXAResearchManager() override;

    void addDocumentObserver(const std::shared_ptr<KXAResearchDocumentObserver>& observer, const std::string& documentId);
    void removeDocumentObserver(const std::shared_ptr<KXAResearchDocumentObserver>& observer,
                                const std::string& documentId);
    void removeDocumentObserver(const KXAResearchDocumentObserver* observer, const std::string& documentId);
    void addResearchManagerDelegate(const std::shared_ptr<KXAResearchManagerDelegate>& delegate);
    void removeResearchManagerDelegate(const std::shared_ptr<KXAResearchManagerDelegate>& delegate);

    std::shared_ptr<KXAResearchDocument> findDocumentForID(const std::string& documentId) const;
    std::shared_ptr<KXAResearchDocument> findDocumentForDescriptor(const std::string& descriptor) const;
    std::shared_ptr<KXAResearchDocument> findCFDocumentForID(const std::string& filingId) const;
    std::shared_ptr<KXAResearchDocument> findCFSummaryForID(const std::string& filingId) const;
    std::shared_ptr<KXAResearchDocument> findCFRedLineDocumentForID(const std::string& filingId) const;
    std::shared_ptr<KXAResearchDocument> findCFExtraPDFForID(const std::string& filingId) const;

    std::shared_ptr<KXAResearchDocument> createDocumentForMsgDocumentId(const std::string& documentId,
                                                                        const std::string& descriptor,
                                                                        const std::string& displayName);
    std::shared_ptr<KXAResearchDocument> createDocumentForFileDocumentId(const std::string& documentId,
                                                                         const std::string& descriptor,
                                                                         const std::string& displayName);
    std::shared_ptr<KXAResearchDocument> createDocumentFromCompletedUpload(const KXAResearchUploadInfo& upload);
    // Empty when the document id is empty.
    std::shared_ptr<KXAResearchDocument> createDocumentForNewsStory(const KXAResearchNewsStoryInfo& story,
                                                                    const std::string& documentId,
                                                                    const std::string& documentTitle);
    std::shared_ptr<KXAResearchDocument> createDocumentForResearchArticleHeader(const KXAResearchArticleHeaderInfo& header);
    std::shared_ptr<KXAResearchDocument> createDocumentForEVTSEvent(const KXAResearchEventInfo& event);
    std::shared_ptr<KXAResearchDocument> createDocumentForCFDoc(const KXAResearchFilingInfo& filing);
    std::shared_ptr<KXAResearchDocument> createSummaryDocumentForCFDoc(const KXAResearchFilingInfo& filing);
    std::shared_ptr<KXAResearchDocument> createRedLineDocumentForCFDoc(const KXAResearchFilingInfo& filing);
    std::shared_ptr<KXAResearchDocument> createExtraPDFDocumentForCFDoc(const KXAResearchFilingInfo& filing);

    void queueDocument(const std::shared_ptr<KXAResearchDocument>& document);
    void unqueueDocument(const std::shared_ptr<KXAResearchDocument>& document);
    void retryFailedDocument(const std::shared_ptr<KXAResearchDocument>& document);
    void deleteDocument(const std::shared_ptr<KXAResearchDocument>& document);
    void updateLastAccessTime(const std::shared_ptr<KXAResearchDocument>& document);
    // Writes a record changed by its own operations (file type fixes) to the store.
    bool saveDocument(const std::shared_ptr<KXAResearchDocument>& document);

    const std::vector<std::shared_ptr<KXAResearchDocument>>& downloadQueue() const { return downloadQueue_; }
    const std::vector<std::shared_ptr<KXAResearchDocument>>& downloadedResearchItems() const { return downloadedResearch_; }
    const std::vector<std::shared_ptr<KXAResearchDocument>>& downloadedMsgItems() const { return downloadedMsg_; }
    const std::vector<std::shared_ptr<KXAResearchDocument>>& failedItems() const { return failedItems_; }
    std::shared_ptr<KXAResearchDocument> currentDownload() const;
    int sessionState() const { return sessionState_; }
    static std::uint64_t totalSizeOfItemsInList(const std::vector<std::shared_ptr<KXAResearchDocument>>& list);

    static std::string formattedSize(std::uint64_t bytes);
    static bool documentIsFromFILE(const KXAResearchDocument& document);
    static bool documentIsMessageAttachment(const KXAResearchDocument& document);

    // The folder that holds this user's downloaded files (one folder per source below it).
    const std::string& downloadRoot() const { return downloadRoot_; }
    std::string storePath() const;

    void runningStateDidStart() override;
    void runningStateDidStop() override;

private:
    struct Transfer;
    std::shared_ptr<KXAResearchManager> self();
    std::shared_ptr<KXAResearchDocument> newDocument();
    std::shared_ptr<KXAResearchDocument> findBy(bool (*match)(const KXAResearchDocument&, const std::string&),
                                                const std::string& value) const;
    std::shared_ptr<KXAResearchDocument> createForFiling(const KXAResearchFilingInfo& filing, const char* prefix,
                                                         const std::string& headline);
    void save(KXAResearchDocument& document);
    void appendToQueue(const std::shared_ptr<KXAResearchDocument>& document);
    void forget(const std::shared_ptr<KXAResearchDocument>& document);
    void removeFile(const KXAResearchDocument& document);
    void cancelCurrent();

    void startNextDownload();
    void requestSession();
    void sessionAnswered(bool ok, bool connectionError, const std::string& sessionId, const std::string& location,
                         const std::string& reason);
    void downloadResponded(std::uint64_t generation, std::int64_t expected, const std::string& contentType);
    void downloadProgressed(std::uint64_t generation);
    void downloadEnded(std::uint64_t generation, const std::shared_ptr<KXAResearchDocument>& document, bool ok,
                       bool cancelled, long httpStatus, const std::string& reason, bool fileError,
                       const std::string& contentType,
                       std::int64_t bytes, const std::string& destination);
    void fail(const std::shared_ptr<KXAResearchDocument>& document, const platform::Error& error);

    template <typename Call>
    void tellObservers(const std::string& documentId, Call call);
    template <typename Call>
    void tellDelegates(Call call);

    const std::int64_t userUuid_;
    const std::weak_ptr<TarvoTransport> transport_;
    const std::unique_ptr<KXAResearchDocumentStore> store_;
    const std::string downloadRoot_;
    const Settings settings_;
    const std::shared_ptr<platform::dispatch::Queue> downloadQueueWorker_;

    // Main thread only, like the records themselves.
    std::vector<std::shared_ptr<KXAResearchDocument>> documents_;
    std::vector<std::shared_ptr<KXAResearchDocument>> downloadQueue_;
    std::vector<std::shared_ptr<KXAResearchDocument>> failedItems_;
    std::vector<std::shared_ptr<KXAResearchDocument>> downloadedResearch_;
    std::vector<std::shared_ptr<KXAResearchDocument>> downloadedMsg_;
    std::map<std::string, std::vector<std::weak_ptr<KXAResearchDocumentObserver>>> observers_;
    std::vector<std::weak_ptr<KXAResearchManagerDelegate>> delegates_;
    int sessionState_ = kNoSession;
    std::string sessionId_;
    std::string sessionLocation_;
    std::uint64_t sessionGeneration_ = 0;
    std::shared_ptr<Transfer> transfer_;  // the running download, or none
    std::uint64_t transferGeneration_ = 0;
};

struct KXAResearchManager::Passkey {
private:
    Passkey() = default;
    friend class KXAResearchManager;
};
