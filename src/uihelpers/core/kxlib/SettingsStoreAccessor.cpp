/*
 * Keeps text settings in a map in memory and copies them to and from one SQLite table on request.
 * A load merges rows into `m_dictionary`; changes touch only memory, with removals noted in
 * `m_removedKeys`; a write then updates or inserts each entry and deletes the noted keys. Prepared
 * statements live in slots that `statement` fills on first use and rewinds on later ones. Load,
 * write and the key lookup pass their step results through `ensureRowOrDone`, which turns other
 * results into exceptions.
 */
#include "src/uihelpers/core/kxlib/SettingsStoreAccessor.h"

#include <sqlcipher/sqlite3.h>

#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/uihelpers/core/kxlib/DatabaseQueryException.h"

namespace {

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS settings ( key TEXT NON NULL, value TEXT NON NULL, PRIMARY KEY(key));";
constexpr const char* kLoadSql = "SELECT * FROM settings";
constexpr const char* kExistsSql = "SELECT * FROM settings WHERE key=? LIMIT 1";
constexpr const char* kChangeSql = "UPDATE settings SET value=? WHERE key=?";
constexpr const char* kAddSql = "INSERT INTO settings (key, value) VALUES (?, ?)";
constexpr const char* kRemoveSql = "DELETE FROM settings WHERE key=?";
constexpr const char* kWipeSql = "DELETE FROM settings";

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may change or go away before
    // the step. The explicit length means no terminator is searched for.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::optional<std::string> textColumn(sqlite3_stmt* statement, int column) {
    // The type is checked before the text is fetched, because `sqlite3_column_text` would convert
    // a number to text. NULL and numbers therefore give none.
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) return std::nullopt;
    // The text is fetched before its size is asked for, so that the byte count belongs to this
    // UTF-8 form.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

#define SETTINGS_LOG(level, flag, ...) \
    kxConsole_process_cpp(__FILE__, __LINE__, __func__, KXConsoleCategory::LOG, LogLevelType::level, flag, __VA_ARGS__)

}  // namespace

std::shared_ptr<SettingsStoreAccessor> SettingsStoreAccessor::sharedInstance() {
    static const std::shared_ptr<SettingsStoreAccessor> instance =
        std::make_shared<SettingsStoreAccessor>(DatabaseManager::getDatabase(DatabaseManager::SETTINGS_DB));
    return instance;
}

SettingsStoreAccessor::SettingsStoreAccessor(SqliteDatabase::Ptr database) : m_database(std::move(database)) {
    sqlite3_exec(*m_database, kCreateSql, nullptr, nullptr, nullptr);
}

SettingsStoreAccessor::~SettingsStoreAccessor() = default;

// Gives back the slot's statement ready for new bindings. The SQL matters only on the first call
// for a slot, so each slot must always be used with the same text.
std::unique_ptr<SqliteStatementHandler>& SettingsStoreAccessor::statement(std::unique_ptr<SqliteStatementHandler>& slot,
                                                                          const char* sql) {
    if (!slot) {
        slot = std::make_unique<SqliteStatementHandler>(*m_database, sql);
    } else {
        // The reset comes before binding because SQLite refuses to bind to a statement that has
        // been stepped and not reset.
        sqlite3_reset(*slot);
        sqlite3_clear_bindings(*slot);
    }
    return slot;
}

int SettingsStoreAccessor::ensureRowOrDone(int result) {
    if (result == SQLITE_ROW || result == SQLITE_DONE) return result;
    // Copied at once, since the message belongs to the connection and a later call on it may
    // replace it.
    const std::string message = sqlite3_errmsg(*m_database);
    SETTINGS_LOG(ERROR, 1, "Database Exception Error (%d) when accessing database: '%@'", result, message);
    throw DatabaseQueryException("Error (" + std::to_string(result) + ") when accessing database: '" + message + "'");
}

