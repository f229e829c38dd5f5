#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/datacore/TarvoSender/Sender.h"

namespace Json {
class Value;
}
namespace Tarvo::Sql {
class Database;
}

namespace Tarvo::Q {

// The requests of one synced queue. Requests wait in two queues that share one order (lowest
// priority number first, then oldest): the journal, kept in the queue's encrypted file (tables
// journal_*) so that it survives a restart, and an in-memory queue of requests not worth keeping.
// One request is on the wire at a time, and the next one goes only once the reply (or failure) of
// the one before has been handled: what a reply brings is in the store before anything sent after
// it can be answered.
//
// A journaled request leaves the journal when the server answered it (a reply, an error reply, a
// reply that is no JSON object) — never when it could not be delivered: then sending pauses and
// the request goes again at the next `resume` (the queue's owner resumes when the transport is
// running again). The ids of items a request touched ("pinned") stay pinned until it leaves.
//
// Replies and failures go to the handler registered for the request's (application id, name),
// where the name is the request JSON's only top-level key, and to the queue's outcome function.
// A failure reaches a handler as the reply {"error": "<kind>", "errorKind": <Tarvo::Sender::Error>}.
// Handlers run on the sender's delivery thread with no lock of the activity held; they may push
// requests, but must not wait for their answers (those go once the handler has returned).
// Thread-safe.
class Activity : public std::enable_shared_from_this<Activity> {
public:
    // Flags word of `pushRequest`.
    static constexpr std::uint32_t kSendOnce = 1;
    // Persistence bits of `connectOnResponse`: keep replies / failures that arrive while the
    // handler is empty, and hand them to the next handler connected. The keeping and what was
    // kept are stored in the queue's file (tables journal_keep, journal_kept): they outlast
    // `disconnectAll` and the program run.
    static constexpr int kKeepReplies = 1;
    static constexpr int kKeepErrors = 2;

    using ResponseFunction = std::function<void(const Json::Value& request, const Json::Value& reply)>;

    // How one request ended, for the queue itself.
    struct Outcome {
        std::int64_t requestId = -1;  // the journal id, -1 for a request that was not journaled
        std::int32_t applicationId = 0;
        std::string name;              // the request's only top-level key, or empty
        std::shared_ptr<const Json::Value> request;
        std::shared_ptr<const Json::Value> reply;  // null on failure
        std::optional<Sender::Error> error;        // set on failure
        std::vector<std::string> touchedIds;       // the items it had pinned
    };
    using OutcomeFunction = std::function<void(const Outcome&)>;

    // Creates the journal tables when missing and reads what an earlier run left. Nothing is
    // sent before `resume`. Throws KXInvalidArgumentException for a null database.
    static std::shared_ptr<Activity> create(std::shared_ptr<Sql::Database> database, std::shared_ptr<Sender> sender);

    struct Passkey;
    Activity(const Passkey&, std::shared_ptr<Sql::Database> database, std::shared_ptr<Sender> sender);
    ~Activity();
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    // Journals the request with the current time and starts sending. An empty text is refused:
    // nothing is stored and the id is -1. Flag kSendOnce sends it with the gateway's once flag.
    std::int64_t pushRequest(int priority, std::int32_t applicationId, const std::string& text, std::uint32_t flags);
    // The same, with the ids the request touches pinned in the same database transaction. With
    // `hold` the request is not sent before `release` (a transaction journals, then edits its
    // store, then releases). A hold does not survive a restart.
    std::int64_t pushRequest(int priority, std::int32_t applicationId, const std::string& text, std::uint32_t flags,
                             const std::vector<std::string>& touchedIds, bool hold);
    void release(std::int64_t requestId);
    // Removes a journaled request that is not on the wire (and unpins its ids); false when it is
    // on the wire or gone.
    bool withdraw(std::int64_t requestId);

    // Into the in-memory queue, in the journal's order; with `deduplicate`, nothing is added when
    // a request of the same application id and text is already waiting there.
    void pushRequestDontKeep(int priority, std::int32_t applicationId, const std::string& text, bool deduplicate);
    // Sends at once, outside the order and unstored. Its reply or failure goes to the handler of
    // its (application id, name). An empty text is ignored; text that is no JSON is logged and
    // dropped.
    void pushRequestDontKeep(std::int32_t applicationId, const std::string& text);

    // Registers or replaces the handler of (application id, request name); an empty function
    // removes it. Replies kept for that pair (see kKeepReplies) are handed to a new handler at
    // once, on this thread.
    void connectOnResponse(std::int32_t applicationId, const std::string& requestName, ResponseFunction function,
                           int persistence);
    // Drops every handler; a pair that asked for keeping goes on keeping (and holds what it kept)
    // until it is connected again with persistence 0.
    void disconnectAll();

    // The queue's own view of every outcome (not dropped by disconnectAll).
    void setOutcomeFunction(OutcomeFunction function);

    // Starts sending when nothing is on the wire (after a restart or a lost connection).
    void resume();

    // Whether a journaled request still pins this item id.
    bool isPinned(const std::string& id) const;
    // Waiting and on the wire, journal and memory together.
    std::size_t pendingCount() const;
    // The journal's requests in sending order, as (application id, text).
    std::vector<std::pair<std::int32_t, std::string>> journal() const;

    struct Waiting;

private:
    struct Handler;
    void sendNext();
    void finish(std::uint64_t sendSerial, std::shared_ptr<const Json::Value> reply, std::optional<Sender::Error> error);
    void deliver(const Outcome& outcome);
    void deliverOutside(std::int32_t applicationId, const std::string& name, const Json::Value& request,
                        std::shared_ptr<const Json::Value> reply, std::optional<Sender::Error> error);
    std::optional<Waiting> nextJournaledLocked() const;
    std::vector<std::string> touchedLocked(std::int64_t requestId) const;
    void removeJournaledLocked(std::int64_t requestId);
    void pin(const std::vector<std::string>& ids);
    void unpin(const std::vector<std::string>& ids);

    const std::shared_ptr<Sql::Database> database_;
    const std::shared_ptr<Sender> sender_;

    mutable std::mutex activityMutex_;  // guards every field below
    std::vector<std::unique_ptr<Waiting>> memoryQueue_;
    std::unique_ptr<Waiting> onWire_;
    bool delivering_ = false;  // the last reply is still with its handlers: nothing else goes yet
    std::uint64_t sendSerial_ = 0;
    std::uint64_t memoryOrder_ = 0;
    std::set<std::int64_t> held_;
    std::map<std::pair<std::int32_t, std::string>, std::shared_ptr<Handler>> handlers_;
    OutcomeFunction outcomeFunction_;

    // Never held while the database is used: the store asks `isPinned` inside its transactions.
    mutable std::mutex pinnedMutex_;  // guards pinned_
    std::multiset<std::string> pinned_;
};

struct Activity::Passkey {
private:
    Passkey() = default;
    friend class Activity;
};

}  // namespace Tarvo::Q
