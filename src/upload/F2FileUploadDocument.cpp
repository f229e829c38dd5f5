/*
 * Drives one upload from its URL to the reply. start() has createSession() recover a session by
 * its saved id or build one from freshly read and hashed bytes, off the main thread. The session
 * then reports through the delegate methods, which move the state and tell observers. A lost
 * connection leaves the document Disconnected until the gateway is ready and start() runs again.
 * Texts, links, hash and reply are shared between threads under fieldsMutex_. Removing the last
 * link ends the upload, and jsonObject() and fromJSONObject() carry the document through storage.
 */
#include "src/upload/F2FileUploadDocument.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Url.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/theme/core/Observers/F2Observers.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/upload/F2FileHashGenerator.h"
#include "src/upload/F2FileSerialisedUploadDocument.h"
#include "src/upload/F2FileUploadAssetRepresentation.h"
#include "src/upload/F2FileUploadDocumentLink.h"
#include "src/upload/F2FileUploadDocumentPersistance.h"
#include "src/upload/F2FileUploadDocumentProgressObserver.h"
#include "src/upload/F2FileUploadRequest.h"
#include "src/upload/F2FileUploadResponse.h"
#include "src/upload/F2FileUploadSession.h"
#include "src/upload/F2FileUploadState.h"
#include "src/upload/TarvoWidebandTransport.h"
#include "src/uihelpers/core/Utility/NSInternalInconsistencyException.h"

namespace {

// Sizes read back from a saved form: never negative, never beyond a petabyte.
std::int64_t clampedSize(const Json::Value& value) {
    // Text is not converted: a saved "12" counts as 0.
    if (!value.isNumeric()) return 0;
    const double number = value.asDouble();
    // Written as a negation so that NaN ends here too; it would pass a test for number <= 0.
    if (!(number > 0)) return 0;
    // The limit is tested before the cast, because casting a double outside the integer's range is
    // undefined. 2e15 becomes 1e15, and 12.7 becomes 12.
    return number > 1e15 ? static_cast<std::int64_t>(1e15) : static_cast<std::int64_t>(number);
}

std::string stateText(int state) { return stringFromF2FileUploadState(state).value_or("(unknown)"); }

// Hears the gateway transport's running state for a disconnected document.
class F2UploadTransportEar : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    explicit F2UploadTransportEar(std::function<void()> ready) : ready_(std::move(ready)) {}
    // Runs on whatever thread the transport reports from; the function given by
    // startObservingTransport() does the hop to the main queue.
    void runningStateDidStart() override { ready_(); }
    // Nothing to do: the document learns of a lost connection from its session's outcome.
    void runningStateDidStop() override {}

private:
    std::function<void()> ready_;
};

}  // namespace

std::shared_ptr<F2FileUploadDocument> F2FileUploadDocument::documentFromURL(
    const std::string& url, std::shared_ptr<const F2FileUploadDocumentLink> link) {
    std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links;
    if (link) links.push_back(std::move(link));
    return documentForURL(url, std::move(links));
}

std::shared_ptr<F2FileUploadDocument> F2FileUploadDocument::documentForURL(
    const std::string& url, std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links) {
    // Restoring a saved document comes through here as well, so a saved photo gets its subclass
    // back from the URL alone.
    if (platform::assets::PhotoLibrary::isAssetURL(url))
        return std::make_shared<F2FileUploadAssetRepresentation>(url, std::move(links));
    return std::make_shared<F2FileUploadDocument>(url, std::move(links));
}

F2FileUploadDocument::F2FileUploadDocument() : observers_(std::make_unique<F2Observers>()) {}

F2FileUploadDocument::F2FileUploadDocument(std::string url, std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links)
    : url_(std::move(url)), observers_(std::make_unique<F2Observers>()) {
    const auto parsed = platform::Url::parse(url_);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name;
    // "a/b.pdf" gives "b.pdf".
    displayableName_ = parsed ? parsed->lastPathComponent() : url_.substr(url_.rfind('/') + 1);
    // Null links are dropped, and of equal links the first is kept. addLink() keeps the same two
    // rules, so the rest of the code can use each entry without a null check.
    for (auto& link : links) {
        if (!link) continue;
        const bool known = std::any_of(links_.begin(), links_.end(), [&](const auto& kept) { return kept->isEqual(*link); });
        if (!known) links_.push_back(std::move(link));
    }
}

