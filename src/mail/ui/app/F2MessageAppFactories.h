#pragma once

#include "src/mail/lists/F2MessageListsFactories.h"

// What the mail module registers for the message service: the lists' objects, and the mail app's
// inbox status with the application badge controller over it.
class F2MessageAppFactories : public F2MessageListsFactories {
public:
    InboxStatus makeInboxStatus(const std::shared_ptr<F2MessageFolderCountObserver>& counts, std::int32_t owner,
                                const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                const std::shared_ptr<F2MessageMailboxTarvoQ>& inbox) override;
};
