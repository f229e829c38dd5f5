/*
 * Checks an id against the user's own first, then against the primary shared mailbox's identity.
 */
#include "src/mail/ui/app/F2MessageUserContext.h"

#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<KXAMessageManager> messageManagerForUuid(const F2UserContext& userContext, std::int32_t uuid) {
    if (uuid == userContext.uuid()) return userContext.messageManager();
    const auto& shared = userContext.primarySmsgManager();
    // The identity's id is narrowed to 32 bits before comparing; a shared manager without an
    // identity matches nothing.
    if (shared && shared->userIdentity() && static_cast<std::int32_t>(shared->userIdentity()->messageUser().value) == uuid)
        return shared;
    return nullptr;
}
