#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/mail/MSG/UIBackend/KXAEngineOpening.h"
#include "src/mail/MSGManager/MSGTypes.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class KXATarvoManager;
class KXASharedMessageManager;
namespace MSG {
class cSMSGManager;
}

class KXASharedMessageManagerObserver {
public:
    virtual ~KXASharedMessageManagerObserver() = default;
    virtual void smsgManagerDataUpdated(KXASharedMessageManager& manager) = 0;
};

// The screen-side owner of the shared-mailbox engine: made once the user's queue stack exists,
// it asks for the memberships and tells its observers, on the main thread, when the primary
// master may have changed. Observers are held weakly.
class KXASharedMessageManager : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    static constexpr double kFirstRefreshDelaySeconds = 0.2;

    static std::shared_ptr<KXASharedMessageManager> initWithMainUser(std::int32_t mainUser,
                                                                     const std::shared_ptr<KXATarvoManager>& tarvoManager);
    KXASharedMessageManager(std::int32_t mainUser, std::weak_ptr<KXATarvoManager> tarvoManager);
    ~KXASharedMessageManager() override;

    // The engine's setup on a worker (KXAMessageManager::openInBackground): from beginOpening on,
    // setupSMSG, hasEngine and userDidLogOut wait until runOpening has set it up; the primary
    // master stays unknown until the members are read, as it does right after a setup in place.
    void beginOpening() { opening_.begin(); }
    void runOpening();
    // Returns once an opening on a worker has ended (at once when there is none).
    void waitUntilOpened() const { opening_.wait(); }
    void setupSMSG();
    void refreshSMSGMembers();
    void userDidLogOut();
    void runningStateDidStart() override;

    std::int32_t mainUser() const { return mainUser_; }
    MSG::UUID primaryMaster() const;
    std::string primaryMasterName() const;
    bool hasEngine() const;

    void addObserver(const std::shared_ptr<KXASharedMessageManagerObserver>& observer);
    void removeObserver(const std::shared_ptr<KXASharedMessageManagerObserver>& observer);
    void notifyObserversManagerDataUpdated();

private:
    void setupSMSGNow();

    KXAEngineOpening opening_;
    const std::weak_ptr<KXATarvoManager> tarvoManager_;
    const std::int32_t mainUser_;
    mutable std::recursive_mutex monitor_;  // guards every field below
    std::shared_ptr<MSG::cSMSGManager> smsgManager_;
    MSG::UUID primaryMaster_;
    std::string primaryMasterName_;
    std::vector<std::weak_ptr<KXASharedMessageManagerObserver>> observers_;
};

// Whose mailbox a mail facade serves: the user's own, or the primary shared-mailbox master's.
class KXAMessageManagerIdentity {
public:
    enum Type { KXAMessageManagerIdentityTypeMainUser = 0, KXAMessageManagerIdentityTypePrimarySmsgMaster = 1 };

    static std::shared_ptr<KXAMessageManagerIdentity> identityForMainUser(std::int32_t user);
    static std::shared_ptr<KXAMessageManagerIdentity> identityForPrimarySmsgMaster(
        const std::shared_ptr<KXASharedMessageManager>& manager);
    KXAMessageManagerIdentity(int type, std::int32_t mainUser, std::shared_ptr<KXASharedMessageManager> manager);

    int type() const { return type_; }
    std::int32_t mainUser() const;
    MSG::UUID messageUser() const;
    bool shouldNotifyUser() const { return type_ == KXAMessageManagerIdentityTypeMainUser; }

private:
    const int type_;
    const std::int32_t mainUser_;
    const std::shared_ptr<KXASharedMessageManager> smsgManager_;
};
