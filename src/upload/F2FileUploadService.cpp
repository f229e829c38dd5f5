/*
 * Keeps the upload documents in a store and equips them with the transport and the size limit.
 * Construction does this for the documents the store already holds; later ones pass through
 * registerDocument. The transport is held weakly, so the service does not keep it alive. At the
 * end of a session, stop comes first and the static wipe after it, which removes the saved list
 * and the folder of reserved files.
 */
#include "src/upload/F2FileUploadService.h"

#include <filesystem>

#include "src/upload/F2FileNotifications.h"
#include "src/upload/F2FileUploadDocumentBuilder.h"
#include "src/theme/core/Observers/F2Observers.h"
#include "src/upload/F2FileUploadServiceSettings.h"
#include "src/upload/F2FileUploadServiceStore.h"
#include "src/upload/F2FileUploadSession.h"
#include "src/upload/TarvoWidebandTransport.h"

std::shared_ptr<F2FileUploadService> F2FileUploadService::fileUploadServiceWithWidebandTransport(
    const std::shared_ptr<TarvoWidebandTransport>& transport, const std::shared_ptr<KXATarvoPrefManager>& prefManager) {
    if (!transport) return nullptr;
    // Uses new because make_shared cannot reach the private constructor.
    return std::shared_ptr<F2FileUploadService>(new F2FileUploadService(transport, prefManager));
}

// Leaves store_ and settings_ null, which is why the methods that use them check store_ first.
F2FileUploadService::F2FileUploadService() = default;

std::shared_ptr<F2FileNotifications> F2FileUploadService::fileNotifications() { return std::make_shared<F2FileNotifications>(); }

F2FileUploadService::F2FileUploadService(const std::shared_ptr<TarvoWidebandTransport>& transport,
                                         const std::shared_ptr<KXATarvoPrefManager>& prefManager)
    : observers_(std::make_shared<F2Observers>()),
      settings_(std::make_shared<F2FileUploadServiceSettings>(prefManager)),
      notifications_(fileNotifications()),
      widebandTransport_(transport) {
    store_ = F2FileUploadServiceStore::create(observers_);
    const auto limit = settings_->maxSize();
    for (const auto& document : store_->allDocuments()) {
        document->setWidebandTransport(transport);
        document->setMaxSize(limit);
    }
}

F2FileUploadService::~F2FileUploadService() = default;

std::shared_ptr<F2FileUploadDocument> F2FileUploadService::findOrCreateUploadDocumentFromURL(
    const std::string& url, std::shared_ptr<const F2FileUploadDocumentLink> link) {
    if (!store_) return nullptr;
    // Looked up first so that one URL keeps one document.
    if (auto document = store_->documentForURL(url)) return document;
    auto document = F2FileUploadDocument::documentFromURL(url, std::move(link));
    registerDocument(document);
    return document;
}

void F2FileUploadService::registerDocument(const std::shared_ptr<F2FileUploadDocument>& document) {
    if (!document || !store_) return;
    // Equipped before being stored, so whoever the store tells about the document finds it
    // complete. The channel is null if the transport has gone. The limit is read anew at each
    // registration.
    document->setWidebandTransport(widebandTransport_.lock());
    document->setMaxSize(settings_->maxSize());
    store_->addOrUpdateDocument(document);
}

std::vector<std::shared_ptr<F2FileUploadDocument>> F2FileUploadService::currentUploadDocuments() const {
    return store_ ? store_->allDocuments() : std::vector<std::shared_ptr<F2FileUploadDocument>>{};
}

void F2FileUploadService::stop() {
    if (!store_) return;
    // The store stops before the sessions are detached, so nothing is saved while that goes on.
    store_->stop();
    for (const auto& document : store_->allDocuments()) {
        if (const auto& session = document->session()) session->setDelegate({});
    }
}

void F2FileUploadService::wipe() {
    F2FileUploadServiceStore::wipe();
    std::error_code error;
    // Takes reserved files with it, even those not uploaded yet. A missing folder is no error, and
    // a failure is dropped rather than thrown.
    std::filesystem::remove_all(F2FileUploadDocumentPersistedDataBuilder::uploadFolder(), error);
}
