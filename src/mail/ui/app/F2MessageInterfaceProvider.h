#pragma once

#include <memory>

#include "src/shell/Interfaces/F2MessageAppInterface.h"

class KXAMessageManager;

// How other features build mail persons, attachments and compose segues without naming mail
// classes: registered by the mail app for `F2MessageAppInterface`, over the main user's mailbox.
class F2MessageInterfaceProvider : public F2MessageAppInterface {
public:
    static std::shared_ptr<F2MessageInterfaceProvider> initWithMessageManager(std::shared_ptr<KXAMessageManager> manager);
    explicit F2MessageInterfaceProvider(std::shared_ptr<KXAMessageManager> manager) : manager_(std::move(manager)) {}

    std::shared_ptr<KXAMessagePerson> personWithUUID(std::uint32_t uuid, const std::string& name) override;
    // None when the text is no e-mail address.
    std::shared_ptr<KXAMessagePerson> personWithEmail(const std::string& email, const std::string& name) override;
    std::shared_ptr<KXAMessageAttachment> attachmentWithCommand(const std::string& command, const std::string& description) override;
    std::shared_ptr<F2Segue> composeSegueWithRecipient(const std::shared_ptr<KXAMessagePerson>& recipient,
                                                       const std::string& subject, const std::string& body,
                                                       const std::shared_ptr<KXAMessageAttachment>& attachment) override;

private:
    std::shared_ptr<KXAMessageManager> manager_;
};
