#include "src/startup/Levels/F2RunLevelMessageService.h"

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/ui/F2MessageUserMetricsSink.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/startup/Root/F2RootViewController.h"

std::shared_ptr<F2RunLevelMessageService> F2RunLevelMessageService::create(F2RunLevelServices services) {
    return std::shared_ptr<F2RunLevelMessageService>(new F2RunLevelMessageService(std::move(services)));
}

F2RunLevelMessageService::F2RunLevelMessageService(F2RunLevelServices services)
    : F2RunLevelSession(std::move(services)) {}

F2RunLevelMessageService::~F2RunLevelMessageService() = default;

void F2RunLevelMessageService::enterFromPush() {
    // The synced queues are running: the service opens the user's mailboxes and folders now.
    if (const auto tarvoManager = services_.tarvoManager.lock()) {
        metricsSink_ = std::make_shared<F2MessageUserMetricsSink>(services_.metrics);
        messageService_ = F2MessageService::messageServiceWithTransport(
            tarvoManager->sender(), static_cast<std::int32_t>(tarvoManager->userUuid()), tarvoManager,
            services_.tarvoPrefManager.lock(), metricsSink_);
        services_.messageService = messageService_;
    }
    if (auto root = services_.rootViewController.lock()) services_.educationPopoverManager = root->educationPopoverManager();
    pushLevel(F2RunLevelService::create(services_));
}
