#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/mail/MSGManager/cSMSGManager.h"

std::shared_ptr<KXASharedMessageManager> KXASharedMessageManager::initWithMainUser(
    std::int32_t mainUser, const std::shared_ptr<KXATarvoManager>& tarvoManager) {
    auto manager = std::make_shared<KXASharedMessageManager>(mainUser, tarvoManager);
    manager->setupSMSG();
    return manager;
}

KXASharedMessageManager::KXASharedMessageManager(std::int32_t mainUser, std::weak_ptr<KXATarvoManager> tarvoManager)
    : tarvoManager_(std::move(tarvoManager)), mainUser_(mainUser) {}

KXASharedMessageManager::~KXASharedMessageManager() = default;

void KXASharedMessageManager::runOpening() {
    opening_.run([this] { setupSMSGNow(); });
}

void KXASharedMessageManager::setupSMSG() {
    waitUntilOpened();
    setupSMSGNow();
}

void KXASharedMessageManager::setupSMSGNow() {
    const auto owner = tarvoManager_.lock();
    const auto queues = owner ? owner->manager() : nullptr;
    if (!queues) return;
    {
        std::lock_guard lock(monitor_);
        if (smsgManager_) return;
    }
    auto self = std::static_pointer_cast<KXASharedMessageManager>(shared_from_this());
    std::weak_ptr<KXASharedMessageManager> weak = self;
    auto engine = MSG::cSMSGManager::create(queues, MSG::UUID(static_cast<std::uint32_t>(mainUser_)), [weak] {
        if (const auto strong = weak.lock()) strong->refreshSMSGMembers();
    });
    {
        std::lock_guard lock(monitor_);
        smsgManager_ = engine;
    }
    platform::dispatch::Queue::main()->after(kFirstRefreshDelaySeconds, [weak] {
        if (const auto strong = weak.lock()) strong->refreshSMSGMembers();
    });
    engine->BackfillMembership();
}

void KXASharedMessageManager::refreshSMSGMembers() {
    {
        std::lock_guard lock(monitor_);
        if (!smsgManager_) return;
        primaryMaster_ = smsgManager_->GetPrimarySmsgUserId();
        primaryMasterName_ = smsgManager_->GetPrimarySmsgName();
    }
    std::weak_ptr<KXASharedMessageManager> weak =
        std::static_pointer_cast<KXASharedMessageManager>(shared_from_this());
    platform::dispatch::Queue::main()->async([weak] {
        if (const auto strong = weak.lock()) strong->notifyObserversManagerDataUpdated();
    });
}

void KXASharedMessageManager::userDidLogOut() {
    waitUntilOpened();
    std::shared_ptr<MSG::cSMSGManager> dropped;
    std::lock_guard lock(monitor_);
    dropped.swap(smsgManager_);
}

void KXASharedMessageManager::runningStateDidStart() {
    if (!hasEngine()) setupSMSG();
}

bool KXASharedMessageManager::hasEngine() const {
    waitUntilOpened();
    std::lock_guard lock(monitor_);
    return smsgManager_ != nullptr;
}

MSG::UUID KXASharedMessageManager::primaryMaster() const {
    std::lock_guard lock(monitor_);
    return primaryMaster_;
}

std::string KXASharedMessageManager::primaryMasterName() const {
    std::lock_guard lock(monitor_);
    return primaryMasterName_;
}

void KXASharedMessageManager::addObserver(const std::shared_ptr<KXASharedMessageManagerObserver>& observer) {
    std::lock_guard lock(monitor_);
    for (const auto& existing : observers_)
        if (existing.lock() == observer) return;
    observers_.push_back(observer);
}

void KXASharedMessageManager::removeObserver(const std::shared_ptr<KXASharedMessageManagerObserver>& observer) {
    std::lock_guard lock(monitor_);
    std::erase_if(observers_, [&](const auto& existing) {
        const auto strong = existing.lock();
        return !strong || strong == observer;
    });
}

void KXASharedMessageManager::notifyObserversManagerDataUpdated() {
    std::vector<std::weak_ptr<KXASharedMessageManagerObserver>> copy;
    {
        std::lock_guard lock(monitor_);
        copy = observers_;
    }
    for (const auto& weak : copy)
        if (const auto observer = weak.lock()) observer->smsgManagerDataUpdated(*this);
}

std::shared_ptr<KXAMessageManagerIdentity> KXAMessageManagerIdentity::identityForMainUser(std::int32_t user) {
    return std::make_shared<KXAMessageManagerIdentity>(KXAMessageManagerIdentityTypeMainUser, user, nullptr);
}

std::shared_ptr<KXAMessageManagerIdentity> KXAMessageManagerIdentity::identityForPrimarySmsgMaster(
    const std::shared_ptr<KXASharedMessageManager>& manager) {
    return std::make_shared<KXAMessageManagerIdentity>(KXAMessageManagerIdentityTypePrimarySmsgMaster, 0, manager);
}

KXAMessageManagerIdentity::KXAMessageManagerIdentity(int type, std::int32_t mainUser,
                                                     std::shared_ptr<KXASharedMessageManager> manager)
    : type_(type), mainUser_(mainUser), smsgManager_(std::move(manager)) {}

std::int32_t KXAMessageManagerIdentity::mainUser() const {
    if (type_ == KXAMessageManagerIdentityTypeMainUser) return mainUser_;
    if (type_ == KXAMessageManagerIdentityTypePrimarySmsgMaster && smsgManager_) return smsgManager_->mainUser();
    return 0;
}

MSG::UUID KXAMessageManagerIdentity::messageUser() const {
    if (type_ == KXAMessageManagerIdentityTypeMainUser) return MSG::UUID(static_cast<std::uint32_t>(mainUser_));
    if (type_ == KXAMessageManagerIdentityTypePrimarySmsgMaster && smsgManager_) return smsgManager_->primaryMaster();
    return MSG::UUID(0);
}
