#pragma once

#include <map>
#include <memory>
#include <string>

#include "src/foundation/kxcpplib/database/SqliteDatabase.h"

class CMutex;

// The plain databases of the application by logical name. One manager per process, made at the
// first `getDatabase`: it places each database's file (the document location or the caches
// folder), runs the database's schema script from the bundle at its first opening in the
// process, and records per database, in the version store, the application version that last
// brought its schema up to date. Databases once opened stay open and are shared by every caller.
class DatabaseManager {
public:
    // Logical names; each is also the file name.
    static constexpr const char* PERSISTENT_DB = "persistentdb.sqlite";
    static constexpr const char* CACHE_DB = "cache.sqlite";
    static constexpr const char* SETTINGS_DB = "kxsettingsdb.sqlite";
    static constexpr const char* PROFILE_SETTINGS_DB = "profileSettings.sqlite";
    static constexpr const char* KXA_DB = "kxa.sqlite";
    static constexpr const char* VERSION_DB = "databaseVersion.sqlite";
    static constexpr const char* CATEGORY_DB = "kxnewsdb.sqlite";
    static constexpr const char* CONSUMER_APP_DB = "consumer.sqlite";
    static constexpr const char* READ_NEWS_DB = "kxreadnewsdb.sqlite";
    static constexpr const char* AUTOCOMPLETE_DB = "autoCompletedb.sqlite";
    static constexpr const char* MESSAGE_DB = "messagedb.sqlite";

    // One database known to the manager: where its file lies, its schema, its open connection.
    class DBAdministrator {
    public:
        using Ptr = std::shared_ptr<DBAdministrator>;

        // `schemaResource` names the bundle's script (empty: the database has none); its text is
        // read now.
        DBAdministrator(std::string name, const std::string& folder, std::string schemaResource);
        virtual ~DBAdministrator();

        // Runs the whole schema script, whatever `currentVersion` is (so scripts are written to be
        // run again); true on success. False, without running anything, when the script was
        // named but could not be read.
        virtual bool migrate(int currentVersion);
        virtual void ensureInitialData();

        const std::string& name() const { return name_; }
        const std::string& path() const { return path_; }
        const std::string& schema() const { return schema_; }
        SqliteDatabase::Ptr database() const { return database_; }
        void setDatabase(SqliteDatabase::Ptr database) { database_ = std::move(database); }

    private:
        std::string name_;
        std::string path_;
        std::string schemaResource_;
        std::string schema_;
        SqliteDatabase::Ptr database_;
    };

    // Makes the manager on first use (once per process, whichever thread asks first), then
    // returns the open database of that name. Throws DatabaseAccessException for a name the
    // manager cannot place or a file it cannot open.
    static SqliteDatabase::Ptr getDatabase(const std::string& name);
    // The manager, made on first use.
    static std::shared_ptr<DatabaseManager> instance();

    SqliteDatabase::Ptr getDatabaseInstance(const std::string& name);
    // The version recorded last for the database; -1 when there is none (or no version store).
    int getCurrentDatabaseVersion(const std::string& name);
    // Appends a row to the version store; a failure is logged, not thrown.
    void setDatabaseVersion(const std::string& name, int version);
    int applicationVersion() const { return applicationVersion_; }

    // Runs a script of one or more statements; true on success, a logged warning otherwise.
    static bool executeQuery(const SqliteDatabase::Ptr& database, const std::string& name, const std::string& script);
    // The UTF-8 text of a resource at the top of the bundle; empty when missing or unreadable.
    static std::string getFileContents(const std::string& resource);

    // Forgets the manager of this process (its databases close when their last user lets go), so
    // that the next `getDatabase` makes a new one under the current home and bundle. Tests only.
    static void resetForTesting();

    DatabaseManager();
    ~DatabaseManager();
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

private:
    void registerAdministrator(const DBAdministrator::Ptr& administrator);

    int applicationVersion_ = 0;
    std::map<std::string, DBAdministrator::Ptr> administrators_;
    DBAdministrator::Ptr versionAdministrator_;
    SqliteDatabase::Ptr versionDatabase_;
    std::unique_ptr<CMutex> lock_;  // guards administrators_, their databases and the version store
};
