#include "src/datacore/TarvoQ/Activity.h"

#include <json/json.h>

#include <algorithm>
#include <exception>
#include <tuple>

#include "platform/foundation/Date.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/Statement.h"
#include "src/datacore/TarvoSql/Transaction.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/logging/KXConsole.h"

namespace Tarvo::Q {

// One request waiting or on the wire.
struct Activity::Waiting {
    std::int64_t requestId = -1;  // journal id; -1 for the in-memory queue
    int priority = 0;
    std::int32_t applicationId = 0;
    std::string text;
    std::uint32_t flags = 0;
    double created = 0;
    std::uint64_t order = 0;  // ties of the in-memory queue
};

struct Activity::Handler {
    ResponseFunction function;
    int persistence = 0;
    std::vector<std::pair<Json::Value, Json::Value>> kept;
};

namespace {

// The request's JSON and its name (its only top-level key), or null when the text is no JSON.
std::shared_ptr<const Json::Value> activityParse(const std::string& text, std::string& name) {
    auto parsed = platform::JsonSerialization::tryParseJsonCpp(text);
    if (!parsed) return nullptr;
    auto value = std::make_shared<Json::Value>(std::move(*parsed));
    name.clear();
    if (value->isObject() && value->size() == 1) name = value->getMemberNames().front();
    return value;
}

const char* activityErrorText(Sender::Error error) {
    switch (error) {
        case Sender::ConnectionError:
            return "connection";
        case Sender::TransactionError:
            return "transaction";
        case Sender::NotJsonReply:
            return "notJson";
    }
    return "unknown";
}

Json::Value activityErrorReply(Sender::Error error) {
    Json::Value reply(Json::objectValue);
    reply["error"] = activityErrorText(error);
    reply["errorKind"] = static_cast<int>(error);
    return reply;
}

bool activityBefore(const Activity::Waiting& a, const Activity::Waiting& b) {
    return std::tie(a.priority, a.created, a.order) < std::tie(b.priority, b.created, b.order);
}

}  // namespace

std::shared_ptr<Activity> Activity::create(std::shared_ptr<Sql::Database> database, std::shared_ptr<Sender> sender) {
    if (!database) throw KXInvalidArgumentException("Argument is null: database");
    return std::make_shared<Activity>(Passkey{}, std::move(database), std::move(sender));
}

Activity::Activity(const Passkey&, std::shared_ptr<Sql::Database> database, std::shared_ptr<Sender> sender)
    : database_(std::move(database)), sender_(std::move(sender)) {
    Sql::Sql sql(database_);
    sql.execute(
        "CREATE TABLE IF NOT EXISTS journal_requests (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "priority INTEGER NOT NULL, application INTEGER NOT NULL, body TEXT NOT NULL, flags INTEGER NOT NULL, "
        "created REAL NOT NULL);"
        "CREATE TABLE IF NOT EXISTS journal_touched (request INTEGER NOT NULL, item TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS journal_touched_request ON journal_touched (request);"
        "CREATE TABLE IF NOT EXISTS journal_keep (application INTEGER NOT NULL, name TEXT NOT NULL, "
        "persistence INTEGER NOT NULL, PRIMARY KEY (application, name));"
        "CREATE TABLE IF NOT EXISTS journal_kept (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "application INTEGER NOT NULL, name TEXT NOT NULL, request TEXT NOT NULL, reply TEXT NOT NULL)");
    // What an earlier run left still pins its items.
    std::vector<std::string> touched;
    auto connection = database_->lock();
    auto statement = sql.prepare("SELECT item FROM journal_touched");
    while (statement.step()) touched.push_back(statement.text(0));
    pin(touched);
    // A journaled request goes again as soon as the queue resumes, often before its handler is
    // connected in this run: what asked to be kept is kept from the start, and what was kept
    // before the last run ended waits for the handler too.
    auto keeps = sql.prepare("SELECT application, name, persistence FROM journal_keep");
    while (keeps.step()) {
        auto handler = std::make_shared<Handler>();
        handler->persistence = static_cast<int>(keeps.integer(2));
        handlers_[{static_cast<std::int32_t>(keeps.integer(0)), keeps.text(1)}] = std::move(handler);
    }
    auto kept = sql.prepare("SELECT application, name, request, reply FROM journal_kept ORDER BY id");
    while (kept.step()) {
        const auto it = handlers_.find({static_cast<std::int32_t>(kept.integer(0)), kept.text(1)});
        if (it == handlers_.end()) continue;
        auto request = platform::JsonSerialization::tryParseJsonCpp(kept.text(2));
        auto reply = platform::JsonSerialization::tryParseJsonCpp(kept.text(3));
        if (request && reply) it->second->kept.emplace_back(std::move(*request), std::move(*reply));
    }
}

Activity::~Activity() = default;

std::int64_t Activity::pushRequest(int priority, std::int32_t applicationId, const std::string& text,
                                   std::uint32_t flags) {
    return pushRequest(priority, applicationId, text, flags, {}, false);
}

std::int64_t Activity::pushRequest(int priority, std::int32_t applicationId, const std::string& text,
                                   std::uint32_t flags, const std::vector<std::string>& touchedIds, bool hold) {
    if (text.empty()) return -1;
    std::int64_t requestId = -1;
    {
        std::lock_guard lock(activityMutex_);
        Sql::Sql sql(database_);
        Sql::Transaction transaction(sql);
        sql << "INSERT INTO journal_requests (priority, application, body, flags, created) VALUES ("
            << Sql::bind(priority) << ", " << Sql::bind(applicationId) << ", " << Sql::bind(text) << ", "
            << Sql::bind(static_cast<std::int64_t>(flags)) << ", " << Sql::bind(platform::Date::now().secondsSince1970)
            << ")" << Sql::EndMarker;
        requestId = sql.lastInsertRowId();
        auto insert = sql.prepare("INSERT INTO journal_touched (request, item) VALUES (?, ?)");
        for (const auto& id : touchedIds) {
            insert.bind(1, Sql::bind(requestId)).bind(2, Sql::bind(id));
            insert.run();
            insert.reset();
        }
        transaction.commit();
        if (hold) held_.insert(requestId);
    }
    pin(touchedIds);
    if (!hold) sendNext();
    return requestId;
}

void Activity::release(std::int64_t requestId) {
    {
        std::lock_guard lock(activityMutex_);
        held_.erase(requestId);
    }
    sendNext();
}

bool Activity::withdraw(std::int64_t requestId) {
    std::vector<std::string> touched;
    {
        std::lock_guard lock(activityMutex_);
        held_.erase(requestId);
        if (onWire_ && onWire_->requestId == requestId) return false;
        touched = touchedLocked(requestId);
        Sql::Sql sql(database_);
        Sql::Transaction transaction(sql);
        sql << "DELETE FROM journal_requests WHERE id = " << Sql::bind(requestId) << Sql::EndMarker;
        const bool existed = sql.changes() > 0;
        sql << "DELETE FROM journal_touched WHERE request = " << Sql::bind(requestId) << Sql::EndMarker;
        transaction.commit();
        if (!existed) return false;
    }
    unpin(touched);
    return true;
}

void Activity::pushRequestDontKeep(int priority, std::int32_t applicationId, const std::string& text,
                                   bool deduplicate) {
    if (text.empty()) return;
    {
        std::lock_guard lock(activityMutex_);
        if (deduplicate) {
            for (const auto& waiting : memoryQueue_) {
                if (waiting->applicationId == applicationId && waiting->text == text) return;
            }
        }
        auto waiting = std::make_unique<Waiting>();
        waiting->priority = priority;
        waiting->applicationId = applicationId;
        waiting->text = text;
        waiting->created = platform::Date::now().secondsSince1970;
        waiting->order = ++memoryOrder_;
        memoryQueue_.push_back(std::move(waiting));
    }
    sendNext();
}

void Activity::pushRequestDontKeep(std::int32_t applicationId, const std::string& text) {
    if (text.empty()) return;
    std::string name;
    auto request = activityParse(text, name);
    if (!request) {
        KXLOG_ERROR(KXConsoleCategory::TARVOQ, "Could not send request on application %d: not JSON", applicationId);
        return;
    }
    if (!sender_) {
        KXLOG_ERROR(KXConsoleCategory::TARVOQ, "Could not send request on application %d: no sender", applicationId);
        return;
    }
    const std::weak_ptr<Activity> weakSelf = weak_from_this();
    auto onReply = [weakSelf, applicationId, name, request](const Json::Value& reply) {
        if (auto self = weakSelf.lock()) {
            self->deliverOutside(applicationId, name, *request, std::make_shared<const Json::Value>(reply),
                                 std::nullopt);
        }
    };
    auto onError = [weakSelf, applicationId, name, request](Sender::Error error) {
        KXLOG_INFO(KXConsoleCategory::TARVOQ, "Request on application %d failed: %s", applicationId,
                   activityErrorText(error));
        if (auto self = weakSelf.lock()) self->deliverOutside(applicationId, name, *request, nullptr, error);
    };
    sender_->createForAppFrameWithCallback(applicationId, text, std::move(onReply), std::move(onError))->send();
}

void Activity::connectOnResponse(std::int32_t applicationId, const std::string& requestName,
                                 ResponseFunction function, int persistence) {
    std::vector<std::pair<Json::Value, Json::Value>> kept;
    {
        std::lock_guard lock(activityMutex_);
        const auto key = std::make_pair(applicationId, requestName);
        Sql::Sql sql(database_);
        Sql::Transaction transaction(sql);
        if (persistence != 0) {
            sql << "REPLACE INTO journal_keep (application, name, persistence) VALUES (" << Sql::bind(applicationId)
                << ", " << Sql::bind(requestName) << ", " << Sql::bind(persistence) << ")" << Sql::EndMarker;
        } else {
            sql << "DELETE FROM journal_keep WHERE application = " << Sql::bind(applicationId)
                << " AND name = " << Sql::bind(requestName) << Sql::EndMarker;
        }
        if (function || persistence == 0) {
            sql << "DELETE FROM journal_kept WHERE application = " << Sql::bind(applicationId)
                << " AND name = " << Sql::bind(requestName) << Sql::EndMarker;
        }
        transaction.commit();
        if (!function && persistence == 0) {
            handlers_.erase(key);
            return;
        }
        auto& handler = handlers_[key];
        if (!handler) handler = std::make_shared<Handler>();
        handler->function = function;
        handler->persistence = persistence;
        if (function) kept.swap(handler->kept);
    }
    for (const auto& [request, reply] : kept) function(request, reply);
}

void Activity::disconnectAll() {
    std::vector<ResponseFunction> dropped;
    {
        std::lock_guard lock(activityMutex_);
        // A handler that asked for its replies to be kept goes, but the keeping stays: a reply
        // that comes before the next handler is connected (one on the wire while its owner is
        // replaced) waits for it instead of being lost.
        for (auto it = handlers_.begin(); it != handlers_.end();) {
            dropped.push_back(std::move(it->second->function));
            it->second->function = nullptr;
            it = it->second->persistence != 0 ? std::next(it) : handlers_.erase(it);
        }
    }
    // The functions (and whatever they hold) go here, outside the lock.
}

void Activity::setOutcomeFunction(OutcomeFunction function) {
    std::lock_guard lock(activityMutex_);
    outcomeFunction_ = std::move(function);
}

void Activity::resume() { sendNext(); }

bool Activity::isPinned(const std::string& id) const {
    std::lock_guard lock(pinnedMutex_);
    return pinned_.count(id) > 0;
}

std::size_t Activity::pendingCount() const {
    std::lock_guard lock(activityMutex_);
    Sql::Sql sql(database_);
    std::int64_t journaled = 0;
    {
        auto connection = database_->lock();
        auto statement = sql.prepare("SELECT COUNT(*) FROM journal_requests");
        if (statement.step()) journaled = statement.integer(0);
        statement.reset();
    }
    const bool wireIsMemory = onWire_ && onWire_->requestId < 0;
    return static_cast<std::size_t>(journaled) + memoryQueue_.size() + (wireIsMemory ? 1 : 0);
}

std::vector<std::pair<std::int32_t, std::string>> Activity::journal() const {
    std::lock_guard lock(activityMutex_);
    Sql::Sql sql(database_);
    auto connection = database_->lock();
    auto statement =
        sql.prepare("SELECT application, body FROM journal_requests ORDER BY priority, created, id");
    std::vector<std::pair<std::int32_t, std::string>> result;
    while (statement.step()) {
        result.emplace_back(static_cast<std::int32_t>(statement.integer(0)), statement.text(1));
    }
    return result;
}

void Activity::pin(const std::vector<std::string>& ids) {
    std::lock_guard lock(pinnedMutex_);
    for (const auto& id : ids) pinned_.insert(id);
}

void Activity::unpin(const std::vector<std::string>& ids) {
    std::lock_guard lock(pinnedMutex_);
    for (const auto& id : ids) {
        if (const auto it = pinned_.find(id); it != pinned_.end()) pinned_.erase(it);
    }
}

std::optional<Activity::Waiting> Activity::nextJournaledLocked() const {
    Sql::Sql sql(database_);
    auto connection = database_->lock();
    auto statement = sql.prepare(
        "SELECT id, priority, application, body, flags, created FROM journal_requests ORDER BY priority, created, id");
    while (statement.step()) {
        const std::int64_t id = statement.integer(0);
        if (held_.count(id)) continue;
        Waiting waiting;
        waiting.requestId = id;
        waiting.priority = static_cast<int>(statement.integer(1));
        waiting.applicationId = static_cast<std::int32_t>(statement.integer(2));
        waiting.text = statement.text(3);
        waiting.flags = static_cast<std::uint32_t>(statement.integer(4));
        waiting.created = statement.real(5);
        statement.reset();
        return waiting;
    }
    return std::nullopt;
}

std::vector<std::string> Activity::touchedLocked(std::int64_t requestId) const {
    Sql::Sql sql(database_);
    auto connection = database_->lock();
    auto statement = sql.prepare("SELECT item FROM journal_touched WHERE request = ?");
    statement.bind(1, Sql::bind(requestId));
    std::vector<std::string> ids;
    while (statement.step()) ids.push_back(statement.text(0));
    return ids;
}

void Activity::removeJournaledLocked(std::int64_t requestId) {
    Sql::Sql sql(database_);
    Sql::Transaction transaction(sql);
    sql << "DELETE FROM journal_requests WHERE id = " << Sql::bind(requestId) << Sql::EndMarker;
    sql << "DELETE FROM journal_touched WHERE request = " << Sql::bind(requestId) << Sql::EndMarker;
    transaction.commit();
}

void Activity::sendNext() {
    if (!sender_ || !sender_->isConnected()) return;
    std::uint64_t serial = 0;
    std::int32_t applicationId = 0;
    std::string text;
    bool once = false;
    {
        std::lock_guard lock(activityMutex_);
        if (onWire_ || delivering_) return;
        auto journaled = nextJournaledLocked();
        auto memoryBest = std::min_element(memoryQueue_.begin(), memoryQueue_.end(),
                                           [](const auto& a, const auto& b) { return activityBefore(*a, *b); });
        const bool takeMemory =
            memoryBest != memoryQueue_.end() && (!journaled || activityBefore(**memoryBest, *journaled));
        if (takeMemory) {
            onWire_ = std::move(*memoryBest);
            memoryQueue_.erase(memoryBest);
        } else if (journaled) {
            onWire_ = std::make_unique<Waiting>(std::move(*journaled));
        } else {
            return;
        }
        serial = ++sendSerial_;
        applicationId = onWire_->applicationId;
        text = onWire_->text;
        once = (onWire_->flags & kSendOnce) != 0;
    }
    const std::weak_ptr<Activity> weakSelf = weak_from_this();
    auto handle = sender_->createForAppFrameWithCallback(
        applicationId, std::move(text),
        [weakSelf, serial](const Json::Value& reply) {
            if (auto self = weakSelf.lock()) self->finish(serial, std::make_shared<const Json::Value>(reply), std::nullopt);
        },
        [weakSelf, serial](Sender::Error error) {
            if (auto self = weakSelf.lock()) self->finish(serial, nullptr, error);
        });
    if (once) handle->setOnce();
    handle->send();
}

void Activity::finish(std::uint64_t sendSerial, std::shared_ptr<const Json::Value> reply,
                      std::optional<Sender::Error> error) {
    Outcome outcome;
    {
        std::lock_guard lock(activityMutex_);
        if (!onWire_ || sendSerial != sendSerial_) return;
        std::unique_ptr<Waiting> done = std::move(onWire_);
        if (error && *error == Sender::ConnectionError && done->requestId >= 0) {
            // Not delivered: it stays journaled and goes again at the next resume.
            KXLOG_INFO(KXConsoleCategory::TARVOQ, "Journaled request on application %d not delivered; kept",
                       done->applicationId);
            return;
        }
        if (done->requestId >= 0) {
            outcome.touchedIds = touchedLocked(done->requestId);
            removeJournaledLocked(done->requestId);
        }
        outcome.requestId = done->requestId;
        outcome.applicationId = done->applicationId;
        outcome.request = activityParse(done->text, outcome.name);
        if (!outcome.request) outcome.request = std::make_shared<const Json::Value>();
        // The wire stays taken until the outcome is handled: a fetch's events must be in the
        // store before a later request can be answered, or an edit made meanwhile could be
        // answered (and unpinned) first and then be overwritten by the fetch's older copy.
        delivering_ = true;
    }
    struct DeliveryEnd {
        Activity& activity;
        ~DeliveryEnd() {
            std::lock_guard lock(activity.activityMutex_);
            activity.delivering_ = false;
        }
    };
    {
        const DeliveryEnd end{*this};
        outcome.reply = std::move(reply);
        outcome.error = error;
        if (error) {
            KXLOG_INFO(KXConsoleCategory::TARVOQ, "Request on application %d failed: %s", outcome.applicationId,
                       activityErrorText(*error));
        }
        unpin(outcome.touchedIds);
        deliver(outcome);
    }
    sendNext();
}

void Activity::deliver(const Outcome& outcome) {
    deliverOutside(outcome.applicationId, outcome.name, *outcome.request, outcome.reply, outcome.error);
    OutcomeFunction function;
    {
        std::lock_guard lock(activityMutex_);
        function = outcomeFunction_;
    }
    if (!function) return;
    try {
        function(outcome);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::TARVOQ, "Queue could not take the outcome of a request on application %d",
                    outcome.applicationId);
        KXLOG_DEBUG(KXConsoleCategory::TARVOQ, "Reason: %s", e.what());
    }
}

