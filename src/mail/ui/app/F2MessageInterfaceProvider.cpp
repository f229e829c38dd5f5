/*
 * Hands requests for mail persons, attachments and compose segues to the mail classes that build
 * them. The manager given at creation is shared by the compose segues made here, so their mailbox
 * is settled before they are performed.
 */
#include "src/mail/ui/app/F2MessageInterfaceProvider.h"

#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/ui/app/F2MessageSegue.h"

std::shared_ptr<F2MessageInterfaceProvider> F2MessageInterfaceProvider::initWithMessageManager(std::shared_ptr<KXAMessageManager> manager) {
    return std::make_shared<F2MessageInterfaceProvider>(std::move(manager));
}

std::shared_ptr<KXAMessagePerson> F2MessageInterfaceProvider::personWithUUID(std::uint32_t uuid, const std::string& name) {
    return KXAMessagePerson::personWithUUID(MSG::UUID(uuid), name);
}

std::shared_ptr<KXAMessagePerson> F2MessageInterfaceProvider::personWithEmail(const std::string& email, const std::string& name) {
    return KXAMessagePerson::personWithEmail(email, name);
}

std::shared_ptr<KXAMessageAttachment> F2MessageInterfaceProvider::attachmentWithCommand(const std::string& command,
                                                                                        const std::string& description) {
    return KXAMessageAttachment::attachmentWithCommand(command, description);
}

// Recipient and attachment may be null: the message then simply has an empty recipient or
// attachment list.
std::shared_ptr<F2Segue> F2MessageInterfaceProvider::composeSegueWithRecipient(const std::shared_ptr<KXAMessagePerson>& recipient,
                                                                               const std::string& subject, const std::string& body,
                                                                               const std::shared_ptr<KXAMessageAttachment>& attachment) {
    // The segue tells a missing text from a given one, while callers here pass plain strings, so
    // an empty string becomes none. With subject "Hi" and body "", the message carries the subject
    // "Hi" and no body.
    const auto orNone = [](const std::string& text) { return text.empty() ? std::nullopt : std::optional<std::string>(text); };
    return F2MessageSegue::composeWithRecipient(recipient, orNone(subject), orNone(body), attachment, manager_);
}