// Takes the ear off the gateway. Nothing on this path may call shared_from_this(), which throws
// once the last owner is gone.
F2FileUploadDocument::~F2FileUploadDocument() { stopObservingTransport(); }

bool F2FileUploadDocument::onMainOrHop(std::function<void(F2FileUploadDocument&)> call) {
    // False means the caller is on the main thread and must do the work itself; true means the
    // call was queued and the caller must return at once. A queued call does not keep the document
    // alive: if it goes first, the call is dropped.
    if (platform::isMainThread()) return false;
    platform::dispatch::Queue::main()->async([weak = weak_from_this(), call = std::move(call)] {
        if (const auto self = weak.lock()) call(*self);
    });
    return true;
}

// --- Reads.

std::string F2FileUploadDocument::mimeType() const {
    // This getter and those below copy the field while the lock is held, so a change on another
    // thread cannot touch what the caller got.
    std::lock_guard lock(fieldsMutex_);
    return mimeType_;
}

std::string F2FileUploadDocument::displayableName() const {
    std::lock_guard lock(fieldsMutex_);
    return displayableName_;
}

std::string F2FileUploadDocument::hashFunction() const {
    std::lock_guard lock(fieldsMutex_);
    return fileHash_ ? fileHash_->hashFunction() : std::string();
}

std::string F2FileUploadDocument::hashValue() const {
    std::lock_guard lock(fieldsMutex_);
    return fileHash_ ? fileHash_->hashValue() : std::string();
}

std::optional<std::string> F2FileUploadDocument::responseFileName() const {
    std::lock_guard lock(fieldsMutex_);
    return response_ ? response_->fileName() : std::nullopt;
}

std::optional<std::string> F2FileUploadDocument::responseNode() const {
    std::lock_guard lock(fieldsMutex_);
    if (!response_) return std::nullopt;
    const auto node = response_->node();
    // A node 42 is given as "42"; a reply without a node gives none, just as a missing reply does.
    return node ? std::optional<std::string>(std::to_string(*node)) : std::nullopt;
}

std::shared_ptr<const F2FileUploadResponse> F2FileUploadDocument::response() const {
    std::lock_guard lock(fieldsMutex_);
    return response_;
}

std::optional<F2FileHash> F2FileUploadDocument::fileHash() const {
    std::lock_guard lock(fieldsMutex_);
    return fileHash_;
}

std::optional<double> F2FileUploadDocument::deliveryTime() const {
    std::lock_guard lock(fieldsMutex_);
    return deliveryTime_;
}

std::string F2FileUploadDocument::sessionPersistanceId() const {
    std::lock_guard lock(fieldsMutex_);
    return sessionPersistanceId_;
}

std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> F2FileUploadDocument::links() const {
    std::lock_guard lock(fieldsMutex_);
    return links_;
}

std::string F2FileUploadDocument::description() const {
    // Two 64-bit numbers take at most 20 characters each, and with two spaces, the slash and the
    // end mark that makes 44, so 64 is enough.
    char sizes[64];
    std::snprintf(sizes, sizeof sizes, " %lld/%lld ", static_cast<long long>(uploadedSize()), static_cast<long long>(totalSize()));
    // The URL names a file of the user's: only its last part goes into logs.
    return "F2FileUploadDocument[" + displayableName() + sizes + stateText(state()) + " appId:" + std::to_string(appId()) + "]";
}

// --- Observation.

std::uint64_t F2FileUploadDocument::addStateObserver(StateObserver observer) {
    // 0 is the id of no observer: real ids start at 1, as the counter is raised before use, so
    // removing 0 has no effect.
    if (!observer) return 0;
    // The state is read when the announcement arrives, so after two quick changes the observer may
    // see the newer one twice. Capturing this is possible because the document itself stores the
    // function.
    return addPropertyObserver([this, observer = std::move(observer)](Property property) {
        if (property == Property::State) observer(state());
    });
}

void F2FileUploadDocument::removeStateObserver(std::uint64_t id) { removePropertyObserver(id); }

std::uint64_t F2FileUploadDocument::addPropertyObserver(PropertyObserver observer) {
    if (!observer) return 0;
    std::lock_guard lock(observersMutex_);
    propertyObservers_[++nextObserverId_] = std::move(observer);
    return nextObserverId_;
}

void F2FileUploadDocument::removePropertyObserver(std::uint64_t id) {
    std::lock_guard lock(observersMutex_);
    propertyObservers_.erase(id);
}

