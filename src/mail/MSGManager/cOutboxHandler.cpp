/*
 * Keeps unsent messages and drafts in two local queues and sends through the outbox queue.
 * SendMessage moves a draft to the unsent queue and pushes a compose request; the reply reaches
 * UpdateUnsentMessage, which erases the unsent item on success and moves it back to the drafts on
 * failure. The message's token, written as a decimal, is the key in both queues and ties a reply
 * to its item. encodeStoredItem writes the stored form and createUnsentMessage reads it. The draft
 * callback is copied under the lock and called after its release.
 */
#include "src/mail/MSGManager/cOutboxHandler.h"

#include <json/json.h>

#include "src/datacore/TarvoQ/Activity.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoQ/Transaction.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSGManager/cFolder.h"
#include "src/mail/MSGManager/cLegacyDraftImport.h"
#include "src/mail/MSGManager/cMessage.h"
#include "src/mail/MSGManager/cUnsentMessage.h"

namespace MSG {

namespace {

using JsonRead::member;

// The compact form the stored items have always had: no blanks, a closing line break.
std::string compactLine(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + "\n";
}

// Gives empty text when there is no queue, so callers need no test of their own.
std::string readItem(const std::shared_ptr<Tarvo::Q::Core>& queue, const std::string& id) {
    std::string text;
    if (queue) queue->store()->fetchEnrichment(id, text);
    return text;
}

// Commits a transaction of its own. A move between two queues is therefore two commits, and the
// order of the calls decides what a crash between them leaves behind.
void putItem(const std::shared_ptr<Tarvo::Q::Core>& queue, const std::string& id, const std::string& text) {
    if (!queue) return;
    Tarvo::Q::Transaction transaction(queue);
    transaction.addOrUpdate(id, text);
    transaction.commit();
}

void eraseItem(const std::shared_ptr<Tarvo::Q::Core>& queue, const std::string& id) {
    if (!queue) return;
    Tarvo::Q::Transaction transaction(queue);
    transaction.erase(id);
    transaction.commit();
}

// A signed decimal: leading blanks and one sign, up to the first non-digit; no digits read as 0.
std::int32_t tokenFromId(const std::string& id) {
    std::size_t i = 0;
    while (i < id.size() && (id[i] == ' ' || id[i] == '\t')) ++i;
    bool negative = false;
    if (i < id.size() && (id[i] == '-' || id[i] == '+')) negative = id[i++] == '-';
    // Counting in unsigned makes overflow wrap instead of being undefined: "4294967297" gives 1.
    // The lowest value survives too: "-2147483648" is read as 2147483648, negated modulo 2^32 and
    // comes out as -2147483648.
    std::uint32_t value = 0;
    for (; i < id.size() && id[i] >= '0' && id[i] <= '9'; ++i) value = value * 10u + static_cast<std::uint32_t>(id[i] - '0');
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace

// The order matters: Connect needs an object already owned by a shared pointer, and it looks for
// the folder, which must be attached by then.
std::shared_ptr<cOutboxHandler> cOutboxHandler::create(std::shared_ptr<Tarvo::Q::Manager> manager, UUID user,
                                                       NewDataFunc newData, ErrorFunc error,
                                                       MessageContentReadyFunc contentReady,
                                                       FolderType::Enum folderType, RteDwnLoadType downloadType,
                                                       std::shared_ptr<cTerminalFolder> folder) {
    auto handler = std::make_shared<cOutboxHandler>(std::move(manager), user, std::move(newData), std::move(error),
                                                    std::move(contentReady), folderType, downloadType);
    if (folder) handler->AttachFolder(std::move(folder));
    handler->Connect();
    return handler;
}

cOutboxHandler::cOutboxHandler(std::shared_ptr<Tarvo::Q::Manager> manager, UUID user, NewDataFunc newData,
                               ErrorFunc error, MessageContentReadyFunc contentReady, FolderType::Enum folderType,
                               RteDwnLoadType downloadType)
    : cMailboxHandler(static_cast<unsigned>(nMaxOutboxMessagesOnDevice()), "OUTBOX", "MSG_OUTBOX", manager, user,
                      std::move(newData), std::move(error), std::move(contentReady), folderType, downloadType) {
    // Without a manager both local queues stay null; the helpers above then read nothing and write
    // nothing.
    if (!manager_) return;
    const auto owner = static_cast<std::int32_t>(user.value);
    unsentQueue_ = manager_->findOrCreate(owner, "LOCAL_UNSENT");
    draftQueue_ = manager_->findOrCreate(owner, "LOCAL_DRAFT");
    // A failed import is logged and goes no further, so the user still gets a working outbox with
    // the new queues.
    try {
        cLegacyDraftImport::Import(unsentQueue_, draftQueue_, user);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "cOutboxHandler: legacy draft import failed: %s", e.what());
    }
}

// The compose handler is registered here, ahead of the base, because the base returns early when
// no folder is attached, and replies to sent messages must be handled in that case too.
void cOutboxHandler::Connect() {
    {
        std::lock_guard lock(handlerMutex_);
        if (queue_) {
            std::weak_ptr<cOutboxHandler> weak = std::static_pointer_cast<cOutboxHandler>(shared_from_this());
            queue_->activity()->connectOnResponse(
                kApplicationId, "compose",
                [weak](const Json::Value& request, const Json::Value& reply) {
                    if (const auto strong = weak.lock()) strong->UpdateUnsentMessage(request, reply);
                },
                Tarvo::Q::Activity::kKeepReplies | Tarvo::Q::Activity::kKeepErrors);
        }
    }
    cMailboxHandler::Connect();
}

// Hands out a copy so that the callback can be called after the lock is released, even if another
// one is connected meanwhile.
UpdateDraftFunc cOutboxHandler::updateDraftCallback() const {
    std::lock_guard lock(handlerMutex_);
    return updateDraft_;
}

void cOutboxHandler::connectOnUpdateDraft(UpdateDraftFunc callback) {
    std::lock_guard lock(handlerMutex_);
    updateDraft_ = std::move(callback);
}

// A message that still waits for uploads is put in the unsent state, but no request is composed
// for it.
void cOutboxHandler::SendMessage(const std::shared_ptr<cUnsentMessage>& message) {
    if (!message) return;
    std::string itemId;
    FolderType::Enum typeOnEntry;
    {
        // The type is read first because it is overwritten below, and it decides whether there is
        // a draft to move.
        cLockableGuard guard(*message);
        itemId = message->GetTokenString();
        typeOnEntry = message->GetType();
    }
    const bool wasUnsent = typeOnEntry == FolderType::LOCAL_UNSENT;
    const UpdateDraftFunc updateDraft = updateDraftCallback();
    std::string original;
    std::string body;
    std::string item;
    std::shared_ptr<Tarvo::Q::Core> outbox;
    {
        // The handler's lock comes before the message's lock, the same order as in AddDraft;
        // taking them the other way round elsewhere could deadlock.
        std::lock_guard lock(handlerMutex_);
        cLockableGuard guard(*message);
        outbox = queue_;
        // Read before the draft is erased, since the callback gets both the old and the new text.
        if (!wasUnsent && updateDraft) original = readItem(draftQueue_, itemId);
        if (message->IsWaitingAttachmentsUpload()) {
            message->SetState(F2UnsentMessageStateWaitingForUploads);
        } else {
            message->SetState(F2UnsentMessageStateSending);
            body = message->ConstructComposeString(user_);
        }
        message->SetType(FolderType::LOCAL_UNSENT);
        message->SetTimeStamp(static_cast<std::uint32_t>(nowSeconds()));
        // Encoded after state, type and time are set, because the stored text holds all three.
        item = encodeStoredItem(*message);
        if (!wasUnsent) {
            // The unsent copy is written before the draft goes, so that a crash between the two
            // commits leaves the message in both queues rather than in neither.
            putItem(unsentQueue_, itemId, item);
            eraseItem(draftQueue_, itemId);
        }
        InvokeNewDataCallback();
    }
    // Pushed after the unsent copy is committed, because the reply handler looks the message up in
    // that queue. The body is empty while uploads are pending, and then nothing is sent.
    if (!body.empty() && outbox) outbox->activity()->pushRequest(kPriority, kApplicationId, body, Tarvo::Q::Activity::kSendOnce);
    if (updateDraft && !wasUnsent) updateDraft(itemId, original, item);
}

void cOutboxHandler::AddDraft(const std::shared_ptr<cUnsentMessage>& message) {
    if (!message) return;
    const UpdateDraftFunc updateDraft = updateDraftCallback();
    std::string itemId, original, item;
    {
        std::lock_guard lock(handlerMutex_);
        cLockableGuard guard(*message);
        message->SetType(FolderType::LOCAL_DRAFT);
        message->SetTimeStamp(static_cast<std::uint32_t>(nowSeconds()));
        itemId = message->GetTokenString();
        item = encodeStoredItem(*message);
        // Must precede putItem, which overwrites the stored draft under the same key. The text
        // stays empty if there was no earlier draft.
        if (updateDraft) original = readItem(draftQueue_, itemId);
        putItem(draftQueue_, itemId, item);
    }
    if (updateDraft) updateDraft(itemId, original, item);
    InvokeNewDataCallback();
}

// An empty new text tells the callback that the draft is gone. The old text is fetched before the
// erase, and just when there is a callback to receive it.
void cOutboxHandler::DeleteDraft(int token) {
    const std::string itemId = std::to_string(token);
    const UpdateDraftFunc updateDraft = updateDraftCallback();
    std::string original;
    if (updateDraft) original = readItem(draftQueue_, itemId);
    eraseItem(draftQueue_, itemId);
    if (updateDraft) updateDraft(itemId, original, std::string());
    InvokeNewDataCallback();
}

void cOutboxHandler::ForceSync() {
    if (unsentQueue_) unsentQueue_->sync();
}

// The item is found by the duplicateToken of the original request, not by anything in the reply. A
// token of 0 counts as no token: no item is touched. Success needs a reply without an error and
// with a non-null "id"; CheckError reports the other cases to the error callback.
void cOutboxHandler::UpdateUnsentMessage(const Json::Value& request, const Json::Value& reply) {
    const std::int32_t token = JsonRead::int32(member(member(request, "compose"), "duplicateToken"));
    const std::string itemId = std::to_string(token);
    const UpdateDraftFunc updateDraft = updateDraftCallback();
    if (token != 0 && !CheckError(reply, "id")) {
        std::string old;
        // The item may already be gone; old then stays empty and there is nothing to erase.
        if (unsentQueue_ && unsentQueue_->store()->fetchEnrichment(itemId, old)) eraseItem(unsentQueue_, itemId);
        if (updateDraft) updateDraft(itemId, old, std::string());
        if (manager_) manager_->syncQueues();
        return;
    }
    Json::StreamWriterBuilder styled;
    KXLOG_ERROR(KXConsoleCategory::LOG, "Warning: Failed to send message\n%s",
                SafeDisplayText::sanitize(Json::writeString(styled, reply), 2000).c_str());
    if (token == 0 || !unsentQueue_) return;
    std::string old;
    // If the message is no longer in the unsent queue, a failure does not bring it back as a
    // draft.
    if (!unsentQueue_->store()->fetchEnrichment(itemId, old)) return;
    Json::Value item;
    if (!JsonRead::parse(old, item) || !item.isObject()) item = Json::Value(Json::objectValue);
    // Type and state are both rewritten, so that createUnsentMessage reads the item as a draft and
    // not as one still being sent.
    item["pendingType"] = static_cast<int>(FolderType::LOCAL_DRAFT);
    item["state"] = static_cast<int>(F2UnsentMessageStateDraft);
    const std::string text = compactLine(item);
    // Back in the drafts before it leaves the unsent queue: never in neither.
    putItem(draftQueue_, itemId, text);
    eraseItem(unsentQueue_, itemId);
    if (updateDraft) updateDraft(itemId, old, text);
}

// The key names must match those read in createUnsentMessage, or a field is lost on reload. The
// callers here hold the message's lock. Optional parts are written when they have something in
// them, and the reader takes a missing list as empty.
std::string cOutboxHandler::encodeStoredItem(const cUnsentMessage& m) {
    Json::Value item(Json::objectValue);
    item["timestamp"] = m.GetTimeStamp();
    item["pendingType"] = static_cast<int>(m.GetType());
    item["subject"] = m.GetSubject();
    item["content"] = m.GetBody();
    item["originalMessageId"] = m.GetOriginalMsgID().str();
    item["delayUntil"] = m.GetReleaseTimeStamp();
    item["frequency"] = static_cast<int>(m.GetFrequency());
    item["forwardingFlags"] = static_cast<int>(m.GetForwardingMode());
    if (m.IsHtml()) {
        item["isHtml"] = true;
        item["contentHtml"] = m.GetBodyHtml();
    }
    if (!m.GetRecipients().empty()) {
        // The reference points into item, so what is appended below lands in the stored object.
        Json::Value& recipients = item["recipients"] = Json::Value(Json::arrayValue);
        for (const cPersonage& p : m.GetRecipients()) {
            Json::Value r(Json::objectValue);
            r["uuid"] = p.uuid.value;
            r["email"] = p.email;
            r["displayName"] = p.name;
            r["alias"] = p.alias;
            // The kind of recipient, such as BCC, is stored under "flags" and read back from there
            // into type.
            r["flags"] = p.type;
            recipients.append(r);
        }
    }
    if (!m.GetAttachments().empty()) {
        Json::Value& attachments = item["attachments"] = Json::Value(Json::arrayValue);
        for (const cAttachment& a : m.GetAttachments()) {
            Json::Value j(Json::objectValue);
            j["type"] = a.mimeType;
            j["descriptor"] = a.descriptor;
            j["displayName"] = a.displayableName;
            const auto setIfNotEmpty = [&j](const char* key, const std::string& value) {
                if (!value.empty()) j[key] = value;
            };
            setIfNotEmpty("imageContentId", a.imageContentId);
            setIfNotEmpty("imageContentIdAsFilename", a.imageContentIdAsFilename);
            setIfNotEmpty("imageContentType", a.imageContentType);
            setIfNotEmpty("imageContentEncoding", a.imageContentEncoding);
            attachments.append(j);
        }
    }
    const Json::Value& uploads = m.GetUploadingAttachments();
    if (uploads.isArray() && !uploads.empty()) item["fileUploadAttachments"] = uploads;
    const Json::Value& files = m.GetFileAttachments();
    if (files.isArray() && !files.empty()) item["fileAttachments"] = files;
    item["state"] = static_cast<int>(m.GetState());
    return compactLine(item);
}

// Builds the message from an item's key and its JSON. Folder type, frequency and forwarding mode
// go through conversion functions rather than plain casts, since the stored numbers may be
// anything.
std::shared_ptr<cUnsentMessage> cOutboxHandler::createUnsentMessage(const std::string& itemId, const Json::Value& j) {
    using namespace JsonRead;
    auto message = std::make_shared<cUnsentMessage>(tokenFromId(itemId), text(member(j, "content")));
    // The new message is locked here although no one else can see it yet, as its setters are used
    // the same way elsewhere.
    cLockableGuard guard(*message);
    message->SetTimeStamp(unsigned32(member(j, "timestamp")));
    const FolderType::Enum type = folderTypeFromNumber(int32(member(j, "pendingType")));
    message->SetType(type);
    message->SetSubject(text(member(j, "subject")));
    message->SetOriginalMsgID(MsgID(text(member(j, "originalMessageId"))));
    message->SetReleaseTimeStamp(int64(member(j, "delayUntil")));
    message->SetFrequency(cUnsentMessage::FrequencyFromNumber(int32(member(j, "frequency"))));
    message->SetForwardingMode(forwardingModeFromNumber(int32(member(j, "forwardingFlags"))));
    // The HTML body is set just when the item is marked as HTML; contentHtml without the mark is
    // ignored.
    if (boolean(member(j, "isHtml"))) message->SetBodyHtml(text(member(j, "contentHtml")));
    const Json::Value& recipients = member(j, "recipients");
    if (recipients.isArray()) {
        for (const Json::Value& r : recipients) {
            cPersonage p;
            p.uuid = unsigned32(member(r, "uuid"));
            p.email = text(member(r, "email"));
            p.name = text(member(r, "displayName"));
            p.alias = text(member(r, "alias"));
            p.type = int32(member(r, "flags"));
            message->AddRecipient(p);
        }
    }
    const Json::Value& attachments = member(j, "attachments");
    if (attachments.isArray())
        for (const Json::Value& a : attachments)
            message->AddAttachment(
                cAttachment(text(member(a, "type")), text(member(a, "descriptor")), text(member(a, "displayName"))));
    message->SetUploadingAttachments(member(j, "fileUploadAttachments"));
    message->SetFileAttachments(member(j, "fileAttachments"));
    const Json::Value& state = member(j, "state");
    // The cast is made after the number is known to be a valid state. An item with no usable state
    // gets one from its type: Draft for a draft, Sending for the rest.
    if (hasUnsigned(state) && isF2UnsentMessageState(int32(state)))
        message->SetState(static_cast<F2UnsentMessageState>(int32(state)));
    else
        message->SetState(type == FolderType::LOCAL_DRAFT ? F2UnsentMessageStateDraft : F2UnsentMessageStateSending);
    return message;
}

// The old entry is removed before the new one is added, so an update replaces the message and does
// not double it. The limit is applied after both locks are released, because that step takes them
// again itself.
void cOutboxHandler::AddOrUpdateMessage(const std::string& itemId, const Json::Value& json) {
    auto message = std::make_shared<cOutboxMessage>(MsgID(itemId), json);
    {
        std::lock_guard lock(handlerMutex_);
        if (!folder_) return;
        cLockableGuard folderLock(*folder_);
        folder_->RemoveMessage(MsgID(itemId));
        folder_->AddMessage(message);
    }
    ApplyMessageLimit();
}

// Asks the server even when content is stored, so the receiver may get the stored copy first and a
// fresh one with the reply.
bool cOutboxHandler::RequestMessageContent(const std::string& id) { return RequestMessageContent(id, true, true); }

// Requests a backfill of the outbox; the reply is handled by the callback that
// cMailboxHandler::Connect registers, which syncs the queues.
void cOutboxHandler::OnResync() {
    const std::string text =
        "{ \"backfillOutbox\" : { \"owner\" : " + user_.toString() + ", \"goingBack\" :  5 } }";
    const auto queue = GetQueue();
    if (!queue) return;
    queue->metaData()->set("BackfilledBefore", std::string("true"));
    queue->activity()->pushRequest(kPriority, kApplicationId, text, 0);
}

// The shared pointer keeps the message alive after the locks are released, even if the folder
// drops it.
std::shared_ptr<cMessage> cOutboxHandler::FindMessage(const std::string& id) {
    std::lock_guard lock(handlerMutex_);
    if (!folder_) return nullptr;
    cLockableGuard folderLock(*folder_);
    return folder_->GetMessage(MsgID(id));
}

// Without a folder the count is 0, so ApplyMessageLimit finds nothing to trim.
std::size_t cOutboxHandler::TotalNumberOfMessages() {
    std::lock_guard lock(handlerMutex_);
    if (!folder_) return 0;
    cLockableGuard folderLock(*folder_);
    return folder_->GetMessageCount();
}

// Copies the pointers under the locks and trims from the copy, because the base overload removes
// messages from the folder, which would disturb a loop running over it.
void cOutboxHandler::RemoveOldestMessages(Tarvo::Q::Transaction& transaction, std::size_t keep) {
    std::vector<std::shared_ptr<cMessage>> messages;
    {
        std::lock_guard lock(handlerMutex_);
        if (!folder_) return;
        cLockableGuard folderLock(*folder_);
        for (const auto& [id, message] : folder_->GetMessages()) messages.push_back(message);
    }
    RemoveOldestMessages(transaction, std::move(messages), keep);
}

}  // namespace MSG
