/*
 * Turns a page's compose request into a segue to the mail screen. The recipient is worked out
 * first, then the attachment, and both go on with the subject and body. A part that cannot be
 * resolved is left out, and the mail still opens.
 */
#include "src/web/ui/Web/F2WebCompose.h"

#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

namespace F2WebCompose {

std::shared_ptr<F2Segue> segue(const std::shared_ptr<F2UserContext>& userContext, const Request& request,
                               const std::function<bool(const std::string& mnemonic)>& supportedCommand) {
    const auto manager = userContext ? userContext->messageManager() : nullptr;
    std::shared_ptr<KXAMessagePerson> person;
    std::optional<std::string> search;
    // The first one present is used alone, even if its lookup finds nobody. User number 42 becomes
    // the search text ">42" and leaves person null.
    if (request.spdl)
        person = KXAMessagePerson::personWithSpdl(*request.spdl, manager);
    else if (request.uuid)
        search = ">" + std::to_string(static_cast<std::int32_t>(*request.uuid));
    else if (request.email)
        person = KXAMessagePerson::personWithEmail(*request.email, manager);

    std::shared_ptr<KXAMessageAttachment> attachment;
    const auto commands = userContext ? userContext->commandSystem() : nullptr;
    // The function must parse and the callback must accept its mnemonic; an empty callback
    // attaches nothing.
    if (request.attachmentFunction && commands)
        if (const auto command = commands->commandWithString(*request.attachmentFunction);
            command && supportedCommand && supportedCommand(command->mnemonic()))
            attachment = KXAMessageAttachment::attachmentWithCommand(*request.attachmentFunction, command->mnemonic());

    if (search) {
        // When the search finds no person, the search text itself goes to the compose screen.
        if (auto found = KXAMessagePerson::personWithString(*search, manager, {}))
            return F2MessageSegue::composeWithRecipient(found, request.subject, request.body, attachment, manager);
        return F2MessageSegue::composeWithRecipientSearchString(*search, request.subject, request.body, attachment, manager);
    }
    return F2MessageSegue::composeWithRecipient(person, request.subject, request.body, attachment, manager);
}

}  // namespace F2WebCompose
