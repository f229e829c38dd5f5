#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/upload/F2FileUploadDocumentPersistance.h"

class F2FileUploadDocument;
class F2Observers;

// The user's upload documents keyed by URL, saved whole in the user default
// "F2FileUploadServiceStore" after every change; only documents with a link are kept. Loading
// drops every link to a files-app folder, so only mail's uploads survive a restart. Safe from any
// thread (a builder registers on its file queue).
class F2FileUploadServiceStore : public F2FileUploadDocumentPersistance,
                                 public std::enable_shared_from_this<F2FileUploadServiceStore> {
public:
    static constexpr const char* kDefaultsKey = "F2FileUploadServiceStore";
    // Made and loaded.
    static std::shared_ptr<F2FileUploadServiceStore> create(std::weak_ptr<F2Observers> observers);

    std::vector<std::shared_ptr<F2FileUploadDocument>> allDocuments() const;
    std::shared_ptr<F2FileUploadDocument> documentForURL(const std::string& url) const;
    void addOrUpdateDocument(const std::shared_ptr<F2FileUploadDocument>& document) override;
    void persist();
    // From now on nothing is saved: the user's session is ending and its wipe may come next.
    void stop();
    // Forgets the saved list.
    static void wipe();

private:
    explicit F2FileUploadServiceStore(std::weak_ptr<F2Observers> observers) : observers_(std::move(observers)) {}
    void load();

    std::weak_ptr<F2Observers> observers_;
    mutable std::recursive_mutex documentsMutex_;  // guards documentsKeyedByURL_ and the saved list
    std::map<std::string, std::shared_ptr<F2FileUploadDocument>> documentsKeyedByURL_;
    bool stopped_ = false;
};
