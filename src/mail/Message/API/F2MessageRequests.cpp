/*
 * Builds the JSON bodies of the store's message requests and provides a small call-rate alarm. The
 * factories choose a request's name from their arguments, fill in fixed parameters and leave the
 * rest to the caller through params() or setOwnerAndIds. Where no request fits, they answer
 * nullopt instead of an empty body.
 */
#include "src/mail/Message/API/F2MessageRequests.h"

#include <json/json.h>

#include "platform/foundation/Clock.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

namespace {
constexpr int kGoingBack = 5;
constexpr int kFetchContentRecipientLimit = 100;
}  // namespace

F2MessageRequestBody::F2MessageRequestBody(const std::string& name) : name_(name), json_(Json::objectValue) {
    // The member is made at once, so a request without parameters still reads {"delete":{}} and
    // not {}.
    json_[name_] = Json::Value(Json::objectValue);
}

std::string F2MessageRequestBody::text() const {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, json_);
}

// Assignment replaces an owner and id list set earlier; an empty ids gives "id":[] and not a
// missing member.
void F2MessageRequestBody::setOwnerAndIds(std::int64_t owner, const std::vector<std::string>& ids) {
    Json::Value& p = params();
    p["owner"] = Json::Int64(owner);
    Json::Value list(Json::arrayValue);
    for (const auto& id : ids) list.append(id);
    p["id"] = list;
}

std::optional<F2MessageUpdateRequest> F2MessageUpdateRequest::messageUpdateRequestForFlag(const std::string& flag,
                                                                                         bool value,
                                                                                         const std::string& mailboxId) {
    if (mailboxId != kF2TarvoMsgFolderIdAllIncoming) return std::nullopt;
    if (flag == kF2TarvoMsgMessageEventFlagRead) {
        if (!value) return std::nullopt;
        return F2MessageUpdateRequest("markRead");
    }
    if (flag == kF2TarvoMsgMessageEventFlagStarred) return F2MessageUpdateRequest(value ? "star" : "unstar");
    return std::nullopt;
}

F2MessageDeleteRequest F2MessageDeleteRequest::deleteRequest(bool suspicious) {
    return F2MessageDeleteRequest(suspicious ? "deleteSuspicious" : "delete");
}

F2MessageRetractRequest F2MessageRetractRequest::retractRequest() {
    F2MessageRetractRequest request("retract");
    request.params()["fetchContentRecipientLimit"] = kFetchContentRecipientLimit;
    return request;
}

// The tag matters for the inbox alone; for the outbox tagId is ignored.
std::optional<F2MessageBackfillRequest> F2MessageBackfillRequest::backfillRequestForMailboxIdPath(
    const F2MessageFolderIdPath& mailbox, const std::string& tagId) {
    std::optional<F2MessageBackfillRequest> request;
    if (mailbox.folderId == kF2TarvoMsgFolderIdAllIncoming) {
        request.emplace("backfillInbox");
        if (!tagId.empty()) request->params()["tag"] = tagId;
    } else if (mailbox.folderId == kF2TarvoMsgFolderIdOutbox) {
        request.emplace("backfillOutbox");
    } else {
        return std::nullopt;
    }
    request->params()["owner"] = mailbox.owner;
    request->params()["goingBack"] = kGoingBack;
    return request;
}

F2TarvoQRefreshStateRequest::F2TarvoQRefreshStateRequest(const std::string& queueId, const std::vector<std::string>& ids)
    : F2MessageRequestBody("refreshState") {
    params()["queueId"] = queueId;
    Json::Value list(Json::arrayValue);
    for (const auto& id : ids) list.append(id);
    params()["id"] = list;
}

std::shared_ptr<F2InvocationAlarm> F2InvocationAlarm::alarmForInvocationCount(int count, double timeInterval) {
    return std::make_shared<F2InvocationAlarm>(count, timeInterval);
}

// A zero or negative count becomes 0, which makes the alarm trip on its first invoke().
F2InvocationAlarm::F2InvocationAlarm(int count, double timeInterval)
    : count_(count > 0 ? static_cast<std::size_t>(count) : 0), timeInterval_(timeInterval) {
    requestTiming_.reserve(count_);
}

void F2InvocationAlarm::invoke() {
    const double now = platform::Clock::now().sinceReferenceDate();
    if (count_ == 0) {
        fired_ = true;
        return;
    }
    // Once the list is full, its front is the call made count_ calls ago. With count 3 and
    // interval 10, calls at 0, 2 and 4 fill it; a fourth at 9 trips because 9 - 0 < 10, while one
    // at 10 does not. The front is then dropped, so the window slides.
    if (requestTiming_.size() >= count_) {
        if (now - requestTiming_.front() < timeInterval_) fired_ = true;
        requestTiming_.erase(requestTiming_.begin());
    }
    requestTiming_.push_back(now);
}