void F2FileUploadDocument::announce(Property property) {
    // The observers are copied under the lock and called after it is released, so one of them may
    // add or remove observers without blocking itself. One that is removed during an announcement
    // can still get that call.
    std::vector<PropertyObserver> observers;
    {
        std::lock_guard lock(observersMutex_);
        for (const auto& [id, observer] : propertyObservers_) observers.push_back(observer);
    }
    for (const auto& observer : observers) observer(property);
}

void F2FileUploadDocument::setState(int state) {
    // Stored before the announcement, so observers read the new value. Setting the same state
    // again announces it again.
    state_ = state;
    announce(Property::State);
}

void F2FileUploadDocument::setTotalSize(std::int64_t size) {
    totalSize_ = size;
    announce(Property::TotalSize);
}

void F2FileUploadDocument::setUploadedSize(std::int64_t size) {
    uploadedSize_ = size;
    announce(Property::UploadedSize);
}

void F2FileUploadDocument::setMimeType(std::string mimeType) {
    // Announces nothing, unlike the name and the sizes; callers off the main thread, such as the
    // file-reading block, rely on the lock alone.
    std::lock_guard lock(fieldsMutex_);
    mimeType_ = std::move(mimeType);
}

void F2FileUploadDocument::setDisplayableName(std::string name) {
    {
        // The inner block ends the lock before the announcement, since an observer may call
        // displayableName(), which takes the same lock.
        std::lock_guard lock(fieldsMutex_);
        displayableName_ = std::move(name);
    }
    announce(Property::DisplayableName);
}

void F2FileUploadDocument::setWidebandTransport(const std::shared_ptr<TarvoWidebandTransport>& transport) {
    widebandTransport_ = transport;
}

void F2FileUploadDocument::setPersistance(const std::shared_ptr<F2FileUploadDocumentPersistance>& persistance) {
    persistance_ = persistance;
}

void F2FileUploadDocument::addStrongRef(std::shared_ptr<void> object) {
    if (object) strongRefs_.push_back(std::move(object));
}

void F2FileUploadDocument::removeStrongRef(const void* object) {
    // Drops every entry with this address, so an object added twice is let go by a single removal.
    std::erase_if(strongRefs_, [object](const auto& kept) { return kept.get() == object; });
}

void F2FileUploadDocument::notifyObservers(void (*call)(F2FileUploadDocument&, platform::Object&)) {
    // The function pointer is one of the callProgressObserver instances below, each bound to one
    // observer method.
    for (const auto& observer : observers_->observers()) call(*this, *observer);
}

namespace {

template <void (F2FileUploadDocumentProgressObserver::*method)(F2FileUploadDocument&)>
void callProgressObserver(F2FileUploadDocument& document, platform::Object& object) {
    // The list holds general objects, so one that is no progress observer is skipped.
    if (auto* observer = dynamic_cast<F2FileUploadDocumentProgressObserver*>(&object)) (observer->*method)(document);
}

}  // namespace

void F2FileUploadDocument::save() {
    // The store is held weakly, and without one saving does nothing. shared_from_this() needs a
    // document that already has an owner, so this must not be reached from the constructor or
    // destructor.
    if (const auto persistance = persistance_.lock()) persistance->addOrUpdateDocument(shared_from_this());
}

// --- Links.

void F2FileUploadDocument::addLink(std::shared_ptr<const F2FileUploadDocumentLink> link) {
    if (!link) return;
    // The link is copied into the call, not moved: on the main thread the function returns false
    // and the link is still needed below.
    if (onMainOrHop([link](F2FileUploadDocument& self) { self.addLink(link); })) return;
    {
        std::lock_guard lock(fieldsMutex_);
        const bool known = std::any_of(links_.begin(), links_.end(), [&](const auto& kept) { return kept->isEqual(*link); });
        // A known link changes nothing, so nothing is saved either.
        if (known) return;
        links_.push_back(std::move(link));
    }
    // Called outside the lock, because building the saved form with jsonObject() takes
    // fieldsMutex_ itself.
    save();
}

