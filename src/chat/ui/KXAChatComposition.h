#pragma once

#include <memory>

class F2ZQSegueFactory;
struct F2UserContextHooks;

// Fills the user context's chat hooks: the status at creation; at set-up the chat core of the
// user, its session model and sign-in tracker (registered with the transport for running state
// and pushes); the tear-down that ends the tracker's retries and timers first.
void installChatComposition(F2UserContextHooks& hooks);

// The contact cards' and analyst biographies' "chat" button: a new chat with the person (by user
// id) or with the members of an address-book group (by its name), over the user's segue factory.
void installContactsChatHook(std::weak_ptr<F2ZQSegueFactory> segues);
