#pragma once

struct F2UserContextHooks;

// Fills the user context's chat hooks: the status at creation; at set-up the chat core of the
// user, its session model and sign-in tracker (registered with the transport for running state
// and pushes); the tear-down that ends the tracker's retries and timers first.
void installChatComposition(F2UserContextHooks& hooks);
