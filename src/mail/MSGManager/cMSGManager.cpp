/*
 * Builds the outbox, contact and colour handlers of one user on one shared queue manager and
 * passes draft and send calls straight to the outbox. The handlers are given copies of the same
 * three callbacks, so the receiver is the same for all of them.
 */
#include "src/mail/MSGManager/cMSGManager.h"

#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/cColorHandler.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cOutboxHandler.h"

namespace MSG {

cMSGManager::cMSGManager(std::shared_ptr<Tarvo::Q::Manager> manager, UUID user, NewDataFunc newData, ErrorFunc error,
                         MessageContentReadyFunc contentReady, bool, RteDwnLoadType downloadType)
    : manager_(std::move(manager)),
      newData_(std::move(newData)),
      error_(std::move(error)),
      contentReady_(std::move(contentReady)),
      user_(user) {
    KXLOG_WARN(KXConsoleCategory::MESSAGE, "mailboxes disabled in MSGManager");
    outbox_ = cOutboxHandler::create(manager_, user_, newData_, error_, contentReady_, FolderType::OUTBOX, downloadType);
    contacts_ = cContactHandler::create(manager_, user_, newData_, error_, contentReady_);
    colors_ = cColorHandler::create(manager_, user_, newData_, error_, contentReady_);
    // This call runs before the constructor returns, so the receiver must not yet count on holding
    // a pointer to this object.
    InvokeNewDataCallback();
}

cMSGManager::~cMSGManager() {
    colors_.reset();
    contacts_.reset();
    outbox_.reset();
}

void cMSGManager::AddDraft(const std::shared_ptr<cUnsentMessage>& message) { outbox_->AddDraft(message); }
void cMSGManager::DeleteDraft(int token) { outbox_->DeleteDraft(token); }
void cMSGManager::SendMessage(const std::shared_ptr<cUnsentMessage>& message) { outbox_->SendMessage(message); }
void cMSGManager::connectOnUpdateDraft(UpdateDraftFunc callback) { outbox_->connectOnUpdateDraft(std::move(callback)); }

void cMSGManager::InvokeNewDataCallback() {
    // The receiver is called on a copy after the mutex is released, so a slow receiver does not
    // hold up other users of managerMutex_.
    NewDataFunc copy;
    {
        std::lock_guard lock(managerMutex_);
        copy = newData_;
    }
    if (copy) copy();
}

}  // namespace MSG
