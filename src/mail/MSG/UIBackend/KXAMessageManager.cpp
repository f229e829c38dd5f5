/*
 * Owns the mail engine of one identity and replaces it when the identity's mail user changes.
 * Public calls first wait for an opening that runs on a worker, then copy the engine pointer under
 * facadeMutex_ and use it unlocked. The engine reports back through callbacks that hold the facade
 * weakly: errors go to the log and, on the main queue, to the presenter, and draft changes go to
 * the sink as parsed JSON. No callback is run with a mutex of this code held, so it may call back
 * into the facade.
 */
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"

#include <json/json.h>

#include "platform/dispatch/Queue.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXARteSettings.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSGManager/cColorHandler.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cMSGManager.h"
#include "src/mail/MSGManager/cOutboxHandler.h"

namespace {

std::mutex presenterMutex;  // guards presenter
KXAMessageManager::ErrorPresenter presenter;

}  // namespace

void KXAMessageManager::setErrorPresenter(ErrorPresenter newPresenter) {
    std::lock_guard lock(presenterMutex);
    presenter = std::move(newPresenter);
}

std::shared_ptr<KXAMessageManager> KXAMessageManager::initWithUserIdentity(
    std::shared_ptr<KXAMessageManagerIdentity> identity, const std::shared_ptr<KXATarvoManager>& tarvoManager,
    const std::shared_ptr<KXATarvoPrefManager>& prefManager) {
    // The facade must already be owned by a shared_ptr when the engine is built, since setupMSGNow
    // calls shared_from_this; that is why the constructor does not build it.
    auto facade = std::make_shared<KXAMessageManager>(std::move(identity), tarvoManager, prefManager);
    facade->updateManager();
    return facade;
}

void KXAMessageManager::openInBackground(const std::shared_ptr<KXASharedMessageManager>& shared,
                                         const std::shared_ptr<KXAMessageManager>& own) {
    // Both openings are marked as begun on the caller's thread, before the job is queued. A call
    // made right after this one therefore waits for the engine and does not find it missing.
    if (shared) shared->beginOpening();
    if (own) own->opening_.begin();
    // One job for both: a second one waiting for the first would hold a worker thread meanwhile.
    platform::dispatch::Queue::global()->async([shared, own] {
        if (shared) shared->runOpening();
        // The job has to use updateManagerNow: updateManager would wait for the very opening it
        // runs in.
        if (own) own->opening_.run([&] { own->updateManagerNow(); });
    });
}

KXAMessageManager::KXAMessageManager(std::shared_ptr<KXAMessageManagerIdentity> identity,
                                     std::weak_ptr<KXATarvoManager> tarvoManager,
                                     std::weak_ptr<KXATarvoPrefManager> prefManager)
    : identity_(std::move(identity)), tarvoManager_(std::move(tarvoManager)), prefManager_(std::move(prefManager)) {}

KXAMessageManager::~KXAMessageManager() { cleanup(); }

bool KXAMessageManager::ready() const { return engine() != nullptr; }

std::shared_ptr<MSG::cMSGManager> KXAMessageManager::engine() const {
    waitUntilOpened();
    return currentEngine();
}

std::shared_ptr<MSG::cMSGManager> KXAMessageManager::currentEngine() const {
    std::lock_guard lock(facadeMutex_);
    return engine_;
}

std::shared_ptr<MSG::cContactHandler> KXAMessageManager::contactHandler() const {
    const auto e = engine();
    return e ? e->GetContactHandler() : nullptr;
}

std::shared_ptr<MSG::cColorHandler> KXAMessageManager::colorHandler() const {
    const auto e = engine();
    return e ? e->GetColorHandler() : nullptr;
}

void KXAMessageManager::sendMessage(const std::shared_ptr<MSG::cUnsentMessage>& message) {
    if (const auto e = engine()) e->SendMessage(message);
}

void KXAMessageManager::addDraft(const std::shared_ptr<MSG::cUnsentMessage>& message) {
    if (const auto e = engine()) e->AddDraft(message);
}

void KXAMessageManager::deleteDraftWithID(const KXAMessageID& id) {
    // Ids of other folder types are ignored, whether or not they carry a token.
    if (id.folderType() != MSG::FolderType::LOCAL_DRAFT) return;
    if (const auto e = engine()) e->DeleteDraft(id.token());
}

void KXAMessageManager::showError(const std::string& message) {
    // The presenter is called on a copy, outside the lock. presenterMutex is not recursive, so a
    // presenter that installed another one would otherwise deadlock.
    ErrorPresenter copy;
    {
        std::lock_guard lock(presenterMutex);
        copy = presenter;
    }
    if (copy) copy(message);
}

void KXAMessageManager::setDraftChangeSink(DraftChangeSink sink) {
    std::lock_guard lock(facadeMutex_);
    draftSink_ = std::move(sink);
}

void KXAMessageManager::updateManager() {
    waitUntilOpened();
    updateManagerNow();
}

