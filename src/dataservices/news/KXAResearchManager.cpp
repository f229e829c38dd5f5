/*
 * Keeps one user's downloadable documents: their records in a per-user store, their files in a
 * per-user folder, and a queue that fetches them over HTTP one at a time. Records are created
 * first, then queued; the head of the queue waits for a server session, is fetched on a serial
 * worker queue, and ends in a downloaded list or the failed list. The lists and the session state
 * have no lock: the worker, the transport and the session callback post to the main queue, so the
 * public methods belong there too. Generation numbers let late answers of a given-up transfer or
 * session be recognised and dropped. Observers (by document id) and delegates are held weakly and
 * told asynchronously.
 */
#include "src/dataservices/news/KXAResearchManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/dataservices/news/KXAResearchArticleHeaderInfo.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchDocumentObserver.h"
#include "src/dataservices/news/KXAResearchDocumentStore.h"
#include "src/dataservices/news/KXAResearchDownloader.h"
#include "src/dataservices/news/KXAResearchEventInfo.h"
#include "src/dataservices/news/KXAResearchFileName.h"
#include "src/dataservices/news/KXAResearchFilingInfo.h"
#include "src/dataservices/news/KXAResearchManagerDelegate.h"
#include "src/dataservices/news/KXAResearchNewsStoryInfo.h"
#include "src/dataservices/news/KXAResearchUploadInfo.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxlib/F2Config.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/attachments/MobileAttachmentCreateSessionRequest.h"
#include "src/transport/attachments/MobileAttachmentCreateSessionResponse.h"

namespace {

namespace fs = std::filesystem;
using ResearchDocumentPtr = std::shared_ptr<KXAResearchDocument>;
using ResearchDocumentList = std::vector<ResearchDocumentPtr>;

// Holds one subfolder per user, named by the user's number. Creation and wiping both build the
// path from this name, so changing it would leave files already downloaded under the old name out
// of reach of both.
constexpr const char* kResearchFolderName = "ResearchDocuments";
constexpr const char* kResearchDeviceHeader = "X-KXA-Device-Id";
constexpr const char* kResearchSessionHeader = "X-KXA-Session-Id";
constexpr const char* kResearchUniqueIdHeader = "X-KXA-Unique-Id";

// Compares pointers, not ids: two records with the same document id are different entries.
bool researchListHas(const ResearchDocumentList& list, const ResearchDocumentPtr& document) {
    return std::find(list.begin(), list.end(), document) != list.end();
}

// Takes out the first matching pointer and tells whether there was one. The queue operations rely
// on that answer to decide whether the document was theirs to act on.
bool researchListRemove(ResearchDocumentList& list, const ResearchDocumentPtr& document) {
    const auto it = std::find(list.begin(), list.end(), document);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Every byte but letters, digits, "-", "_" and "~" is escaped: a "." or "/" of an id must never
// become a path step on the server.
std::string researchPercentEncode(const std::string& text) {
    // For example "CF_7/2.a" becomes "CF_7%2F2%2Ea": "/" is 0x2F, so the high half gives "2" and
    // the low half "F".
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned: isalnum is undefined for negative values, and the shift
    // must give an index from 0 to 15. A multi-byte UTF-8 character is escaped byte by byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 0x0f]);
        }
    }
    return out;
}

// A header value from a server must not end the header early or add one of its own.
bool researchIsHeaderSafe(const std::string& value) {
    // An empty value is refused as well, so an answer without a session id counts as no session.
    // Tabs, line ends and DEL are refused; bytes from 0x80 up pass.
    return !value.empty() && std::none_of(value.begin(), value.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::string researchRootFolder() { return (fs::path(KXFileManager::preferredDocumentLocation()) / kResearchFolderName).string(); }

// The folder of every user's store files: where the data core keeps per-user databases.
fs::path researchStoreFolder() { return fs::path(Tarvo::Paths::databasePath("ResearchDocuments.probe")).parent_path(); }

// Leaves the last folder open to its owner only (mode 0700); parents created on the way keep the
// default rights. Errors are swallowed, so a caller can't tell from here whether the folder
// exists.
void researchMakeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
}

// Told by the transaction layer (any thread); hands the answer to the manager on the main queue.
class ResearchSessionCallback : public TransactionCallback {
public:
    using Answer = std::function<void(bool, bool, std::string, std::string, std::string)>;
    // The answer is copied into the block posted to the main queue, so the block does not depend
    // on this callback object still being alive when it runs.
    explicit ResearchSessionCallback(Answer answer) : answer_(std::move(answer)) {}
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        auto response = std::dynamic_pointer_cast<MobileAttachmentCreateSessionResponse>(result->getResponse());
        // A success code with a missing response, or one of another type, counts as a failure; the
        // session id and location are then empty.
        const bool ok = result->getErrorCode() == 0 && response;
        const std::string sessionId = ok ? response->sessionId() : std::string();
        const std::string location = ok ? response->downloadLocation() : std::string();
        platform::dispatch::Queue::main()->async(
            [answer = answer_, ok, connectionError = result->isConnectionError(), sessionId, location,
             reason = result->getErrorMessage()] { answer(ok, connectionError, sessionId, location, reason); });
    }

private:
    Answer answer_;
};

}  // namespace

// One download attempt, shared by the manager and the worker's block so that it outlives whichever
// lets go first. Generation and document are set before the block is posted and stay fixed; only
// the cancel flag changes later, written on the main queue and read on the worker, hence atomic.
struct KXAResearchManager::Transfer {
    std::uint64_t generation = 0;
    ResearchDocumentPtr document;
    std::atomic<bool> cancelled{false};
};