void F2FileUploadDocument::removeLink(const F2FileUploadDocumentLink& link) {
    if (!platform::isMainThread()) {
        // The link may not outlive this call: its saved form travels instead.
        auto rebuilt = F2FileUploadDocumentLinkFactory::documentLinkFromJSONObject(link.jsonObject());
        // The rebuilt link is another object, which is enough because links are matched with
        // isEqual(): two destinations with the same folder id count as one.
        if (rebuilt) onMainOrHop([rebuilt](F2FileUploadDocument& self) { self.removeLink(*rebuilt); });
        return;
    }
    removeLinkInPlace(link);
}

void F2FileUploadDocument::removeLinkInPlace(const F2FileUploadDocumentLink& link) {
    bool last = false;
    {
        std::lock_guard lock(fieldsMutex_);
        const auto it = std::find_if(links_.begin(), links_.end(), [&](const auto& kept) { return kept->isEqual(link); });
        // An unknown link ends here without a save, so removing the last link twice does not run
        // endOfLife() twice.
        if (it == links_.end()) return;
        links_.erase(it);
        last = links_.empty();
    }
    // Should an owner let go of the document while it is being saved without this link, it must
    // still live through endOfLife().
    const auto keepAlive = shared_from_this();
    save();
    if (last) endOfLife();
}

void F2FileUploadDocument::endOfLife() {
    // The session is stopped before the file is removed. After success there is none left, as the
    // delivered outcome has already released it.
    if (state() != Succeeded && session_) session_->abort();
    session_.reset();
    stopObservingTransport();
    if (!shouldCleanup()) return;
    const auto parsed = platform::Url::parse(url_);
    // Only file URLs have something to delete; for a photo the library keeps its own copy.
    if (!parsed || !parsed->isFileUrl()) return;
    const auto path = confinedFilePath(url_);
    if (!path) {
        KXLOG_WARN(KXConsoleCategory::MESSAGE, "%s removeLink refused to remove a file outside the device home",
                   description().c_str());
        return;
    }
    std::error_code error;
    // remove() also returns false for a file that is already gone, but without an error, so only
    // real failures are logged.
    if (!std::filesystem::remove(*path, error) && error)
        KXLOG_WARN(KXConsoleCategory::MESSAGE, "%s removeLink failed to remove file:%s error:%s", description().c_str(),
                   displayableName().c_str(), error.message().c_str());
}

// --- Confinement and types.

std::optional<std::string> F2FileUploadDocument::confinedFilePath(const std::string& url) {
    const auto parsed = platform::Url::parse(url);
    if (!parsed || !parsed->isFileUrl()) return std::nullopt;
    const std::string path = parsed->path();
    // System calls stop at a zero character, so the path checked here and the path opened later
    // would differ.
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    std::error_code error;
    // Links and ".." are resolved in both paths before they are compared; parts that do not exist
    // yet are allowed. With the home at /h, the path /h/tmp/../../etc/x becomes /etc/x and is
    // refused.
    const auto home = std::filesystem::weakly_canonical(platform::DeviceHome::current().root(), error);
    if (error) return std::nullopt;
    const auto candidate = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    // The home folder itself is refused as well. Callers get the resolved path and must use that
    // one for reading or removing, not the path in the URL.
    if (error || candidate == home || !platform::FileManager::isInside(home, candidate)) return std::nullopt;
    return candidate.string();
}

