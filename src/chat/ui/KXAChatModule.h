#pragma once

class KXAModuleRegistry;

// The chat's per-user service "chat": its wipe forgets the user's wish to be signed in to chat at
// the next start, so that the next user of the device is not signed in on the last one's choice.
void registerChatModule(KXAModuleRegistry& modules);
