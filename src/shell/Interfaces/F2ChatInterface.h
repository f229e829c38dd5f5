#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/Interfaces/F2Interface.h"

class F2Segue;

// Offered by the chat once it is set up for the user: the ways other features open a chat.
class F2ChatInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2ChatInterface";
    // The transient room another user started (a chat attachment of a message).
    virtual std::shared_ptr<F2Segue> segueForChatRoom(const std::string& roomId, std::uint32_t initiatorUuid,
                                                      const std::string& initiatorName) = 0;
    // A new chat with a person (a contact card).
    virtual std::shared_ptr<F2Segue> segueForNewChatWithUser(std::uint32_t uuid) = 0;
};