// ---- creation ----

KXAResearchManager::Settings KXAResearchManager::Settings::fromConfig() {
    Settings settings;
    const platform::Value config = F2Config::dictionaryForMergedConfigWithName("config-documents");
    // A key that is absent or not a string leaves the default. An empty base URL is a valid
    // setting: downloads then use the location that comes with the session.
    if (const auto* base = config["documentBaseUrl"].string()) settings.documentBaseUrl = *base;
    if (const auto* caFile = config["documentCaFile"].string()) settings.caFile = *caFile;
    // Without a CA file of their own, downloads use the gateway's.
    if (settings.caFile.empty()) settings.caFile = TarvoTransportSettings::gatewayCaFile();
    return settings;
}

// The way to make a manager. Registering as a transport observer and posting weak blocks need an
// object already owned by a shared_ptr, so this work can't move into the constructor. Throws when
// the key store is null; a null transport is accepted, but then no session can be opened and the
// queue waits.
std::shared_ptr<KXAResearchManager> KXAResearchManager::create(std::int64_t userUuid,
                                                               std::shared_ptr<TarvoTransport> transport,
                                                               std::shared_ptr<Tarvo::Key::Store> keyStore,
                                                               Settings settings) {
    if (!keyStore) throw KXException("Argument is null: keyStore");
    const std::string key = keyStore->key(KXAResearchDocumentStore::kKeyName);
    auto store = KXAResearchDocumentStore::open(
        Tarvo::Paths::databasePath(std::string(KXAResearchDocumentStore::kFilePrefix) + std::to_string(userUuid) +
                                   ".sqlite"),
        key);
    fs::path root = fs::path(researchRootFolder()) / std::to_string(userUuid);
    researchMakeFolder(root);
    std::error_code error;
    // Links in the root are resolved once here, so document paths are built on the real folder. If
    // that fails, the unresolved path is used.
    const fs::path real = fs::weakly_canonical(root, error);
    if (!error) root = real;

    auto manager = std::make_shared<KXAResearchManager>(Passkey(), userUuid, transport, std::move(store),
                                                        root.string(), std::move(settings));
    for (auto& document : manager->store_->loadAll()) {
        // The root is set on each loaded record as it is on new ones, so paths follow the present
        // folder.
        document->downloadRoot = manager->downloadRoot_;
        manager->documents_.push_back(document);
        // The order of these tests matters: a document keeps its queue time after it finishes or
        // fails, so testing the queue time first would download finished documents again. A record
        // with none of the three was created but not queued, and is only in the list of all
        // documents.
        if (document->complete)
            (documentIsMessageAttachment(*document) ? manager->downloadedMsg_ : manager->downloadedResearch_)
                .push_back(document);
        else if (document->failed)
            manager->failedItems_.push_back(document);
        else if (document->queueTime)
            manager->downloadQueue_.push_back(document);
    }
    // Restores the order in which documents were queued, whatever order the store gave; equal
    // times keep the store's order. Only records with a queue time were put in this list, so
    // reading it through the pointer is valid.
    std::stable_sort(manager->downloadQueue_.begin(), manager->downloadQueue_.end(),
                     [](const ResearchDocumentPtr& a, const ResearchDocumentPtr& b) { return *a->queueTime < *b->queueTime; });
    if (transport) transport->addStateObserver(manager);
    // Downloads left in the queue by the last run go on.
    platform::dispatch::Queue::main()->async([weak = std::weak_ptr<KXAResearchManager>(manager)] {
        if (auto self = weak.lock()) self->startNextDownload();
    });
    return manager;
}

// The passkey keeps construction to create(). The transport is kept as a weak reference and locked
// at each use. The worker queue is serial, so a new download waits until a cancelled one has
// returned.
KXAResearchManager::KXAResearchManager(const Passkey&, std::int64_t userUuid, std::shared_ptr<TarvoTransport> transport,
                                       std::unique_ptr<KXAResearchDocumentStore> store, std::string downloadRoot,
                                       Settings settings)
    : userUuid_(userUuid),
      transport_(std::move(transport)),
      store_(std::move(store)),
      downloadRoot_(std::move(downloadRoot)),
      settings_(std::move(settings)),
      downloadQueueWorker_(platform::dispatch::Queue::serial("com.Kestrolan.KXAResearchManager.download")) {}

KXAResearchManager::~KXAResearchManager() {
    // The worker's block holds its own share of the transfer and sees the flag at its next
    // callback. What it posts afterwards finds the weak reference expired and does nothing.
    if (transfer_) transfer_->cancelled = true;
}

std::shared_ptr<KXAResearchManager> KXAResearchManager::self() {
    return std::static_pointer_cast<KXAResearchManager>(shared_from_this());
}

// Works on disk for all users at once: first the whole download folder, then the store files. It
// touches no member, so the lists of a live manager stay as they are.
void KXAResearchManager::wipeAllFiles() {
    std::error_code error;
    fs::remove_all(researchRootFolder(), error);
    const fs::path folder = researchStoreFolder();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The folder is shared with other databases, so both prefix and suffix must match before a
        // file is removed.
        if (name.starts_with(KXAResearchDocumentStore::kFilePrefix) && name.ends_with(".sqlite"))
            Tarvo::Sql::Database::removeFiles(it->path().string());
    }
}

