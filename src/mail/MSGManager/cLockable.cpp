#include "src/mail/MSGManager/cLockable.h"

#include "src/foundation/logging/KXConsole.h"

void cLockable::Lock() const {
    recordMutex_.lock();
    locked_ = 1;
}

void cLockable::Unlock() const {
    locked_ = 0;
    recordMutex_.unlock();
}

void cLockable::CheckLock() const {
    if (locked_ == 0) KXLOG_DEBUG(KXConsoleCategory::LOG, "Warning: Accessor called without locking first");
}
