// Fuzz target for the message store's readers of outside JSON: one input is read as a mailbox
// item's enrichment (a message header or a stored draft), a "TAGS" item, a person, a gap record
// and recent recipients, as an address-book entry, and as a stored draft whose compose body is
// built. None may throw or crash; a header written back to the queue must read again as an equal
// header, flag and tag changes must leave the original unchanged, and a compose body holds only
// the compose records' members.
#include <json/json.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/API/F2MessageComposeRequest.h"
#include "src/mail/Message/Model/F2ContactsTarvoQ.h"
#include "src/mail/Message/Model/F2DraftMessageRecords.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const F2MessageFolderIdPath inbox{"INBOX", 1000};
    const auto header = F2MessageHeader::fromTarvoQId("m1", text, inbox);
    // A header that reads its text when asked is made for the same texts and reads the same.
    const auto lazy = F2MessageHeader::fromEnrichment(text, F2MessageIndexPath::messageIndexPathForMessageId("m1", inbox));
    if (!lazy != !header || (lazy && (!lazy->isEqualToMessageHeader(*header) || lazy->isDraft() != header->isDraft() ||
                                      lazy->enrichmentForTarvoQ() != header->enrichmentForTarvoQ())))
        std::abort();
    if (MSG::JsonRead::isPlainObjectText(text)) {
        Json::Value object;
        if (!MSG::JsonRead::parse(text, object) || !object.isObject()) std::abort();
    }
    if (header) {
        (void)header->description();
        (void)header->personageDisplayName();
        (void)header->shouldUseAsSegueTarget();
        (void)header->failed();
        const auto again = F2MessageHeader::fromTarvoQId("m1", header->enrichmentForTarvoQ(), inbox);
        if (!again || !again->isEqualToMessageHeader(*header)) std::abort();
        const auto before = header->flags();
        const auto starred = header->messageHeaderByChangingFlag("STARRED", !header->valueForFlag("STARRED"));
        if (header->flags() != before || starred->valueForFlag("STARRED") == header->valueForFlag("STARRED")) std::abort();
        const auto tagged = header->messageHeaderByAddingTags({"T1"}, {"T2"});
        (void)tagged->tags();
        (void)header->compare(*tagged);
    }
    if (const auto contact = F2ContactHeader::fromItemId("C1", text)) {
        // Whatever the record says, the entry is the item it was read from.
        if (contact->contactId() != std::optional<std::string>("C1")) std::abort();
        (void)contact->alias();
        (void)contact->uuid();
        (void)contact->isGroup();
        (void)contact->email();
    }
    Json::Value json;
    if (!MSG::JsonRead::parse(text, json)) return 0;
    const F2TarvoDirColoring coloring(json);
    if (coloring.color() < -1) std::abort();
    (void)coloring.style();
    const F2TarvoMsgPersonage person(json);
    (void)person.displayName();
    (void)person.isSameSenderOrRecipient(person);
    if (!(person == person)) std::abort();
    const auto tag = F2MessageFolder::tagWithIdPath({"T1", 1000}, json);
    (void)tag->name();
    (void)tag->visible();
    (void)tag->order();
    (void)tag->category();
    (void)tag->folderWithNewName("x")->enrichmentForTarvoQ();
    if (json.isObject()) {
        const F2DraftMessage draft(json, F2MessageIndexPath("-17", "LOCAL_UNSENT", 1000));
        (void)draft.personageDisplayName();
        const auto body = F2MessageComposeRequest::fromDraftMessage(draft);
        static const char* const declared[] = {"duplicateToken", "sender", "recipients", "subject", "html", "text",
                                               "isRecipSettingFromMsg9", "attachments", "fileAttachments",
                                               "fileUploadAttachments", "composeOptions"};
        if (!body["compose"].isObject() || !body["compose"]["isRecipSettingFromMsg9"].asBool()) std::abort();
        for (const auto& name : body["compose"].getMemberNames())
            if (std::find(std::begin(declared), std::end(declared), name) == std::end(declared)) std::abort();
        auto copy = F2MutableDraftMessage::fromDraftMessage(draft);
        if (copy.state() != draft.state()) std::abort();
        (void)F2MessageComposeRequest::textFromDraftMessage(*copy.draftMessage());
    }
    if (json.isObject())
        for (const auto& name : json.getMemberNames()) {
            const Json::Value& member = json[name];
            if (member.isObject()) (void)F2MessageHeader::fromJSONObject(member, inbox);
        }
    return 0;
}
