/*
 * Takes an upload's name, size, type and bytes from the photo library instead of from a file. The
 * constructor looks the photo up for its name, and createSession() looks it up again on a
 * background queue, sends the fields to the main queue and hands the bytes to the base class's
 * continueWithBytes() for hashing and the size limit. Failures are answered with a null session on
 * the main queue.
 */
#include "src/upload/F2FileUploadAssetRepresentation.h"

#include "platform/foundation/UniformTypeIdentifiers.h"
#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"

F2FileUploadAssetRepresentation::F2FileUploadAssetRepresentation(std::string url,
                                                                 std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links)
    : F2FileUploadDocument(std::move(url), std::move(links)) {
    asset_ = platform::assets::PhotoLibrary::current().assetForURL(this->url());
    // Replaces the name that the base constructor took from the URL.
    if (asset_) setDisplayableName(asset_->fileName);
}

std::optional<platform::assets::Asset> F2FileUploadAssetRepresentation::assetRepresentation() const {
    std::lock_guard lock(assetMutex_);
    return asset_;
}

void F2FileUploadAssetRepresentation::createSession(SessionCompletion completion) {
    if (!widebandTransport()) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s createSession widebandTransport is nil", description().c_str());
        platform::dispatch::Queue::main()->async([completion = std::move(completion)] { completion(nullptr); });
        return;
    }
    platform::dispatch::Queue::global(platform::dispatch::Priority::Background)
        ->async([weak = weak_from_this(), url = url(), completion = std::move(completion)]() mutable {
            // Looked up afresh rather than taken from asset_, since the photo may have gone since
            // the constructor ran.
            const auto library = platform::assets::PhotoLibrary::current();
            const auto asset = library.assetForURL(url);
            const auto main = platform::dispatch::Queue::main();
            if (!asset) {
                KXLOG_ERROR(KXConsoleCategory::MESSAGE, "assetForURL:%s failed with error:%s", url.c_str(), "no such photo");
                main->async([completion = std::move(completion)] { completion(nullptr); });
                return;
            }
            // Queued before the slow read, so these fields are set before the block that
            // continueWithBytes() queues; that block then puts the real byte count over the
            // library's size.
            main->async([weak, asset = *asset] {
                const auto self = std::static_pointer_cast<F2FileUploadAssetRepresentation>(weak.lock());
                if (!self) return;
                {
                    std::lock_guard lock(self->assetMutex_);
                    self->asset_ = asset;
                }
                self->setDisplayableName(asset.fileName);
                self->setTotalSize(asset.size);
                self->setMimeType(platform::UniformTypeIdentifiers::preferredMIMEType(asset.uniformTypeIdentifier).value_or(std::string()));
            });
            auto bytes = library.bytes(*asset);
            // The document is held only from here on, so it may be released during the read; the
            // bytes are then dropped.
            const auto self = std::static_pointer_cast<F2FileUploadAssetRepresentation>(weak.lock());
            if (!self) return;
            if (!bytes || bytes->empty()) {
                KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s createSession failed to getBytes from ALAssetRepresentation error:%s",
                            self->description().c_str(), "cannot read the photo");
                main->async([completion = std::move(completion)] { completion(nullptr); });
                return;
            }
            self->continueWithBytes(std::move(*bytes), std::move(completion));
        });
}
