#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;

// The synced-queue service (application id 200, JSON; docs/tarvoq.md gives the wire format).
// Per-user queues, each an ordered list of events with sequence numbers: an item put or erased
// gets the queue's next number, and a fetch hands out the events after the number the client
// names. Every request is answered: {"<request>": {...}} on success, {"error": "<text>"} on
// failure (unknown user, unknown queue, malformed request, or an error answer set by a test).
//
// Queues belong to an owner (a user number); a session sees the queues of the owner its user name
// was registered with (`addUser`). Installed with the demo user "DEMO" (owner 1000) and its demo
// queues "mail", "alerts" and "preferences".
//
// A test drives it through the methods below: add and erase items, keep older items back for
// backfill, set an error answer, push "syncQueue"/"sync", read what was received. Thread-safe.
// The services must not outlive the gateway they were installed on (they push through it).
class QueueServices : public std::enable_shared_from_this<QueueServices> {
public:
    static constexpr std::int32_t kApplicationId = 200;
    static constexpr const char* kDemoUser = "DEMO";
    static constexpr std::int32_t kDemoOwner = 1000;
    // A fetch hands out at most this many events unless the request asks for fewer.
    static constexpr int kMaxEventsPerFetch = 500;

    using Contents = std::map<std::string, std::string>;

    // Serves application id 200 on `gateway` (the handler holds the services weakly) and seeds the
    // demo queues of the demo user.
    static std::shared_ptr<QueueServices> install(TestGateway& gateway);

    // Sessions logged in as `userName` (any case) see the queues of `owner`.
    void addUser(const std::string& userName, std::int32_t owner);
    // Sessions of `userName` may also list and fetch the queues of `owner` (a shared mailbox).
    void allowOwner(const std::string& userName, std::int32_t owner);

    // Creates the queue when missing; its server queue id.
    std::string addQueue(std::int32_t owner, const std::string& name);
    // Adds or replaces an item (enrichment: JSON text; contents: key → text); the event's sequence
    // number. With `push`, then sends "syncQueue" to the owner's sessions.
    std::int64_t putItem(std::int32_t owner, const std::string& name, const std::string& id,
                         const std::string& enrichment, const Contents& contents = {}, bool push = false);
    std::int64_t eraseItem(std::int32_t owner, const std::string& name, const std::string& id, bool push = false);
    // An older item the queue holds back until a backfill request ("backfillQueue") names its key.
    void archiveItem(std::int32_t owner, const std::string& name, const std::string& key, const std::string& id,
                     const std::string& enrichment, const Contents& contents = {});
    // Moves the items held back under `key` into the queue as new events (a backfill answered by
    // another service); how many moved. With `push`, then sends "syncQueue".
    std::size_t releaseArchived(std::int32_t owner, const std::string& name, const std::string& key, bool push = false);
    void setCount(std::int32_t owner, const std::string& name, std::optional<std::int64_t> count);
    // Forgets the event history: a fetch from before now gets the whole queue again ("reset").
    void compact(std::int32_t owner, const std::string& name);

    // Requests of that name are answered {"error": text} until cleared with std::nullopt, or, with
    // `times`, that many of them and then as usual again.
    void setErrorAnswer(const std::string& requestName, std::optional<std::string> text,
                        std::optional<int> times = std::nullopt);
    // Requests of that name are not answered at all while held.
    void setSilent(const std::string& requestName, bool silent);

    // Pushes to every open session of the owner's users.
    void pushSyncQueue(std::int32_t owner, const std::string& name);
    void pushSync(std::int32_t owner);

    // Every request body received, in order of arrival, and their request names.
    std::vector<std::string> requests() const;
    std::vector<std::string> requestNames() const;
    std::size_t countRequests(const std::string& requestName) const;

    struct ItemState {
        std::string enrichment;
        Contents contents;
    };
    // The live items of a queue (erased ones left out).
    std::map<std::string, ItemState> items(std::int32_t owner, const std::string& name) const;
    std::int64_t sequence(std::int32_t owner, const std::string& name) const;
    // The sequence number the client acknowledged last ("syncState"), 0 before any.
    std::int64_t acknowledged(std::int32_t owner, const std::string& name) const;
    // The fetch mode the client reported last ("VISIBLE"/"HIDDEN"), empty when none.
    std::string lastMode(std::int32_t owner, const std::string& name) const;
    std::optional<std::int64_t> count(std::int32_t owner, const std::string& name) const;
    bool hasQueue(std::int32_t owner, const std::string& name) const;

    struct Passkey;
    QueueServices(const Passkey&, TestGateway& gateway);
    ~QueueServices();

    struct Queue;

private:
    std::string answer(const std::string& body, const std::string& user);
    Queue& queueLocked(std::int32_t owner, const std::string& name);
    const Queue* findLocked(std::int32_t owner, const std::string& name) const;
    void pushTo(std::int32_t owner, const std::string& payload);

    TestGateway& gateway_;
    mutable std::mutex queuesMutex_;  // guards every field below
    std::map<std::string, std::int32_t> ownersByUser_;
    std::multimap<std::string, std::int32_t> sharedOwnersByUser_;
    std::map<std::pair<std::int32_t, std::string>, std::unique_ptr<Queue>> queues_;
    std::int64_t nextQueueNumber_ = 1;
    std::int64_t nextBackfillNumber_ = 1;
    struct ErrorAnswer {
        std::string text;
        std::optional<int> remaining;  // none: until cleared
    };
    std::map<std::string, ErrorAnswer> errorAnswers_;
    std::map<std::string, bool> silent_;
    std::vector<std::string> requests_;
    std::vector<std::string> requestNames_;
};

}  // namespace testgateway
