/*
 * Collects what an upload document needs and makes the document only when createDocument is
 * called. A builder for a URL asks the service for it directly on the caller's thread. A builder
 * for bytes or a writer first reserves an empty file on a serial queue, then moves to the main
 * queue to create the document and register it. The content is not written here: the writer is
 * handed to the document, which runs it when a session is created. The service is held weakly;
 * once it has gone, a URL gives no document, while a writer still gives one that is left
 * unregistered.
 */
#include "src/upload/F2FileUploadDocumentBuilder.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UniformTypeIdentifiers.h"
#include "platform/foundation/Url.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/upload/F2FileUploadPersistedData.h"
#include "src/upload/F2FileUploadService.h"

namespace {

// The file queue: every reservation runs on it, so two builders never get one file. Never
// destroyed, so a reservation in flight at exit finds it.
const std::shared_ptr<platform::dispatch::Queue>& createFileQueue() {
    static auto* queue = new std::shared_ptr<platform::dispatch::Queue>(
        platform::dispatch::Queue::serial("F2FileUploadDocument.s_createFileQueue"));
    return *queue;
}

}  // namespace

std::shared_ptr<F2FileUploadDocumentBuilder> F2FileUploadDocumentBuilder::fromURL(
    const std::string& url, const std::shared_ptr<F2FileUploadService>& uploadService,
    std::shared_ptr<const F2FileUploadDocumentLink> link) {
    auto builder = std::make_shared<F2FileUploadDocumentBuilder>(uploadService);
    builder->url_ = url;
    builder->link_ = std::move(link);
    return builder;
}

std::shared_ptr<F2FileUploadDocumentBuilder> F2FileUploadDocumentBuilder::fromData(
    platform::Data data, const std::string& type, const std::shared_ptr<F2FileUploadService>& uploadService,
    std::shared_ptr<const F2FileUploadDocumentLink> link) {
    // Moved into shared storage because std::function copies its callable: every copy of the
    // writer then points at one buffer instead of duplicating the bytes.
    auto bytes = std::make_shared<const platform::Data>(std::move(data));
    return fromWriter([bytes](const std::string& path) { return platform::FileManager::writeFileAtomically(path, *bytes); },
                      type, uploadService, std::move(link));
}

std::shared_ptr<F2FileUploadDocumentBuilder> F2FileUploadDocumentBuilder::fromWriter(
    Writer writer, const std::string& type, const std::shared_ptr<F2FileUploadService>& uploadService,
    std::shared_ptr<const F2FileUploadDocumentLink> link) {
    // The name is stamped here, so it carries the time the builder was made, however late
    // createDocument is called. A type without a MIME type gives an empty string.
    return std::make_shared<F2FileUploadDocumentPersistedDataBuilder>(
        uploadService, std::move(writer), generateFilenameWithType(type),
        platform::UniformTypeIdentifiers::preferredMIMEType(type).value_or(""), std::move(link));
}

std::string F2FileUploadDocumentBuilder::generateFilenameWithType(const std::string& type) {
    // Cut to whole seconds, so two names made for one type within the same second are equal;
    // doCreateFileWithName tells them apart with a counter.
    const auto seconds = static_cast<std::time_t>(platform::Clock::now().secondsSince1970);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Eight digits, an underscore and six digits take 15 characters plus the terminator, so 32
    // leaves room.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
    std::string name = text;
    if (const auto extension = platform::UniformTypeIdentifiers::preferredFilenameExtension(type)) name += "." + *extension;
    return name;
}

void F2FileUploadDocumentBuilder::createDocument(Completion completion) {
    // Locked once, so the service stays alive for the whole call. If it has gone, the completion
    // still runs, with a null document.
    const auto service = uploadService_.lock();
    auto document = service ? service->findOrCreateUploadDocumentFromURL(url_, link_) : nullptr;
    if (completion) completion(std::move(document));
}

F2FileUploadDocumentPersistedDataBuilder::F2FileUploadDocumentPersistedDataBuilder(
    std::weak_ptr<F2FileUploadService> uploadService, Writer writer, std::string filename, std::string mimeType,
    std::shared_ptr<const F2FileUploadDocumentLink> link)
    : F2FileUploadDocumentBuilder(std::move(uploadService)),
      writer_(std::move(writer)),
      filename_(std::move(filename)),
      mimeType_(std::move(mimeType)) {
    // link_ is a member of the base, whose constructor takes only the service, so it cannot be set
    // in the initializer list.
    link_ = std::move(link);
}

