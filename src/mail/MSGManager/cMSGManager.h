#pragma once

#include <memory>
#include <mutex>

#include "src/mail/MSGManager/cQueueHandler.h"

namespace MSG {

class cColorHandler;
class cContactHandler;
class cOutboxHandler;
class cUnsentMessage;

// The root of the mail engine of one mail user: drafts and sending, the address book and the
// person colours. The engine's own server mailboxes are off: the message store serves them.
class cMSGManager {
public:
    cMSGManager(std::shared_ptr<Tarvo::Q::Manager> manager, UUID user, NewDataFunc newData, ErrorFunc error,
                MessageContentReadyFunc contentReady, bool backgroundDownload, RteDwnLoadType downloadType);
    ~cMSGManager();
    cMSGManager(const cMSGManager&) = delete;
    cMSGManager& operator=(const cMSGManager&) = delete;

    std::shared_ptr<cOutboxHandler> GetOutboxHandler() const { return outbox_; }
    std::shared_ptr<cContactHandler> GetContactHandler() const { return contacts_; }
    std::shared_ptr<cColorHandler> GetColorHandler() const { return colors_; }

    void AddDraft(const std::shared_ptr<cUnsentMessage>& message);
    void DeleteDraft(int token);
    void SendMessage(const std::shared_ptr<cUnsentMessage>& message);
    void connectOnUpdateDraft(UpdateDraftFunc callback);
    void InvokeNewDataCallback();

private:
    std::shared_ptr<Tarvo::Q::Manager> manager_;
    std::shared_ptr<cOutboxHandler> outbox_;
    std::shared_ptr<cContactHandler> contacts_;
    std::shared_ptr<cColorHandler> colors_;
    NewDataFunc newData_;
    ErrorFunc error_;
    MessageContentReadyFunc contentReady_;
    UUID user_;
    mutable std::recursive_mutex managerMutex_;  // guards the copy of newData_
};

}  // namespace MSG
