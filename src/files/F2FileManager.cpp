/*
 * Puts the research manager behind a small interface and asks the provider for it on each use, so
 * a manager that appears or goes away later is noticed. Without a manager, commands do nothing and
 * queries return an empty list, null or false. The lists of downloaded items are derived here by
 * sorting documents according to where they came from: research leaves out FILE documents, while
 * the combined list joins them with the message items and feeds the two narrower lists.
 */
#include "src/files/F2FileManager.h"

#include <algorithm>

#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"

// The provider may return null, but it has to be callable itself, as it is invoked without a test.
F2FileManager::F2FileManager(ManagerProvider researchManager) : researchManager_(std::move(researchManager)) {}

void F2FileManager::addResearchManagerDelegate(const std::shared_ptr<KXAResearchManagerDelegate>& delegate) const {
    // Nothing is remembered when there is no manager: a delegate passed in then has to be added
    // again once one exists.
    if (const auto manager = researchManager_()) manager->addResearchManagerDelegate(delegate);
}

void F2FileManager::removeResearchManagerDelegate(const std::shared_ptr<KXAResearchManagerDelegate>& delegate) const {
    if (const auto manager = researchManager_()) manager->removeResearchManagerDelegate(delegate);
}

// Static, so sizes can be formatted without a manager.
std::string F2FileManager::formattedSize(std::uint64_t bytes) { return KXAResearchManager::formattedSize(bytes); }

std::uint64_t F2FileManager::totalSizeOfItemsInList(const Documents& list) {
    std::uint64_t total = 0;
    // Null entries are skipped: sizes of 300 and 200 with a null between them give 500.
    for (const auto& document : list)
        if (document) total += document->localFileSize();
    return total;
}

void F2FileManager::queueDocument(const std::shared_ptr<KXAResearchDocument>& document) const {
    // Without a manager the request is dropped, not kept for later, and the caller gets no sign of
    // it.
    if (const auto manager = researchManager_()) manager->queueDocument(document);
}

void F2FileManager::dequeueDocument(const std::shared_ptr<KXAResearchDocument>& document) const {
    if (const auto manager = researchManager_()) manager->unqueueDocument(document);
}

void F2FileManager::retryFailedDocument(const std::shared_ptr<KXAResearchDocument>& document) const {
    if (const auto manager = researchManager_()) manager->retryFailedDocument(document);
}

void F2FileManager::deleteDocument(const std::shared_ptr<KXAResearchDocument>& document) const {
    if (const auto manager = researchManager_()) manager->deleteDocument(document);
}

void F2FileManager::addDocumentObserver(const std::shared_ptr<KXAResearchDocumentObserver>& observer,
                                        const std::string& documentId) const {
    if (const auto manager = researchManager_()) manager->addDocumentObserver(observer, documentId);
}

void F2FileManager::removeDocumentObserver(const std::shared_ptr<KXAResearchDocumentObserver>& observer,
                                           const std::string& documentId) const {
    if (const auto manager = researchManager_()) manager->removeDocumentObserver(observer, documentId);
}

// Null means either that there is no manager or that it returned no document; the caller cannot
// tell which.
std::shared_ptr<KXAResearchDocument> F2FileManager::findDocumentForID(const std::string& documentId) const {
    const auto manager = researchManager_();
    return manager ? manager->findDocumentForID(documentId) : nullptr;
}

// All three arguments are strings, so a swapped pair still compiles; keep the order id,
// descriptor, display name.
std::shared_ptr<KXAResearchDocument> F2FileManager::createDocumentForFileDocumentId(const std::string& documentId,
                                                                                    const std::string& descriptor,
                                                                                    const std::string& displayName) const {
    const auto manager = researchManager_();
    return manager ? manager->createDocumentForFileDocumentId(documentId, descriptor, displayName) : nullptr;
}

F2FileManager::Documents F2FileManager::downloadQueueItems() const {
    const auto manager = researchManager_();
    return manager ? manager->downloadQueue() : Documents{};
}

std::shared_ptr<KXAResearchDocument> F2FileManager::currentDownload() const {
    const auto queue = downloadQueueItems();
    // The front of the queue is taken to be the current download. The returned pointer shares
    // ownership, so it outlives the local queue.
    return queue.empty() ? nullptr : queue.front();
}

F2FileManager::Documents F2FileManager::failedItems() const {
    const auto manager = researchManager_();
    return manager ? manager->failedItems() : Documents{};
}

F2FileManager::Documents F2FileManager::downloadedResearchItems() const {
    Documents research;
    if (const auto manager = researchManager_())
        for (const auto& document : manager->downloadedResearchItems())
            if (document && !KXAResearchManager::documentIsFromFILE(*document)) research.push_back(document);
    return research;
}

F2FileManager::Documents F2FileManager::downloadedMsgAndFileItems() const {
    const auto manager = researchManager_();
    if (!manager) return {};
    // A copy of its own, because the loop below appends to it.
    Documents items = manager->downloadedMsgItems();
    // Adds the FILE documents that are not in the list yet. The search compares pointers, not ids.
    // With message items A and B, and research items B, C and D of which B and C are from FILE,
    // the result is A, B, C.
    for (const auto& document : manager->downloadedResearchItems())
        if (document && KXAResearchManager::documentIsFromFILE(*document) &&
            std::find(items.begin(), items.end(), document) == items.end())
            items.push_back(document);
    return items;
}

// Filters the combined list rather than the manager's message items, so an attachment that is also
// from FILE appears here and in downloadedFileItems() alike.
F2FileManager::Documents F2FileManager::downloadedMsgItems() const {
    Documents items;
    for (const auto& document : downloadedMsgAndFileItems())
        if (document && KXAResearchManager::documentIsMessageAttachment(*document)) items.push_back(document);
    return items;
}

// Starting from the combined list also catches FILE documents that the manager holds among its
// message items.
F2FileManager::Documents F2FileManager::downloadedFileItems() const {
    Documents items;
    for (const auto& document : downloadedMsgAndFileItems())
        if (document && KXAResearchManager::documentIsFromFILE(*document)) items.push_back(document);
    return items;
}

bool F2FileManager::sessionActive() const {
    const auto manager = researchManager_();
    // Any state other than established counts as inactive, and the null test has to come first.
    return manager && manager->sessionState() == KXAResearchManager::kSessionEstablished;
}
