/*
 * Delivers each event over a snapshot, because a listener erasing itself from the live set would
 * invalidate the loop's iterator.
 */
#include "src/chat/core/session/ZQSessionFreshness.h"

#include "src/chat/core/session/ZQSessionFreshnessListener.h"

void ZQSessionFreshness::notifyMarkedAsMightBeStale() {
    const auto copy = listeners_;
    for (auto* listener : copy) listener->onSessionMarkedAsMightBeStale();
}

void ZQSessionFreshness::notifySignedOutDueToMultipleSignIn() {
    const auto copy = listeners_;
    for (auto* listener : copy) listener->onSignOutDueToMultipleSignIn();
}
