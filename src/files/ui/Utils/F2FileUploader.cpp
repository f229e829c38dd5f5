/*
 * Takes one document through two steps: the upload of its data, then a request that enters the
 * uploaded file in FILE under a name and folder. start() observes the document, whose callbacks
 * drive the first step; its success sends the request, whose answer shows a toast, tells the
 * delegate and ends the observation. A failed upload goes to the delegate without a toast. While
 * it observes, the uploader is held by the document, so its creator need not keep it.
 */
#include "src/files/ui/Utils/F2FileUploader.h"

#include "src/files/F2FileRequest.h"
#include "src/files/ui/App/F2FileApp.h"
#include "src/files/ui/App/F2FileSegue.h"
#include "src/files/ui/ViewControllers/F2FileToastNotification.h"
#include "src/files/ui/ViewControllers/F2FileUploaderDelegate.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"
#include "src/theme/core/Observers/F2Observers.h"
#include "src/upload/F2FileHash.h"
#include "src/upload/F2FileUploadDocument.h"
#include "src/upload/F2FileUploadResponse.h"

std::shared_ptr<F2FileUploader> F2FileUploader::create(const std::shared_ptr<F2UserContext>& userContext,
                                                       std::shared_ptr<F2FileUploadDocument> document, std::optional<std::string> folder,
                                                       std::weak_ptr<F2FileUploaderDelegate> delegate) {
    return std::make_shared<F2FileUploader>(userContext, std::move(document), std::move(folder), std::move(delegate));
}

F2FileUploader::F2FileUploader(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2FileUploadDocument> document,
                               std::optional<std::string> folder, std::weak_ptr<F2FileUploaderDelegate> delegate)
    : m_document(std::move(document)), m_folder(std::move(folder)), m_delegate(std::move(delegate)), m_userContext(userContext) {}

void F2FileUploader::start() {
    if (!m_document) return;
    // Observing comes before the start, so that nothing the document reports from within start()
    // is missed.
    addObservers();
    m_document->start();
}

void F2FileUploader::addObservers() {
    // This closes a cycle on purpose: the uploader owns the document and the document now owns the
    // uploader. removeObservers() breaks it, so each path that ends the work has to call that, or
    // both stay in memory.
    m_document->addStrongRef(shared_from_this());
    m_document->observers().addObserver(shared_from_this());
}

void F2FileUploader::removeObservers() {
    // The document's strong reference may be the last one: keep this object alive to the end.
    const auto self = shared_from_this();
    m_document->observers().removeObserver(this);
    m_document->removeStrongRef(static_cast<const platform::Object*>(this));
}

void F2FileUploader::fileUploadDidStart(F2FileUploadDocument& document) {
    if (auto delegate = m_delegate.lock()) delegate->fileUploaderDidStart(document);
}

// The observation is not ended here. The request gets a weak delegate, so the document's strong
// reference is what keeps this object alive until the answer arrives.
void F2FileUploader::fileUploadDidSucceed(F2FileUploadDocument& document) {
    const auto response = document.response();
    const auto hash = document.fileHash();
    // A missing response is sent as an empty file name and node 0, a missing hash as two empty
    // strings; the folder is passed on even when it has no value.
    F2FileRequest::fileUploadRequestWithDelegate(
        std::weak_ptr<F2FileUploadRequestDelegate>(std::static_pointer_cast<F2FileUploader>(shared_from_this())),
        document.displayableName(), m_folder, response ? response->fileName().value_or("") : std::string(),
        response ? response->node().value_or(0) : 0, hash ? hash->hashValue() : std::string(),
        hash ? hash->hashFunction() : std::string());
}

void F2FileUploader::fileUploadDidFail(F2FileUploadDocument& document) {
    const auto self = shared_from_this();
    // A null error tells the delegate that the upload itself failed; a failure of the later
    // request comes with its error.
    if (auto delegate = m_delegate.lock()) delegate->fileUploaderError(nullptr, document);
    // A disconnected document keeps its observer, so that its later reports still arrive here. In
    // any other state the failure is final and the hold is given up.
    if (document.state() != F2FileUploadDocument::Disconnected) removeObservers();
}

void F2FileUploader::fileUploadRequestSuccess() {
    const auto self = shared_from_this();
    KXLOG_INFO(KXConsoleCategory::FILE, "File upload request to FILE <GO> succeeded.");
    enqueueFileResponseToastWithTitle(kUploadedTitle);
    if (auto delegate = m_delegate.lock()) delegate->fileUploaderSuccessForDocument(*m_document);
    // Comes last, after the toast and the delegate have used the document, because it gives up the
    // reference that may be keeping this object alive.
    removeObservers();
}

void F2FileUploader::fileUploadRequestError(const platform::Error& error) {
    const auto self = shared_from_this();
    KXLOG_INFO(KXConsoleCategory::FILE, "File upload request to FILE <GO> failed.");
    enqueueFileResponseToastWithTitle(kErrorTitle);
    if (auto delegate = m_delegate.lock()) delegate->fileUploaderError(&error, *m_document);
    removeObservers();
}

void F2FileUploader::enqueueFileResponseToastWithTitle(const std::string& title) {
    const auto context = m_userContext.lock();
    // The context is held weakly and may be gone when the answer comes; the toast is then dropped,
    // but the delegate is still told.
    if (!context || !context->toastQueue()) return;
    const auto app = std::dynamic_pointer_cast<F2FileApp>(context->appWithName(kF2AppNameFile));
    // The toast carries a segue that launches the File app, with the enabled flag as it is now; an
    // app that is not found counts as enabled.
    auto toast = F2FileToastNotification::create(F2FileSegue::launchSegue(app ? app->fileEnabled() : true));
    toast->setTitle(title);
    toast->setBodyText(m_document->displayableName());
    context->toastQueue()->enqueue(toast);
}