std::string KXAResearchManager::storePath() const { return store_->path(); }

// ---- observers ----

void KXAResearchManager::addDocumentObserver(const std::shared_ptr<KXAResearchDocumentObserver>& observer,
                                             const std::string& documentId) {
    if (!observer) return;
    // Observers are kept by id, not by record, so one can register before the document has been
    // created. The entry is made here if it is new.
    auto& list = observers_[documentId];
    std::erase_if(list, [](const auto& weak) { return weak.expired(); });
    // Adding the same observer twice for an id has no effect, so it is told once per event.
    for (const auto& weak : list)
        if (weak.lock() == observer) return;
    list.push_back(observer);
}

void KXAResearchManager::removeDocumentObserver(const std::shared_ptr<KXAResearchDocumentObserver>& observer,
                                                const std::string& documentId) {
    removeDocumentObserver(observer.get(), documentId);
}

// Takes a raw pointer so that an observer can call it from its own destructor, where it can no
// longer make a shared_ptr to itself.
void KXAResearchManager::removeDocumentObserver(const KXAResearchDocumentObserver* observer,
                                                const std::string& documentId) {
    const auto it = observers_.find(documentId);
    if (it == observers_.end()) return;
    // An observer being destroyed has an expired entry already: it goes with the others.
    std::erase_if(it->second, [observer](const auto& weak) {
        auto live = weak.lock();
        return !live || live.get() == observer;
    });
    // Drops the id with its last observer, so the map doesn't grow with each document ever
    // watched.
    if (it->second.empty()) observers_.erase(it);
}

void KXAResearchManager::addResearchManagerDelegate(const std::shared_ptr<KXAResearchManagerDelegate>& delegate) {
    if (!delegate) return;
    // Adding a delegate again moves it to the end instead of doubling it; expired entries are
    // swept on the way.
    std::erase_if(delegates_, [&](const auto& weak) { return weak.expired() || weak.lock() == delegate; });
    delegates_.push_back(delegate);
}

void KXAResearchManager::removeResearchManagerDelegate(const std::shared_ptr<KXAResearchManagerDelegate>& delegate) {
    std::erase_if(delegates_, [&](const auto& weak) { return weak.expired() || weak.lock() == delegate; });
}

// Always posts, even from the main queue, so the calling method finishes its changes before an
// observer sees them, and messages arrive in the order they were posted. Who gets the message is
// decided on delivery: an observer removed in between is not told.
template <typename Call>
void KXAResearchManager::tellObservers(const std::string& documentId, Call call) {
    platform::dispatch::Queue::main()->async([weak = weak_from_this(), documentId, call] {
        auto object = weak.lock();
        if (!object) return;
        auto& manager = static_cast<KXAResearchManager&>(*object);
        const auto it = manager.observers_.find(documentId);
        if (it == manager.observers_.end()) return;
        // The calls go over a copy holding strong references: an observer may add or remove
        // observers while being told, which would upset the stored list, and none may vanish
        // halfway through the loop.
        std::vector<std::shared_ptr<KXAResearchDocumentObserver>> live;
        for (const auto& entry : it->second)
            if (auto observer = entry.lock()) live.push_back(std::move(observer));
        for (const auto& observer : live) call(*observer);
    });
}

// Delivers like tellObservers, from a copied list on the main queue, but also hands over the
// manager, which the locked reference keeps alive for the whole round.
template <typename Call>
void KXAResearchManager::tellDelegates(Call call) {
    platform::dispatch::Queue::main()->async([weak = weak_from_this(), call] {
        auto object = weak.lock();
        if (!object) return;
        auto& manager = static_cast<KXAResearchManager&>(*object);
        std::vector<std::shared_ptr<KXAResearchManagerDelegate>> live;
        for (const auto& entry : manager.delegates_)
            if (auto delegate = entry.lock()) live.push_back(std::move(delegate));
        for (const auto& delegate : live) call(manager, *delegate);
    });
}

// ---- lookup ----

std::shared_ptr<KXAResearchDocument> KXAResearchManager::findBy(bool (*match)(const KXAResearchDocument&,
                                                                              const std::string&),
                                                                const std::string& value) const {
    // Searches in load order, then creation order, so of several records with one id the oldest in
    // the list wins.
    for (const auto& document : documents_)
        if (match(*document, value)) return document;
    return nullptr;
}

std::shared_ptr<KXAResearchDocument> KXAResearchManager::findDocumentForID(const std::string& documentId) const {
    return findBy([](const KXAResearchDocument& d, const std::string& v) { return d.documentId == v; }, documentId);
}

std::shared_ptr<KXAResearchDocument> KXAResearchManager::findDocumentForDescriptor(const std::string& descriptor) const {
    // Many records have no descriptor; without this test an empty one would match the first of
    // them.
    if (descriptor.empty()) return nullptr;
    return findBy([](const KXAResearchDocument& d, const std::string& v) { return d.descriptor == v; }, descriptor);
}

// The prefix keeps the documents of one filing apart: filing "123" can have CF_123, CS_123, CR_123
// and CP_123 as separate records. These four lookups must use the same prefixes as the create
// methods for filings.
std::shared_ptr<KXAResearchDocument> KXAResearchManager::findCFDocumentForID(const std::string& filingId) const {
    return findDocumentForID("CF_" + filingId);
}
std::shared_ptr<KXAResearchDocument> KXAResearchManager::findCFSummaryForID(const std::string& filingId) const {
    return findDocumentForID("CS_" + filingId);
}
std::shared_ptr<KXAResearchDocument> KXAResearchManager::findCFRedLineDocumentForID(const std::string& filingId) const {
    return findDocumentForID("CR_" + filingId);
}
std::shared_ptr<KXAResearchDocument> KXAResearchManager::findCFExtraPDFForID(const std::string& filingId) const {
    return findDocumentForID("CP_" + filingId);
}

