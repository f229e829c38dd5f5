/*
 * Rebuilds the upload documents from the saved dictionary when the store is created, and
 * afterwards turns each change into a rewrite of that whole dictionary and a notice to the
 * observers. Adding, updating and forgetting share one path: addOrUpdateDocument chooses by the
 * document's links, then persist saves. The map, the stop flag and the writes made by persist
 * share one mutex; the observers are told after persist has released it.
 */
#include "src/upload/F2FileUploadServiceStore.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/theme/core/Observers/F2Observers.h"
#include "src/upload/F2FileUploadDestination.h"
#include "src/upload/F2FileUploadDocument.h"
#include "src/upload/F2UploadedFilesObserver.h"

std::shared_ptr<F2FileUploadServiceStore> F2FileUploadServiceStore::create(std::weak_ptr<F2Observers> observers) {
    auto store = std::shared_ptr<F2FileUploadServiceStore>(new F2FileUploadServiceStore(std::move(observers)));
    // Loading hands shared_from_this() to the documents, which works only once a shared_ptr owns
    // the store, so it cannot run in the constructor.
    store->load();
    return store;
}

void F2FileUploadServiceStore::load() {
    const auto saved = platform::UserDefaults::standard().dictionary(kDefaultsKey);
    if (!saved) return;
    std::vector<std::shared_ptr<F2FileUploadDocument>> loaded;
    {
        std::lock_guard lock(documentsMutex_);
        for (const auto& [key, value] : *saved) {
            auto document = F2FileUploadDocument::fromJSONObject(platform::JsonSerialization::toJsonCpp(value));
            if (!document) {
                KXLOG_WARN(KXConsoleCategory::MESSAGE, "F2FileUploadServiceStore load skipped an unreadable upload");
                continue;
            }
            document->setPersistance(shared_from_this());
            // The key is the document's own URL, not the saved key; of two entries with the same
            // URL the later one stays.
            documentsKeyedByURL_[document->url()] = document;
            loaded.push_back(std::move(document));
        }
    }
    // Uploads into the files app's folders do not survive a restart; mail's do.
    for (const auto& document : loaded)
        for (const auto& link : document->links())
            if (dynamic_cast<const F2FileUploadDestination*>(link.get())) document->removeLinkInPlace(*link);
    // Links of features not in this build were skipped: documents left with none go too.
    bool forgot = false;
    {
        std::lock_guard lock(documentsMutex_);
        for (auto it = documentsKeyedByURL_.begin(); it != documentsKeyedByURL_.end();)
            if (it->second->links().empty()) {
                it = documentsKeyedByURL_.erase(it);
                forgot = true;
            } else {
                ++it;
            }
    }
    // A load that drops no document neither writes nor sends a notice from here.
    if (forgot) persist();
}

std::vector<std::shared_ptr<F2FileUploadDocument>> F2FileUploadServiceStore::allDocuments() const {
    std::lock_guard lock(documentsMutex_);
    std::vector<std::shared_ptr<F2FileUploadDocument>> documents;
    documents.reserve(documentsKeyedByURL_.size());
    for (const auto& [url, document] : documentsKeyedByURL_) documents.push_back(document);
    return documents;
}

std::shared_ptr<F2FileUploadDocument> F2FileUploadServiceStore::documentForURL(const std::string& url) const {
    std::lock_guard lock(documentsMutex_);
    const auto it = documentsKeyedByURL_.find(url);
    return it == documentsKeyedByURL_.end() ? nullptr : it->second;
}

void F2FileUploadServiceStore::addOrUpdateDocument(const std::shared_ptr<F2FileUploadDocument>& document) {
    if (!document) return;
    {
        std::lock_guard lock(documentsMutex_);
        // A document whose last link is gone is handed in the same way and taken out here, so
        // callers need no separate removal.
        if (!document->links().empty()) {
            document->setPersistance(shared_from_this());
            documentsKeyedByURL_[document->url()] = document;
        } else {
            documentsKeyedByURL_.erase(document->url());
        }
    }
    persist();
}

// Takes the mutex, so a save already running finishes first. After that persist returns before
// both the write and the notice, while the map still accepts changes.
void F2FileUploadServiceStore::stop() {
    std::lock_guard lock(documentsMutex_);
    stopped_ = true;
}

void F2FileUploadServiceStore::persist() {
    std::vector<std::shared_ptr<F2FileUploadDocument>> documents;
    {
        std::lock_guard lock(documentsMutex_);
        if (stopped_) return;
        platform::Value::Dictionary saved;
        for (const auto& [url, document] : documentsKeyedByURL_) {
            saved[url] = platform::JsonSerialization::fromJsonCpp(document->jsonObject());
            documents.push_back(document);
        }
        auto& defaults = platform::UserDefaults::standard();
        // Written while the mutex is held, so two threads cannot save their lists in the wrong
        // order.
        defaults.set(kDefaultsKey, platform::Value(std::move(saved)));
        defaults.synchronize();
    }
    // The files screens follow the list on the main thread.
    const auto tell = [observers = observers_, documents] {
        if (const auto list = observers.lock())
            list->performSelector(&F2UploadedFilesObserver::filesWereUploaded, documents);
    };
    if (platform::isMainThread())
        tell();
    else
        platform::dispatch::Queue::main()->async(tell);
}

// Works on the defaults alone: a live store keeps its documents and writes them again at its next
// persist, unless stop() was called before.
void F2FileUploadServiceStore::wipe() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.remove(kDefaultsKey);
    defaults.synchronize();
}