void SettingsStoreAccessor::readSettingsFromDatabase() {
    std::lock_guard lock(storeMutex_);
    auto& load = statement(load_, kLoadSql);
    while (ensureRowOrDone(sqlite3_step(*load)) == SQLITE_ROW) {
        auto key = textColumn(*load, 0);
        auto value = textColumn(*load, 1);
        // A row that is not a pair of texts holds no setting; the rows after it still do.
        if (!key || !value) continue;
        SETTINGS_LOG(DEBUG, 0, "value=%s, key=%s", value->c_str(), key->c_str());
        m_dictionary[*key] = *value;
        // The table's value is now in memory again, so a removal still waiting for this key is
        // dropped; otherwise the next write would store the row and then delete it.
        m_removedKeys.erase(*key);
    }
    // Ends the read, so the kept statement does not hold a read open on the shared connection.
    sqlite3_reset(*load);
}

void SettingsStoreAccessor::writeSettingsToDatabase() {
    std::lock_guard lock(storeMutex_);
    SETTINGS_LOG(DEBUG, 0, "");
    // No transaction of its own: every row stands alone, so what a failed write got through stays,
    // memory still holds the rest for the next write, and a transaction a caller holds open on the
    // shared connection is neither committed nor rolled back here.
    try {
        for (const auto& [key, value] : m_dictionary) {
            // This call takes the store's lock a second time on the same thread, which is why the
            // mutex is recursive.
            if (databaseContainsKey(key)) {
                auto& change = statement(change_, kChangeSql);
                bindText(*change, 1, value);
                bindText(*change, 2, key);
                ensureRowOrDone(sqlite3_step(*change));
            } else {
                auto& add = statement(add_, kAddSql);
                bindText(*add, 1, key);
                bindText(*add, 2, value);
                ensureRowOrDone(sqlite3_step(*add));
            }
            SETTINGS_LOG(DEBUG, 0, "key=%s, value=%s", key.c_str(), value.c_str());
        }
        for (const auto& key : m_removedKeys) {
            auto& remove = statement(remove_, kRemoveSql);
            bindText(*remove, 1, key);
            // Deleting a key that has no row also ends in SQLITE_DONE, so a key set and removed
            // between two writes causes no error.
            ensureRowOrDone(sqlite3_step(*remove));
        }
        for (auto* slot : {&change_, &add_, &remove_, &exists_}) {
            if (*slot) sqlite3_reset(**slot);
        }
        // Reached only when every step has succeeded. After an exception the keys stay noted, and
        // the next write deletes them again without harm.
        m_removedKeys.clear();
    } catch (...) {
        // Rewinds the statements before the error travels on, so none is left in mid-step on the
        // shared connection.
        for (auto* slot : {&change_, &add_, &remove_, &exists_}) {
            if (*slot) sqlite3_reset(**slot);
        }
        throw;
    }
}

std::optional<std::string> SettingsStoreAccessor::getSettingWithKey(const std::string& key) const {
    if (key.empty()) return std::nullopt;
    auto it = m_dictionary.find(key);
    if (it == m_dictionary.end()) return std::nullopt;
    return it->second;
}

bool SettingsStoreAccessor::setSettingWithKey(const std::string& key, const std::optional<std::string>& value) {
    if (key.empty()) return false;
    if (value) {
        m_dictionary[key] = *value;
        // A key is never in both collections: setting it again withdraws the removal, or the next
        // write would delete the row it had just stored.
        m_removedKeys.erase(key);
    } else if (m_dictionary.erase(key) > 0) {
        // Only a key that memory held is noted. Removing one that was never loaded or set returns
        // true but leaves its row in the table.
        m_removedKeys.insert(key);
    }
    return true;
}

bool SettingsStoreAccessor::databaseContainsKey(const std::string& key) {
    std::lock_guard lock(storeMutex_);
    auto& exists = statement(exists_, kExistsSql);
    bindText(*exists, 1, key);
    const bool found = ensureRowOrDone(sqlite3_step(*exists)) == SQLITE_ROW;
    sqlite3_reset(*exists);
    return found;
}

void SettingsStoreAccessor::deleteAllSettings() {
    std::lock_guard lock(storeMutex_);
    sqlite3_exec(*m_database, kWipeSql, nullptr, nullptr, nullptr);
    m_dictionary.clear();
    m_removedKeys.clear();
}
