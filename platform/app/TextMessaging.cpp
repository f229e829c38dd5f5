/*
 * Holds one process-wide flag in an atomic, so threads can read and set it without a lock.
 */
#include "platform/app/TextMessaging.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> canSendTextFlag{false};
}

bool TextMessaging::canSendText() { return canSendTextFlag.load(); }

void TextMessaging::setCanSendText(bool canSend) { canSendTextFlag.store(canSend); }

}  // namespace platform
