#pragma once

#include <memory>
#include <mutex>

namespace Tarvo::Sql {

class Database;
class Sql;

// A transaction on a session's connection. It begins at once unless told to wait for `begin`;
// `commit` ends it; leaving the scope without a commit rolls it back. While it is open it holds
// the connection's lock, so statements of other threads on the same bridge wait for it rather
// than join it. It begins as a writer ("BEGIN IMMEDIATE"): a transaction that reads first and
// writes later can then never fail halfway for a lock another connection holds.
class Transaction {
public:
    explicit Transaction(const Sql& session, bool beginNow = true);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DatabaseAccessException when the transaction cannot begin or is open already.
    void begin();
    // Throws DatabaseAccessException when the commit fails; the transaction is then rolled back.
    void commit();
    void rollback() noexcept;
    bool active() const { return active_; }

private:
    std::shared_ptr<Database> database_;
    std::unique_lock<std::recursive_mutex> connectionLock_;
    bool active_ = false;
};

}  // namespace Tarvo::Sql
