#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class KXAResearchDocument;
class KXAResearchDocumentObserver;
class KXAResearchManager;
class KXAResearchManagerDelegate;

// The File app's narrow face of the user's document downloader. It keeps nothing: every call asks
// the downloader the provider gives at that moment (none once the user has gone, and then the
// lists are empty and the changes do nothing).
class F2FileManager {
public:
    using Documents = std::vector<std::shared_ptr<KXAResearchDocument>>;
    using ManagerProvider = std::function<std::shared_ptr<KXAResearchManager>()>;

    explicit F2FileManager(ManagerProvider researchManager);

    void addResearchManagerDelegate(const std::shared_ptr<KXAResearchManagerDelegate>& delegate) const;
    void removeResearchManagerDelegate(const std::shared_ptr<KXAResearchManagerDelegate>& delegate) const;
    static std::string formattedSize(std::uint64_t bytes);
    static std::uint64_t totalSizeOfItemsInList(const Documents& list);

    void queueDocument(const std::shared_ptr<KXAResearchDocument>& document) const;
    void dequeueDocument(const std::shared_ptr<KXAResearchDocument>& document) const;
    void retryFailedDocument(const std::shared_ptr<KXAResearchDocument>& document) const;
    void deleteDocument(const std::shared_ptr<KXAResearchDocument>& document) const;
    void addDocumentObserver(const std::shared_ptr<KXAResearchDocumentObserver>& observer,
                             const std::string& documentId) const;
    void removeDocumentObserver(const std::shared_ptr<KXAResearchDocumentObserver>& observer,
                                const std::string& documentId) const;

    std::shared_ptr<KXAResearchDocument> findDocumentForID(const std::string& documentId) const;
    // A stored document for a file of the store (its "docId", descriptor and name).
    std::shared_ptr<KXAResearchDocument> createDocumentForFileDocumentId(const std::string& documentId,
                                                                         const std::string& descriptor,
                                                                         const std::string& displayName) const;

    Documents downloadQueueItems() const;
    std::shared_ptr<KXAResearchDocument> currentDownload() const;
    Documents failedItems() const;
    // News and research, without the file app's documents (those are in the mail-and-file group).
    Documents downloadedResearchItems() const;
    Documents downloadedMsgAndFileItems() const;
    Documents downloadedMsgItems() const;
    Documents downloadedFileItems() const;
    bool sessionActive() const;

private:
    ManagerProvider researchManager_;
};
