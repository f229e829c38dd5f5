/*
 * Keeps a folder in memory in step with one mail queue and moves message contents between the
 * server, the queue's store and a callback. Store events and the first load both end in
 * AddOrUpdateMessage, which the subclass supplies; erasures end in DeleteBatch. A content request
 * is answered from the store where possible, and a server reply comes back through
 * UpdateMessageContent, which merges, stores and delivers it. Where handlerMutex_ and the folder's
 * own lock are both needed, handlerMutex_ is taken first. Connect must run after a shared pointer
 * owns the object and the folder is attached.
 */
#include "src/mail/MSGManager/cMailboxHandler.h"

#include <json/json.h>

#include <algorithm>
#include <cstdint>

#include "src/datacore/TarvoQ/Activity.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/ItemCursor.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoQ/Transaction.h"
#include "src/datacore/TarvoUtil/Async.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSGManager/cFolder.h"
#include "src/mail/MSGManager/cMessage.h"
#include "src/mail/MSGManager/cMessageContent.h"

namespace MSG {

namespace {

// A reply finds its handler by this number together with the request's name, so a pushed request
// and its registration in Connect must use the same pair.
constexpr std::int32_t kMailApplicationId = 201;
constexpr std::int32_t kQueueApplicationId = 200;
constexpr int kEditPriority = -10;

// Writes one line without blanks; emitUTF8 keeps letters beyond ASCII as they are instead of
// turning them into escapes.
std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

}  // namespace

cMailboxHandler::cMailboxHandler(unsigned messageLimit, std::string folderName, const std::string& queueName,
                                 std::shared_ptr<Tarvo::Q::Manager> manager, UUID user, NewDataFunc newData,
                                 ErrorFunc error, MessageContentReadyFunc contentReady, FolderType::Enum folderType,
                                 RteDwnLoadType downloadType)
    : cQueueHandler(manager, user, std::move(newData), std::move(error), std::move(contentReady)),
      messageLimit_(messageLimit),
      folderName_(std::move(folderName)),
      folderType_(folderType),
      downloadType_(downloadType) {
    // The base was given a copy of the pointer, so it is still valid here. Without a manager no
    // queue is set, and the methods that need one return early.
    if (manager) SetQueue(manager->findOrCreate(static_cast<std::int32_t>(user.value), queueName));
}

void cMailboxHandler::AttachFolder(std::shared_ptr<cTerminalFolder> folder) {
    std::lock_guard lock(handlerMutex_);
    folder_ = std::move(folder);
}

// Without a folder or a queue this returns before anything is registered, and the first load is
// not scheduled either. The callbacks hold weak pointers: the handler holds the queue, whose store
// and activity keep the callbacks, so strong pointers would form a ring that is never freed.
void cMailboxHandler::Connect() {
    {
        std::lock_guard lock(handlerMutex_);
        if (!folder_ || !queue_) return;
        auto self = std::static_pointer_cast<cMailboxHandler>(shared_from_this());
        std::weak_ptr<cMailboxHandler> weak = self;
        const auto& store = queue_->store();
        store->connectOnResync([weak](Tarvo::Q::Store::ResyncReason reason) {
            if (const auto strong = weak.lock()) strong->OnResyncWithReason(static_cast<int>(reason));
        });
        store->connectOnAddOrUpdate([weak](const std::string& id, const std::string&, const std::string& enrichment) {
            const auto strong = weak.lock();
            if (!strong) return;
            Json::Value json;
            if (!JsonRead::parse(enrichment, json)) {
                KXLOG_WARN(KXConsoleCategory::MESSAGE, "cMailboxHandler: unreadable item %s", id.c_str());
                return;
            }
            strong->AddOrUpdateMessage(id, json);
        });
        store->connectOnErase([weak](const std::string& id, const std::string&) {
            if (const auto strong = weak.lock()) strong->DeleteMessage(id);
        });
        store->connectOnContentDone([weak] {
            if (const auto strong = weak.lock()) strong->InvokeNewDataCallback();
        });
        const auto& activity = queue_->activity();
        activity->connectOnResponse(
            kMailApplicationId, "fetchMessageContent",
            [weak](const Json::Value& request, const Json::Value& reply) {
                if (const auto strong = weak.lock()) strong->UpdateMessageContent(request, reply);
            },
            0);
        // The contents of the backfill replies are not read; a reply just makes the manager sync
        // its queues.
        std::weak_ptr<Tarvo::Q::Manager> weakManager = manager_;
        const auto sync = [weakManager](const Json::Value&, const Json::Value&) {
            if (const auto manager = weakManager.lock()) manager->syncQueues();
        };
        activity->connectOnResponse(kMailApplicationId, "backfillInbox", sync, 0);
        activity->connectOnResponse(kMailApplicationId, "backfillOutbox", sync, 0);
    }
    std::weak_ptr<cMailboxHandler> weak = std::static_pointer_cast<cMailboxHandler>(shared_from_this());
    // If the handler is gone by the time the task runs, the weak pointer is empty and nothing is
    // loaded.
    Tarvo::Async::schedule([weak] {
        if (const auto strong = weak.lock()) strong->HandleLoadMessages();
    });
}

// Empties the folder in memory and leaves the items in the queue's store alone.
void cMailboxHandler::Reset() {
    std::lock_guard lock(handlerMutex_);
    if (!folder_) return;
    cLockableGuard folderLock(*folder_);
    folder_->ClearMessages();
}

// Reason 0 alone drops the messages in memory, and the receiver is told at once so that it can
// stop showing them. Whatever the reason, the subclass then does its own part in OnResync.
void cMailboxHandler::OnResyncWithReason(int reason) {
    if (reason == 0) {
        Reset();
        InvokeNewDataCallback();
    }
    OnResync();
}

// An unreadable item is logged and skipped, so it does not stop the rest from loading. The loop
// itself signals nothing; the receiver is called once at the end.
void cMailboxHandler::HandleLoadMessages() {
    const auto queue = GetQueue();
    if (!queue) return;
    Tarvo::Q::ItemCursor cursor = queue->store()->list();
    while (cursor.next()) {
        Json::Value json;
        if (!JsonRead::parse(cursor.enrichment(), json)) {
            KXLOG_WARN(KXConsoleCategory::MESSAGE, "cMailboxHandler: unreadable item %s", cursor.id().c_str());
            continue;
        }
        AddOrUpdateMessage(cursor.id(), json);
    }
    InvokeNewDataCallback();
}

// Trims in large steps instead of one message per arrival. With a limit of 1000 and the slack of
// 250, nothing happens up to 1250 messages; at 1251 the folder is cut to 750, and another 501 must
// arrive before the next cut.
void cMailboxHandler::ApplyMessageLimit() {
    const auto queue = GetQueue();
    if (!queue) return;
    const std::size_t count = TotalNumberOfMessages();
    if (count <= static_cast<std::size_t>(messageLimit_) + kLimitSlack) return;
    KXLOG_INFO(KXConsoleCategory::MESSAGE, "%s applying message limit from %d", folderName_.c_str(),
               static_cast<int>(count));
    // The subtraction is unsigned: without the test, a limit below the slack would wrap round to a
    // huge number instead of giving 0.
    const std::size_t keep =
        messageLimit_ > static_cast<unsigned>(kLimitSlack) ? messageLimit_ - kLimitSlack : 0;
    {
        Tarvo::Q::Transaction transaction(queue);
        RemoveOldestMessages(transaction, keep);
        transaction.commit();
    }
    // Comes after the commit, because until then the erased messages still have their headers.
    queue->store()->eraseContentsWithoutHeader();
}

// The split by nth_element puts the messages that ByTimeStamp orders first into the leading
// places, in no particular order among themselves, which costs less than a full sort. Those from
// index keep onward leave the folder through Delete, without a server request, and leave the store
// through the transaction, which the caller commits.
void cMailboxHandler::RemoveOldestMessages(Tarvo::Q::Transaction& transaction,
                                           std::vector<std::shared_ptr<cMessage>> messages, std::size_t keep) {
    // Besides saving work, this keeps the position begin() + keep inside the list.
    if (messages.size() <= keep) return;
    std::nth_element(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(keep), messages.end(),
                     ByTimeStamp());
    for (std::size_t i = keep; i < messages.size(); ++i) {
        messages[i]->Lock();
        const std::string id = messages[i]->GetID().str();
        messages[i]->Unlock();
        Delete(id, false, false);
        transaction.erase(id);
    }
}

void cMailboxHandler::Delete(const std::string& id, bool sendToServer, bool suspicious) {
    Delete(std::vector<std::string>{id}, sendToServer, suspicious);
}

// Splits long lists so that no request names more than kDeleteBatch ids: 45 ids make batches of
// 20, 20 and 5. Batches that go to the server have a transaction each, so an earlier one stays
// committed whatever happens to a later one.
void cMailboxHandler::Delete(const std::vector<std::string>& ids, bool sendToServer, bool suspicious) {
    if (ids.size() <= kDeleteBatch) {
        DeleteBatch(ids, sendToServer, suspicious);
        return;
    }
    for (std::size_t start = 0; start < ids.size(); start += kDeleteBatch) {
        const std::size_t end = std::min(ids.size(), start + kDeleteBatch);
        DeleteBatch(std::vector<std::string>(ids.begin() + static_cast<std::ptrdiff_t>(start),
                                             ids.begin() + static_cast<std::ptrdiff_t>(end)),
                    sendToServer, suspicious);
    }
}

// Connected to the store's erase event: the item has already left the store, so just the folder
// needs updating.
void cMailboxHandler::DeleteMessage(const std::string& itemId) { Delete(itemId, false, false); }

// The folder loses the messages at once, without waiting for the server. With sendToServer the
// request text is built under the lock; the erasures and the request then go out in one
// transaction after the lock is released.
void cMailboxHandler::DeleteBatch(const std::vector<std::string>& ids, bool sendToServer, bool suspicious) {
    std::string request;
    std::shared_ptr<Tarvo::Q::Core> queue;
    {
        std::lock_guard lock(handlerMutex_);
        if (folder_) {
            cLockableGuard folderLock(*folder_);
            for (const std::string& id : ids) folder_->RemoveMessage(MsgID(id));
        }
        if (!sendToServer) return;
        // Ids and the folder name are written as JSON strings: an id holding a quote stays one id.
        request = std::string("{ \"") + (suspicious ? "deleteSuspicious" : "delete") + "\" : { \"owner\" : " +
                  user_.toString() + ", \"folder\" : " + JsonRead::compactString(folderName_) + ", \"id\" : [";
        for (std::size_t i = 0; i < ids.size(); ++i) request += (i ? "," : "") + JsonRead::compactString(ids[i]);
        request += "]}}";
        queue = queue_;
    }
    if (!queue) return;
    Tarvo::Q::Transaction transaction(queue, kEditPriority, kMailApplicationId, request);
    for (const std::string& id : ids) transaction.erase(id);
    transaction.commit();
}

bool cMailboxHandler::RequestMessageContent(const std::string& id) { return RequestMessageContent(id, false, true); }

// Fetches a missing form of the content without handing the stored one to the receiver.
bool cMailboxHandler::checkMessageContentFormat(const std::string& id) {
    return RequestMessageContent(id, false, false);
}

// The result tells whether content was stored under the id, not whether a fetch was sent; without
// a queue it is false. Unreadable stored text counts as stored and is fetched anew just when
// requestEvenWhenOnDevice is set. If the wanted form is missing and may be asked for, the request
// goes out and nothing is delivered yet. Otherwise the stored content is delivered when
// deliverFromDevice is set.
bool cMailboxHandler::RequestMessageContent(const std::string& id, bool requestEvenWhenOnDevice,
                                            bool deliverFromDevice) {
    std::shared_ptr<Tarvo::Q::Core> queue;
    std::string folderName;
    {
        std::lock_guard lock(handlerMutex_);
        queue = queue_;
        folderName = folderName_;
    }
    if (!queue) return false;
    const auto send = [&] {
        const std::string text = "{ \"fetchMessageContent\" : { \"owner\" : " + user_.toString() +
                                 ", \"folder\" : " + JsonRead::compactString(folderName) + " , \"id\" : [ " +
                                 JsonRead::compactString(id) + " ] " + outputDownloadMsgContentType(downloadType_) +
                                 "} }";
        queue->activity()->pushRequestDontKeep(kMailApplicationId, text);
    };
    const auto stamp = [&](Json::Value& body) {
        addRqTimeStampToMessageContent(body, downloadType_ == RTE_HTML_PREFERRED);
        queue->store()->addOrUpdateContent(id, "content", compact(body), true);
    };
    std::string stored;
    if (queue->store()->fetchContent(id, "content", stored)) {
        Json::Value body;
        if (!JsonRead::parse(stored, body) || !body.isObject()) {
            if (requestEvenWhenOnDevice) send();
            return true;
        }
        if (isAlternateContentFetchRequired(body, downloadType_ != RTE_PLAIN_ONLY)) {
            stamp(body);
            send();
            return true;
        }
        if (deliverFromDevice && contentReady_)
            contentReady_(folderType_, std::make_shared<const cMessageContent>(MsgID(id), body, user_));
        if (requestEvenWhenOnDevice) send();
        return true;
    }
    // Stores an object that holds just the request time, so the next call for this id takes the
    // branch for stored content.
    Json::Value body(Json::objectValue);
    stamp(body);
    send();
    return false;
}

bool cMailboxHandler::IsContentOnDevice(const std::string& id) {
    const auto queue = GetQueue();
    return queue && queue->store()->hasContent(id, "content");
}

// Asks for a state refresh just when the folder does not hold the message. The request carries the
// queue's own id and a different application number from the mail requests.
void cMailboxHandler::TrackMessageState(const std::string& id) {
    if (FindMessage(id)) return;
    const auto queue = GetQueue();
    if (!queue) return;
    const std::string text = "{\"refreshState\":{\"id\":[" + JsonRead::compactString(id) +
                             "],\"queueId\":" + JsonRead::compactString(queue->ownerNameAndId().queueId) + "}}";
    queue->activity()->pushRequestDontKeep(kQueueApplicationId, text);
}

// A reply may hold just one form of a message, so an element takes over from the stored content
// the keys it lacks or has as null: with textPages stored and html alone in the reply, the saved
// result has both. Elements that are not objects or have no id are skipped. The result is true if
// at least one content was stored.
bool cMailboxHandler::UpdateMessageContent(const Json::Value&, const Json::Value& reply) {
    if (CheckError(reply, "messages")) return false;
    const auto queue = GetQueue();
    if (!queue) return false;
    const Json::Value& messages = JsonRead::member(JsonRead::member(reply, "messages"), "messages");
    if (!messages.isArray()) return false;
    bool updated = false;
    // The element is a copy, because the merge changes it while the reply is const.
    for (Json::Value element : messages) {
        if (!element.isObject()) continue;
        const std::string id = JsonRead::text(JsonRead::member(element, "id"));
        if (id.empty()) continue;
        std::string stored;
        Json::Value body;
        if (queue->store()->fetchContent(id, "content", stored) && JsonRead::parse(stored, body) && body.isObject()) {
            for (const std::string& key : body.getMemberNames())
                if (!element.isMember(key) || element[key].isNull()) element[key] = body[key];
        }
        // Comes after the merge, so that text pages stored earlier count and no derived text is
        // added beside them.
        if (element.isMember("html") && !element.isMember("textPages") && !element.isMember("plainTextFromHtml"))
            element["plainTextFromHtml"] = extractPlainTextFromRichText(JsonRead::text(element["html"]));
        queue->store()->addOrUpdateContent(id, "content", compact(element), true);
        if (contentReady_) contentReady_(folderType_, std::make_shared<const cMessageContent>(MsgID(id), element, user_));
        updated = true;
    }
    return updated;
}

// True means that the reply is an error and the receiver has already been told, so a caller need
// not report it again. An error that is not a string is passed on as its JSON text.
bool cMailboxHandler::CheckError(const Json::Value& reply) const {
    if (reply.isNull()) {
        InvokeErrorCallback("Request failed on server");
        return true;
    }
    const Json::Value& error = JsonRead::member(reply, "error");
    if (!error.isNull()) {
        InvokeErrorCallback(error.isString() ? error.asString() : compact(error));
        return true;
    }
    return false;
}

bool cMailboxHandler::CheckError(const Json::Value& reply, const char* key) const {
    if (CheckError(reply)) return true;
    if (JsonRead::member(reply, key).isNull()) {
        InvokeErrorCallback("Unexpected response from server");
        return true;
    }
    return false;
}

// Tells whether the wanted form is missing and may be asked for now. HTML also needs the
// HTML_STYLE flag, but a body without flags counts as rich. For such a body with no html and an
// HTML request time 3 seconds old the answer is false; at 6 seconds it is true.
bool cMailboxHandler::isAlternateContentFetchRequired(const Json::Value& body, bool richTextOn) {
    const Json::Value& flags = JsonRead::member(body, "flags");
    bool richStyle = flags.isNull();
    if (flags.isArray())
        for (const Json::Value& flag : flags)
            if (flag.isString() && flag.asString() == "HTML_STYLE") richStyle = true;
    const auto mayAsk = [&body](const char* key) {
        const Json::Value& stamp = JsonRead::member(body, key);
        return stamp.isNull() || !isLastRequestTimeTooRecent(JsonRead::text(stamp), kAlternateRequestInterval);
    };
    if (richTextOn) return JsonRead::member(body, "html").isNull() && mayAsk("lastHTMLContentRqTime") && richStyle;
    return JsonRead::member(body, "textPages").isNull() && mayAsk("lastPlaintextContentRqTime");
}

void cMailboxHandler::addRqTimeStampToMessageContent(Json::Value& body, bool richText) {
    if (!body.isObject()) body = Json::Value(Json::objectValue);
    body[richText ? "lastHTMLContentRqTime" : "lastPlaintextContentRqTime"] = std::to_string(nowSeconds());
}

// With an interval of 5 and a current time of 1000, stamps from 995 to 1000 are recent, while 994
// and 1001 are not. Reading stops at the first character that is not a digit.
bool cMailboxHandler::isLastRequestTimeTooRecent(const std::string& text, std::uint32_t intervalSeconds) {
    if (text.empty()) return false;
    // Whole seconds in 64 bits, so that stamps past January 2038 compare as themselves; a stamp
    // too long to be a time, or in the future, is not recent.
    std::int64_t then = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        // Leaves room for one more digit, so that the multiplication and addition below cannot
        // overflow.
        if (then > (INT64_MAX - 9) / 10) return false;
        then = then * 10 + (c - '0');
    }
    const std::int64_t now = nowSeconds();
    return then <= now && now - then <= static_cast<std::int64_t>(intervalSeconds);
}

// Cuts from each '<' to the next '>' and joins what is left: "one<two>three" gives "onethree". A
// '<' with no '>' after it ends the text there, so "5 < 6" gives "5 ". Character entities are not
// decoded.
std::string cMailboxHandler::extractPlainTextFromRichText(const std::string& text) {
    std::string result;
    std::size_t position = 0;
    while (true) {
        const std::size_t open = text.find('<', position);
        if (open == std::string::npos) return result + text.substr(position);
        result.append(text, position, open - position);
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string::npos) return result;
        position = close + 1;
    }
}

// The pieces begin with a comma because they are pasted directly behind the id list. The default
// case adds nothing, so that request names no form.
std::string cMailboxHandler::outputDownloadMsgContentType(RteDwnLoadType type) {
    switch (type) {
        case RTE_ALL:
            return " , \"includeHtmlV2\" : \"WHEN_BEST\" , \"includePlainV2\" : \"ALWAYS\"";
        case RTE_HTML_PREFERRED:
            return " , \"includeHtmlV2\" : \"WHEN_BEST\" , \"includePlainV2\" : \"WHEN_BEST\"";
        default:
            return {};
    }
}

}  // namespace MSG
