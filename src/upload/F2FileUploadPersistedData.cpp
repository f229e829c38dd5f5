/*
 * Puts off producing a document's content until a session is first wanted. createSession runs the
 * writer on a background queue, returns to the main queue, drops the writer and goes on with the
 * base class's session. Whether a writer is present therefore records whether the file still has
 * to be filled.
 */
#include "src/upload/F2FileUploadPersistedData.h"

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<F2FileUploadPersistedData> F2FileUploadPersistedData::create(std::string fileUrl,
                                                                           std::shared_ptr<const F2FileUploadDocumentLink> link,
                                                                           Writer writer, std::string mimeType) {
    std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links;
    if (link) links.push_back(std::move(link));
    auto document = std::make_shared<F2FileUploadPersistedData>(std::move(fileUrl), std::move(links));
    // Set without the mutex, since no other thread can know the new document yet.
    document->writer_ = std::move(writer);
    document->setMimeType(std::move(mimeType));
    return document;
}

F2FileUploadPersistedData::F2FileUploadPersistedData(std::string fileUrl,
                                                     std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links)
    : F2FileUploadDocument(std::move(fileUrl), std::move(links)) {}

bool F2FileUploadPersistedData::hasWriter() const {
    std::lock_guard lock(writerMutex_);
    return static_cast<bool>(writer_);
}

void F2FileUploadPersistedData::createSession(SessionCompletion completion) {
    Writer writer;
    {
        std::lock_guard lock(writerMutex_);
        // Copied, so the writer runs without the lock and hasWriter never waits for a long write.
        // The member itself stays set until the write has succeeded.
        writer = writer_;
    }
    if (!writer) return F2FileUploadDocument::createSession(std::move(completion));
    const auto path = confinedFilePath(url());
    platform::dispatch::Queue::global(platform::dispatch::Priority::Background)
        ->async([weak = std::weak_ptr<F2FileUploadDocument>(shared_from_this()), writer = std::move(writer), path,
                 completion = std::move(completion)]() mutable {
            // Without a path the writer is not called, and the write counts as failed.
            const bool written = path && writer(*path);
            platform::dispatch::Queue::main()->async([weak, written, completion = std::move(completion)]() mutable {
                const auto self = std::static_pointer_cast<F2FileUploadPersistedData>(weak.lock());
                // Only a weak reference crosses the queues, so the document may be released during
                // the write; the completion is then not called.
                if (!self) return;
                if (!written) {
                    KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s createSession writer failed", self->description().c_str());
                    // The writer is still in place, so a later createSession tries the write
                    // again.
                    completion(nullptr);
                    return;
                }
                {
                    std::lock_guard lock(self->writerMutex_);
                    // Cleared before the session is made, so later sessions upload the file as it
                    // stands instead of writing it again.
                    self->writer_ = nullptr;
                }
                self->F2FileUploadDocument::createSession(std::move(completion));
            });
        });
}
