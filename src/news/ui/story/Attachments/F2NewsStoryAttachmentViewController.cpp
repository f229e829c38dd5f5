/*
 * Runs the tile of one story attachment: it shows the document's download state and picks the
 * action for a tap from that state. initWithName ties the parts together, first the tap, then the
 * observer, then the document id. A tap does not redraw the tile; it queues or retries the
 * download, or asks the delegate to open the file, and the tile changes when the download
 * controller reports a new state. The user context is held weakly, and without it downloads are
 * neither queued, retried nor saved.
 */
#include "src/news/ui/story/Attachments/F2NewsStoryAttachmentViewController.h"

#include <filesystem>

#include "platform/ui/Label.h"
#include "src/dataservices/news/F2DocumentDownloadController.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/news/ui/story/Attachments/F2NewsStoryAttachmentViews.h"
#include "src/shell/User/F2UserContext.h"

namespace {

// The file's extension without its dot ("pdf"); empty for none.
std::string attachmentFileExtension(const std::string& filename) {
    // Only the last part counts: "report.final.pdf" gives "pdf". A name such as ".pdf" has no
    // extension by the rules of std::filesystem, so it gives an empty string.
    std::string extension = std::filesystem::path(filename).extension().string();
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    return extension;
}

}  // namespace

std::shared_ptr<F2NewsStoryAttachmentViewController> F2NewsStoryAttachmentViewController::initWithName(
    const std::string& name, const std::shared_ptr<KXAResearchDocument>& document, const std::shared_ptr<F2UserContext>& userContext) {
    auto controller = std::make_shared<F2NewsStoryAttachmentViewController>(userContext, name);
    // The controller owns the view and the view owns the action, so the action holds the
    // controller weakly to avoid a circle that would keep both alive.
    std::weak_ptr<platform::Object> weak = controller;
    controller->attachmentView_->addAction(platform::ui::ControlEvents::TouchUpInside,
                                           [weak](platform::ui::Control&, const platform::ui::Event*) {
                                               auto self = std::static_pointer_cast<F2NewsStoryAttachmentViewController>(weak.lock());
                                               if (self) self->didTapDocument();
                                           });
    // Without a user context the download controller is created with a null manager.
    controller->downloadController_ = F2DocumentDownloadController::create(userContext ? userContext->researchManager() : nullptr);
    // Observing first, so the state found for the document reaches the tile.
    controller->downloadController_->addObserver(controller);
    // With no document the id stays unset, and the tile shows just the name.
    if (document) controller->downloadController_->setDocumentId(document->documentId);
    return controller;
}

// Leaves the download controller unset. documentId and didTapDocument use it unchecked, so
// instances have to come from initWithName.
F2NewsStoryAttachmentViewController::F2NewsStoryAttachmentViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                         const std::string& name)
    : userContext_(userContext), attachmentView_(F2NewsStoryAttachmentView::create()) {
    attachmentView_->nameLabel()->setText(name);
}

const std::string& F2NewsStoryAttachmentViewController::documentId() const { return downloadController_->documentId(); }

void F2NewsStoryAttachmentViewController::didTapDocument() {
    // Looked up at each tap, as the context may have gone since the tile was made; the manager is
    // then null and the queue and retry branches do nothing.
    auto context = userContext_.lock();
    auto manager = context ? context->researchManager() : nullptr;
    auto document = downloadController_->document();
    switch (downloadController_->state()) {
        case F2DocumentDownloadController::kStateComplete:
            if (auto delegate = delegate_.lock()) delegate->openDocument(document);
            break;
        case F2DocumentDownloadController::kStateNone:
            if (manager && document) manager->queueDocument(document);
            break;
        case F2DocumentDownloadController::kStateFailed:
            if (manager && document) manager->retryFailedDocument(document);
            break;
        default:
            break;  // in progress
    }
}

void F2NewsStoryAttachmentViewController::documentControllerDidChangeState(F2DocumentDownloadController& controller) {
    const auto document = controller.document();
    switch (controller.state()) {
        case F2DocumentDownloadController::kStateComplete:
            // Has to come before the icon is set, since the icon is chosen from the file name that
            // this call may change.
            if (document) fitFileNameToType(*document);
            attachmentView_->setDownloaded(document ? attachmentFileExtension(document->filename) : std::string());
            break;
        case F2DocumentDownloadController::kStateFailed:
            // Called unsupported only when the type is known and cannot be shown. An empty MIME
            // type says nothing about the file, so it counts as a plain failure, as does a missing
            // document.
            if (document && !document->mimeType.empty() && !document->isSupportedDocument()) {
                attachmentView_->setUnsuported();
            } else {
                attachmentView_->setDownloadFailed();
            }
            break;
        case F2DocumentDownloadController::kStateNone:
            attachmentView_->setIconForExtension({});
            break;
        // The remaining states are shown as a download in progress, matching the tap handler,
        // which ignores taps in them.
        default:
            attachmentView_->setDownloading();
            break;
    }
}

void F2NewsStoryAttachmentViewController::fitFileNameToType(KXAResearchDocument& document) {
    // A story document is named after its id, without an extension, and the document viewer
    // and the icon tell a file's type by its extension: the downloaded file takes the one of its
    // type (once; a file that already fits is left as it is).
    if (!document.hackMsgAttachmentExtension()) return;
    auto context = userContext_.lock();
    if (auto manager = context ? context->researchManager() : nullptr) {
        // Saves the manager's own entry, found by id, and not the reference passed in; if the
        // manager does not hold the document, nothing is saved.
        if (auto held = manager->findDocumentForID(document.documentId)) manager->saveDocument(held);
    }
}

void F2NewsStoryAttachmentViewController::updateName(const std::string& name) {
    attachmentView_->nameLabel()->setText(name);
    // A new name may need a different amount of room, so the tile is asked to lay itself out
    // again.
    attachmentView_->setNeedsLayout();
}
