#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Json {
class Value;
}
namespace Tarvo::Sql {
class Database;
}

namespace Tarvo::Q {

// Small named values of one synced queue (texts, whole numbers, JSON values), kept in the queue's
// encrypted file beside its store (table meta_values). Each write is one statement and so its own
// transaction, or joins the transaction already open on the connection (a store reset clears the
// values inside its own). Safe from any thread: work runs under the connection's lock.
//
// Keys in use: "BackfilledBefore" (the mail engine's older backfill mark), "backfill" (backfill
// records), "paused" (pause state of the queue), "pendingResync" (a reawaken no resync listener
// heard yet). See docs/tarvoq-store.md.
class MetaData {
public:
    static constexpr const char* kPausedKey = "paused";
    static constexpr const char* kBackfillKey = "backfill";
    static constexpr const char* kPendingResyncKey = "pendingResync";

    struct Passkey;
    // Creates the table when missing. Throws KXInvalidArgumentException "Argument is null: database".
    static std::shared_ptr<MetaData> create(std::shared_ptr<Sql::Database> database);
    MetaData(const Passkey&, std::shared_ptr<Sql::Database> database);

    // Whether the key exists. A whole number reads as its decimal text; a JSON value as its text.
    bool get(const std::string& key, std::string& out) const;
    // Whether the key exists and holds a whole number (or a text that is one).
    bool get(const std::string& key, std::int64_t& out) const;
    // The stored value as JSON (a text as a JSON string, a number as a JSON integer), or
    // `defaultValue` when the key is missing or its JSON text cannot be read.
    Json::Value getWithDefault(const std::string& key, const Json::Value& defaultValue) const;

    void set(const std::string& key, const std::string& value);
    void set(const std::string& key, const char* value);
    // Any whole number (not bool: a bool goes in as JSON).
    template <typename T>
        requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
    void set(const std::string& key, T value) {
        setInteger(key, static_cast<std::int64_t>(value));
    }
    void set(const std::string& key, const Json::Value& value);

    // True when the key existed.
    bool remove(const std::string& key);
    // Removes every value (a store reset).
    void clear();

private:
    void setInteger(const std::string& key, std::int64_t value);

    std::shared_ptr<Sql::Database> database_;
};

struct MetaData::Passkey {
private:
    Passkey() = default;
    friend class MetaData;
};

}  // namespace Tarvo::Q
