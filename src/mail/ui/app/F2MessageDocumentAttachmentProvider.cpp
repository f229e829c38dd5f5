/*
 * Turns a document into a compose segue in one of two ways. A stored document is wrapped as a file
 * document, converted to a draft record and attached by reference, while a local file is handed
 * over by URL for upload. Both end in the same `F2MessageSegue` call; the upload path first checks
 * the user context and its upload service, and otherwise answers with a segue that just shows the
 * not-available notice.
 */
#include "src/mail/ui/app/F2MessageDocumentAttachmentProvider.h"

#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/mail/Message/Model/F2DraftMessageRecords.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/upload/F2FileUploadService.h"

namespace {

// A stored document seen as a file of the user's server files.
class ResearchDocumentFile : public F2FileDocument {
public:
    // Keeps a reference, so the document must outlive this object; it is used only as a temporary
    // inside one call.
    explicit ResearchDocumentFile(const KXAResearchDocument& document) : document_(document) {}
    std::string displayName() const override { return document_.headline; }
    std::string documentId() const override { return document_.documentId; }
    std::int64_t totalSize() const override { return document_.totalSize; }

private:
    const KXAResearchDocument& document_;
};

std::shared_ptr<F2Segue> notAvailableSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameMessage);
    segue->setRequiresAppStack(false);
    segue->setPerform([](F2Segue&) { F2MessageListHooks::showNotAvailable(); });
    return segue;
}

}  // namespace

std::shared_ptr<F2Segue> F2MessageDocumentAttachmentProvider::composeSegueWithFileDocument(
    const std::shared_ptr<KXAResearchDocument>& document) {
    if (!document) return nullptr;
    const auto record = F2MessageFileAttachment::fromFileDocument(ResearchDocumentFile(*document));
    // No file URL is passed here: the record in the last argument is what carries the document.
    return F2MessageSegue::composeUsingDefaultMessageManagerWithRecipient(nullptr, std::nullopt, std::nullopt, nullptr, {}, true,
                                                                          std::nullopt, {record});
}

std::shared_ptr<F2Segue> F2MessageDocumentAttachmentProvider::composeSegueUploadingAttachment(const std::string& fileUrl,
                                                                                              const std::string& displayName) {
    // The context is held weakly, so it may be gone by now; that counts as having no upload
    // service.
    const auto context = userContext_.lock();
    if (!context || !context->fileUploadService() || fileUrl.empty()) return notAvailableSegue();
    // The viewer's downloaded file stays where it is.
    return F2MessageSegue::composeUsingDefaultMessageManagerWithRecipient(nullptr, std::nullopt, std::nullopt, nullptr, fileUrl,
                                                                          false, displayName, {});
}
