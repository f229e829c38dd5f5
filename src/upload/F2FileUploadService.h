#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/upload/F2FileDocument.h"
#include "src/upload/F2FileUploadDocument.h"
#include "src/upload/F2FileUploadDocumentLink.h"

class F2FileNotifications;
class F2FileUploadServiceSettings;
class F2FileUploadServiceStore;
class F2Observers;
class KXATarvoPrefManager;
class TarvoWidebandTransport;

// The signed-in user's uploads: the documents saved by the last run, one per URL, each given the
// secure upload channel and the size limit. Made at the message-service level, wiped at log-off.
// Used from the main thread (registration is safe from any thread).
class F2FileUploadService {
public:
    // None without a channel.
    static std::shared_ptr<F2FileUploadService> fileUploadServiceWithWidebandTransport(
        const std::shared_ptr<TarvoWidebandTransport>& transport, const std::shared_ptr<KXATarvoPrefManager>& prefManager);
    virtual ~F2FileUploadService();

    // The document kept for `url` as it is (the link is not added); else a new one with that
    // link, registered.
    virtual std::shared_ptr<F2FileUploadDocument> findOrCreateUploadDocumentFromURL(
        const std::string& url, std::shared_ptr<const F2FileUploadDocumentLink> link);
    // Gives the document the channel and the current limit and keeps it when it has a link.
    void registerDocument(const std::shared_ptr<F2FileUploadDocument>& document);
    std::vector<std::shared_ptr<F2FileUploadDocument>> currentUploadDocuments() const;
    // Observers of the saved list (platform objects adopting F2UploadedFilesObserver), weak.
    const std::shared_ptr<F2Observers>& observers() const { return observers_; }
    const std::shared_ptr<F2FileUploadServiceSettings>& settings() const { return settings_; }
    // The file-upload notification poster, made with the service, for other features.
    const std::shared_ptr<F2FileNotifications>& notifications() const { return notifications_; }
    static std::shared_ptr<F2FileNotifications> fileNotifications();
    const std::shared_ptr<F2FileUploadServiceStore>& store() const { return store_; }
    // The user's session ends (log-off or quit): nothing the channel still reports reaches a
    // document, and nothing is saved any more, so a wipe that follows stays whole. The channel
    // keeps its requests for the next run.
    void stop();
    // Forgets the saved list.
    static void wipe();

protected:
    // For test doubles.
    F2FileUploadService();

private:
    F2FileUploadService(const std::shared_ptr<TarvoWidebandTransport>& transport,
                        const std::shared_ptr<KXATarvoPrefManager>& prefManager);

    std::shared_ptr<F2Observers> observers_;
    std::shared_ptr<F2FileUploadServiceSettings> settings_;
    std::shared_ptr<F2FileNotifications> notifications_;
    std::weak_ptr<TarvoWidebandTransport> widebandTransport_;
    std::shared_ptr<F2FileUploadServiceStore> store_;
};
