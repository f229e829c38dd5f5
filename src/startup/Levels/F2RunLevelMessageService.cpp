#include "src/startup/Levels/F2RunLevelMessageService.h"

#include "src/startup/Levels/F2RunLevelService.h"
#include "src/startup/Root/F2RootViewController.h"

std::shared_ptr<F2RunLevelMessageService> F2RunLevelMessageService::create(F2RunLevelServices services) {
    return std::shared_ptr<F2RunLevelMessageService>(new F2RunLevelMessageService(std::move(services)));
}

void F2RunLevelMessageService::enterFromPush() {
    // The message service (with its early fetch of the mail a notification launched) and the
    // upload service join here when their features land.
    if (auto root = services_.rootViewController.lock()) services_.educationPopoverManager = root->educationPopoverManager();
    pushLevel(F2RunLevelService::create(services_));
}