// ---- creation of records ----

std::shared_ptr<KXAResearchDocument> KXAResearchManager::newDocument() {
    // The record joins the list of all documents at once but is not written yet: the caller fills
    // it in and saves it. No search for an existing record is made, so callers that want one per
    // id must look it up first.
    auto document = KXAResearchDocument::create();
    document->downloadRoot = downloadRoot_;
    document->timeOfArrival = platform::Date::now();
    documents_.push_back(document);
    return document;
}

void KXAResearchManager::save(KXAResearchDocument& document) {
    // A failed save is only logged: the record lives on in memory for this run.
    if (!store_->save(document)) KXLOG_ERROR(KXConsoleCategory::NEWS, "Research document not saved");
}

bool KXAResearchManager::saveDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    // Only known records are written, so one that was unqueued or deleted can't be brought back by
    // a late save. Unlike save(), this reports a failure to the caller.
    return document && std::find(documents_.begin(), documents_.end(), document) != documents_.end() &&
           store_->save(*document);
}

// Makes the record only; nothing is fetched until queueDocument is called with it.
std::shared_ptr<KXAResearchDocument> KXAResearchManager::createDocumentForMsgDocumentId(const std::string& documentId,
                                                                                        const std::string& descriptor,
                                                                                        const std::string& displayName) {
    auto document = newDocument();
    document->documentId = documentId;
    document->descriptor = descriptor;
    document->headline = displayName;
    document->source = kDocumentSourceMSGAttachment;
    save(*document);
    return document;
}

std::shared_ptr<KXAResearchDocument> KXAResearchManager::createDocumentForFileDocumentId(
    const std::string& documentId, const std::string& descriptor, const std::string& displayName) {
    // Files are recorded with the mail source, as the file app has always read them back.
    return createDocumentForMsgDocumentId(documentId, descriptor, displayName);
}

std::shared_ptr<KXAResearchDocument> KXAResearchManager::createDocumentFromCompletedUpload(
    const KXAResearchUploadInfo& upload) {
    auto document = newDocument();
    document->headline = upload.displayName();
    document->timeOfArrival = upload.timeOfArrival();
    document->totalSize = upload.totalSize();
    document->source = kDocumentSourceUpload;
    // An upload is complete from the start and never enters the queue. The stored path also marks
    // the file as not ours, which keeps removeFile from deleting it.
    document->storedPath = upload.documentPath();
    document->complete = true;
    save(*document);
    // The same list that loading would choose, as the upload source is not that of a message
    // attachment.
    downloadedResearch_.push_back(document);
    return document;
}

std::shared_ptr<KXAResearchDocument> KXAResearchManager::createDocumentForNewsStory(const KXAResearchNewsStoryInfo& story,
                                                                                    const std::string& documentId,
                                                                                    const std::string& documentTitle) {
    // The id ends the download URL, so a story document without one is not recorded.
    if (documentId.empty()) return nullptr;
    auto document = newDocument();
    document->suid = story.suid;
    document->documentId = documentId;
    document->headline = documentTitle;
    document->articleTitle = story.headline;
    document->timeOfArrival = story.publicationDate;
    document->source = kDocumentSourceResearch;
    save(*document);
    return document;
}

std::shared_ptr<KXAResearchDocument> KXAResearchManager::createDocumentForResearchArticleHeader(
    const KXAResearchArticleHeaderInfo& header) {
    auto document = newDocument();
    document->suid = header.link;
    document->documentId = header.docid;
    document->headline = header.headline;
    document->brokerName = header.broker;
    document->brokerWireNumber = header.brokerWireNumber;
    document->rating = header.rating;
    document->timeOfArrival = header.publicationDate;
    document->source = kDocumentSourceResearch;
    // Zero stands for an unknown page count; a header with -1 or 0 pages gives 0.
    document->pageCount = header.pageCount < 1 ? 0 : header.pageCount;
    save(*document);
    return document;
}

std::shared_ptr<KXAResearchDocument> KXAResearchManager::createDocumentForEVTSEvent(const KXAResearchEventInfo& event) {
    auto document = newDocument();
    document->suid = event.pressRelease;
    // Carries the filing prefix, so findCFDocumentForID finds this record by the event's filing id
    // too.
    document->documentId = "CF_" + event.CFDocid;
    if (!event.companyNames.empty()) document->articleTitle = event.companyNames.front();
    document->headline = event.eventDesc;
    document->source = kDocumentSourceResearch;
    save(*document);
    return document;
}

// The shared steps of the four kinds of filing document; they differ only in id prefix and
// headline. With prefix "CS_" and filing "123" the id is "CS_123".
std::shared_ptr<KXAResearchDocument> KXAResearchManager::createForFiling(const KXAResearchFilingInfo& filing,
                                                                         const char* prefix,
                                                                         const std::string& headline) {
    auto document = newDocument();
    document->documentId = prefix + filing.documentId;
    document->articleTitle = filing.companyName;
    document->headline = headline;
    document->source = kDocumentSourceResearch;
    save(*document);
    return document;
}

