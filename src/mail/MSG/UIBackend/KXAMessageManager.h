#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Object.h"
#include "src/mail/MSG/UIBackend/KXAEngineOpening.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

namespace Json {
class Value;
}
class KXATarvoManager;
class KXATarvoPrefManager;
class KXAMessageID;
namespace MSG {
class cColorHandler;
class cContactHandler;
class cMSGManager;
class cUnsentMessage;
}  // namespace MSG

// The mail engine of one mailbox identity, as the screens reach it: built once the identity's
// mail user and the user's queue stack are known, rebuilt when the mail user changes; sends,
// drafts, the address book and colours; engine errors shown as an alert.
class KXAMessageManager : public platform::Object,
                          public TarvoTransportStateRunningObserver,
                          public KXASharedMessageManagerObserver {
public:
    // Shows an engine error; the screen library installs it (none: the error is only logged).
    using ErrorPresenter = std::function<void(const std::string& message)>;
    static void setErrorPresenter(ErrorPresenter presenter);

    // Told of every change of a stored draft or unsent message: the owner, the item id and the
    // two sides as JSON (null for none). The message store connects it to its notifications.
    using DraftChangeSink = std::function<void(MSG::UUID owner, const std::string& itemId, const Json::Value& before,
                                               const Json::Value& after)>;

    static std::shared_ptr<KXAMessageManager> initWithUserIdentity(
        std::shared_ptr<KXAMessageManagerIdentity> identity, const std::shared_ptr<KXATarvoManager>& tarvoManager,
        const std::shared_ptr<KXATarvoPrefManager>& prefManager);
    // Opens the engines of the shared mailboxes and of the user's own facade (either may be null)
    // on one worker, in that order (see KXAEngineOpening): every call below that needs the engine,
    // and the shared manager's setupSMSG, hasEngine and userDidLogOut, wait for their opening.
    static void openInBackground(const std::shared_ptr<KXASharedMessageManager>& shared,
                                 const std::shared_ptr<KXAMessageManager>& own);
    // Returns once an opening on a worker has ended (at once when there is none).
    void waitUntilOpened() const { opening_.wait(); }
    KXAMessageManager(std::shared_ptr<KXAMessageManagerIdentity> identity, std::weak_ptr<KXATarvoManager> tarvoManager,
                      std::weak_ptr<KXATarvoPrefManager> prefManager);
    ~KXAMessageManager() override;

    const std::shared_ptr<KXAMessageManagerIdentity>& userIdentity() const { return identity_; }
    std::shared_ptr<KXATarvoManager> tarvoManager() const { return tarvoManager_.lock(); }
    bool ready() const;
    std::shared_ptr<MSG::cContactHandler> contactHandler() const;
    std::shared_ptr<MSG::cColorHandler> colorHandler() const;
    std::shared_ptr<MSG::cMSGManager> engine() const;

    void sendMessage(const std::shared_ptr<MSG::cUnsentMessage>& message);
    void addDraft(const std::shared_ptr<MSG::cUnsentMessage>& message);
    void deleteDraftWithID(const KXAMessageID& id);
    void showError(const std::string& message);
    void setDraftChangeSink(DraftChangeSink sink);

    void updateManager();
    void setupMSG();
    void cleanup();
    void onAddOrUpdateDraftItemId(const std::string& itemId, const std::string& originalEnrichment,
                                  const std::string& enrichment);

    void runningStateDidStart() override;
    void smsgManagerDataUpdated(KXASharedMessageManager& manager) override;

private:
    // What updateManager and setupMSG do, without waiting for an opening (the opening runs them).
    void updateManagerNow();
    void setupMSGNow();
    std::shared_ptr<MSG::cMSGManager> currentEngine() const;

    KXAEngineOpening opening_;
    const std::shared_ptr<KXAMessageManagerIdentity> identity_;
    const std::weak_ptr<KXATarvoManager> tarvoManager_;
    const std::weak_ptr<KXATarvoPrefManager> prefManager_;
    mutable std::mutex facadeMutex_;  // guards engine_, engineUser_ and draftSink_
    std::shared_ptr<MSG::cMSGManager> engine_;
    MSG::UUID engineUser_;
    DraftChangeSink draftSink_;
};
