/*
 * Builds the inbox status and its badge controller as a pair over one shared MSGStatus, so that a
 * count maintained in the status reaches the controller that observes it.
 */
#include "src/mail/ui/app/F2MessageAppFactories.h"

#include "src/mail/lists/F2MessageFolderCountObserver.h"
#include "src/mail/ui/MSGStatus.h"
#include "src/mail/ui/app/F2MessageBadgeNumberController.h"
#include "src/mail/ui/lists/F2MessageStatusCounts.h"

F2MessageListFactories::InboxStatus F2MessageAppFactories::makeInboxStatus(const std::shared_ptr<F2MessageFolderCountObserver>& counts,
                                                                           std::int32_t owner,
                                                                           const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                                                           const std::shared_ptr<F2MessageMailboxTarvoQ>& inbox) {
    auto status = std::make_shared<MSGStatus>();
    // Without a count observer the status and the controller are still made, but nothing here
    // feeds the status counts.
    if (counts) counts->maintainStatus(std::make_shared<F2MessageStatusCounts>(status), owner);
    auto controller = F2MessageBadgeNumberController::controllerWithMSGStatus(status, prefManager, inbox);
    return {std::move(status), std::move(controller)};
}