std::string F2FileUploadDocument::mimeTypeForExtension(const std::string& extension) {
    static const std::pair<const char*, const char*> types[] = {
        {"pdf", "application/pdf"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"heic", "image/heic"},
        {"tif", "image/tiff"},
        {"tiff", "image/tiff"},
        {"txt", "text/plain"},
        {"csv", "text/csv"},
        {"rtf", "text/rtf"},
        {"htm", "text/html"},
        {"html", "text/html"},
        {"xml", "application/xml"},
        {"json", "application/json"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"ppt", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"zip", "application/zip"},
        {"mov", "video/quicktime"},
        {"mp4", "video/mp4"},
        {"m4a", "audio/mp4"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
    };
    std::string lower = extension;
    // Takes the extension without its dot, so "PDF" matches "pdf". The parameter is an unsigned
    // char because tolower is undefined for negative values, which non-ASCII bytes can have as
    // plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [ext, type] : types)
        if (lower == ext) return type;
    return "application/octet-stream";
}

// --- Starting and pausing.

namespace {

// A state beyond the known ten means a subclass set something this class cannot act on: better to
// stop loudly than to guess. There is no text for such a state, so its number stands in.
[[noreturn]] void raiseUnknownState(const char* method, int state) {
    throw NSInternalInconsistencyException(std::string(method) + " called from " +
                                           stringFromF2FileUploadState(state).value_or(std::to_string(state)) + " state");
}

}  // namespace

void F2FileUploadDocument::start() {
    if (onMainOrHop([](F2FileUploadDocument& self) { self.start(); })) return;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s start", description().c_str());
    // Only a resting upload starts. One under way is left alone, so a second call makes no second
    // session, and a delivered, too large or rejected one is final. Failed is not: the user may
    // try again.
    switch (state()) {
        case NotStarted:
        case Paused:
        case Disconnected:
        case Failed:
            doStart();
            return;
        case Starting:
        case Waiting:
        case Uploading:
        case Succeeded:
        case TooLarge:
        case Rejected:
            return;
        default:
            raiseUnknownState("start", state());
    }
}

void F2FileUploadDocument::resume() {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s resume", description().c_str());
    start();
}

void F2FileUploadDocument::doStart() {
    // A session is still here after a pause, a lost connection or a failure, and continuing it
    // avoids reading and hashing the file again. If it will not start, it is dropped and a new one
    // is made below.
    if (session_) {
        if (session_->start()) {
            setState(Waiting);
            return;
        }
        KXLOG_WARN(KXConsoleCategory::MESSAGE, "%s start session exists but failed to start, discarding", description().c_str());
        session_.reset();
    }
    // Set before the work is queued, so that another start() during the making of the session
    // returns without effect.
    setState(Starting);
    notifyObservers(&callProgressObserver<&F2FileUploadDocumentProgressObserver::fileUploadDidStart>);
    const auto keepAlive = shared_from_this();
    // The completion holds the document weakly, so a document released meanwhile is not brought
    // back. The call is virtual: a photo reads its bytes from the library.
    createSession([weak = weak_from_this()](std::shared_ptr<F2FileUploadSession> session) {
        if (const auto self = weak.lock()) self->didCreateSession(std::move(session));
    });
}

void F2FileUploadDocument::didCreateSession(std::shared_ptr<F2FileUploadSession> session) {
    if (!session) {
        // continueWithBytes() sets TooLarge before it completes with null, and this test keeps
        // that state from being overwritten by Failed.
        if (state() == Starting) setState(Failed);
        return;
    }
    session_ = std::move(session);
    // The delegate must be in place before the session starts, or its first events would be lost.
    // A recovered session has had it since its creation; a fresh one has not. Waiting is set by
    // fileUploadDidCreateRequest(), not here.
    session_->setDelegate(std::static_pointer_cast<F2FileUploadDelegate>(shared_from_this()));
    session_->start();
}

void F2FileUploadDocument::pause() {
    if (onMainOrHop([](F2FileUploadDocument& self) { self.pause(); })) return;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s pause", description().c_str());
    const int current = state();
    // The range test relies on the states being numbered from NotStarted to Rejected without gaps;
    // a state added beyond these must widen it, and the switch in start() too.
    if (current < NotStarted || current > Rejected) raiseUnknownState("pause", current);
    // There is nothing to pause while the session is still being made, so a pause during Starting
    // has no effect.
    if (current != Waiting && current != Uploading) return;
    // Set first, so that an event the session sends from within pause() finds the document already
    // Paused.
    setState(Paused);
    if (session_) session_->pause();
}

// --- Making a session.

void F2FileUploadDocument::createSession(SessionCompletion completion) {
    const auto transport = widebandTransport();
    // An empty URL or an app id that is not positive is a programming error and throws on the
    // caller's thread; a missing channel can happen in normal use and is answered with a null
    // session.
    if (url_.empty()) throw std::logic_error("url is nil");
    if (appId() <= 0) throw std::logic_error("Invalid appId " + std::to_string(appId()));
    const auto main = platform::dispatch::Queue::main();
    if (!transport) {
        // The channel went with the user that made it (log-off): nothing can be sent.
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s createSession widebandTransport is nil", description().c_str());
        // Queued even though the answer is known, so the completion runs on the main queue here as
        // on the other paths, and not from inside this call.
        main->async([completion = std::move(completion)] { completion(nullptr); });
        return;
    }
    const std::string persistanceId = sessionPersistanceId();
    // Held weakly, so that waiting work does not keep a logged-off user's channel alive.
    std::weak_ptr<TarvoWidebandTransport> weakTransport = transport;
    platform::dispatch::Queue::global(platform::dispatch::Priority::Background)
        ->async([weak = weak_from_this(), weakTransport, persistanceId, url = url_, completion = std::move(completion)]() mutable {
            // Both are held for the whole block, so neither can go away during the read.
            const auto self = weak.lock();
            const auto channel = weakTransport.lock();
            const auto main = platform::dispatch::Queue::main();
            if (!self || !channel) {
                main->async([completion = std::move(completion)] { completion(nullptr); });
                return;
            }
            // Without a saved id, or when no session is found for it, the work falls through to
            // reading the file from the start.
            if (!persistanceId.empty()) {
                // The document is the delegate from the start: the recovered request's creation
                // (its size and id, and "Waiting") is told before this completion runs.
                if (auto session = F2FileUploadSession::uploadSessionWithPersistanceId(
                        persistanceId, channel, std::static_pointer_cast<F2FileUploadDelegate>(self))) {
                    main->async([completion = std::move(completion), session = std::move(session)] { completion(session); });
                    return;
                }
            }
            const auto path = confinedFilePath(url);
            // Stays empty for a refused path, so a refused, an unreadable and an empty file share
            // one exit below, and each is logged once.
            std::optional<platform::Data> bytes;
            if (path) {
                bytes = platform::FileManager::readFile(*path);
            } else {
                KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s createSession refused a URL that is no file inside the device home",
                            self->description().c_str());
            }
            // No bytes is no content: a reserved file whose writer never ran (the application
            // stopped before the first start) must fail rather than go out as an empty upload.
            if (path && (!bytes || bytes->empty())) {
                KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s createSession dataWithContentsOfURL failed with error:%s",
                            self->description().c_str(), bytes ? "the file is empty" : "cannot read the file");
            }
            if (!bytes || bytes->empty()) {
                main->async([completion = std::move(completion)] { completion(nullptr); });
                return;
            }
            // A type that is already known, such as one from the saved form, is kept; otherwise
            // the extension decides, so "report.csv" gives "text/csv".
            if (self->mimeType().empty()) {
                const auto parsed = platform::Url::parse(url);
                self->setMimeType(mimeTypeForExtension(parsed ? parsed->pathExtension() : std::string()));
            }
            self->continueWithBytes(std::move(*bytes), std::move(completion));
        });
}

