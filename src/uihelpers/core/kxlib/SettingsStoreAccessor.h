#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "src/foundation/kxcpplib/database/SqliteDatabase.h"

class SqliteStatementHandler;

// The older, simple settings store: a flat table of text settings in the settings database,
// mirrored in memory. The caller loads the table once, reads and changes values in memory, and
// writes the changed set back when it chooses (keys removed in memory lose their rows then).
// Loading and writing are serialised by the store's lock; the in-memory operations are for one
// thread at a time. Statements are prepared once and kept; every value is bound.
class SettingsStoreAccessor {
public:
    // The one store of the process, over the database manager's settings database; made once,
    // whichever thread asks first.
    static std::shared_ptr<SettingsStoreAccessor> sharedInstance();

    explicit SettingsStoreAccessor(SqliteDatabase::Ptr database);
    ~SettingsStoreAccessor();
    SettingsStoreAccessor(const SettingsStoreAccessor&) = delete;
    SettingsStoreAccessor& operator=(const SettingsStoreAccessor&) = delete;

    // Loads the table into memory (entries of other keys stay). A row whose key or value is not
    // text is skipped. Throws DatabaseQueryException on a failed step.
    void readSettingsFromDatabase();
    // Stores every entry, row by row, and deletes the rows of keys removed since the last load or
    // write. Throws DatabaseQueryException on a failed step; the rows written before it stay.
    void writeSettingsToDatabase();

    // None for an empty key or a missing entry.
    std::optional<std::string> getSettingWithKey(const std::string& key) const;
    // False, changing nothing, for an empty key; else sets the entry (none removes it). Memory only.
    bool setSettingWithKey(const std::string& key, const std::optional<std::string>& value);
    bool databaseContainsKey(const std::string& key);
    // The result when it is a row or done; throws DatabaseQueryException otherwise.
    int ensureRowOrDone(int result);
    // Empties the table and memory.
    void deleteAllSettings();

private:
    std::unique_ptr<SqliteStatementHandler>& statement(std::unique_ptr<SqliteStatementHandler>& slot, const char* sql);

    SqliteDatabase::Ptr m_database;
    std::map<std::string, std::string> m_dictionary;
    std::set<std::string> m_removedKeys;
    std::recursive_mutex storeMutex_;  // guards the statements and the database work of load and write
    std::unique_ptr<SqliteStatementHandler> load_, exists_, change_, add_, remove_;
};