std::shared_ptr<KXAResearchDocument> KXAResearchManager::createDocumentForCFDoc(const KXAResearchFilingInfo& filing) {
    return createForFiling(filing, "CF_", filing.formType);
}
std::shared_ptr<KXAResearchDocument> KXAResearchManager::createSummaryDocumentForCFDoc(const KXAResearchFilingInfo& filing) {
    return createForFiling(filing, "CS_", filing.formType + " (Summary)");
}
std::shared_ptr<KXAResearchDocument> KXAResearchManager::createRedLineDocumentForCFDoc(const KXAResearchFilingInfo& filing) {
    return createForFiling(filing, "CR_", filing.formType + " (Redline)");
}
std::shared_ptr<KXAResearchDocument> KXAResearchManager::createExtraPDFDocumentForCFDoc(const KXAResearchFilingInfo& filing) {
    return createForFiling(filing, "CP_", filing.formType + " (PDF)");
}

// ---- queue operations ----

void KXAResearchManager::queueDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    // Strangers are ignored: only records made or loaded by this manager and not yet removed can
    // be queued.
    if (!document || std::find(documents_.begin(), documents_.end(), document) == documents_.end()) return;
    document->fileDeleted = false;
    // The queue time is set once and stays after the download ends, so a second call changes
    // nothing but the deleted mark. A failed document comes back through retryFailedDocument
    // instead.
    if (document->queueTime) {
        save(*document);
        return;
    }
    document->queueTime = platform::Date::now();
    // The name must be set and saved before the document enters the queue, because the download
    // destination is derived from it, also after a restart.
    document->filename = KXAResearchFileName::forDocument(document->descriptor, document->documentId);
    save(*document);
    appendToQueue(document);
}

// Works only for documents in the failed list; others are left alone.
void KXAResearchManager::retryFailedDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    if (!document || !researchListRemove(failedItems_, document)) return;
    // Both flags must be cleared before saving: loading tests them ahead of the queue time and
    // would otherwise put the document back among the failed or finished ones.
    document->failed = false;
    document->complete = false;
    // A record that never got a name (queued by an older version) is named as queueing names it.
    if (document->filename.empty())
        document->filename = KXAResearchFileName::forDocument(document->descriptor, document->documentId);
    // A new time puts the document at the end of the queue after a restart as well, matching its
    // place in memory now.
    document->queueTime = platform::Date::now();
    save(*document);
    // The queueing steps themselves: queueDocument would leave a record with a queue time alone.
    appendToQueue(document);
}

// The messages are posted before the start, so observers hear that the document is queued before
// anything about its download. Starting does nothing while another transfer runs.
void KXAResearchManager::appendToQueue(const std::shared_ptr<KXAResearchDocument>& document) {
    if (!researchListHas(downloadQueue_, document)) downloadQueue_.push_back(document);
    tellObservers(document->documentId, [document](KXAResearchDocumentObserver& o) { o.researchDownloadQueued(document); });
    tellDelegates([](KXAResearchManager& m, KXAResearchManagerDelegate& d) { d.downloadQueueChangedForResearchManager(m); });
    startNextDownload();
}

// Gives up a waiting, running or failed document and drops its record. Finished documents, and
// those never queued, are left untouched; deleteDocument handles the finished ones.
void KXAResearchManager::unqueueDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    if (!document) return;
    // Must be asked before the removal below, since the current download is simply the head of the
    // queue.
    const bool wasCurrent = currentDownload() == document;
    if (!researchListRemove(downloadQueue_, document) && !researchListRemove(failedItems_, document)) return;
    if (wasCurrent) cancelCurrent();
    removeFile(*document);
    forget(document);
    const std::string id = document->documentId;
    tellObservers(id, [id](KXAResearchDocumentObserver& o) { o.researchDownloadUnqueued(id); });
    tellDelegates([](KXAResearchManager& m, KXAResearchManagerDelegate& d) { d.downloadQueueChangedForResearchManager(m); });
    if (wasCurrent) startNextDownload();
}

void KXAResearchManager::deleteDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    if (!document) return;
    const bool wasCurrent = currentDownload() == document;
    // The single "|" is deliberate: "||" would stop at the first list that held the document and
    // leave it in the others.
    const bool held = researchListRemove(downloadQueue_, document) | researchListRemove(failedItems_, document) |
                      researchListRemove(downloadedResearch_, document) | researchListRemove(downloadedMsg_, document);
    // A record that was created but never queued is in none of these lists and stays.
    if (!held) return;
    if (wasCurrent) cancelCurrent();
    const std::string id = document->documentId;
    tellObservers(id, [id](KXAResearchDocumentObserver& o) { o.researchDownloadDeleted(id); });
    removeFile(*document);
    forget(document);
    // Only the loss of the head leaves the downloader idle; removing a later document doesn't
    // disturb the running transfer.
    if (wasCurrent) startNextDownload();
}

void KXAResearchManager::updateLastAccessTime(const std::shared_ptr<KXAResearchDocument>& document) {
    if (!document) return;
    document->lastAccessTime = platform::Date::now();
    save(*document);
    // Also gets a queue going again that was left waiting, for example after a refused session.
    startNextDownload();
}

// Drops the record from the store and from the list of all documents; callers take it out of the
// other lists themselves. Being absent from that list is what later makes saving and queueing
// refuse it and downloadEnded discard its late file. The row id is cleared last, so the store
// still sees the record's own.
void KXAResearchManager::forget(const std::shared_ptr<KXAResearchDocument>& document) {
    store_->remove(*document);
    researchListRemove(documents_, document);
    document->rowId = 0;
}