void F2FileUploadDocument::continueWithBytes(platform::Data bytes, SessionCompletion completion) {
    // Hashed here, off the main thread; the document's fields change on the main queue.
    const auto length = static_cast<std::int64_t>(bytes.size());
    const std::int64_t limit = maxSize();
    std::optional<F2FileHash> hash;
    // A limit of 0 means no limit. The missing hash is also the sign for too large: with a limit
    // of 1000, 1000 bytes are hashed and 1001 are not, and the block below tests only the hash.
    if (limit == 0 || length <= limit) hash = F2FileHashGenerator::hashWithData(bytes.data(), bytes.size());
    // Shared, so that the queued block can be copied without copying the bytes; the session
    // finally takes them over by move.
    auto shared = std::make_shared<platform::Data>(std::move(bytes));
    platform::dispatch::Queue::main()->async(
        [weak = weak_from_this(), length, limit, hash = std::move(hash), shared, completion = std::move(completion)]() mutable {
            const auto self = weak.lock();
            if (!self) return;
            // Set before the limit is acted on, so a file that is too large still shows its real
            // size.
            self->setTotalSize(length);
            if (!hash) {
                KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s createSession size %llu exceeds limit %llu", self->description().c_str(),
                            static_cast<unsigned long long>(length), static_cast<unsigned long long>(limit));
                self->setState(TooLarge);
                completion(nullptr);
                return;
            }
            {
                std::lock_guard lock(self->fieldsMutex_);
                self->fileHash_ = std::move(hash);
            }
            completion(F2FileUploadSession::uploadSessionWithData(std::move(*shared), self->widebandTransport(), self->appId()));
        });
}

// --- The session's events.

void F2FileUploadDocument::fileUploadDidCreateRequest(F2FileUploadSession&, const F2FileUploadRequest& request) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fileUploadDidCreateRequest", description().c_str());
    setTotalSize(request.dataLength);
    {
        std::lock_guard lock(fieldsMutex_);
        // This id is what lets a later createSession() find the session again, so it has to be in
        // place before the save below.
        sessionPersistanceId_ = request.persistanceId;
    }
    // A request made while the document is Disconnected does not hide that; the state then changes
    // when the upload becomes active.
    if (state() != Disconnected) setState(Waiting);
    save();
}