std::string F2FileUploadDocumentPersistedDataBuilder::uploadFolder() {
    return (platform::DeviceHome::current().documents() / "FileUpload").string();
}

void F2FileUploadDocumentPersistedDataBuilder::createFileWithName(
    const std::string& filename, std::function<void(std::optional<std::string> path)> completion) {
    // The name is captured by copy because the caller's reference may be gone by the time the
    // block runs.
    createFileQueue()->async([filename, completion = std::move(completion)] {
        auto path = doCreateFileWithName(filename);
        if (completion) completion(std::move(path));
    });
}

std::optional<std::string> F2FileUploadDocumentPersistedDataBuilder::doCreateFileWithName(const std::string& filename) {
    const std::filesystem::path folder = uploadFolder();
    // The name is ours (a time and a type's extension), but keep it one plain component.
    if (filename.empty() || filename.find('/') != std::string::npos || filename == "." || filename == "..") return std::nullopt;
    std::error_code error;
    // The returned bool is ignored because it is also false for a folder that already exists; the
    // error code and the directory check decide instead.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        KXLOG_ERROR(KXConsoleCategory::FILE, "F2FileUploadDocumentPersistedDataBuilder cannot create folder %s error:%s",
                    folder.filename().c_str(), error.message().c_str());
        return std::nullopt;
    }
    // Split at the last dot, so the counter can go before the extension: "a.tar.gz" gives "a.tar"
    // and "gz". A name whose only dot comes first, such as ".png", counts as all base with no
    // extension.
    const auto dot = filename.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string base = hasExtension ? filename.substr(0, dot) : filename;
    const std::string extension = hasExtension ? filename.substr(dot + 1) : std::string();
    std::filesystem::path candidate = folder / filename;
    int counter = 0;
    // With "a.jpg" taken, the counter becomes 1 and "a-1.jpg" is tried, and so on to "a-99.jpg";
    // if that exists too, the counter reaches 100 and the search ends. When exists itself fails it
    // returns false, which leaves the loop and lets the exclusive open below decide.
    while (std::filesystem::exists(candidate, error)) {
        if (++counter > 99) {
            KXLOG_ERROR(KXConsoleCategory::FILE, "F2FileUploadDocumentPersistedDataBuilder doCreateFileWithName %s file exists, giving up retrying.",
                        candidate.filename().c_str());
            return std::nullopt;
        }
        candidate = folder / (base + "-" + std::to_string(counter) + (hasExtension ? "." + extension : std::string()));
    }
    // Made exclusively: a file that appeared in between is never taken over.
    std::FILE* file = std::fopen(candidate.c_str(), "wx");
    // Also reached when another process made the file after the check above; the next number is
    // not tried then.
    if (!file) {
        KXLOG_ERROR(KXConsoleCategory::FILE, "F2FileUploadDocumentPersistedDataBuilder doCreateFileWithName createFileAtPath:%s failed",
                    candidate.filename().c_str());
        return std::nullopt;
    }
    // The empty file stays behind to hold the name: the next reservation finds it and moves on to
    // another number.
    std::fclose(file);
    return candidate.string();
}

void F2FileUploadDocumentPersistedDataBuilder::createDocument(Completion completion) {
    // The strong reference keeps the builder alive across both queue hops, so the caller may drop
    // it right after this call. shared_from_this needs a builder owned by a shared_ptr, as the
    // factories make it.
    createFileWithName(filename_, [self = std::static_pointer_cast<F2FileUploadDocumentPersistedDataBuilder>(shared_from_this()),
                                   completion = std::move(completion)](std::optional<std::string> path) {
        if (!path) {
            KXLOG_ERROR(KXConsoleCategory::FILE, "F2FileUploadDocumentPersistedDataBuilder createDocument failed to create file");
            // Failure is answered here on the file queue, whereas success is answered on the main
            // queue, so a completion must cope with both.
            if (completion) completion(nullptr);
            return;
        }
        // Registered on the main thread, where the store and its observers live.
        platform::dispatch::Queue::main()->async([self, path = std::move(*path), completion] {
            // The writer is copied rather than moved, so the builder stays usable: a second
            // createDocument reserves another file and makes another document.
            auto document = F2FileUploadPersistedData::create(platform::Url::fileUrl(path).string(), self->link_,
                                                              self->writer_, self->mimeType_);
            // Registered before the completion runs, so the receiver gets a document that has
            // already been through the service.
            if (const auto service = self->uploadService_.lock()) service->registerDocument(document);
            if (completion) completion(std::move(document));
        });
    });
}