void KXAResearchManager::removeFile(const KXAResearchDocument& document) {
    // Only a file of our own folder goes: an upload's stored path belongs to the file app.
    if (!document.storedPath.empty() || document.filename.empty()) return;
    const std::string path = document.fullPath();
    if (path.empty()) return;
    // A file that is not there, as for a download that never started, is no error, and other
    // failures are ignored.
    std::error_code error;
    fs::remove(path, error);
}

// Raises the flag for the worker and lets go of the transfer at once, without waiting for it to
// stop. Its later messages no longer match and are dropped. The queue itself is not changed here.
void KXAResearchManager::cancelCurrent() {
    if (!transfer_) return;
    transfer_->cancelled = true;
    transfer_.reset();
}

// ---- lists ----

std::shared_ptr<KXAResearchDocument> KXAResearchManager::currentDownload() const {
    // A document stays at the head for as long as its transfer runs, so this also names one that
    // is still waiting for a session.
    return downloadQueue_.empty() ? nullptr : downloadQueue_.front();
}

// Adds up what the files take on this device, not the sizes announced by the server; null entries
// are skipped.
std::uint64_t KXAResearchManager::totalSizeOfItemsInList(const std::vector<std::shared_ptr<KXAResearchDocument>>& list) {
    std::uint64_t total = 0;
    for (const auto& document : list)
        if (document) total += document->localFileSize();
    return total;
}