void F2FileUploadDocument::fileUploadDidBecomeActive(F2FileUploadSession&) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fileUploadDidBecomeActive", description().c_str());
    // Not followed by a save, as the state is not part of the saved form.
    setState(Uploading);
}

void F2FileUploadDocument::fileUploadDidProgress(F2FileUploadSession&, std::int64_t bytesSent, std::int64_t totalBytes) {
    // Compared first, so that the total is not announced anew with each step of progress. It goes
    // before the sent bytes, so an observer working out a fraction does not divide by an old
    // total.
    if (totalBytes != totalSize()) setTotalSize(totalBytes);
    setUploadedSize(bytesSent);
    notifyObservers(&callProgressObserver<&F2FileUploadDocumentProgressObserver::fileUploadDidProgress>);
}

void F2FileUploadDocument::fileUploadDidReceiveRespose(F2FileUploadSession&, std::shared_ptr<const F2FileUploadResponse> response,
                                                       int outcome) {
    // Releasing the session or telling the observers may drop the last outside reference, and the
    // method still uses its fields after that.
    const auto keepAlive = shared_from_this();
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s fileUploadDidReceiveRespose %s %d", description().c_str(),
                response ? "(reply)" : "(null)", outcome);
    {
        std::lock_guard lock(fieldsMutex_);
        // Replaced even by null, so a lost connection also clears an earlier reply. The delivery
        // time is kept in memory only; jsonObject() does not write it.
        response_ = std::move(response);
        if (outcome == F2FileUploadSession::Delivered) deliveryTime_ = platform::Clock::now().secondsSince1970;
    }
    // Delivered and rejected uploads are over and release their session. A lost connection or a
    // failure keeps it, so that doStart() can try it again. An outcome outside the known numbers
    // counts as a failure.
    switch (outcome) {
        case F2FileUploadSession::Delivered:
            session_.reset();
            stopObservingTransport();
            setState(Succeeded);
            break;
        case F2FileUploadSession::ConnectionLost:
            // The state comes before the observer, because transportReadinessChanged() ignores a
            // document that is not Disconnected.
            setState(Disconnected);
            startObservingTransport();
            break;
        case F2FileUploadSession::Rejected:
            session_.reset();
            stopObservingTransport();
            setState(Rejected);
            break;
        default:
            setState(Failed);
            break;
    }
    // Saved before the observers run, so the reply is already handed to the store when they act on
    // it. A lost connection reaches them as fileUploadDidFail too, though the upload may still go
    // on.
    save();
    if (outcome == F2FileUploadSession::Delivered)
        notifyObservers(&callProgressObserver<&F2FileUploadDocumentProgressObserver::fileUploadDidSucceed>);
    else
        notifyObservers(&callProgressObserver<&F2FileUploadDocumentProgressObserver::fileUploadDidFail>);
}

// --- The gateway's readiness.

void F2FileUploadDocument::startObservingTransport() {
    // One ear is enough, so a second loss keeps the first. It stays until the upload is delivered,
    // rejected or ended.
    if (transportObserver_) return;
    const auto channel = widebandTransport();
    const auto gateway = channel ? channel->narrowbandTransport() : nullptr;
    if (!gateway) return;
    // The ear holds the document weakly, as the document owns the ear and a strong reference would
    // keep both alive. The notice may come on any thread, hence the hop to the main queue.
    transportObserver_ = std::make_shared<F2UploadTransportEar>([weak = weak_from_this()] {
        platform::dispatch::Queue::main()->async([weak] {
            if (const auto self = weak.lock()) self->transportReadinessChanged();
        });
    });
    // Remembered, because by the time of removal the document may have another channel, and the
    // ear must be taken off the gateway it was added to.
    observedTransport_ = gateway;
    gateway->addStateObserver(transportObserver_);
}

void F2FileUploadDocument::stopObservingTransport() {
    if (!transportObserver_) return;
    if (const auto gateway = observedTransport_.lock()) gateway->removeStateObserver(transportObserver_);
    transportObserver_.reset();
}

