#pragma once

#include <cstdint>
#include <memory>

class F2UserContext;
class KXAMessageManager;

// The message manager that serves a mailbox owner: the user's own for the user's id, the primary
// shared mailbox's for its owner, none for any other id.
std::shared_ptr<KXAMessageManager> messageManagerForUuid(const F2UserContext& userContext, std::int32_t uuid);