std::string KXAResearchManager::formattedSize(std::uint64_t bytes) {
    if (bytes == 0) return "0 bytes";
    double value = static_cast<double>(bytes);
    const char* unit = "bytes";
    // The MB step starts at 1025 * 1024 bytes, not at 1024 * 1024: 1048576 bytes still reads
    // "1024.00 KB" and 1049600 reads "1.00 MB". Likewise 1024 reads "1024.00 bytes" and 1536 reads
    // "1.50 KB".
    if (bytes >= 1049600) {
        value = value / 1024 / 1024;
        unit = "MB";
    } else if (bytes > 1024) {
        value = value / 1024;
        unit = "KB";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", value, unit);
    return text;
}

// The source alone can't decide this, because files are recorded with the mail source too; the
// record must also say that it comes from a file.
bool KXAResearchManager::documentIsFromFILE(const KXAResearchDocument& document) {
    return (document.source == kDocumentSourceMSGAttachment || document.source == kDocumentSourceFILE) &&
           document.isDocumentFromFile();
}

// Decides which of the two downloaded lists a finished document goes to, both on loading and after
// a download, so the two places agree.
bool KXAResearchManager::documentIsMessageAttachment(const KXAResearchDocument& document) {
    return document.source == kDocumentSourceMSGAttachment && !documentIsFromFILE(document);
}

// ---- the transport ----

void KXAResearchManager::runningStateDidStart() {
    // The connection's thread: the work goes to the main queue.
    platform::dispatch::Queue::main()->async([weak = weak_from_this()] {
        if (auto object = weak.lock()) static_cast<KXAResearchManager&>(*object).startNextDownload();
    });
}

void KXAResearchManager::runningStateDidStop() {
    platform::dispatch::Queue::main()->async([weak = weak_from_this()] {
        auto object = weak.lock();
        if (!object) return;
        // A session belongs to the gateway session that opened it.
        auto& manager = static_cast<KXAResearchManager&>(*object);
        // Resetting the state also covers a request still under way: its answer will be ignored,
        // and a state left at "requested" would block the queue for good. A running transfer is
        // not cancelled.
        manager.sessionState_ = kNoSession;
        manager.sessionId_.clear();
        // Makes the answer to an earlier session request stale, so it can't set up a session after
        // the stop.
        ++manager.sessionGeneration_;
    });
}

// ---- downloading ----

void KXAResearchManager::startNextDownload() {
    // Can be called at any moment, and is, after each change that might let the queue move on: it
    // returns at once if a transfer runs or nothing waits.
    if (transfer_ || downloadQueue_.empty()) return;
    // The answer calls this method again when the session is usable.
    if (sessionState_ == kSessionRequested) return;
    if (sessionState_ == kNoSession) {
        requestSession();
        return;
    }
    const ResearchDocumentPtr document = downloadQueue_.front();
    const std::string destination = document->fullPath();
    // A configured base URL takes precedence over the location given with the session.
    const std::string base = settings_.documentBaseUrl.empty() ? sessionLocation_ : settings_.documentBaseUrl;
    if (destination.empty()) {
        // fail() takes the document out of the queue, so the call below sees a shorter queue and
        // the recursion ends.
        fail(document, platform::Error(kErrorDomain, kErrorFile,
                                       platform::Value::dictionary({{"NSLocalizedDescription", "No file for the document"}})));
        startNextDownload();
        return;
    }
    // Made anew for each download, as the folder may have been removed since the manager was
    // created.
    researchMakeFolder(fs::path(destination).parent_path());

    auto transfer = std::make_shared<Transfer>();
    // The new number makes messages from earlier transfers stale. Setting transfer_ before
    // anything is posted is what keeps a second download from starting beside this one.
    transfer->generation = ++transferGeneration_;
    transfer->document = document;
    transfer_ = transfer;

    KXAResearchDownloader::Request request;
    // Trailing slashes go so that exactly one stands before the id: a base ending in "docs//" with
    // id "CF_1" gives "docs/CF_1".
    std::string trimmed = base;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    request.url = trimmed + "/" + researchPercentEncode(document->documentId);
    request.caFile = settings_.caFile;
    request.destination = destination;
    const auto transport = transport_.lock();
    request.headers = {{kResearchDeviceHeader, transport ? transport->deviceId() : std::string()},
                       {kResearchSessionHeader, sessionId_},
                       {kResearchUniqueIdHeader, std::to_string(userUuid_)}};

    tellDelegates([](KXAResearchManager& m, KXAResearchManagerDelegate& d) { d.downloadQueueChangedForResearchManager(m); });
    tellDelegates([document](KXAResearchManager& m, KXAResearchManagerDelegate& d) { d.researchManager(m, document); });

    const std::weak_ptr<platform::Object> weak = weak_from_this();
    const std::uint64_t generation = transfer->generation;
    // The block carries copies of all it needs and only a weak reference to the manager, so a long
    // download neither keeps the manager alive nor reads its members from the worker thread.
    downloadQueueWorker_->async([weak, transfer, request = std::move(request), generation] {
        auto main = platform::dispatch::Queue::main();
        auto onResponse = [&](std::int64_t expected, const std::string& contentType) {
            main->async([weak, generation, expected, contentType] {
                if (auto object = weak.lock())
                    static_cast<KXAResearchManager&>(*object).downloadResponded(generation, expected, contentType);
            });
            // The return value tells the downloader whether to go on; it turns false once the
            // transfer is cancelled.
            return !transfer->cancelled;
        };
        // Starting from the clock's zero lets the first progress report through without a wait.
        auto lastTold = std::chrono::steady_clock::time_point{};
        std::int64_t bytesTold = 0;
        auto onProgress = [&](std::int64_t bytes, std::int64_t) {
            // Told at most ten times a second, and never twice for the same size.
            const auto now = std::chrono::steady_clock::now();
            // With growing sizes reported at 0, 40 and 100 ms, the first and third are told and
            // the second is dropped. Both values change only when a message is sent, so dropped
            // reports don't push back the next one.
            if (bytes != bytesTold && now - lastTold >= std::chrono::milliseconds(100)) {
                lastTold = now;
                bytesTold = bytes;
                main->async([weak, generation] {
                    if (auto object = weak.lock()) static_cast<KXAResearchManager&>(*object).downloadProgressed(generation);
                });
            }
            return !transfer->cancelled;
        };
        const auto result = KXAResearchDownloader::run(request, onResponse, onProgress);
        // Posted after the response and progress messages, so it arrives after them. The
        // destination is sent along because the record may be gone by then while its file still
        // has to be removed.
        main->async([weak, transfer, result, destination = request.destination] {
            auto object = weak.lock();
            if (!object) return;
            // The flag is read again on the main queue, so a cancel that came after the downloader
            // returned still counts.
            static_cast<KXAResearchManager&>(*object).downloadEnded(
                transfer->generation, transfer->document, result.ok, result.cancelled || transfer->cancelled,
                result.httpStatus, result.error, result.fileError, result.contentType, result.bytes, destination);
        });
    });
}

void KXAResearchManager::requestSession() {
    // Set before the request goes out, so that further calls of startNextDownload wait instead of
    // asking for a second session.
    sessionState_ = kSessionRequested;
    const std::uint64_t generation = ++sessionGeneration_;
    const auto transport = transport_.lock();
    std::weak_ptr<platform::Object> weak = weak_from_this();
    auto answer = [weak, generation](bool ok, bool connectionError, std::string sessionId, std::string location,
                                     std::string reason) {
        auto object = weak.lock();
        if (!object) return;
        auto& manager = static_cast<KXAResearchManager&>(*object);
        // The number has moved on if the transport stopped or a newer request was made; this
        // answer then belongs to nobody.
        if (manager.sessionGeneration_ != generation) return;  // given up meanwhile
        manager.sessionAnswered(ok, connectionError, sessionId, location, reason);
    };
    try {
        if (!transport) throw KXException("No transport");
        auto request = MobileAttachmentCreateSessionRequest::create(static_cast<int>(userUuid_), transport->deviceId());
        auto callback = std::make_shared<ResearchSessionCallback>(answer);
        TransactionManager* manager = TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME);
        // The answer must come from the server: a cached one would name an earlier session.
        if (!manager->startTransaction(request, callback, {.allowCachedResponse = false}))
            throw KXException("The download session request was not started");
    } catch (const KXException& e) {
        // Failing to start is reported like a lost connection, so the document stays queued. It is
        // posted, not called, so that the answer comes after this method has returned, as a real
        // one would.
        platform::dispatch::Queue::main()->async([answer, reason = e.reason()] { answer(false, true, {}, {}, reason); });
    }
}

void KXAResearchManager::sessionAnswered(bool ok, bool connectionError, const std::string& sessionId,
                                         const std::string& location, const std::string& reason) {
    // The location matters only without a configured base URL, and then it must be https. An
    // answer that is ok but has a bad session id or location is treated as a refusal.
    const bool usable = ok && researchIsHeaderSafe(sessionId) &&
                        (!settings_.documentBaseUrl.empty() || location.starts_with("https://"));
    if (usable) {
        sessionState_ = kSessionEstablished;
        sessionId_ = sessionId;
        sessionLocation_ = location;
        startNextDownload();
        return;
    }
    sessionState_ = kNoSession;
    sessionId_.clear();
    KXLOG_INFO(KXConsoleCategory::NEWS, "No document download session (%s)", reason.c_str());
    // Without a connection the queue waits for the transport to run again; a refusal fails the
    // document at the head, so that a broken service cannot keep it spinning.
    if (connectionError && !ok) return;
    // Only the head fails and no new start follows: with three documents waiting, one moves to the
    // failed list and two stay queued until something else calls startNextDownload.
    if (auto document = currentDownload()) {
        fail(document, platform::Error(kErrorDomain, kErrorSession,
                                       platform::Value::dictionary({{"NSLocalizedDescription", "No download session"}})));
    }
}