void KXAMessageManager::updateManagerNow() {
    const MSG::UUID user = identity_ ? identity_->messageUser() : MSG::UUID(0);
    std::shared_ptr<MSG::cMSGManager> current;
    MSG::UUID currentUser;
    {
        // The state is copied and the lock released before the comparison, because setupMSGNow
        // takes the same non-recursive mutex.
        std::lock_guard lock(facadeMutex_);
        current = engine_;
        currentUser = engineUser_;
    }
    if (!current || currentUser != user) setupMSGNow();
    const auto e = currentEngine();
    if (!e) return;
    // These checks also run when the engine was already there, so a handler that reports no
    // backfill yet gets one on the next update.
    if (!e->GetContactHandler()->BackfilledBefore()) e->GetContactHandler()->Backfill();
    if (!e->GetColorHandler()->BackfilledBefore()) e->GetColorHandler()->Backfill();
}

void KXAMessageManager::setupMSG() {
    waitUntilOpened();
    setupMSGNow();
}

void KXAMessageManager::setupMSGNow() {
    const MSG::UUID user = identity_ ? identity_->messageUser() : MSG::UUID(0);
    const auto owner = tarvoManager_.lock();
    const auto queues = owner ? owner->manager() : nullptr;
    {
        std::lock_guard lock(facadeMutex_);
        // Repeated calls for the same user keep the running engine.
        if (engine_ && engineUser_ == user) return;
    }
    // Without a queue stack or a mail user nothing is built, and an engine that already exists
    // stays in place.
    if (!queues || user == 0u) return;
    // Background downloads stay on: the engine downloads as its own settings say and takes no
    // notice of this flag, so no settings synchroniser is asked.
    const bool backgroundDownload = true;
    const MSG::RteDwnLoadType mode = KXARteSettings::getMessageDownloadMode(prefManager_.lock());
    // The facade owns the engine and the engine's callbacks refer to the facade; a strong pointer
    // here would close a cycle and keep both alive.
    std::weak_ptr<KXAMessageManager> weak = std::static_pointer_cast<KXAMessageManager>(shared_from_this());
    auto error = [weak](const std::string& text) {
        const std::string safe = SafeDisplayText::sanitize(text);
        KXLOG_ERROR(KXConsoleCategory::LOG, "MSG Error: %s", safe.c_str());
        platform::dispatch::Queue::main()->async([weak, safe] {
            if (const auto strong = weak.lock()) strong->showError(safe);
        });
    };
    auto engine = std::make_shared<MSG::cMSGManager>(queues, user, [] {}, error, nullptr, backgroundDownload, mode);
    engine->connectOnUpdateDraft([weak](const std::string& id, const std::string& before, const std::string& after) {
        if (const auto strong = weak.lock()) strong->onAddOrUpdateDraftItemId(id, before, after);
    });
    // The new engine is built before the lock is taken, and the old one is moved out so that its
    // release happens after the lock is gone.
    std::shared_ptr<MSG::cMSGManager> old;
    {
        std::lock_guard lock(facadeMutex_);
        old = std::move(engine_);
        engine_ = std::move(engine);
        engineUser_ = user;
    }
    // Someone may still hold the old engine. Its draft changes would reach this facade and be
    // reported under the identity's present user, so it is disconnected.
    if (old) old->connectOnUpdateDraft({});
}

void KXAMessageManager::cleanup() {
    waitUntilOpened();
    std::shared_ptr<MSG::cMSGManager> old;
    {
        std::lock_guard lock(facadeMutex_);
        old = std::move(engine_);
        // Clearing the user along with the engine lets a later updateManager build a new one. A
        // second cleanup finds no engine and does nothing.
        engineUser_ = 0;
    }
    if (old) old->connectOnUpdateDraft({});
}

void KXAMessageManager::onAddOrUpdateDraftItemId(const std::string& itemId, const std::string& originalEnrichment,
                                                 const std::string& enrichment) {
    DraftChangeSink sink;
    {
        std::lock_guard lock(facadeMutex_);
        sink = draftSink_;
    }
    if (!sink) return;
    const auto read = [&](const std::string& text, const char* what) {
        Json::Value value;
        // Empty text means that side does not exist and is no error. Unreadable text is logged and
        // then counts as null too.
        if (!text.empty() && !MSG::JsonRead::parse(text, value)) {
            // The draft's text is the user's message: named by its length only.
            KXLOG_ERROR(KXConsoleCategory::MESSAGE, "KXAMessageManager onAddOrUpdateDraftItemId error:%s parsing %s of %zu bytes",
                        "unreadable JSON", what, text.size());
            value = Json::Value();
        }
        return value;
    };
    const Json::Value before = read(originalEnrichment, "originalEnrichment");
    const Json::Value after = read(enrichment, "enrichment");
    // A change is passed on when at least one side was read: an empty original with a readable new
    // text arrives as null and an object.
    if (before.isNull() && after.isNull()) return;
    sink(identity_ ? identity_->messageUser() : MSG::UUID(0), itemId, before, after);
}

void KXAMessageManager::runningStateDidStart() {
    // Held weakly, so a queued start does not keep a facade alive that its owners have dropped.
    std::weak_ptr<KXAMessageManager> weak = std::static_pointer_cast<KXAMessageManager>(shared_from_this());
    platform::dispatch::Queue::main()->async([weak] {
        const auto strong = weak.lock();
        if (!strong) return;
        // The engine may not exist yet or may belong to a former user, so it is brought up to date
        // before its outbox is synchronised.
        strong->updateManager();
        if (const auto e = strong->engine()) e->GetOutboxHandler()->ForceSync();
    });
}

void KXAMessageManager::smsgManagerDataUpdated(KXASharedMessageManager&) { updateManager(); }
