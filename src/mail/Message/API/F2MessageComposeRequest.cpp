#include "src/mail/Message/API/F2MessageComposeRequest.h"

#include <exception>

#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/MSGManager/cOutboxHandler.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/Message/Model/F2MessageHeader.h"

std::optional<std::string> F2MessageComposeRequest::fromDraftMessage(const F2DraftMessage& draft, std::string* error) {
    try {
        const auto message = MSG::cOutboxHandler::createUnsentMessage(draft.messageId(), draft.json());
        cLockableGuard guard(*message);
        return message->ConstructComposeString(MSG::UUID(static_cast<std::uint32_t>(draft.indexPath().owner())));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