void Activity::deliverOutside(std::int32_t applicationId, const std::string& name, const Json::Value& request,
                              std::shared_ptr<const Json::Value> reply, std::optional<Sender::Error> error) {
    const Json::Value replyValue = reply ? *reply : activityErrorReply(error.value_or(Sender::TransactionError));
    ResponseFunction function;
    {
        std::lock_guard lock(activityMutex_);
        const auto it = handlers_.find({applicationId, name});
        if (it == handlers_.end()) return;
        const auto& handler = it->second;
        if (handler->function) {
            function = handler->function;
        } else if ((reply && (handler->persistence & kKeepReplies)) || (!reply && (handler->persistence & kKeepErrors))) {
            // Kept in the queue's file as well: the journal no longer holds the request, so a
            // reply only in memory would be lost if the program ended before the next handler.
            try {
                Sql::Sql sql(database_);
                Sql::Transaction transaction(sql);
                sql << "INSERT INTO journal_kept (application, name, request, reply) VALUES ("
                    << Sql::bind(applicationId) << ", " << Sql::bind(name) << ", "
                    << Sql::bind(platform::JsonSerialization::writeJsonCpp(request)) << ", "
                    << Sql::bind(platform::JsonSerialization::writeJsonCpp(replyValue)) << ")" << Sql::EndMarker;
                transaction.commit();
            } catch (const std::exception& e) {
                KXLOG_ERROR(KXConsoleCategory::TARVOQ, "A kept reply on application %d is kept in memory only",
                            applicationId);
                KXLOG_DEBUG(KXConsoleCategory::TARVOQ, "Reason: %s", e.what());
            }
            handler->kept.emplace_back(request, replyValue);
        }
    }
    if (!function) return;
    try {
        function(request, replyValue);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::TARVOQ, "Handler of a request on application %d threw", applicationId);
        KXLOG_DEBUG(KXConsoleCategory::TARVOQ, "Reason: %s", e.what());
    }
}

}  // namespace Tarvo::Q
