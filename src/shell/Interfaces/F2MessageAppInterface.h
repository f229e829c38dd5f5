#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/Interfaces/F2Interface.h"

class F2Segue;
class KXAMessageAttachment;
class KXAMessagePerson;

// Offered by the mail app once it is set up.
class F2MessageAppInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2MessageAppInterface";
    virtual std::shared_ptr<KXAMessagePerson> personWithUUID(std::uint32_t uuid, const std::string& name) = 0;
    virtual std::shared_ptr<KXAMessagePerson> personWithEmail(const std::string& email, const std::string& name) = 0;
    virtual std::shared_ptr<KXAMessageAttachment> attachmentWithCommand(const std::string& command,
                                                                        const std::string& description) = 0;
    // A segue that opens mail compose with these values (body and attachment may be empty), or nothing.
    virtual std::shared_ptr<F2Segue> composeSegueWithRecipient(const std::shared_ptr<KXAMessagePerson>& recipient,
                                                               const std::string& subject, const std::string& body,
                                                               const std::shared_ptr<KXAMessageAttachment>& attachment) = 0;
};
