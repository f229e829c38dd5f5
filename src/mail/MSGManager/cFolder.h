#pragma once

#include <map>
#include <memory>
#include <string>

#include "src/mail/MSGManager/MSGTypes.h"
#include "src/mail/MSGManager/cLockable.h"

namespace MSG {

class cMessage;

// A named folder of one type.
class cFolder : public cLockable {
public:
    cFolder(std::string name, FolderType::Enum type) : name_(std::move(name)), type_(type) {}
    const std::string& GetName() const;
    FolderType::Enum GetType() const;

    virtual std::size_t GetMessageCount() const { return 0; }
    virtual void ClearMessages() {}
    virtual void AddMessage(const std::shared_ptr<cMessage>&) {}

private:
    std::string name_;
    FolderType::Enum type_;
};

// A folder that holds messages by id.
class cTerminalFolder : public cFolder {
public:
    using Messages = std::map<MsgID, std::shared_ptr<cMessage>>;
    using cFolder::cFolder;

    std::shared_ptr<cMessage> GetMessage(const MsgID& id) const;
    bool RemoveMessage(const MsgID& id);
    const Messages& GetMessages() const;

    std::size_t GetMessageCount() const override;
    void ClearMessages() override;
    void AddMessage(const std::shared_ptr<cMessage>& message) override;

private:
    Messages messages_;
};

class cDeviceFolder : public cTerminalFolder {
public:
    using cTerminalFolder::cTerminalFolder;
};

class cInboxFolder : public cTerminalFolder {
public:
    using cTerminalFolder::cTerminalFolder;
};

}  // namespace MSG
