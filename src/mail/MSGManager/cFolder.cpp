#include "src/mail/MSGManager/cFolder.h"

#include "src/mail/MSGManager/cMessage.h"

namespace MSG {

const std::string& cFolder::GetName() const {
    CheckLock();
    return name_;
}

FolderType::Enum cFolder::GetType() const {
    CheckLock();
    return type_;
}

std::shared_ptr<cMessage> cTerminalFolder::GetMessage(const MsgID& id) const {
    CheckLock();
    const auto it = messages_.find(id);
    return it == messages_.end() ? nullptr : it->second;
}

bool cTerminalFolder::RemoveMessage(const MsgID& id) {
    CheckLock();
    return messages_.erase(id) > 0;
}

const cTerminalFolder::Messages& cTerminalFolder::GetMessages() const {
    CheckLock();
    return messages_;
}

std::size_t cTerminalFolder::GetMessageCount() const {
    CheckLock();
    return messages_.size();
}

void cTerminalFolder::ClearMessages() {
    CheckLock();
    messages_.clear();
}

void cTerminalFolder::AddMessage(const std::shared_ptr<cMessage>& message) {
    CheckLock();
    if (message) messages_[message->GetID()] = message;
}

}  // namespace MSG
