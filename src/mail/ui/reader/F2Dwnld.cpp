/*
 * Carries one download from choosing a document record to the delegate call. The factory has the
 * constructor find or create the record, starts observing its document id, and then either posts a
 * report for a complete record or queues an incomplete one. Both ways end in
 * researchDownloadDidFinish, which hands the file path to the delegate. The destructor takes the
 * record off the queue and ends the observation.
 */
#include "src/mail/ui/reader/F2Dwnld.h"

#include <filesystem>
#include <system_error>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Error.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"

// Defined only in this source file, so other code can name the type but cannot make one, while
// make_shared still reaches the public constructor.
struct F2Dwnld::Passkey {};

std::shared_ptr<F2Dwnld> F2Dwnld::initWithResearchManger(std::shared_ptr<KXAResearchManager> researchManager,
                                                         std::shared_ptr<KXAMessageAttachment> attachment) {
    // The constructor and destructor dereference the document id unchecked, so an absent id has to
    // be turned away before anything is built.
    if (!researchManager || !attachment || !attachment->documentId() || attachment->documentId()->empty()) return nullptr;
    auto made = std::make_shared<F2Dwnld>(Passkey{}, std::move(researchManager), std::move(attachment));
    if (!made->m_document) return nullptr;
    // Observing starts before queueing, so a result reported during queueDocument is heard too.
    made->m_researchManager->addDocumentObserver(made, *made->m_attachment->documentId());
    if (made->m_document->complete) {
        // The delegate is given after creation: the stored file is reported a turn later.
        std::weak_ptr<F2Dwnld> weak = made;
        platform::dispatch::Queue::main()->async([weak] {
            if (auto self = weak.lock()) self->researchDownloadDidFinish(self->m_document);
        });
    } else {
        made->m_researchManager->queueDocument(made->m_document);
    }
    return made;
}

F2Dwnld::F2Dwnld(const Passkey&, std::shared_ptr<KXAResearchManager> researchManager, std::shared_ptr<KXAMessageAttachment> attachment)
    : m_researchManager(std::move(researchManager)), m_attachment(std::move(attachment)) {
    // A picture shown before is taken from the downloader's store; each new record would keep
    // another copy of the file.
    const auto& documentId = *m_attachment->documentId();
    // The lookup goes by descriptor, so the document id is compared as well before a record is
    // reused.
    if (auto stored = m_researchManager->findDocumentForDescriptor(m_attachment->descriptor());
        stored && stored->documentId == documentId && stored->complete && !stored->fileDeleted) {
        // With an error code, a failed file check does not throw; it falls through to a new
        // record.
        std::error_code error;
        if (std::filesystem::is_regular_file(stored->fullPath(), error)) {
            m_document = std::move(stored);
            return;
        }
    }
    m_document = m_researchManager->createDocumentForMsgDocumentId(documentId, m_attachment->descriptor(), m_attachment->displayableName());
}

F2Dwnld::~F2Dwnld() {
    if (!m_document) return;
    m_researchManager->unqueueDocument(m_document);
    // shared_from_this no longer works during destruction, so the observer is named by its raw
    // base pointer.
    m_researchManager->removeDocumentObserver(static_cast<const KXAResearchDocumentObserver*>(this), *m_attachment->documentId());
}

void F2Dwnld::researchDownloadDidFinish(const std::shared_ptr<KXAResearchDocument>& document) {
    // Other records of the same document id are told too; only this download's own counts.
    if (document != m_document) return;
    if (auto delegate = m_delegate.lock())
        delegate->downloadComplete(document->fullPath(), m_attachment->descriptor(), m_attachment->imageContentId().value_or(""));
}

void F2Dwnld::researchDownload(const std::shared_ptr<KXAResearchDocument>& document, const platform::Error& error) {
    if (document != m_document) return;
    KXLOG_ERROR(KXConsoleCategory::MESSAGE, "Error downloading %s", error.description().c_str());
}