void F2FileUploadDocument::transportReadinessChanged() {
    const auto channel = widebandTransport();
    const auto gateway = channel ? channel->narrowbandTransport() : nullptr;
    // Tested again because time has passed since the notice: a start() by hand may have moved the
    // document on, or the gateway may be down again.
    if (state() != Disconnected || !gateway || !gateway->isReadyForRequests()) return;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s reconnected, restarting", description().c_str());
    // Tries the session kept from the lost connection first and makes a new one only if that will
    // not start.
    start();
}

// --- The saved form.

Json::Value F2FileUploadDocument::jsonObject() const {
    Json::Value json(Json::objectValue);
    json["url"] = url();
    // Held to the end, so that hash, reply and links come from one moment. The state is left out
    // on purpose of the format: fromJSONObject() works it out from the hash and the reply.
    std::lock_guard lock(fieldsMutex_);
    if (!sessionPersistanceId_.empty()) json["persistanceId"] = sessionPersistanceId_;
    if (maxSize() > 0) json["maxSize"] = static_cast<Json::Int64>(maxSize());
    json["displayableName"] = displayableName_;
    if (!mimeType_.empty()) json["mimeType"] = mimeType_;
    if (totalSize() > 0) json["totalSize"] = static_cast<Json::Int64>(totalSize());
    if (uploadedSize() > 0) json["uploadedSize"] = static_cast<Json::Int64>(uploadedSize());
    if (fileHash_) {
        json["fileHashFunc"] = fileHash_->hashFunction();
        json["fileHashValue"] = fileHash_->hashValue();
    }
    if (response_) json["response"] = response_->json();
    Json::Value links(Json::arrayValue);
    for (const auto& link : links_) links.append(link->jsonObject());
    json["links"] = links;
    // A file that belongs to another feature (a downloaded attachment) must survive its upload.
    if (!shouldCleanup()) json["shouldCleanup"] = false;
    return json;
}

std::shared_ptr<F2FileSerialisedUploadDocument> F2FileUploadDocument::serialise() const {
    // Made from a copy, so later changes to the document do not reach it.
    return F2FileSerialisedUploadDocument::fromJSONObject(jsonObject());
}

std::shared_ptr<F2FileUploadDocument> F2FileUploadDocument::fromJSONObject(const Json::Value& json) {
    // The URL is the one thing that cannot be replaced by a default, so without it there is no
    // document.
    if (!json.isObject() || !json["url"].isString() || json["url"].asString().empty()) return nullptr;
    std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links;
    // An entry the factory cannot read is left out and the others stay; anything but an array
    // counts as no links.
    const Json::Value& saved = json["links"];
    if (saved.isArray())
        for (const Json::Value& link : saved)
            if (auto made = F2FileUploadDocumentLinkFactory::documentLinkFromJSONObject(link)) links.push_back(std::move(made));
    auto document = documentForURL(json["url"].asString(), std::move(links));
    // Gives empty text for a missing or wrongly typed value. The name below does not use it, since
    // empty text would wipe out the name already taken from the URL.
    const auto text = [&json](const char* key) { return json[key].isString() ? json[key].asString() : std::string(); };
    {
        // The fields are set directly and not through the setters, so restoring announces nothing
        // and saves nothing.
        std::lock_guard lock(document->fieldsMutex_);
        document->sessionPersistanceId_ = text("persistanceId");
        if (json["displayableName"].isString()) document->displayableName_ = json["displayableName"].asString();
        document->mimeType_ = text("mimeType");
        // Half a hash is of no use, so both parts must be there or the document has none.
        if (json["fileHashValue"].isString() && json["fileHashFunc"].isString())
            document->fileHash_ = F2FileHash(json["fileHashValue"].asString(), json["fileHashFunc"].asString());
        document->response_ = F2FileUploadResponse::fromJSONObject(json["response"]);
    }
    document->maxSize_ = clampedSize(json["maxSize"]);
    document->totalSize_ = clampedSize(json["totalSize"]);
    // Progress cannot exceed the total: 500 saved of 300 becomes 300, and without a saved total it
    // becomes 0.
    document->uploadedSize_ = std::min(clampedSize(json["uploadedSize"]), document->totalSize_.load());
    if (json["shouldCleanup"].isBool()) document->shouldCleanup_ = json["shouldCleanup"].asBool();
    const auto response = document->response();
    // A hash together with a reply means the upload had ended, well or badly. Otherwise the
    // document keeps a new one's state, and start() can pick up its session by the saved id.
    if (document->fileHash() && response) document->state_ = response->isAccepted() ? Succeeded : Failed;
    return document;
}