void KXAResearchManager::downloadResponded(std::uint64_t generation, std::int64_t expected,
                                           const std::string& contentType) {
    // A response of a transfer that was cancelled or replaced must not change the document.
    if (!transfer_ || transfer_->generation != generation) return;
    const ResearchDocumentPtr document = transfer_->document;
    // Zero or less means the server gave no length; the size is then filled in when the download
    // ends.
    if (expected > 0) document->totalSize = expected;
    // A type already known is kept. Parameters are cut off: "text/html; charset=utf-8" gives
    // "text/html", and without a ";" the whole text is taken.
    if (document->mimeType.empty() && !contentType.empty()) document->mimeType = contentType.substr(0, contentType.find(';'));
    save(*document);
    tellDelegates([document](KXAResearchManager& m, KXAResearchManagerDelegate& d) { d.researchManager(m, document); });
}

void KXAResearchManager::downloadProgressed(std::uint64_t generation) {
    if (!transfer_ || transfer_->generation != generation) return;
    const ResearchDocumentPtr document = transfer_->document;
    tellObservers(document->documentId,
                  [document](KXAResearchDocumentObserver& o) { o.researchDownloadDidUpdateProgress(document); });
}

// The end of each transfer, whether it succeeded, failed or was cancelled. The generation tells
// whether it is still the current one; if not, only a leftover file may need removing and the
// queue is left to the newer transfer.
void KXAResearchManager::downloadEnded(std::uint64_t generation, const std::shared_ptr<KXAResearchDocument>& document,
                                       bool ok, bool cancelled, long httpStatus, const std::string& reason,
                                       bool fileError, const std::string& contentType, std::int64_t bytes,
                                       const std::string& destination) {
    if (!transfer_ || transfer_->generation != generation) {
        // Unqueued or deleted while it ran: a file that made it anyway goes too.
        if (ok && std::find(documents_.begin(), documents_.end(), document) == documents_.end()) {
            std::error_code error;
            fs::remove(destination, error);
        }
        return;
    }
    // Must come before the start at the end of this method, which would otherwise return at once
    // because of the old transfer.
    transfer_.reset();
    researchListRemove(downloadQueue_, document);
    if (ok && !cancelled) {
        document->complete = true;
        document->failed = false;
        // Uses the bytes actually received when no length was announced.
        if (document->totalSize <= 0) document->totalSize = bytes;
        if (document->mimeType.empty() && !contentType.empty())
            document->mimeType = contentType.substr(0, contentType.find(';'));
        // Both steps come after the MIME type is filled in and before saving, so the stored record
        // has the final file name.
        document->addExtensionOfMimeType();
        document->checkAndFixIncorrectExtension();
        save(*document);
        (documentIsMessageAttachment(*document) ? downloadedMsg_ : downloadedResearch_).push_back(document);
        tellObservers(document->documentId, [document](KXAResearchDocumentObserver& o) { o.researchDownloadDidFinish(document); });
        tellDelegates([document](KXAResearchManager& m, KXAResearchManagerDelegate& d) { d.researchManager(m, document); });
    } else {
        int code = kErrorTransfer;
        platform::Value info = platform::Value::dictionary({{"NSLocalizedDescription", reason}});
        // An HTTP status of 400 or more decides first: 404 gives the server error with its status,
        // while with no such status a file problem gives the file error and the rest the transfer
        // error.
        if (httpStatus >= 400) {
            code = kErrorServer;
            info = platform::Value::dictionary({{"NSLocalizedDescription", reason}, {"status", static_cast<std::int64_t>(httpStatus)}});
            // The session may have lapsed: the next download opens a new one.
            if (httpStatus == 401 || httpStatus == 403) {
                // Only later documents benefit: this one still fails and must be retried by the
                // caller.
                sessionState_ = kNoSession;
                sessionId_.clear();
            }
        } else if (fileError) {
            code = kErrorFile;
        }
        fail(document, platform::Error(kErrorDomain, code, info));
    }
    startNextDownload();
}

// The one way into the failed list during a run. It takes the document out of the queue itself,
// which has no effect if the caller already did. The queue time is kept, and starting the next
// download is left to the caller.
void KXAResearchManager::fail(const std::shared_ptr<KXAResearchDocument>& document, const platform::Error& error) {
    researchListRemove(downloadQueue_, document);
    document->failed = true;
    document->complete = false;
    // Saved with the failed mark, so after a restart the document is listed as failed and not
    // fetched again by itself.
    save(*document);
    if (!researchListHas(failedItems_, document)) failedItems_.push_back(document);
    tellObservers(document->documentId,
                  [document, error](KXAResearchDocumentObserver& o) { o.researchDownload(document, error); });
    tellDelegates([document](KXAResearchManager& m, KXAResearchManagerDelegate& d) { d.researchManager(m, document); });
    tellDelegates([](KXAResearchManager& m, KXAResearchManagerDelegate& d) { d.downloadQueueChangedForResearchManager(m); });
}
