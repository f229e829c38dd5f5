#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

struct F2MessageFolderIdPath;

// The store's message requests on application 201: one JSON object whose single member names the
// request and holds its parameters. `params()` is that very member: what a caller sets on it after
// construction is part of `json()`.
class F2MessageRequestBody {
public:
    explicit F2MessageRequestBody(const std::string& name);
    const Json::Value& json() const { return json_; }
    Json::Value& params() { return json_[name_]; }
    const std::string& name() const { return name_; }
    // Compact JSON text of the body.
    std::string text() const;
    // "owner" and "id" (the message ids).
    void setOwnerAndIds(std::int64_t owner, const std::vector<std::string>& ids);

private:
    std::string name_;
    Json::Value json_;
};

// "markRead", "star", "unstar". Inbox messages only: nothing for another mailbox, for READ false
// (there is no request that marks a message unread) and for any other flag.
class F2MessageUpdateRequest : public F2MessageRequestBody {
public:
    using F2MessageRequestBody::F2MessageRequestBody;
    static std::optional<F2MessageUpdateRequest> messageUpdateRequestForFlag(const std::string& flag, bool value,
                                                                            const std::string& mailboxId);
};

// "delete" or, for messages reported as suspicious, "deleteSuspicious": "owner", "folder", "id".
class F2MessageDeleteRequest : public F2MessageRequestBody {
public:
    using F2MessageRequestBody::F2MessageRequestBody;
    static F2MessageDeleteRequest deleteRequest(bool suspicious = false);
};

// "retract" with "fetchContentRecipientLimit" 100; the caller sets "owner" and "id".
class F2MessageRetractRequest : public F2MessageRequestBody {
public:
    using F2MessageRequestBody::F2MessageRequestBody;
    static F2MessageRetractRequest retractRequest();
};

// "backfillInbox" (owner, goingBack 5, tag when not empty) or "backfillOutbox" (owner, goingBack 5);
// nothing for a local mailbox.
class F2MessageBackfillRequest : public F2MessageRequestBody {
public:
    using F2MessageRequestBody::F2MessageRequestBody;
    static std::optional<F2MessageBackfillRequest> backfillRequestForMailboxIdPath(const F2MessageFolderIdPath& mailbox,
                                                                                  const std::string& tagId);
};

// {"refreshState":{"queueId":…,"id":[…]}}: the server sends the listed items' state again.
class F2TarvoQRefreshStateRequest : public F2MessageRequestBody {
public:
    F2TarvoQRefreshStateRequest(const std::string& queueId, const std::vector<std::string>& ids);
};

// Trips on the call that makes `count` + 1 calls within less than `timeInterval` seconds of the
// platform clock, and stays tripped until reset.
class F2InvocationAlarm {
public:
    static std::shared_ptr<F2InvocationAlarm> alarmForInvocationCount(int count, double timeInterval);
    F2InvocationAlarm(int count, double timeInterval);
    void invoke();
    bool fired() const { return fired_; }
    void setFired(bool fired) { fired_ = fired; }

private:
    const std::size_t count_;
    const double timeInterval_;
    std::vector<double> requestTiming_;  // oldest first, at most count_ entries
    bool fired_ = false;
};
