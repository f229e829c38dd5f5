// Fuzz target for the mail engine's readers of outside JSON: one input is read as every record the
// engine builds from server items, replies and stored drafts (persons, headers, contents,
// attachments, address-book entries with details, colourings, stored drafts, directory replies),
// and as rich text whose tags are stripped. None may throw or crash, and a stored draft read back
// must write the same stored form again.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSGManager/LookupActions.h"
#include "src/mail/MSGManager/cAttachment.h"
#include "src/mail/MSGManager/cColorHandler.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cMailboxHandler.h"
#include "src/mail/MSGManager/cMessage.h"
#include "src/mail/MSGManager/cMessageContent.h"
#include "src/mail/MSGManager/cOutboxHandler.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/MSGManager/cUnsentMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string stripped = MSG::cMailboxHandler::extractPlainTextFromRichText(text);
    if (stripped.size() > text.size()) std::abort();
    Json::Value json;
    if (!MSG::JsonRead::parse(text, json)) return 0;

    const MSG::cPersonage person(json);
    (void)(person == MSG::cPersonage());
    const MSG::cOutboxMessage header(MSG::MsgID("id"), json);
    const MSG::cMessageContent content(MSG::MsgID("id"), json, MSG::UUID(1000));
    const MSG::cAttachment attachment(json);
    auto contact = std::make_shared<MSG::cContact>("c", json);
    contact->updateDetails(json);
    (void)contact->getFullName();
    const MSG::cPersonage fromContact{std::shared_ptr<const MSG::cContact>(contact)};
    const MSG::Color color(json);
    (void)MSG::personsFromNamesReply(json, true);
    (void)MSG::cMailboxHandler::isAlternateContentFetchRequired(json, true);
    (void)MSG::cMailboxHandler::isAlternateContentFetchRequired(json, false);

    const auto draft = MSG::cOutboxHandler::createUnsentMessage("17", json);
    cLockableGuard guard(*draft);
    const std::string stored = MSG::cOutboxHandler::encodeStoredItem(*draft);
    Json::Value again;
    if (!MSG::JsonRead::parse(stored, again)) std::abort();
    const auto reread = MSG::cOutboxHandler::createUnsentMessage("17", again);
    cLockableGuard rereadGuard(*reread);
    if (MSG::cOutboxHandler::encodeStoredItem(*reread) != stored) std::abort();
    if (!draft->IsWaitingAttachmentsUpload()) {
        Json::Value body;
        if (!MSG::JsonRead::parse(draft->ConstructComposeString(MSG::UUID(1000)), body)) std::abort();
    }
    return 0;
}
